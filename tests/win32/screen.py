#!/usr/bin/env python3
"""Reads an X window dump (xwd -id) of a TrueColor window of any depth, channels scaled to
8 bits from the visual's masks, for the tests under Wine.

  screen.py bars DUMP W H TOLERANCE
      The dump is the client area, W by H, showing the pattern program's eight colour bars
      stretched to it, each channel within TOLERANCE of the drawn value; prints the misses,
      exit 1 if any.
  screen.py picture DUMP PICTURE.ppm [X Y W H [smoothed]]
      The dump is the client area showing the picture, which must be on screen exactly wherever
      it is not black. With a box, the picture fills that part of the dump, enlarged, and
      everything around it is black; "smoothed" allows an enlargement that blends neighbouring
      pixels. DUMP may also be a PPM file.
  screen.py count DUMP RRGGBB
      Prints how many pixels of the dump have exactly that colour.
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


def read_image(path):
    """A dump or a PPM file: width, height and a pixel function, as read_xwd gives them."""
    if not path.endswith('.ppm'):
        return read_xwd(path)
    width, height, data = read_ppm(path)
    return width, height, lambda x, y: tuple(data[3 * (y * width + x):3 * (y * width + x) + 3])


def picture(dump, reference, box=None, smoothed=False):
    """Every pixel that is not black in the reference picture (PPM) is exactly on screen. With a
    box (X, Y, W, H) the picture is enlarged to W by H there: each screen pixel that lies wholly
    inside one picture pixel must show it (those on a boundary may come from either side), and
    every screen pixel outside the box is black. Smoothed, such a screen pixel need only lie,
    channel by channel, within the values of the picture pixel and its eight neighbours, as any
    blend of them does: the picture is still in its place and at its size. Then only picture
    pixels whose neighbours are all lit are looked at, since where the picture is black the
    show draws stars, which a blend may bring in."""
    width, height, pixel = read_image(dump)
    w, h, expected = read_ppm(reference)
    left, top, box_w, box_h = box or (0, 0, w, h)
    if box is None and (width, height) != (w, h):
        print(f'the window is {width}x{height}, the picture {w}x{h}')
        return 1
    if left < 0 or top < 0 or left + box_w > width or top + box_h > height:
        print(f'the box {box_w}x{box_h} at {left},{top} is not inside the {width}x{height} window')
        return 1
    # The screen columns (rows) wholly inside picture column (row) i.
    columns = [range(left - (-i * box_w // w), left + (i + 1) * box_w // w) for i in range(w)]
    rows = [range(top - (-i * box_h // h), top + (i + 1) * box_h // h) for i in range(h)]
    wanted = [tuple(expected[3 * i:3 * i + 3]) for i in range(w * h)]
    lit = [i for i in range(w * h) if any(wanted[i])]

    def neighbourhood(i):
        x, y = i % w, i // w
        return [wanted[v * w + u] for v in range(max(y - 1, 0), min(y + 2, h)) for u in range(max(x - 1, 0), min(x + 2, w))]

    if smoothed:
        lit = [i for i in lit if all(any(c) for c in neighbourhood(i))]

    def fits(colour, i):
        if not smoothed:
            return colour == wanted[i]
        around = neighbourhood(i)
        return all(min(c[k] for c in around) <= colour[k] <= max(c[k] for c in around) for k in range(3))

    wrong = []
    for i in lit:
        shown = [pixel(x, y) for y in rows[i // w] for x in columns[i % w]]
        bad = [colour for colour in shown if not fits(colour, i)]
        if bad:
            wrong.append((i, bad[0]))
    print(f'{len(lit) - len(wrong)} of {len(lit)} picture pixels on screen')
    for i, shown in wrong[:5]:
        print(f'  ({i % w},{i // w}): {shown}, want {wanted[i]}')
    around = 0
    if box is not None:
        for y in range(height):
            inside = top <= y < top + box_h
            for x in range(width):
                if inside and left <= x < left + box_w:
                    continue
                if any(pixel(x, y)):
                    around += 1
        print(f'{around} pixels around the picture are not black')
    return 1 if wrong or around else 0


def count(dump, colour):
    width, height, pixel = read_image(dump)
    want = (colour >> 16 & 255, colour >> 8 & 255, colour & 255)
    print(sum(pixel(x, y) == want for y in range(height) for x in range(width)))
    return 0


if __name__ == '__main__':
    if sys.argv[1] == 'count':
        sys.exit(count(sys.argv[2], int(sys.argv[3], 16)))
    if sys.argv[1] == 'picture':
        sys.exit(picture(sys.argv[2], sys.argv[3], tuple(map(int, sys.argv[4:8])) or None,
                         sys.argv[8:9] == ['smoothed']))
    if sys.argv[1] == 'bars':
        sys.exit(bars(sys.argv[2], *map(int, sys.argv[3:6])))
    sys.exit(f'unknown command {sys.argv[1]}')
