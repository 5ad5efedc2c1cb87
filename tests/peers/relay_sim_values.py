#!/usr/bin/env python3
"""The values the simulated relay answers with GetValue, asked with xmlrpc.client.

    relay_sim_values.py ADDRESS_1 ADDRESS_2

- sequences: with --sequence a value answers its texts in turn ("?" among them) and then keeps the
  last; a value without one answers the same at every request;
- measured values: every measured value of the sample relay and of a model of
  tools/gen_model.py --list-rows answers a text, a float with a unit as "number unit" with the
  decimals of its maximum and the unit's text, a time stamp named by a timeRef as 17 digits.

The expectations come from the model files read here with ElementTree. The relay listens on
ADDRESS_1 and ADDRESS_2 (127.0.6.N) on free ports. Python standard library only.
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import xmlrpc.client

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from ostrel_hash_peer import app_object_id  # noqa: E402

RELAY = os.path.join(HERE, 'relay_sim.py')
GEN = os.path.join(HERE, '..', '..', 'tools', 'gen_model.py')
SAMPLE = os.path.join(HERE, '..', '..', 'samples', 'devicemodels', 'KSR-F400_V1.20.dm')


def key(path):
    return str(app_object_id(('/' + path).encode('utf-8')))


class Relay:
    """relay_sim.py on an address of its own; it stops when the test closes its standard input."""

    def __init__(self, address, *options):
        self.process = subprocess.Popen([sys.executable, RELAY, '--address', address, '--lifetime', '60', *options],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline().split()
        if line[:1] != ['port']:
            self.close()
            raise SystemExit('the relay did not start: %r' % line)
        self.proxy = xmlrpc.client.ServerProxy('http://%s:%s' % (address, line[1]))

    def get(self, paths):
        return getattr(self.proxy, 'Value_B.GetValue')(*[key(p) for p in paths])

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=30)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def measured(model_path):
    """(path below the module section, expected pattern) of every measured value without a default."""
    root = ET.parse(model_path).getroot()
    mdm = next(e for e in root if e.get('type') == 'sectionMDM')
    units = {'%s/%s' % (s.tag, u.tag): u.get('shortText', '') for s in root if s.get('type') == 'sectionUnits'
             for u in s}
    times = {e.get('timeRef').strip('/') for e in root.iter() if e.get('timeRef')}
    out = []

    def walk(element, names):
        for child in element:
            path = names + [child.tag]
            if child.get('mode') == 'value' and child.get('default') is None:
                kind = child.get('type')
                if kind == 'float':
                    limit = child.get('max', '')
                    decimals = len(limit.split('.')[1]) if '.' in limit else 1
                    unit = units.get(child.get('unitRef', ''), '')
                    pattern = r'\d+\.\d{%d}' % decimals + (' ' + re.escape(unit) if unit else '')
                elif mdm.tag + '/' + '/'.join(path) in times:
                    pattern = r'20\d{15}'
                elif kind == 'integer':
                    unit = units.get(child.get('unitRef', ''), '')
                    pattern = r'\d+' + (' ' + re.escape(unit) if unit else '')
                else:
                    pattern = r'.+'
                out.append(('/'.join(path), pattern))
            walk(child, path)
    walk(mdm, [])
    return out


def check_answers(what, relay, values, failures):
    answers = relay.get([p for p, _ in values])
    if len(answers) != len(values):
        failures.append('%s: %d answers for %d values' % (what, len(answers), len(values)))
        return
    for (path, pattern), answer in zip(values, answers):
        if not re.fullmatch(pattern, answer):
            failures.append('%s: %s answers %r, not %s' % (what, path, answer, pattern))
    # The same texts at the next request.
    if relay.get([p for p, _ in values]) != answers:
        failures.append('%s: measured values changed between two requests' % what)


def main():
    first, second = sys.argv[1:3]
    failures = []
    steady = 'Device/General/Location'
    with Relay(first, '--sequence', 'Meas/Values/IL1=12.5 A|?|13.0 A', '--sequence',
               'Device/Commands/ControlAuthority=local', '--value', 'Meas/Values/IL1@0=99.9 A') as relay:
        got = [relay.get(['Meas/Values/IL1', steady, 'Device/Commands/ControlAuthority']) for _ in range(5)]
        want = [['12.5 A', 'Feeder 1', 'local'], ['?', 'Feeder 1', 'local'], ['13.0 A', 'Feeder 1', 'local'],
                ['13.0 A', 'Feeder 1', 'local'], ['13.0 A', 'Feeder 1', 'local']]
        if got != want:
            failures.append('sequence: answers %r, expected %r' % (got, want))
        values = measured(SAMPLE)
        if len(values) < 40 or not any(p.endswith('Imax_Time') for p, _ in values):
            failures.append('sample: %d measured values, the time stamp of the maximum among them: %s'
                            % (len(values), any(p.endswith('Imax_Time') for p, _ in values)))
        check_answers('sample', relay, [v for v in values if v[0] != 'Meas/Values/IL1'], failures)

    with tempfile.TemporaryDirectory(prefix='relay-values-') as folder:
        model = os.path.join(folder, 'KSR-L250_V1.0.dm')
        subprocess.run([sys.executable, GEN, '--list-rows', '250', '--out', model], check=True, timeout=120)
        values = measured(model)
        if len(values) != 250:
            failures.append('list rows: %d measured values in the generated model' % len(values))
        with Relay(second, '--model', model) as relay:
            check_answers('list rows', relay, values, failures)
    for failure in failures[:20]:
        print(failure)
    print('relay values: %s' % ('FAILED' if failures else 'ok'))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
