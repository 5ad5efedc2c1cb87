#!/usr/bin/env python3
"""The Ostrel library exports exactly its three C entry points."""
import subprocess
import sys

out = subprocess.run(["nm", "-D", "--defined-only", sys.argv[1]], capture_output=True, text=True, check=True)
symbols = sorted(line.split()[-1] for line in out.stdout.splitlines() if line.strip())
expected = ["CalculateAppObjectId", "build_info", "version"]
if symbols != expected:
    print("exported:", symbols)
    sys.exit(1)
print("exports:", " ".join(symbols))
