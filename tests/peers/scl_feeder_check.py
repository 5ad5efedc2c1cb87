#!/usr/bin/env python3
"""scl_check on the sample feeders: the relay's configuration (CID) and extension (KsnExt) equal the
golden files, and an independent reading with ElementTree finds what they must hold: one IED, only
its ConnectedAPs, no Substation, only the LNodeTypes its logical nodes use, and the GOOSE entries at
the positions of the subscribed members in the publisher's data set. The IID and the CID pass
xmllint against the schema of their edition; the bay unit's configuration is refused.

Arguments: scl_check, the source folder. After a deliberate change of the samples the golden files
are written again with
  scl_check --version v3.3 --key 192.168.0.10 --model samples/devicemodels/KSR-F400_V1.20.dm
    --master-icd samples/iec61850/KSR-F400_V1.20_MasterICD.xml samples/iec61850/KSR-F400_Feeder_Ed2.scd
    --out DIR
(and v1.4 with KSR-F400_Feeder_Ed1.scd), copying DIR/configuration.cid and DIR/KsnExt.xml to
iec61850/tests/golden/.
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

NS = {'scl': 'http://www.iec.ch/61850/2003/SCL'}
RELAY = '192.168.0.10'
RELAY_NAME = 'KSR_Q1'


def run_check(scl_check, source, version, scd, out, key=RELAY):
    arguments = [scl_check, '--version', version, '--key', key,
                 '--model', os.path.join(source, 'samples/devicemodels/KSR-F400_V1.20.dm'),
                 '--master-icd', os.path.join(source, 'samples/iec61850/KSR-F400_V1.20_MasterICD.xml'),
                 os.path.join(source, 'samples/iec61850', scd), '--out', out]
    done = subprocess.run(arguments, capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def xmllint(path, source_schema):
    done = subprocess.run(['xmllint', '--noout', '--nonet', '--schema', source_schema, path],
                          capture_output=True, text=True, timeout=120)
    assert done.returncode == 0, done.stderr


def check_configuration(cid_path, scd_path):
    cid = ET.parse(cid_path).getroot()
    scd = ET.parse(scd_path).getroot()
    ieds = cid.findall('scl:IED', NS)
    assert [ied.get('name') for ied in ieds] == [RELAY_NAME], [ied.get('name') for ied in ieds]
    assert cid.find('scl:Substation', NS) is None
    for subnetwork in cid.findall('scl:Communication/scl:SubNetwork', NS):
        names = [ap.get('iedName') for ap in subnetwork.findall('scl:ConnectedAP', NS)]
        assert names == [RELAY_NAME], names
    used = {element.get('lnType') for element in ieds[0].iter() if element.get('lnType') is not None}
    kept = {t.get('id') for t in cid.findall('scl:DataTypeTemplates/scl:LNodeType', NS)}
    assert kept == used, (sorted(kept - used), sorted(used - kept))
    for ln0 in ieds[0].iter('{%s}LN0' % NS['scl']):
        assert ln0.get('lnClass') == 'LLN0'
    # The other template kinds are those of the SCD.
    for kind in ('DOType', 'DAType', 'EnumType'):
        assert len(cid.findall('scl:DataTypeTemplates/scl:' + kind, NS)) == \
            len(scd.findall('scl:DataTypeTemplates/scl:' + kind, NS)), kind


def expected_entries(scd_path):
    """(publisher data set reference, [(position, destination)]) of the relay's subscriptions."""
    scd = ET.parse(scd_path).getroot()
    relay = [ied for ied in scd.findall('scl:IED', NS) if ied.get('name') == RELAY_NAME][0]
    subscriptions = []
    for ldevice in relay.iter('{%s}LDevice' % NS['scl']):
        for ln in ldevice.findall('scl:LN', NS):
            ln_name = (ln.get('prefix') or '') + ln.get('lnClass') + ln.get('inst')
            for ext in ln.iter('{%s}ExtRef' % NS['scl']):
                address = ext.get('intAddr')
                if address.count('$') == 1:
                    address = ln_name + '$ST$' + address
                subscriptions.append((ext, RELAY_NAME + ldevice.get('inst') + '/' + address))
    messages = {}
    for ied in scd.findall('scl:IED', NS):
        if ied.get('name') == RELAY_NAME:
            continue
        for ldevice in ied.iter('{%s}LDevice' % NS['scl']):
            for data_set in ldevice.iter('{%s}DataSet' % NS['scl']):
                members = data_set.findall('scl:FCDA', NS)
                entries = []
                for position, fcda in enumerate(members):
                    key = [fcda.get(k) or '' for k in ('ldInst', 'prefix', 'lnClass', 'lnInst', 'doName', 'daName')]
                    for ext, destination in subscriptions:
                        ext_key = [ext.get(k) or '' for k in ('ldInst', 'prefix', 'lnClass', 'lnInst', 'doName', 'daName')]
                        if ext.get('iedName') == ied.get('name') and ext_key == key:
                            entries.append((str(position), destination))
                if entries:
                    reference = ied.get('name') + ldevice.get('inst') + '/LLN0$' + data_set.get('name')
                    messages[reference] = (entries, len(members))
    return messages


