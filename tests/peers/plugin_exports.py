#!/usr/bin/env python3
"""A shared library exports exactly the C names given after its path."""
import subprocess
import sys

library, expected = sys.argv[1], sorted(sys.argv[2:])
out = subprocess.run(["nm", "-D", "--defined-only", library], capture_output=True, text=True, check=True, timeout=60)
symbols = sorted(line.split()[-1] for line in out.stdout.splitlines() if line.strip())
if symbols != expected:
    print("exported:", symbols, "expected:", expected)
    sys.exit(1)
print("exports:", " ".join(symbols))
