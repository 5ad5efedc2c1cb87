#!/usr/bin/env python3
"""Synthetic device models of the KSR feeder relay family, and the checksum writer.

  gen_model.py --parameters N --out FILE [--language] [--next-version]
      writes a checksummed device model with N parameters (1,000 to 50,000);
      the same N always gives the same bytes. --language writes the German
      language variant of that model instead (same element paths).
      --next-version writes version 1.1 of the model, as a firmware update
      changes it: some settings added (some with a conversion value), some
      removed, some with other limits.
  gen_model.py --menu-nodes N --out FILE
      writes a small checksummed device model whose menu tree has N menu nodes
      (100 to 200,000) for the device tree: hidden lists, diagrams, empty folders,
      a hidden folder and more than ten shortcut styles among them.
  gen_model.py --list-rows N --out FILE
      writes a small checksummed device model for the value lists (N from 10 to
      100,000): one folder with the entry list "Settings" of N settings (floats
      with a unit, selections, bool lists; every tenth adaptive, with both
      adaptive sets in use) and the entry list "Measured" of N measured floats
      with a unit. Copy FILE to FILE_L_ENG for the program to show its texts.
  gen_model.py --checksum FILE
      rewrites FILE in the layout of the program's own XML writer and sets its
      checksum comment.

Python 3 standard library only.
"""

import argparse
import hashlib
import os
import re
import sys
import xml.etree.ElementTree as ET

DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>'


# --- serialization in the layout of the program's XML writer ---------------

_ATTR_ESCAPES = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', '\r': '&#13;', '\t': '&#9;', '\n': '&#10;'}
_TEXT_ESCAPES = {'&': '&amp;', '<': '&lt;', '>': '&gt;', '\r': '&#13;'}
_ATTR_RE = re.compile('[&<>"\r\t\n]')
_TEXT_RE = re.compile('[&<>\r]')


def _escape_attr(text):
    # The same escapes as the program's own writer: a raw tab or line feed in an
    # attribute would be read back as a blank, a raw carriage return as a line feed.
    return _ATTR_RE.sub(lambda m: _ATTR_ESCAPES[m.group(0)], text)


def _escape_text(text):
    return _TEXT_RE.sub(lambda m: _TEXT_ESCAPES[m.group(0)], text)


def _blank(text):
    return text is None or text.strip(' \t\r\n') == ''


def serialize_element(elem, out, depth=0):
    """Appends the element's lines to out: one tab per level, "/>" without a
    blank for empty elements, text-only elements on one line."""
    if not isinstance(elem.tag, str):
        raise ValueError('comments and processing instructions inside the root element are not supported')
    indent = '\t' * depth
    attrs = ''.join(' %s="%s"' % (k, _escape_attr(v)) for k, v in elem.attrib.items())
    children = list(elem)
    if children:
        if not _blank(elem.text) or any(not _blank(c.tail) for c in children):
            raise ValueError('mixed content in <%s> is not supported' % elem.tag)
        out.append('%s<%s%s>\n' % (indent, elem.tag, attrs))
        for child in children:
            serialize_element(child, out, depth + 1)
        out.append('%s</%s>\n' % (indent, elem.tag))
    elif _blank(elem.text):
        # Whitespace-only text is not kept by the kit's parser.
        out.append('%s<%s%s/>\n' % (indent, elem.tag, attrs))
    else:
        out.append('%s<%s%s>%s</%s>\n' % (indent, elem.tag, attrs, _escape_text(elem.text), elem.tag))


def checksum_line(body):
    """The comment line that ends a checksummed text whose first bytes are body."""
    return '<!--CHECKSUM:%s LENGTH:%08d-->\n' % (hashlib.md5(body).hexdigest(), len(body))


def checksummed_bytes(root, declaration=DECLARATION):
    parts = [declaration, '\n']
    serialize_element(root, parts)
    body = ''.join(parts).encode('utf-8')
    return body + checksum_line(body).encode('ascii')


def write_file(path, data):
    tmp = path + '.tmp%d' % os.getpid()
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)


