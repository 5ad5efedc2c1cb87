#!/usr/bin/env python3
"""An independent builder of the new parameter document of a device model, run against ours.

  parameter_document.py compare <model> <document> <generator> <created>
      builds the document that a device model gives (the structure of every parameter-set
      section with the defaults as texts, "setNo" 1 or 0, the multi-set sections repeated for
      the sets 2 to multiSets) and compares it, element by element, with the given document.
      Exit 0 when they are equal; otherwise the first difference is printed.

Python 3 standard library only.
"""
import sys
import xml.etree.ElementTree as ET


def build(model, generator, created):
    root = ET.Element("root")
    for name, value in (("type", "parameterFile"), ("versionSyntax", model.get("versionSyntax", "")),
                        ("device", model.get("device", "")), ("versionContent", model.get("versionContent", "")),
                        ("generator", generator), ("created", created),
                        ("createdWithDmHandoff", model.get("handoff", ""))):
        root.set(name, value)
    try:
        sets = int(model.get("multiSets", "0").strip().split()[0])
    except (ValueError, IndexError):
        sets = 0

    def copy(source, destination):
        if source.get("based") == "paraSet":
            destination.set("setNo", "1" if source.get("type") == "sectionMultiSet" else "0")
            target = destination
        else:
            target = ET.SubElement(destination, source.tag)
            if source.get("default"):
                target.text = source.get("default")
                return
        for child in source:
            copy(child, target)

    module = None
    pending = [(model, [model.tag])]
    while pending:
        element, path = pending.pop()
        if element is not model:
            if element.get("type") == "sectionMDM":
                module = element.tag
                ET.SubElement(root, element.tag)
            if element.get("based") == "paraSet" and len(root):
                destination = root[0]
                for name in path[1:]:
                    if name == module:
                        continue
                    found = destination.find(name)
                    destination = found if found is not None else ET.SubElement(destination, name)
                copy(element, destination)
        pending.extend((child, path + [child.tag]) for child in reversed(list(element)))

    def copy_for_set(source, parent, number):
        target = ET.SubElement(parent, source.tag)
        if source.text:
            target.text = source.text
            return
        if source.get("setNo") == "1":
            target.set("setNo", str(number))
        for child in source:
            copy_for_set(child, target, number)

    def expand(element, parent):
        if element.get("setNo") == "1" and parent is not None:
            for number in range(2, sets + 1):
                copy_for_set(element, parent, number)
        for child in list(element):
            expand(child, element)

    expand(root, None)
    return root


def difference(expected, actual, path):
    here = path + "/" + expected.tag
    if expected.tag != actual.tag:
        return "%s: element %s where %s was expected" % (path, actual.tag, expected.tag)
    if list(expected.attrib.items()) != list(actual.attrib.items()):
        return "%s: attributes %s, expected %s" % (here, actual.attrib, expected.attrib)
    if (expected.text or "").strip() != (actual.text or "").strip():
        return "%s: text %r, expected %r" % (here, actual.text, expected.text)
    if len(expected) != len(actual):
        return "%s: %d children, expected %d" % (here, len(actual), len(expected))
    for e, a in zip(expected, actual):
        found = difference(e, a, here)
        if found:
            return found
    return None


def main():
    if len(sys.argv) != 6 or sys.argv[1] != "compare":
        print(__doc__)
        return 2
    model = ET.parse(sys.argv[2]).getroot()
    actual = ET.parse(sys.argv[3]).getroot()
    found = difference(build(model, sys.argv[4], sys.argv[5]), actual, "")
    if found:
        print(found)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
