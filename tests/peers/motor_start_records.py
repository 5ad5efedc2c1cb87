#!/usr/bin/env python3
"""The recorded start as the curve dialog gets it (motor_curve_cli --record: the record read
through the Trevalin plug-in), on start records of tools/gen_recording.py --start against what the
generator says they hold (--expected): both speeds, the speed undefined at sample 0, two channels
of the speed signal (the last wins), no current channel (no curve, no chart information), missing
samples (left out), the samples before the trigger (negative times), and a full-load current of 0
(the current is then not divided). The channels' names and their order are the reader's, as
recording_dump lists them: of two channels of the speed signal the last one names the speed.

  motor_start_records.py MOTOR_CURVE_CLI TREVALIN RECORDING_DUMP
"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

from motor_curve_oracle import close
from recording_dump_format import parse, run_dump

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SETTINGS = ['Channel=/MDM/Motor/Values/IMotor', 'Speed2=/MDM/Motor/DDI/Speed2']


def channel_names(dump, plugin, record, expected):
    """The name of the current channel and of the last channel of the speed signal, as the reader
    lists them."""
    rc, text, err = run_dump(dump, plugin, record)
    assert rc == 0, err
    _, channels, _ = parse(text)
    current = [c['name'] for c in channels if c['kind'] == 'analog' and int(c['id']) == expected['channel']['id']]
    speed = [c['name'] for c in channels if c['kind'] == 'digital' and int(c['id']) == expected['speedId']]
    return current[0], speed[-1]


def read_start(cli, plugin, record, settings):
    result = subprocess.run([cli, '--record', record, '--decoder-folder', os.path.dirname(plugin)] + settings,
                            capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    names, start, info = set(), [], []
    for row in csv.DictReader(io.StringIO(result.stdout)):
        if row['curve'] == 'start':
            names.add(row['name'])
            start.append((float(row['time']), float(row['multiple'])))
        elif row['curve'] == 'info':
            info.append(row['name'])
    return names, start, info


def main():
    cli, plugin, dump = sys.argv[1:4]
    cases = [(1, None, '100'), (2, None, '100'), (2, 'undefined-speed', '100'), (2, 'two-speed-channels', '100'),
             (1, 'no-current', '100'), (1, 'gap', '100'), (1, None, '0'), (2, None, '0')]
    failures = 0
    with tempfile.TemporaryDirectory(prefix='motor-start-records-') as folder:
        for speed, variant, fla1 in cases:
            name = 'speed %d %s FLA1 %s' % (speed, variant or 'plain', fla1)
            record = os.path.join(folder, 'start.KsnSr')
            expected_path = os.path.join(folder, 'start.json')
            subprocess.run([sys.executable, os.path.join(SOURCE, 'tools', 'gen_recording.py'), '--start', str(speed),
                            '--out', record, '--expected', expected_path] + (['--variant', variant] if variant else []),
                           check=True, timeout=60)
            expected = json.load(open(expected_path))
            fla2 = '60' if fla1 != '0' else '0'
            names, start, info = read_start(cli, plugin, record, SETTINGS + ['FLA1=' + fla1, 'FLA2=' + fla2])

            want = expected['start']
            if fla1 == '0':
                # Nothing to divide by: the recorded current as it is.
                values = [v for v in expected['channel']['values'] if v is not None]
                want = [[t, v] for (t, _), v in zip(want, values)]
            problems = []
            if len(start) != len(want):
                problems.append('%d points, not %d' % (len(start), len(want)))
            elif not all(close(t, wt) and close(m, wm) for (t, m), (wt, wm) in zip(start, want)):
                problems.append('other points')
            if want and start and start[0][0] >= 0:
                problems.append('no sample before the trigger')
            if want:
                current, speed_channel = channel_names(dump, plugin, record, expected)
                want_info = [record, expected['device'], '%s = %d' % (speed_channel, expected['speed2'])]
                want_names = {'Start Curve (%s)' % current}
            else:
                want_info, want_names = [], set()
            if info != want_info:
                problems.append('chart information %s, not %s' % (info, want_info))
            if names != want_names:
                problems.append('curve name %s, not %s' % (names, want_names))
            if problems:
                failures += 1
                print('FAIL %s: %s' % (name, '; '.join(problems)))
    print('%d of %d start records read as generated' % (len(cases) - failures, len(cases)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