def rewrite_with_checksum(path):
    with open(path, 'rb') as f:
        raw = f.read()
    text = raw.decode('utf-8')
    declaration = DECLARATION
    m = re.match(r'\ufeff?\s*<\?xml\s+(.*?)\?>', text, re.S)
    if m:
        attrs = re.findall(r'([A-Za-z_:][-\w.:]*)\s*=\s*(?:"([^"]*)"|\'([^\']*)\')', m.group(1))
        declaration = '<?xml' + ''.join(' %s="%s"' % (k, a or b) for k, a, b in attrs) + '?>'
    parser = ET.XMLParser(target=ET.TreeBuilder(insert_comments=True, insert_pis=True))
    parser.feed(raw)
    root = parser.close()
    write_file(path, checksummed_bytes(root, declaration))


# --- the synthetic model -----------------------------------------------------

# Parameter kinds in the order they repeat within a module, so the mix is the
# same at every size.
KINDS = ('float', 'selection', 'integer', 'float', 'bool', 'selection', 'float', 'string',
         'integer', 'boollist')
PARAMS_PER_MODULE = 40
MULTI_SET_SHARE = 24          # of every PARAMS_PER_MODULE, this many are per set
CHECK_EVERY = 20              # one check block per this many parameters
ADAPTIVE_EVERY = 40
SETS = 4

STATIC_LISTS = {
    'OffOn': (('off', 'Off', 'Aus'), ('on', 'On', 'Ein')),
    'FalseTrue': (('false', 'No', 'Nein'), ('true', 'Yes', 'Ja')),
    'Characteristics': (('DT', 'Definite time', 'Unabhängig'), ('NI', 'Normal inverse', 'Normal invers'),
                        ('VI', 'Very inverse', 'Stark invers'), ('EI', 'Extremely inverse', 'Extrem invers'),
                        ('LTI', 'Long time inverse', 'Langzeit invers')),
    'Directions': (('nonDirectional', 'Non-directional', 'Ungerichtet'), ('forward', 'Forward', 'Vorwärts'),
                   ('backward', 'Backward', 'Rückwärts')),
    'TemperatureUnits': (('celsius', 'Celsius', 'Celsius'), ('fahrenheit', 'Fahrenheit', 'Fahrenheit')),
    'AdaptiveSources': (('none', 'Not used', 'Nicht verwendet'), ('bi1', 'Binary input 1', 'Binäreingang 1'),
                        ('bi2', 'Binary input 2', 'Binäreingang 2')),
}
TYPE_CODE = (('TC_Housing', (('rack19', 'A'), ('panel', 'B'))),
             ('TC_CurrentInputs', (('in1A', '1'), ('in5A', '5'))),
             ('TC_BinaryIO', (('small', 'A'), ('large', 'B'))),
             ('TC_Communication', (('rs485', 'R'), ('ethernet', 'E'))))
UNITS = (('A', 'A'), ('s', 's'), ('percent', '%'), ('Hz', 'Hz'), ('DegC', '°C'), ('DegF', '°F'))


class _Texts:
    def __init__(self, german):
        self.g = german

    def __call__(self, en, de):
        return de if self.g else en


def _sub(parent, tag, **attrs):
    e = ET.SubElement(parent, tag)
    for k, v in attrs.items():
        e.set(k.rstrip('_'), v)
    return e


