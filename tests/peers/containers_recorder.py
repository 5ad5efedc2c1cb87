#!/usr/bin/env python3
"""Recorder containers written by our code, checked by python zipfile, hashlib and xml.etree and by
`unzip -t`: the archive keeps the order of writing, the data digest runs over the entries sorted by
their names as bytes."""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

from container_format import attributes, check_tail, md5, run

CLI = sys.argv[1]


def read_all(path):
    result = subprocess.run(['unzip', '-t', path], capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stdout + result.stderr
    with zipfile.ZipFile(path) as archive:
        assert archive.testzip() is None
        return [(info.filename, archive.read(info)) for info in archive.infolist()]


def data_digest(entries):
    """The digest as an independent reader computes it: names sorted as UTF-8 bytes."""
    texts = dict(entries)
    names = sorted((n for n in texts if n != 'MetaData'), key=lambda n: n.encode('utf-8'))
    return md5(b''.join(texts[n] for n in names)), names


def write(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, 'wb') as f:
        f.write(data)
    return path


def main():
    with tempfile.TemporaryDirectory(prefix='containers-recorder-') as folder:
        model = write(folder, 'model', b'<?xml version="1.0" encoding="UTF-8"?>\n<root device="KSR-F400"/>\n')
        deu = write(folder, 'deu', '<root lang="DEU">Schütz</root>'.encode())
        fra = write(folder, 'fra', b'<root lang="fra"/>')
        units = write(folder, 'units', b'<units/>')
        record = write(folder, 'record', b'<DistRecord>' + b'<Data values="1 2 3"/>' * 5000 + b'</DistRecord>')

        # Names whose byte order differs from a signed-character or case-blind order: an upper-case
        # L before a lower-case l, a non-ASCII name after every ASCII one.
        path = os.path.join(folder, 'record.KsnDr')
        given = ['DeviceModel', 'DeviceModel_l_fra', 'DeviceModel_L_DEU', 'Ünits']
        rc, out = run(CLI, 'write-recorder', path, 'entry:DeviceModel=' + model, 'entry:DeviceModel_l_fra=' + fra,
                      'entry:DeviceModel_L_DEU=' + deu, 'entry:Ünits=' + units, 'recorder=' + record,
                      '--replacement', 'Q0 Feeder=/MDM/Ctrl_Q0', '--replacement', 'Q1=/MDM/Ctrl_Q1',
                      '--overload', '/MDM/Ctrl_Q0/Pos=MDM/Ctrl_Q0/Settings')
        assert rc == 0, out
        entries = read_all(path)
        names = [n for n, _ in entries]
        assert names == given + ['RecorderData', 'ExtendedSettings', 'MetaData'], names
        digest, order = data_digest(entries)
        assert order == ['DeviceModel', 'DeviceModel_L_DEU', 'DeviceModel_l_fra', 'ExtendedSettings',
                         'RecorderData', 'Ünits'], order
        meta = check_tail(dict(entries)['MetaData'])
        assert attributes(meta) == [('versionSyntax', '1'), ('checksumContainerData', digest),
                                    ('generator', 'Kestrion, 1.0.0.0'), ('created', '20240305 13:04:59')], meta

        settings = dict(entries)['ExtendedSettings']
        check_tail(settings)
        root = ET.fromstring(settings[:-65])
        assert root.tag == 'extendedSettings' and root.get('type') == 'extendedSettings', root.attrib
        assert root.get('versionSyntax') == '1'
        section = list(root)
        assert len(section) == 1 and section[0].tag == 'TextReplacementItems'
        assert section[0].get('type') == 'sectionTextReplacement'
        items = [(item.tag, dict(item.attrib)) for item in section[0]]
        assert items == [('Item1', {'name': 'Q0 Feeder', 'ref': '/MDM/Ctrl_Q0', 'type': 'textReplacement'}),
                         ('Item2', {'name': 'Q1', 'ref': '/MDM/Ctrl_Q1', 'type': 'textReplacement'}),
                         ('Item3', {'from': '/MDM/Ctrl_Q0/Pos', 'to': 'MDM/Ctrl_Q0/Settings',
                                    'type': 'overload'})], items

        # Without extended settings the container still verifies and has no such entry.
        plain = os.path.join(folder, 'plain.KsnDr')
        rc, out = run(CLI, 'write-recorder', plain, 'entry:DeviceModel=' + model, 'recorder=' + record)
        assert rc == 0, out
        entries = read_all(plain)
        assert [n for n, _ in entries] == ['DeviceModel', 'RecorderData', 'MetaData'], entries
        digest, _ = data_digest(entries)
        assert ('checksumContainerData', digest) in attributes(check_tail(dict(entries)['MetaData']))

        # A refused entry writes nothing and says why.
        refused = os.path.join(folder, 'refused.KsnDr')
        rc, out = run(CLI, 'write-recorder', refused, 'entry:DeviceModel=' + model, 'entry:DEVICEMODEL=' + deu)
        assert rc == 1 and not os.path.exists(refused), out
        assert out['error'] == ('Internal error in Kestrion Recorder Container:\n'
                                "The entry 'DEVICEMODEL' is already in the container\n"), out
    print('recorder containers: order, digest and extended settings as written')
    return 0


if __name__ == '__main__':
    sys.exit(main())
