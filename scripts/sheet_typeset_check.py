#!/usr/bin/env python3
"""Checks what LibreOffice made of the calculation sheet's HTML, as written
by its flat ODT or ODS (FLAT):
  typeset HTML FLAT   Writer raised and lowered what the HTML does with
                      <sup> and <sub>, the same texts in the same order;
  numbers HTML FLAT SEPARATOR
                      every number cell is a number and shows the digits
                      the sheet writes, with that decimal separator."""
import re
import sys
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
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


def numbers(html, root, separator):
    wanted = [v.replace(",", separator) for v in re.findall(r'x:num="[^"]*">([^<]*)</td>', html)]
    got = ["".join(cell.itertext()).strip() for cell in root.iter(f"{{{NS['table']}}}table-cell")
           if attr(cell, "office", "value-type") == "float"]
    same = wanted == got
    print(f"{len(got)} of {len(wanted)} numbers arrive as numbers"
          + (f", shown as written ({got[0]}, {got[-1]}, ...)" if same else f": {got!r} instead of {wanted!r}"))
    return same


def main():
    html = open(sys.argv[2], encoding="utf-8").read()
    root = ET.parse(sys.argv[3]).getroot()
    ok = typeset(html, root) if sys.argv[1] == "typeset" else numbers(html, root, sys.argv[4])
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