def build_model(n, german=False):
    """The synthetic model of n parameters as an element tree."""
    t = _Texts(german)
    root = ET.Element('root')
    for k, v in (('device', 'KSR-S%d' % n), ('versionContent', '1.0'), ('multiSets', str(SETS)),
                 ('versionSyntax', '12'), ('productLine', 'KSR')):
        root.set(k, v)
    mdm = _sub(root, 'MDM', type='sectionMDM')
    lists = ET.Element('SelectionLists', type='sectionSelectionLists')
    local_id = [1000]

    def next_id():
        local_id[0] += 1
        return str(local_id[0])

    # Device module: general settings, type code, identity, routing.
    dev = _sub(mdm, 'Device', type='mdmDevice', mdm='device', installed='true', licenced='true',
               projected='true', shortText=t('Synthetic relay', 'Synthetisches Gerät'))
    gen = _sub(dev, 'General', type='sectionProjectSettings', based='paraSet', setNo='0')
    _sub(gen, 'DeviceName', type='string', length='32', default='KSR-S', localId=next_id(),
         shortText=t('Device name', 'Gerätename'))
    _sub(gen, 'TemperatureUnit', type='selection', ref='SelectionLists/TemperatureUnits', min='celsius',
         max='fahrenheit', default='celsius', localId=next_id(), shortText=t('Temperature unit', 'Temperatureinheit'))
    _sub(gen, 'Ambient', type='float', min='-20.0', max='70.0', default='40.0', unitRef='Units/DegC',
         localId=next_id(), shortText=t('Ambient temperature', 'Umgebungstemperatur'))
    _sub(gen, 'LineLength', type='float', min='0.0', _MaxDefaultFloat='999.9', default='0.0', localId=next_id(),
         shortText=t('Line length', 'Leitungslänge'))
    for k in (1, 2):
        _sub(gen, 'AdaptiveSet%d' % k, type='selection', ref='SelectionLists/AdaptiveSources', min='none', max='bi2',
             default='none' if k == 1 else 'bi2', localId=next_id(),
             shortText=t('Adaptive set %d activation' % k, 'Aktivierung adaptiver Satz %d' % k))
    ident = _sub(dev, 'Identity', type='sectionProjectSettings', based='paraSet', setNo='0')
    _sub(ident, 'SerialNumber', type='string', mode='noEdit', length='16', default='S0000000', localId=next_id(),
         shortText=t('Serial number', 'Seriennummer'))
    tc = _sub(dev, 'TypeCode', type='sectionProjectSettings', based='paraSet', setNo='0')
    for name, items in TYPE_CODE:
        _sub(tc, name, type='selection', ref='SelectionLists/' + name, min=items[0][0], max=items[-1][0],
             default=items[0][0], localId=next_id(), shortText=t('Type code ' + name[3:], 'Typschlüssel ' + name[3:]))
        lst = _sub(lists, name, type='staticSelectionList')
        for value, code in items:
            _sub(lst, value, code=code, shortText=value)
    routing = _sub(dev, 'Routing', type='sectionSingleSet', based='paraSet', setNo='0')
    outputs = _sub(dev, 'Outputs', type='sectionDDI')
    fixed_params = local_id[0] - 1000
    outputs_count = 8
    for k in range(1, outputs_count + 1):
        _sub(routing, 'K%d_Source' % k, type='selection', ref='SelectionLists/DDI_Signals', min='none',
             default='none', localId=next_id(), shortText=t('Output relay K%d source' % k, 'Quelle Ausgangsrelais K%d' % k))
        _sub(outputs, 'K%d' % k, type='appStateIn', relatedParameter='MDM/Device/Routing/K%d_Source' % k,
             shortText=t('Output relay K%d' % k, 'Ausgangsrelais K%d' % k))
    fixed_params += outputs_count
    meas = _sub(mdm, 'Meas', type='mdmAppFrame', mdm='measurement', installed='true', licenced='true',
                projected='true', shortText=t('Measurement', 'Messung'))
    values = _sub(meas, 'Values', type='sectionValues')
    measured = ('IL1', 'IL2', 'IL3', 'IE', 'Frequency', 'RTD1')
    for name in measured:
        _sub(values, name, type='float', mode='value', max='99999.99',
             unitRef='Units/DegC' if name == 'RTD1' else ('Units/Hz' if name == 'Frequency' else 'Units/A'),
             localId=next_id(), shortText=name)
    fixed_params += len(measured)

    remaining = max(0, n - fixed_params)
    modules = []
    index = 0
    m = 0
    while index < remaining:
        m += 1
        count = min(PARAMS_PER_MODULE, remaining - index)
        name = 'Fn%04d' % m
        # A fixed share of modules that are not projected, not licenced or not installed.
        state = {'installed': 'false' if m % 29 == 7 else 'true',
                 'licenced': 'false' if m % 23 == 5 else 'true',
                 'projected': 'false' if m % 11 == 3 else 'true'}
        mod = _sub(mdm, name, type='mdm', mdm='protection', installed=state['installed'],
                   licenced=state['licenced'], projected=state['projected'],
                   shortText=t('Function %d' % m, 'Funktion %d' % m), longText='ANSI %d' % (50 + m % 40))
        single = _sub(mod, 'Settings', type='sectionSingleSet', based='paraSet', setNo='0')
        multi = _sub(mod, 'Set', type='sectionMultiSet', based='paraSet')
        ddi = _sub(mod, 'DDI', type='sectionDDI')
        _sub(ddi, 'Trip', type='appStateOut', shortText=t('Function %d trip' % m, 'Funktion %d Auslösung' % m))
        single_names, multi_names = [], []
        for j in range(count):
            per_set = (j % PARAMS_PER_MODULE) < MULTI_SET_SHARE
            section, names, sec_name = (multi, multi_names, 'Set') if per_set else (single, single_names, 'Settings')
            kind = KINDS[j % len(KINDS)]
            pname = 'P%02d' % j
            text = t('Function %d parameter %d' % (m, j), 'Funktion %d Parameter %d' % (m, j))
            lid = next_id()
            if kind == 'float':
                if (index + j) % ADAPTIVE_EVERY == 0 and per_set:
                    p = _sub(section, pname, type='float', localSet='true', min='0.05', max='40.00', step='0.01',
                             default='1.00 1.20 1.50', unitRef='Units/A', localId=lid, shortText=text)
                else:
                    p = _sub(section, pname, type='float', min='0.00', max='300.00', step='0.01',
                             default='%d.%02d' % (j % 30, j % 100), unitRef='Units/s', localId=lid, shortText=text)
            elif kind == 'integer':
                p = _sub(section, pname, type='integer', min='1', max='100', default=str(1 + j % 100),
                         unitRef='Units/percent', localId=lid, shortText=text)
            elif kind == 'selection':
                lst = 'Characteristics' if j % 4 == 1 else ('Directions' if j % 4 == 3 else 'OffOn')
                items = STATIC_LISTS[lst]
                p = _sub(section, pname, type='selection', ref='SelectionLists/' + lst, min=items[0][0],
                         max=items[-1][0], default=items[-1][0], localId=lid, shortText=text)
            elif kind == 'bool':
                p = _sub(section, pname, type='bool', default='true', localId=lid, shortText=text)
            elif kind == 'boollist':
                p = _sub(section, pname, type='bool', style='list', ref='SelectionLists/FalseTrue', min='false',
                         max='true', default='false', localId=lid, shortText=text)
            else:
                p = _sub(section, pname, type='string', length='32', default='text %d' % j, localId=lid,
                         shortText=text)
            names.append(pname)
            # Every CHECK_EVERY-th parameter hides or shows its neighbour in the same section.
            if (index + j) % CHECK_EVERY == CHECK_EVERY - 1 and j + 1 < count:
                target_per_set = ((j + 1) % PARAMS_PER_MODULE) < MULTI_SET_SHARE
                if target_per_set == per_set:
                    op, with_ = (('eq', p.get('default')) if kind in ('selection', 'boollist', 'bool', 'string')
                                 else ('ge', '1'))
                    target = 'MDM/%s/%s/P%02d@view' % (name, sec_name, j + 1)
                    blk = _sub(p, 'Chk', type='dependents', check=op, with_=with_)
                    _sub(_sub(blk, 'Then', type='then'), 'A', attRef=target, set='visible')
                    _sub(_sub(blk, 'Else', type='else'), 'A', attRef=target, set='hidden')
        modules.append((name, single_names, multi_names))
        index += count

    # The modules with an adaptive parameter switch their local sets by the two
    # device-wide activation parameters.
    for name, _, _ in modules:
        mod = mdm.find(name)
        if mod.find("Set/*[@localSet='true']") is not None:
            loc = ET.Element('LocalSets', type='sectionLocalSet')
            _sub(loc, 'LocalSet1', ref='MDM/Device/General/AdaptiveSet1')
            _sub(loc, 'LocalSet2', ref='MDM/Device/General/AdaptiveSet2')
            mod.insert(0, loc)

    # Selection lists.
    ddi_list = _sub(lists, 'DDI_Signals', type='dynamicSelectionList')
    _sub(ddi_list, 'none', type='item', textRef='Texts/NotAssigned')
    for name, _, _ in modules:
        _sub(ddi_list, name + '_Trip', type='item', textRef='MDM/%s/DDI/Trip' % name)
    for source in routing:
        source.set('max', ddi_list[-1].tag)
    for lname, items in STATIC_LISTS.items():
        lst = _sub(lists, lname, type='staticSelectionList')
        for value, en, de in items:
            _sub(lst, value, shortText=t(en, de))
    root.append(lists)
    units = _sub(root, 'Units', type='sectionUnits')
    for name, text in UNITS:
        _sub(units, name, shortText=text)
    texts = _sub(root, 'Texts', type='sectionTexts')
    _sub(texts, 'NotAssigned', shortText=t('Not assigned', 'Nicht rangiert'))

    # Menu tree.
    hmi = _sub(root, 'HMI', mode='menuTree')
    menu = _sub(hmi, 'Menu', type='root', setNo='0', shortText=t('Main menu', 'Hauptmenü'))
    device = _sub(menu, 'DeviceSettings', type='folder', textRef='MDM/Device')
    el = _sub(device, 'General', type='entryList', shortText=t('General settings', 'Allgemeine Einstellungen'))
    for p in ('DeviceName', 'TemperatureUnit', 'Ambient', 'LineLength', 'AdaptiveSet1', 'AdaptiveSet2'):
        _sub(el, p, type='entry', entryRef='MDM/Device/General/' + p)
    el = _sub(device, 'Identity', type='entryList', shortText=t('Identity', 'Identität'))
    _sub(el, 'SerialNumber', type='entry', entryRef='MDM/Device/Identity/SerialNumber')
    dt = _sub(_sub(device, 'DeviceType', type='folder', mode='typeCode', shortText=t('Device type', 'Gerätetyp')),
              'TypeCode', type='folder', shortText=t('Type code', 'Typschlüssel'))
    el = _sub(dt, 'Positions', type='entryList', shortText=t('Type code positions', 'Stellen des Typschlüssels'))
    for name, _ in TYPE_CODE:
        _sub(el, name, type='entry', entryRef='MDM/Device/TypeCode/' + name)
    el = _sub(device, 'OutputRelays', type='entryList', shortText=t('Output relays', 'Ausgangsrelais'))
    for k in range(1, outputs_count + 1):
        _sub(el, 'K%d_Source' % k, type='entry', entryRef='MDM/Device/Routing/K%d_Source' % k)
    el = _sub(device, 'OutputStates', type='entryList', shortText=t('Output states', 'Ausgangszustände'))
    for k in range(1, outputs_count + 1):
        _sub(el, 'K%d' % k, type='entry', entryRef='MDM/Device/Outputs/K%d' % k)
    el = _sub(_sub(menu, 'Measurement', type='folder', textRef='MDM/Meas'), 'Values', type='entryList',
              shortText=t('Measured values', 'Messwerte'))
    for name in measured:
        _sub(el, name, type='entry', entryRef='MDM/Meas/Values/' + name)
    prot = _sub(menu, 'Protection', type='folder', textStyle='moduleOverview', shortText=t('Protection', 'Schutz'))
    common = _sub(prot, 'Common', type='folder', shortText=t('Settings common to all sets', 'Satzunabhängige Einstellungen'))
    for name, single_names, _ in modules:
        if single_names:
            el = _sub(common, name, type='entryList', textRef='MDM/' + name)
            for p in single_names:
                _sub(el, p, type='entry', entryRef='MDM/%s/Settings/%s' % (name, p))
    for s in range(1, SETS + 1):
        folder = _sub(prot, 'Set%d' % s, type='folder', setNo=str(s),
                      shortText=t('Parameter set %d' % s, 'Parametersatz %d' % s))
        for name, _, multi_names in modules:
            if multi_names:
                el = _sub(folder, name, type='entryList', textRef='MDM/' + name)
                for p in multi_names:
                    _sub(el, p, type='entry', entryRef='MDM/%s/Set/%s' % (name, p))
    signals = _sub(menu, 'Signals', type='folder', shortText=t('Signals', 'Signale'))
    for name, _, _ in modules:
        el = _sub(signals, name, type='entryList', textRef='MDM/' + name)
        _sub(el, 'Trip', type='ddiEntry', entryRef='MDM/%s/DDI/Trip' % name)

    maps = _sub(root, 'Mappings', type='sectionMappings')
    for with_, ref in (('pathTypeCode', 'MDM/Device/TypeCode'), ('pathSignature', 'MDM/Device/Identity'),
                       ('temperatureUnitSelectParameter', 'MDM/Device/General/TemperatureUnit'),
                       ('temperatureUnitReferenceC', 'Units/DegC'), ('temperatureUnitReferenceF', 'Units/DegF'),
                       ('pathAnsiDeviceNumbers', 'MDM')):
        _sub(maps, with_, type='mapping', ref=ref, with_=with_)
    return root


