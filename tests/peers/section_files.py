#!/usr/bin/env python3
"""Section files and their CRC-16 against an independent python reading of the format.

  section_files.py SECTION_CLI
"""
import os
import random
import struct
import subprocess
import sys
import tempfile


def table():
    entries = []
    for i in range(256):
        value = i << 8
        for _ in range(8):
            value = ((value << 1) ^ 0x8005) if value & 0x8000 else (value << 1)
            value &= 0xFFFF
        entries.append(value)
    return entries


TABLE = table()


def crc16(data: bytes) -> int:
    current = 0xFFFF
    for b in data:
        current = (current >> 8) ^ TABLE[(b ^ current) & 0xFF]
    return current


def main():
    cli = sys.argv[1]
    assert crc16(b'123456789') == 0x82A7 and crc16(b'A') == 0x037B and crc16(b'') == 0xFFFF
    rng = random.Random(5)
    samples = [b'', b'A', b'123456789', bytes(range(256)), b'\0' * 1000]
    samples += [bytes(rng.randrange(256) for _ in range(rng.randrange(1, 300))) for _ in range(200)]
    out = subprocess.run([cli, 'crc'], input=''.join(s.hex() + '\n' for s in samples), capture_output=True,
                         text=True, check=True, timeout=60).stdout.split()
    assert [int(v, 16) for v in out] == [crc16(s) for s in samples], 'CRC-16 differs'

    sections = [(0, 0, 0, None, b'V' * 100), (7, 4, 0, None, b'ABCDEFGH'), (7, 4, 1, None, b'ABCDEFGH'),
                (7, 4, 1, 0x1234, b'ABCDEFGH'), (9, 2, 2, 0xFFFE, b''), (65535, 65535, 3, 0, bytes(range(256)) * 4)]
    with tempfile.TemporaryDirectory(prefix='section-files-') as folder:
        path = os.path.join(folder, 'out.snp')
        lines = ''.join('%d %d %d %s %s\n' % (i, s, c, '-' if e is None else e, p.hex()) for i, s, c, e, p in sections)
        subprocess.run([cli, 'write', path], input=lines, text=True, check=True, timeout=60)
        with open(path, 'rb') as f:
            data = f.read()
    at = 0
    for number, (ident, sub, switch, extra, payload) in enumerate(sections):
        got_id, got_sub, length, flags = struct.unpack_from('<HHIH', data, at)
        at += 10
        assert (got_id, got_sub) == (ident, sub), number
        assert flags == (4 if extra is not None else 0) | (switch & 3), (number, flags)
        covered = b''
        if extra is not None:
            covered = struct.pack('<H', extra)
            assert data[at:at + 2] == covered, number
            at += 2
        assert length == len(payload) + len(covered), (number, length)
        assert data[at:at + len(payload)] == payload, number
        at += len(payload)
        trailer, = struct.unpack_from('<I', data, at)
        at += 4
        assert trailer == (crc16(covered + payload) if switch else 0), (number, hex(trailer))
    assert at == len(data), 'no bytes beyond the sections'
    print('%d CRC values and %d sections as python reads them' % (len(samples), len(sections)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
