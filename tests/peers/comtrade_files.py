#!/usr/bin/env python3
"""COMTRADE recordings made by python (struct) opened through the Mardusk plug-in with
recording_dump, against python's own reading of what they hold.

  comtrade_files.py DUMP PLUGIN
  comtrade_files.py --write-seeds FOLDER   (each recording as one fuzzing seed: the configuration,
                                            a zero byte and the data file; no zero byte: no data file)
"""
import os
import struct
import sys
import tempfile

from recording_dump_format import parse, run_dump


def config(analog, digital, rate='1000', samples=4, file_type='BINARY', first='Feeder 7,KSR-F400,1999',
           counts=None, newline='\r\n'):
    """analog: (name, unit, a, b, primary, secondary, PS); digital: names."""
    lines = [first, counts or '%d,%dA,%dD' % (len(analog) + len(digital), len(analog), len(digital))]
    for n, (name, unit, a, b, primary, secondary, ps) in enumerate(analog, 1):
        lines.append('%d,%s,A,Feeder,%s,%s,%s,0,-32767,32767,%s,%s,%s' % (n, name, unit, a, b, primary, secondary, ps))
    for n, name in enumerate(digital, 1):
        lines.append('%d,%s,,CB1,0' % (n, name))
    lines += ['50', '1', '%s,%d' % (rate, samples), '01/02/2020,10:00:00.000000', '01/02/2020,10:00:00.001000',
              file_type, '1']
    return (newline.join(lines) + newline).encode()


