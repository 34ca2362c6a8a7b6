#!/usr/bin/env python3
"""Checks the WAV file that ALSA's file device wrote for the tests under Wine.

  sound.py FILE [VALUE] [--closed] [--mid-show]
      44100 Hz, 16-bit, stereo; it starts with silence (output started, nothing playing yet),
      then holds at least a second of sound, every sample of it VALUE if given. With --closed,
      the sizes in the header are final: the device was closed, which is when ALSA writes them,
      and not left open when the process ended. With --mid-show, the device was opened while
      the music played (ALSA's file device starts the file afresh), so the sound may come first.

The file device discards as fast as it is fed, so the file keeps the order of what was played
but not its timing: Wine asks for buffers faster than real time and may leave gaps.
"""
import struct
import sys

RATE = 44100


def check(path, value=None, closed=False, mid_show=False):
    data = open(path, 'rb').read()
    if data[:4] != b'RIFF' or data[8:12] != b'WAVE':
        return 'not a WAV file'
    if closed and struct.unpack('<I', data[4:8])[0] != len(data) - 8:
        return 'the header was never completed: the sound device was not closed'
    at, fmt, samples = 12, None, None
    while at + 8 <= len(data):
        tag, size = data[at:at + 4], struct.unpack('<I', data[at + 4:at + 8])[0]
        if tag == b'fmt ':
            fmt = struct.unpack('<HHIIHH', data[at + 8:at + 24])
        elif tag == b'data':
            samples = data[at + 8:]  # written while streaming: its size field is not final
            break
        at += 8 + size + (size & 1)
    if fmt is None or samples is None:
        return 'no fmt or data chunk'
    _, channels, rate, _, _, bits = fmt
    if (channels, rate, bits) != (2, RATE, 16):
        return f'{channels} channels at {rate} Hz, {bits}-bit'
    values = struct.unpack(f'<{len(samples) // 2}h', samples[:len(samples) // 2 * 2])
    first = next((i for i, v in enumerate(values) if v), len(values))
    sounding = sum(1 for i in range(0, len(values) - 1, 2) if values[i] or values[i + 1])
    print(f'{len(values) / 2 / RATE:.2f} s written: silence for {first / 2 / RATE:.2f} s, '
          f'{sounding / RATE:.2f} s of sound in all')
    if first < 1024 * 2 and not mid_show:  # at least the first buffer, queued before anything played
        return 'no silence before the sound'
    if sounding < RATE:
        return 'less than a second of sound'
    if value is not None:
        wrong = [v for v in values if v and v != value]
        if wrong:
            return f'{len(wrong)} samples such as {wrong[0]} where all are {value}'
    return 0


if __name__ == '__main__':
    options = {a for a in sys.argv[1:] if a.startswith('--')}
    arguments = [a for a in sys.argv[1:] if not a.startswith('--')]
    sys.exit(check(arguments[0], *[int(a) for a in arguments[1:2]], closed='--closed' in options,
                   mid_show='--mid-show' in options))
