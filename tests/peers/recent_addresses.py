#!/usr/bin/env python3
"""The string values of one key of a settings hive, read with python's xml.etree: prints
"name=data" for each value in its stored order, then "end". Arguments: the hive file and the key's
path ("Software\\Vok\\...\\Recent TcpIp List")."""
import sys
import xml.etree.ElementTree as ET


def main() -> int:
    node = ET.parse(sys.argv[1]).getroot()
    for name in sys.argv[2].split("\\"):
        node = next((k for k in node.findall("key") if k.get("name").lower() == name.lower()), None)
        if node is None:
            print("end")
            return 0
    for value in node.findall("value"):
        print(f"{value.get('name')}={value.get('data')}")
    print("end")
    return 0


if __name__ == "__main__":
    sys.exit(main())
