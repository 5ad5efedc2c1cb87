#!/usr/bin/env python3
"""Writes the sample parameter file of the KSR-F400 sample relay.

  make_sample_container.py --cli CONTAINER_CLI [--model MODEL.dm] [--out FILE]
  make_sample_container.py --model MODEL.dm --parameter-out FILE
      writes only the new parameter document of the model (for benchmarks)

The parameter document is a new one with the model's default values (every parameter-set
section copied, multi-set sections repeated for each set); the container itself is written
by our own container code through the container_cli driver, with the model and its German
language variant.
"""
import argparse
import copy
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_model  # noqa: E402  (serialization in the XML kit's layout, checksum line)

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERATOR = 'Kestrion, 1.0.0'
CREATED = '20260105 09:30:00'


def copy_section(model_node, destination):
    """Names only; an element with a default holds it as its text and nothing else."""
    for child in model_node:
        if not isinstance(child.tag, str):
            continue
        element = ET.SubElement(destination, child.tag)
        default = child.get('default', '')
        if default:
            element.text = default
        else:
            copy_section(child, element)


def expand_sets(parent, sets):
    for child in list(parent):
        if child.get('setNo') == '1':
            for number in range(2, sets + 1):
                duplicate = copy.deepcopy(child)
                for element in duplicate.iter():
                    if element.get('setNo') == '1':
                        element.set('setNo', str(number))
                parent.append(duplicate)
        expand_sets(child, sets)


def new_parameter_document(model_root):
    root = ET.Element('root')
    for key, value in (('type', 'parameterFile'), ('versionSyntax', model_root.get('versionSyntax')),
                       ('device', model_root.get('device')), ('versionContent', model_root.get('versionContent')),
                       ('generator', GENERATOR), ('created', CREATED),
                       ('createdWithDmHandoff', model_root.get('handoff', ''))):
        root.set(key, value)
    for section in model_root.iter():
        if section.get('type') == 'sectionMDM':
            ET.SubElement(root, section.tag)

    def walk(node, path):
        for child in node:
            if not isinstance(child.tag, str):
                continue
            if child.get('based') == 'paraSet':
                parent = root
                for name in path:
                    found = parent.find(name)
                    parent = found if found is not None else ET.SubElement(parent, name)
                element = ET.SubElement(parent, child.tag)
                element.set('setNo', '1' if child.get('type') == 'sectionMultiSet' else '0')
                copy_section(child, element)
            else:
                walk(child, path + [child.tag])

    walk(model_root, [])
    expand_sets(root, int(model_root.get('multiSets', '0') or 0))
    return root


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--cli')
    ap.add_argument('--parameter-out')
    ap.add_argument('--model', default=os.path.join(SOURCE, 'samples', 'devicemodels', 'KSR-F400_V1.20.dm'))
    ap.add_argument('--out', default=os.path.join(SOURCE, 'samples', 'parameterfiles', 'KSR-F400_V1.20.KsnPara'))
    args = ap.parse_args()

    model_root = ET.parse(args.model).getroot()
    parameter = gen_model.checksummed_bytes(new_parameter_document(model_root))
    if args.parameter_out:
        gen_model.write_file(args.parameter_out, parameter)
        return 0
    if not args.cli:
        ap.error('give --cli CONTAINER_CLI or --parameter-out FILE')
    language = args.model + '_L_DEU'
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        parameter_file = os.path.join(folder, 'Parameter')
        with open(parameter_file, 'wb') as f:
            f.write(parameter)
        items = ['parameter=' + parameter_file, 'model=' + args.model]
        if os.path.exists(language):
            items.append('lang:DEU=' + language)
        result = subprocess.run([args.cli, 'write-parameter', args.out, '--generator', GENERATOR, '--created',
                                 CREATED, *items], capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        print('make_sample_container.py: %s %s' % (result.stdout, result.stderr), file=sys.stderr)
        return 1
    print(args.out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
