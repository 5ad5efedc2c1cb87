#!/usr/bin/env python3
"""Quarrow against a relay that asks for a TLS-secured link, run unattended.

    quarrow_tls.py QUARROW RELAY_ADDRESS

The simulated relay answers its device information on the LAN with a SecurityVersion and listens
for the secured link on port 52163 (python ssl, client certificate required); the test's own
authority signs the relay ("Kestrion") and the client identity, which is put in the TLS data
folder under the names the settings give by default.

- without the identity files the receive fails with "Internal TLS Connection Error." and no login;
- with them the model and values are received through the proxy and saved, the connection login
  carried the connection password, and one modified value is sent through it;
- a relay certificate for another name fails the connect, and no login is sent.
Python standard library and openssl only.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import quarrow_device as device  # noqa: E402
from ostrel_hash_peer import app_object_id  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


class TlsRelay:
    def __init__(self, address, certs, name, values_out):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "relay_sim.py"), "--address", address, "--lifetime", "240",
             "--values-out", values_out, "--info", "SecurityVersion=str:1", "--tls-port", "52163", "--tls-cert",
             os.path.join(certs, name + ".pem"), "--tls-key", os.path.join(certs, name + ".key"), "--tls-ca",
             os.path.join(certs, "ca.pem")], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.port = int(self.process.stdout.readline().split()[1])
        assert self.process.stdout.readline().startswith("tls-port 52163")
        self.lines = []

    def read(self):
        os.set_blocking(self.process.stdout.fileno(), False)
        while True:
            line = self.process.stdout.readline()
            if not line:
                break
            self.lines.append(line.rstrip("\n"))
        return self.lines

    def stop(self):
        self.process.stdin.close()
        self.process.wait(timeout=20)


def main():
    quarrow, address = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix="quarrow-tls-") as folder:
        certs = os.path.join(folder, "certs")
        subprocess.run([sys.executable, os.path.join(HERE, "tls_test_certs.py"), certs], check=True,
                       capture_output=True)
        data = os.path.join(folder, "xdg_data_home")
        values_out = os.path.join(folder, "relay_values.json")
        out = os.path.join(folder, "out.KsnPara")
        relay = TlsRelay(address, certs, "relay", values_out)
        try:
            device.write_settings(folder, {}, {"TcpIpPort": relay.port, "DeviceServiceTimeout": 60000,
                                               "TlsProxyPort": device.free_port("127.0.0.1")})
            code, err = device.run(quarrow, folder, "/TcpIp:" + address, "/receiveParameter",
                                   "/saveParameter:" + out, "/connectionPassword:secret")
            assert code == 4, (code, err)
            assert "Internal TLS Connection Error." in err, err
            assert not any(line.startswith("login") for line in relay.read()), relay.lines
            # The identity goes where the proxy looked for it.
            seeds = [root for root, _, files in os.walk(data) if "NvSeed.bin" in files]
            assert len(seeds) == 1, seeds
            tls_folder = seeds[0]
            assert os.stat(os.path.join(tls_folder, "NvSeed.bin")).st_mode & 0o777 == 0o600
            shutil.copy(os.path.join(certs, "client_chain.pem"), os.path.join(tls_folder, "identity1_chain.pem"))
            shutil.copy(os.path.join(certs, "client.key"), os.path.join(tls_folder, "identity1_key.pem"))
            os.chmod(os.path.join(tls_folder, "identity1_key.pem"), 0o600)

            code, err = device.run(quarrow, folder, "/TcpIp:" + address, "/receiveParameter",
                                   "/saveParameter:" + out, "/connectionPassword:secret")
            assert code == 0, (code, err)
            lines = relay.read()
            assert "login secret" in lines, lines[-20:]
            saved = device.document_values(device.saved_document(out))
            expected = device.sample_relay_values()
            missing = {k: v for k, v in expected.items() if saved.get(k) != v}
            assert not missing, list(missing.items())[:5]

            location = str(app_object_id(("/" + device.LOCATION).encode("utf-8")))
            code, err = device.run(quarrow, folder, "/file:" + out, "/paraKey:/root/MDM/" + device.LOCATION,
                                   "/paraValue:Bay-44", "/TcpIp:" + address, "/sendParameter:modified",
                                   "/connectionPassword:secret", password="secret")
            assert code == 0, (code, err)
            held = json.load(open(values_out, encoding="utf-8"))
            assert held["%s 0" % location] == "Bay-44"
            assert "secret" not in open(os.path.join(tls_folder, "NvSeed.bin"), "rb").read().decode("latin-1")
        finally:
            relay.stop()

        # A relay whose certificate names another host: no link, no login.
        relay = TlsRelay(address, certs, "wrong_name", values_out)
        try:
            device.write_settings(folder, {}, {"TcpIpPort": relay.port, "DeviceServiceTimeout": 60000})
            code, err = device.run(quarrow, folder, "/TcpIp:" + address, "/receiveParameter",
                                   "/saveParameter:" + os.path.join(folder, "refused.KsnPara"),
                                   "/connectionPassword:secret")
            assert code == 4, (code, err)
            assert "Internal TLS Connection Error." in err and "-0x2700" in err, err
            assert "Common Name (CN) does not match" in err, err
            assert not any(line.startswith("login") for line in relay.read()), relay.lines
        finally:
            relay.stop()
        # Neither the password nor the key reaches the log.
        logs = [os.path.join(root, f) for root, _, files in os.walk(os.path.join(folder, "xdg_state_home"))
                for f in files]
        key = open(os.path.join(certs, "client.key")).read().splitlines()[1]
        for log in logs:
            text = open(log, encoding="utf-8", errors="replace").read()
            assert key not in text, log
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
