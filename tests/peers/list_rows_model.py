#!/usr/bin/env python3
"""The value-list model of tools/gen_model.py --list-rows, read here with ElementTree, and the
parameter file that the program's own code makes of it.

    list_rows_model.py MAKE_SAMPLE_PARAMETER_FILE

- the model is checksummed, its references resolve, and its menu holds one folder with the entry
  lists "Settings" and "Measured" (mode "parameter") of N entries each: settings of every kind
  the generator mixes, every tenth adaptive with both adaptive sets in use, measured floats with a
  unit in the section of values; the same N gives the same bytes; N outside 10 to 100,000 is
  refused;
- make_sample_parameter_file loads the model with the program's model code and writes a parameter
  document that holds every setting with its default.

Python standard library only.
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

GEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools', 'gen_model.py')

failures = []


def fail(message):
    failures.append(message)
    print('FAIL:', message)


def gen(*args):
    return subprocess.run([sys.executable, GEN, *args], capture_output=True, text=True, timeout=120)


def checksummed(data):
    body, tail = data[:-65], data[-65:]
    m = re.fullmatch(rb'<!--CHECKSUM:([0-9a-f]{32}) LENGTH:(\d{8})-->\n', tail)
    return bool(m) and m.group(1).decode() == hashlib.md5(body).hexdigest() and int(m.group(2)) == len(body)


def check_model(path, rows):
    """The parameter elements of the settings list, by name, for the parameter file check."""
    data = open(path, 'rb').read()
    if not checksummed(data):
        fail('%d rows: the checksum line does not fit' % rows)
    root = ET.fromstring(data)
    by_path = {}

    def walk(element, prefix):
        by_path[prefix] = element
        for child in element:
            walk(child, prefix + '/' + child.tag)
    walk(root, '')

    def resolve(ref):
        return by_path.get('/' + ref.strip('/'))

    menu_tree = [e for e in root.iter() if e.get('mode') == 'menuTree']
    menu_root = [e for e in menu_tree[0].iter() if e.get('type') == 'root'] if menu_tree else []
    folders = [c for c in menu_root[0] if c.get('type') == 'folder'] if menu_root else []
    if len(folders) != 1:
        fail('%d rows: %d folders below the menu root, one expected' % (rows, len(folders)))
        return {}
    lists = {c.get('shortText'): c for c in folders[0]}
    if sorted(lists) != ['Measured values', 'Settings'] or any(
            c.get('type') != 'entryList' or c.get('mode') != 'parameter' for c in lists.values()):
        fail('%d rows: the folder holds %r' % (rows, [(c.tag, c.attrib) for c in folders[0]]))
        return {}
    settings = [resolve(e.get('entryRef', '')) for e in lists['Settings']]
    values = [resolve(e.get('entryRef', '')) for e in lists['Measured values']]
    if len(settings) != rows or len(values) != rows or None in settings or None in values:
        fail('%d rows: %d settings and %d measured entries that name an element'
             % (rows, len([s for s in settings if s is not None]), len([v for v in values if v is not None])))
        return {}
    parent = {child: node for node in root.iter() for child in node}
    units = {'/' + e.get('unitRef', '') for e in settings + values if e.get('unitRef')}
    if not units <= set(by_path):
        fail('%d rows: unit references %r do not resolve' % (rows, sorted(units - set(by_path))))
    for v in values:
        if v.get('mode') != 'value' or v.get('type') != 'float' or not v.get('unitRef') or \
                parent[v].get('type') != 'sectionValues':
            fail('%d rows: measured %s is %r in a %s' % (rows, v.tag, v.attrib, parent[v].get('type')))
            break
    kinds = {(s.get('type'), s.get('style'), s.get('localSet'), bool(s.get('unitRef'))) for s in settings}
    for kind in (('float', None, None, True), ('selection', None, None, False), ('bool', 'list', None, False),
                 ('float', None, 'true', True)):
        if kind not in kinds:
            fail('%d rows: no setting of kind %r' % (rows, kind))
    adaptive = [s for s in settings if s.get('localSet') == 'true']
    if len(adaptive) != rows // 10 or any(len(s.get('default', '').split()) != 3 for s in adaptive):
        fail('%d rows: %d adaptive settings, %d expected, each with three values' % (rows, len(adaptive), rows // 10))
    # Both adaptive sets in use: each switch's default is another item than the list's first.
    module = parent[parent[adaptive[0]]] if adaptive else None
    local_sets = [c for c in module if c.get('type') == 'sectionLocalSet'] if module is not None else []
    switches = [resolve(s.get('ref', '')) for s in local_sets[0]] if local_sets else []
    in_use = 0
    for switch in switches:
        items = resolve(switch.get('ref', '')) if switch is not None else None
        if items is not None and len(items) and switch.get('default') != items[0].tag:
            in_use += 1
    if in_use != 2:
        fail('%d rows: %d adaptive sets in use, two expected' % (rows, in_use))
    for s in settings:
        if s.get('type') in ('selection', 'bool') and s.get('ref'):
            items = [c.tag for c in resolve(s.get('ref'))]
            if s.get('default') not in items or s.get('min') not in items:
                fail('%d rows: %s names no item of its list' % (rows, s.tag))
                break
    return {s.tag: s.get('default') for s in settings + switches if s is not None}


def check_parameter_file(tool, model, defaults, folder):
    """The program loads the model and writes every setting with its default."""
    out = os.path.join(folder, 'list.KsnPara')
    done = subprocess.run([tool, model, out], capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        fail('make_sample_parameter_file: %s' % done.stderr.strip())
        return
    with zipfile.ZipFile(out) as container:
        document = ET.fromstring(container.read('Parameter'))
    written = {e.tag: (e.text or '') for e in document.iter() if len(e) == 0 and e.tag in defaults}
    if written != defaults:
        missing = sorted(set(defaults) - set(written))[:5]
        wrong = sorted(k for k in written if written[k] != defaults[k])[:5]
        fail('parameter file: %d of %d settings, missing %r, other values %r'
             % (len(written), len(defaults), missing, wrong))


def main():
    tool = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix='list-rows-') as folder:
        for rows in (10, 250):
            a, b = (os.path.join(folder, 'KSR-L%d_%s.dm' % (rows, n)) for n in 'ab')
            for out in (a, b):
                done = gen('--list-rows', str(rows), '--out', out)
                if done.returncode != 0:
                    fail('--list-rows %d: %s' % (rows, done.stderr.strip()))
                    return 1
            if open(a, 'rb').read() != open(b, 'rb').read():
                fail('--list-rows %d is not deterministic' % rows)
            defaults = check_model(a, rows)
            if rows == 250 and defaults:
                check_parameter_file(tool, a, defaults, folder)
        for rows in ('9', '100001'):
            done = gen('--list-rows', rows, '--out', os.path.join(folder, 'bad.dm'))
            if done.returncode == 0 or os.path.exists(os.path.join(folder, 'bad.dm')):
                fail('--list-rows %s accepted' % rows)
    print('list rows model: %s' % ('FAILED' if failures else 'ok'))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
