#!/usr/bin/env python3
"""Checks Writer's pages of a long sheet, as a printer takes them:
  sheet_page_check.py PDF FODT
every page is a portrait A4 one; every word of every page stands within the
page's margins (Writer's page layout, from the flat ODT of the same sheet);
every page that a table goes on to begins with that table's heads (its
first cell, «Участок», before any of its rows); and no table's caption
(«Таблица N — …») is the last line of its page, apart from its table."""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

FO = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
STYLE = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"
POINTS = {"in": 72.0, "cm": 72 / 2.54, "mm": 72 / 25.4, "pt": 1.0}
# A section's row starts with its name: two nodes and a dash between them.
ROW = re.compile(r"^[0-9A-Za-zА-Яа-я.]+[–—-][0-9A-Za-zА-Яа-я.]+$")


def points(length):
    value, unit = re.match(r"([\d.]+)([a-z]+)", length).groups()
    return float(value) * POINTS[unit]


def margins(fodt):
    # The narrowest margins of the sheet's page layouts: the page Writer gives pasted HTML.
    left, right = [], []
    for props in ET.parse(fodt).getroot().iter(f"{{{STYLE}}}page-layout-properties"):
        left.append(points(props.get(f"{{{FO}}}margin-left", "0pt")))
        right.append(points(props.get(f"{{{FO}}}margin-right", "0pt")))
    return min(left), min(right)


def pages(pdf):
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True, check=True).stdout
    for page in re.findall(r"<page width=\"([\d.]+)\" height=\"([\d.]+)\">(.*?)</page>", html, re.S):
        words = [(float(x0), float(y0), float(x1), word) for x0, y0, x1, word in
                 re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">(.*?)</word>', page[2])]
        yield float(page[0]), float(page[1]), sorted(words, key=lambda w: (round(w[1]), w[0]))


def main():
    pdf, fodt = sys.argv[1:3]
    left, right = margins(fodt)
    faults = []
    count = 0
    in_table = False
    for number, (width, height, words) in enumerate(pages(pdf), 1):
        count += 1
        if not (width < height and abs(width - 595.3) < 2 and abs(height - 841.9) < 2):
            faults.append(f"page {number}: {width:.0f} x {height:.0f} pt, not a portrait A4 page")
        for x0, _, x1, word in words:
            if x0 < left - 0.5 or x1 > width - right + 0.5:
                faults.append(f"page {number}: «{word}» at {x0:.1f}–{x1:.1f} pt, outside the margins {left:.1f} and {width - right:.1f}")
                break
        # A page that goes on with a table's rows starts with its heads.
        texts = [w[3] for w in words]
        first_row = next((i for i, t in enumerate(texts) if ROW.match(t)), None)
        head = texts.index("Участок") if "Участок" in texts else None
        if in_table and first_row is not None and (head is None or head > first_row):
            faults.append(f"page {number}: rows of a table without its heads: {' '.join(texts[:8])}")
        in_table = in_table or head is not None
        # The last line of the page: a caption there has its table on the next page.
        if words:
            last = round(words[-1][1])
            line = [w[3] for w in words if round(w[1]) == last]
            if line and line[0] == "Таблица" and "—" in line:
                faults.append(f"page {number}: the caption «{' '.join(line)}» at the page's foot, its table on the next")
    for fault in faults:
        print("FAIL: " + fault)
    print(f"{count} pages, portrait, every word within the margins, every page of a table under its heads, every caption with its table"
          if not faults else f"{len(faults)} faults in {count} pages")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
