#!/usr/bin/env python3
"""The sample recording as recording_dump shows it through the Trevalin plug-in, against what the
generator meant to record and the device model's own texts (python zipfile, hashlib and
xml.etree, independent of the decoder).

  recording_sample.py DUMP PLUGIN SAMPLE GENERATOR
"""
import hashlib
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

from recording_dump_format import parse, run_dump

MODULE_TYPES = ('mdm', 'mdmDevice', 'mdmAppFrame')


def container_entries(path):
    with zipfile.ZipFile(path) as archive:
        assert archive.testzip() is None
        entries = {info.filename: archive.read(info) for info in archive.infolist()}
    names = sorted((n for n in entries if n != 'MetaData'), key=lambda n: n.encode())
    digest = hashlib.md5(b''.join(entries[n] for n in names)).hexdigest()
    assert ('checksumContainerData="%s"' % digest).encode() in entries['MetaData'], 'data digest'
    return entries


def replacements(entries):
    if 'ExtendedSettings' not in entries:
        return {}
    root = ET.fromstring(entries['ExtendedSettings'][:-65])
    return {item.get('ref'): item.get('name') for section in root if section.get('type') == 'sectionTextReplacement'
            for item in section if item.get('type') == 'textReplacement'}


class Model:
    """The element and module texts of a language variant, by model path."""

    def __init__(self, text, replaced):
        root = ET.fromstring(text[:text.rindex(b'<!--CHECKSUM')])
        self.texts = {}
        self.modules = {}
        self.replaced = replaced

        def walk(node, path, module):
            for child in node:
                child_path = path + '/' + child.tag
                self.texts[child_path] = child.get('shortText')
                self.modules[child_path] = module
                walk(child, child_path, child_path if child.get('type') in MODULE_TYPES else module)
        walk(root, '', None)

    def text(self, path):
        return self.replaced.get(path, self.texts[path])

    def name(self, key):
        path = '/' + key
        if path not in self.texts:
            return '{%s}' % key.rsplit('/', 1)[-1]
        return '%s . %s' % (self.text(self.modules[path]), self.text(path))


def check(dump, plugin, sample, expected, model, language):
    rc, out, err = run_dump(dump, plugin, sample, '--language', language)
    assert rc == 0, err
    header, channels, samples = parse(out)
    assert header['device'] == expected['device'], header
    assert header['dateTime'] == expected['dateTime'], header
    assert header['triggerTime'] == expected['dateTime'].replace('  ', ' '), header
    assert header['startTime'] == '', header
    assert int(header['sampleCount']) == expected['sampleCount'], header
    assert int(header['triggerSample']) == expected['triggerSample'], header
    assert float(header['samplePeriod']) == expected['samplePeriod'], header
    assert header['timeZone'] == '3600 0', header
    assert [header['infoLine%d' % i] for i in range(3)] == ['', '', ''], header

    # Channel order: analog as defined; digital and logical channels built from changes first
    # (digital ones by name, as bytes), then the static ones by name.
    def ordered(records, sort):
        built = [r for r in records if not r['static']]
        if sort:
            built.sort(key=lambda r: model.name(r['key']).encode())
        return built + sorted((r for r in records if r['static']), key=lambda r: model.name(r['key']).encode())
    wanted = ([('analog', r) for r in expected['analog']] + [('digital', r) for r in ordered(expected['digital'], True)]
              + [('logical', r) for r in ordered(expected['logical'], False)])
    assert len(channels) == len(wanted), (len(channels), [c['name'] for c in channels])
    for channel, (kind, record) in zip(channels, wanted):
        assert channel['kind'] == kind, (channel, record['key'])
        assert channel['key'] == record['key'] and int(channel['id']) == record['id'], channel
        assert channel['name'] == model.name(record['key']), (channel['name'], model.name(record['key']))
        if kind == 'analog':
            assert channel['unit'] == model.text('/' + 'Units/' + record['unit']), channel
    assert len(samples) == expected['sampleCount']
    for channel, (kind, record) in zip(channels, wanted):
        column = channel['kind'][0] + channel['index']
        sequence = record['values'] if kind != 'digital' else record['states']
        for number, (row, value) in enumerate(zip(samples, sequence)):
            cell = row[column]
            if value is None:
                assert cell == '', (record['key'], number, cell)
            elif kind == 'analog':
                assert float(cell) == value, (record['key'], number, cell, value)
            else:
                assert cell == str(value), (record['key'], number, cell, value)
    # A range of samples and a choice of channels.
    rc, out, err = run_dump(dump, plugin, sample, '--channels', 'd1,a0', '--first', '100', '--last', '102')
    assert rc == 0, err
    _, chosen, rows = parse(out)
    assert [c['kind'] + c['index'] for c in chosen] == ['digital1', 'analog0'], chosen
    assert [r['sample'] for r in rows] == ['100', '101', '102'], rows
    print('%s: %d channels of %d samples as generated' % (language, len(channels), len(samples)))


def main():
    dump, plugin, sample, generator = sys.argv[1:5]
    entries = container_entries(sample)
    with tempfile.TemporaryDirectory(prefix='recording-sample-') as folder:
        record = os.path.join(folder, 'record.xml')
        expected_path = os.path.join(folder, 'expected.json')
        subprocess.run([sys.executable, generator, '--sample', '--out', record, '--expected', expected_path],
                       check=True, timeout=120)
        with open(record, 'rb') as f:
            assert f.read() == entries['RecorderData'], 'the sample no longer holds what the generator writes'
        with open(expected_path) as f:
            expected = json.load(f)
    replaced = replacements(entries)
    assert replaced == {'/MDM/Device/Outputs/K1': 'Trip coil Q0'}, replaced
    check(dump, plugin, sample, expected, Model(entries['DeviceModel_L_ENG'], replaced), 'ENG')
    check(dump, plugin, sample, expected, Model(entries['DeviceModel_L_DEU'], replaced), 'DEU')
    return 0


if __name__ == '__main__':
    sys.exit(main())
