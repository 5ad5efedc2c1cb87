#!/usr/bin/env python3
"""Recordings made by python (zipfile, hashlib) for the Trevalin plug-in: a sound container and a
plain file open; damaged containers and recorder data with hostile counts are refused without a
crash, and nothing is written anywhere.

  recording_hostile.py DUMP PLUGIN
"""
import hashlib
import os
import struct
import sys
import tempfile
import zipfile

from container_format import metadata
from recording_dump_format import parse, run_dump


def record(number_of_sample=4, data='<Data sampleCount="1000" values="1 2 3 4"/>', trigger='timeSample="1000"',
           events='<Events/>', header_extra=''):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<DistRecord><DistHeader><Common>'
            '<Device Name="KSR-F400" Version="1.20"/>'
            '<Timing sampleDuration="0.001" timeAdjust1="1" timeAdjust2="1000000"/></Common>'
            '<AnalogHeader><Analog id="11" _key="MDM/IL1" _unit="A" unitId="99"><Scale scaleFactor="0" scaleOffset="0"/>'
            '</Analog></AnalogHeader><DigitalHeader><Digital id="5" _key="MDM/Trip" normalState="0"/></DigitalHeader>'
            + header_extra + '</DistHeader><DistData><Common><Trigger timeCount="1600000000000000" timeOffset="1" '
            + trigger + '/></Common><StateImage><Data id="5" value="1"/></StateImage>' + events +
            '<Traces><Trace><TGeneral id="11" numberOfSample="%d"/>' % number_of_sample + data +
            '</Trace></Traces></DistData></DistRecord>\n').encode()


def container(path, entries, digest_entries=None, meta=None, version='1'):
    digest_entries = entries if digest_entries is None else digest_entries
    names = sorted((n for n in digest_entries if n != 'MetaData'), key=lambda n: n.encode())
    data = b''.join(digest_entries[n] for n in names)
    digest = hashlib.md5(data).hexdigest() if data else ' ' * 32
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as archive:
        for name, text in entries.items():
            archive.writestr(name, text)
        archive.writestr('MetaData', meta if meta is not None else metadata(
            [('versionSyntax', version), ('checksumContainerData', digest), ('generator', 'python'),
             ('created', '20240305 13:04:59')]))


def patch_sizes(path, size):
    """Claims `size` uncompressed bytes for every entry, in the local and central headers."""
    with open(path, 'rb') as f:
        data = bytearray(f.read())
    for signature, offset in ((b'PK\x03\x04', 22), (b'PK\x01\x02', 24)):
        at = data.find(signature)
        while at >= 0:
            data[at + offset:at + offset + 4] = struct.pack('<I', size)
            at = data.find(signature, at + 4)
    with open(path, 'wb') as f:
        f.write(data)


