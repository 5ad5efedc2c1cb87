#!/usr/bin/env python3
"""Quarrow against the simulated serial-line relay on a pseudo-terminal, run as a script would run it.

    quarrow_zuline.py QUARROW ADDRESS_RANGE

- receive: the relay's model is in the repository (this line transfers none); its values are saved,
  and every word the relay holds is checked in the saved container;
- send: a float, a selection and an integer changed by a list file go in one configuration session,
  and the relay then holds their words; sending all values stops at the first text with
  "( TypeError )" and exit code 7, and nothing is written;
- refusals: a relay that never answers gives message 585 with 593 and exit code 4; a second Quarrow
  while the first holds the port gets 585 with 517.

The gateway serves on the loopback addresses of ADDRESS_RANGE ("A-B"). Every run gets settings, data
and state folders of its own. Python standard library only.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import quarrow_device  # noqa: E402
import relay_sim  # noqa: E402
import serial_relay_sim  # noqa: E402
from ostrel_hash_peer import app_object_id  # noqa: E402

SIM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "serial_relay_sim.py")
MODEL = os.path.join(relay_sim.SAMPLES, "devicemodels", "KSR-F400_V1.20.dm")
# The sample leaves the Modbus address to commissioning; a relay in service has one.
COMMISSIONED = ["--value", "Comm_Modbus/Settings/Modbus_Address@0=17"]
CHANGES = {"Device/Transformers/VT_Primary": ("25.00", 1034), "Device/General/NominalFrequency": ("f60", 1003),
           "Device/Transformers/CT_Primary": ("600", 1031)}


class SerialRelay:
    """serial_relay_sim.py as a process on a pseudo-terminal of its own."""

    def __init__(self, *options):
        self.process = subprocess.Popen([sys.executable, SIM, "--max-seconds", "240", *options],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        assert line.startswith("PTY "), line
        self.path = line.split()[1]

    def wait_for(self, prefix):
        """Reads the relay's lines until one starts with prefix."""
        for line in self.process.stdout:
            if line.startswith(prefix):
                return line
        raise AssertionError("the relay ended before " + prefix)

    def stop(self):
        """Ends the relay and gives the device calls it printed."""
        self.process.stdin.close()
        rest = self.process.stdout.read()
        self.process.wait(timeout=30)
        return [line[5:] for line in rest.splitlines() if line.startswith("CALL ")]


def run(quarrow, folder, relay, addresses, *options, password=None, wait=True):
    env = dict(os.environ)
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        env[name] = os.path.join(folder, name.lower())
    env.pop("QUARROW_PASSWORD", None)
    if password:
        env["QUARROW_PASSWORD"] = password
    env["QUARROW_COM_PORTS"] = "COM5=" + relay.path
    env["QUARROW_ERPC_ADDRESSES"] = addresses
    command = [quarrow, "/ZULineV2Connection:5", *options, "/quit"]
    if not wait:
        return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env,
                                cwd=folder)
    done = subprocess.run(command, capture_output=True, text=True, timeout=180, env=env, cwd=folder)
    return done.returncode, done.stderr


def held_words(path):
    return {tuple(int(x) for x in key.split()): value for key, value in json.load(open(path)).items()}


def check_saved(out, store, held):
    """Every word the relay holds for a value of the parameter file is that value in the saved
    container (commands and measured values are in no parameter file)."""
    saved = quarrow_device.document_values(quarrow_device.saved_document(out))
    parameters = quarrow_device.sample_relay_values()
    wrong = []
    checked = 0
    for (local_id, set_number), word in held.items():
        path, element = store.elements[local_id]
        key = (str(app_object_id(("/" + path).encode("utf-8"))), str(set_number))
        if key not in parameters:
            continue
        checked += 1
        text = saved.get(key)
        if text is None or store.word_of(element, text) != word:
            wrong.append((path, set_number, word, text))
    assert not wrong, "relay values not in the saved container: %r" % wrong[:5]
    assert checked > 300, checked


