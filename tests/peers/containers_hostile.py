#!/usr/bin/env python3
"""Containers made by python, good and hostile, opened by our code: the messages must be exact and
nothing may crash."""
import os
import struct
import sys
import tempfile
import zipfile

from container_format import BLANKS, generic_metadata, md5, metadata, run, tail

CLI = sys.argv[1]
LIMIT = 256 * 1024 * 1024

PARAMETER = b'<?xml version="1.0" encoding="UTF-8"?>\n<Parameter a="1"/>\n'
MODEL = b'<?xml version="1.0" encoding="UTF-8"?>\n<Model>' + b'<p/>' * 5000 + b'</Model>\n'
DEU = b'<Model lang="deu"/>'
SLVP = b'<slvp/>'


def parameter_meta(digest, version='2', extra=()):
    return metadata([('versionSyntax', version), *extra, ('checksumContainerData', digest),
                     ('generator', 'python'), ('created', '20240305 13:04:59')])


GOOD_DIGEST = md5(PARAMETER + MODEL + SLVP + DEU)
GOOD_META = parameter_meta(GOOD_DIGEST, extra=[('nameSLVP', 'page')])
# Python's own order, not ours: the digest's order is fixed, so this container is sound.
GOOD = [('DeviceModel_l_deu', DEU), ('SLVP', SLVP), ('DeviceModel', MODEL), ('Parameter', PARAMETER),
        ('MetaData', GOOD_META)]


def write_zip(path, entries, method=zipfile.ZIP_DEFLATED):
    import warnings
    with warnings.catch_warnings():
        warnings.simplefilter('ignore')  # duplicate names are the point of some cases
        with zipfile.ZipFile(path, 'w', method) as archive:
            for name, data in entries:
                archive.writestr(name, data)
    with open(path, 'rb') as f:
        return bytearray(f.read())


def headers(raw, name):
    """Offsets of the local and central header of the entry called name."""
    encoded = name.encode()
    local = central = None
    at = 0
    while True:
        at = raw.find(b'PK\x03\x04', at)
        if at < 0:
            break
        length = struct.unpack_from('<H', raw, at + 26)[0]
        if raw[at + 30:at + 30 + length] == encoded:
            local = at
        at += 4
    at = 0
    while True:
        at = raw.find(b'PK\x01\x02', at)
        if at < 0:
            break
        length = struct.unpack_from('<H', raw, at + 28)[0]
        if raw[at + 46:at + 46 + length] == encoded:
            central = at
        at += 4
    return local, central


def patch_size(raw, name, size):
    local, central = headers(raw, name)
    struct.pack_into('<I', raw, local + 22, size)
    struct.pack_into('<I', raw, central + 24, size)
    return raw


def patch_crc(raw, name):
    local, central = headers(raw, name)
    for offset in (local + 14, central + 16):
        raw[offset] ^= 0xFF
    return raw


