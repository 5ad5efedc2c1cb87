#!/usr/bin/env python3
"""The exports of viewer_export against recording_dump's view of the same recordings: the COMTRADE
configuration, data and combined files parsed by the layout of IEEE C37.111 (1999 and 2013), the
Look file read with struct; then the exported 1999 pair read back through Mardusk.

  comtrade_export_check.py VIEWER_EXPORT RECORDING_DUMP TREVALIN MARDUSK SAMPLE_RECORDING GEN_COMTRADE

The recordings: the sample recording (through Trevalin) and the ASCII and BINARY files that
tools/gen_comtrade.py writes (through Mardusk). Every value is checked: a * n + b lies within a / 2
of the reader's value, and n is 99999 where recording_dump shows none.
"""
import math
import os
import struct
import subprocess
import sys
import tempfile

from recording_dump_format import parse, run_dump

MISSING = 99999


def fail(message):
    raise AssertionError(message)


def run_export(program, recording, option, target, *extra):
    result = subprocess.run([program, recording, option, target, *extra], capture_output=True, timeout=300)
    if result.returncode != 0:
        fail('viewer_export %s %s gave %d: %s' % (option, recording, result.returncode,
                                                  result.stderr.decode(errors='replace')[-2000:]))


def lines_of(data):
    if not data.endswith(b'\r\n'):
        fail('the last line does not end in CR LF')
    return data[:-2].split(b'\r\n')


def parse_cfg(lines, revision):
    """The configuration lines by the standard's layout, as a dict."""
    at = iter(lines)
    cfg = {}
    station = next(at).split(b',')
    if len(station) != 3:
        fail('line 1 has %d fields' % len(station))
    cfg['station'], cfg['device'], cfg['revision'] = station
    if cfg['revision'] != revision:
        fail('revision %r, not %r' % (cfg['revision'], revision))
    counts = next(at).decode().split(',')
    total, analog, digital = int(counts[0]), int(counts[1].rstrip('A')), int(counts[2].rstrip('D'))
    if not counts[1].endswith('A') or not counts[2].endswith('D') or total != analog + digital:
        fail('channel counts %r' % counts)
    cfg['analog'] = []
    for n in range(analog):
        fields = next(at).split(b',')
        if len(fields) != 13:
            fail('analog line %d has %d fields' % (n + 1, len(fields)))
        if int(fields[0]) != n + 1:
            fail('analog line %d is numbered %r' % (n + 1, fields[0]))
        cfg['analog'].append({'name': fields[1], 'ph': fields[2], 'ccbm': fields[3], 'unit': fields[4],
                              'a': float(fields[5]), 'b': float(fields[6]), 'skew': float(fields[7]),
                              'min': int(fields[8]), 'max': int(fields[9]), 'primary': float(fields[10]),
                              'secondary': float(fields[11]), 'ps': fields[12]})
    cfg['digital'] = []
    for n in range(digital):
        fields = next(at).split(b',')
        if len(fields) != 5 or int(fields[0]) != n + 1:
            fail('digital line %d: %r' % (n + 1, fields))
        cfg['digital'].append({'name': fields[1], 'normal': int(fields[4])})
    cfg['lf'] = float(next(at))
    nrates = int(next(at))
    if nrates != 1:
        fail('nrates %d' % nrates)
    samp, endsamp = next(at).decode().split(',')
    cfg['samp'], cfg['endsamp'] = float(samp), int(endsamp)
    cfg['start'] = next(at).decode()
    cfg['trigger'] = next(at).decode()
    cfg['type'] = next(at)
    cfg['timemult'] = float(next(at))
    if revision == b'2013':
        codes = next(at).decode().split(',')
        if len(codes) != 2 or codes[0] != codes[1]:
            fail('time code line %r' % codes)
        cfg['timecode'] = codes[0]
        cfg['quality'] = next(at).decode()
    rest = list(at)
    if rest:
        fail('lines after the configuration: %r' % rest[:3])
    return cfg


