#!/usr/bin/env python3
"""Quarrow started as a person starts it, without /quit, checked from the outside.

    quarrow_window.py QUARROW

Without a display (no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM) it says so on standard error and
ends with a failure. On Qt's offscreen platform it opens the sample parameter file named on its
command line and keeps running in its event loop: the log shows the open completed and the process
is still there, until this script ends it. Each run has settings, data and state folders of its
own. Python standard library only.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

SOURCE = os.environ.get('KESTRION_SOURCE_DIR') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SAMPLE = os.path.join(SOURCE, 'samples', 'parameterfiles', 'KSR-F400_V1.20.KsnPara')


def environment(folder, **extra):
    env = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
    for name in ('XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'XDG_STATE_HOME'):
        env[name] = os.path.join(folder, name.lower())
    env.update(extra)
    return env


def main():
    quarrow = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix='quarrow-window-') as folder:
        done = subprocess.run([quarrow, '/file:' + SAMPLE], capture_output=True, text=True, timeout=120,
                              env=environment(folder), cwd=folder)
        if done.returncode == 0:
            failures.append('without a display the exit code is 0')
        if 'no display' not in done.stderr:
            failures.append('without a display standard error does not say so: %r' % done.stderr[-500:])

        log = os.path.join(folder, 'xdg_state_home', 'Vok', 'omnivel_.log')
        process = subprocess.Popen([quarrow, '/file:' + SAMPLE, '/nologo'], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, env=environment(folder, QT_QPA_PLATFORM='offscreen'),
                                   cwd=folder)
        opened = False
        deadline = time.monotonic() + 90
        while time.monotonic() < deadline and process.poll() is None:
            if os.path.exists(log):
                with open(log, encoding='utf-8', errors='replace') as f:
                    if 'Exited from  COmnivelApp::OpenDocumentFile' in f.read():
                        opened = True
                        break
            time.sleep(0.1)
        running = process.poll() is None
        if running:
            process.send_signal(signal.SIGTERM)
        try:
            _, errors = process.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            _, errors = process.communicate()
        if not opened:
            failures.append('offscreen: the log does not show the sample opened')
        if not running:
            failures.append('offscreen: Quarrow ended by itself (%s): %s' % (process.returncode, errors[-800:]))
    for failure in failures:
        print(failure)
    print('quarrow window: %s' % ('FAILED' if failures else 'ok'))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
