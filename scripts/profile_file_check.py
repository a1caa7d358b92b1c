#!/usr/bin/env python3
"""Checks the profile's PDF and SVG as their readers take them:
  profile_file_check.py PDF SVG LENGTHS HORIZONTAL SHEET
the PDF's pages are landscape sheets of that size (pdfinfo); pdftotext finds
every well's distance from the path's start (LENGTHS: the sections' lengths
along the path, m, apart by commas), each at its chainage over the
horizontal scale from the first (a 100 m section 100 mm at 1:1000), and
above it in the grid a ground level, an invert and a depth standing under
the same well; the SVG is XML with the drawing's six layers, the same
distances among its texts."""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SHEETS = {"A3": (1190.55, 841.89), "A4": (841.89, 595.28), "A1": (2383.94, 1683.78)}
MM = 72 / 25.4


def pages(pdf):
    html = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True, check=True).stdout
    for page in re.findall(r"<page width=\"([\d.]+)\" height=\"([\d.]+)\">(.*?)</page>", html, re.S):
        words = [(float(x0), float(y0), float(x1), float(y1), w) for x0, y0, x1, y1, w in
                 re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>', page[2])]
        yield float(page[0]), float(page[1]), words


def written(value):
    return f"{value:.2f}".replace(".", ",")


def main():
    pdf, svg, lengths, horizontal, sheet = sys.argv[1:6]
    lengths = [float(x) for x in lengths.split(",")]
    chainages = [0.0]
    for length in lengths:
        chainages.append(chainages[-1] + length)
    faults = []
    found = {}
    for number, (width, height, words) in enumerate(pages(pdf), 1):
        want = SHEETS[sheet]
        if abs(width - want[0]) > 1 or abs(height - want[1]) > 1:
            faults.append(f"page {number}: {width:.0f} × {height:.0f} pt, not {sheet} landscape")
        head = next((w for w in words if w[4] == "Расстояние,"), None)
        if head is None:
            faults.append(f"page {number}: no row «Расстояние, м»")
            continue
        # The distances: upright texts in the distance row, right of its head.
        for x0, y0, x1, y1, word in words:
            if y0 > head[1] - 20 and y1 < head[3] + 20 and x0 > head[2] and y1 - y0 > x1 - x0:
                found.setdefault(word, (number, (x0 + x1) / 2, words))
    first = found.get(written(0.0))
    for chainage in chainages:
        text = written(chainage)
        if text not in found:
            faults.append(f"no well at {text} m in the PDF")
            continue
        page, x, words = found[text]
        if page == 1 and first:
            measured = (x - first[1]) / MM
            if abs(measured - chainage * 1000 / float(horizontal)) > 0.3:
                faults.append(f"the well at {text} m stands {measured:.2f} mm from the first, not {chainage * 1000 / float(horizontal):.2f}")
        # Under the same well: a level, an invert, a depth (three more upright numbers on its line).
        column = [w for w in words if abs((w[0] + w[2]) / 2 - x) < 3 * MM and w[3] - w[1] > w[2] - w[0] and re.fullmatch(r"−?\d+,\d\d", w[4])]
        if len(column) < 4:
            faults.append(f"the well at {text} m has {len(column) - 1} values above its distance, not three")
    root = ET.parse(svg).getroot()
    ns = {"s": "http://www.w3.org/2000/svg"}
    layers = [g.get("id") for g in root.findall("s:g", ns)]
    if layers != ["Земля", "Труба", "Колодцы", "Перепады", "Сетка", "Тексты"]:
        faults.append(f"the SVG's layers: {layers}")
    texts = {t.text for t in root.iter("{http://www.w3.org/2000/svg}text")}
    missing = [written(c) for c in chainages if written(c) not in texts]
    if missing:
        faults.append(f"the SVG lacks the distances {missing}")
    for fault in faults:
        print("FAIL: " + fault)
    print(f"{len(chainages)} wells, each at its chainage over 1:{horizontal} and under its levels, on {sheet} landscape sheets; the SVG's six layers"
          if not faults else f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
