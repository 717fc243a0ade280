#!/usr/bin/env python3
"""Writes the picture fuzzer's seed corpus, fuzz/corpus/picture/: small GIFs
that between them use every part of the format the reader meets (both
versions, global and local colour tables, transparency, interlacing, several
frames, comment and application blocks), and the bad shapes a picture file
can take (cut short, a huge declared size, a frame outside its screen).

Run it from anywhere; it rewrites the files it owns and leaves the rest."""

import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "picture")


def lzw(pixels, min_code_size):
    """Encodes pixels as GIF LZW without compressing: a clear code before the
    code width would grow, so every code is a literal of min_code_size + 1 bits."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    width = min_code_size + 1
    codes = []
    run = (1 << min_code_size) - 2
    for i, p in enumerate(pixels):
        if i % run == 0:
            codes.append(clear)
        codes.append(p)
    codes.append(end)
    bits, nbits, out = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    blocks = bytearray([min_code_size])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\x00")


def palette(colours, size_bits):
    table = b"".join(bytes(c) for c in colours)
    return table + b"\x00" * (3 * (1 << (size_bits + 1)) - len(table))


def image(x, y, w, h, pixels, local=None, interlaced=False, min_code_size=2):
    flags = 0x40 if interlaced else 0
    table = b""
    if local is not None:
        flags |= 0x80 | 1  # 4 entries
        table = palette(local, 1)
    return b"\x2c" + struct.pack("<HHHHB", x, y, w, h, flags) + table + lzw(pixels, min_code_size)


def gif(version, w, h, body, colours=((255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255))):
    flags = 0x80 | 0x10 | 1  # global table of 4 entries
    head = version + struct.pack("<HHBBB", w, h, flags, 0, 0) + palette(colours, 1)
    return head + body + b"\x3b"


def control(transparent=None, delay=0):
    flags = 1 if transparent is not None else 0
    return b"\x21\xf9\x04" + struct.pack("<BHB", flags, delay, transparent or 0) + b"\x00"


checker = [(x + y) % 4 for y in range(6) for x in range(8)]
seeds = {
    "gif89a-8x6": gif(b"GIF89a", 8, 6, image(0, 0, 8, 6, checker)),
    "gif87a-8x6": gif(b"GIF87a", 8, 6, image(0, 0, 8, 6, checker)),
    "transparent": gif(b"GIF89a", 8, 6, control(transparent=0) + image(0, 0, 8, 6, checker)),
    "interlaced": gif(b"GIF89a", 8, 6, image(0, 0, 8, 6, checker, interlaced=True)),
    "local-colour-table": gif(b"GIF89a", 8, 6,
                              image(0, 0, 8, 6, checker, local=((1, 2, 3), (4, 5, 6)))),
    "two-frames-loop": gif(b"GIF89a", 4, 4,
                           b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00" + control(delay=10) +
                           image(0, 0, 4, 4, [0] * 16) + control(delay=10) +
                           image(1, 1, 2, 2, [1] * 4)),
    "comment-and-plain-text": gif(b"GIF89a", 4, 4,
                                  b"\x21\xfe\x05hello\x00" +
                                  b"\x21\x01\x0c" + b"\x00" * 12 + b"\x01x\x00" +
                                  image(0, 0, 4, 4, [2] * 16)),
    "frame-outside-screen": gif(b"GIF89a", 4, 4, image(2, 2, 8, 8, [3] * 64)),
    "zero-screen": gif(b"GIF89a", 0, 0, image(0, 0, 4, 4, [1] * 16)),
    "no-image": gif(b"GIF89a", 4, 4, b""),
    "huge-declared-screen": gif(b"GIF89a", 65535, 65535, image(0, 0, 4, 4, [1] * 16)),
    "huge-declared-frame": gif(b"GIF89a", 65535, 65535, image(0, 0, 65535, 65535, [1] * 16)),
    "cut-in-image-data": gif(b"GIF89a", 8, 6, image(0, 0, 8, 6, checker))[:40],
    "cut-after-header": b"GIF89a\x08\x00\x06\x00",
    "code-size-8": gif(b"GIF89a", 4, 4, image(0, 0, 4, 4, list(range(16)), min_code_size=8)),
}

os.makedirs(OUT, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(OUT, name + ".gif"), "wb") as f:
        f.write(data)
