#!/usr/bin/env python3
"""The device values of one entry list of a device model as the relay knows them: for every entry
of the list, its shortText and the id under which GetValue asks for its value (the application
object id of its path below the device section, with a leading "/").

  value_list_ids.py MODEL LIST_TAG

LIST_TAG is the element name of the entry list in the menu. One line per entry: the shortText, a
tab and the id. Python 3 standard library only.
"""
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ostrel_hash_peer import app_object_id  # noqa: E402


def main() -> int:
    root = ET.parse(sys.argv[1]).getroot()
    section = next(element for element in root if element.get("type") == "sectionMDM")
    lists = [element for element in root.iter(sys.argv[2]) if element.get("type") == "entryList"]
    if len(lists) != 1:
        print(f"{len(lists)} entry lists named {sys.argv[2]}", file=sys.stderr)
        return 1
    for entry in lists[0]:
        reference = entry.get("entryRef", "")
        # The reference starts with the device section's own name.
        relative = reference.split("/", 1)[1] if "/" in reference else reference
        element = section.find(relative)
        if element is None:
            print(f"no element {reference}", file=sys.stderr)
            return 1
        print(f"{element.get('shortText', element.tag)}\t{app_object_id(('/' + relative).encode('utf-8'))}")
    sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main())
