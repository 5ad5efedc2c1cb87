#!/usr/bin/env python3
"""Quarrow against the simulated relay, run unattended as a script would run it.

    quarrow_device.py QUARROW ADDRESS

- receive: the repository lacks the relay's model, so it is read from the device; the data is
  saved, and every value of the relay's parameter document is checked in the saved container;
- send: the saved file with one value changed on the command line is sent as its modified values,
  then as all values, and the values the relay holds afterwards are checked;
- refusals: an empty connection type (message 172) and a port that refuses connections (message
  364 with the system's error text) end with exit code 4 and no file.

The relay listens on ADDRESS (127.0.0.N) on a free port that the settings name. Every run gets
settings, data and state folders of its own. Python standard library only.
"""
import argparse
import json
import os
import re
import socket
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import relay_sim  # noqa: E402
from ostrel_hash_peer import app_object_id  # noqa: E402

LOCATION = "Device/General/Location"
SETTINGS = ["Software", "Vok", "Kestrion", "Omnivel", "Settings"]


def write_settings(folder, texts, numbers):
    """The user hive with the settings key, as the settings store writes it."""
    root = ET.Element("registry")
    node = root
    for name in SETTINGS:
        node = ET.SubElement(node, "key", name=name)
    for name, text in texts.items():
        ET.SubElement(node, "value", name=name, type="string", data=text)
    for name, number in numbers.items():
        ET.SubElement(node, "value", name=name, type="dword", data=str(number))
    path = os.path.join(folder, "xdg_config_home", "Vok")
    os.makedirs(path, exist_ok=True)
    ET.ElementTree(root).write(os.path.join(path, "registry-user.xml"), encoding="UTF-8", xml_declaration=True)


def run(quarrow, folder, *options, password=None):
    env = dict(os.environ)
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        env[name] = os.path.join(folder, name.lower())
    env.pop("QUARROW_PASSWORD", None)
    env.pop("QUARROW_COM_PORTS", None)
    if password:
        env["QUARROW_PASSWORD"] = password
    done = subprocess.run([quarrow, *options, "/quit"], capture_output=True, text=True, timeout=120, env=env,
                          cwd=folder)
    return done.returncode, done.stderr


def document_values(document):
    """(object id text, set) -> text of every value element of a parameter document."""
    values = {}
    mdm = document.find("MDM")
    if mdm is None:
        mdm = next(iter(document), None)

    def walk(element, names, set_number):
        for child in element:
            number = child.get("setNo", set_number)
            path = names + [child.tag]
            if len(child):
                walk(child, path, number)
            else:
                values[(str(app_object_id(("/" + "/".join(path)).encode("utf-8"))), number)] = child.text or ""
    walk(mdm, [], "0")
    return values


def saved_document(path):
    with zipfile.ZipFile(path) as container:
        assert container.testzip() is None
        return ET.fromstring(container.read("Parameter"))


