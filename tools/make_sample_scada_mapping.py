#!/usr/bin/env python3
"""Writes the sample SCADA data-point mapping file of the KSR-F400, as the SCADA mapping tool makes it.

    make_sample_scada_mapping.py OUT.KsnSMap [--protocol P] [--version V]

A generic container: the mapping document (user data target_name="default") and the "MetaData"
entry listing it with its MD5 digest, with the user data groups "scadamodel" (protocol and
protocol version the mapping was made for) and "version_tag" (name and version of the mapping).
Python standard library only.
"""
import argparse
import hashlib
import zipfile

MAPPING = ('<?xml version="1.0" encoding="UTF-8"?>\n'
           '<ScadaMapping device="KSR-F400" protocol="Modbus">\n'
           '\t<Point address="40001" ref="MDM/Meas/Values/IL1" type="float"/>\n'
           '\t<Point address="40003" ref="MDM/Meas/Values/IL2" type="float"/>\n'
           '\t<Point address="40005" ref="MDM/Meas/Values/IL3" type="float"/>\n'
           '\t<Point address="10001" ref="MDM/Prot_I1/DDI/I1_Trip" type="coil"/>\n'
           '</ScadaMapping>\n')


def md5(data):
    return hashlib.md5(data).hexdigest()


def metadata(files, protocol, version, tag_name, tag_version):
    element = '<MetaData versionSyntax="3">\n\t<files>\n'
    for name, data, userdata in files:
        element += '\t\t<file name="%s" checksum="%s">\n\t\t\t<userdata %s/>\n\t\t</file>\n' % (name, md5(data), userdata)
    element += ('\t</files>\n\t<userdata>\n\t\t<scadamodel protocol="%s" version="%s"/>\n'
                '\t\t<version_tag name="%s" version="%s"/>\n\t</userdata>\n</MetaData>\n'
                % (protocol, version, tag_name, tag_version))
    digested = element.encode("utf-8")
    return digested + b"<!--CHECKSUM:%s LENGTH:%08d-->" % (md5(digested).encode(), len(digested))


def write(path, protocol="Modbus", version="1.1b3", tag_name="KSR-F400 Feeder", tag_version="1.0",
          mapping=MAPPING.encode("utf-8")):
    files = [("Mapping.xml", mapping, 'target_name="default"')]
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as container:
        for name, data, _ in files:
            container.writestr(zipfile.ZipInfo(name, (2026, 1, 5, 9, 30, 0)), data, zipfile.ZIP_DEFLATED)
        container.writestr(zipfile.ZipInfo("MetaData", (2026, 1, 5, 9, 30, 0)),
                           metadata(files, protocol, version, tag_name, tag_version), zipfile.ZIP_DEFLATED)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out")
    parser.add_argument("--protocol", default="Modbus")
    parser.add_argument("--version", default="1.1b3")
    args = parser.parse_args()
    write(args.out, args.protocol, args.version)


if __name__ == "__main__":
    main()
