#!/usr/bin/env python3
"""What a parameter container saved by Quarrow holds, read with the python standard library only.

  saved_container_check.py page SAVED PAGEFILE
      the saved container's single-line entry "SLVP" is, byte for byte, the entry "Slvp.xml" of
      the single-line page file PAGEFILE.
  saved_container_check.py values SAVED PATH=VALUE...
      the parameter document (entry "Parameter") holds each VALUE as the text of the element at
      PATH (a path from the root element, such as /root/MDM/Module/SingleSet/Name).

Prints "ok", or one line per difference.
"""
import sys
import xml.etree.ElementTree as ET
import zipfile


def check_page(saved, page_file):
    problems = []
    with zipfile.ZipFile(saved) as archive, zipfile.ZipFile(page_file) as page:
        if archive.testzip() is not None:
            problems.append('a damaged entry in %s' % saved)
        expected = page.read('Slvp.xml')
        if 'SLVP' not in archive.namelist():
            return ['no SLVP entry among %s' % archive.namelist()]
        stored = archive.read('SLVP')
        if stored != expected:
            problems.append('SLVP holds %d bytes, the page %d; first difference at %d' % (
                len(stored), len(expected),
                next((i for i, (a, b) in enumerate(zip(stored, expected)) if a != b), min(len(stored), len(expected)))))
    return problems


def check_values(saved, pairs):
    problems = []
    with zipfile.ZipFile(saved) as archive:
        root = ET.fromstring(archive.read('Parameter'))
    for pair in pairs:
        path, _, value = pair.partition('=')
        parts = path.strip('/').split('/')
        if parts[0] != root.tag:
            problems.append('%s: the root element is %s' % (path, root.tag))
            continue
        element = root.find('/'.join(parts[1:]))
        if element is None:
            problems.append('%s: no such element' % path)
        elif (element.text or '') != value:
            problems.append('%s: %r, expected %r' % (path, element.text, value))
    return problems


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == 'page':
        problems = check_page(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 4 and sys.argv[1] == 'values':
        problems = check_values(sys.argv[2], sys.argv[3:])
    else:
        print(__doc__)
        return 2
    print('\n'.join(problems) if problems else 'ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
