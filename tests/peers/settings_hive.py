#!/usr/bin/env python3
"""The settings a program run leaves in the user hive, read with python's xml.etree: the saved
values in their order and types, nothing of what is never saved, and no password in any file."""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

KEY = ["Software", "Vok", "Kestrion", "Omnivel", "Settings"]
SECRETS = ["Cmd-Secret-1", "Cmd-Secret-2", "Env-Secret-3", "Env-Secret-4"]
# The language is stored at start-up, the settings at exit.
SAVED_ORDER = [
    "Language", "ConnectionType", "TcpIpAddress", "ModbusSlaveId", "ModbusTcpPort", "TlsProxyPort", "ErpcProxyPort",
    "TML3SL ComPort", "TML3SL SlaveId", "TML3SL BusScanUsed", "TML3SL ModbusUsed", "UsbDeviceUsed",
    "DisplayShortcutsWindow", "DisplayAnsiDeviceNumbers",
]


def settings_values(hive):
    node = ET.parse(hive).getroot()
    for name in KEY:
        node = next(k for k in node.findall("key") if k.get("name") == name)
    return [(v.get("name"), v.get("type"), v.get("data")) for v in node.findall("value")]


def run(cli, arguments, env):
    done = subprocess.run([cli] + arguments, env=env, capture_output=True, text=True, timeout=60)
    if done.returncode != 0:
        raise AssertionError(f"{arguments}: exit {done.returncode}\n{done.stdout}{done.stderr}")
    return dict(line.split("=", 1) for line in done.stdout.splitlines())


def main() -> int:
    with tempfile.TemporaryDirectory() as folder:
        # A program folder holding the program and its German language library.
        program = os.path.join(folder, "program")
        os.makedirs(program)
        cli = shutil.copy(sys.argv[1], program)
        shutil.copy(sys.argv[2], program)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_STATE_HOME=os.path.join(folder, "state"),
                   QUARROW_PASSWORD=SECRETS[2], QUARROW_CONNECTION_PASSWORD=SECRETS[3])
        hive = os.path.join(folder, "config", "Vok", "registry-user.xml")
        relay = os.path.join(folder, "bay 7", "F400 relay.KsnPara")
        os.makedirs(os.path.dirname(relay))
        with open(relay, "w") as f:
            f.write("x")

        out = run(cli, [f"-password:{SECRETS[0]}", f"-connectionPassword:{SECRETS[1]}", "-TcpIp:10.0.0.7",
                        "-rasConnection:Bay 7 modem", "-Tml3SlConnection:4", "-language:deu",
                        f"-file:{relay}", "-quit"], env)
        assert out["file"] == relay, out
        assert out["connection"] == "TML3SL", out
        values = settings_values(hive)
        names = [v[0] for v in values]
        assert names == SAVED_ORDER, names
        stored = {v[0]: (v[1], v[2]) for v in values}
        assert stored["ConnectionType"] == ("string", "TML3SL"), stored
        assert stored["TcpIpAddress"] == ("string", "10.0.0.7"), stored
        assert stored["TML3SL ComPort"] == ("dword", "4"), stored
        assert stored["DisplayShortcutsWindow"] == ("dword", "1"), stored
        assert stored["ModbusTcpPort"] == ("dword", "502"), stored
        assert stored["Language"] == ("string", "DEU"), stored

        # A path given alone is the file, and a second run keeps what the first saved.
        out = run(cli, [relay], env)
        assert out["file"] == relay, out
        assert out["connection"] == "TML3SL", out
        assert settings_values(hive) == values, settings_values(hive)

        written = []
        for root, _, files in os.walk(folder):
            for name in files:
                path = os.path.join(root, name)
                written.append(path)
                with open(path, "rb") as f:
                    data = f.read()
                for secret in SECRETS:
                    if secret.encode() in data:
                        print(f"{path} holds a password")
                        return 1
        assert any(p.endswith("omnivel_.log") for p in written), written
    print("settings saved in order, nothing of what is never saved, no password in any file")
    return 0


if __name__ == "__main__":
    sys.exit(main())
