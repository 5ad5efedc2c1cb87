#!/usr/bin/env python3
"""Single-line pages written here (checksum, syntax, switchgear and page-element cases, previews as
Base64 of zlib-compressed bitmaps), decoded by our code against the sample relay: the verdicts and
the messages the user sees."""
import base64
import hashlib
import os
import struct
import sys
import tempfile
import zlib

from container_format import run

CLI = sys.argv[1]
SOURCE = os.environ.get('KESTRION_SOURCE_DIR') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
MODEL = os.path.join(SOURCE, 'samples', 'devicemodels', 'KSR-F400_V1.20.dm')
GERMAN = MODEL + '_L_DEU'
SAMPLE_PAGE = os.path.join(SOURCE, 'samples', 'singleline', 'KSR-F400_Feeder.slvp')
SYNTAX_TAIL = "' not supported.\r\nPlease update the application which supports this syntax format."

Q0 = {'name': 'Feeder breaker', 'ref': '/Ctrl_Q0', 'type': 'sgCircuitBreaker', 'sgType': 'circuitBreaker'}
Q1 = {'name': 'Busbar disconnector', 'ref': 'Ctrl_Q1', 'type': 'sgDisconnector', 'sgType': 'disconnector'}


def checksummed(body: bytes) -> bytes:
    return body + b'<!--CHECKSUM:%s LENGTH:%08d-->\n' % (hashlib.md5(body).hexdigest().encode(), len(body))


def attributes(values):
    return ''.join(' %s="%s"' % (k, v) for k, v in values.items() if v is not None)


def page(switchgears=(Q0,), elements=(), preview=None, syntax='1', root_type='slvp', overloads=None):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<Page%s>' % attributes({'type': root_type, 'versionSyntax': syntax, 'device': 'KSR-F400'}),
             '\t<Switchgears type="sectionControlModule">']
    for i, switchgear in enumerate(switchgears):
        if overloads and i == 0:
            lines.append('\t\t<S%d%s>' % (i, attributes(switchgear)))
            lines.append('\t\t\t<Texts type="sectionOverload">')
            lines += ['\t\t\t\t<T%d type="overload"%s/>' % (j, attributes({'from': f, 'to': t}))
                      for j, (f, t) in enumerate(overloads)]
            lines += ['\t\t\t</Texts>', '\t\t</S%d>' % i]
        else:
            lines.append('\t\t<S%d%s/>' % (i, attributes(switchgear)))
    lines.append('\t</Switchgears>')
    lines.append('\t<Elements type="sectionPageElements">')
    lines += ['\t\t<%s%s/>' % (name, attributes({'type': kind, 'ref': ref})) for name, kind, ref in elements]
    lines.append('\t</Elements>')
    if preview is not None:
        lines.append('\t<Preview%s/>' % attributes({'type': 'sectionPreview', 'data': preview}))
    lines.append('</Page>')
    return checksummed(('\n'.join(lines) + '\n').encode('utf-8'))


def bitmap(width=4, height=2):
    rows = b''.join(bytes([0, 0, 255] * width) for _ in range(height))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 0, 0, 0, 0)
    return struct.pack('<2sIHHI', b'BM', 54 + len(rows), 0, 0, 54) + info + rows


class Decoder:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def __call__(self, text, *options, model=MODEL):
        self.count += 1
        path = os.path.join(self.folder, 'page%d.slvp' % self.count)
        with open(path, 'wb') as f:
            f.write(text)
        args = [path] + (['--model', model] if model else []) + list(options)
        rc, out = run(CLI, *args)
        assert (rc == 0) == out['valid'], out
        assert out['messages'] == [], out
        return out


def failed(out, message=None):
    """A failed load always says why."""
    assert not out['valid'] and out['errorText'], out
    if message is not None:
        assert out['errorText'] == message, (out['errorText'], message)


def main():
    with tempfile.TemporaryDirectory(prefix='slvp-pages-') as folder:
        return check(Decoder(folder), folder)


