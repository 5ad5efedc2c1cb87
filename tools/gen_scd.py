#!/usr/bin/env python3
"""Writes a synthetic substation configuration (SCD) of N IEDs that subscribe to their neighbours.

  gen_scd.py --ieds N --out FILE [--edition 2|1] [--members M]

IED i (IED0001, IED0002, ...) stands at 10.0.i/256.i%256 in one subnetwork, publishes the GOOSE
control block GCB with the data set DS of M members (GGIO1 Ind1..IndM stVal, 8 by default) and
subscribes to the first half of the members of the IED before it and to the second half of the
members of the IED after it (the first and the last IED are neighbours too), into the GOOSE inputs
GOSINGGIO1 Ind1..IndM. Each IED has a report control block on its data set; the shared templates
hold measured-value, complex measured-value and counter types as a relay's do. The text is valid
against the SCL schema of its edition (v3.3 for Edition 2, v1.4 for Edition 1) and is the same for
the same arguments. Python 3 standard library only.
"""
import argparse
import os
import sys

NAMESPACE = 'http://www.iec.ch/61850/2003/SCL'

TEMPLATES = '''	<DataTypeTemplates>
		<LNodeType id="G_LLN0" lnClass="LLN0">
			<DO name="Mod" type="G_ENC"/>
			<DO name="Beh" type="G_ENS"/>
			<DO name="Health" type="G_ENS"/>
			<DO name="NamPlt" type="G_LPL"/>
		</LNodeType>
		<LNodeType id="G_LPHD" lnClass="LPHD">
			<DO name="PhyNam" type="G_DPL"/>
			<DO name="PhyHealth" type="G_ENS"/>
			<DO name="Proxy" type="G_SPS"/>
		</LNodeType>
		<LNodeType id="G_GGIO" lnClass="GGIO">
			<DO name="Beh" type="G_ENS"/>
%(indications)s		</LNodeType>
		<DOType id="G_ENC" cdc="ENC">
			<DA name="stVal" bType="Enum" type="G_Beh" fc="ST" dchg="true"/>
			<DA name="q" bType="Quality" fc="ST" qchg="true"/>
			<DA name="t" bType="Timestamp" fc="ST"/>
			<DA name="ctlModel" bType="Enum" type="G_ctlModel" fc="CF"/>
		</DOType>
		<DOType id="G_ENS" cdc="ENS">
			<DA name="stVal" bType="Enum" type="G_Beh" fc="ST" dchg="true"/>
			<DA name="q" bType="Quality" fc="ST" qchg="true"/>
			<DA name="t" bType="Timestamp" fc="ST"/>
		</DOType>
		<DOType id="G_LPL" cdc="LPL">
			<DA name="vendor" bType="VisString255" fc="DC"/>
			<DA name="swRev" bType="VisString255" fc="DC"/>
			<DA name="d" bType="VisString255" fc="DC"/>
		</DOType>
		<DOType id="G_DPL" cdc="DPL">
			<DA name="vendor" bType="VisString255" fc="DC"/>
			<DA name="serNum" bType="VisString255" fc="DC"/>
		</DOType>
		<DOType id="G_SPS" cdc="SPS">
			<DA name="stVal" bType="BOOLEAN" fc="ST" dchg="true"/>
			<DA name="q" bType="Quality" fc="ST" qchg="true"/>
			<DA name="t" bType="Timestamp" fc="ST"/>
		</DOType>
		<DOType id="G_MV" cdc="MV">
			<DA name="mag" bType="Struct" type="G_AnalogueValue" fc="MX"/>
			<DA name="q" bType="Quality" fc="MX" qchg="true"/>
			<DA name="t" bType="Timestamp" fc="MX"/>
			<DA name="db" bType="INT32U" fc="CF"/>
		</DOType>
		<DOType id="G_CMV" cdc="CMV">
			<DA name="cVal" bType="Struct" type="G_Vector" fc="MX"/>
			<DA name="q" bType="Quality" fc="MX" qchg="true"/>
			<DA name="t" bType="Timestamp" fc="MX"/>
			<DA name="db" bType="INT32U" fc="CF"/>
			<DA name="dbAng" bType="INT32U" fc="CF"/>
		</DOType>
		<DOType id="G_BCR" cdc="BCR">
			<DA name="actVal" bType="INT64" fc="ST" dchg="true"/>
			<DA name="q" bType="Quality" fc="ST" qchg="true"/>
			<DA name="t" bType="Timestamp" fc="ST"/>
			<DA name="pulsQty" bType="INT32U" fc="CF"/>
		</DOType>
		<DAType id="G_AnalogueValue">
			<BDA name="f" bType="FLOAT32"/>
		</DAType>
		<DAType id="G_Vector">
			<BDA name="mag" bType="Struct" type="G_AnalogueValue"/>
			<BDA name="ang" bType="Struct" type="G_AnalogueValue"/>
		</DAType>
		<EnumType id="G_Beh">
			<EnumVal ord="1">on</EnumVal>
			<EnumVal ord="2">on-blocked</EnumVal>
			<EnumVal ord="3">test</EnumVal>
			<EnumVal ord="4">test/blocked</EnumVal>
			<EnumVal ord="5">off</EnumVal>
		</EnumType>
		<EnumType id="G_ctlModel">
			<EnumVal ord="0">status-only</EnumVal>
		</EnumType>
	</DataTypeTemplates>
'''


def name(i):
    return 'IED%04d' % i


