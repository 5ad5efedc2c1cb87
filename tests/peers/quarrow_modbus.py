#!/usr/bin/env python3
"""Quarrow through the Modbus tunnel, run unattended as a script would run it.

    quarrow_modbus.py QUARROW RELAY_ADDRESS GATEWAY_ADDRESS

The simulated relay listens on RELAY_ADDRESS, the Modbus gateway peer (modbus_gateway_peer.py, on
libmodbus) on GATEWAY_ADDRESS in front of it; the settings name the connection type
"ModbusTcpIpGateway", the gateway and a free local port for the tunnel.

- receive: the model is read from the device and every value of the relay's parameter document is
  checked in the saved container, all through the gateway;
- send: the saved file with one value changed on the command line is sent as its modified values,
  and the relay holds the new value afterwards;
- the gateway saw only well-framed packets.
Python standard library only.
"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import quarrow_device as device  # noqa: E402
from ostrel_hash_peer import app_object_id  # noqa: E402


class Gateway:
    def __init__(self, address, relay_port):
        source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "modbus_gateway_peer.py")
        self.process = subprocess.Popen([sys.executable, source, "--address", address, "--relay-address",
                                         RELAY_ADDRESS, "--relay-port", str(relay_port), "--lifetime", "240"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        assert line.startswith("port "), line
        self.port = int(line.split()[1])

    def stop(self):
        self.process.stdin.close()
        lines = self.process.stdout.read().splitlines()
        self.process.wait(timeout=20)
        return lines


RELAY_ADDRESS = ""


def main():
    global RELAY_ADDRESS
    quarrow, RELAY_ADDRESS, gateway_address = sys.argv[1:4]
    with tempfile.TemporaryDirectory(prefix="quarrow-modbus-") as folder:
        values_out = os.path.join(folder, "relay_values.json")
        relay = device.Relay(RELAY_ADDRESS, values_out)
        gateway = Gateway(gateway_address, relay.port)
        try:
            device.write_settings(folder, {"ConnectionType": "ModbusTcpIpGateway",
                                           "TcpIpAddressModbusGateway": gateway_address},
                                  {"ModbusTcpPort": gateway.port, "ModbusSlaveId": 1,
                                   "ModbusTunnelPort": device.free_port("127.0.0.1"),
                                   "DeviceServiceTimeout": 60000})
            out = os.path.join(folder, "out.KsnPara")
            code, err = device.run(quarrow, folder, "/receiveParameter", "/saveParameter:" + out)
            assert code == 0, (code, err)
            assert relay.calls("OpenDeviceModelForRead"), "the model was read from the device"
            saved = device.document_values(device.saved_document(out))
            expected = device.sample_relay_values()
            missing = {k: v for k, v in expected.items() if saved.get(k) != v}
            assert not missing, "values of the relay not in the saved container: %r" % list(missing.items())[:5]

            location = str(app_object_id(("/" + device.LOCATION).encode("utf-8")))
            code, err = device.run(quarrow, folder, "/file:" + out, "/paraKey:/root/MDM/" + device.LOCATION,
                                   "/paraValue:Bay-12", "/sendParameter:modified", password="secret")
            assert code == 0, (code, err)
            sent = relay.calls("SetValue")
            assert len(sent) == 1, sent
            held = json.load(open(values_out, encoding="utf-8"))
            assert held["%s 0" % location] == "Bay-12"
        finally:
            lines = gateway.stop()
            relay.stop()
        bad = [line for line in lines if line.startswith("note") and not line.startswith(
            ("note connected", "note receive ended"))]
        assert not bad, bad
        assert sum(1 for line in lines if line.startswith("request ")) > 10, len(lines)
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