def parse_dat(lines, analog, digital):
    rows = []
    for number, line in enumerate(lines, 1):
        fields = line.decode().split(',')
        if len(fields) != 2 + analog + max(digital, 1):
            fail('data line %d has %d fields' % (number, len(fields)))
        if int(fields[0]) != number:
            fail('data line %d is numbered %s' % (number, fields[0]))
        if digital == 0 and fields[-1] != '':
            fail('data line %d does not end in a comma' % number)
        rows.append((int(fields[1]), [int(v) for v in fields[2:2 + analog]],
                     [int(v) for v in fields[2 + analog:2 + analog + digital]]))
    return rows


def parse_cff(data):
    text = lines_of(data)
    heads = [b'--- file type: CFG ---', b'--- file type: INF ---', b'--- file type: HDR ---',
             b'--- file type: DAT ASCII ---']
    positions = [text.index(head) for head in heads]
    if positions != sorted(positions) or positions[0] != 0:
        fail('the sections are out of order')
    cfg = text[1:positions[1]]
    if text[positions[1] + 1:positions[2]] != [b''] or text[positions[2] + 1:positions[3]] != [b'']:
        fail('INF or HDR is not one empty line')
    return cfg, text[positions[3] + 1:]


def clean_id(name, width):
    for c in '[]_(){}':
        name = name.replace(c, '')
    name = name.replace(',', ' ').replace('\r', ' ').replace('\n', ' ')
    return name[:width]


def narrow(text, utf8):
    return text.encode() if utf8 else ''.join(c if ord(c) <= 0xFF else '?' for c in text).encode('latin-1')


def export_order(channels, samples):
    """The analog and the digital channels as the viewer lists them: the digital ones that change
    before those that do not, each in the reader's order."""
    analog = [c for c in channels if c['kind'] == 'analog']
    digital = [c for c in channels if c['kind'] == 'digital']

    def changes(channel):
        column = 'd' + channel['index']
        return any(row[column] != samples[0][column] for row in samples)

    return analog, [c for c in digital if changes(c)] + [c for c in digital if not changes(c)]


def comtrade_time(text):
    """dd/mm/yyyy,hh:mm:ss.uuuuuu as (y, m, d, H, M, S, us)."""
    date, time = text.split(',')
    day, month, year = date.split('/')
    if len(day) != 2 or len(month) != 2 or len(year) != 4:
        fail('date %r' % text)
    clock, micro = time.split('.')
    if len(micro) != 6:
        fail('time %r' % text)
    hour, minute, second = clock.split(':')
    return int(year), int(month), int(day), int(hour), int(minute), int(second), int(micro)


def dump_time(text):
    date, clock = text.split(' ')
    year, month, day = date.split('-')
    hms, milli = clock.split('.')
    hour, minute, second = hms.split(':')
    return int(year), int(month), int(day), int(hour), int(minute), int(second), int(milli) * 1000