def binary(records, analog, digital):
    """records: (time stamp, analog values, digital states)."""
    words = (digital + 15) // 16
    data = b''
    for number, (stamp, values, states) in enumerate(records, 1):
        data += struct.pack('<II', number, stamp) + struct.pack('<%dh' % analog, *values)
        packed = [0] * words
        for d, state in enumerate(states):
            packed[d // 16] |= state << (d % 16)
        data += struct.pack('<%dH' % words, *packed)
    return data


def write(folder, name, cfg, dat):
    base = os.path.join(folder, name)
    with open(base + '.cfg', 'wb') as f:
        f.write(cfg)
    with open(base + '.dat', 'wb') as f:
        f.write(dat)
    return base + '.cfg'


def expect_channels(samples, values, states, analog_count):
    for i, row in enumerate(samples):
        for j, value in enumerate(values[i]):
            cell = row['a%d' % j]
            assert (cell == '') if value is None else (float(cell) == value), (i, j, cell, value)
        for d, state in enumerate(states[i]):
            assert row['d%d' % d] == ('' if state is None else str(state)), (i, d, row['d%d' % d], state)


ANALOG = [('IL1', 'A', '0.5', '1', '1000', '1', 'S'), ('UL1', 'kV', '0.01', '0', '1', '1', 'P')]
PAIRS = ((10, 5), (-32768, -7), (32767, 32767), (0, -32768))
ASCII_DATA = b'1,0,12,,1\r\n2,1000,99999,3,0\r\n3,2000,4,5\r\n4,3000,,,1\r\n'


def binary_recording(digital_count):
    """The BINARY recording of the pairs with digital_count digital channels: cfg, dat, records."""
    names = ['D%d' % d for d in range(1, digital_count + 1)]
    records = [(t * 250, list(pair), [(t + d) % 2 for d in range(digital_count)]) for t, pair in enumerate(PAIRS)]
    return config(ANALOG, names), binary(records, 2, digital_count), records


def rate0_recording():
    return config(ANALOG, [], rate='0', samples=3), binary([(1500, [1, 1], []), (2750, [2, 2], []), (9000, [3, 3], [])], 2, 0)


def ascii_recording():
    return config(ANALOG, ['Trip'], file_type='ASCII'), ASCII_DATA


def refusals():
    """(what, cfg, dat or None for no data file, the message the refusal shows)."""
    analog = ANALOG
    return [
        ('claims more samples', config(analog, [], samples=2000000000), binary([(0, [1, 1], [])], 2, 0),
         'Config-File claims more samples than the Data-File holds'),
        ('claims more channels than its ASCII data can hold',
         config([('I', 'A', '1', '0', '1', '1', 'P')] * 400, [], samples=1000, file_type='ASCII'), b'\r\n' * 1000,
         'Config-File claims more samples than the Data-File holds'),
        ('claims more channels than it has lines', config(analog, [], counts='40002,40000A,2D'), b'',
         'INFO-LINES of Comtrade Config-File corrupt'),
        ('counts that do not add up', config(analog, [], counts='3,2A,0D'), b'', 'HEADER-LINES'),
        ('line feeds only', config(analog, [], newline='\n'), b'', 'HEADER-LINES'),
        ('analog data cut short', config(analog, [], samples=4), binary([(0, [1, 1], [])] * 3, 2, 0) + b'\x01',
         'Config-File claims more samples'),
        ('no data file', config(analog, []), None, 'Data-File can not be opened'),
        ('binary in lower case', config(analog, [], file_type='binary'), b'', 'Data-File-Type'),
        ('secondary 0', config([('IL1', 'A', '1', '0', '1000', '0', 'S')], []), binary([(0, [1], [])] * 4, 1, 0),
         'secondary value 0'),
        ('a field of 200 characters', config(analog, [], first='x' * 200 + ',R,1999'), b'', 'HEADER-LINES'),
    ]


def write_seeds(folder):
    recordings = [('bin%d' % d,) + binary_recording(d)[:2] for d in (0, 16, 17)]
    recordings += [('rate0',) + rate0_recording(), ('ascii',) + ascii_recording()]
    recordings += [('refused%d' % n, cfg, dat) for n, (_, cfg, dat, _) in enumerate(refusals())]
    for name, cfg, dat in recordings:
        with open(os.path.join(folder, 'comtrade-%s.seed' % name), 'wb') as f:
            f.write(cfg if dat is None else cfg + b'\0' + dat)


def main():
    if sys.argv[1:2] == ['--write-seeds']:
        write_seeds(sys.argv[2])
        return 0
    dump, plugin = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix='comtrade-files-') as folder:
        def opens(path, rc=0):
            code, out, err = run_dump(dump, plugin, path)
            assert code == rc, (path, code, err)
            return parse(out) if code == 0 else err

        for digital_count in (0, 16, 17):
            cfg, dat, records = binary_recording(digital_count)
            path = write(folder, 'bin%d' % digital_count, cfg, dat)
            header, channels, samples = opens(path)
            assert [c['name'] for c in channels[:2]] == ['IL1  AFeeder  [A]  ', 'UL1  AFeeder  [kV]  '], channels
            assert len(channels) == 2 + digital_count
            values = [[None if v == -32768 else (0.5 * v + 1) * (1000.0 / 1.0), None if w == -32768 else 0.01 * w + 0]
                      for v, w in PAIRS]
            expect_channels(samples, values, [r[2] for r in records], 2)
            assert header['samplePeriod'] == '1' and header['triggerSample'] == '1', header
            assert header['device'] == 'DEVICE :                 Feeder 7   KSR-F400', header
            assert header['dateTime'] == 'START-TIME :           01/02/2020 10:00:00.000000', header
            assert [header['infoLine%d' % i] for i in range(3)] == [
                'MAIN-FREQUENCY : 50 Hz', 'TRIGGER-TIME :       01/02/2020   10:00:00.001000',
                'PRESENTATION :     Primary'], header

        # Rate 0: the sample times are the time stamps.
        path = write(folder, 'rate0', *rate0_recording())
        header, _, samples = opens(path)
        assert [float(r['time']) for r in samples] == [1.5, 2.75, 9.0], samples
        assert float(header['samplePeriod']) == 0.0, header

        # ASCII: an empty field leaves its sample invalid in its own channel; the marker 99999 too.
        path = write(folder, 'ascii', *ascii_recording())
        _, _, samples = opens(path)
        expect_channels(samples, [[7000.0, None], [None, 0.03], [3000.0, 0.05], [None, None]],
                        [[1], [0], [0], [1]], 2)

        # Refused, each with its message and without a crash.
        refused = refusals()
        for number, (what, cfg, dat, message) in enumerate(refused):
            path = write(folder, 'refused%d' % number, cfg, dat if dat is not None else b'')
            if dat is None:
                os.remove(path[:-4] + '.dat')
            err = opens(path, rc=1)
            assert message in err, (what, err)
    print('COMTRADE recordings: 3 BINARY layouts, rate 0, ASCII fields and %d refusals' % len(refused))
    return 0


if __name__ == '__main__':
    sys.exit(main())
