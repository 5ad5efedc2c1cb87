#!/usr/bin/env python3
"""Quarrow's unattended IEC 61850 and SCADA configuration against the simulated relay.

    quarrow_iec61850.py QUARROW SCL_CHECK ADDRESS_PREFIX

ADDRESS_PREFIX is "127.0.46." and each case takes its own address below it:
- /iec61850SendConfig: the relay holds what tools/scl_check makes of the sample SCD for the relay
  (inflated with python's zlib); a relay that answers false (string 404, 7); a schema-invalid SCD,
  an SCD whose CID does not match the relay's ICD and an unknown /iec61850ConfigVersion (7, nothing
  sent); no relay (4);
- /iec61850CreateSCD: the example passes xmllint against the Edition 2 schema and names the
  substation, the IED after the relay's serial number and the relay's address; a relay whose
  network settings cannot be read leaves an existing file as it was (5);
- /scadaSendConfig: the relay keeps the file's bytes as "Data" and its default file as "ExtData";
  a file of another protocol version (string 553), and damaged files: a message, nothing sent (7).
Every run gets settings, data and state folders of its own. Python standard library only.
"""
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import make_sample_scada_mapping  # noqa: E402
from quarrow_device import free_port, write_settings  # noqa: E402

SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
SAMPLES = os.path.join(SOURCE, "samples")
PARAMETERS = os.path.join(SAMPLES, "parameterfiles", "KSR-F400_V1.20.KsnPara")
SCD = os.path.join(SAMPLES, "iec61850", "KSR-F400_Feeder_Ed2.scd")
MAPPING = os.path.join(SAMPLES, "scada", "KSR-F400_Modbus.KsnSMap")
SCL = "{http://www.iec.ch/61850/2003/SCL}"
PASSWORD = "secret"
TEXT_404 = "Could not load the IEC 61850 configuration to the device!"
TEXT_553 = "Invalid SCADA Mapping file for the connected devices."

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL", what)


class Relay:
    def __init__(self, folder, address, *options):
        self.iec_out = os.path.join(folder, "iec61850.json")
        self.scada_out = os.path.join(folder, "scada.json")
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "relay_sim.py"), "--address", address, "--lifetime", "120",
             "--iec61850-out", self.iec_out, "--scada-out", self.scada_out, *options],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        assert line.startswith("port "), line
        self.port = int(line.split()[1])

    def stop(self):
        """The wire names of the calls the relay received."""
        out, _ = self.process.communicate(timeout=30)
        return [line.split(" ")[1] for line in out.splitlines() if line.startswith("call ")]

    def kept(self, path):
        return json.load(open(path)) if os.path.exists(path) else None


def quarrow(binary, folder, address, port, *options):
    write_settings(folder, {}, {"TcpIpPort": port, "DeviceServiceTimeout": 10000})
    env = dict(os.environ)
    for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        env[name] = os.path.join(folder, name.lower())
    env["QUARROW_PASSWORD"] = PASSWORD
    done = subprocess.run([binary, "/file:" + PARAMETERS, "/TcpIp:" + address, *options, "/silent", "/quit"],
                          capture_output=True, text=True, timeout=120, env=env, cwd=folder)
    return done.returncode, done.stderr


def scl_check_texts(scl_check, folder):
    out = os.path.join(folder, "scl_check")
    subprocess.run([scl_check, "--version", "v3.3", "--key", "192.168.0.10", "--model",
                    os.path.join(SAMPLES, "devicemodels", "KSR-F400_V1.20.dm"), "--master-icd",
                    os.path.join(SAMPLES, "iec61850", "KSR-F400_V1.20_MasterICD.xml"), SCD, "--out", out],
                   check=True, capture_output=True, timeout=120)
    return (open(os.path.join(out, "configuration.cid"), "rb").read(),
            open(os.path.join(out, "KsnExt.xml"), "rb").read())


def case(name, prefix, number, binary, options, relay_options=(), relay=True):
    """Runs Quarrow against a relay of its own; returns (rc, stderr, calls, relay)."""
    folder = tempfile.mkdtemp(prefix="quarrow-iec61850-")
    address = prefix + str(number)
    peer = Relay(folder, address, *relay_options) if relay else None
    port = peer.port if peer else free_port(address)
    try:
        rc, err = quarrow(binary, folder, address, port, *[o.replace("{folder}", folder) for o in options])
    finally:
        calls = peer.stop() if peer else []
    print("%s: exit %d, calls %s" % (name, rc, ", ".join(c.split(".")[-1] for c in calls)))
    return rc, err, calls, peer, folder


