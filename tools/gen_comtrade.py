#!/usr/bin/env python3
"""COMTRADE recordings (1999 layout) for the benchmarks of the COMTRADE reader.

  gen_comtrade.py --samples N --analog A --digital D --type BINARY|ASCII --out BASE
      writes BASE.cfg and BASE.dat: A sinusoidal analog channels and D digital channels that change
      every few thousand samples, at 4,000 samples per second. The same arguments give the same bytes.

Python 3 standard library only.
"""
import argparse
import array
import math
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--samples', type=int, required=True)
    parser.add_argument('--analog', type=int, default=64)
    parser.add_argument('--digital', type=int, default=128)
    parser.add_argument('--type', choices=('BINARY', 'ASCII'), default='BINARY')
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    n, na, nd = args.samples, args.analog, args.digital

    lines = ['Generated feeder,KSR-F400,1999', '%d,%dA,%dD' % (na + nd, na, nd)]
    for a in range(na):
        lines.append('%d,I%d,%s,Feeder,A,0.01,0,0,-32767,32767,400,1,P' % (a + 1, a + 1, 'ABC'[a % 3]))
    for d in range(nd):
        lines.append('%d,Signal%d,,Bay1,0' % (d + 1, d + 1))
    lines += ['50', '1', '4000,%d' % n, '05/03/2024,13:04:59.000000', '05/03/2024,13:04:59.100000', args.type, '1']
    with open(args.out + '.cfg', 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode())

    # One period of 80 samples per channel, shifted by channel; digital channel d changes every
    # 2000 + 37 d samples, so its state is worked out only where one changes.
    wave = [[round(20000 * math.sin(2 * math.pi * (s + 7 * a) / 80)) for a in range(na)] for s in range(80)]
    words = (nd + 15) // 16
    changes = {}
    for d in range(nd):
        for s in range(2000 + 37 * d, n, 2000 + 37 * d):
            changes.setdefault(s, []).append(d)
    states = [0] * nd

    def status():
        packed = [0] * words
        for d, state in enumerate(states):
            packed[d // 16] |= state << (d % 16)
        return array.array('H', packed).tobytes()

    with open(args.out + '.dat', 'wb') as f:
        if args.type == 'BINARY':
            bodies = [array.array('h', wave[s]).tobytes() for s in range(80)]
            words_now = status()
            chunk = []
            for s in range(n):
                if s in changes:
                    for d in changes[s]:
                        states[d] ^= 1
                    words_now = status()
                chunk.append(array.array('I', (s + 1, s * 250)).tobytes() + bodies[s % 80] + words_now)
                if len(chunk) == 10000:
                    f.write(b''.join(chunk))
                    chunk = []
            f.write(b''.join(chunk))
        else:
            texts = [','.join(map(str, wave[s])) for s in range(80)]
            bits = ','.join('0' * nd)
            chunk = []
            for s in range(n):
                if s in changes:
                    for d in changes[s]:
                        states[d] ^= 1
                    bits = ','.join('1' if state else '0' for state in states)
                chunk.append('%d,%d,%s,%s\r\n' % (s + 1, s * 250, texts[s % 80], bits))
                if len(chunk) == 10000:
                    f.write(''.join(chunk).encode())
                    chunk = []
            f.write(''.join(chunk).encode())
    return 0


if __name__ == '__main__':
    sys.exit(main())
