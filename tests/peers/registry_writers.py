#!/usr/bin/env python3
"""Two registry writers at once lose nothing of each other's values; a damaged hive is kept aside.
The hive file is read with python's xml.etree, independently of the program's own reader."""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

COUNT = 40


def values_of(hive, key_path):
    """The values of a key as {name: (type, data)}, found by the key names from the root."""
    node = ET.parse(hive).getroot()
    assert node.tag == "registry", node.tag
    for name in key_path:
        found = [k for k in node.findall("key") if k.get("name").lower() == name.lower()]
        assert len(found) == 1, f"key {name}: {found}"
        node = found[0]
    result = {}
    for value in node.findall("value"):
        if value.get("type") == "multi-string":
            data = [s.get("data") for s in value.findall("string")]
        else:
            data = value.get("data")
        result[value.get("name")] = (value.get("type"), data)
    return result


def check_writer_values(values, prefix):
    for index in range(COUNT):
        entry = values.get(f"{prefix}{index}")
        if entry != ("string", f"value {index}"):
            raise AssertionError(f"{prefix}{index} lost or wrong: {entry}")
    assert values[f"{prefix}count"] == ("dword", str(COUNT)), values[f"{prefix}count"]
    assert values[f"{prefix}bytes"] == ("binary", "00017fff"), values[f"{prefix}bytes"]
    assert values[f"{prefix}lines"] == ("multi-string", ["first", "second <&>"]), values[f"{prefix}lines"]


def main() -> int:
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, XDG_CONFIG_HOME=folder)
        hive = os.path.join(folder, "Vok", "registry-user.xml")

        # Two writers at the same time.
        runs = [subprocess.Popen([writer, prefix, str(COUNT)], env=env) for prefix in ("a", "b")]
        for run in runs:
            if run.wait(timeout=120) != 0:
                print("a writer failed")
                return 1
        values = values_of(hive, ["Software", "Vok", "Writers"])
        check_writer_values(values, "a")
        check_writer_values(values, "b")
        leftovers = [n for n in os.listdir(os.path.dirname(hive)) if n.endswith(".tmp")]
        assert not leftovers, leftovers

        # A damaged hive: kept aside byte for byte, a warning logged, a sound hive written anew.
        damaged = b"<registry><key name=\"Software\"><value name=\"x\" type=\"dword\" data=\"-5\"/>"
        with open(hive, "wb") as f:
            f.write(damaged)
        log = os.path.join(folder, "writer.log")
        subprocess.run([writer, "c", "3", log], env=env, check=True, timeout=60)
        with open(hive + ".damaged", "rb") as f:
            assert f.read() == damaged
        with open(log, encoding="utf-8") as f:
            text = f.read()
        assert "WARN" in text and "damaged" in text, text
        values = values_of(hive, ["software", "vok", "writers"])
        assert "a0" not in values and values["c2"] == ("string", "value 2"), values
    print("two writers kept every value; the damaged hive was kept aside")
    return 0


if __name__ == "__main__":
    sys.exit(main())