def main():
    quarrow, addresses = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="quarrow-zuline-") as folder:
        models = os.path.join(folder, "xdg_data_home", "Vantrel Vok", "Kestrion", "DeviceModels", "Kestrion")
        os.makedirs(models)
        shutil.copy(MODEL, models)
        quarrow_device.write_settings(folder, {}, {})
        values_out = os.path.join(folder, "held.json")
        out = os.path.join(folder, "out.KsnPara")
        store = serial_relay_sim.ValueStore(MODEL, os.path.join(relay_sim.SAMPLES, "parameterfiles",
                                                                "KSR-F400_V1.20.KsnPara"))
        relay = SerialRelay("--values-out", values_out, *COMMISSIONED)
        try:
            # Receive: the model from the repository, every value from the relay.
            code, err = run(quarrow, folder, relay, addresses, "/receiveParameter", "/saveParameter:" + out)
            assert code == 0, (code, err)
            check_saved(out, store, held_words(values_out))
            calls = relay.stop()
            assert not [c for c in calls if c.startswith("Value.Set") or c.startswith("Value.Config")], calls

            # Send the three changed values: one session, committed.
            relay = SerialRelay("--values-out", values_out, *COMMISSIONED)
            values = os.path.join(folder, "values.txt")
            with open(values, "w") as listing:
                for path, (text, _) in CHANGES.items():
                    listing.write("/root/MDM/%s %s\n" % (path, text))
            code, err = run(quarrow, folder, relay, addresses, "/file:" + out, "/paraListFile:" + values,
                            "/sendParameter:modified", password="secret")
            assert code == 0, (code, err)
            held = held_words(values_out)
            for path, (text, local_id) in CHANGES.items():
                assert held[(local_id, 0)] == store.word_of(store.elements[local_id][1], text), (path, held)
            calls = relay.stop()
            writes = [c for c in calls if c.startswith("Value.Set") or c.startswith("Value.Config")]
            assert [c.split()[0] for c in writes] == ["Value.ConfigSessionOpen"] + ["Value.SetSettingValue"] * 3 + [
                "Value.ConfigSessionClose"], writes
            assert '"commit": true' in writes[-1], writes

            # All values: the first text stops the send before anything is written.
            relay = SerialRelay("--values-out", values_out, *COMMISSIONED)
            before = open(values_out).read()
            code, err = run(quarrow, folder, relay, addresses, "/file:" + out, "/sendParameter", password="secret")
            assert code == 7, (code, err)
            # The program's message does not show the fault's text; the log does.
            log = open(os.path.join(folder, "xdg_state_home", "Vok", "omnivel_.log"), errors="replace").read()
            assert "( TypeError ) <Device/General/DeviceName>" in log, log[-2000:]
            assert open(values_out).read() == before
            calls = relay.stop()
            assert not [c for c in calls if c.startswith("Value.Set") or c.startswith("Value.Config")], calls
        finally:
            if relay.process.poll() is None:
                relay.stop()

        # A relay that never answers: discovery fails.
        relay = SerialRelay("--silent")
        refused = os.path.join(folder, "refused.KsnPara")
        code, err = run(quarrow, folder, relay, addresses, "/receiveParameter", "/saveParameter:" + refused)
        relay.stop()
        assert code == 4, (code, err)
        assert "Cannot connect to ZU Line (V2) Device on COM5." in err, err
        assert "ZUC communication reported an internal error." in err, err
        assert not os.path.exists(refused)

        # A second Quarrow while the first holds the port: every reply of the relay comes late, so
        # the first is still reading long after its first value.
        relay = SerialRelay("--delay", "50:1000000", *COMMISSIONED)
        first = run(quarrow, folder, relay, addresses, "/receiveParameter", wait=False)
        try:
            relay.wait_for("CALL Value.GetValue ")
            code, err = run(quarrow, folder, relay, addresses, "/receiveParameter", "/saveParameter:" + refused)
            assert code == 4, (code, err)
            assert "Cannot connect to ZU Line (V2) Device on COM5." in err, err
            assert "COM5 in use by another application." in err, err
        finally:
            first.terminate()
            first.wait(timeout=30)
            relay.stop()
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
