#!/usr/bin/env python3
"""The sample device model, its language variant and the synthetic models of
tools/gen_model.py are checksummed, well-formed and match expected.json."""
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SRC = os.environ.get('KESTRION_SOURCE_DIR') or os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
SAMPLES = os.path.join(SRC, 'samples', 'devicemodels')
GEN = os.path.join(SRC, 'tools', 'gen_model.py')

failures = []


def fail(msg):
    failures.append(msg)
    print('FAIL:', msg)


def check_layout(name, data):
    """The checksum comment is the last 65 bytes and covers everything before it;
    the text is in the serialized layout (LF only, tabs, no blank before "/>")."""
    if len(data) < 65:
        fail('%s: shorter than the checksum line' % name)
        return
    body, tail = data[:-65], data[-65:]
    m = re.fullmatch(rb'<!--CHECKSUM:([0-9a-f]{32}) LENGTH:(\d{8})-->\n', tail)
    if not m:
        fail('%s: last 65 bytes are not the checksum line: %r' % (name, tail))
        return
    if m.group(1).decode() != hashlib.md5(body).hexdigest():
        fail('%s: checksum does not match' % name)
    if int(m.group(2)) != len(body):
        fail('%s: LENGTH %s, body has %d bytes' % (name, m.group(2).decode(), len(body)))
    if not body.startswith(b'<?xml version="1.0" encoding="UTF-8"?>\n'):
        fail('%s: does not begin with the UTF-8 declaration line' % name)
    if b'\r' in data:
        fail('%s: carriage return found' % name)
    if b' />' in body:
        fail('%s: blank before "/>"' % name)
    for no, line in enumerate(body.split(b'\n')[1:-1], start=2):
        if not re.fullmatch(rb'\t*<[^\s].*>', line):
            fail('%s:%d: not one tab-indented node per line: %r' % (name, no, line[:60]))
            break
    if not body.endswith(b'>\n'):
        fail('%s: root element line does not end with a line feed' % name)


def load(name, path):
    with open(path, 'rb') as f:
        data = f.read()
    check_layout(name, data)
    try:
        return data, ET.fromstring(data)
    except ET.ParseError as e:
        fail('%s: %s' % (name, e))
        sys.exit(1)


def element_paths(root):
    out = []

    def walk(e, p):
        out.append((p, tuple(k for k in e.attrib if k not in ('shortText', 'helpText', 'longText'))))
        for c in e:
            walk(c, p + '/' + c.tag)
    walk(root, '/' + root.tag)
    return out


def index(root):
    by_path, parent = {}, {}

    def walk(e, p):
        by_path[p] = e
        for c in e:
            parent[c] = e
            walk(c, p + '/' + c.tag)
    walk(root, '/' + root.tag)
    return by_path, parent


def resolve(root_path, ref):
    return ref if ref.startswith(root_path) else root_path + '/' + ref


def nearest_set(elem, parent):
    while elem is not None:
        if elem.get('setNo'):
            return elem.get('setNo')
        elem = parent.get(elem)
    return ''


def check_model_structure(name, root, sets):
    by_path, parent = index(root)
    mdm = [p for p, e in by_path.items() if e.get('type') == 'sectionMDM']
    if not mdm:
        fail('%s: no sectionMDM element' % name)
    menus = [p for p, e in by_path.items() if e.get('mode') == 'menuTree']
    if not menus or not any(e.get('type') == 'root' for p, e in by_path.items() if p.startswith(menus[0] + '/')):
        fail('%s: no menu tree with a root element' % name)
    if root.get('multiSets') != str(sets):
        fail('%s: multiSets %r' % (name, root.get('multiSets')))
    if not 2 <= int(root.get('versionSyntax', '0')) <= 17:
        fail('%s: versionSyntax %r' % (name, root.get('versionSyntax')))
    for attr in ('device', 'versionContent', 'multiSets', 'versionSyntax'):
        if not root.get(attr):
            fail('%s: main attribute %s missing' % (name, attr))
    # Every reference names an element, every entry's parameter has a set number
    # that fits its section.
    root_path = '/' + root.tag
    bad = []
    for p, e in by_path.items():
        for attr in ('entryRef', 'ref', 'unitRef', 'textRef', 'relatedParameter', 'timeRef'):
            if attr in e.attrib and resolve(root_path, e.get(attr)).rstrip('/') not in by_path:
                bad.append('%s %s=%s' % (p, attr, e.get(attr)))
        if 'attRef' in e.attrib and resolve(root_path, e.get('attRef').split('@')[0]).rstrip('/') not in by_path:
            bad.append('%s attRef=%s' % (p, e.get('attRef')))
        if e.get('type') in ('entry', 'ddiEntry', 'slvpEntry'):
            target = by_path.get(resolve(root_path, e.get('entryRef', '')))
            section = target
            while section is not None and section.get('based') != 'paraSet':
                section = parent.get(section)
            if section is not None:
                s = nearest_set(e, parent)
                multi = section.get('type') == 'sectionMultiSet'
                if (multi and s not in [str(k) for k in range(1, sets + 1)]) or (not multi and s != '0'):
                    bad.append('%s: set %r for a %s value' % (p, s, section.get('type')))
        t = e.get('type')
        if t == 'selection' or (t == 'bool' and e.get('style') == 'list'):
            lst = by_path.get(resolve(root_path, e.get('ref', '')))
            names = [c.tag for c in lst] if lst is not None else []
            if e.get('min') not in names or e.get('default') not in names:
                bad.append('%s: min or default names no item' % p)
    for b in bad[:10]:
        fail('%s: %s' % (name, b))
    mapping = [e for e in root.iter() if e.get('type') == 'mapping']
    if not mapping:
        fail('%s: no mapping element' % name)
        return {}
    siblings = list(parent[mapping[0]])
    mapped = {}
    for e in siblings[siblings.index(mapping[0]):]:
        if not e.get('ref') or not e.get('with'):
            break
        mapped[e.get('with')] = resolve(root_path, e.get('ref'))
    return mapped


