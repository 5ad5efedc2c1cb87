#!/usr/bin/env python3
"""The motor relay's sample (samples/motor) as the curve dialog gets it: each start record holds
what tools/gen_recording.py --start writes, recording_dump reads it through the Trevalin plug-in,
and motor_curve_cli --record reads the sample parameter file with the program's own code and the
record through the plug-in: the recorded start at the record's speed, the chart information and
the settings curves, against the curve equations (motor_curve_oracle.py) over the settings that
python reads itself from the parameter file (zipfile, xml.etree).

  motor_start_sample.py DUMP PLUGIN MOTOR_CURVE_CLI
"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

from motor_curve_oracle import close, curves
from recording_dump_format import parse, run_dump
from recording_sample import container_entries

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MOTOR = os.path.join(SOURCE, 'samples', 'motor')
MODEL = os.path.join(MOTOR, 'KSR-M200_V1.00.dm')
PARAMETERS = os.path.join(MOTOR, 'KSR-M200_V1.00.KsnPara')
RECORDS = {1: os.path.join(MOTOR, 'KSR-M200_Start_Speed1.KsnSr'), 2: os.path.join(MOTOR, 'KSR-M200_Start_Speed2.KsnSr')}


def model_root(text):
    return ET.fromstring(text[:text.rindex(b'<!--CHECKSUM')])


def settings_of_sample():
    """The cli's settings table of the sample: every view object's value text per set, the module
    texts of the projected elements."""
    model = model_root(open(MODEL, 'rb').read())
    with zipfile.ZipFile(PARAMETERS) as archive:
        document = ET.fromstring(archive.read('Parameter'))
    objects = next(e for e in model.iter() if e.get('mode') == 'startRecorder')
    settings = {}
    for view in objects:
        ref = view.get('ref')
        element = model.find(ref)
        module = model.find('/'.join(ref.split('/')[:2]))
        if view.tag.startswith('PickupI'):
            projected = all(module.get(a) == 'true' for a in ('installed', 'licenced', 'projected'))
            settings['MODULE' + view.tag[-1]] = module.get('shortText') if projected else '-'
        if element is None or element.get('type') in ('appStateOut', None) or element.get('mode') == 'value':
            continue
        # The document holds the value below the element's section, one section per set.
        names = ref.split('/')
        for section in document.find('/'.join(names[:2])).findall(names[2]):
            value = section.find(names[3]).text or ''
            number = section.get('setNo')
            settings[view.tag if number == '0' else '%s@%s' % (view.tag, number)] = value
    return settings


def run_cli(cli, plugin, record, set_number):
    result = subprocess.run([cli, '--parameters', PARAMETERS, '--record', record, '--decoder-folder',
                             os.path.dirname(plugin), '--set', str(set_number)],
                            capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    start, info, settings = [], [], []
    for row in csv.DictReader(io.StringIO(result.stdout)):
        if row['curve'] == 'start':
            start.append((float(row['time']), float(row['multiple'])))
            name = row['name']
        elif row['curve'] == 'info':
            info.append(row['name'])
        else:
            c = int(row['curve'])
            if c == len(settings):
                settings.append((row['name'], tuple(float(row[x]) for x in ('red', 'green', 'blue')), []))
            settings[c][2].append((float(row['time']), float(row['multiple'])))
    return name, start, info, settings


def same_curves(want, got):
    return len(want) == len(got) and all(
        w[0] == g[0] and all(close(a, b) for a, b in zip(w[1], g[1])) and len(w[2]) == len(g[2])
        and all(close(p[0], q[0]) and close(p[1], q[1]) for p, q in zip(w[2], g[2])) for w, g in zip(want, got))


def main():
    dump, plugin, cli = sys.argv[1:4]
    model_text = open(MODEL, 'rb').read()
    settings = settings_of_sample()
    with tempfile.TemporaryDirectory(prefix='motor-start-') as folder:
        for speed, record in RECORDS.items():
            out, expected_path = os.path.join(folder, 'start.xml'), os.path.join(folder, 'start.json')
            subprocess.run([sys.executable, os.path.join(SOURCE, 'tools', 'gen_recording.py'), '--start', str(speed),
                            '--out', out, '--expected', expected_path], check=True, timeout=60)
            expected = json.load(open(expected_path))

            entries = container_entries(record)
            assert entries['RecorderData'] == open(out, 'rb').read(), \
                '%s is not what gen_recording.py --start %d writes' % (record, speed)
            assert entries['DeviceModel'] == model_text, 'the record carries another model'

            rc, text, err = run_dump(dump, plugin, record)
            assert rc == 0, err
            header, channels, samples = parse(text)
            assert header['device'] == expected['device'], header
            assert int(header['sampleCount']) == expected['sampleCount'], header
            current = next(c for c in channels if c['key'] == expected['channel']['key'])
            assert (current['name'], current['unit'], int(current['id'])) == \
                ('Motor . Motor current', 'A', expected['channel']['id']), current
            column = 'a' + current['index']
            assert [float(s[column]) for s in samples] == expected['channel']['values']
            assert [float(s['time']) / 1000 for s in samples] == expected['times']

            for set_number in (1, 2):
                name, start, info, got = run_cli(cli, plugin, record, set_number)
                assert name == 'Start Curve (Motor . Motor current)', name
                assert len(start) == len(expected['start']), (len(start), len(expected['start']))
                for (t, m), (want_t, want_m) in zip(start, expected['start']):
                    assert close(t, want_t) and close(m, want_m), ((t, m), (want_t, want_m))
                assert info == [record, expected['device'], 'Motor . Motor at speed 2 = %d' % expected['speed2']], info
                want = curves(settings, str(set_number), expected['speed2'])
                assert same_curves(want, got), 'speed %d set %d:\n  oracle %s\n  cli    %s' % (speed, set_number, want, got)
                # Stage 3 is inverse in set 1 and definite-time in set 2; stage 5 is not projected.
                names = [c[0] for c in got]
                assert names == ['I1> stall', 'I2> short circuit', 'I4> jam', 'I6> high-set'] if set_number == 1 \
                    else names == ['I1> stall', 'I2> short circuit', 'I3> overcurrent', 'I4> jam', 'I6> high-set'], names
    # The first stage at the first speed is the worked example of the curve: 0.1 s above the
    # pickup of 3 x FLA, the locked-rotor curve down to the ultimate trip current of 1.1 x FLA.
    first = curves(settings, '1', False)[0][2]
    assert [(round(t, 2), round(m, 2)) for t, m in first] == [(0.1, 10), (0.1, 3), (40, 3), (297.52, 1.1), (1000, 1.1)], first
    print('both start records and both parameter sets agree')
    return 0


if __name__ == '__main__':
    sys.exit(main())
