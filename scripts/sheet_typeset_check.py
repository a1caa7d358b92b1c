#!/usr/bin/env python3
"""Checks what LibreOffice made of the calculation sheet's HTML, as written
by its flat ODT or ODS (FLAT):
  typeset HTML FLAT   Writer raised and lowered what the HTML does with
                      <sup> and <sub>, the same texts in the same order;
  numbers HTML FLAT SEPARATOR
                      every number cell is a number and shows the digits
                      the sheet writes, with that decimal separator (as
                      Writer shows them, whatever its language);
  values HTML FLAT SEPARATOR
                      every number cell is a number, the same value, shown
                      with that separator, zeros at the end of a fraction
                      perhaps dropped (as Calc shows them: in its own
                      language, 0,70 as 0,7);
  rows TEXT FLAT      Calc's rows, "label = value unit", read as the lines of
                      the plain sheet (no 200,71 for 20^0,71; a number's
                      zeros ending its fraction aside), and no text cell is
                      set in italics as a whole;
  columns FLAT        Writer or Calc gives the first column (the formulas)
                      at least 7/10 of the three columns' width, so that a
                      formula keeps to as few lines as it can."""
import re
import sys
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
}


def attr(node, ns, name):
    return node.get(f"{{{NS[ns]}}}{name}")


def html_texts(html, tag):
    return [re.sub(r"<[^>]+>", "", m) for m in re.findall(rf"<{tag}>(.*?)</{tag}>", html)]


def raised_and_lowered(root):
    position = {}
    for style in root.iter(f"{{{NS['style']}}}style"):
        props = style.find("style:text-properties", NS)
        pos = attr(props, "style", "text-position") if props is not None else None
        if pos:
            shift = pos.split()[0]
            position[attr(style, "style", "name")] = "sub" if shift.startswith("-") or shift == "sub" else "sup"
    runs = {"sup": [], "sub": []}
    # Adjacent spans of one kind (a raised "1,2·", then an italic raised "n")
    # are one run; text between them ends it.
    for para in root.iter(f"{{{NS['text']}}}p"):
        last = None
        for node in para.iter(f"{{{NS['text']}}}span"):
            kind = position.get(attr(node, "text", "style-name"))
            if kind:
                text = "".join(node.itertext())
                if last == kind:
                    runs[kind][-1] += text
                else:
                    runs[kind].append(text)
            last = kind if not (node.tail or "").strip() else None
    return runs


def typeset(html, root):
    runs = raised_and_lowered(root)
    ok = True
    for tag in ("sup", "sub"):
        wanted, got = html_texts(html, tag), runs[tag]
        same = wanted == got and wanted
        print(f"Writer: {len(got)} of {len(wanted)} <{tag}> texts {'raised' if tag == 'sup' else 'lowered'}"
              + ("" if same else f": {got!r} instead of {wanted!r}"))
        ok &= bool(same)
    return ok


def numbers(html, root, separator, exactly=True):
    wanted = [v.replace(",", separator) for v in re.findall(r'x:num="[^"]*">([^<]*)</td>', html)]
    # Calc writes equal cells side by side as one, repeated.
    got = ["".join(cell.itertext()).strip() for cell in root.iter(f"{{{NS['table']}}}table-cell")
           if attr(cell, "office", "value-type") == "float"
           for _ in range(int(attr(cell, "table", "number-columns-repeated") or 1))]
    other = "," if separator == "." else "."
    same = wanted == got or (not exactly and len(wanted) == len(got) and all(
        other not in g and float(g.replace(",", ".").replace("\u2212", "-")) == float(w.replace(",", ".").replace("\u2212", "-"))
        for w, g in zip(wanted, got)))
    print(f"{len(got)} of {len(wanted)} numbers arrive as numbers"
          + (f", shown as written ({got[0]}, {got[-1]}, ...)" if same else f": {got!r} instead of {wanted!r}"))
    return same


def italic_styles(root):
    names = set()
    for style in root.iter(f"{{{NS['style']}}}style"):
        props = style.find("style:text-properties", NS)
        if props is not None and props.get(f"{{{NS['fo']}}}font-style") == "italic":
            names.add(attr(style, "style", "name"))
    return names


# The plain sheet's table of surface kinds follows this line, up to a blank one.
MIX_LINE = "Поверхность: несколько видов"
TABLE_END = "Коэффициенты"


