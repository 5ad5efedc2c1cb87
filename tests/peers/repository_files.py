#!/usr/bin/env python3
"""The device-model repository over a folder of model files written here with zlib, zipfile and
hashlib: plain, compressed and container models with language variants, names with download
numbers and duplicate marks, other families, and damaged files. Our code must list them, find the
right file and load it, and refuse what is damaged."""
import hashlib
import os
import sys
import tempfile
import zipfile
import zlib

from container_format import metadata, run

CLI = sys.argv[1]
SOURCE = os.environ.get('KESTRION_SOURCE_DIR') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SAMPLES = os.path.join(SOURCE, 'samples')


def md5(data):
    return hashlib.md5(data).hexdigest() if data else ' ' * 32


def checksummed(body):
    return body + b'<!--CHECKSUM:%s LENGTH:%08d-->\n' % (md5(body).encode(), len(body))


def sample(name):
    with open(os.path.join(SAMPLES, name), 'rb') as f:
        return f.read()


MODEL = sample('devicemodels/KSR-F400_V1.20.dm')
GERMAN = sample('devicemodels/KSR-F400_V1.20.dm_L_DEU')
PAGE = sample('singleline/KSR-F400_Feeder.slvp')
ACCESS = sample('accesscontrol/KSR-F400_AccessControl.xml')


def model(device, version, text=MODEL):
    """The sample with other main attributes, checksummed again."""
    body = text[:-65].replace(b'device="KSR-F400"', b'device="%s"' % device.encode(), 1)
    body = body.replace(b'versionContent="1.20"', b'versionContent="%s"' % version.encode(), 1)
    return checksummed(body)


def write(folder, name, data):
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def device_container(path, entries, damage_metadata=False):
    digest = md5(b''.join(data for _, data in entries))
    names = [('nameSLVP', 'Feeder page')] if any(n == 'SLVP' for n, _ in entries) else []
    names += [('nameAccessControlConfig', 'Access')] if any(n == 'AccessControlConfig' for n, _ in entries) else []
    meta = metadata([('versionSyntax', '2'), ('generator', 'python'), ('created', '20260105 09:30:00')] + names +
                    [('checksumContainerData', digest)])
    if damage_metadata:
        meta = meta.replace(b'python', b'Python')
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as archive:
        for name, data in entries + [('MetaData', meta)]:
            archive.writestr(name, data)


def cli(*args, env=None):
    return run(CLI, *args) if env is None else run_env(env, *args)


def run_env(env, *args):
    import json
    import subprocess
    result = subprocess.run([CLI, *map(str, args)], capture_output=True, text=True, timeout=60,
                            env=dict(os.environ, **env))
    assert result.returncode in (0, 1), result.stderr
    return result.returncode, json.loads(result.stdout)


def listing(out):
    return [(t, v, n, c) for t, v, n, _, c in out['models']]


def main():
    with tempfile.TemporaryDirectory(prefix='repository-files-') as folder:
        return check(folder)