def make_next_version(root, german=False):
    """Version 1.1 of a synthetic model: in every tenth function module a setting added, in every
    ninth one added with a conversion value, in every thirteenth one a setting removed, in every
    seventh one a wider limit."""
    t = _Texts(german)
    root.set('versionContent', '1.1')
    mdm = root.find('MDM')
    common = root.find('HMI/Menu/Protection/Common')
    local_id = [90000]

    def add_setting(module, name, m, **attrs):
        local_id[0] += 1
        single = module.find('Settings')
        _sub(single, name, localId=str(local_id[0]), shortText=t('Function %d %s' % (m, name), 'Funktion %d %s' % (m, name)),
             **attrs)
        entries = common.find(module.tag)
        if entries is None:
            entries = _sub(common, module.tag, type='entryList', textRef='MDM/' + module.tag)
        _sub(entries, name, type='entry', entryRef='MDM/%s/Settings/%s' % (module.tag, name))

    for module in list(mdm):
        if not re.match(r'Fn\d{4}$', module.tag):
            continue
        m = int(module.tag[2:])
        if m % 10 == 0:
            add_setting(module, 'P_Added', m, type='float', min='0.00', max='100.00', step='0.01', default='1.00',
                        unitRef='Units/s')
        if m % 9 == 0:
            add_setting(module, 'P_Once', m, type='integer', min='0', max='10', default='0', convertOnceNA='5',
                        unitRef='Units/percent')
        if m % 13 == 0:
            for section in module:
                for p in section.findall('P03'):
                    section.remove(p)
            for element in list(root.iter()):
                for child in list(element):
                    ref = child.get('entryRef', '') + child.get('attRef', '')
                    if ref.startswith('MDM/%s/' % module.tag) and re.search(r'/P03(@|$)', ref):
                        element.remove(child)
                    elif child.tag == 'Chk' and any(
                            re.search(r'MDM/%s/[^/]+/P03@' % module.tag, a.get('attRef', '')) for a in child.iter()):
                        element.remove(child)
        if m % 7 == 0:
            p = module.find('Set/P00')
            if p is not None and p.get('localSet') != 'true':
                p.set('max', '600.00')
    return root