def plain_rows(text):
    """The plain sheet's lines; each row of its table as its cells joined by " | ",
    a name wrapped onto further lines joined again."""
    wanted, in_table = [], False
    for line in text.splitlines():
        if not line.strip():
            in_table = False
            continue
        if not in_table:
            wanted.append(line)
            in_table = line == MIX_LINE
            table_start = len(wanted)
            continue
        fields = re.split(r" {3,}", line.strip())
        if len(fields) == 1 and len(wanted) > table_start + 1:
            wanted[-1] = wanted[-1].replace(" | ", " " + fields[0] + " | ", 1)
        else:
            wanted.append(" | ".join(fields))
    return wanted


def bare(line):
    """The line with no zeros ending a decimal fraction: 0,70 as 0,7, 2,0 as 2."""
    return re.sub(r"(\d),(\d*?)0+(?!\d)", lambda m: m.group(1) + ("," + m.group(2) if m.group(2) else ""), line)


def rows(text, root):
    wanted = plain_rows(text)
    italic = italic_styles(root)
    got, slanted = [], []
    in_table = False
    # A cell without a style of its own takes its column's default.
    defaults = []
    for column in root.iter(f"{{{NS['table']}}}table-column"):
        repeat = int(attr(column, "table", "number-columns-repeated") or 1)
        defaults += [attr(column, "table", "default-cell-style-name")] * min(repeat, 64)
    for row in root.iter(f"{{{NS['table']}}}table-row"):
        cells = []
        index = 0
        for cell in row.iter(f"{{{NS['table']}}}table-cell"):
            value = "".join(cell.itertext()).strip().replace("\u00a0", " ")
            style = attr(cell, "table", "style-name") or (defaults[index] if index < len(defaults) else None)
            index += int(attr(cell, "table", "number-columns-repeated") or 1)
            if value:
                cells.append(value)
                if style in italic:
                    slanted.append(value)
        if cells and in_table and cells[0] != TABLE_END:
            got.append(" | ".join(cells))
        elif cells:
            got.append(cells[0] if len(cells) == 1 else " ".join([cells[0], "=", *cells[1:]]))
            in_table = cells[0] == MIX_LINE
        if cells and cells[0] == TABLE_END:
            in_table = False
    # Calc shows a number in its own format, 0,70 as 0,7: compared without zeros ending a fraction.
    wanted, got = [bare(line) for line in wanted], [bare(line) for line in got]
    missing = [line for line in wanted if line not in got]
    extra = [line for line in got if line not in wanted]
    print(f"{len(got) - len(extra)} of {len(wanted)} rows read as the plain sheet"
          + (f"; differ: {extra[:2]!r} for {missing[:2]!r}" if missing or extra else "")
          + (f"; set in italics: {slanted[:2]!r}" if slanted else ""))
    return not missing and not extra and not slanted


def length(value):
    units = {"cm": 1.0, "mm": 0.1, "in": 2.54, "pt": 2.54 / 72}
    for unit, factor in units.items():
        if value.endswith(unit):
            return float(value[: -len(unit)]) * factor
    raise ValueError(value)


def columns(root):
    widths = {}
    for style in root.iter(f"{{{NS['style']}}}style"):
        props = style.find("style:table-column-properties", NS)
        if props is not None and attr(props, "style", "column-width"):
            widths[attr(style, "style", "name")] = length(attr(props, "style", "column-width"))
    table = next(root.iter(f"{{{NS['table']}}}table"))
    cols = []
    for c in table.iter(f"{{{NS['table']}}}table-column"):
        repeat = int(attr(c, "table", "number-columns-repeated") or 1)
        cols += [widths[attr(c, "table", "style-name")]] * min(repeat, 3)
    # A spreadsheet has more columns than the sheet's three.
    cols = cols[:3]
    share = cols[0] / sum(cols) if cols else 0
    who = "Writer" if root.find("office:body/office:text", NS) is not None else "Calc"
    print(f"{who}: columns {', '.join(f'{w:.1f}' for w in cols)} cm; the formulas take {share:.0%}")
    return len(cols) == 3 and share >= 0.7


def main():
    kind = sys.argv[1]
    if kind == "columns":
        ok = columns(ET.parse(sys.argv[2]).getroot())
    else:
        first = open(sys.argv[2], encoding="utf-8").read()
        root = ET.parse(sys.argv[3]).getroot()
        if kind == "typeset":
            ok = typeset(first, root)
        elif kind == "rows":
            ok = rows(first, root)
        else:
            ok = numbers(first, root, sys.argv[4], kind == "numbers")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