def check_sample():
    expected = json.load(open(os.path.join(SAMPLES, 'expected.json'), encoding='utf-8'))
    files = expected['files']
    model_data, model = load(files['model'], os.path.join(SAMPLES, files['model']))
    lang_data, lang = load(files['language'], os.path.join(SAMPLES, files['language']))
    if element_paths(model) != element_paths(lang):
        fail('language variant differs from the model in its element paths or attributes')
    if model_data == lang_data:
        fail('language variant is a copy of the model')
    # The file names follow the repository's grammar: type, "_V", version, ".dm", "_L_" and the code.
    main = expected['mainAttributes']
    if files['model'] != '%s_V%s.dm' % (main['device'], main['versionContent']) or \
            files['language'] != files['model'] + '_L_' + files['languageCode']:
        fail('file names do not follow the model file name grammar')
    for k, v in main.items():
        if model.get(k) != v:
            fail('main attribute %s is %r, expected %r' % (k, model.get(k), v))

    mapped = check_model_structure(files['model'], model, expected['numberOfSets'])
    if mapped != expected['mappings']:
        fail('mappings %r differ from %r' % (mapped, expected['mappings']))
    by_path, parent = index(model)

    def walk_paths(o):
        if isinstance(o, dict):
            for v in o.values():
                yield from walk_paths(v)
        elif isinstance(o, list):
            for v in o:
                yield from walk_paths(v)
        elif isinstance(o, str) and o.startswith('/root'):
            yield o
    for p in walk_paths(expected):
        if p.rstrip('/') not in by_path:
            fail('expected.json names %s, which the model does not have' % p)

    first_mdm = next(p for p, e in by_path.items() if e.get('type') == 'sectionMDM')
    if first_mdm != expected['modelRootPath']:
        fail('model root path %s' % first_mdm)
    menu_root = next(p for p, e in by_path.items() if e.get('type') == 'root')
    if menu_root != expected['menuTreeRoot']:
        fail('menu tree root %s' % menu_root)
    for s, p in expected['setFolders'].items():
        if p in by_path and by_path[p].get('setNo') != s:
            fail('%s does not carry setNo %s' % (p, s))
    for e in expected['entries']:
        node, target = by_path.get(e['entry']), by_path.get(e['modelPath'])
        if node is None or target is None:
            continue
        if node.get('type') != e['entryType'] or node.get('entryRef') != e['entryRef']:
            fail('%s: entry type or entryRef differ' % e['entry'])
        if nearest_set(node, parent) != e['set']:
            fail('%s: set %r, expected %s' % (e['entry'], nearest_set(node, parent), e['set']))
        for attr in ('default', 'min', 'max', 'mode', 'view'):
            if attr in e and target.get(attr) != e[attr]:
                fail('%s: %s is %r, expected %r' % (e['modelPath'], attr, target.get(attr), e[attr]))
        if e['kind'] == 'float_without_max' and 'max' in target.attrib:
            fail('%s has a max' % e['modelPath'])
        if 'items' in e:
            names = [c.tag for c in by_path[e['list']]]
            if not set(e['items']) <= set(names) or e['items'] != sorted(e['items'], key=names.index):
                fail('%s: items not in the list or out of order' % e['modelPath'])
    for m in expected['modules']:
        node = by_path.get(m['path'])
        if node is None:
            continue
        for attr in ('installed', 'licenced', 'projected'):
            if node.get(attr) != ('true' if m[attr] else 'false'):
                fail('%s: %s is %r' % (m['path'], attr, node.get(attr)))
        if node.get('type') != m['type'] or node.get('mdm') != m['mdm']:
            fail('%s: type or mdm differ' % m['path'])
    states = {(m['installed'], m['licenced'], m['projected']) for m in expected['modules']}
    if not {(False, True, True), (True, False, True), (True, True, False)} <= states:
        fail('the sample lacks a module that is not installed, not licenced or not projected')
    # The type code of the defaults: device name and the code of each position's default item.
    code = main['device']
    for pos in expected['typeCode']['positions']:
        p = by_path[pos]
        code += by_path[resolve('/root', p.get('ref')) + '/' + p.get('default')].get('code', '?')
    if code != expected['typeCode']['text']:
        fail('type code of the defaults is %s' % code)
    for imp in expected['implausible']:
        p = by_path[imp['modelPath']]
        if float(p.get('min')) <= float(imp['value']) <= float(p.get('max')):
            fail('%s is not implausible' % imp['modelPath'])
    print('sample: %d elements, %d entries checked' % (len(by_path), len(expected['entries'])))