def check_comtrade(name, cfg, rows, header, channels, samples, utf8):
    analog, digital = export_order(channels, samples)
    if len(cfg['analog']) != len(analog) or len(cfg['digital']) != len(digital):
        fail('%s: %d analog and %d digital channels, the recording has %d and %d'
             % (name, len(cfg['analog']), len(cfg['digital']), len(analog), len(digital)))
    widths = (128, 128) if utf8 else (64, 32)
    for channel, record in zip(analog, cfg['analog']):
        if record['name'] != clean_id(narrow(channel['name'], utf8).decode('utf-8' if utf8 else 'latin-1'),
                                      widths[0]).encode('utf-8' if utf8 else 'latin-1'):
            fail('%s: analog name %r for %r' % (name, record['name'], channel['name']))
        if record['unit'] != narrow(clean_id(channel['unit'].lstrip(), 1 << 20), utf8):
            fail('%s: unit %r for %r' % (name, record['unit'], channel['unit']))
        if record['b'] != 0 or record['ps'] != b'P' or record['primary'] != 1 or record['secondary'] != 1:
            fail('%s: channel %r scaled as %r' % (name, channel['name'], record))
        if not record['a'] > 0:
            fail('%s: factor %r' % (name, record['a']))
    for channel, record in zip(digital, cfg['digital']):
        if record['name'] != clean_id(narrow(channel['name'], utf8).decode('utf-8' if utf8 else 'latin-1'),
                                      widths[1]).encode('utf-8' if utf8 else 'latin-1'):
            fail('%s: digital name %r for %r' % (name, record['name'], channel['name']))

    period = float(header['samplePeriod'])
    if cfg['samp'] != 1000.0 / period:
        fail('%s: samp %r, the period is %r ms' % (name, cfg['samp'], period))
    if cfg['endsamp'] != int(header['sampleCount']) or len(rows) != int(header['sampleCount']):
        fail('%s: %d samples (endsamp %d), the recording has %s' % (name, len(rows), cfg['endsamp'],
                                                                   header['sampleCount']))
    sixty = period > 0 and math.floor(1.0 / (period / 1000.0 * 32.0)) == 60
    if cfg['lf'] != (60.0 if sixty else 50.0):
        fail('%s: line frequency %r' % (name, cfg['lf']))
    if cfg['type'] != b'ASCII' or cfg['timemult'] != 1:
        fail('%s: file type %r, timemult %r' % (name, cfg['type'], cfg['timemult']))

    # Record times: the trigger's, and the start that lies the pre-trigger time before it.
    if comtrade_time(cfg['trigger']) != dump_time(header['triggerTime']):
        fail('%s: trigger %s, the recording says %s' % (name, cfg['trigger'], header['triggerTime']))
    if header['startTime'] and comtrade_time(cfg['start'])[:6] != dump_time(header['startTime'])[:6]:
        fail('%s: start %s, the recording says %s' % (name, cfg['start'], header['startTime']))
    if utf8:
        zone = header['timeZone'].split()
        total = int(zone[0]) + int(zone[1]) if zone else 0
        hours = int(total / 3600)
        minutes = abs(int((total - hours * 3600) / 60))
        sign = '+' if total > 0 else '-' if total < 0 else ''
        expected = '%s%dh%d' % (sign, abs(hours), minutes)
        if cfg['timecode'] != expected or cfg['quality'] != 'F,3':
            fail('%s: time code %r, quality %r; the zone is %r' % (name, cfg['timecode'], cfg['quality'],
                                                                  header['timeZone']))

    first_time = float(samples[0]['time'])
    for s, ((stamp, values, states), row) in enumerate(zip(rows, samples)):
        expected_stamp = (float(row['time']) - first_time) * 1000.0
        if abs(stamp - expected_stamp) > 0.5 + 1e-6:
            fail('%s: sample %d at %d us, the recording says %r' % (name, s, stamp, expected_stamp))
        for channel, record, n in zip(analog, cfg['analog'], values):
            cell = row['a' + channel['index']]
            if cell == '':
                if n != MISSING:
                    fail('%s: sample %d of %r is %d, the recording has none' % (name, s, channel['name'], n))
                continue
            if n == MISSING or not -99999 <= n <= 99998:
                fail('%s: sample %d of %r is %d for %s' % (name, s, channel['name'], n, cell))
            value = float(cell)
            if abs(record['a'] * n + record['b'] - value) > record['a'] / 2 * (1 + 1e-9) + 1e-12:
                fail('%s: sample %d of %r: %r * %d is not %s' % (name, s, channel['name'], record['a'], n, cell))
        for channel, state in zip(digital, states):
            cell = row['d' + channel['index']]
            if state != (1 if cell == '1' else 0):
                fail('%s: sample %d of %r is %d for %r' % (name, s, channel['name'], state, cell))


