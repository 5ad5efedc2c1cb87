#!/usr/bin/env python3
"""Checks our MD5, zlib and UTF-16 routines against python's hashlib, zlib and codecs."""
import hashlib
import os
import random
import subprocess
import sys
import tempfile
import zlib

CLI = sys.argv[1]
failures = []


def run(verb, data, expect_ok=True):
    with tempfile.TemporaryDirectory() as folder:
        src = os.path.join(folder, "in")
        dst = os.path.join(folder, "out")
        with open(src, "wb") as f:
            f.write(data)
        if verb == "md5":
            out = subprocess.run([CLI, verb, src], capture_output=True, timeout=120)
            return out.returncode, out.stdout.decode().strip()
        out = subprocess.run([CLI, verb, src, dst], capture_output=True, timeout=120)
        result = b""
        if os.path.exists(dst):
            with open(dst, "rb") as f:
                result = f.read()
        return out.returncode, result


def check(name, condition):
    if not condition:
        failures.append(name)


rng = random.Random(7)
samples = {
    "ascii": b"<Device type=\"KSR-F400\"/>",
    "one byte": b"a",
    "high bytes": bytes(range(0x80, 0x100)) * 3,
    "random 1 MiB": rng.randbytes(1 << 20),
    "repetitive 3 MiB": b"<Parameter value=\"1\"/>\n" * 140000,
    "block edge 64": b"x" * 64,
    "block edge 55": b"y" * 55,
    "block edge 56": b"z" * 56,
}

for name, data in samples.items():
    code, digest = run("md5", data)
    check(f"md5 {name}", code == 0 and digest == hashlib.md5(data).hexdigest())
code, digest = run("md5", b"")
check("md5 of empty input is 32 blanks", digest == "" and code == 0)

for name, data in samples.items():
    code, packed = run("compress", data)
    # Random data does not compress: the output must still fit and decode.
    check(f"compress {name}", code == 0 and zlib.decompress(packed) == data)
    code, unpacked = run("inflate", zlib.compress(data, 9))
    check(f"inflate {name}", code == 0 and unpacked == data)

window = rng.randbytes(131072)
code, unpacked = run("inflate", zlib.compress(window))
check("inflate of exactly one window", code == 0 and unpacked == window)

text = ("Schutzger\u00e4t \u00dcberstrom " * 5000).encode("utf-8")
stream = zlib.compress(text)
code, unpacked = run("inflate", stream[: len(stream) // 2])
check("truncated stream fails", code != 0)
check("truncated stream keeps its readable beginning", len(unpacked) > 0 and text.startswith(unpacked))
code, unpacked = run("inflate", b"this is no zlib stream")
check("garbage fails", code != 0 and unpacked == b"")

utf8 = "Ger\u00e4t \u03a9 \u20ac \U0001F50C end".encode("utf-8")
code, wide = run("utf8-to-utf16le", utf8)
check("utf8 to utf16", code == 0 and wide == utf8.decode("utf-8").encode("utf-16-le"))
code, back = run("utf16le-to-utf8", utf8.decode("utf-8").encode("utf-16-le"))
check("utf16 to utf8", code == 0 and back == utf8)
code, wide = run("utf8-to-utf16le", b"ab\xffcd")
check("invalid utf8 becomes U+FFFD", wide == "ab\ufffdcd".encode("utf-16-le"))

if failures:
    print("FAILED:", ", ".join(failures))
    sys.exit(1)
print("all oracle checks passed")
