#!/usr/bin/env python3
"""Quarrow against the simulated older-line relay on a pseudo-terminal, run as a script would run it.

    quarrow_tml3sl.py QUARROW

- receive: the older-line sample model (samples/olderline, a device container in the repository's
  "TML3SL" folder) is found by the gateway's designation and identification; every value of the
  saved parameter file is what the relay's objects hold, decoded by its key (selection, bit fields,
  factor, offset, sign), natively and on a Modbus line;
- send: two values changed by a list file are written with the password (code 0x09: object,
  password code, word) and read back, and nothing else is written;
- bus scan: with "TML3SL BusScanUsed" the gateway scans addresses 1 to 32 and the unattended run
  takes the first device found (here the only one, at address 7) and receives from it;
- send on a Modbus line: the same two values written with function 6 (register at half the
  object number, the word) and read back with function 3;
- a relay that never answers gives exit code 4 and no file.

The gateway listens on 127.0.0.1 at a free port given as the setting Tml3SlProxyPort. Every run gets
settings, data and state folders of its own. Python standard library only.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import quarrow_device  # noqa: E402
import relay_sim  # noqa: E402
from ostrel_hash_peer import app_object_id  # noqa: E402

SIM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "legacy_device_sim.py")
CONTAINER = os.path.join(relay_sim.SAMPLES, "olderline", "MTR312_V0012.34FF.07.DeCon")
# Object bytes of slave 1 (low byte first) and the value text each key makes of them.
OBJECTS = {0x40: "0100", 0x42: "5802", 0x50: "1200", 0x52: "9600", 0x54: "1900", 0x60: "FBFF", 0x62: "6400"}
EXPECTED = {
    "Device/General/NominalCurrent_ID_0040_SELECTION": "_1",
    "Device/General/CT_Primary_ID_0042": "600",
    "Prot_I1/Set/I1_Mode_ID_0050_BITS_0003_SELECTION": "_2",
    "Prot_I1/Set/I1_Blocking_ID_0050_BITS_0010_SELECTION": "_1",
    "Prot_I1/Set/I1_Pickup_ID_0052_FACTOR_0.01": "1.5",
    "Prot_I1/Set/I1_Delay_ID_0054_FACTOR_0.01": "0.25",
    "Prot_Temp/Set/Ambient_ID_0060_NSIGN": "-5",
    "Prot_Temp/Set/Alarm_ID_0062_FACTOR_0.5_OFFSET_20": "70",
}


def selection_entries():
    """Selection key → the value names of its selection list in the sample model."""
    import xml.etree.ElementTree as ElementTree
    root = ElementTree.parse(os.path.join(relay_sim.SAMPLES, "olderline", "MTR312_V0012.34FF.07.dm")).getroot()
    lists = root.find("SelectionLists")
    entries = {}
    for node in root.find("MDM").iter():
        if node.get("type") == "selection":
            entries[node.tag] = [item.tag for item in lists.find(node.get("ref").split("/")[1])]
    return entries


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class OlderLineRelay:
    """legacy_device_sim.py as a process on a pseudo-terminal of its own."""

    def __init__(self, *options):
        self.process = subprocess.Popen([sys.executable, SIM, "--max-seconds", "120", *options],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        assert line.startswith("PTY "), line
        self.path = line.split()[1]

    def stop(self):
        """Ends the relay and gives the requests it heard."""
        self.process.stdin.close()
        rest = self.process.stdout.read()
        self.process.wait(timeout=30)
        return [line[3:] for line in rest.splitlines() if line.startswith("RX ")]


def run(quarrow, folder, relay, *options):
    env = dict(os.environ)
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        env[name] = os.path.join(folder, name.lower())
    env.pop("QUARROW_PASSWORD", None)
    env["QUARROW_COM_PORTS"] = "COM5=" + relay.path
    done = subprocess.run([quarrow, "/Tml3SlConnection:5", *options, "/quit"], capture_output=True, text=True,
                          timeout=120, env=env, cwd=folder)
    return done.returncode, done.stdout + done.stderr


def main():
    quarrow = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="quarrow-tml3sl-") as folder:
        models = os.path.join(folder, "xdg_data_home", "Vantrel Vok", "Kestrion", "DeviceModels", "TML3SL")
        os.makedirs(models)
        shutil.copy(CONTAINER, models)
        objects = ["--object=1:%d=%s" % item for item in OBJECTS.items()]
        out = os.path.join(folder, "out.Tml3SlPara")
        # On a Modbus line the same values come from the registers at half the object numbers.
        for modbus in (True, False):
            quarrow_device.write_settings(folder, {}, {"Tml3SlProxyPort": free_port(),
                                                       "TML3SL ModbusUsed": int(modbus)})
            relay = OlderLineRelay(*objects, *(["--modbus"] if modbus else []))
            try:
                code, err = run(quarrow, folder, relay, "/receiveParameter", "/saveParameter:" + out)
                assert code == 0, (modbus, code, err)
            finally:
                heard = relay.stop()
            saved = quarrow_device.document_values(quarrow_device.saved_document(out))
            for path, text in EXPECTED.items():
                key = (str(app_object_id(("/" + path).encode("utf-8"))), "0")
                assert saved.get(key) == text, (modbus, path, saved.get(key), text)
            assert len(saved) == len(EXPECTED), saved
        # The gateway's selection texts ("_" and the field's number) are the names of the model's
        # selection entries, so a received selection shows its entry.
        entries = selection_entries()
        for path, text in EXPECTED.items():
            name = path.rsplit("/", 1)[1]
            if name in entries:
                assert text in entries[name], (name, text, entries[name])
        # Reads only (codes 0x02/0x03), nothing written.
        assert heard and all(frame[6:8] in ("02", "03") for frame in heard), heard

        # Send two changed values with the password: each one written and read back.
        values = os.path.join(folder, "values.txt")
        with open(values, "w") as listing:
            listing.write("/root/MDM/Prot_I1/Set/I1_Pickup_ID_0052_FACTOR_0.01 2.25\n")
            listing.write("/root/MDM/Device/General/CT_Primary_ID_0042 800\n")
        relay = OlderLineRelay(*objects)
        try:
            code, err = run(quarrow, folder, relay, "/file:" + out, "/paraListFile:" + values, "/sendParameter:modified",
                            "/password:1234")
            assert code == 0, (code, err)
        finally:
            heard = relay.stop()
        writes = [frame[8:18] for frame in heard if frame[6:8] == "09"]
        # Object, the password 1234 (0x04D2) and the word, low bytes first: 2.25 / 0.01 = 225, then 800.
        assert writes == ["52d204e100", "42d2042003"], heard
        assert heard[heard.index(next(f for f in heard if f[6:8] == "09")) + 1][6:10] == "0252", heard

        # The same send on a Modbus line: function 6 to the register at half the object number.
        quarrow_device.write_settings(folder, {}, {"Tml3SlProxyPort": free_port(), "TML3SL ModbusUsed": 1})
        relay = OlderLineRelay(*objects, "--modbus")
        try:
            code, err = run(quarrow, folder, relay, "/file:" + out, "/paraListFile:" + values, "/sendParameter:modified",
                            "/password:1234")
            assert code == 0, (code, err)
        finally:
            heard = relay.stop()
        writes = [frame[:12] for frame in heard if frame[2:4] == "06"]
        assert writes == ["0106002900e1", "010600210320"], heard
        # Each write is read back before the next one.
        after = heard[heard.index(next(f for f in heard if f[2:4] == "06")) + 1]
        assert after[:8] == "01030029", heard

        # Bus scan: the only device answers at address 7; the first device found is taken.
        quarrow_device.write_settings(folder, {}, {"Tml3SlProxyPort": free_port(), "TML3SL ModbusUsed": 0,
                                                   "TML3SL BusScanUsed": 1})
        scanned = ["--object=7:%d=%s" % item for item in OBJECTS.items()]
        relay = OlderLineRelay("--slave", "7:0x0012:0x3456", *scanned)
        scan_out = os.path.join(folder, "scan.Tml3SlPara")
        try:
            code, err = run(quarrow, folder, relay, "/receiveParameter", "/saveParameter:" + scan_out)
            assert code == 0, (code, err)
        finally:
            heard = relay.stop()
        saved = quarrow_device.document_values(quarrow_device.saved_document(scan_out))
        for path, text in EXPECTED.items():
            key = (str(app_object_id(("/" + path).encode("utf-8"))), "0")
            assert saved.get(key) == text, ("scan", path, saved.get(key), text)
        # Every address 1 to 32 asked for its type (object 240), in ascending order.
        asked = [int(frame[2:4], 16) for frame in heard if frame[6:10] == "02f0"]
        assert list(dict.fromkeys(asked)) == list(range(1, 33)), asked
        quarrow_device.write_settings(folder, {}, {"Tml3SlProxyPort": free_port(), "TML3SL BusScanUsed": 0})

        # A relay that never answers: no device, no file.
        relay = OlderLineRelay("--fault", "dead@1")
        refused = os.path.join(folder, "refused.Tml3SlPara")
        try:
            code, err = run(quarrow, folder, relay, "/receiveParameter", "/saveParameter:" + refused)
        finally:
            relay.stop()
        assert code == 4, (code, err)
        assert "Cannot connect to TML3/SL/ZUP Device on COM5" in err, err
        assert not os.path.exists(refused)
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
