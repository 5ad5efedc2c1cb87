/*
 * Builds the XML text of the equation model by putting the caller's pieces into a template with
 * three markers. Model returns plain text and loads nothing; the caller passes it to a loader and
 * then opens the menu node named by NODE. With the default arguments the equation is an AND of
 * binary input 1 and the inverted binary input 2, with the other inputs unassigned and both delays
 * at 0.00.
 */
#pragma once

// A device model with one logic equation module: the gate with its four inputs and inverters, the
// timer delays, the latch reset with its inverter and the set inverter, the output names; the
// "logicFunctions" node lists them all. Placeholders let a test change one descriptor.

#include <string>
#include <string_view>

namespace EquationFixture
{

// Has to match the name of the Logic element below the menu root in the template, since the
// entries are found by that path.
inline constexpr std::string_view NODE = "Logic";

// The delay attributes go into both timer parameters and must not contain default or shortText,
// which the template already sets; a repeated attribute is not well-formed XML. The gate items
// should keep "and" and "nor", because the gate parameter names them as its min and max. Without
// the latch reset just its menu entry is left out, while the parameter itself stays in the model.
inline std::string
Model(std::string_view delayAttributes = R"(type="float" min="0.00" max="60.00" step="0.01")",
      std::string_view gateItems =
          "<and shortText=\"AND\"/><or shortText=\"OR\"/><nand shortText=\"NAND\"/><nor shortText=\"NOR\"/>",
      bool withLatchReset = true)
{
    // The inverter of input 2 is the one that defaults to true, so a mix-up between inputs shows
    // in the result. The entries run from E1 to E14, and E10 is the one that can be missing.
    std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<root device="KSR-V100" versionContent="1.00" multiSets="1" versionSyntax="12" productLine="KSR">
	<MDM type="sectionMDM">
		<LE1 type="mdm" mdm="logicEquation" installed="true" licenced="true" projected="true" shortText="LE1">
			<SingleSet type="sectionSingleSet" based="paraSet" setNo="0">
				<Equation shortText="Equation">
					<LogicGate type="selection" ref="SelectionLists/Gates" min="and" max="nor" default="and" shortText="Gate"/>
					<GateInputs shortText="Inputs">
						<Gate_In1 type="selection" ref="SelectionLists/Signals" min="none" max="trip" default="bi1" shortText="Input 1"/>
						<Gate_In2 type="selection" ref="SelectionLists/Signals" min="none" max="trip" default="bi2" shortText="Input 2"/>
						<Gate_In3 type="selection" ref="SelectionLists/Signals" min="none" max="trip" default="none" shortText="Input 3"/>
						<Gate_In4 type="selection" ref="SelectionLists/Signals" min="none" max="trip" default="none" shortText="Input 4"/>
						<Inverter_In1 type="selection" ref="SelectionLists/Bool" min="false" max="true" default="false" shortText="Inverter 1"/>
						<Inverter_In2 type="selection" ref="SelectionLists/Bool" min="false" max="true" default="true" shortText="Inverter 2"/>
						<Inverter_In3 type="selection" ref="SelectionLists/Bool" min="false" max="true" default="false" shortText="Inverter 3"/>
						<Inverter_In4 type="selection" ref="SelectionLists/Bool" min="false" max="true" default="false" shortText="Inverter 4"/>
					</GateInputs>
					<Latch_ResetIn type="selection" ref="SelectionLists/Signals" min="none" max="trip" default="none" shortText="Reset"/>
					<Inverter_Latch_ResetIn type="selection" ref="SelectionLists/Bool" min="false" max="true" default="false" shortText="Reset inverter"/>
					<Inverter_Latch_SetIn type="selection" ref="SelectionLists/Bool" min="false" max="true" default="false" shortText="Set inverter"/>
					<TimerDelayON @DELAY@ default="0.00" shortText="t-On"/>
					<TimerDelayOFF @DELAY@ default="0.00" shortText="t-Off"/>
				</Equation>
			</SingleSet>
			<DDIAppInterface type="sectionDDIAppInterface">
				<outEquation>
					<GateOut shortText="LE1 gate"/>
					<TimerOut shortText="LE1 timer"/>
					<LatchOut shortText="LE1 Q"/>
					<LatchOutInvert shortText="LE1 not Q"/>
				</outEquation>
			</DDIAppInterface>
		</LE1>
	</MDM>
	<SelectionLists type="sectionSelectionLists">
		<Gates type="staticSelectionList">@GATES@</Gates>
		<Signals type="staticSelectionList">
			<none shortText="Not assigned"/>
			<bi1 shortText="Binary input 1"/>
			<bi2 shortText="Binary input 2"/>
			<trip shortText="General trip"/>
		</Signals>
		<Bool type="staticSelectionList">
			<false shortText="No"/>
			<true shortText="Yes"/>
		</Bool>
	</SelectionLists>
	<HMI mode="menuTree">
		<Menu type="root" setNo="0" shortText="Main menu">
			<Logic type="entryList" mode="parameter" style="logicFunctions" shortText="Logic equation 1">
				<E1 type="entry" entryRef="MDM/LE1/SingleSet/Equation/LogicGate"/>
				<E2 type="entry" entryRef="MDM/LE1/SingleSet/Equation/GateInputs/Gate_In1"/>
				<E3 type="entry" entryRef="MDM/LE1/SingleSet/Equation/GateInputs/Gate_In2"/>
				<E4 type="entry" entryRef="MDM/LE1/SingleSet/Equation/GateInputs/Gate_In3"/>
				<E5 type="entry" entryRef="MDM/LE1/SingleSet/Equation/GateInputs/Gate_In4"/>
				<E6 type="entry" entryRef="MDM/LE1/SingleSet/Equation/GateInputs/Inverter_In1"/>
				<E7 type="entry" entryRef="MDM/LE1/SingleSet/Equation/GateInputs/Inverter_In2"/>
				<E8 type="entry" entryRef="MDM/LE1/SingleSet/Equation/GateInputs/Inverter_In3"/>
				<E9 type="entry" entryRef="MDM/LE1/SingleSet/Equation/GateInputs/Inverter_In4"/>
				@RESET@
				<E11 type="entry" entryRef="MDM/LE1/SingleSet/Equation/Inverter_Latch_ResetIn"/>
				<E12 type="entry" entryRef="MDM/LE1/SingleSet/Equation/Inverter_Latch_SetIn"/>
				<E13 type="entry" entryRef="MDM/LE1/SingleSet/Equation/TimerDelayON"/>
				<E14 type="entry" entryRef="MDM/LE1/SingleSet/Equation/TimerDelayOFF"/>
			</Logic>
		</Menu>
	</HMI>
</root>
)";
    // Changes text in place through the reference, and replaces every occurrence because @DELAY@
    // appears twice.
    auto replace = [&text](std::string_view key, std::string_view value)
    {
        // The search goes on behind the inserted text. A value that contained its own marker would
        // therefore not be expanded again and again, and an empty value simply removes the marker.
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    };
    replace("@DELAY@", delayAttributes);
    replace("@GATES@", gateItems);
    // An empty replacement leaves a blank line between E9 and E11, which does not matter in XML.
    // The numbering of the later entries stays the same, so their paths do not depend on this
    // choice.
    replace("@RESET@", withLatchReset
                           ? R"(<E10 type="entry" entryRef="MDM/LE1/SingleSet/Equation/Latch_ResetIn"/>)"
                           : "");
    return text;
}

} // namespace EquationFixture