def check(decode, folder):
    with open(SAMPLE_PAGE, 'rb') as f:
        sample = f.read()
    out = decode(sample, '--language', GERMAN)
    assert out['valid'] and out['errorText'] == '', out
    assert [s['typeText'] for s in out['switchgears']] == ['Trennschalter', 'Leistungsschalter', 'Erdungsschalter'], out
    assert [m[0] for m in out['modules']] == ['Ctrl_Q0', 'Ctrl_Q1', 'Ctrl_Q8'], out['modules']

    # Intact, supported, of the right kind.
    good = page()
    assert decode(good)['valid']
    digit = good.index(b'CHECKSUM:') + 9
    flipped = good[:digit] + (b'1' if good[digit:digit + 1] != b'1' else b'2') + good[digit + 1:]
    failed(decode(flipped), 'Missing or invalid checksum!')
    failed(decode(good[:-65] + good[-65:].replace(b'CHECKSUM:', b'CHECKSUM;')), 'Missing or invalid checksum!')
    failed(decode(good.replace(b'Feeder breaker', b'Feeder Breaker')), 'Missing or invalid checksum!')
    for syntax in ('2', '0', 'abc', '-1', '1x'):
        out = decode(page(syntax=syntax))
        if syntax == '1x':
            assert out['valid'], out
        else:
            failed(out, "Syntax format '" + syntax + SYNTAX_TAIL)
    failed(decode(page(syntax=None)))
    failed(decode(page(syntax='')))
    failed(decode(page(root_type='page')))
    failed(decode(page(root_type=None)))
    failed(decode(good[:len(good) // 2]))
    failed(decode(b''))
    failed(decode(b'<?xml version="1.0"?>\n<P type="slvp" versionSyntax="1"/>\n'), 'Missing or invalid checksum!')
    failed(decode(b'\xff\xfe<\x00'))

    # Switchgears.
    failed(decode(page(switchgears=[dict(Q0, sgType=None), dict(Q1, sgType=None)])),
           'No Switchgear available.\r\nAt least one Switchgear is necessary.')
    failed(decode(page(switchgears=[dict(Q0, ref='')])),
           'No Switchgear available.\r\nAt least one Switchgear is necessary.')
    out = decode(page(switchgears=[dict(Q0, name=''), dict(Q0, ref='Ctrl_Q0', sgType=None), Q1]))
    assert out['valid'] and [s['name'] for s in out['switchgears']] == ['', 'Busbar disconnector'], out
    out = decode(page(switchgears=[dict(Q0, sgType='gasInsulated'), Q1]))
    failed(out)
    first = out['switchgears'][0]
    assert first['message'] == 'Type not found for this switchgear' and first['typeText'] == 'gasInsulated', first
    assert first['instanceFound'] and first['typeParameterPath'] == '', first
    assert out['switchgears'][1]['message'] == '' and 'Type not found' in out['errorText'], out
    out = decode(page(switchgears=[dict(Q0, ref='//Ctrl_Q0'), dict(Q1, ref='Ctrl_Q9')]))
    failed(out)
    assert [s['message'] for s in out['switchgears']] == ['Instance not found in DeviceModel'] * 2, out
    assert not any(s['instanceFound'] for s in out['switchgears']), out
    out = decode(page(overloads=[('Ctrl_Q0/DDI/Q0_Open', 'Ctrl_Q0'), ('Ctrl_Q0/DDI/Q0_Close', None)]))
    assert out['switchgears'][0]['overloads'] == [['Ctrl_Q0/DDI/Q0_Open', 'Ctrl_Q0'], ['Ctrl_Q0/DDI/Q0_Close', '']], out

    # Page elements: only states and values are checked, each with at most one message, in order.
    out = decode(page(elements=[('Bad', 'peValue', 'Meas/Values/Nowhere'), ('Lamp', 'peState', 'Prot_I1/DDI/I1_Trip'),
                                ('Amps', 'peValue', 'Meas/Values/IL1'), ('Command', 'peCommand', 'Nowhere'),
                                ('Reset', 'peValue', 'Device/Commands/ResetLatched')]))
    failed(out, "Page element 'Bad' has an invalid Reference: 'Meas/Values/Nowhere'\r\n")
    out = decode(page(elements=[('Lamp', 'peState', 'Meas/Values/IL1'), ('Value', 'peValue', 'Prot_I1/DDI/I1_Trip'),
                                ('Empty', 'peValue', None)]))
    failed(out, "Page element 'Lamp' does not reference to a state: 'Meas/Values/IL1'\r\n"
                "Page element 'Value' does not reference to a value: 'Prot_I1/DDI/I1_Trip'\r\n"
                "Page element 'Empty' does not reference to a value: ''\r\n")
    out = decode(page(elements=[('Arc', 'peState', 'Prot_ARC/DDI/ARC_Trip'),
                                ('ArcLevel', 'peValue', 'Prot_ARC/Set/ARC_CurrentThreshold')]))
    failed(out, "Page element 'Arc' does not reference to an installed module: 'Prot_ARC/DDI/ARC_Trip'\r\n"
                "Page element 'ArcLevel' does not reference to a value: 'Prot_ARC/Set/ARC_CurrentThreshold'\r\n")
    # A failing switchgear and a failing element: both reasons reach the user.
    out = decode(page(switchgears=[dict(Q0, ref='Ctrl_Q9')], elements=[('Bad', 'peState', 'Nowhere')]))
    failed(out)
    assert 'Instance not found' in out['errorText'] and "Page element 'Bad'" in out['errorText'], out

    # Without the model, or with a model that has no switchgear modules.
    failed(decode(good, model=None))
    with open(MODEL, 'rb') as f:
        text = f.read()
    bare = checksummed(text[:-65].replace(b'slvp_SGTypeRef=', b'slvp_sgTypeRef='))
    bare_model = os.path.join(folder, 'bare.dm')
    with open(bare_model, 'wb') as f:
        f.write(bare)
    out = decode(good, model=bare_model)
    failed(out)
    assert out['switchgears'] == [] and out['modules'] == [], out

    # The preview is passed on as it is: Base64 of a zlib-compressed bitmap file.
    data = base64.b64encode(zlib.compress(bitmap())).decode()
    out = decode(page(preview=data))
    assert out['preview'] == data and zlib.decompress(base64.b64decode(out['preview']))[:2] == b'BM', out
    assert decode(page())['preview'] is None
    empty = decode(page(preview='')).get('preview')
    assert empty == '', empty
    no_data = page().replace(b'\t</Elements>\n', b'\t</Elements>\n\t<P type="sectionPreview"/>\n')
    out = decode(checksummed(no_data[:-65]))
    assert out['preview'] == '', out

    # Resolving: the page's names and types go in, modules the page leaves out get their first type.
    out = decode(page(switchgears=[Q1], overloads=[('Ctrl_Q1/DDI/Q1_Open', 'Ctrl_Q1')]), '--language', GERMAN,
                 '--resolve', '0')
    assert out['complete'] and out['failedSteps'] == [], out
    assert out['values'] == {'/root/MDM/Ctrl_Q0/Settings/Q0_Type': 'circuitBreaker',
                             '/root/MDM/Ctrl_Q1/Settings/Q1_Type': 'disconnector',
                             '/root/MDM/Ctrl_Q8/Settings/Q8_Type': 'circuitBreaker'}, out['values']
    assert out['texts'] == [['Ctrl_Q1', 'Busbar disconnector'], ['Ctrl_Q1/DDI/Q1_Open', 'Busbar disconnector']], out
    out = decode(sample, '--language', GERMAN, '--resolve', '1')
    assert out['complete'] and out['values']['/root/MDM/Ctrl_Q8/Settings/Q8_Type'] == 'earthingSwitch', out
    # Steps that cannot apply are named: an unknown type has no parameter, a text without variant no place.
    out = decode(page(switchgears=[dict(Q0, sgType='gasInsulated')]), '--resolve', '0')
    assert not out['complete'], out
    assert out['failedSteps'] == ["name 'Feeder breaker' of '/Ctrl_Q0'", "switchgear type 'gasInsulated' of '/Ctrl_Q0'"], out
    print('%d single-line pages decoded with the expected verdicts and messages' % decode.count)
    return 0


if __name__ == '__main__':
    sys.exit(main())