def address(i):
    return '10.0.%d.%d' % (i // 256, i % 256)


def connected_ap(i):
    return ('\t\t\t<ConnectedAP iedName="%s" apName="S1">\n'
            '\t\t\t\t<Address>\n'
            '\t\t\t\t\t<P type="IP">%s</P>\n'
            '\t\t\t\t\t<P type="IP-SUBNET">255.255.0.0</P>\n'
            '\t\t\t\t</Address>\n'
            '\t\t\t\t<GSE ldInst="LD0" cbName="GCB">\n'
            '\t\t\t\t\t<Address>\n'
            '\t\t\t\t\t\t<P type="MAC-Address">01-0C-CD-01-%02X-%02X</P>\n'
            '\t\t\t\t\t\t<P type="APPID">%04X</P>\n'
            '\t\t\t\t\t</Address>\n'
            '\t\t\t\t\t<MinTime unit="s" multiplier="m">4</MinTime>\n'
            '\t\t\t\t\t<MaxTime unit="s" multiplier="m">1000</MaxTime>\n'
            '\t\t\t\t</GSE>\n'
            '\t\t\t</ConnectedAP>\n') % (name(i), address(i), i // 256, i % 256, i)


def ied(i, count, members):
    previous = name((i - 2) % count + 1)
    following = name(i % count + 1)
    half = members // 2
    fcdas = ''.join('\t\t\t\t\t\t\t<FCDA ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind%d" daName="stVal" fc="ST"/>\n'
                    % k for k in range(1, members + 1))
    inputs = ''
    for source, first, last in ((previous, 1, half), (following, half + 1, members)):
        for k in range(first, last + 1):
            inputs += ('\t\t\t\t\t\t\t<ExtRef iedName="%s" ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind%d" '
                       'daName="stVal" intAddr="Ind%d$stVal"/>\n') % (source, k, k)
    return ('\t<IED name="%(name)s" type="GEN-1" manufacturer="Generated" configVersion="1.0">\n'
            '\t\t<Services>\n'
            '\t\t\t<ConfDataSet max="4" maxAttributes="%(members)d"/>\n'
            '\t\t\t<ConfReportControl max="4"/>\n'
            '\t\t\t<GOOSE max="2"/>\n'
            '\t\t</Services>\n'
            '\t\t<AccessPoint name="S1">\n'
            '\t\t\t<Server>\n'
            '\t\t\t\t<Authentication none="true"/>\n'
            '\t\t\t\t<LDevice inst="LD0">\n'
            '\t\t\t\t\t<LN0 lnClass="LLN0" inst="" lnType="G_LLN0">\n'
            '\t\t\t\t\t\t<DataSet name="DS">\n'
            '%(fcdas)s'
            '\t\t\t\t\t\t</DataSet>\n'
            '\t\t\t\t\t\t<ReportControl name="RCB" datSet="DS" rptID="%(name)s_RCB" confRev="1" buffered="false">\n'
            '\t\t\t\t\t\t\t<TrgOps dchg="true"/>\n'
            '\t\t\t\t\t\t\t<OptFields seqNum="true"/>\n'
            '\t\t\t\t\t\t\t<RptEnabled max="2"/>\n'
            '\t\t\t\t\t\t</ReportControl>\n'
            '\t\t\t\t\t\t<GSEControl name="GCB" datSet="DS" appID="%(name)s_GCB" confRev="1" type="GOOSE"/>\n'
            '\t\t\t\t\t</LN0>\n'
            '\t\t\t\t\t<LN lnClass="LPHD" inst="1" lnType="G_LPHD"/>\n'
            '\t\t\t\t\t<LN lnClass="GGIO" inst="1" lnType="G_GGIO"/>\n'
            '\t\t\t\t\t<LN prefix="GOSIN" lnClass="GGIO" inst="1" lnType="G_GGIO">\n'
            '\t\t\t\t\t\t<Inputs>\n'
            '%(inputs)s'
            '\t\t\t\t\t\t</Inputs>\n'
            '\t\t\t\t\t</LN>\n'
            '\t\t\t\t</LDevice>\n'
            '\t\t\t</Server>\n'
            '\t\t</AccessPoint>\n'
            '\t</IED>\n') % {'name': name(i), 'members': members, 'fcdas': fcdas, 'inputs': inputs}


def scd(count, edition, members):
    version = ' version="2007" revision="B"' if edition == 2 else ''
    text = '<?xml version="1.0" encoding="UTF-8"?>\n'
    text += '<SCL xmlns="%s"%s>\n' % (NAMESPACE, version)
    text += '\t<Header id="Generated_%d" version="1" revision="A" toolID="gen_scd.py"/>\n' % count
    text += '\t<Substation name="Generated">\n\t\t<VoltageLevel name="E1">\n\t\t\t<Bay name="B1"/>\n'
    text += '\t\t</VoltageLevel>\n\t</Substation>\n'
    text += '\t<Communication>\n\t\t<SubNetwork name="StationBus" type="8-MMS">\n'
    text += ''.join(connected_ap(i) for i in range(1, count + 1))
    text += '\t\t</SubNetwork>\n\t</Communication>\n'
    text += ''.join(ied(i, count, members) for i in range(1, count + 1))
    indications = ''.join('\t\t\t<DO name="Ind%d" type="G_SPS"/>\n' % k for k in range(1, members + 1))
    text += TEMPLATES % {'indications': indications}
    text += '</SCL>\n'
    return text.encode('utf-8')


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--ieds', type=int, required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--edition', type=int, choices=(1, 2), default=2)
    ap.add_argument('--members', type=int, default=8)
    args = ap.parse_args(argv)
    if args.ieds < 2 or args.members < 2 or args.ieds > 65535:
        ap.error('at least 2 IEDs (at most 65535) and 2 members')
    tmp = args.out + '.tmp%d' % os.getpid()
    with open(tmp, 'wb') as f:
        f.write(scd(args.ieds, args.edition, args.members))
    os.replace(tmp, args.out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
