#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an 8-bit RGBA PNG file (no interlacing) and prints its width and height and the
alpha of its four corner pixels and of its centre pixel:
  width height top-left top-right bottom-left bottom-right centre
Exits 1 with a message when the file is no such PNG."""
import struct
import sys
import zlib


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def rows(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    at, header, compressed = 8, None, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        raise ValueError(f"depth {depth}, colour type {colour}, interlace {interlace}: "
                         "not 8-bit RGBA without interlacing")
    raw, stride, previous, out = zlib.decompress(compressed), width * 4, bytearray(width * 4), []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            up_left = previous[x - 4] if x >= 4 else 0
            line[x] = (line[x] + (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]) & 255
        out.append(line)
        previous = line
    return width, height, out


def main():
    try:
        width, height, pixels = rows(sys.argv[1])
    except (OSError, ValueError, TypeError, zlib.error) as problem:
        print(f"{sys.argv[1]}: {problem}", file=sys.stderr)
        return 1
    alpha = lambda x, y: pixels[y][x * 4 + 3]
    print(width, height, alpha(0, 0), alpha(width - 1, 0), alpha(0, height - 1),
          alpha(width - 1, height - 1), alpha(width // 2, height // 2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
