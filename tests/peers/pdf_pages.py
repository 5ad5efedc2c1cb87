#!/usr/bin/env python3
"""Reads a PDF file the way a reader first looks at it: the number of its page objects, whether
it starts with the PDF header and whether it ends with the end-of-file mark. Prints the three on
one line, as "<pages> <header> <end>"."""
import re
import sys


def main() -> int:
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    pages = len(re.findall(rb"/Type\s*/Page(?![a-zA-Z])", data))
    print(pages, data.startswith(b"%PDF-"), data.rstrip().endswith(b"%%EOF"), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
