#!/usr/bin/env python3
"""compare_digests.py LINUX WINDOWS: the core's values for the same
calculations from the Linux and the Windows build (tests/calc/result_digest).
Fails if any calculation's sheet, results or fault differ; counts those whose
doubles agree in every bit."""
import sys


def read(path):
    with open(path, encoding="ascii") as f:
        return [line.rstrip("\r\n") for line in f if line.strip()]


def main():
    linux, windows = read(sys.argv[1]), read(sys.argv[2])
    if len(linux) != len(windows) or not linux:
        print(f"{len(linux)} calculations on Linux, {len(windows)} on Windows")
        return 1
    same_bits, differ, ulps = 0, [], 0
    for a, b in zip(linux, windows):
        if a == b:
            same_bits += 1
            continue
        inputs_a, _, values_a = a.partition(":")
        inputs_b, _, values_b = b.partition(":")
        # Same inputs, the same sheet (every written digit) or the same fault.
        sheet_a = values_a.split(" sheet ")[-1] if " sheet " in values_a else values_a
        sheet_b = values_b.split(" sheet ")[-1] if " sheet " in values_b else values_b
        if inputs_a != inputs_b or sheet_a != sheet_b:
            differ.append((a, b))
            continue
        # How far apart the doubles are, in units of their last place.
        for x, y in zip(values_a.split(" sheet ")[0].split(), values_b.split(" sheet ")[0].split()):
            ulps = max(ulps, abs(int(x, 16) - int(y, 16)))
    print(f"{len(linux)} calculations: every sheet and result line the same on Windows as on Linux"
          if not differ else f"{len(differ)} of {len(linux)} calculations differ, first:\n  {differ[0][0]}\n  {differ[0][1]}")
    print(f"{same_bits} of {len(linux)} agree in every bit of A, Zmid, qr and the results; the others differ by at most "
          f"{ulps} unit{'s' if ulps != 1 else ''} in the last place")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
