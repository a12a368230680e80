#!/usr/bin/env python3
"""Writes font/cp437-8x16.bin, the screen font of the pictures and the classroom
page, from a Linux console font with a Unicode table.

Usage:
  apt-get install console-setup-linux    # the VGA console fonts
  tools/gen_font.py tests/data/cp437/CP437.TXT tests/data/cp437/IBMGRAPH.TXT font/cp437-8x16.bin \\
      /usr/share/consolefonts/FullGreek-VGA16.psf.gz /usr/share/consolefonts/Lat15-VGA16.psf.gz

The font file is 256 glyphs of 16 rows, 4096 bytes: glyph b is bytes
16*b to 16*b+15, top row first, one byte a row, the most significant bit the
leftmost pixel. Glyph b is the glyph of the code point that the screen shows
for byte b (the Unicode Consortium's mapping files, as tools/gen_cp437.py reads
them), looked up through the fonts' Unicode tables, not by position: from the
first font that has it. FullGreek-VGA16 has all but four letters (taken from
Lat15-VGA16, whose box lines are single where they should be double, so it
comes second) and draws the pointers of bytes 0x10 and 0x11 as the triangles of
the same shape (SAME_SHAPE). A font that is not 8 x 16, or bytes that no font
has a glyph for, are refused.
"""
import gzip
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_cp437 import code_page_table  # noqa: E402

PSF1_MAGIC = b"\x36\x04"
PSF2_MAGIC = 0x864AB572


def read_psf(path):
    """(width, height, glyph bitmaps, {code point: glyph index})."""
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        data = f.read()
    if data[:2] == PSF1_MAGIC:
        mode, height = data[2], data[3]
        count = 512 if mode & 0x01 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        table = {}
        if mode & 0x02:  # a Unicode table of 16-bit code points, 0xFFFF ends a glyph's list
            pos, glyph = 4 + count * height, 0
            in_sequence = False
            while glyph < count and pos + 2 <= len(data):
                (u,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if u == 0xFFFF:
                    glyph += 1
                    in_sequence = False
                elif u == 0xFFFE:
                    in_sequence = True  # combining sequences follow: not single code points
                elif not in_sequence:
                    table.setdefault(u, glyph)
        return 8, height, glyphs, table
    magic, _version, header, flags, count, size, height, width = struct.unpack_from("<8I", data)
    if magic != PSF2_MAGIC:
        raise SystemExit("%s: not a console font (PSF)" % path)
    glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
    table = {}
    if flags & 0x01:  # UTF-8 code points, 0xFF ends a glyph's list, 0xFE starts sequences
        pos, glyph = header + count * size, 0
        while glyph < count and pos < len(data):
            end = data.index(b"\xff", pos)
            singles = data[pos:end].split(b"\xfe")[0].decode("utf-8")
            for ch in singles:
                table.setdefault(ord(ch), glyph)
            pos, glyph = end + 1, glyph + 1
    return width, height, glyphs, table


# Code points whose glyph the console fonts list under the neighbour of the
# same shape: code page 437's pointers 10 and 11 are drawn as the triangles.
SAME_SHAPE = {0x25BA: 0x25B6, 0x25C4: 0x25C0}


def main():
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    cp437, ibmgraph, out = sys.argv[1:4]
    fonts = []
    for font in sys.argv[4:]:
        width, height, glyphs, table = read_psf(font)
        if (width, height) != (8, 16):
            raise SystemExit("%s: a font of %d x %d, not 8 x 16" % (font, width, height))
        fonts.append((glyphs, table))
    shows = code_page_table(cp437, ibmgraph)

    def glyph(b):
        u = SAME_SHAPE.get(shows[b], shows[b])
        return next((glyphs[table[u]] for glyphs, table in fonts if u in table), None)

    missing = ["%02X (U+%04X)" % (b, shows[b]) for b in range(256) if glyph(b) is None]
    if missing:
        raise SystemExit("no font has a glyph for bytes %s" % ", ".join(missing))
    with open(out, "wb") as f:
        f.write(b"".join(glyph(b) for b in range(256)))


if __name__ == "__main__":
    main()