def run_gen(*args):
    return subprocess.run([sys.executable, GEN] + list(args), capture_output=True, text=True, timeout=120)


def check_generator():
    with tempfile.TemporaryDirectory() as tmp:
        a, b, de = (os.path.join(tmp, n) for n in ('a.dm', 'b.dm', 'a.dm_L_DEU'))
        for out, extra in ((a, []), (b, []), (de, ['--language'])):
            r = run_gen('--parameters', '1000', '--out', out, *extra)
            if r.returncode != 0:
                fail('gen_model.py failed: %s' % r.stderr)
                return
        data_a, model = load('gen 1000', a)
        data_de, lang = load('gen 1000 language', de)
        if data_a != open(b, 'rb').read():
            fail('gen_model.py is not deterministic')
        if element_paths(model) != element_paths(lang):
            fail('generated language variant differs in its element paths')
        count = sum(1 for e in model.iter() if 'localId' in e.attrib)
        if count != 1000:
            fail('generated model has %d parameters' % count)
        mapped = check_model_structure('gen 1000', model, 4)
        for name in ('pathTypeCode', 'temperatureUnitSelectParameter', 'temperatureUnitReferenceC'):
            if name not in mapped:
                fail('generated model lacks the mapping %s' % name)
        kinds = {(e.get('type'), e.get('style'), e.get('localSet')) for e in model.iter() if 'localId' in e.attrib}
        for k in (('integer', None, None), ('float', None, None), ('string', None, None), ('selection', None, None),
                  ('bool', None, None), ('bool', 'list', None), ('float', None, 'true')):
            if k not in kinds:
                fail('generated model has no parameter of kind %r' % (k,))
        for t in ('dependents', 'appStateIn', 'appStateOut', 'sectionLocalSet', 'dynamicSelectionList'):
            if not any(e.get('type') == t for e in model.iter()):
                fail('generated model has no element of type %s' % t)

        # --checksum rewrites a file with a stale comment into the same bytes,
        # and lays out a hand-indented file in the serialized layout.
        stale = data_a[:-65] + b'<!--CHECKSUM:' + b'0' * 32 + b' LENGTH:00000000-->\n'
        open(b, 'wb').write(stale)
        r = run_gen('--checksum', b)
        if r.returncode != 0 or open(b, 'rb').read() != data_a:
            fail('--checksum did not restore the generated file: %s' % r.stderr)
        hand = os.path.join(tmp, 'hand.xml')
        open(hand, 'w', encoding='utf-8').write(
            '<?xml version="1.0" encoding="UTF-8"?>\r\n<root a="I&gt;">\n  <b x="1" />\n  <c>t &amp; u</c>\n</root>\n')
        r = run_gen('--checksum', hand)
        want = '<?xml version="1.0" encoding="UTF-8"?>\n<root a="I&gt;">\n\t<b x="1"/>\n\t<c>t &amp; u</c>\n</root>\n'
        got = open(hand, 'rb').read()
        if r.returncode != 0 or got[:-65] != want.encode():
            fail('--checksum layout: %r' % got)
        else:
            check_layout('hand.xml', got)
        broken = os.path.join(tmp, 'broken.xml')
        open(broken, 'w').write('<root><a></root>')
        r = run_gen('--checksum', broken)
        if r.returncode == 0 or open(broken).read() != '<root><a></root>':
            fail('--checksum of a malformed file did not fail cleanly')
        r = run_gen('--parameters', '999', '--out', a)
        if r.returncode == 0:
            fail('--parameters 999 accepted')
    print('generator: 1000 parameters, deterministic, checksummed')


check_sample()
check_generator()
if failures:
    print('%d failure(s)' % len(failures))
    sys.exit(1)
print('ok')
