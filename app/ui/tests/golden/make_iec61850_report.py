#!/usr/bin/env python3
"""Writes iec61850_report.txt, the report the send dialog must save for the sample, apart from the
program: the report's layout written out here, python's own "%-20.20s= %s" for the rows, the rows and
the Info, Warning and Error messages that tools/scl_check prints for the relay, and the identity of
tests/peers/relay_sim.py. The build's creator text and the SCD's path stand as @CREATOR@ and @SCD@.

    scl_check --version v3.3 --key 192.168.0.10 --model samples/devicemodels/KSR-F400_V1.20.dm \\
        --master-icd samples/iec61850/KSR-F400_V1.20_MasterICD.xml \\
        samples/iec61850/KSR-F400_Feeder_Ed2.scd --out DIR > scl_check.txt
    make_iec61850_report.py scl_check.txt > app/ui/tests/golden/iec61850_report.txt
"""
import sys

CRLF = "\r\n"
# The sample parameter file's device, type code and version, and the simulated relay's serial number.
DEVICE = [("Device Type", "KSR-F400"), ("Typecode", "KSR-F400A1VA0R"), ("Device Version", "1.20"),
          ("Device S/N", "KSR0000001"), ("IP Address", "192.168.0.10")]


def row(name, value):
    return "%-20.20s= %s" % (name, value) + CRLF


def report(lines):
    rows = [line.split(": ", 1) for line in lines
            if ": " in line and "\t" not in line and not line.startswith("configuration:")]
    log = [line.split("\t") for line in lines if line.startswith(("Info\t", "Warning\t", "Error\t"))]
    stars = "*" * 73 + CRLF
    text = stars + CRLF + "SCD Device Configuration Data and Validation Logging Report" + CRLF + CRLF
    text += "Created with Application: @CREATOR@" + CRLF + CRLF + stars + CRLF
    text += "COMMON DEVICE INFO:" + CRLF + "===================" + CRLF
    text += "".join(row(name, value) for name, value in DEVICE)
    text += CRLF + row("SCD File", "@SCD@") + CRLF
    text += CRLF + "Device Configuration Data of SCD File:" + CRLF + "=" * 38 + CRLF
    text += "".join(row(name, value) for name, value in rows)
    text += CRLF + "Validation Logging of SCD File:" + CRLF + "=" * 31 + CRLF
    for level, _code, context, message in log:
        # scl_check prints a message's line breaks as " | ".
        text += CRLF + level + ":" + CRLF + context + ": " + message.replace(" | ", CRLF) + CRLF
    return text


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as printed:
        sys.stdout.buffer.write(report(printed.read().splitlines()).encode("ascii"))