def sent(calls, method):
    return [c for c in calls if c.endswith(method)]


def send_cases(binary, scl_check, prefix):
    cid, ext = scl_check_texts(scl_check, tempfile.mkdtemp(prefix="scl-check-"))
    send = ["/iec61850SendConfig:" + SCD, "/iec61850ConfigVersion:v3.3"]

    rc, err, calls, relay, _ = case("send", prefix, 1, binary, send)
    kept = relay.kept(relay.iec_out)
    check(rc == 0, "send: exit %d %s" % (rc, err[-500:]))
    check(kept is not None and zlib.decompress(base64.b64decode(kept["Data"])) == cid,
          "send: the relay holds another CID than scl_check's")
    check(kept is not None and zlib.decompress(base64.b64decode(kept["ExtData"])) == ext,
          "send: the relay holds another KsnExt than scl_check's")

    rc, err, calls, relay, _ = case("refused", prefix, 2, binary, send,
                                    ["--reply", "IEC61850.SetConfiguration=false"])
    check(rc == 7 and TEXT_404 in err, "refused: exit %d %s" % (rc, err[-300:]))

    folder = tempfile.mkdtemp(prefix="bad-scd-")
    invalid = os.path.join(folder, "invalid.scd")
    text = open(SCD, encoding="utf-8").read().replace("<Header ", "<Header bogus=\"1\" ", 1)
    open(invalid, "w", encoding="utf-8").write(text)
    rc, err, calls, relay, _ = case("schema-invalid SCD", prefix, 3, binary,
                                    ["/iec61850SendConfig:" + invalid, "/iec61850ConfigVersion:v3.3"])
    check(rc == 7 and not sent(calls, "SetConfiguration") and "XML Schema Validation" in err,
          "schema-invalid SCD: exit %d, calls %s, %s" % (rc, calls, err[-300:]))

    # A CID that the check made but found unlike the relay's ICD is never sent unattended.
    mismatch = os.path.join(folder, "mismatch.scd")
    stage = '<LN prefix="EF" lnClass="PTOC" inst="1"'
    extra = '<LN lnClass="PTOC" inst="3" lnType="KSR_PTOC"/>'
    text = open(SCD, encoding="utf-8").read().replace(stage, extra + stage, 1)
    open(mismatch, "w", encoding="utf-8").write(text)
    rc, err, calls, relay, _ = case("ICD mismatch", prefix, 6, binary,
                                    ["/iec61850SendConfig:" + mismatch, "/iec61850ConfigVersion:v3.3"])
    check(rc == 7 and not sent(calls, "SetConfiguration") and "with device ICD failed!" in err,
          "ICD mismatch: exit %d, calls %s, %s" % (rc, calls, err[-300:]))

    rc, err, calls, relay, _ = case("unknown version", prefix, 4, binary,
                                    ["/iec61850SendConfig:" + SCD, "/iec61850ConfigVersion:v9.9"])
    check(rc == 7 and not sent(calls, "SetConfiguration") and "v9.9" in err,
          "unknown version: exit %d, %s" % (rc, err[-300:]))

    rc, err, calls, relay, _ = case("no relay", prefix, 5, binary, send, relay=False)
    check(rc == 4, "no relay: exit %d" % rc)


def example_cases(binary, prefix):
    rc, err, calls, relay, folder = case("example", prefix, 10, binary, ["/iec61850CreateSCD:{folder}/out.scd"])
    out = os.path.join(folder, "out.scd")
    check(rc == 0 and os.path.exists(out), "example: exit %d %s" % (rc, err[-300:]))
    if os.path.exists(out):
        schema = os.path.join(SOURCE, "third_party", "iec61850-scl", "v3.3", "SCL.xsd")
        lint = subprocess.run(["xmllint", "--noout", "--nonet", "--schema", schema, out], capture_output=True,
                              text=True, timeout=120)
        check(lint.returncode == 0, "example: xmllint: " + lint.stderr[-500:])
        root = ET.parse(out).getroot()
        check(root.find(SCL + "Substation") is not None, "example: no Substation")
        ieds = [ied.get("name") for ied in root.findall(SCL + "IED")]
        check(ieds == ["SNKSR0000001_"], "example: IED names %s" % ieds)
        addresses = [p.text for p in root.iter(SCL + "P") if p.get("type") == "IP"]
        check(addresses == ["192.168.0.10"], "example: IP addresses %s" % addresses)

    folder = tempfile.mkdtemp(prefix="example-kept-")
    out = os.path.join(folder, "out.scd")
    open(out, "w").write("the earlier file\n")
    rc, err, calls, relay, _ = case("network settings fault", prefix, 11, binary, ["/iec61850CreateSCD:" + out],
                                    ["--hostile", "fault@GetTcpIpConfiguration"])
    check(rc == 5 and open(out).read() == "the earlier file\n" and "network settings" in err,
          "network settings fault: exit %d, %s" % (rc, err[-300:]))
    check(sorted(os.listdir(folder)) == ["out.scd"], "network settings fault: files %s" % os.listdir(folder))