def check_read_back(name, dump, mardusk, cfg_path, header, channels, samples):
    """The exported pair through Mardusk gives the recording's values within half a step."""
    code, text, error = run_dump(dump, mardusk, cfg_path[:-4])
    if code != 0:
        fail('%s: Mardusk does not read the pair back: %s' % (name, error))
    back_header, back_channels, back_samples = parse(text)
    analog, digital = export_order(channels, samples)
    back_analog = [c for c in back_channels if c['kind'] == 'analog']
    back_digital = [c for c in back_channels if c['kind'] == 'digital']
    if len(back_analog) != len(analog) or len(back_digital) != len(digital):
        fail('%s: read back with %d analog and %d digital channels' % (name, len(back_analog), len(back_digital)))
    if back_header['sampleCount'] != header['sampleCount']:
        fail('%s: read back with %s samples' % (name, back_header['sampleCount']))
    with open(cfg_path, 'rb') as f:
        cfg = parse_cfg(lines_of(f.read()), b'1999')
    first, back_first = float(samples[0]['time']), float(back_samples[0]['time'])
    for s, (row, back) in enumerate(zip(samples, back_samples)):
        if abs((float(back['time']) - back_first) - (float(row['time']) - first)) > 1e-3:
            fail('%s: sample %d read back at %s ms' % (name, s, back['time']))
        for channel, back_channel, record in zip(analog, back_analog, cfg['analog']):
            cell, back_cell = row['a' + channel['index']], back['a' + back_channel['index']]
            if (cell == '') != (back_cell == ''):
                fail('%s: sample %d of %r read back as %r for %r' % (name, s, channel['name'], back_cell, cell))
            if cell and abs(float(cell) - float(back_cell)) > record['a'] / 2 * (1 + 1e-9) + 1e-9:
                fail('%s: sample %d of %r read back as %s for %s' % (name, s, channel['name'], back_cell, cell))
        for channel, back_channel in zip(digital, back_digital):
            cell, back_cell = row['d' + channel['index']], back['d' + back_channel['index']]
            if back_cell != ('1' if cell == '1' else '0'):
                fail('%s: sample %d of %r read back as %r for %r' % (name, s, channel['name'], back_cell, cell))


def check_look(name, data, header, channels, samples):
    clean = str.maketrans({c: '_' for c in '.:;, <>-/+()*^[]{}=|\'"'})
    if len(data) < 340:
        fail('%s: the Look file has %d bytes' % (name, len(data)))
    period, count, sample_count, trigger, zero = struct.unpack_from('<iiIIi', data, 320)
    device = data[0:256].split(b'\0')[0].decode()
    if device != header['device'].translate(clean)[:255]:
        fail('%s: device text %r' % (name, device))
    if period != max(1, round(float(header['samplePeriod']) * 1e6)) or zero != 0:
        fail('%s: period field %d' % (name, period))
    if sample_count != int(header['sampleCount']) or trigger != int(header['triggerSample']):
        fail('%s: %d samples, trigger %d' % (name, sample_count, trigger))
    analog, digital = export_order(channels, samples)
    logical = [c for c in channels if c['kind'] == 'logical']
    ordered = analog + digital + logical
    if count != len(ordered) or len(data) != 340 + count * (64 + 8 * sample_count):
        fail('%s: %d channels in %d bytes' % (name, count, len(data)))
    at = 340
    for channel in ordered:
        channel_name = data[at:at + 56].split(b'\0')[0].decode()
        unit = data[at + 56:at + 64].split(b'\0')[0].decode()
        if channel_name != channel['name'].translate(clean).encode()[:55].decode(errors='ignore'):
            fail('%s: Look name %r for %r' % (name, channel_name, channel['name']))
        if unit != channel['unit'].translate(clean)[:7]:
            fail('%s: Look unit %r for %r' % (name, unit, channel['unit']))
        values = struct.unpack_from('<%dd' % sample_count, data, at + 64)
        at += 64 + 8 * sample_count
        column = {'analog': 'a', 'digital': 'd', 'logical': 'l'}[channel['kind']] + channel['index']
        for s, (value, row) in enumerate(zip(values, samples)):
            cell = row[column]
            if channel['kind'] == 'analog':
                if cell != '' and value != float(cell):
                    fail('%s: Look sample %d of %r is %r for %s' % (name, s, channel['name'], value, cell))
            elif channel['kind'] == 'digital':
                if value != (1.0 if cell == '1' else 0.0):
                    fail('%s: Look sample %d of %r is %r for %r' % (name, s, channel['name'], value, cell))
            elif value != 0.0:
                fail('%s: Look sample %d of logical %r is %r' % (name, s, channel['name'], value))


