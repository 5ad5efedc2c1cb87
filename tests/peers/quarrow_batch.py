#!/usr/bin/env python3
"""Quarrow run unattended, as a script would run it, and checked from the outside.

    quarrow_batch.py QUARROW

Each run gets a settings, data and state folder of its own (XDG_CONFIG_HOME, XDG_DATA_HOME,
XDG_STATE_HOME). The parameter files it writes are read with zipfile and hashlib (container digest
and the document's checksum line), the CSV export with codecs and csv. Python standard library
only.
"""
import codecs
import csv
import hashlib
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

SOURCE = os.environ.get('KESTRION_SOURCE_DIR') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
MODEL = os.path.join(SOURCE, 'samples', 'devicemodels', 'KSR-F400_V1.20.dm')
TYPE_CODE = 'KSR-F400A1VA0R'
MODBUS_ADDRESS = '/root/MDM/Comm_Modbus/Settings/Modbus_Address'
LOCATION = '/root/MDM/Device/General/Location'
DEVICE_NAME = '/root/MDM/Device/General/DeviceName'


def md5(data):
    return hashlib.md5(data).hexdigest()


def launch(quarrow, folder, *options):
    env = dict(os.environ)
    for name in ('XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'XDG_STATE_HOME'):
        env[name] = os.path.join(folder, name.lower())
    env.pop('QUARROW_PASSWORD', None)
    return subprocess.run([quarrow, *options, '/quit'], capture_output=True, text=True, timeout=120, env=env,
                          cwd=folder)


def run(quarrow, folder, *options):
    result = launch(quarrow, folder, *options)
    return result.returncode, result.stderr


def log_text(folder):
    with open(os.path.join(folder, 'xdg_state_home', 'Vok', 'omnivel_.log'), encoding='utf-8') as log:
        return log.read()


def checksummed(text):
    """The document's last line holds the MD5 of everything before it and its length."""
    match = re.search(rb'<!--CHECKSUM:([0-9a-f]{32}) LENGTH:(\d{8})-->\n?$', text)
    if not match:
        return False
    body = text[:match.start()]
    return md5(body) == match.group(1).decode() and len(body) == int(match.group(2))


def read_container(path):
    with zipfile.ZipFile(path) as archive:
        assert archive.testzip() is None, path
        entries = {name: archive.read(name) for name in archive.namelist()}
    assert list(entries)[-1] == 'MetaData', list(entries)
    meta = entries['MetaData']
    assert checksummed(meta), 'MetaData checksum'
    digest = re.search(rb'checksumContainerData="([0-9a-f]{32})"', meta).group(1).decode()
    order = ['Parameter', 'DeviceModel', 'SLVP', 'MasterICD', 'DeviceModel_AccessControlConfig']
    covered = b''.join(entries[n] for n in order if n in entries)
    covered += b''.join(entries[n] for n in entries if n.startswith('DeviceModel_l_'))
    assert md5(covered) == digest, 'container data digest'
    assert checksummed(entries['Parameter']), 'parameter document checksum'
    return entries


def value_of(document, path, set_number='0'):
    """The text of a value element of the parameter document, by its model path."""
    parts = path.split('/')[2:]
    text = document.decode('utf-8')
    name = parts[-1]
    match = re.search(r'<%s>([^<]*)</%s>' % (re.escape(name), re.escape(name)), text)
    return match.group(1) if match else None


def read_csv(path):
    with open(path, 'rb') as f:
        raw = f.read()
    assert raw[:2] == codecs.BOM_UTF16_LE
    text = raw[2:].decode('utf-16-le')
    assert '\r' not in text and text.endswith('\n')
    return list(csv.reader(io.StringIO(text, newline='')))


def main():
    quarrow = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix='quarrow-batch-') as folder:
        new_file = os.path.join(folder, 'feeder.KsnPara')
        csv_file = os.path.join(folder, 'feeder.csv')
        list_file = os.path.join(folder, 'values.txt')

        # A new parameter file with a type code and a value, then values from a list file and the
        # CSV export of the saved file.
        code, err = run(quarrow, folder, '/newFile:' + new_file, '/deviceModel:' + MODEL, '/typeCode:' + TYPE_CODE,
                        '/paraKey:' + MODBUS_ADDRESS, '/paraValue:17')
        assert code == 0, (code, err)
        entries = read_container(new_file)
        assert entries['DeviceModel'] == open(MODEL, 'rb').read()
        assert value_of(entries['Parameter'], MODBUS_ADDRESS) == '17'
        with open(list_file, 'wb') as f:
            f.write(('# from a script\r\n%s Bay\u00a07 0\r\n%s Feeder-north\n\nlater line, not read\n'
                     % (LOCATION, DEVICE_NAME)).encode('utf-8'))
        code, err = run(quarrow, folder, '/file:' + new_file, '/paraListFile:' + list_file, '/saveParameter',
                        '/exportCSV:' + csv_file)
        assert code == 0, (code, err)
        # The list ends at its first empty line; the lines after it are not passed over in silence.
        log = log_text(folder)
        assert '1 line(s) after the first empty line were not processed' in log
        assert '[COmnivelApp::InitInstance] Hello plog! \n' in log, log[:300]
        entries = read_container(new_file)
        assert value_of(entries['Parameter'], LOCATION) == 'Bay\u00a07'
        assert value_of(entries['Parameter'], DEVICE_NAME) == 'Feeder-north'
        rows = read_csv(csv_file)
        assert rows[0][:4] == ['Name', 'Set Number', 'Value', 'Unit'] and rows[0][4] == 'Device = KSR-F400 1.20', rows[0]
        names = {row[0]: row for row in rows[1:]}
        location = [row for name, row in names.items() if name.endswith('Location')]
        assert location and location[0][1:3] == ['0', 'Bay\u00a07'], location
        assert all(len(row) == 4 for row in rows[1:])

        # All in one run: the new file takes the type code; the list file and the other actions on
        # an opened file need the option file, and a run without it says that it left them out. The
        # type code alone leaves an implausible value, so the file is written with code 3.
        one = os.path.join(folder, 'one.KsnPara')
        one_csv = os.path.join(folder, 'one.csv')
        code, err = run(quarrow, folder, '/newFile:' + one, '/deviceModel:' + MODEL, '/typeCode:' + TYPE_CODE,
                        '/paraListFile:' + list_file, '/exportCSV:' + one_csv)
        assert code == 3, (code, err)
        entries = read_container(one)
        assert entries['DeviceModel'] == open(MODEL, 'rb').read()
        assert value_of(entries['Parameter'], LOCATION) == 'Feeder 1'
        rows = read_csv(one_csv)
        assert rows[0][4] == 'Device = KSR-F400 1.20', rows[0]
        location = [row for row in rows[1:] if row[0].endswith('/Location')]
        assert location and location[0][1:3] == ['0', 'Feeder 1'], location
        assert 'The option paraListFile acts on the file named by the option file' in log_text(folder)

        # A new file and a file to open: the new data is written, and the question whether to save
        # it before the other file opens cannot be answered by anybody, so it is not asked again
        # and again: the new data stays, the run ends.
        before = open(new_file, 'rb').read()
        code, err = run(quarrow, folder, '/newFile:' + os.path.join(folder, 'two-files.KsnPara'),
                        '/deviceModel:' + MODEL, '/file:' + new_file)
        assert err.count('Save new data to a file?') == 1, err
        assert 'could not be saved and stays open' in log_text(folder)
        assert open(new_file, 'rb').read() == before
        read_container(os.path.join(folder, 'two-files.KsnPara'))

        # The trace console is standard output: its greeting, the header and the records of the
        # log, which goes to the file serviceTrace names, in CSV form for ".CSV" in any case.
        trace = os.path.join(folder, 'trace.CSV')
        result = launch(quarrow, folder, '/serviceTrace:' + trace, '/file:' + new_file)
        assert result.returncode == 0, (result.returncode, result.stderr)
        assert result.stdout.startswith('Hello Trace messages.!!!\n'), result.stdout[:200]
        assert 'Service Info from Application Omnivel, ' in result.stdout, result.stdout
        assert 'Entered into COmnivelApp::OpenDocumentFile' in result.stdout, result.stdout
        with open(trace, encoding='utf-8', newline='') as f:
            records = list(csv.reader(f, delimiter=';'))
        assert records[0] == ['Date', 'Time', 'Severity', 'TID', 'This', 'Function', 'Message'], records[0]
        assert records[1][5:] == ['COmnivelApp::InitInstance', 'Hello plog! '], records[1]
        assert any('Entered into COmnivelApp::OpenDocumentFile' in r[-1] for r in records[1:])

        # The exit codes a run without a device can give, each with the file it leaves.
        kept = os.path.join(folder, 'kept.KsnPara')
        shutil.copyfile(new_file, kept)
        kept_bytes = open(kept, 'rb').read()
        damaged = os.path.join(folder, 'damaged.dm')
        model = bytearray(open(MODEL, 'rb').read())
        model[model.index(b'Feeder 1')] = ord('f')
        open(damaged, 'wb').write(bytes(model))
        empty_list = os.path.join(folder, 'empty.txt')
        open(empty_list, 'wb').close()
        missing_folder = os.path.join(folder, 'no', 'such', 'folder')
        fresh = lambda name: os.path.join(folder, name)
        cases = [
            (1, ['/newFile:' + kept, '/deviceModel:' + MODEL]),
            (2, ['/newFile:' + fresh('two.KsnPara'), '/deviceModel:' + damaged]),
            # A file that does not open: the actions on it cannot be done, which is no success.
            (2, ['/file:' + fresh('missing.KsnPara'), '/paraKey:' + MODBUS_ADDRESS, '/paraValue:17']),
            (3, ['/newFile:' + fresh('three.KsnPara'), '/deviceModel:' + MODEL]),
            (4, ['/file:' + new_file, '/exportCSV:' + os.path.join(missing_folder, 'x.csv')]),
            # Without parameter data there is no list to export, which is no success either.
            (4, ['/exportCSV:' + fresh('nothing.csv')]),
            (5, ['/newFile:' + os.path.join(missing_folder, 'five.KsnPara'), '/deviceModel:' + MODEL,
                 '/paraKey:' + MODBUS_ADDRESS, '/paraValue:17']),
            (8, ['/file:' + new_file, '/paraKey:/root/MDM/No/Such/Value', '/paraValue:1']),
            (9, ['/newFile:' + fresh('nine.KsnPara'), '/deviceModel:' + os.path.join(folder, 'missing.dm')]),
            (10, ['/file:' + new_file, '/paraListFile:' + empty_list]),
            (11, ['/newFile:' + fresh('eleven.KsnPara'), '/deviceModel:' + MODEL, '/typeCode:KSR-F400Z9']),
            (3, ['/file:' + fresh('three.KsnPara'), '/checkParameter']),
            # Implausible data is never sent, and the run says why instead of reporting success.
            (3, ['/file:' + fresh('three.KsnPara'), '/sendParameter']),
            (6, ['/sendParameter']),
        ]
        for expected, options in cases:
            code, err = run(quarrow, folder, *options)
            assert code == expected, (expected, code, options, err)
            # Unattended, a message goes to standard error and nobody is waited for.
            assert expected not in (2, 3, 8, 11) or err, (expected, options)
        assert open(kept, 'rb').read() == kept_bytes, 'an existing new file stays untouched'
        assert not os.path.exists(fresh('two.KsnPara')) and not os.path.exists(fresh('eleven.KsnPara'))
        assert not os.path.exists(fresh('nine.KsnPara')) and not os.path.exists(fresh('nothing.csv'))
        read_container(fresh('three.KsnPara'))  # implausible data is still written


if __name__ == '__main__':
    main()
