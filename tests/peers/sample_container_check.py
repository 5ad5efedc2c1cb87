#!/usr/bin/env python3
"""The sample parameter file opens with our code and holds the sample relay's model, its German
variant and a checksummed parameter document of that model."""
import hashlib
import re
import subprocess
import sys
import zipfile

from container_format import md5, run


def checksummed(text: bytes) -> bool:
    match = re.search(rb'<!--CHECKSUM:([0-9a-f]{32}) LENGTH:([0-9]{8})-->\n$', text)
    return bool(match) and match.start() == len(text) - 65 and \
        match.group(1).decode() == hashlib.md5(text[:-65]).hexdigest()


def main():
    cli, sample, model = sys.argv[1:4]
    with open(model, 'rb') as f:
        model_text = f.read()
    with open(model + '_L_DEU', 'rb') as f:
        language_text = f.read()
    rc, out = run(cli, 'open-parameter', sample)
    assert rc == 0 and out['messages'] == [], out
    assert out['DeviceModel'] == md5(model_text), 'the sample holds another model: run tools/make_sample_parameter_file'
    # The English variant is the model itself: its own texts are English.
    assert out['languages'] == [['DeviceModel_l_deu', 'deu', md5(language_text)],
                                ['DeviceModel_l_eng', 'eng', md5(model_text)]], out['languages']
    assert subprocess.run(['unzip', '-tq', sample], capture_output=True, timeout=60).returncode == 0
    with zipfile.ZipFile(sample) as archive:
        parameter = archive.read('Parameter')
    assert checksummed(parameter), 'parameter document checksum'
    root = re.search(rb'<root [^>]*>', parameter).group(0)
    model_root = re.search(rb'<root [^>]*>', model_text).group(0)
    for key in (b'device', b'versionContent', b'versionSyntax'):
        value = re.search(key + rb'="([^"]*)"', model_root).group(1)
        assert key + b'="' + value + b'"' in root, (key, root)
    print('sample parameter file opens and matches the sample model')
    return 0


if __name__ == '__main__':
    sys.exit(main())
