/*
 * Builds a device model as XML text and loads such a text into a CDataModelToHMI. The text has
 * three layers: values and settings under MDM, menu nodes under HMI that refer to them by
 * entryRef, and mappings that lead from fixed names to the mode and rating settings. A test picks
 * the settings through the arguments of Model, loads the result and then reaches nodes by their
 * menu path. The layers are tied together by path strings only, so renaming a value or node means
 * changing its references, links and mappings too.
 */
#pragma once

// A device model for the tests of the gauge, phasor and histogram views: the three diagram nodes of
// a measurement folder, each beside the entry list it links with, their measured values, the
// presentation mode and CT ratings behind their mappings, and nodes of the edge cases (a maximum
// without average, a hidden average, the third phase alone, two phases, nine bands).

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ChecksummedXml.h"

#include <string>
#include <string_view>

namespace DiagramFixture
{

// The model with the presentation mode, the primary and the secondary rating as given.
inline std::string Model(std::string_view mode = "Relative", std::string_view primary = "400",
                         std::string_view secondary = "_1_A")
{
    // The band values and both entry lists come from one loop, so their names can't drift apart.
    // The full entry list is inserted twice, under the histogram diagram and under its linked
    // list.
    std::string bands;
    std::string bandEntries;
    std::string nineBands;
    // The order here is the document order of the bands, and the histogram test expects its keys
    // from h_00 to h_120 in the same order.
    for (const char* band :
         {"h_00", "h_40", "h_50", "h_60", "h_70", "h_80", "h_90", "h_100", "h_110", "h_120"})
    {
        // A std::string is needed because two character pointers can't be joined with a plus.
        const std::string name(band);
        // The closing parenthesis and quote after Band end the raw literal and are not part of the
        // XML; the name and the attribute's real closing quote follow. For h_40 the short text
        // becomes Band h_40.
        bands += "<" + name + R"( type="float" mode="value" max="99999" unitRef="Units/d" shortText="Band )" +
                 name + "\"/>\n";
        // The element name and the last part of entryRef are the same, so the h_40 entry refers to
        // MDM/Meas/Bands/h_40.
        bandEntries += "<" + name + R"( type="entry" entryRef="MDM/Meas/Bands/)" + name + "\"/>\n";
        // Leaving out the last band gives nine entries, one too few for a histogram, while the
        // values themselves stay complete.
        if (name != "h_120")
            nineBands += "<" + name + R"( type="entry" entryRef="MDM/Meas/Bands/)" + name + "\"/>\n";
    }
    // The literal starts directly with the XML declaration, since XML allows nothing before it,
    // not even a line break. The arguments are inserted into attributes without escaping, so they
    // must not contain quotes, ampersands or opening angle brackets. They become the defaults of
    // the settings. The two Iavg values share their element name and differ in their path and in
    // the hidden view attribute, which is what the hidden-average case relies on.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<root device="KSR-V100" versionContent="1.00" multiSets="1" versionSyntax="12" productLine="KSR">
<MDM type="sectionMDM">
<Meas type="mdm" mdm="measurement" installed="true" licenced="true" projected="true" shortText="Measurement">
<Settings type="sectionSingleSet" based="paraSet" setNo="0">
<Presentation type="selection" ref="SelectionLists/Modes" min="Relative" max="Secondary" default=")" +
           std::string(mode) + R"(" shortText="Presentation"/>
<CTprim type="string" length="40" default=")" +
           std::string(primary) + R"(" shortText="CT primary"/>
<CTsec type="string" length="40" default=")" +
           std::string(secondary) + R"(" shortText="CT secondary"/>
</Settings>
<Values type="sectionValues">
<Iavg type="float" mode="value" max="99999.9" unitRef="Units/A" shortText="Iavg"/>
<Imax type="float" mode="value" max="99999.9" unitRef="Units/A" shortText="Imax"/>
<Iavg_invalid type="bool" mode="value" shortText="Invalid"/>
<IA1L1 type="float" mode="value" max="99999.9" unitRef="Units/A" shortText="I L1"/>
<IA1L1phi type="float" mode="value" max="360.0" unitRef="Units/deg" shortText="phi L1"/>
<IA1L2 type="float" mode="value" max="99999.9" unitRef="Units/A" shortText="I L2"/>
<IA1L2phi type="float" mode="value" max="360.0" unitRef="Units/deg" shortText="phi L2"/>
<IA1L3 type="float" mode="value" max="99999.9" unitRef="Units/A" shortText="I L3"/>
<IA1L3phi type="float" mode="value" max="360.0" unitRef="Units/deg" shortText="phi L3"/>
</Values>
<Hidden type="sectionValues">
<Iavg type="float" mode="value" view="hidden" max="99999.9" unitRef="Units/A" shortText="Hidden Iavg"/>
</Hidden>
<Bands type="sectionValues">
)" + bands +
           R"(</Bands>
