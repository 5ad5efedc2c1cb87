#!/usr/bin/env python3
"""The values that differ between two parameter files, read on their own.

  parameter_changes.py <old file> <new file>
      opens both zip containers (zipfile), parses their "Parameter" entry (ElementTree) and prints
      one line per value that differs (one left out counts as empty): "<path>@<set>\t<old text>\t<new text>", the path being the
      element names below the root joined by "/" and the set the nearest "setNo" at or above the
      element ("0" without one). Exit 0; 2 when a file cannot be read.

Python 3 standard library only.
"""
import sys
import xml.etree.ElementTree as ET
import zipfile


def values(path):
    with zipfile.ZipFile(path) as archive:
        root = ET.fromstring(archive.read("Parameter"))
    found = {}

    def walk(element, names, set_number):
        set_number = element.get("setNo", set_number)
        children = list(element)
        if not children:
            key = "/".join(names) + "@" + set_number
            # A set repeats its section: the names of the set's copies are told apart by the set.
            found[key] = (element.text or "").strip()
            return
        for child in children:
            walk(child, names + [child.tag], set_number)

    for child in root:
        walk(child, [child.tag], "0")
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    try:
        old = values(sys.argv[1])
        new = values(sys.argv[2])
    except (OSError, KeyError, zipfile.BadZipFile, ET.ParseError) as error:
        print("cannot read: %s" % error, file=sys.stderr)
        return 2
    for key in sorted(set(old) | set(new)):
        # A value one file leaves out and the other writes empty is the same value.
        if old.get(key, "") != new.get(key, ""):
            print("%s\t%s\t%s" % (key, old.get(key, ""), new.get(key, "")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
