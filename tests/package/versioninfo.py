#!/usr/bin/env python3
"""versioninfo.py PROGRAM.exe: prints the version resource of a Windows program, one line each:
   fixed FileVersion=1.0.0.0, fixed ProductVersion=1.0.0.0, then every string, Name=value."""
import struct
import sys


def resource_section(pe):
    header = struct.unpack_from('<I', pe, 0x3C)[0]
    if pe[header:header + 4] != b'PE\0\0':
        sys.exit('not a PE file')
    sections, optional_size = struct.unpack_from('<H12xH', pe, header + 6)
    optional = header + 24
    magic = struct.unpack_from('<H', pe, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rva = struct.unpack_from('<I', pe, directories + 2 * 8)[0]  # the third directory: resources
    for i in range(sections):
        entry = optional + optional_size + 40 * i
        size, address, _, raw = struct.unpack_from('<IIII', pe, entry + 8)
        if address <= rva < address + size:
            return raw + rva - address, address - raw
    sys.exit('no resources')


def entries(pe, base, directory):
    named, numbered = struct.unpack_from('<HH', pe, directory + 12)
    for i in range(named + numbered):
        name, offset = struct.unpack_from('<II', pe, directory + 16 + 8 * i)
        yield name, offset


def version_resource(pe):
    base, delta = resource_section(pe)
    node = base
    for wanted in (16, None, None):  # RT_VERSION, its first name, its first language
        for name, offset in entries(pe, base, node):
            if wanted is None or name == wanted:
                node = base + (offset & 0x7FFFFFFF)
                break
        else:
            sys.exit('no version resource')
    rva, size = struct.unpack_from('<II', pe, node)
    return pe[rva - delta:rva - delta + size]


def align(offset):
    return (offset + 3) & ~3


def parse(data, offset):
    """One VS_VERSIONINFO-style block: (key, value, children)."""
    length, value_length, kind = struct.unpack_from('<HHH', data, offset)
    end = offset + length
    p = offset + 6
    key_end = p
    while data[key_end:key_end + 2] != b'\0\0':
        key_end += 2
    key = data[p:key_end].decode('utf-16-le')
    p = align(key_end + 2)
    size = value_length * 2 if kind == 1 else value_length
    value = data[p:p + size]
    if kind == 1:
        value = value.decode('utf-16-le').rstrip('\0')
    p = align(p + size)
    children = []
    while p < end:
        child = parse(data, p)
        children.append(child[:3])
        p = align(p + child[3])
    return key, value, children, length


def main():
    pe = open(sys.argv[1], 'rb').read()
    key, fixed, children, _ = parse(version_resource(pe), 0)
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from('<6I', fixed)
    if key != 'VS_VERSION_INFO' or signature != 0xFEEF04BD:
        sys.exit('malformed version resource')
    dotted = lambda ms, ls: '%d.%d.%d.%d' % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    print('fixed FileVersion=' + dotted(file_ms, file_ls))
    print('fixed ProductVersion=' + dotted(product_ms, product_ls))
    for name, _, tables in children:
        if name == 'StringFileInfo':
            for _, _, strings in tables:
                for string, value, _ in strings:
                    print(f'{string}={value}')


main()
