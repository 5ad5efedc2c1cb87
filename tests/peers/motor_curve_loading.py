#!/usr/bin/env python3
"""Where the motor curve takes its decoder plug-in from: only from the program folder it is given,
never from the library search path (LD_LIBRARY_PATH) or the current folder, even when a library
under the plug-in's file name lies there. motor_curve_cli --record runs as its own process, since
the library search path is read when a process starts; the look-alike writes down that it was
loaded.

  motor_curve_loading.py MOTOR_CURVE_CLI LOOKALIKE_LIBRARY TREVALIN RECORD
"""
import os
import shutil
import subprocess
import sys
import tempfile


def run(cli, record, decoder_folder, cwd, environment):
    return subprocess.run([cli, '--record', record, '--decoder-folder', decoder_folder,
                           'Channel=/MDM/Motor/Values/IMotor', 'FLA1=100'], cwd=cwd, env=environment,
                          capture_output=True, text=True, timeout=60)


def main():
    cli, lookalike, trevalin, record = sys.argv[1:5]
    with tempfile.TemporaryDirectory(prefix='motor-curve-loading-') as folder:
        planted = os.path.join(folder, 'planted')
        program = os.path.join(folder, 'program')
        empty = os.path.join(folder, 'empty folder')
        for path in (planted, program, empty):
            os.makedirs(path)
        shutil.copyfile(lookalike, os.path.join(planted, 'Trevalin.so'))
        shutil.copyfile(trevalin, os.path.join(program, 'Trevalin.so'))
        note = os.path.join(folder, 'note')
        environment = dict(os.environ, LD_LIBRARY_PATH=planted, MOTOR_CURVE_LOOKALIKE_NOTE=note)

        def noted():
            if not os.path.exists(note):
                return []
            with open(note) as f:
                lines = f.read().split()
            os.remove(note)
            return lines

        # The look-alike on the search path and in the current folder; the program folder holds
        # no plug-in: not found, and the look-alike never loaded.
        result = run(cli, record, empty, planted, environment)
        assert result.returncode == 1, result
        assert result.stderr.strip() == "Decoder DLL '%s' not found" % os.path.join(empty, 'Trevalin.so'), result.stderr
        assert noted() == [], 'the look-alike was loaded'

        # The real plug-in in the program folder reads the record; the look-alike stays unloaded.
        result = run(cli, record, program, planted, environment)
        assert result.returncode == 0, result.stderr
        assert any(line.startswith('start,') for line in result.stdout.splitlines()), result.stdout[:2000]
        assert noted() == [], 'the look-alike was loaded beside the plug-in'

        # The look-alike as the program folder's plug-in: loaded and called, so the note works.
        result = run(cli, record, planted, folder, environment)
        assert result.returncode == 1, result
        assert result.stderr.strip() == 'Call of Decoder DLL Read Function fails!', result.stderr
        assert noted() == ['loaded', 'create'], 'the look-alike does not write its note'
    print('the plug-in comes from the program folder only')
    return 0


if __name__ == '__main__':
    sys.exit(main())
