"""CONTEST.XLSX of the practice contest read back by an independent reader.

Usage: talreport_workbook.py SOURCE_DIR BIN_DIR

Every sheet holds its CSV file value for value, in the order of the files
on the page: IDs, school codes and the other code columns as strings equal
to the file's text, every number equal to the number its text reads as,
the header row frozen and no column too narrow for its values. A file in
8-bit text with control bytes gives the same characters in its cells as on
the page, both valid UTF-8. Skipped (exit 77) when openpyxl is not
installed.
"""
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
SHEET_ORDER = ["SCORES", "SCHOOLS", "AUDIT", "TEST", "ITEMS", "OPTIONS", "COPYINDEX"]
TEXT_COLUMNS = {"id", "id_a", "id_b", "card_a", "card_b", "school", "test", "key", "option", "part"}
NUMBER = re.compile(r"-?(\d+\.?\d*|\.\d+)$")


def check_sheet(sheet, rows, failures):
    header = rows[0]
    if [cell.value for cell in sheet[1]] != header:
        failures.append(sheet.title + ": header differs")
    if sheet.freeze_panes != "A2":
        failures.append(sheet.title + ": header row not frozen")
    zero_led = {i for i, _ in enumerate(header) if any(re.match(r"-?0\d", row[i]) for row in rows[1:])}
    for r, row in enumerate(rows[1:], start=2):
        for c, text in enumerate(row):
            value = sheet.cell(row=r, column=c + 1).value
            where = "%s!%s%d" % (sheet.title, header[c], r)
            if text == "":
                if value not in (None, ""):
                    failures.append(where + ": empty in the file, %r in the sheet" % (value,))
            elif header[c] in TEXT_COLUMNS or c in zero_led or not NUMBER.match(text):
                if not isinstance(value, str) or value != text:
                    failures.append(where + ": text %r read back as %r" % (text, value))
            elif isinstance(value, str) or value is None or float(value) != float(text):
                failures.append(where + ": number %r read back as %r" % (text, value))
    for c, name in enumerate(header):
        letter = sheet.cell(row=1, column=c + 1).column_letter
        width = sheet.column_dimensions[letter].width or 0
        longest = max(len(row[c]) for row in rows)
        if width < longest:
            failures.append("%s!%s: width %s for %d characters" % (sheet.title, name, width, longest))


def check_eight_bit_text(bin_dir, folder, openpyxl, failures):
    """Latin-1 letters, a NUL and a control byte in a hand-edited file."""
    contest = os.path.join(folder, "latin")
    os.makedirs(contest)
    with open(os.path.join(contest, "TLSAMPLE.DOC"), "wb") as f:
        f.write(b"deck\r\n")
    with open(os.path.join(contest, "SCHOOLS.CSV"), "wb") as f:
        f.write(b"school,name\r\n027,Ren\xe9 \x01M\xfcller\x00x\r\n104,\xc0 \x85\x7f\r\n")
    subprocess.run([os.path.join(bin_dir, "talreport")], cwd=contest, input=b"\n\n\n", capture_output=True,
                   env={"PATH": "/nonexistent"}, check=False)
    expected = ["Ren\u00e9 ?M\u00fcller?x", "\u00c0 ??"]
    try:
        page = open(os.path.join(contest, "CONTEST.HTML"), "rb").read().decode("utf-8")
        book = openpyxl.load_workbook(os.path.join(contest, "CONTEST.XLSX"))
    except Exception as error:  # a corrupt workbook or a page that is no UTF-8
        failures.append("8-bit text: %s" % error)
        return
    names = [row[1] for row in book["SCHOOLS"].iter_rows(min_row=2, values_only=True)]
    if names != expected:
        failures.append("8-bit text: cells %r for %r" % (names, expected))
    for name in expected:
        if "<td>%s</td>" % name not in page:
            failures.append("8-bit text: the page has no cell %r" % name)


def main():
    source_dir, bin_dir = sys.argv[1], sys.argv[2]
    try:
        import openpyxl
    except ImportError:
        print("SKIPPED: openpyxl is not installed (apt-get install python3-openpyxl)")
        return SKIP
    failures = []
    folder = tempfile.mkdtemp(prefix="tal_report_workbook_")
    try:
        contest = os.path.join(folder, "contest")
        subprocess.run(["sh", os.path.join(source_dir, "tests", "practice_contest.sh"), source_dir, bin_dir, contest],
                       check=True)
        book = openpyxl.load_workbook(os.path.join(contest, "CONTEST.XLSX"))
        files = sorted(name for name in os.listdir(contest) if name.endswith(".CSV"))
        in_order = [name for name in SHEET_ORDER if name + ".CSV" in files]
        if book.sheetnames != in_order or len(in_order) != len(files):
            failures.append("sheets %s for files %s" % (book.sheetnames, files))
        for name in files:
            with open(os.path.join(contest, name), newline="") as f:
                rows = list(csv.reader(f))
            if name[:-4] in book.sheetnames:
                check_sheet(book[name[:-4]], rows, failures)
        ids = [row[1] for row in book["SCORES"].iter_rows(min_row=2, values_only=True)]
        if "027001013" not in ids:
            failures.append("the first winner's ID is not 027001013")
        check_eight_bit_text(bin_dir, folder, openpyxl, failures)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures[:40]:
        print("FAILED:", failure)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