def check_recording(folder, name, recording, plugin, tools, look=False):
    program, dump, trevalin, mardusk = tools
    source = recording[:-4] if recording.lower().endswith('.cfg') else recording
    code, text, error = run_dump(dump, plugin, source)
    if code != 0:
        fail('%s: recording_dump does not open it: %s' % (name, error))
    header, channels, samples = parse(text)

    pair = os.path.join(folder, name + '.cfg')
    run_export(program, recording, '--comtrade1997', pair)
    with open(pair, 'rb') as f:
        cfg = parse_cfg(lines_of(f.read()), b'1999')
    with open(pair[:-4] + '.dat', 'rb') as f:
        rows = parse_dat(lines_of(f.read()), len(cfg['analog']), len(cfg['digital']))
    check_comtrade(name + ' 1999', cfg, rows, header, channels, samples, False)
    check_read_back(name + ' 1999', dump, mardusk, pair, header, channels, samples)

    combined = os.path.join(folder, name + '.cff')
    run_export(program, recording, '--comtrade2013', combined)
    with open(combined, 'rb') as f:
        cfg_lines, dat_lines = parse_cff(f.read())
    cfg = parse_cfg(cfg_lines, b'2013')
    rows = parse_dat(dat_lines, len(cfg['analog']), len(cfg['digital']))
    check_comtrade(name + ' 2013', cfg, rows, header, channels, samples, True)

    if look:
        target = os.path.join(folder, name + '.lok')
        run_export(program, recording, '--look', target)
        with open(target, 'rb') as f:
            check_look(name, f.read(), header, channels, samples)
    print('%s: %d samples, %d channels checked' % (name, len(samples), len(channels)))


def main():
    program, dump, trevalin, mardusk, sample, generator = sys.argv[1:7]
    tools = (program, dump, trevalin, mardusk)
    with tempfile.TemporaryDirectory() as folder:
        check_recording(folder, 'sample', sample, trevalin, tools, look=True)
        for kind in ('ASCII', 'BINARY'):
            base = os.path.join(folder, 'generated-' + kind.lower())
            subprocess.run([sys.executable, generator, '--samples', '3000', '--analog', '6', '--digital', '40',
                            '--type', kind, '--out', base], check=True, timeout=120)
            check_recording(folder, 'generated-' + kind.lower() + '-export', base + '.cfg', mardusk, tools,
                            look=True)

        # A channel choice by name, and the usage errors.
        target = os.path.join(folder, 'chosen.cfg')
        run_export(program, sample, '--comtrade1997', target, '--channels',
                   'Measurement . Current IL1,I> . I> trip')
        with open(target, 'rb') as f:
            cfg = parse_cfg(lines_of(f.read()), b'1999')
        if [c['name'] for c in cfg['analog']] != [b'Measurement . Current IL1'] or \
                [c['name'] for c in cfg['digital']] != [b'I> . I> trip']:
            fail('--channels chose %r' % cfg)
        for args, code in (([sample, '--ascii'], 2), ([sample, '--channels', 'x'], 2),
                           ([sample, '--ascii', os.path.join(folder, 'x.txt'), '--channels', 'no such'], 2),
                           ([os.path.join(folder, 'missing.KsnDr'), '--ascii', os.path.join(folder, 'y.txt')], 1),
                           ([sample, '--ascii', os.path.join(folder, 'no', 'such', 'folder.txt')], 3)):
            result = subprocess.run([program, *args], capture_output=True, timeout=120)
            if result.returncode != code:
                fail('viewer_export %r gave %d, not %d' % (args, result.returncode, code))
    print('COMTRADE and Look exports agree with recording_dump')


if __name__ == '__main__':
    main()