def scada_cases(binary, prefix):
    rc, err, calls, relay, _ = case("scada send", prefix, 20, binary, ["/scadaSendConfig:" + MAPPING])
    kept = relay.kept(relay.scada_out)
    check(rc == 0, "scada send: exit %d %s" % (rc, err[-300:]))
    modbus = (kept or {}).get("Modbus")
    check(modbus is not None and base64.b64decode(modbus["Data"]) == open(MAPPING, "rb").read(),
          "scada send: Data is not the file's bytes")
    default = zipfile.ZipFile(MAPPING).read("Mapping.xml")
    check(modbus is not None and base64.b64decode(modbus["ExtData"]) == default,
          "scada send: ExtData is not the default file")
    check(modbus is not None and (modbus["VersiontagName"], modbus["VersiontagVersion"]) == ("KSR-F400 Feeder", "1.0"),
          "scada send: version tag %s" % modbus)

    folder = tempfile.mkdtemp(prefix="mapping-files-")
    other = os.path.join(folder, "other.KsnSMap")
    make_sample_scada_mapping.write(other, version="1.0")
    rc, err, calls, relay, _ = case("scada other version", prefix, 21, binary, ["/scadaSendConfig:" + other])
    check(rc == 7 and TEXT_553 in err and "'1.0'" in err and not sent(calls, "SetConfiguration"),
          "scada other version: exit %d %s" % (rc, err[-300:]))

    nameless = os.path.join(folder, "nameless.KsnSMap")
    make_sample_scada_mapping.write(nameless, protocol="", version="")
    no_zip = os.path.join(folder, "nozip.KsnSMap")
    open(no_zip, "wb").write(b"this is no zip archive\n")
    bad_checksum = os.path.join(folder, "checksum.KsnSMap")
    shutil.copy(MAPPING, bad_checksum)
    with zipfile.ZipFile(MAPPING) as source, zipfile.ZipFile(bad_checksum, "w") as target:
        target.writestr("Mapping.xml", source.read("Mapping.xml") + b" ")
        target.writestr("MetaData", source.read("MetaData"))
    no_default = os.path.join(folder, "nodefault.KsnSMap")
    page = zipfile.ZipFile(MAPPING).read("Mapping.xml")
    with zipfile.ZipFile(no_default, "w") as target:
        target.writestr("Mapping.xml", page)
        target.writestr("MetaData", make_sample_scada_mapping.metadata(
            [("Mapping.xml", page, 'target_name="other"')], "Modbus", "1.1b3", "KSR-F400 Feeder", "1.0"))
    no_metadata = os.path.join(folder, "nometa.KsnSMap")
    with zipfile.ZipFile(no_metadata, "w") as target:
        target.writestr("Mapping.xml", b"<ScadaMapping/>")
    huge = os.path.join(folder, "huge.KsnSMap")
    make_sample_scada_mapping.write(huge, mapping=bytes(300 << 20))
    number = 22
    container_error = "Internal error in Generic Container"
    for what, path, text in [("nameless scadamodel", nameless, TEXT_553), ("no zip", no_zip, container_error),
                             ("bad checksum", bad_checksum, container_error),
                             ("no default file", no_default, "holds no mapping for the device"),
                             ("no MetaData", no_metadata, container_error), ("huge entry", huge, container_error)]:
        rc, err, calls, relay, _ = case("scada " + what, prefix, number, binary, ["/scadaSendConfig:" + path])
        number += 1
        check(rc == 7 and text in err and not sent(calls, "SetConfiguration"),
              "scada %s: exit %d, calls %s, %s" % (what, rc, calls, err[-300:]))


def main():
    binary, scl_check, prefix = sys.argv[1], sys.argv[2], sys.argv[3]
    send_cases(binary, scl_check, prefix)
    example_cases(binary, prefix)
    scada_cases(binary, prefix)
    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
