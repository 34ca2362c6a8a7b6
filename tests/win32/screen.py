#!/usr/bin/env python3
"""Reads an X window dump (xwd -id) of a TrueColor window of any depth, channels scaled to
8 bits from the visual's masks, for the tests under Wine.

  screen.py bars DUMP W H TOLERANCE
      The dump is the client area, W by H, showing the pattern program's eight colour bars
      stretched to it, each channel within TOLERANCE of the drawn value; prints the misses,
      exit 1 if any.
  screen.py picture DUMP PICTURE.ppm
      The dump is the client area showing the picture, which must be on screen exactly wherever
      it is not black.
"""
import struct
import sys


def read_xwd(path):
    data = open(path, 'rb').read()
    header = struct.unpack('>25I', data[:100])
    header_size, bits_per_pixel, bytes_per_line = header[0], header[11], header[12]
    width, height, byte_order, ncolors = header[4], header[5], header[7], header[19]
    masks = header[14:17]
    if header[13] not in (4, 5):  # TrueColor, DirectColor
        raise SystemExit(f'visual class {header[13]} is not TrueColor')
    start = header_size + 12 * ncolors
    order = 'big' if byte_order == 1 else 'little'
    step = bits_per_pixel // 8

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        top = mask >> shift
        return ((value & mask) >> shift) * 255 // top

    def pixel(x, y):
        offset = start + y * bytes_per_line + x * step
        value = int.from_bytes(data[offset:offset + step], order)
        return tuple(channel(value, mask) for mask in masks)

    return width, height, pixel


def bars(dump, w, h, tolerance):
    width, height, pixel = read_xwd(dump)
    if (width, height) != (w, h):
        print(f'the window is {width}x{height}, the client area {w}x{h}')
        return 1
    colours = [0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xC08040, 0x40C080, 0x8040C0, 0x000000]
    misses = 0
    for i, colour in enumerate(colours):
        for fy in (0.03, 0.5, 0.97):
            x, y = (i * 40 + 20) * w // 320, int(fy * h)
            got = pixel(x, y)
            want = (colour >> 16 & 255, colour >> 8 & 255, colour & 255)
            if any(abs(g - v) > tolerance for g, v in zip(got, want)):
                print(f'bar {i} at ({x},{y}) of {w}x{h}: got {got}, want {want}')
                misses += 1
    return 1 if misses else 0


def read_ppm(path):
    data = open(path, 'rb').read()
    fields, offset = [], 0
    while len(fields) < 4:  # magic, width, height, maximum; comments run to the end of the line
        while data[offset:offset + 1].isspace() or data[offset:offset + 1] == b'#':
            offset = data.index(b'\n', offset) + 1 if data[offset:offset + 1] == b'#' else offset + 1
        end = offset
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[offset:end])
        offset = end
    return int(fields[1]), int(fields[2]), data[offset + 1:]


def picture(dump, reference):
    """Every pixel that is not black in the reference picture (PPM) is exactly on screen."""
    width, height, pixel = read_xwd(dump)
    w, h, expected = read_ppm(reference)
    if (width, height) != (w, h):
        print(f'the window is {width}x{height}, the picture {w}x{h}')
        return 1
    shown = [pixel(x, y) for y in range(h) for x in range(w)]
    wanted = [tuple(expected[3 * i:3 * i + 3]) for i in range(w * h)]
    lit = [i for i in range(w * h) if any(wanted[i])]
    wrong = [i for i in lit if shown[i] != wanted[i]]
    print(f'{len(lit) - len(wrong)} of {len(lit)} picture pixels on screen')
    for i in wrong[:5]:
        print(f'  ({i % w},{i // w}): {shown[i]}, want {wanted[i]}')
    return 1 if wrong else 0


if __name__ == '__main__':
    if sys.argv[1] == 'picture':
        sys.exit(picture(sys.argv[2], sys.argv[3]))
    if sys.argv[1] == 'bars':
        sys.exit(bars(sys.argv[2], *map(int, sys.argv[3:6])))
    sys.exit(f'unknown command {sys.argv[1]}')
