"""CONTEST.XLSX of the practice contest read back by an independent reader.

Usage: talreport_workbook.py SOURCE_DIR BIN_DIR

Every sheet holds its CSV file value for value: IDs, school codes and the
other code columns as strings equal to the file's text, every number equal
to the number its text reads as, the header row frozen and no column too
narrow for its values. Skipped (exit 77) when openpyxl is not installed.
"""
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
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
        if sorted(name + ".CSV" for name in book.sheetnames) != files:
            failures.append("sheets %s for files %s" % (book.sheetnames, files))
        for name in files:
            with open(os.path.join(contest, name), newline="") as f:
                rows = list(csv.reader(f))
            if name[:-4] in book.sheetnames:
                check_sheet(book[name[:-4]], rows, failures)
        ids = [row[1] for row in book["SCORES"].iter_rows(min_row=2, values_only=True)]
        if "027001013" not in ids:
            failures.append("the first winner's ID is not 027001013")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures[:40]:
        print("FAILED:", failure)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
