#!/usr/bin/env python3
"""An independent list of the values in which two parameter files differ.

  compare_oracle.py <first file> <second file>
      reads the parameter document of each file (a container's "Parameter" entry, or the file
      itself), pairs the values by their path and set number and prints, one a line and sorted,
      "<path>#<set>" of every pair that differs by the token rule: the texts are split at blanks,
      equal only with the same non-zero number of tokens and every token equal, as numbers
      (the longest numeric prefix, 0 without one) when the value's type in the device model is
      "float", else as texts. A value only one file holds is listed too. Then "end".

  compare_oracle.py --sets <file> <source set> <target set>...
      pairs the values of each target set with the source set's by their path and prints
      "<path>#<target>" of every pair that differs by the same rule, and of every value only one
      of the two sets holds; then "values <n>" with the source set's number of values, and "end".

Python 3 standard library only.
"""
import re
import sys
import xml.etree.ElementTree as ET
import zipfile

NUMBER = re.compile(r"\s*[+-]?(\d+\.?\d*([eE][+-]?\d+)?|\.\d+([eE][+-]?\d+)?)")


def read(path):
    if zipfile.is_zipfile(path):
        with zipfile.ZipFile(path) as archive:
            return archive.read("Parameter"), archive.read("DeviceModel")
    with open(path, "rb") as handle:
        return handle.read(), None


def values(document):
    found = {}

    def walk(element, path, set_number):
        set_number = element.get("setNo", set_number)
        children = list(element)
        if not children:
            found[(path, set_number)] = element.text or ""
            return
        for child in children:
            walk(child, path + "/" + child.tag, set_number)

    root = ET.fromstring(document)
    for child in root:
        walk(child, "/" + root.tag + "/" + child.tag, "0")
    return found


def types(model):
    result = {}
    if model is None:
        return result

    def walk(element, path):
        if element.get("type"):
            result[path] = element.get("type")
        for child in element:
            walk(child, path + "/" + child.tag)

    root = ET.fromstring(model)
    walk(root, "/" + root.tag)
    return result


def number(token):
    match = NUMBER.match(token)
    return float(match.group(0)) if match else 0.0


def equal(first, second, kind):
    a = [t for t in first.split(" ") if t]
    b = [t for t in second.split(" ") if t]
    if not a or len(a) != len(b):
        return False
    if kind == "float":
        return all(number(x) == number(y) for x, y in zip(a, b))
    return a == b


def compare_sets(path, source, targets):
    document, model = read(path)
    found = values(document)
    kinds = types(model)
    by_set = {}
    for (value_path, set_number), text in found.items():
        by_set.setdefault(set_number, {})[value_path] = text
    own = by_set.get(source, {})
    for target in targets:
        other = by_set.get(target, {})
        differing = []
        for value_path in set(own) | set(other):
            a, b = own.get(value_path), other.get(value_path)
            if a is not None and a == b:
                continue
            if a is None or b is None or not equal(a, b, kinds.get(value_path, "")):
                differing.append(value_path + "/#" + target)
        for key in sorted(differing):
            print(key)
    print("values", len(own))
    print("end")
    return 0


def main():
    if sys.argv[1] == "--sets":
        return compare_sets(sys.argv[2], sys.argv[3], sys.argv[4:])
    first_document, model = read(sys.argv[1])
    second_document, _ = read(sys.argv[2])
    first, second = values(first_document), values(second_document)
    kinds = types(model)
    keys = set(first) | set(second)
    differing = []
    for key in keys:
        a, b = first.get(key), second.get(key)
        if a is not None and a == b:
            continue
        if a is None or b is None or not equal(a, b, kinds.get(key[0], "")):
            differing.append(key[0] + "/#" + key[1])
    for key in sorted(differing):
        print(key)
    print("end")
    return 0


if __name__ == "__main__":
    sys.exit(main())
