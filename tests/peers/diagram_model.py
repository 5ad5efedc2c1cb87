#!/usr/bin/env python3
"""The sample KSR-F400 model with everything the phasor and histogram windows and the gauge's
scale need, for the window tests against the simulated relay. Python standard library only.

    diagram_model.py OUT [--mode Relative|Primary|Secondary]

Adds to samples/devicemodels/KSR-F400_V1.20.dm: the phase currents with their angles
(IA1L1..IA1L3, IA1L1phi..IA1L3phi) and the ten load bands (h_00..h_120) as measured values, the
presentation mode of the measured values as a setting (default from --mode), the phasor and
histogram diagram nodes of the measurement folder, each beside the entry list it links with, and
the mappings valuePresentationMode, fieldPara_IA_CTprim and fieldPara_IA_CTsec (CT primary 400).
Writes OUT checksummed, and beside it its English and German variants OUT_L_ENG and OUT_L_DEU
(copies of it, with the English texts).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checksummed_xml import write_checksummed  # noqa: E402

SAMPLE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples",
                                       "devicemodels", "KSR-F400_V1.20.dm"))
BANDS = ["h_00", "h_40", "h_50", "h_60", "h_70", "h_80", "h_90", "h_100", "h_110", "h_120"]
PHASES = [("IA1L1", "IL1"), ("IA1L2", "IL2"), ("IA1L3", "IL3")]


def values():
    lines = []
    for number, (name, text) in enumerate(PHASES):
        lines.append(f'<{name} type="float" mode="value" max="99999.9" unitRef="Units/A" rawType="float32" '
                     f'localId="{1161 + 2 * number}" shortText="{text}"/>')
        lines.append(f'<{name}phi type="float" mode="value" min="-360.0" max="360.0" unitRef="Units/deg" '
                     f'rawType="float32" localId="{1162 + 2 * number}" shortText="phi {text}"/>')
    for number, band in enumerate(BANDS):
        lines.append(f'<{band} type="float" mode="value" max="99999" rawType="float32" '
                     f'localId="{1171 + number}" shortText="Load band {band[2:]}"/>')
    return "\n".join(lines) + "\n"


def menu():
    structures = "".join(
        f'<L{i + 1} type="diaStruct"><{name} type="entry" entryRef="MDM/Meas/Values/{name}"/>'
        f'<{name}phi type="entry" entryRef="MDM/Meas/Values/{name}phi"/></L{i + 1}>'
        for i, (name, _) in enumerate(PHASES))
    phases = "".join(f'<{name} type="entry" entryRef="MDM/Meas/Values/{name}"/>'
                     f'<{name}phi type="entry" entryRef="MDM/Meas/Values/{name}phi"/>' for name, _ in PHASES)
    bands = "".join(f'<{band} type="entry" entryRef="MDM/Meas/Values/{band}"/>' for band in BANDS)
    return ('<Vector type="diagram" diagramStyle="diagramVector_IA" _link="HMI/Menu/Measurement/Phases" '
            f'shortText="Phase vectors">{structures}</Vector>\n'
            '<Phases type="entryList" mode="parameter" _link="HMI/Menu/Measurement/Vector" '
            f'shortText="Phase currents and angles">{phases}</Phases>\n'
            '<LCH type="diagram" diagramStyle="diagramLCH" _link="HMI/Menu/Measurement/Load" '
            f'shortText="Load histogram"><values type="diaStruct">{bands}</values></LCH>\n'
            '<Load type="entryList" mode="parameter" _link="HMI/Menu/Measurement/LCH" '
            f'shortText="Load bands">{bands}</Load>\n')


def insert_after(text, anchor, addition):
    at = text.index(anchor) + len(anchor)
    return text[:at] + "\n" + addition + text[at:]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out")
    parser.add_argument("--mode", default="Primary")
    args = parser.parse_args()
    text = open(SAMPLE, encoding="utf-8").read()
    text = text[: text.rindex("<!--CHECKSUM:")]
    text = insert_after(text, 'shortText="Average current invalid"/>', values())
    text = text.replace(
        '<FreqDeadband type="float"',
        f'<ValuePresentation type="selection" ref="SelectionLists/ValuePresentations" min="Relative" '
        f'max="Secondary" default="{args.mode}" localId="1100" shortText="Value presentation"/>\n'
        '<FreqDeadband type="float"', 1)
    text = insert_after(text, '<SelectionLists type="sectionSelectionLists">',
                        '<ValuePresentations type="staticSelectionList"><Relative shortText="Relative"/>'
                        '<Primary shortText="Primary"/><Secondary shortText="Secondary"/></ValuePresentations>')
    text = insert_after(text, "</Demand>", menu())
    text = text.replace(
        "</Mappings>",
        '<valuePresentationMode type="mapping" ref="MDM/Meas/Settings/ValuePresentation" '
        'with="valuePresentationMode"/>\n'
        '<fieldPara_IA_CTprim type="mapping" ref="MDM/Device/Transformers/CT_Primary" with="fieldPara_IA_CTprim"/>\n'
        '<fieldPara_IA_CTsec type="mapping" ref="MDM/Device/Transformers/CT_Secondary" with="fieldPara_IA_CTsec"/>\n'
        "</Mappings>", 1)
    data = write_checksummed(text.encode("utf-8"))
    for path in (args.out, args.out + "_L_ENG", args.out + "_L_DEU"):
        with open(path + ".part", "wb") as out:
            out.write(data)
        os.replace(path + ".part", path)
    print("model", args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
