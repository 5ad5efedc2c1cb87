#!/usr/bin/env python3
"""Containers written by our code, checked by python zipfile and hashlib and by `unzip -t`."""
import os
import subprocess
import sys
import tempfile
import zipfile

from container_format import attributes, check_tail, md5, run

CLI = sys.argv[1]


def unzip_test(path):
    result = subprocess.run(['unzip', '-t', path], capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stdout + result.stderr


def read_all(path):
    with zipfile.ZipFile(path) as archive:
        assert archive.testzip() is None
        infos = archive.infolist()
        for info in infos:
            assert info.compress_type == zipfile.ZIP_DEFLATED, (info.filename, info.compress_type)
        return [(info.filename, archive.read(info)) for info in infos]


def main():
    with tempfile.TemporaryDirectory(prefix='containers-written-') as folder:
        return check(folder)


def check(folder):
    texts = {
        'parameter': '<?xml version="1.0" encoding="UTF-8"?>\n<Parameter name="Überstrom"/>\n'.encode(),
        'model': ('<?xml version="1.0" encoding="UTF-8"?>\n<Model>\n' +
                  ''.join('\t<p%d v="%d"/>\n' % (i, i * 7) for i in range(20000)) + '</Model>\n').encode(),
        'deu': '<Model lang="deu">Schütz</Model>'.encode(),
        'fra': '<Model lang="fra">Relais</Model>'.encode(),
        'slvp': b'<slvp type="slvp"/>',
        'icd': b'<SCL/>',
        'acc': b'<AccessControl/>',
        'empty': b'',
    }
    files = {}
    for key, data in texts.items():
        files[key] = os.path.join(folder, key + '.in')
        with open(files[key], 'wb') as f:
            f.write(data)

    # Parameter container, the access control added before the page, an empty master ICD.
    path = os.path.join(folder, 'relay.KsnPara')
    rc, out = run(CLI, 'write-parameter', path, '--generator', 'Kestrion, 1.0.0.0', '--created',
                  '20240305 13:04:59', 'parameter=' + files['parameter'], 'model=' + files['model'],
                  'lang:DEU=' + files['deu'], 'lang:fra=' + files['fra'], 'acc:C:\\cfg\\access.xml=' + files['acc'],
                  'slvp:/pages/Feeder page.slvp=' + files['slvp'], 'icd=' + files['empty'])
    assert rc == 0 and out['result'] and out['added'], out
    unzip_test(path)
    entries = read_all(path)
    names = [n for n, _ in entries]
    assert names == ['Parameter', 'DeviceModel', 'DeviceModel_l_deu', 'DeviceModel_l_fra',
                     'DeviceModel_AccessControlConfig', 'SLVP', 'MasterICD', 'MetaData'], names
    data = dict(entries)
    element = check_tail(data['MetaData'])
    digest = md5(data['Parameter'] + data['DeviceModel'] + data['SLVP'] + data['MasterICD'] +
                 data['DeviceModel_AccessControlConfig'] + data['DeviceModel_l_deu'] + data['DeviceModel_l_fra'])
    assert attributes(element) == [('versionSyntax', '2'), ('nameAccessControlConfig', 'access'),
                                   ('nameSLVP', 'Feeder page'), ('checksumContainerData', digest),
                                   ('generator', 'Kestrion, 1.0.0.0'), ('created', '20240305 13:04:59')], element
    assert data['DeviceModel'] == texts['model'] and data['DeviceModel_l_deu'] == texts['deu']

    rc, out = run(CLI, 'open-parameter', path)
    assert rc == 0 and out['messages'] == [], out
    assert out['Parameter'] == md5(texts['parameter']) and out['DeviceModel'] == md5(texts['model']), out
    assert out['languages'] == [['DeviceModel_l_deu', 'deu', md5(texts['deu'])],
                                ['DeviceModel_l_fra', 'fra', md5(texts['fra'])]], out

    # Rewrite in place: new parameter text, the rest kept, the empty master ICD left out.
    new_parameter = os.path.join(folder, 'new.in')
    with open(new_parameter, 'wb') as f:
        f.write(b'<Parameter changed="1"/>')
    rc, out = run(CLI, 'rewrite-parameter', path, 'parameter=' + new_parameter, '--generator', 'Kestrion, 2.0',
                  '--created', '20250101 00:00:00')
    assert rc == 0, out
    unzip_test(path)
    data = dict(read_all(path))
    assert list(data) == ['Parameter', 'DeviceModel', 'SLVP', 'DeviceModel_AccessControlConfig',
                          'DeviceModel_l_deu', 'DeviceModel_l_fra', 'MetaData'], list(data)
    element = check_tail(data['MetaData'])
    digest = md5(b'<Parameter changed="1"/>' + texts['model'] + texts['slvp'] + texts['acc'] + texts['deu'] +
                 texts['fra'])
    assert attributes(element) == [('versionSyntax', '2'), ('nameSLVP', 'Feeder page'),
                                   ('nameAccessControlConfig', 'access'), ('checksumContainerData', digest),
                                   ('generator', 'Kestrion, 2.0'), ('created', '20250101 00:00:00')], element

    # Device container: the digest runs in archive order.
    device = os.path.join(folder, 'KSR100_V1.0.DeCon')
    rc, out = run(CLI, 'write-device', device, 'model=' + files['model'], 'slvp:page.xml=' + files['slvp'],
                  'lang:deu=' + files['deu'], 'icd=' + files['icd'], 'acc:acc.xml=' + files['acc'])
    assert rc == 0, out
    unzip_test(device)
    entries = read_all(device)
    assert [n for n, _ in entries] == ['DeviceModel', 'SLVP', 'DeviceModel_l_deu', 'MasterICD',
                                       'AccessControlConfig', 'MetaData']
    element = check_tail(entries[-1][1])
    digest = md5(b''.join(d for _, d in entries[:-1]))
    assert attributes(element) == [('versionSyntax', '2'), ('generator', 'Kestrion, 1.0.0.0'),
                                   ('created', '20240305 13:04:59'), ('nameSLVP', 'page'),
                                   ('nameAccessControlConfig', 'acc'), ('checksumContainerData', digest)], element
    rc, out = run(CLI, 'open-device', device)
    assert rc == 0 and out['AccessControlConfig'] == md5(texts['acc']), out

    # A failed save is reported and leaves the old file byte for byte.
    with open(path, 'rb') as f:
        before = f.read()
    rc, out = run(CLI, 'write-parameter', path, 'parameter=' + files['parameter'], 'lang:deu=' + files['deu'],
                  'lang:DEU=' + files['deu'])
    assert rc == 1 and not out['result'] and not out['added'], out
    with open(path, 'rb') as f:
        assert f.read() == before
    assert sorted(os.listdir(folder)) == sorted([os.path.basename(p) for p in files.values()] +
                                                ['relay.KsnPara', 'new.in', 'KSR100_V1.0.DeCon']), os.listdir(folder)
    rc, out = run(CLI, 'write-parameter', os.path.join(folder, 'missing', 'x.KsnPara'), 'parameter=' + files['parameter'])
    assert rc == 1 and out['error'], out

    print('written containers agree with zipfile, hashlib and unzip -t')
    return 0


if __name__ == '__main__':
    sys.exit(main())
