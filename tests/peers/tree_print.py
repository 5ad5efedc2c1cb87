#!/usr/bin/env python3
"""The print of Quarrow's whole device tree, checked against the device model read here with
ElementTree.

  tree_print.py export EXPORT MODEL   the print's text export
  tree_print.py pdf PDF EXPORT        the same print as PDF, read with pdftotext

The export is the title, the device description and an empty line, then one line per print line
with its four cells (State, Name, Value, Unit) separated by tabs. Expected from the model: for every
leaf of the menu tree the window shows, in tree order, its path from the root ("../" once more per
level), an empty line, and for a node of one of the four value modes its table: the header, an
empty line, one row per entry shown (its short text, "Module . " in front where the node shows
modules, its unit, "?" for a measured value, the state a locked or not relevant entry has) and an
empty line that ends the table. The PDF must hold the title and, in order, the name of every row
short enough not to be cut. Prints "ok" or what differs. Python 3 standard library only.
"""
import os
import subprocess
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from device_tree import MENU_TYPES, Model  # noqa: E402

VALUE_MODES = {'parameter', 'measuredValues', 'statisticValues', 'appState'}
EMPTY = '\t\t\t'


def section_type(model, element):
    node = model.parent.get(element)
    while node is not None and not node.get('type', '').startswith('section'):
        node = model.parent.get(node)
    return node.get('type', '') if node is not None else ''


def shown_leaves(model):
    """The leaves of the tree the window shows, each with the chain of its menu elements."""
    menu_tree = next(e for e in model.root.iter() if e.get('mode') == 'menuTree')
    menu_root = next(e for e in menu_tree.iter() if e.get('type') == 'root')
    top = []

    def insert(node, parent):
        if node.get('type') not in MENU_TYPES or not model.available(node):
            return
        item = None
        if model.shown(node):
            item = [node, []]
            (parent[1] if parent is not None else top).append(item)
        for child in node:
            insert(child, item)

    insert(menu_root, None)

    def prune(items):
        kept = []
        for item in items:
            item[1] = prune(item[1])
            if item[0].get('type') == 'folder' and not item[1]:
                continue
            kept.append(item)
        return kept

    if top:
        top[0][1] = prune(top[0][1])
    leaves = []

    def walk(item, chain):
        chain = chain + [item[0]]
        if not item[1]:
            leaves.append(chain)
        for child in item[1]:
            walk(child, chain)

    for item in top:
        walk(item, [])
    return leaves


def switched_views(model):
    """The entries whose view a check block of the model sets, by the views it may give them."""
    views = {}
    for element in model.root.iter():
        reference = element.get('attRef', '')
        if reference.endswith('@view') and element.get('set'):
            target = model.resolve(reference[:-len('@view')])
            if target is not None:
                views.setdefault(target, set()).add(element.get('set'))
    return views


def expected_lines(model):
    switched = switched_views(model)
    lines = []
    for chain in shown_leaves(model):
        for depth, node in enumerate(chain):
            lines.append('../' * depth + model.text(node, True) + EMPTY)
        lines.append(EMPTY)
        leaf = chain[-1]
        if leaf.get('mode', '') not in VALUE_MODES:
            continue
        with_module = leaf.get('viewExtension') == 'withModuleNode'
        lines.append('State\t%s\tValue\tUnit' % ('Module . Name' if with_module else 'Name'))
        lines.append(EMPTY)
        for entry in leaf:
            if entry.get('type') not in ('entry', 'ddiEntry', 'slvpEntry') or not model.entry_shown(entry):
                continue
            target = model.resolve(entry.get('entryRef', ''))
            name = target.get('shortText', target.tag)
            module = model.module_of(target)
            # A module that belongs to another is named by that one; its name as the tree shows it.
            if module is not None and module.get('_parent'):
                section = next(e for e in model.root if e.get('type') == 'sectionMDM')
                module = section.find(module.get('_parent'))
            if with_module and module is not None and model.text(module, True):
                name = model.text(module, True) + ' . ' + name
            unit_element = model.resolve(target.get('unitRef', '')) if target.get('unitRef') else None
            unit = unit_element.get('shortText', '') if unit_element is not None else ''
            measured = section_type(model, target) in ('sectionValues', 'sectionDDI') and \
                entry.get('type') != 'ddiEntry'
            views = switched.get(target, set())
            if target.get('view') == 'disable' and not views:
                state = 'not relevant'
            elif target.get('mode') == 'noEdit':
                state = 'locked'
            else:
                state = None  # implausible, modified or switched: the program's own checks decide
            # An entry that a check block may hide is printed only when it is shown.
            lines.append((state, name, '?' if measured else None, unit, 'hidden' in views))
        lines.append(EMPTY)
    return lines


def check_export(export, model_path):
    with open(export, encoding='utf-8') as f:
        shown = f.read().split('\n')
    problems = []
    if shown[0] != 'All parameters' or not shown[1] or shown[2] != '':
        problems.append('head %r' % shown[:3])
    shown = shown[3:]
    if shown and shown[-1] == '':
        shown.pop()
    expected = expected_lines(Model(model_path))

    def matches(got, want):
        if isinstance(want, str):
            return got == want
        cells = got.split('\t')
        state, name, value, unit, _ = want
        return len(cells) == 4 and cells[1] == name and cells[3] == unit and \
            (cells[0] == state if state is not None else
             cells[0] in ('', 'implausible', 'modified', 'not relevant')) and \
            (cells[2] == value if value is not None else cells[2] != '?')

    line = 0
    for want in expected:
        got = shown[line] if line < len(shown) else None
        if got is not None and matches(got, want):
            line += 1
        elif not isinstance(want, str) and want[4]:
            continue
        else:
            problems.append('line %d: %r, expected %r' % (line + 4, got, want))
            break
    if not problems and line != len(shown):
        problems.append('%d lines more than expected, from %r' % (len(shown) - line, shown[line]))
    return problems


def check_pdf(pdf, export):
    text = subprocess.run(['pdftotext', '-layout', pdf, '-'], capture_output=True, text=True,
                          check=True, timeout=60).stdout
    # The PDF's fonts join letters such as "ff" into one glyph.
    text = unicodedata.normalize('NFKC', text)
    problems = []
    if 'All parameters' not in text:
        problems.append('no title in the PDF')
    with open(export, encoding='utf-8') as f:
        rows = [line.split('\t') for line in f.read().split('\n')[3:]]
    position = 0
    for cells in rows:
        if len(cells) != 4 or not cells[1] or cells[1] == 'Name' or len(cells[1]) > 24:
            continue
        found = text.find(cells[1], position)
        if found < 0:
            problems.append('row %r not in the PDF after position %d' % (cells[1], position))
            break
        position = found + len(cells[1])
    return problems


def main():
    if sys.argv[1] == 'export':
        problems = check_export(sys.argv[2], sys.argv[3])
    else:
        problems = check_pdf(sys.argv[2], sys.argv[3])
    print('ok' if not problems else '\n'.join(problems), flush=True)
    return 0 if not problems else 1


if __name__ == '__main__':
    sys.exit(main())
