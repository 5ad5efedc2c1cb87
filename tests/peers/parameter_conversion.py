#!/usr/bin/env python3
"""Saving parameter data, checked by python's zipfile and hashlib against what the sample models say.

Conversion: a plain 1.20 parameter document of the sample relay, written here, is saved as version
1.21 (the sample 1.21 model with one setting that no menu shows any more and one new setting with
a conversion value). Every value of the saved container must be the source's value merged into the
1.21 model's default word by word, the 1.21 default for a reset value, the default or conversion
value for an added one; deleted values are gone; the container's digests are sound.

Save As of a container written here to a new name: every entry but "Parameter" and "MetaData" is
copied byte for byte, and the MetaData names the same page and access-control configuration.
"""
import hashlib
import os
import re
import shutil
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

from container_format import check_tail, metadata, run

CLI = sys.argv[1]
SOURCE = os.environ.get('KESTRION_SOURCE_DIR') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SAMPLES = os.path.join(SOURCE, 'samples')
sys.path.insert(0, os.path.join(SOURCE, 'tools'))
import gen_model  # noqa: E402
import make_sample_container  # noqa: E402

NTP = '/root/MDM/Device/Clock/NtpPollInterval/'
PORT = '/root/MDM/Comm_Modbus/Settings/Modbus_Port/'


def read(*parts):
    with open(os.path.join(*parts), 'rb') as f:
        return f.read()


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def merge_words(target, source):
    """The target's words, each taken from the source where it has one at that place."""
    def words(text):
        out = text.split(' ')
        if text.endswith(' '):
            out.pop()
        return out if text else []
    t, s = words(target), words(source)
    merged = ''
    for i, word in enumerate(t):
        if merged:
            merged += ' '
        merged += s[i] if i < len(s) else word
    return merged


def document_values(text, elements):
    """(value path with its trailing "/", set number) -> value text of every element of the
    document that is a parameter of the model (its elements by path)."""
    root = ET.fromstring(text)
    values = {}

    def walk(element, path, set_number):
        set_number = element.get('setNo', set_number)
        model = elements.get(path + '/')
        if model is not None and 'localId' in model.attrib:
            values[(path + '/', set_number)] = element.text or ''
            return
        for child in element:
            if isinstance(child.tag, str):
                walk(child, path + '/' + child.tag, set_number)
    for child in root:
        if child.tag != 'ImplausibleValues':
            walk(child, '/' + root.tag + '/' + child.tag, '0')
    return values


def model_elements(text):
    """Model path with "/" -> element of every element of the model."""
    root = ET.fromstring(text)
    out = {}

    def walk(element, path):
        for child in element:
            if isinstance(child.tag, str):
                p = path + '/' + child.tag
                out[p + '/'] = child
                walk(child, p)
    walk(root, '/' + root.tag)
    return out


def signature_paths(model):
    ref = next(e.get('ref') for e in ET.fromstring(model).iter() if e.get('with') == 'pathSignature')
    return '/root/' + ref + '/'


def container_digest(entries):
    """The data digest of a parameter container: its texts in the fixed order, variants last."""
    order = [entries.get(name, b'') for name in
             ('Parameter', 'DeviceModel', 'SLVP', 'MasterICD', 'DeviceModel_AccessControlConfig')]
    order += [data for name, data in entries.items() if re.match(r'DeviceModel_l_[a-z]{3}$', name)]
    return hashlib.md5(b''.join(order)).hexdigest()


def read_container(path):
    with zipfile.ZipFile(path) as archive:
        assert archive.testzip() is None, path
        entries = {info.filename: archive.read(info.filename) for info in archive.infolist()}
        names = [info.filename for info in archive.infolist()]
    element = check_tail(entries['MetaData'])
    assert 'checksumContainerData="%s"' % container_digest(entries) in element, element
    assert names[-1] == 'MetaData', names
    return entries, element


def source_document(model):
    root = make_sample_container.new_parameter_document(ET.fromstring(model))
    root.find('MDM/Device/Clock[@setNo="0"]/NtpPollInterval').text = '20'
    root.find('MDM/Comm_Modbus/Settings[@setNo="0"]/Modbus_Timeout').text = '15'
    root.find('MDM/Prot_I1/Set[@setNo="2"]/I1_Delay').text = '7.50'
    root.find('MDM/Prot_I1/Set[@setNo="3"]/I1_Delay').text = '12.25'
    return gen_model.checksummed_bytes(root)


