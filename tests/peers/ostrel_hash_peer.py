#!/usr/bin/env python3
"""Checks the application object ids of the Ostrel library against an independent python hash."""
import random
import subprocess
import sys


def app_object_id(data: bytes) -> int:
    h = ((data[0] if data else 0) << 7) & 0xFFFFFFFF
    for c in data:
        h = ((h * 1000003) & 0xFFFFFFFF) ^ c
    h ^= len(data) & 0xFFFFFFFF
    if h == 0xFFFFFFFF:
        return -2
    return h - (1 << 32) if h & 0x80000000 else h


def main() -> int:
    cli, library = sys.argv[1], sys.argv[2]
    rng = random.Random(1234)
    texts = [
        b"",
        b"a",
        b"abc",
        b"&7$r#",
        b"/Device/Protection/I>/I>>",
        "/Ger\u00e4t/Schutz/\u00dcberstrom".encode("utf-8"),
        bytes(range(0x80, 0x100)),
        bytes(range(1, 0x100)),
        b"x" * 100000,
    ]
    texts += [bytes(rng.randrange(1, 256) for _ in range(rng.randrange(1, 200))) for _ in range(200)]
    stdin = "".join(t.hex() + "\n" for t in texts)
    out = subprocess.run([cli, library], input=stdin, capture_output=True, text=True, timeout=60, check=True)
    got = [int(v) for v in out.stdout.split()]
    expected = [app_object_id(t) for t in texts]
    if got != expected:
        for t, g, e in zip(texts, got, expected):
            if g != e:
                print(f"mismatch for {t[:40]!r}: library {g}, python {e}")
        return 1
    print(f"{len(texts)} texts agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