</Meas>
</MDM>
<SelectionLists type="sectionSelectionLists">
<Modes type="staticSelectionList">
<Relative shortText="Relative"/>
<Primary shortText="Primary"/>
<Secondary shortText="Secondary"/>
</Modes>
</SelectionLists>
<Units type="sectionUnits">
<A shortText="A"/>
<deg shortText="deg"/>
<d shortText="d"/>
</Units>
<HMI mode="menuTree">
<Menu type="root" setNo="0" shortText="Main menu">
<Measurement type="folder" style="operatingData" shortText="Measurement">
<Ammeter type="diagram" diagramStyle="diagramAmmeter" _link="HMI/Menu/Measurement/Demand" shortText="Ammeter">
<values type="diaStruct">
<Iavg type="entry" entryRef="MDM/Meas/Values/Iavg"/>
<Imax type="entry" entryRef="MDM/Meas/Values/Imax"/>
<Iavg_invalid type="entry" entryRef="MDM/Meas/Values/Iavg_invalid"/>
</values>
</Ammeter>
<Demand type="entryList" mode="parameter" _link="HMI/Menu/Measurement/Ammeter" shortText="Demand">
<Iavg type="entry" entryRef="MDM/Meas/Values/Iavg"/>
<Imax type="entry" entryRef="MDM/Meas/Values/Imax"/>
<Iavg_invalid type="entry" entryRef="MDM/Meas/Values/Iavg_invalid"/>
</Demand>
<Vector type="diagram" diagramStyle="diagramVector_IA" _link="HMI/Menu/Measurement/Phases" shortText="Phasors">
<L1 type="diaStruct">
<IA1L1 type="entry" entryRef="MDM/Meas/Values/IA1L1"/>
<IA1L1phi type="entry" entryRef="MDM/Meas/Values/IA1L1phi"/>
</L1>
<L2 type="diaStruct">
<IA1L2 type="entry" entryRef="MDM/Meas/Values/IA1L2"/>
<IA1L2phi type="entry" entryRef="MDM/Meas/Values/IA1L2phi"/>
</L2>
<L3 type="diaStruct">
<IA1L3 type="entry" entryRef="MDM/Meas/Values/IA1L3"/>
<IA1L3phi type="entry" entryRef="MDM/Meas/Values/IA1L3phi"/>
</L3>
</Vector>
<Phases type="entryList" mode="parameter" _link="HMI/Menu/Measurement/Vector" shortText="Phase currents">
<IA1L1 type="entry" entryRef="MDM/Meas/Values/IA1L1"/>
<IA1L1phi type="entry" entryRef="MDM/Meas/Values/IA1L1phi"/>
<IA1L2 type="entry" entryRef="MDM/Meas/Values/IA1L2"/>
<IA1L2phi type="entry" entryRef="MDM/Meas/Values/IA1L2phi"/>
<IA1L3 type="entry" entryRef="MDM/Meas/Values/IA1L3"/>
<IA1L3phi type="entry" entryRef="MDM/Meas/Values/IA1L3phi"/>
</Phases>
<LCH type="diagram" diagramStyle="diagramLCH" _link="HMI/Menu/Measurement/Load" shortText="Load histogram">
<values type="diaStruct">
)" + bandEntries +
           R"(</values>
</LCH>
<Load type="entryList" mode="parameter" _link="HMI/Menu/Measurement/LCH" shortText="Load bands">
)" + bandEntries +
           R"(</Load>
</Measurement>
<Cases type="folder" style="operatingData" shortText="Cases">
<OnlyMax type="entryList" mode="parameter" shortText="Only maximum">
<Imax type="entry" entryRef="MDM/Meas/Values/Imax"/>
</OnlyMax>
<HiddenAvg type="entryList" mode="parameter" shortText="Hidden average">
<Iavg type="entry" entryRef="MDM/Meas/Hidden/Iavg"/>
<Imax type="entry" entryRef="MDM/Meas/Values/Imax"/>
</HiddenAvg>
<OnlyL3 type="entryList" mode="parameter" shortText="Only L3">
<IA1L3 type="entry" entryRef="MDM/Meas/Values/IA1L3"/>
</OnlyL3>
<TwoPhases type="entryList" mode="parameter" shortText="Two phases">
<IA1L1 type="entry" entryRef="MDM/Meas/Values/IA1L1"/>
<IA1L1phi type="entry" entryRef="MDM/Meas/Values/IA1L1phi"/>
<IA1L2 type="entry" entryRef="MDM/Meas/Values/IA1L2"/>
<IA1L2phi type="entry" entryRef="MDM/Meas/Values/IA1L2phi"/>
</TwoPhases>
<NineBands type="entryList" mode="parameter" shortText="Nine bands">
)" + nineBands +
           R"(</NineBands>
</Cases>
</Menu>
</HMI>
<Mappings type="sectionMappings">
<valuePresentationMode type="mapping" ref="MDM/Meas/Settings/Presentation" with="valuePresentationMode"/>
<fieldPara_IA_CTprim type="mapping" ref="MDM/Meas/Settings/CTprim" with="fieldPara_IA_CTprim"/>
<fieldPara_IA_CTsec type="mapping" ref="MDM/Meas/Settings/CTsec" with="fieldPara_IA_CTsec"/>
</Mappings>
</root>
)";
}

// Loads the model with its checksum and a new parameter document of its defaults.
inline bool LoadModel(CDataModelToHMI& model, const std::string& text)
{
    pug::xml_document document;
    // Details of a failed load stay in this local; the caller learns only success or failure.
    dt_load_result result;
    // The steps run in this order and stop at the first failure: the text must parse before it can
    // be written again with its checksum, and parameters can only be generated from a loaded
    // model. A false from the last step leaves the device model loaded.
    return pug::parse(document, text) &&
           model.LoadDeviceModel(ChecksummedXml::WriteDocument(document), result) &&
           model.GenerateParameterFile("diagram views", "2026-12-17", 0);
}

} // namespace DiagramFixture