def check_conversion(folder):
    models = os.path.join(folder, 'models')
    os.makedirs(models)
    for name in ('KSR-F400_V1.20.dm', 'KSR-F400_V1.20.dm_L_DEU', 'KSR-F400_V1.21.dm_L_DEU'):
        shutil.copy(os.path.join(SAMPLES, 'devicemodels', name), models)
    target_text = read(SAMPLES, 'devicemodels', 'KSR-F400_V1.21.dm').decode('utf-8')
    for old, new in (('<NtpPollInterval type="entry" entryRef="MDM/Device/Clock/NtpPollInterval"/>', ''),
                     ('default="rear" localId="3007"', 'default="rear" convertOnceNA="front" localId="3007"')):
        assert old in target_text, old
        target_text = target_text.replace(old, new, 1)
    target_path = os.path.join(models, 'KSR-F400_V1.21.dm')
    write(target_path, target_text.encode('utf-8'))
    gen_model.rewrite_with_checksum(target_path)
    target_model = read(target_path)

    source_model = read(models, 'KSR-F400_V1.20.dm')
    source = source_document(source_model)
    source_path = os.path.join(folder, 'Source.KsnPara')
    write(source_path, source)
    out = os.path.join(folder, 'Converted.KsnPara')
    rc, report = run(CLI, 'convert', source_path, models, '1.21', out)
    assert rc == 0 and report['result'], report
    assert report['messages'] == [
        'A different version type was selected!\n\nShall the "KSR-F400" parameter data be converted\n'
        'from version "1.20" to version "1.21" ?'], report['messages']
    assert report['convertResultShown'], report

    entries, element = read_container(out)
    assert entries['DeviceModel'] == target_model, 'DeviceModel is not the 1.21 model'
    assert entries['DeviceModel_l_deu'] == read(models, 'KSR-F400_V1.21.dm_L_DEU')
    assert 'MasterICD' in entries and entries['MasterICD'] == b'', 'the model has an IEC61850 module'
    assert 'SLVP' not in entries, 'neither the source nor the 1.21 model file has a page'

    elements = model_elements(target_model)
    saved = document_values(entries['Parameter'], elements)
    before = document_values(source, model_elements(source_model))
    signature = signature_paths(source_model)
    before = {key: value for key, value in before.items() if not key[0].startswith(signature)}
    saved_values = {key: value for key, value in saved.items() if not key[0].startswith(signature)}
    added = {(path, s): value for path, s, value in report['added']}
    deleted = {(path, s) for path, s, _ in report['deleted']}
    reset = {(path, s): value for path, s, value in report['reset']}

    assert reset == {(NTP, '0'): '20'}, reset
    carried = 0
    for key, value in before.items():
        if key not in saved_values:
            assert key in deleted, key
            assert key[0] not in elements, key
            continue
        assert key not in deleted, key
        carried += 1
        default = elements[key[0]].get('default', '')
        expected = default if key in reset else merge_words(default, value)
        assert saved_values[key] == expected, (key, saved_values[key], expected, value)
    assert carried == report['converted'], (carried, report['converted'])
    assert len(deleted) == len(before) - carried
    for key, value in saved_values.items():
        if key in before:
            continue
        assert key in added, key
        element = elements[key[0]]
        expected = element.get('convertOnceNA') or element.get('default', '')
        assert value == expected == added[key], (key, value, expected, added[key])
    assert saved_values[(PORT, '0')] == 'front'
    assert saved_values[('/root/MDM/Prot_I1/Set/I1_Delay/', '3')] == '12.25'
    assert saved_values[('/root/MDM/Comm_Modbus/Settings/Modbus_Timeout/', '0')] == '15'
    root = ET.fromstring(entries['Parameter'])
    assert root.get('versionContent') == '1.21' and root.get('device') == 'KSR-F400', root.attrib


def check_copy(folder):
    models = os.path.join(folder, 'models')
    model = read(SAMPLES, 'devicemodels', 'KSR-F400_V1.20.dm')
    german = read(SAMPLES, 'devicemodels', 'KSR-F400_V1.20.dm_L_DEU')
    page = read(SAMPLES, 'singleline', 'KSR-F400_Feeder.slvp')
    access = read(SAMPLES, 'accesscontrol', 'KSR-F400_AccessControl.xml')
    icd = b'<?xml version="1.0"?>\n<SCL><IED name="F400"/></SCL>\n'
    parameter = gen_model.checksummed_bytes(make_sample_container.new_parameter_document(ET.fromstring(model)))
    # In python's own order; the digest's order is fixed.
    written = [('DeviceModel_l_deu', german), ('MasterICD', icd), ('Parameter', parameter), ('DeviceModel', model),
               ('SLVP', page), ('DeviceModel_AccessControlConfig', access)]
    digest = container_digest(dict(written))
    meta = metadata([('versionSyntax', '2'), ('nameSLVP', 'Feeder'), ('nameAccessControlConfig', 'Access'),
                     ('checksumContainerData', digest), ('generator', 'python'), ('created', '20260101 10:00:00')])
    source_path = os.path.join(folder, 'Original.KsnPara')
    with zipfile.ZipFile(source_path, 'w', zipfile.ZIP_DEFLATED) as archive:
        for name, data in written + [('MetaData', meta)]:
            archive.writestr(name, data)
    out = os.path.join(folder, 'Copy.KsnPara')
    rc, report = run(CLI, 'save-as', source_path, models, out)
    assert rc == 0 and report['result'], report
    assert report['messages'] == [] and not report['convertResultShown'], report

    entries, element = read_container(out)
    for name, data in written:
        if name != 'Parameter':
            assert entries.get(name) == data, '%s differs after Save As' % name
    assert set(entries) == {name for name, _ in written} | {'MetaData'}, sorted(entries)
    assert 'nameSLVP="Feeder"' in element and 'nameAccessControlConfig="Access"' in element, element
    elements = model_elements(model)
    assert document_values(entries['Parameter'], elements) == document_values(parameter, elements)


def main():
    with tempfile.TemporaryDirectory(prefix='parameter-conversion-') as folder:
        check_conversion(folder)
        check_copy(folder)
    print('parameter_conversion: ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