def damage_data(raw, name):
    local, _ = headers(raw, name)
    name_length, extra_length = struct.unpack_from('<HH', raw, local + 26)
    compressed = struct.unpack_from('<I', raw, local + 18)[0]
    raw[local + 30 + name_length + extra_length + compressed // 2] ^= 0x5A
    return raw


def box(path, detail):
    return 'Internal Error from ParameterContainer!\nFile: %s\nError Details: %s' % (path, detail)


def device_box(path, detail):
    return 'Internal Error from DeviceContainer!\nFile: %s\nError Details: %s' % (path, detail)


def parameter_cases():
    return [
        ('python writer, python order', lambda p: write_zip(p, GOOD), None),
        ('python writer, stored entries', lambda p: write_zip(p, GOOD, zipfile.ZIP_STORED), None),
        ('renamed entry', lambda p: write_zip(p, [('Parameters', PARAMETER)] + GOOD[:3] + GOOD[4:]),
         'Invalid container data checksum!'),
        ('parameter in lower case', lambda p: write_zip(p, [('parameter', PARAMETER)] + GOOD[:3] + GOOD[4:]),
         'Invalid container data checksum!'),
        ('two names that differ in case', lambda p: write_zip(p, [('PARAMETER', b'<forged/>')] + GOOD),
         "Entry name 'Parameter' is not unique in the container!"),
        ('the same name twice', lambda p: write_zip(p, [('Parameter', b'<forged/>')] + GOOD),
         'This is not a valid ZIP file!'),
        ('changed data byte', lambda p: damage_data(write_zip(p, GOOD), 'DeviceModel'),
         'Invalid container data checksum!'),
        ('changed stored byte', lambda p: damage_data(write_zip(p, GOOD, zipfile.ZIP_STORED), 'DeviceModel'),
         'Invalid container data checksum!'),
        ('wrong CRC', lambda p: patch_crc(write_zip(p, GOOD), 'Parameter'), 'Invalid container data checksum!'),
        ('MetaData CRC wrong', lambda p: patch_crc(write_zip(p, GOOD), 'MetaData'), 'Can not find meta data!'),
        ('declared size of a bomb', lambda p: patch_size(write_zip(p, GOOD), 'DeviceModel', 0xFFFFFFF0),
         "Entry 'DeviceModel' declares 4294967280 bytes, more than the limit of %d bytes!" % LIMIT),
        ('declared size one short', lambda p: patch_size(write_zip(p, GOOD), 'DeviceModel', len(MODEL) - 1),
         'Invalid container data checksum!'),
        ('declared size one long', lambda p: patch_size(write_zip(p, GOOD), 'DeviceModel', len(MODEL) + 1),
         'Invalid container data checksum!'),
        ('MetaData as a bomb', lambda p: patch_size(write_zip(p, GOOD), 'MetaData', 0x7FFFFFFF),
         "Entry 'MetaData' declares 2147483647 bytes, more than the limit of %d bytes!" % LIMIT),
        ('no MetaData', lambda p: write_zip(p, GOOD[:4]), 'Can not find meta data!'),
        ('MetaData in lower case', lambda p: write_zip(p, GOOD[:4] + [('metadata', GOOD_META)]), None),
        ('MetaData digest changed', lambda p: write_zip(p, GOOD[:4] + [('MetaData', GOOD_META.replace(b'python', b'pythom'))]),
         'Invalid meta data checksum'),
        ('MetaData with CR LF', lambda p: write_zip(p, GOOD[:4] + [('MetaData', GOOD_META[:-1] + b'\r\n')]),
         'Invalid meta data checksum'),
        ('MetaData shorter than its tail', lambda p: write_zip(p, GOOD[:4] + [('MetaData', b'<!--x-->')]),
         'Invalid meta data checksum'),
        ('MetaData not XML', lambda p: write_zip(p, GOOD[:4] + [('MetaData', b'<' * 100)]), 'Unknown'),
        ('syntax 3', lambda p: write_zip(p, GOOD[:4] + [('MetaData', parameter_meta(GOOD_DIGEST, '3'))]),
         "ParameterContainer Syntax format '3' not supported.\r\n"
         "Please update the application which supports this syntax format."),
        ('no data digest', lambda p: write_zip(p, GOOD[:4] + [('MetaData', metadata([('versionSyntax', '2')]))]),
         'Checksum over container data not found'),
        ('truncated archive', lambda p: write_zip(p, GOOD)[:600], 'This is not a valid ZIP file!'),
        ('end of archive cut off', lambda p: write_zip(p, GOOD)[:-10], 'This is not a valid ZIP file!'),
        ('not a zip', lambda p: bytearray(b'<Parameter/>' * 10), 'This is not a valid ZIP file!'),
        ('empty file', lambda p: bytearray(), 'This is not a valid ZIP file!'),
        ('size field with the zip64 mark', lambda p: patch_size(write_zip(p, GOOD), 'MetaData', 0xFFFFFFFF),
         'This is not a valid ZIP file!'),
    ]


def write_case(path, make):
    raw = make(path)
    with open(path, 'wb') as f:
        f.write(raw)


def main():
    failures = []
    with tempfile.TemporaryDirectory(prefix='containers-hostile-') as folder:
        path = os.path.join(folder, 'case.KsnPara')
        for what, make, detail in parameter_cases():
            write_case(path, make)
            rc, out = run(CLI, 'open-parameter', path)
            expected = [] if detail is None else [box(path, detail)]
            if out['messages'] != expected or (rc == 0) != (detail is None):
                failures.append('%s: %r' % (what, out['messages']))
            elif detail is None and (out.get('Parameter') != md5(PARAMETER) or
                                     out['languages'] != [['DeviceModel_l_deu', 'deu', md5(DEU)]] or
                                     out.get('nameSLVP') != 'page'):
                failures.append('%s: entries %r' % (what, out))
            elif detail is not None and 'Parameter' in out:
                failures.append('%s: served an entry of a refused container' % what)

        # A real bomb: a few kilobytes that inflate to 5 MB, refused by a 1 MB limit before inflating.
        zeros = b'\0' * (5 * 1024 * 1024)
        write_case(path, lambda p: write_zip(p, [('DeviceModel', zeros), ('MetaData', parameter_meta(BLANKS))]))
        assert os.path.getsize(path) < 100000
        rc, out = run(CLI, 'open-parameter', path, '--limit', 1000000)
        if out['messages'] != [box(path, "Entry 'DeviceModel' declares 5242880 bytes, more than the limit of "
                                         "1000000 bytes!")]:
            failures.append('bomb: %r' % out['messages'])

        # Each entry within the limit, all of them together above it.
        part = b'\0' * 400000
        write_case(path, lambda p: write_zip(p, [('DeviceModel_l_%s' % c, part) for c in ('deu', 'fra', 'ita')] +
                                             [('MetaData', parameter_meta(md5(part * 3)))]))
        rc, out = run(CLI, 'open-parameter', path, '--limit', 1000000)
        if out['messages'] != [box(path, 'The entries declare more than 1000000 bytes together!')]:
            failures.append('entries together: %r' % out['messages'])

        # Device containers: the digest runs in archive order, so reordering breaks it.
        device = os.path.join(folder, 'model.DeCon')
        dm_entries = [('DeviceModel', MODEL), ('SLVP', SLVP), ('DeviceModel_l_deu', DEU)]
        dm_meta = metadata([('versionSyntax', '2'), ('generator', 'python'), ('created', 'c'),
                            ('checksumContainerData', md5(MODEL + SLVP + DEU))])
        device_cases = [
            ('python device container', dm_entries + [('MetaData', dm_meta)], None),
            ('reordered by a tool', [('MetaData', dm_meta)] + sorted(dm_entries), 'Invalid container data checksum!'),
            ('no versionSyntax', dm_entries + [('MetaData', metadata([('checksumContainerData', md5(MODEL + SLVP + DEU))]))],
             'Unknown'),
            ('SLVP twice in two cases', dm_entries + [('slvp', SLVP), ('MetaData', dm_meta)],
             "Entry name 'slvp' is not unique in the container!"),
        ]
        for what, entries, detail in device_cases:
            write_case(device, lambda p: write_zip(p, entries))
            rc, out = run(CLI, 'open-device', device)
            expected = [] if detail is None else [device_box(device, detail)]
            if out['messages'] != expected or (rc == 0) != (detail is None):
                failures.append('device %s: %r' % (what, out['messages']))
            elif detail is None and out.get('DeviceModel') != md5(MODEL):
                failures.append('device %s: %r' % (what, out))
        with open(device, 'wb') as f:
            f.write(b'not a zip at all')
        rc, out = run(CLI, 'open-device', device)
        if rc != 1 or out['messages']:
            failures.append('device not a zip: %r' % out)

        # Generic containers as the sibling tools write them.
        generic = os.path.join(folder, 'page.KsnPage')
        page = b'<slvp page="1"/>'
        files = [('Slvp.xml', md5(page), 'target_name="default"')]
        userdata = '\t<userdata>\n\t\t<scadamodel name="m1"/>\n\t</userdata>\n'
        prefix = 'Internal error in Generic Container:\n'
        element = generic_metadata(files)[:-64].replace(b'<files>\n', b'<files>\n\t\t<!--c-->\n')
        with_comment = element + tail(element, line_feed=False)
        generic_cases = [
            ('python generic container', [('Slvp.xml', page), ('extra', b'x\0y'),
                                          ('MetaData', generic_metadata(files, userdata=userdata))], None),
            ('file changed by one byte', [('Slvp.xml', page + b' '), ('MetaData', generic_metadata(files))],
             'Invalid files in container!'),
            ('upper-case digest', [('Slvp.xml', page),
                                   ('MetaData', generic_metadata([('Slvp.xml', md5(page).upper(), '')]))],
             'Invalid files in container!'),
            ('line feed after the comment', [('Slvp.xml', page), ('MetaData', generic_metadata(files) + b'\n')],
             'Invalid meta data checksum'),
            ('file list with a comment', [('Slvp.xml', page), ('MetaData', with_comment)],
             'Get meta data properties of files fails'),
        ]
        for what, entries, error in generic_cases:
            write_case(generic, lambda p: write_zip(p, entries))
            rc, out = run(CLI, 'open-generic', generic, '--file', 'SLVP.XML', '--file', 'extra', '--userdata',
                          'target_name=default', '--group', 'scadamodel')
            if error is None:
                if rc != 0 or out['files'] != {'SLVP.XML': md5(page), 'extra': md5(b'x')} or \
                        out.get('byUserData') != md5(page) or out['group:scadamodel'] != [['name', 'm1']]:
                    failures.append('generic %s: %r' % (what, out))
            elif rc != 1 or out['error'] != prefix + error + '\n' or out['files']:
                failures.append('generic %s: %r' % (what, out))

    for failure in failures:
        print('FAIL', failure)
    if failures:
        return 1
    print('hostile containers refused with the expected messages, sound ones opened')
    return 0


if __name__ == '__main__':
    sys.exit(main())
