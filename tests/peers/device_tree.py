#!/usr/bin/env python3
"""The device tree that Quarrow's window shows, checked against the menu tree of the model read
here with ElementTree.

  device_tree.py CLI SAMPLE_PARAMETER_FILE SAMPLE_MODEL GEN_MODEL

CLI is the driver that opens a parameter file (--file) or new data of a model (--model) in the
main frame on the offscreen platform and prints what the tree and the shortcuts bar show as JSON.
The expectation is worked out from the model file alone: menu nodes (root, folder, entryList,
diagram, viewObject) that are available by the state of the modules their entries belong to; entry
lists hidden unless an entry is shown; diagrams shown with the list they name; the access-level
folder and the device's control page left out, their children at the top level; folders left empty
removed; a shortcut button for each shown first-level node whose style has a picture; the icon
of each node by its type, style and diagram style. The sample
and a generated model of 400 menu nodes (hidden lists, diagrams, empty folders, twelve areas) are
both checked. Python 3 standard library only.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MENU_TYPES = {'root', 'folder', 'entryList', 'diagram', 'viewObject'}
MODULE_TYPES = {'mdm', 'mdmAppFrame', 'mdmDevice'}
# The icon of a node: by its type, then by its style, then by its diagram style; a name without a
# picture of its own shows the entry list's.
ICONS = {'': 166, 'folder': 166, 'root': 166, 'entryList': 170, 'measuredValues': 162,
         'statisticValues': 174, 'disturbanceRecorder': 173, 'eventRecorder': 171, 'faultRecorder': 172,
         'startRecorder': 313, 'trendRecorder': 319, 'statisticRecorder': 324, 'parameter': 180,
         'iec61850': 180, 'digitalInput': 177, 'relay': 178, 'message': 179, 'led': 208, 'appState': 210,
         'operatingData': 213, 'systemParameter': 214, 'projectEngineering': 236,
         'projectEngineeringWithProjected': 236, 'protectionParameter': 215, 'logicFunctions': 216,
         'controlParameter': 217, 'controlPage': 217, 'deviceParameter': 258, 'serviceParameter': 257,
         'dateTime': 259, 'passWord': 292, 'tcpIpConfig': 307, 'systemAlarm': 430, 'systemRecorder': 541,
         'scadaConfig': 559, 'security': 572, 'securityRecorder': 574}
DIAGRAM_ICONS = {'diagramVector_IA': 595, 'diagramLCH': 601, 'diagramAmmeter': 598}


def icon_of(node):
    icon = ICONS.get(node.get('type', ''), 170)
    if node.get('style'):
        icon = ICONS.get(node.get('style'), 170)
    if node.get('diagramStyle'):
        icon = DIAGRAM_ICONS.get(node.get('diagramStyle'), 170)
    return icon


SHORTCUT_STYLES = {'projectEngineering', 'operatingData', 'deviceParameter', 'systemParameter',
                   'protectionParameter', 'logicFunctions', 'controlParameter', 'systemAlarm',
                   'serviceParameter'}


class Model:
    def __init__(self, path):
        self.root = ET.parse(path).getroot()
        self.parent = {child: node for node in self.root.iter() for child in node}

    def resolve(self, relative):
        node = self.root
        for name in [p for p in relative.split('/') if p]:
            node = node.find(name)
            if node is None:
                return None
        return node

    def module_of(self, element):
        node = element
        while node is not None:
            kind = node.get('type', '')
            if kind == 'sectionProjectSettings':
                return None
            if kind in MODULE_TYPES:
                return node
            node = self.parent.get(node)
        return None

    def state_passes(self, node, attribute):
        # A menu node is judged by the modules of the entries it shows: the first module that
        # says anything other than "false" lets it pass, a "false" holds it back.
        passes = True
        for child in node:
            if child.get('type') != 'entry':
                continue
            target = self.resolve(child.get('entryRef', ''))
            module = self.module_of(target) if target is not None else None
            if module is None:
                continue
            state = module.get(attribute, '')
            if state == '':
                continue
            if state == 'false':
                passes = False
            else:
                return True
        return passes

    def available(self, node):
        return all(self.state_passes(node, a) for a in ('installed', 'licenced', 'projected'))

    def entry_shown(self, entry):
        target = self.resolve(entry.get('entryRef', ''))
        if target is None:
            return False
        module = self.module_of(target)
        if module is not None:
            section = self.parent.get(target)
            section_type = section.get('type', '') if section is not None else ''
            if module.get('installed') == 'false' or module.get('licenced') == 'false':
                return False
            if module.get('projected') == 'false' and section_type != 'sectionProjectSettings':
                return False
        return target.get('projected') != 'false' and target.get('view') != 'hidden'

    def list_hidden(self, node):
        return not any(self.entry_shown(child) for child in node)

    def text(self, node, ansi):
        source = node
        if node.get('textRef'):
            found = self.resolve(node.get('textRef'))
            source = found if found is not None else node
        text = source.get('shortText', '')
        style = node.get('textStyle', '')
        long_text = source.get('longText', '')
        if (ansi or style == 'moduleOverview') and long_text:
            # With the ANSI device numbers shown a function's name carries its long text.
            if style == 'moduleOverview' or (ansi and ('mdm' in source.attrib or style == 'ANSIDeviceNumber')):
                text += ' - ' + long_text
            elif style == 'long':
                text = long_text
        return text

    def shown(self, node):
        kind = node.get('type', '')
        mode = node.get('mode', '')
        shown = True
        if kind == 'entryList' and self.list_hidden(node):
            shown = False
        if mode == 'accessLevelEdit':
            shown = False
        if mode == 'controlPage':
            shown = False  # only in service mode with a connected device
        if kind == 'diagram':
            target = self.resolve(node.get('_link', ''))
            if target is not None and target.get('type') == 'entryList':
                shown = not self.list_hidden(target)
        return shown


def expected_tree(path, ansi):
    model = Model(path)
    menu_tree = next(e for e in model.root.iter() if e.get('mode') == 'menuTree')
    menu_root = next(e for e in menu_tree.iter() if e.get('type') == 'root')
    top = []  # the forest the window shows: [text, type, style, first_level, children]

    def insert(node, parent, first_level):
        if node.get('type') not in MENU_TYPES or not model.available(node):
            return
        item = None
        if model.shown(node):
            item = [model.text(node, ansi), node.get('type'), node.get('style', ''), first_level, [],
                    icon_of(node)]
            (parent[4] if parent is not None else top).append(item)
        for child in node:
            insert(child, item, node is menu_root)

    insert(menu_root, None, False)

    def prune(items, inside_root):
        kept = []
        for item in items:
            item[4] = prune(item[4], True)
            if inside_root and item[1] == 'folder' and not item[4]:
                continue
            kept.append(item)
        return kept

    if top:
        top[0][4] = prune(top[0][4], True)
    nodes = []

    def walk(items, depth):
        for item in items:
            nodes.append([depth, item[0], item[5]])
            walk(item[4], depth + 1)

    walk(top, 0)
    shortcuts = [item[0] for item in top[0][4] if item[3] and item[2] in SHORTCUT_STYLES] if top else []
    return nodes, shortcuts


def shown_tree(cli, option, path, home):
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', XDG_CONFIG_HOME=os.path.join(home, 'config'),
               XDG_DATA_HOME=os.path.join(home, 'data'), XDG_STATE_HOME=os.path.join(home, 'state'))
    done = subprocess.run([cli, option, path], capture_output=True, text=True, timeout=240, env=env)
    if done.returncode != 0:
        raise SystemExit('%s %s failed (%d):\n%s' % (cli, option, done.returncode, done.stderr[-3000:]))
    return json.loads(done.stdout)


def compare(what, shown, nodes, shortcuts):
    failures = []
    got = [[n['depth'], n['text'], n['icon']] for n in shown['nodes']]
    if got != nodes:
        for i, (a, b) in enumerate(zip(got, nodes)):
            if a != b:
                failures.append('%s: node %d shows %r, the model gives %r' % (what, i, a, b))
                break
        if len(got) != len(nodes):
            failures.append('%s: %d nodes shown, the model gives %d' % (what, len(got), len(nodes)))
    labels = [s['label'] for s in shown['shortcuts']]
    if labels != shortcuts:
        failures.append('%s: shortcut buttons %r, the model gives %r' % (what, labels, shortcuts))
    ids = [s['id'] for s in shown['shortcuts']]
    if len(set(ids)) != len(ids):
        failures.append('%s: shortcut commands %r are not one each' % (what, ids))
    return failures


def main():
    cli, sample_file, sample_model, gen_model = sys.argv[1:5]
    failures = []
    with tempfile.TemporaryDirectory(prefix='device-tree-') as home:
        shown = shown_tree(cli, '--file', sample_file, home)
        nodes, shortcuts = expected_tree(sample_model, shown['ansi'])
        failures += compare('sample', shown, nodes, shortcuts)
        if len(shortcuts) != 8:
            failures.append('sample: %d shortcut styles on the first level, 8 expected' % len(shortcuts))

        model = os.path.join(home, 'KSR-M400_V1.0.dm')
        subprocess.run([sys.executable, gen_model, '--menu-nodes', '400', '--out', model], check=True,
                       timeout=120)
        # The program shows texts from a language variant; the model's own texts are English.
        shutil.copyfile(model, model + '_L_ENG')
        shown = shown_tree(cli, '--model', model, home)
        nodes, shortcuts = expected_tree(model, shown['ansi'])
        failures += compare('generated', shown, nodes, shortcuts)
        if len(shortcuts) <= 10:
            failures.append('generated: only %d shortcut buttons' % len(shortcuts))
        if not any(n[0] == 0 and n[1].startswith('List') for n in nodes):
            failures.append('generated: the hidden folder\'s list is not at the top level')
    for failure in failures:
        print(failure)
    print('device tree: %s' % ('FAILED' if failures else 'ok'))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
