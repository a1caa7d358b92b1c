#!/usr/bin/python3
"""summary-codepage.py MSI TEMPLATE

wixl writes the summary information's texts (the subject, the comments) as
UTF-8 while the stream's code page says 1251, so Windows shows them garbled.
This writes them again in code page 1251, sets the template (platform and
language) and leaves every other property as it was. The stream keeps its
size, padded with zeros, so that it is rewritten in place."""
import struct
import sys

import olefile

STREAM = "\x05SummaryInformation"
VT_I2, VT_I4, VT_LPSTR, VT_FILETIME = 2, 3, 30, 64
PID_CODEPAGE, PID_TEMPLATE = 1, 7


def read_properties(data):
    offset = struct.unpack_from("<I", data, 44)[0]
    count = struct.unpack_from("<I", data, offset + 4)[0]
    props = []
    for i in range(count):
        pid, at = struct.unpack_from("<II", data, offset + 8 + 8 * i)
        vt = struct.unpack_from("<I", data, offset + at)[0] & 0xFFFF
        value = data[offset + at + 4:]
        if vt == VT_LPSTR:
            size = struct.unpack_from("<I", value)[0]
            props.append((pid, vt, value[4:4 + size].rstrip(b"\0").decode("utf-8")))
        else:
            props.append((pid, vt, value[:{VT_I2: 4, VT_I4: 4, VT_FILETIME: 8}[vt]]))
    return data[:48], props


def write_properties(head, props, codepage):
    values = b""
    table = []
    start = 8 + 8 * len(props)
    for pid, vt, value in props:
        table.append(struct.pack("<II", pid, start + len(values)))
        if vt == VT_LPSTR:
            text = value.encode(codepage) + b"\0"
            text += b"\0" * (-len(text) % 4)
            values += struct.pack("<II", vt, len(text)) + text
        else:
            values += struct.pack("<I", vt) + value
    section = struct.pack("<II", start + len(values), len(props)) + b"".join(table) + values
    return head + section


def main():
    path, template = sys.argv[1], sys.argv[2]
    with olefile.OleFileIO(path, write_mode=True) as ole:
        data = ole.openstream(STREAM).read()
        head, props = read_properties(data)
        codepage = struct.unpack("<h", dict((p, v) for p, _, v in props)[PID_CODEPAGE][:2])[0]
        props = [(p, vt, template if p == PID_TEMPLATE else v) for p, vt, v in props]
        rewritten = write_properties(head, props, f"cp{codepage}")
        if len(rewritten) > len(data):
            sys.exit("summary-codepage.py: the rewritten summary is longer than the original")
        ole.write_stream(STREAM, rewritten + b"\0" * (len(data) - len(rewritten)))


if __name__ == "__main__":
    main()