# --- a model for the device tree: a menu tree of a given number of nodes ------

MENU_STYLES = ('operatingData', 'deviceParameter', 'systemParameter', 'protectionParameter', 'logicFunctions',
               'controlParameter', 'systemAlarm', 'serviceParameter', 'projectEngineering', '')


def small_model_root(device):
    """The root, the module section and the device module of a small model for one view."""
    root = ET.Element('root')
    for k, v in (('device', device), ('versionContent', '1.0'), ('multiSets', '4'), ('versionSyntax', '12'),
                 ('productLine', 'KSR')):
        root.set(k, v)
    mdm = _sub(root, 'MDM', type='sectionMDM')
    dev = _sub(mdm, 'Device', type='mdmDevice', mdm='device', installed='true', licenced='true', projected='true',
               shortText='Device')
    return root, mdm, dev


def build_menu_model(nodes):
    """A small model whose menu tree has `nodes` menu nodes (the root, folders, entry lists, diagrams
    and view objects) in the mix a device tree meets: twelve first-level folders, eleven of them with
    a shortcut style, folders of twelve children each, every tenth list hidden (its entry belongs to
    a function that is not projected), diagrams of the list made before them, view objects, every
    fiftieth node an empty folder holding an empty folder, and a folder for the access levels whose
    list stands at the top level."""
    root, mdm, dev = small_model_root('KSR-M%d' % nodes)
    settings = _sub(dev, 'Settings', type='sectionSingleSet', based='paraSet', setNo='0')
    for k in range(8):
        _sub(settings, 'P%d' % k, type='integer', min='0', max='100', default=str(k), localId=str(5000 + k),
             shortText='Setting %d' % k)
    _sub(settings, 'Hidden', type='integer', min='0', max='9', default='1', view='hidden', localId='5100',
         shortText='Hidden setting')
    off = _sub(mdm, 'Off', type='mdm', mdm='protection', installed='true', licenced='true', projected='false',
               shortText='Function not projected')
    off_settings = _sub(off, 'Settings', type='sectionSingleSet', based='paraSet', setNo='0')
    _sub(off_settings, 'Q', type='integer', min='0', max='9', default='1', localId='5200', shortText='Q')

    hmi = _sub(root, 'HMI', mode='menuTree')
    menu = _sub(hmi, 'Menu', type='root', setNo='0', shortText='Main menu')
    paths = {menu: 'HMI/Menu'}
    count = [1]
    serial = [0]

    def child(parent, tag, **attrs):
        element = _sub(parent, tag, **attrs)
        paths[element] = paths[parent] + '/' + tag
        count[0] += 1
        return element

    def name():
        serial[0] += 1
        return 'N%d' % serial[0]

    def entry_list(parent, hidden):
        tag = name()
        el = child(parent, tag, type='entryList', shortText='List %d' % serial[0])
        if hidden:
            _sub(el, 'E', type='entry', entryRef='MDM/Off/Settings/Q')
        else:
            _sub(el, 'E1', type='entry', entryRef='MDM/Device/Settings/P%d' % (serial[0] % 8))
            _sub(el, 'E2', type='entry', entryRef='MDM/Device/Settings/Hidden')
        return el

    pool = []
    for k in range(12):
        attrs = {'type': 'folder', 'shortText': 'Area %d' % (k + 1)}
        if MENU_STYLES[k % len(MENU_STYLES)]:
            attrs['style'] = MENU_STYLES[k % len(MENU_STYLES)]
        pool.append(child(menu, 'A%d' % (k + 1), **attrs))
    access = child(menu, 'Access', type='folder', mode='accessLevelEdit', shortText='Access levels')
    entry_list(access, False)
    # Breadth first: each folder takes twelve children, every fourth of them a folder, so the tree
    # stays as shallow as a device's menu (about eight levels at 80,000 nodes).
    last_list = None
    head = 0
    filled = 0
    while count[0] < nodes:
        parent = pool[head % len(pool)]
        filled += 1
        if filled == 12:
            head += 1
            filled = 0
        k = count[0]
        if k % 4 == 0:
            pool.append(child(parent, name(), type='folder', shortText='Folder %d' % serial[0]))
        elif k % 50 == 7 and count[0] + 2 <= nodes:
            empty = child(parent, name(), type='folder', shortText='Empty %d' % serial[0])
            child(empty, 'Inner', type='folder', shortText='Inner')
        elif k % 20 == 3 and last_list is not None:
            child(parent, name(), type='diagram', _link=paths[last_list], shortText='Chart %d' % serial[0])
        elif k % 31 == 11:
            child(parent, name(), type='viewObject', shortText='View %d' % serial[0])
        else:
            last_list = entry_list(parent, k % 10 == 5)
    return root