def check_extension(ext_path, scd_path):
    root = ET.parse(ext_path).getroot()
    assert root.tag == 'KsnExt'
    assert root[0].tag == 'version' and root[0].get('versionSyntax') == '1'
    assert root[1].tag == 'iedInfo' and root[1].get('IedName') == RELAY_NAME and root[1].get('AccessPoint') == 'S1'
    expected = expected_entries(scd_path)
    found = {}
    for message in root.findall('gooseMessage'):
        entries = [(e.get('position'), e.get('destination')) for e in message.findall('entry')]
        found[message.get('datSet')] = (entries, int(message.get('numFCDA_Entries')))
    assert found == expected, (found, expected)


def main():
    scl_check, source = sys.argv[1:3]
    golden = os.path.join(source, 'iec61850/tests/golden')
    schemas = os.path.join(os.path.dirname(scl_check), 'SCL_Schema')
    with tempfile.TemporaryDirectory() as work:
        for version, edition in (('v3.3', 'Ed2'), ('v1.4', 'Ed1')):
            scd = 'KSR-F400_Feeder_%s.scd' % edition
            scd_path = os.path.join(source, 'samples/iec61850', scd)
            out = os.path.join(work, edition)
            rc, text = run_check(scl_check, source, version, scd, out)
            assert rc == 0 and text.endswith('configuration: OK\n'), text
            assert 'Name: KSR_Q1\n' in text and 'IP-Address: 192.168.0.10\n' in text, text
            for line in text.splitlines():
                assert not line.startswith(('Error\t', 'Warning\t')), line
            assert read(os.path.join(out, 'configuration.cid')) == \
                read(os.path.join(golden, 'KSR-F400_Feeder_%s.cid' % edition)), \
                'the CID of %s differs from the golden file' % scd
            assert read(os.path.join(out, 'KsnExt.xml')) == read(os.path.join(golden, 'KSR-F400_Feeder_KsnExt.xml')), \
                'the KsnExt of %s differs from the golden file' % scd
            check_configuration(os.path.join(out, 'configuration.cid'), scd_path)
            check_extension(os.path.join(out, 'KsnExt.xml'), scd_path)
            schema = os.path.join(schemas, version, 'SCL.xsd')
            for name in ('configuration.cid', 'device.iid', 'device.icd'):
                xmllint(os.path.join(out, name), schema)

            # The bay unit is another maker's device: its configuration does not match the relay.
            rc, text = run_check(scl_check, source, version, scd, os.path.join(work, 'bcu' + edition), '192.168.0.20')
            assert rc == 1 and text.endswith('configuration: not OK\n'), text
            assert 'Manufacturer: Orvane\n' in text, text

        # A device key the SCD does not hold.
        rc, text = run_check(scl_check, source, 'v3.3', 'KSR-F400_Feeder_Ed2.scd', os.path.join(work, 'none'),
                             '10.9.9.9')
        assert rc == 1 and 'Error\t100\t' in text, text
        # Usage.
        done = subprocess.run([scl_check, '--version', 'v3.3'], capture_output=True, text=True, timeout=60)
        assert done.returncode == 2 and 'usage' in done.stderr, done
    print('scl_check gives the golden CID and KsnExt of both feeders')
    return 0


if __name__ == '__main__':
    sys.exit(main())
