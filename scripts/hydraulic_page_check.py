#!/usr/bin/env python3
"""Checks Writer's pages of a sheet whose hydraulic table stands on landscape
pages of its own, as a printer takes them:
  hydraulic_page_check.py PDF FODT ROWS [A4|A3]
the pages before the table are portrait A4 ones, the table's pages are
landscape pages of the size given; every word of every page stands within
the page's margins (Writer's page layouts, from the flat ODT of the same
sheet); each of the table's pages begins with its heads; and no row is on
two pages: each page's rows are whole rows, numbered on from the page
before, above them nothing but the heads (a row split between two pages
leaves the rest of its note above the next page's first number), and the
table holds rows 1 to ROWS, each once."""
import re
import sys

from sheet_page_check import margins, pages

SIZES = {"A4": (841.9, 595.3), "A3": (1190.6, 841.9)}
ROW = re.compile(r"^[0-9A-Za-zА-Яа-я.]+[–—-][0-9A-Za-zА-Яа-я.]+$")


def lines(words):
    """The page's words by line: (y, [(x0, word), …]) from the top."""
    by_line = {}
    for x0, y0, _, word in words:
        by_line.setdefault(round(y0), []).append((x0, word))
    return sorted((y, sorted(line)) for y, line in by_line.items())


def main():
    pdf, fodt, rows = sys.argv[1], sys.argv[2], int(sys.argv[3])
    size = sys.argv[4] if len(sys.argv) > 4 else "A4"
    left, right = margins(fodt)
    faults = []
    numbers = []
    heads = None  # the words above the first row of the table's first page
    in_table = False
    count = 0
    for page_number, (width, height, words) in enumerate(pages(pdf), 1):
        count += 1
        texts = [w[3] for w in words]
        in_table = in_table or "Гидравлический" in texts
        wanted = SIZES[size] if in_table else (595.3, 841.9)
        if abs(width - wanted[0]) > 2 or abs(height - wanted[1]) > 2:
            faults.append(f"page {page_number}: {width:.0f} x {height:.0f} pt, not {size + ' landscape' if in_table else 'portrait A4'}")
        for x0, _, x1, word in words:
            if x0 < left - 0.5 or x1 > width - right + 0.5:
                faults.append(f"page {page_number}: «{word}» at {x0:.1f}–{x1:.1f} pt, outside the margins {left:.1f} and {width - right:.1f}")
                break
        if not in_table:
            continue
        # A row begins a line with its number and its name.
        page_lines = lines(words)
        starts = [(y, int(line[0][1])) for y, line in page_lines
                  if len(line) > 1 and line[0][1].isdigit() and ROW.match(line[1][1])]
        if not starts:
            continue
        first_y = starts[0][0]
        above = [word for y, line in page_lines if y < first_y for _, word in line]
        if heads is None:
            heads = set(above)
        else:
            stray = [w for w in above if w not in heads and w not in ("Продолжение", "таблицы")]
            if stray or "№" not in above:
                faults.append(f"page {page_number}: above its first row not only the heads: {' '.join(stray[:12]) or 'no heads'}")
        for _, number in starts:
            numbers.append(number)
    if numbers != list(range(1, rows + 1)):
        faults.append(f"the table's rows are {numbers[:5]}…{numbers[-5:]} ({len(numbers)}), not 1 to {rows}, each once")
    for fault in faults:
        print("FAIL: " + fault)
    print(f"{count} pages, the hydraulic table's on {size} landscape, every word within the margins, every page of it under its heads, "
          f"its {rows} rows each whole on one page" if not faults else f"{len(faults)} faults in {count} pages")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