# --- a model for the value lists: two entry lists of a given number of rows ----

LIST_UNITS = (('A', 'A'), ('kV', 'kV'), ('s', 's'), ('percent', '%'), ('Hz', 'Hz'))
LIST_SELECTIONS = ('OffOn', 'Characteristics', 'Directions')


def build_list_model(rows):
    """A small model whose menu holds one folder with two entry lists of `rows` entries each:
    "Settings", the settings of one function in the mix a value list meets (floats with a unit,
    selections and bool lists, every tenth a float with two adaptive sets, both in use), and
    "Measured", measured floats with a unit that the relay sends."""
    root, mdm, dev = small_model_root('KSR-L%d' % rows)
    general = _sub(dev, 'General', type='sectionProjectSettings', based='paraSet', setNo='0')
    _sub(general, 'DeviceName', type='string', length='32', default='KSR-L', localId='1001', shortText='Device name')
    fn = _sub(mdm, 'Lists', type='mdm', mdm='protection', installed='true', licenced='true', projected='true',
              shortText='Value lists', longText='ANSI 50')
    local_sets = _sub(fn, 'LocalSets', type='sectionLocalSet')
    adaptive = _sub(fn, 'Adaptive', type='sectionSingleSet', based='paraSet', setNo='0')
    for k, source in ((1, 'bi1'), (2, 'bi2')):
        _sub(local_sets, 'LocalSet%d' % k, ref='MDM/Lists/Adaptive/AdaptiveSet%d' % k)
        _sub(adaptive, 'AdaptiveSet%d' % k, type='selection', ref='SelectionLists/AdaptiveSources', min='none',
             max='bi2', default=source, localId=str(1001 + k), shortText='Adaptive set %d activation' % k)
    settings = _sub(fn, 'Settings', type='sectionSingleSet', based='paraSet', setNo='0')
    values = _sub(fn, 'Values', type='sectionValues')
    for i in range(rows):
        name, text, lid = 'S%05d' % i, 'Setting %d' % (i + 1), str(100000 + i)
        unit = 'Units/' + LIST_UNITS[i % len(LIST_UNITS)][0]
        if i % 10 == 9:
            _sub(settings, name, type='float', localSet='true', min='0.05', max='40.00', step='0.01',
                 default='1.00 1.20 1.50', unitRef='Units/A', localId=lid, shortText=text)
        elif i % 3 == 0:
            _sub(settings, name, type='float', min='0.00', max='300.00', step='0.01',
                 default='%d.%02d' % (i % 300, i % 100), unitRef=unit, localId=lid, shortText=text)
        elif i % 3 == 1:
            lst = LIST_SELECTIONS[i // 3 % len(LIST_SELECTIONS)]
            items = STATIC_LISTS[lst]
            _sub(settings, name, type='selection', ref='SelectionLists/' + lst, min=items[0][0], max=items[-1][0],
                 default=items[i % len(items)][0], localId=lid, shortText=text)
        else:
            _sub(settings, name, type='bool', style='list', ref='SelectionLists/FalseTrue', min='false', max='true',
                 default='true' if i % 2 else 'false', localId=lid, shortText=text)
        _sub(values, 'M%05d' % i, type='float', mode='value', max='99999.99', unitRef=unit, rawType='float32',
             localId=str(300000 + i), shortText='Measured value %d' % (i + 1))
    lists = _sub(root, 'SelectionLists', type='sectionSelectionLists')
    for lname in LIST_SELECTIONS + ('FalseTrue', 'AdaptiveSources'):
        lst = _sub(lists, lname, type='staticSelectionList')
        for value, en, _ in STATIC_LISTS[lname]:
            _sub(lst, value, shortText=en)
    units = _sub(root, 'Units', type='sectionUnits')
    for name, text in LIST_UNITS:
        _sub(units, name, shortText=text)

    hmi = _sub(root, 'HMI', mode='menuTree')
    menu = _sub(hmi, 'Menu', type='root', setNo='0', shortText='Main menu')
    folder = _sub(menu, 'Lists', type='folder', style='operatingData', shortText='Value lists')
    for tag, text, section, prefix in (('Settings', 'Settings', 'Settings', 'S'),
                                       ('Measured', 'Measured values', 'Values', 'M')):
        el = _sub(folder, tag, type='entryList', mode='parameter', shortText=text)
        for i in range(rows):
            _sub(el, '%s%05d' % (prefix, i), type='entry', entryRef='MDM/Lists/%s/%s%05d' % (section, prefix, i))
    return root


def count_parameters(root):
    return sum(1 for e in root.iter() if 'localId' in e.attrib)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--parameters', type=int)
    ap.add_argument('--out')
    ap.add_argument('--language', action='store_true')
    ap.add_argument('--next-version', action='store_true')
    ap.add_argument('--checksum', metavar='FILE')
    ap.add_argument('--menu-nodes', type=int)
    ap.add_argument('--list-rows', type=int)
    args = ap.parse_args(argv)
    if args.checksum:
        try:
            rewrite_with_checksum(args.checksum)
        except (OSError, ValueError, ET.ParseError, UnicodeDecodeError) as e:
            print('gen_model.py: %s: %s' % (args.checksum, e), file=sys.stderr)
            return 1
        return 0
    # The small models of one view each: option, its range, the builder.
    for option, count, low, high, build in (('--menu-nodes', args.menu_nodes, 100, 200000, build_menu_model),
                                            ('--list-rows', args.list_rows, 10, 100000, build_list_model)):
        if count is None:
            continue
        if not args.out:
            ap.error('give --out FILE with %s N' % option)
        if not low <= count <= high:
            ap.error('%s must be between %d and %d' % (option, low, high))
        try:
            write_file(args.out, checksummed_bytes(build(count)))
        except OSError as e:
            print('gen_model.py: %s: %s' % (args.out, e), file=sys.stderr)
            return 1
        return 0
    if args.parameters is None or not args.out:
        ap.error('give --parameters N and --out FILE, or --checksum FILE')
    if not 1000 <= args.parameters <= 50000:
        ap.error('--parameters must be between 1000 and 50000')
    root = build_model(args.parameters, args.language)
    if args.next_version:
        root = make_next_version(root, args.language)
    try:
        write_file(args.out, checksummed_bytes(root))
    except OSError as e:
        print('gen_model.py: %s: %s' % (args.out, e), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
