"""The results page of the practice contest in a real browser.

Usage: talreport_browser.py SOURCE_DIR BIN_DIR

Headless Chromium loads CONTEST.HTML: its DOM holds one ranking row per
SCORES.CSV row, a screenshot is not blank, the printed pages hold every
school code with its leading zeros, and the page asks for nothing outside
itself. Skipped (exit 77) when Chromium is not installed.
"""
import csv
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

SKIP = 77


def chromium(folder, *arguments):
    profile = tempfile.mkdtemp(dir=folder, prefix="profile-")
    command = ["chromium", "--headless", "--disable-gpu", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--no-first-run",
               "--user-data-dir=" + profile, *arguments]
    if os.geteuid() == 0:
        command.insert(2, "--no-sandbox")
    return subprocess.run(command, capture_output=True, text=True, timeout=120, check=False)


def png_colours(path):
    """The distinct pixel colours of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG"
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            assert depth == 8 and colour in (2, 6), "unexpected PNG form"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    previous = bytearray(stride)
    colours = set()
    for row in range(height):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + guess) & 255
        for i in range(0, stride, channels * 7):
            colours.add(bytes(line[i:i + channels]))
        previous = line
    return colours


def main():
    source_dir, bin_dir = sys.argv[1], sys.argv[2]
    if shutil.which("chromium") is None:
        print("SKIPPED: chromium is not installed (apt-get install chromium)")
        return SKIP
    failures = []
    folder = tempfile.mkdtemp(prefix="tal_report_browser_")
    try:
        contest = os.path.join(folder, "contest")
        subprocess.run(["sh", os.path.join(source_dir, "tests", "practice_contest.sh"), source_dir, bin_dir, contest],
                       check=True)
        page = os.path.join(contest, "CONTEST.HTML")
        url = "file://" + page
        with open(os.path.join(contest, "SCORES.CSV"), newline="") as f:
            scores = list(csv.DictReader(f))
        with open(os.path.join(contest, "SCHOOLS.CSV"), newline="") as f:
            schools = [row["school"] for row in csv.DictReader(f)]

        # Nothing outside the page: no source, link or style address.
        html = open(page, encoding="ascii").read()
        for pattern in (r"\bsrc\s*=", r"\bhref\s*=", r"url\(", r"<script", r"@import", r"<link\b", r"<iframe"):
            if re.search(pattern, html, re.IGNORECASE):
                failures.append("the page holds " + pattern)

        # With every host name unresolvable the DOM is the same, rows and all.
        dom = chromium(folder, "--host-resolver-rules=MAP * ~NOTFOUND", "--dump-dom", url).stdout
        body = re.search(r'<table id="ranking-table">.*?<tbody>(.*?)</tbody>', dom, re.S)
        rows = len(re.findall(r"<tr>", body.group(1))) if body else -1
        if rows != len(scores):
            failures.append("ranking rows %d, SCORES.CSV rows %d" % (rows, len(scores)))
        for row in scores:
            if ">" + row["id"] + "<" not in dom:
                failures.append("the DOM lacks the ID " + row["id"])

        shot = os.path.join(folder, "page.png")
        chromium(folder, "--screenshot=" + shot, "--window-size=1200,1600", url)
        colours = png_colours(shot) if os.path.exists(shot) else set()
        if len(colours) < 4:
            failures.append("the screenshot is blank: %d colours" % len(colours))

        pdf = os.path.join(folder, "page.pdf")
        chromium(folder, "--no-pdf-header-footer", "--print-to-pdf=" + pdf, url)
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True,
                              check=False).stdout if os.path.exists(pdf) else ""
        pages = text.count("\f")
        if pages < 2:
            failures.append("the printed page has %d pages" % pages)
        for school in schools:
            if not re.search(r"(?<!\d)" + re.escape(school) + r"(?!\d)", text):
                failures.append("the printed page lacks school " + school)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAILED:", failure)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