def check(folder):
    models = {
        '1.20': model('KSR-F400', '1.20'),
        '1.21': model('KSR-F400', '1.21'),
        '1.22': model('KSR-F400', '1.22'),
        '1.23': model('KSR-F400', '1.23'),
        '1.24': model('KSR-F400', '1.24'),
    }
    german121 = model('KSR-F400', '1.21', GERMAN)
    french = checksummed(GERMAN[:-65].replace(b'Einbauort', b'Emplacement'))
    write(folder, 'KSR-F400_V1.20.dm', models['1.20'])
    write(folder, 'KSR-F400_V1.20.dm_L_DEU', GERMAN)
    write(folder, 'KSR-F400_V1.20.dm_L_FRA_c', zlib.compress(french))
    write(folder, 'KSR-F400_V1.21.dm_c', zlib.compress(models['1.21'], 9))
    write(folder, 'KSR-F400_V1.21.dm_L_DEU_c', zlib.compress(german121))
    device_container(os.path.join(folder, 'KSR-F400_V1.22.DeCon'),
                     [('DeviceModel', models['1.22']), ('DeviceModel_l_deu', GERMAN), ('SLVP', PAGE),
                      ('AccessControlConfig', ACCESS)])
    write(folder, 'KSR-F400_V1.22.dm', model('KSR-F400', '1.22-plain'))
    write(folder, 'KSR-F400_V1.23_Download2.dm_c', zlib.compress(models['1.23']))
    device_container(os.path.join(folder, 'KSR-F400_V1.24(2).DeCon'), [('DeviceModel', models['1.24'])])
    write(folder, 'T1.2.dm', b'no model')
    write(folder, 'T_1.2.dm', b'no model')
    device_container(os.path.join(folder, 'ZU10_V2.0.a.DeCon'), [('DeviceModel', model('ZU10', '2.0.a'))])
    device_container(os.path.join(folder, 'ABC3D_Vr7.DeCon'), [('DeviceModel', model('ABC3D', 'r7'))])
    write(folder, 'KSR-F400_V1.30.dm_c', zlib.compress(model('KSR-F400', '1.30'))[:-200])
    write(folder, 'KSR-F400_V1.31.DeCon', b'not a zip archive')
    device_container(os.path.join(folder, 'KSR-F400_V1.32.DeCon'), [('DeviceModel', model('KSR-F400', '1.32'))],
                     damage_metadata=True)
    write(folder, 'KSR-F400_V1.20.dm.bak', b'')
    os.mkdir(os.path.join(folder, 'KSR-F400_V1.40.dm'))

    # The family-0 listing: containers first, a plain file only where no container has its version,
    # sorted by type and version as one text.
    rc, out = cli('list', folder, 0)
    want = [
        ('ABC3D', 'r7', 'ABC3D_Vr7.DeCon', False),
        ('KSR-F400', '1.20', 'KSR-F400_V1.20.dm', False),
        ('KSR-F400', '1.21', 'KSR-F400_V1.21.dm_c', True),
        ('KSR-F400', '1.22', 'KSR-F400_V1.22.DeCon', False),
        ('KSR-F400', '1.23', 'KSR-F400_V1.23_Download2.dm_c', True),
        ('KSR-F400', '1.24', 'KSR-F400_V1.24(2).DeCon', False),
        ('KSR-F400', '1.30', 'KSR-F400_V1.30.dm_c', True),
        ('KSR-F400', '1.31', 'KSR-F400_V1.31.DeCon', False),
        ('KSR-F400', '1.32', 'KSR-F400_V1.32.DeCon', False),
        ('T1.2', '?', 'T1.2.dm', False),
        ('T_1.2', '?', 'T_1.2.dm', False),
        ('ZU10', '2.0.a', 'ZU10_V2.0.a.DeCon', False),
    ]
    assert rc == 0 and listing(out) == want, listing(out)
    assert all(p == os.path.join(folder, n) for _, _, n, p, _ in out['models']), out['models']
    rc, out = cli('list', folder, 4)
    assert [n for _, _, n, _ in listing(out)] == [w[2] for w in want if w[2].endswith('.DeCon')], out
    rc, out = cli('list-type', folder, 'KSR-F400')
    assert [w[2] for w in want if w[0] == 'KSR-F400'] == [n for _, _, n, _ in listing(out)], out

    # The right file is found and loaded, from every kind of file.
    for version, name, compressed in (('1.20', 'KSR-F400_V1.20.dm', False), ('1.21', 'KSR-F400_V1.21.dm_c', True),
                                      ('1.22', 'KSR-F400_V1.22.DeCon', False),
                                      ('1.23', 'KSR-F400_V1.23_Download2.dm_c', True),
                                      ('1.24', 'KSR-F400_V1.24(2).DeCon', False)):
        rc, out = cli('find', folder, version, 'KSR-F400')
        assert rc == 0 and out['loaded'] and out['messages'] == [], (version, out)
        assert out['path'] == os.path.join(folder, name) and out['compressed'] == compressed, out
        assert out['versionContent'] == version and out['device'] == 'KSR-F400', out
        assert out['modelPath'] == out['path'], out

    # A damaged stream is refused, not loaded up to the damage; the load result stays as it was.
    rc, out = cli('find', folder, '1.30', 'KSR-F400')
    assert rc == 1 and not out['loaded'] and out['text'] == '<untouched>' and out['modelPath'] == '', out
    assert out['modelObject'], out
    rc, out = cli('read', os.path.join(folder, 'KSR-F400_V1.30.dm_c'))
    assert rc == 1 and out['length'] == 0, out
    # No zip archive: read as a plain text, which the model loader refuses.
    rc, out = cli('find', folder, '1.31', 'KSR-F400')
    assert rc == 1 and out['code'] == 6 and out['messages'] == [], out
    # A container that fails its checks is shown.
    rc, out = cli('find', folder, '1.32', 'KSR-F400')
    assert rc == 1 and len(out['messages']) == 1 and 'DeviceContainer' in out['messages'][0], out
    rc, out = cli('find', folder, '1.99', 'KSR-F400')
    assert rc == 1 and out['path'] == '<untouched>' and out['text'] == '<untouched>', out

    # Language variants and companions.
    rc, out = cli('load', os.path.join(folder, 'KSR-F400_V1.20.dm'))
    assert out['languages'] == [['DEU', md5(GERMAN)], ['FRA', md5(french)]], out['languages']
    assert out['deviceModel'] == md5(models['1.20']) and 'slvp' not in out, out
    rc, out = cli('load', os.path.join(folder, 'KSR-F400_V1.21.dm_c'))
    assert out['languages'] == [['DEU', md5(german121)]] and out['deviceModel'] == md5(models['1.21']), out
    rc, out = cli('load', os.path.join(folder, 'KSR-F400_V1.22.DeCon'))
    assert out['languages'] == [['deu', md5(GERMAN)]], out
    assert out['slvp'] == ['Feeder page', md5(PAGE)] and out['accessControl'] == ['Access', md5(ACCESS)], out
    assert 'masterICD' not in out and out['deviceModel'] == md5(models['1.22']), out

    for path, code, variant, from_container in (
            ('KSR-F400_V1.20.dm', 'DEU', 'KSR-F400_V1.20.dm_L_DEU', False),
            ('KSR-F400_V1.20.dm', 'FRA', 'KSR-F400_V1.20.dm_L_FRA', False),
            ('KSR-F400_V1.21.dm_c', 'DEU', 'KSR-F400_V1.21.dm_L_DEU_c', False),
            ('KSR-F400_V1.22.DeCon', 'DEU', '', True)):
        rc, out = cli('load-language', os.path.join(folder, path), code)
        expected = os.path.join(folder, variant) if variant else ''
        assert out['path'] == expected and out['fromContainer'] == from_container, (path, code, out)
        # The French variant is only there compressed, beside a plain model that names it plain.
        assert (rc == 0) == (code != 'FRA') and out['languageLoaded'] == (code != 'FRA'), (path, code, out)

    # The older line: the latest build per two-part version, below the maker's TML3SL folder.
    data = os.path.join(folder, 'data')
    older = os.path.join(data, 'Vok', 'Kestrion', 'DeviceModels', 'TML3SL')
    os.makedirs(older)
    for build in ('05', '07'):
        device_container(os.path.join(older, 'M1_V0102.0304.%s.DeCon' % build),
                         [('DeviceModel', model('M1', '0102.0304.' + build))])
    write(older, 'M1_V0102.0304.09.dm', model('M1', '0102.0304.09'))
    rc, out = cli('list', older, 1)
    assert listing(out) == [('M1', '0102.0304', 'M1_V0102.0304.07.DeCon', False)], out
    rc, out = run_env({'XDG_DATA_HOME': data}, 'find', folder, '0102.0304', 'M1', '--maker', 'Vok')
    assert rc == 0 and out['versionContent'] == '0102.0304.07', out
    print('repository: %d files listed, found and loaded as expected' % len(want))
    return 0


if __name__ == '__main__':
    sys.exit(main())