class Relay:
    """relay_sim.py as a process on the address, and what it was asked."""

    def __init__(self, address, values_out):
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "relay_sim.py")
        self.process = subprocess.Popen([sys.executable, source, "--address", address, "--lifetime", "240",
                                         "--values-out", values_out],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        assert line.startswith("port "), line
        self.port = int(line.split()[1])
        self.lines = []

    def calls(self, method):
        """The parameters of the calls of a method received so far (reads what the relay printed)."""
        os.set_blocking(self.process.stdout.fileno(), False)
        while True:
            line = self.process.stdout.readline()
            if not line:
                break
            self.lines.append(line.rstrip("\n"))
        return [json.loads(l.split(" ", 2)[2]) for l in self.lines if l.startswith("call ") and
                l.split(" ")[1].endswith("." + method)]

    def stop(self):
        self.process.stdin.close()
        self.process.wait(timeout=20)


def sample_relay_values():
    """What the simulated relay holds at its start: the sample parameter file's values."""
    parser = argparse.Namespace(
        model=os.path.join(relay_sim.SAMPLES, "devicemodels", "KSR-F400_V1.20.dm"),
        parameters=os.path.join(relay_sim.SAMPLES, "parameterfiles", "KSR-F400_V1.20.KsnPara"),
        hostile=[], value=[], password="secret", password_reply=[], set_value_reply=[], login_reply=[])
    return document_values(relay_sim.Relay.read_parameter_document(parser.parameters))


def free_port(address):
    with socket.socket() as s:
        s.bind((address, 0))
        return s.getsockname()[1]


def main():
    quarrow, address = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="quarrow-device-") as folder:
        values_out = os.path.join(folder, "relay_values.json")
        relay = Relay(address, values_out)
        try:
            write_settings(folder, {}, {"TcpIpPort": relay.port, "DeviceServiceTimeout": 20000})
            # No repository yet: Quarrow makes its folder, and the relay's model goes there.
            out = os.path.join(folder, "out.KsnPara")

            # Receive: the model comes from the device, the values from the relay.
            code, err = run(quarrow, folder, "/TcpIp:" + address, "/receiveParameter", "/saveParameter:" + out)
            assert code == 0, (code, err)
            assert relay.calls("OpenDeviceModelForRead"), "the model was read from the device"
            models = [f for _, _, files in os.walk(os.path.join(folder, "xdg_data_home")) for f in files]
            assert any(f.startswith("KSR-F400") for f in models), models
            saved = document_values(saved_document(out))
            expected = sample_relay_values()
            missing = {k: v for k, v in expected.items() if saved.get(k) != v}
            assert not missing, "values of the relay not in the saved container: %r" % list(missing.items())[:5]
            assert len(expected) > 50, len(expected)

            # Send the modified value of the saved file, then all of its values.
            location = str(app_object_id(("/" + LOCATION).encode("utf-8")))
            code, err = run(quarrow, folder, "/file:" + out, "/paraKey:/root/MDM/" + LOCATION, "/paraValue:Bay-9",
                            "/TcpIp:" + address, "/sendParameter:modified", password="secret")
            assert code == 0, (code, err)
            sent = relay.calls("SetValue")
            assert len(sent) == 1, sent
            requests = sent[0][0]["Data"] if isinstance(sent[0][0], dict) else sent[0]
            assert requests == ["%s Bay-9 0" % location], requests
            held = json.load(open(values_out, encoding="utf-8"))
            assert held["%s 0" % location] == "Bay-9"

            code, err = run(quarrow, folder, "/file:" + out, "/TcpIp:" + address, "/sendParameter",
                            password="secret")
            assert code == 0, (code, err)
            sent = relay.calls("SetValue")
            assert len(sent) == 2, len(sent)
            all_requests = sent[1][0]["Data"]
            assert len(all_requests) > 50 and "SLVP" in sent[1][0], len(all_requests)
            # The file was not saved after the modified run: its own value of Location is back.
            held = json.load(open(values_out, encoding="utf-8"))
            written = {r.split(" ")[0] + " " + r.split(" ")[-1] for r in all_requests}
            for (key, set_number), value in saved.items():
                if "%s %s" % (key, set_number) in written:
                    assert held["%s %s" % (key, set_number)] == value, (key, set_number, value)
            assert held["%s 0" % location] == saved[(location, "0")] != "Bay-9"
        finally:
            relay.stop()

        # Refusals: no file, exit code 4, the message on standard error.
        refused = os.path.join(folder, "refused.KsnPara")
        write_settings(folder, {"ConnectionType": ""}, {})
        code, err = run(quarrow, folder, "/receiveParameter", "/saveParameter:" + refused)
        assert code == 4, (code, err)
        assert "There is no connection information available!" in err, err
        port = free_port(address)
        write_settings(folder, {}, {"TcpIpPort": port})
        code, err = run(quarrow, folder, "/TcpIp:" + address, "/receiveParameter", "/saveParameter:" + refused)
        assert code == 4, (code, err)
        assert re.search(r'Cannot connect to the necessary TCP/IP address "%s" and port "%d"!' % (
            re.escape(address), port), err), err
        assert "(System Errorcode: 111, Connection refused)" in err, err
        assert not os.path.exists(refused)
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
