#!/usr/bin/env python3
"""The sample relay family: the files made by tools/make_sample_family.py are those its sources
give, our code opens every one of them, and version 1.21 differs from 1.20 the way a conversion
needs (parameters added, removed, with other limits or defaults)."""
import hashlib
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

from container_format import run

CLI = sys.argv[1]
SOURCE = os.environ.get('KESTRION_SOURCE_DIR') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SAMPLES = os.path.join(SOURCE, 'samples')
MODELS = os.path.join(SAMPLES, 'devicemodels')
MADE = ['devicemodels/KSR-F400_V1.20.dm_c', 'devicemodels/KSR-F400_V1.20.dm_L_DEU_c',
        'devicemodels/KSR-F400_V1.20.dm_L_ENG', 'devicemodels/KSR-F400_V1.21.dm_L_ENG',
        'devicemodels/KSR-F400_V1.20.dm_L_ENG_c', 'devicemodels/KSR-F400_V1.20.CDT_C',
        'devicemodels/KSR-F400_V1.20.DeCon', 'olderline/MTR312_V0012.34FF.07.DeCon',
        'singleline/KSR-F400_Feeder.slvp', 'singleline/KSR-F400_Feeder.KsnPage',
        'singleline/KSR-F400_Feeder_Q8Disconnector.KsnPage', 'motor/KSR-M200_V1.00.dm_L_ENG']


def read(*parts):
    with open(os.path.join(*parts), 'rb') as f:
        return f.read()


def md5(data):
    return hashlib.md5(data).hexdigest()


def parameters(name):
    """Path of every parameter (an element with a localId) with its limits and default."""
    root = ET.fromstring(read(MODELS, name))
    out = {}

    def walk(element, path):
        for child in element:
            p = path + '/' + child.tag
            if 'localId' in child.attrib:
                out[p] = tuple(child.get(k) for k in ('min', 'max', 'default'))
            walk(child, p)
    walk(root, '')
    return out


def main():
    with tempfile.TemporaryDirectory(prefix='sample-family-') as folder:
        result = subprocess.run([sys.executable, os.path.join(SOURCE, 'tools', 'make_sample_family.py'),
                                 '--out', folder], capture_output=True, text=True, timeout=120)
        assert result.returncode == 0, result.stderr
        for name in MADE:
            assert read(folder, name) == read(SAMPLES, name), \
                '%s is not what its sources give: run tools/make_sample_family.py' % name

    model = read(MODELS, 'KSR-F400_V1.20.dm')
    german = read(MODELS, 'KSR-F400_V1.20.dm_L_DEU')
    # Beside the plain model the plain German file stands for its code; a second one of the same
    # code (the compressed copy) would clash with it in every container written from the model.
    # Each model is its own English variant.
    next_model = read(MODELS, 'KSR-F400_V1.21.dm')
    for name, text, languages in (('KSR-F400_V1.20.dm', model, [['DEU', md5(german)], ['ENG', md5(model)]]),
                                  ('KSR-F400_V1.20.dm_c', model, [['DEU', md5(german)], ['ENG', md5(model)]]),
                                  ('KSR-F400_V1.20.DeCon', model, [['deu', md5(german)], ['eng', md5(model)]]),
                                  ('KSR-F400_V1.21.dm', next_model,
                                   [['DEU', md5(read(MODELS, 'KSR-F400_V1.21.dm_L_DEU'))], ['ENG', md5(next_model)]])):
        rc, out = run(CLI, 'load', os.path.join(MODELS, name))
        assert rc == 0 and out['messages'] == [] and out['deviceModel'] == md5(text), (name, out)
        assert out['languages'] == languages, (name, out['languages'])
        rc, out = run(CLI, 'load-language', os.path.join(MODELS, name), 'DEU')
        assert rc == 0 and out['languageLoaded'], (name, out)
    rc, out = run(CLI, 'load', os.path.join(MODELS, 'KSR-F400_V1.20.DeCon'))
    assert out['slvp'] == ['KSR-F400_Feeder', md5(read(SAMPLES, 'singleline', 'KSR-F400_Feeder.slvp'))], out
    assert out['accessControl'] == ['KSR-F400_AccessControl',
                                    md5(read(SAMPLES, 'accesscontrol', 'KSR-F400_AccessControl.xml'))], out
    master_icd = read(SAMPLES, 'iec61850', 'KSR-F400_V1.20_MasterICD.xml')
    assert out['masterICD'] == md5(master_icd), out
    assert zlib.decompress(read(MODELS, 'KSR-F400_V1.20.CDT_C')) == master_icd
    rc, out = run(CLI, 'list', MODELS, 0)
    assert [(t, v, n) for t, v, n, _, _ in out['models']] == [
        ('KSR-F400', '1.20', 'KSR-F400_V1.20.DeCon'), ('KSR-F400', '1.21', 'KSR-F400_V1.21.dm')], out

    old, new = parameters('KSR-F400_V1.20.dm'), parameters('KSR-F400_V1.21.dm')
    added, removed = set(new) - set(old), set(old) - set(new)
    changed = {p for p in set(old) & set(new) if old[p] != new[p]}
    assert len(old) >= 250 and added and removed and len(changed) >= 4, (len(old), added, removed, changed)
    print('sample family: %d parameters in 1.20, 1.21 adds %d, removes %d, changes %d' %
          (len(old), len(added), len(removed), len(changed)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
