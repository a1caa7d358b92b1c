#!/usr/bin/python3
"""Checks the profile's DXF as an independent reader takes it (ezdxf, from
Debian's python3-ezdxf, hence Debian's own Python):
  profile_dxf_check.py DXF LENGTHS HORIZONTAL VERTICAL
it opens with no error and nothing to repair (ezdxf's audit); it is in
millimetres ($INSUNITS 4); it has the drawing's six layers by their Russian
names; every well's distance from the path's start (LENGTHS: the sections'
lengths, m, apart by commas) is a TEXT at the chainage over the horizontal
scale from the first, with a ground level, an invert and a depth on the same
well's line; each well's line («Колодцы») stands on it; and each section's
pipe is two lines whose heights differ by its diameter (the «Диаметр» row's
text between its wells) over the vertical scale."""
import re
import sys

import ezdxf


def written(value):
    return f"{value:.2f}".replace(".", ",")


def main():
    path, lengths, horizontal, vertical = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
    lengths = [float(x) for x in lengths.split(",")]
    chainages = [0.0]
    for length in lengths:
        chainages.append(chainages[-1] + length)
    faults = []
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors or auditor.has_fixes:
        faults.append("ezdxf's audit: " + "; ".join(e.message for e in auditor.errors + auditor.fixes)[:300])
    if doc.header.get("$INSUNITS") != 4:
        faults.append(f"$INSUNITS is {doc.header.get('$INSUNITS')}, not 4 (millimetres)")
    layers = {layer.dxf.name for layer in doc.layers}
    for name in ["Земля", "Труба", "Колодцы", "Перепады", "Сетка", "Тексты"]:
        if name not in layers:
            faults.append(f"no layer «{name}» among {sorted(layers)}")
    space = doc.modelspace()
    texts = [(t.dxf.text, t.dxf.insert.x, t.dxf.insert.y, t.dxf.rotation) for t in space.query("TEXT")]
    lines = [(l.dxf.layer, l.dxf.start.x, l.dxf.start.y, l.dxf.end.x, l.dxf.end.y) for l in space.query("LINE")]
    upright = [t for t in texts if abs(t[3] - 90) < 1e-6]
    wells = []
    for chainage in chainages:
        found = [t for t in upright if t[0] == written(chainage)]
        if not found:
            faults.append(f"no distance {written(chainage)} among the texts")
            continue
        # An upright text's letters lie left of its baseline: the well's line is half a letter left of it.
        x = found[0][1] - 1.25
        wells.append(x)
        if abs((x - wells[0]) - chainage * 1000 / horizontal) > 1e-3:
            faults.append(f"the well at {written(chainage)} m is {x - wells[0]:.3f} mm from the first, not {chainage * 1000 / horizontal:.3f}")
        values = [t for t in upright if abs(t[1] - 1.25 - x) < 3.2 and re.fullmatch(r"-?\d+,\d\d", t[0])]
        if len(values) < 4:
            faults.append(f"the well at {written(chainage)} m has {len(values) - 1} levels and depths on its line, not three or more")
        if not any(l[0] == "Колодцы" and abs(l[1] - x) < 1e-6 and abs(l[3] - x) < 1e-6 for l in lines):
            faults.append(f"no well's line at {written(chainage)} m")
    for k in range(len(wells) - 1):
        x1, x2 = wells[k], wells[k + 1]
        # The diameter's row lies below the lengths'.
        diameter = sorted((t for t in texts if abs(t[3]) < 1e-6 and abs(t[1] - (x1 + x2) / 2) < 1e-6 and re.fullmatch(r"\d{3,4}", t[0])),
                          key=lambda t: t[2])
        pipe = sorted(l[2] for l in lines if l[0] == "Труба" and abs(l[1] - x1) < 1e-6 and abs(l[3] - x2) < 1e-6)
        if not diameter or len(pipe) != 2:
            faults.append(f"the section from {written(chainages[k])} m: {len(pipe)} pipe lines, diameter {diameter}")
            continue
        if abs((pipe[1] - pipe[0]) - int(diameter[0][0]) / 1000 * 1000 / vertical) > 1e-6:
            faults.append(f"the pipe from {written(chainages[k])} m: crown {pipe[1] - pipe[0]:.3f} mm above its invert, not d {diameter[0][0]} mm")
    for fault in faults:
        print("FAIL: " + fault)
    print(f"ezdxf opens it clean, in mm, its six layers; {len(wells)} wells at their chainages over 1:{horizontal:g}, each with its levels, "
          f"each pipe's crown d above its invert over 1:{vertical:g}" if not faults else f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