def main():
    dump, plugin = sys.argv[1:3]
    with tempfile.TemporaryDirectory(prefix='recording-hostile-') as folder:
        def path(name):
            return os.path.join(folder, name)

        def opens(file, expected_rc, what):
            rc, out, err = run_dump(dump, plugin, file)
            assert rc == expected_rc, (what, rc, err, out[:500])
            return out

        container(path('good.KsnDr'), {'RecorderData': record()})
        header, channels, samples = parse(opens(path('good.KsnDr'), 0, 'sound container'))
        assert [c['name'] for c in channels] == ['[IL1]', '[Trip]'], channels
        assert [s['a0'] for s in samples] == ['1', '2', '3', '4'] and [s['d0'] for s in samples] == ['1'] * 4, samples

        with open(path('plain.xml'), 'wb') as f:
            f.write(record())
        opens(path('plain.xml'), 0, 'plain recorder data')

        good = open(path('good.KsnDr'), 'rb').read()
        cases = []
        for cut in (10, len(good) // 2, len(good) - 10):
            with open(path('cut%d.KsnDr' % cut), 'wb') as f:
                f.write(good[:cut])
            cases.append(('truncated at %d' % cut, 'cut%d.KsnDr' % cut, 1))
        container(path('digest.KsnDr'), {'RecorderData': record()}, {'RecorderData': record(5)})
        cases.append(('wrong data digest', 'digest.KsnDr', 1))
        container(path('meta.KsnDr'), {'RecorderData': record()}, meta=metadata([('versionSyntax', '1')])[:-66] + b'x' * 66)
        cases.append(('wrong meta data checksum', 'meta.KsnDr', 1))
        container(path('version.KsnDr'), {'RecorderData': record()}, version='2')
        cases.append(('syntax version 2', 'version.KsnDr', 1))
        container(path('clash.KsnDr'), {'RecorderData': record(), 'recorderdata': record()})
        cases.append(('names clash ignoring case', 'clash.KsnDr', 1))
        container(path('huge.KsnDr'), {'RecorderData': record()})
        patch_sizes(path('huge.KsnDr'), 0x7FFFFFFF)
        cases.append(('huge declared sizes', 'huge.KsnDr', 1))
        container(path('nul.KsnDr'), {'RecorderData': record() + b'\0' + b'x' * 100})
        cases.append(('NUL inside the record', 'nul.KsnDr', 1))
        container(path('traversal.KsnDr'), {'RecorderData': record(), '../../escape': b'x', '/abs/escape': b'y'})
        cases.append(('hostile entry names are only names', 'traversal.KsnDr', 0))
        with open(path('empty.KsnDr'), 'wb') as f:
            pass
        cases.append(('empty file', 'empty.KsnDr', 1))

        hostile_records = [
            ('numberOfSample far beyond the data', record(2147483647), 1),
            ('numberOfSample negative', record(-4), 1),
            ('a block far beyond the end', record(4, '<Data sampleCount="1000" values="1"/>'
                                                     '<Data sampleCount="9000000000000000000" values="1"/>'), 1),
            ('a block counter below the first', record(4, '<Data sampleCount="1000" values="1 2"/>'
                                                          '<Data sampleCount="-9223372036854775808" values="3 4"/>'), 1),
            ('trigger far before the data', record(trigger='timeSample="-9223372036854775807"'), 1),
            ('trigger far after the data', record(trigger='timeSample="9223372036854775807"'), 1),
            ('blocks jumping ahead of the data', record(16000000, '<Data sampleCount="1000" values="1"/>'
                                                                  '<Data sampleCount="16000999" values="2"/>'), 1),
            ('trigger far before a short recording', record(trigger='timeSample="-15000000"'), 1),
            ('events at hostile times', record(events='<Events><EventSet><EGeneral timeSample="9223372036854775807"/>'
                                                      '<Event id="5" no="1" value="0" previousValue="1"/></EventSet>'
                                                      '<EventSet><EGeneral timeSample="-9223372036854775808"/>'
                                                      '<Event id="5" no="1" value="0" previousValue="1"/></EventSet>'
                                                      '</Events>'), 0),
            ('deeply nested header', record(header_extra='<a>' * 100000 + '</a>' * 100000), 0),
            ('bytes that are no UTF-8', record().replace(b'KSR-F400', b'\xff\xfe\x80'), 0),
            ('not XML at all', b'<<<<' * 1000, 1),
        ]
        for number, (what, text, rc) in enumerate(hostile_records):
            name = 'hostile%d.KsnDr' % number
            container(path(name), {'RecorderData': text})
            cases.append((what, name, rc))

        for what, name, rc in cases:
            opens(path(name), rc, what)
        # A refusal says why on standard error.
        for name, reason in (('clash.KsnDr', "Entry name 'recorderdata' is not unique in the container!"),
                             ('hostile0.KsnDr', 'numberOfSample 2147483647 is outside 0 to 16777216'),
                             ('hostile6.KsnDr', 'analog traces of 16000000 samples are more than its'),
                             ('hostile7.KsnDr', 'analog traces of 15001004 samples are more than its')):
            rc, _, err = run_dump(dump, plugin, path(name))
            assert rc == 1 and reason in err, (name, err)
        assert not os.path.exists(os.path.join(folder, '..', 'escape'))
        print('%d damaged or hostile recordings handled' % len(cases))
    return 0


if __name__ == '__main__':
    sys.exit(main())
