#!/usr/bin/env python3
"""Passwords given to Quarrow on its command line or in its environment are written nowhere.

    quarrow_passwords.py QUARROW

Runs Quarrow unattended with the options password and connectionPassword and the variables
QUARROW_PASSWORD and QUARROW_CONNECTION_PASSWORD, each with a text of its own, in folders of its
own (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_STATE_HOME, the working folder), then looks for those
texts in every file the runs left there (settings, log, trace, parameter files, as stored and
inflated) and in their output. Python standard library only.
"""
import os
import subprocess
import sys
import tempfile
import zipfile

SOURCE = os.environ.get('KESTRION_SOURCE_DIR') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
MODEL = os.path.join(SOURCE, 'samples', 'devicemodels', 'KSR-F400_V1.20.dm')
TYPE_CODE = 'KSR-F400A1VA0R'
MODBUS_ADDRESS = '/root/MDM/Comm_Modbus/Settings/Modbus_Address'
SECRETS = {
    'option password': 'Pw-Option-7f3a',
    'option connectionPassword': 'Pw-Connection-91c2',
    'QUARROW_PASSWORD': 'Pw-Variable-5d0e',
    'QUARROW_CONNECTION_PASSWORD': 'Pw-ConnVariable-44b8',
}


def run(quarrow, folder, options, variables):
    env = dict(os.environ)
    for name in ('XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'XDG_STATE_HOME'):
        env[name] = os.path.join(folder, name.lower())
    env.update(variables)
    result = subprocess.run([quarrow, *options, '/quit'], capture_output=True, timeout=120, env=env, cwd=folder)
    return result.returncode, result.stdout + result.stderr


def contents(path):
    """The file's bytes, and for a zip container the bytes of every entry as well."""
    with open(path, 'rb') as f:
        data = f.read()
    pieces = [data]
    if data[:2] == b'PK':
        with zipfile.ZipFile(path) as archive:
            pieces += [archive.read(name) for name in archive.namelist()]
    return pieces


def main():
    quarrow = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix='quarrow-passwords-') as folder:
        new_file = os.path.join(folder, 'feeder.KsnPara')
        variables = {'QUARROW_PASSWORD': SECRETS['QUARROW_PASSWORD'],
                     'QUARROW_CONNECTION_PASSWORD': SECRETS['QUARROW_CONNECTION_PASSWORD']}
        runs = [
            (['/newFile:' + new_file, '/deviceModel:' + MODEL, '/typeCode:' + TYPE_CODE,
              '/paraKey:' + MODBUS_ADDRESS, '/paraValue:17', '/password:' + SECRETS['option password'],
              '/connectionPassword:' + SECRETS['option connectionPassword'],
              '/serviceTrace:' + os.path.join(folder, 'trace.csv')], variables, 0),
            # The variables alone, with the device actions a script would ask for.
            (['/file:' + new_file, '/receiveParameter', '/sendParameter', '/saveParameter', '/serviceInfo'],
             variables, None),
        ]
        outputs = []
        for options, env, expected in runs:
            code, output = run(quarrow, folder, options, env)
            outputs.append(output)
            if expected is not None and code != expected:
                failures.append('exit code %d of %s: %r' % (code, options[0], output[-500:]))
        if not os.path.exists(new_file):
            failures.append('no parameter file written')
        files = []
        for root, _, names in os.walk(folder):
            files += [os.path.join(root, name) for name in names]
        if not any(name.endswith('omnivel_.log') for name in files):
            failures.append('no log written: %r' % files)
        for label, secret in SECRETS.items():
            needle = secret.encode('utf-8')
            for path in files:
                if any(needle in piece for piece in contents(path)):
                    failures.append('%s found in %s' % (label, os.path.relpath(path, folder)))
            for output in outputs:
                if needle in output:
                    failures.append('%s found in the output' % label)
    for failure in failures:
        print('FAIL:', failure)
    print('failures:', len(failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
