/*
 * Supplies an in-memory device for tests of the tree and the lists: a model text, functions that
 * load it and turn its menu into a tree, and a host that answers from plain members. Load comes
 * first, because the tree takes its node texts from the loaded model. BuildTree parses the text
 * again for the menu's shape, so a test with its own text must pass the same one to both. The host
 * only points to the model, so the model has to outlive it. Tests set the host's public members to
 * script its answers and read others to see which calls were made.
 */
#pragma once

// A small device model for the tests of the tree and the value lists: a settings list with a
// hidden first entry, a help text, a single-choice selection, a locked and a not relevant value;
// a list of adaptive parameters (sets 2 and 3 switched on, set 1 off) that names its modules; a
// measured-value list with a time stamp, a string, a selection, a push button and a direct-control
// value that shows or hides a setting; a list of names only; and dialog, recorder and diagram
// nodes. With a fake of the application for the lists and prints.

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ChecksummedXml.h"
#include "views/CViewHost.h"
#include "views/dt_device_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ViewsFixture
{

// Menu entries point into the MDM section through entryRef, so renaming an element there means
// changing the references and the paths in the tests. Adding, removing or reordering entries
// shifts the expected rows and line counts. Some tests also search this text for exact tags and
// values and replace them. As a raw literal it keeps the "\n" in the help text as a backslash and
// a letter, not as a line break.
inline constexpr std::string_view MODEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<root device="KSR-V100" versionContent="1.00" multiSets="1" versionSyntax="12" productLine="KSR">
	<MDM type="sectionMDM">
		<Dev type="mdmDevice" mdm="device" installed="true" licenced="true" projected="true" shortText="Device">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<Hidden type="integer" min="0" max="9" default="1" view="hidden" shortText="Hidden"/>
				<Name type="string" length="16" default="Feeder" shortText="Name" helpText="First line\nsecond line"/>
				<Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="on" shortText="Mode"/>
				<Single type="selection" ref="SelectionLists/Single" min="only" max="only" default="only" shortText="Single"/>
				<Locked type="integer" mode="noEdit" min="0" max="9" default="3" shortText="Locked"/>
				<Spare type="integer" min="0" max="9" default="2" view="disable" shortText="Spare"/>
				<Length type="float" min="0.0" max="99.9" step="0.1" default="1.5" unitRef="Units/km" shortText="Length"/>
			</Settings>
		</Dev>
		<Prot type="mdm" mdm="protection" installed="true" licenced="true" projected="true" shortText="I&gt;">
			<LocalSets type="sectionLocalSet">
				<LocalSet1 ref="MDM/Prot/Adaptive/Switch1"/>
				<LocalSet2 ref="MDM/Prot/Adaptive/Switch2"/>
				<LocalSet3 ref="MDM/Prot/Adaptive/Switch3"/>
			</LocalSets>
			<Adaptive type="sectionSingleSet" based="paraSet" setNo="0">
				<Switch1 type="selection" ref="SelectionLists/Sources" min="none" max="coldLoad" default="none" shortText="Set 1"/>
				<Switch2 type="selection" ref="SelectionLists/Sources" min="none" max="coldLoad" default="coldLoad" shortText="Set 2"/>
				<Switch3 type="selection" ref="SelectionLists/Sources" min="none" max="coldLoad" default="bi1" shortText="Set 3"/>
			</Adaptive>
			<Set type="sectionSingleSet" based="paraSet" setNo="0">
				<Pickup type="float" localSet="true" min="0.05" max="20.00" step="0.01" default="1.00 1.20 1.50 1.80" unitRef="Units/A" shortText="Pickup"/>
				<Delay type="float" localSet="true" min="0.00" max="10.00" step="0.01" default="0.10 0.20 0.30 0.40" unitRef="Units/s" shortText="Delay"/>
			</Set>
		</Prot>
		<Meas type="mdm" mdm="measurement" installed="true" licenced="true" projected="true" shortText="Measurement">
			<Values type="sectionValues">
				<IL1 type="float" mode="value" max="99999.99" unitRef="Units/A" shortText="Current IL1"/>
				<Text type="string" mode="value" shortText="Text"/>
				<State type="selection" mode="value" ref="SelectionLists/OffOn" min="off" max="on" shortText="State"/>
				<Stamp type="string" mode="value" view="hidden" shortText="Stamp"/>
				<Button type="selection" mode="value" ref="SelectionLists/Command" min="idle" max="execute" shortText="Button"/>
			</Values>
			<Commands type="sectionValues" setNo="0">
				<Lamp type="selection" mode="directCtrl" ref="SelectionLists/OffOn" min="off" max="on" default="off" shortText="Lamp">off<ChkLamp type="dependents" check="eq" with="on">
						<Then type="then">
							<Level attRef="MDM/Meas/Commands/Level@view" set="visible"/>
						</Then>
						<Else type="else">
							<Level attRef="MDM/Meas/Commands/Level@view" set="disable"/>
						</Else>
					</ChkLamp></Lamp>
				<Level type="integer" mode="noEdit" min="0" max="9" default="0" view="disable" shortText="Level">0</Level>
			</Commands>
		</Meas>
	</MDM>
	<SelectionLists type="sectionSelectionLists">
		<OffOn type="staticSelectionList">
			<off shortText="Off"/>
			<on shortText="On"/>
		</OffOn>
		<Single type="staticSelectionList">
			<only shortText="Only"/>
		</Single>
		<Command type="staticSelectionList">
			<idle shortText="Idle"/>
			<execute shortText="Execute"/>
		</Command>
		<Sources type="staticSelectionList">
			<none shortText="Not used"/>
			<bi1 shortText="Binary input 1"/>
			<coldLoad shortText="Cold load"/>
		</Sources>
	</SelectionLists>
	<Units type="sectionUnits">
		<A shortText="A"/>
		<s shortText="s"/>
		<km shortText="km"/>
	</Units>
	<HMI mode="menuTree">
		<Menu type="root" setNo="0" shortText="Main menu">
			<Settings type="folder" style="deviceParameter" shortText="Settings">
				<General type="entryList" mode="parameter" shortText="General">
					<Hidden type="entry" entryRef="MDM/Dev/Settings/Hidden"/>
					<Name type="entry" entryRef="MDM/Dev/Settings/Name"/>
					<Mode type="entry" entryRef="MDM/Dev/Settings/Mode"/>
					<Single type="entry" entryRef="MDM/Dev/Settings/Single"/>
					<Locked type="entry" entryRef="MDM/Dev/Settings/Locked"/>
					<Spare type="entry" entryRef="MDM/Dev/Settings/Spare"/>
					<Length type="entry" entryRef="MDM/Dev/Settings/Length"/>
				</General>
				<Protection type="entryList" mode="parameter" viewExtension="withModuleNode" shortText="Protection">
					<Pickup type="entry" entryRef="MDM/Prot/Set/Pickup"/>
					<Delay type="entry" entryRef="MDM/Prot/Set/Delay"/>
				</Protection>
			</Settings>
			<Values type="folder" style="operatingData" shortText="Values">
				<Measured type="entryList" mode="parameter" style="measuredValues" shortText="Measured">
					<IL1 type="entry" entryRef="MDM/Meas/Values/IL1" timeRef="MDM/Meas/Values/Stamp"/>
					<Text type="entry" entryRef="MDM/Meas/Values/Text"/>
					<State type="entry" entryRef="MDM/Meas/Values/State"/>
					<Button type="entry" entryRef="MDM/Meas/Values/Button" style="pushButton"/>
				</Measured>
				<Control type="entryList" mode="parameter" shortText="Control">
					<Lamp type="entry" entryRef="MDM/Meas/Commands/Lamp"/>
					<Level type="entry" entryRef="MDM/Meas/Commands/Level"/>
				</Control>
				<Names type="entryList" mode="measuredValues" shortText="Names only">
					<IL1 type="entry" entryRef="MDM/Meas/Values/IL1"/>
					<Text type="entry" entryRef="MDM/Meas/Values/Text"/>
				</Names>
			</Values>
			<Device type="folder" style="serviceParameter" shortText="Device">
				<Clock type="viewObject" style="dateTime" shortText="Clock"/>
				<Password type="viewObject" style="passWord" shortText="Password"/>
				<Statistics type="viewObject" style="statisticValues" shortText="Statistics"/>
				<Starts type="viewObject" mode="startRecorder" style="startRecorder" shortText="Start recorder"/>
				<Meter type="diagram" diagramStyle="diagramAmmeter" _link="HMI/Menu/Values/Measured" shortText="Meter"/>
				<Odd type="diagram" diagramStyle="diagramOdd" _link="HMI/Menu/Values/Measured" shortText="Odd"/>
			</Device>
		</Menu>
	</HMI>
</root>
)";

// The model with its checksum, loaded with itself as its language variant and a new parameter
// document of its defaults.
inline bool Load(CDataModelToHMI& model, std::string_view text = MODEL)
{
    pug::xml_document document;
    if (!pug::parse(document, text))
        return false;
    // The checksum is worked out from the parsed text on each load, so a test can edit the model
    // freely without keeping a checksum up to date.
    const std::string checksummed = ChecksummedXml::WriteDocument(document);
    dt_load_result result;
    // A refused model is reported with the loader's own text. The failure is not fatal by itself,
    // so callers wrap Load in ASSERT_TRUE to stop.
    if (!model.LoadDeviceModel(checksummed, result))
    {
        ADD_FAILURE() << result.text;
        return false;
    }
    model.LoadLanguageModel(checksummed);
    // Comes last because the parameter document is made from the model loaded above. The fixed
    // arguments keep it the same from run to run.
    return model.GenerateParameterFile("views tests", "2026-12-17", 0);
}

// The menu path of a node below the root, e.g. "Settings/General".
inline std::string MenuPath(const CDataModelToHMI& model, std::string_view below)
{
    // The part below the root uses element names, such as "Values/Names" for the list shown as
    // "Names only".
    return model.GetMenuTreeRoot() + "/" + std::string(below);
}

// The menu nodes below and with the menu root, as the tree bar lists them (no node is left out).
inline void AddNodes(const CDataModelToHMI& model, pug::xml_node element, int parent, dt_device_tree& tree)
{
    // Ends the descent at anything that is not an element and at list entries, which are rows of a
    // list and not nodes of the tree.
    if (element.type() != pug::node_element || std::string_view(element.attribute("type").value()) == "entry")
        return;
    const std::string path = pug::node_path(element);
    // The size before the push is the index the new node gets. Children refer to their parent by
    // this index, which stays valid while the vector grows.
    const int node = static_cast<int>(tree.nodes.size());
    // A node is stored before its children, so a parent has a lower index than its children: Main
    // menu 0, Settings 1, General 2, Protection 3, Values 4, with the parents -1, 0, 1, 1, 0.
    tree.nodes.push_back({parent, model.GetText(path), 0, 0, path, element.attribute("type").value()});
    for (pug::xml_node child = element.first_child(); child; child = child.next_sibling())
        AddNodes(model, child, node, tree);
}

// If the text cannot be parsed, the tree comes back with its menu root set but without nodes, and
// a later FindNode reports the failure.
inline dt_device_tree BuildTree(const CDataModelToHMI& model, std::string_view text = MODEL)
{
    dt_device_tree tree;
    tree.menuRoot = model.GetMenuTreeRoot();
    pug::xml_document document;
    if (pug::parse(document, text))
        AddNodes(model, pug::first_element_by_path(document, tree.menuRoot), -1, tree);
    return tree;
}

// Compares the whole display text and returns the first match in tree order, so "Names only" gives
// 7 while "Names" is not found. Texts that tests look up should be unique within the menu.
inline int FindNode(const dt_device_tree& tree, std::string_view text)
{
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
    {
        if (tree.nodes[i].text == text)
            return static_cast<int>(i);
    }
    // Marks the test as failed but lets it run on, so the caller still receives -1 as an index.
    ADD_FAILURE() << "no node " << text;
    return -1;
}

// The application as the lists see it: a model, a connection flag and scripted device values.
class CFakeViewHost : public CViewHost
{
public:
    // Keeps the pointer without taking ownership.
    explicit CFakeViewHost(CDataModelToHMI* model) : m_pModel(model) {}

    CDataModelToHMI* GetModel() const override { return m_pModel; }
    bool IsConnected() const override { return connected; }
    bool IsAutoRefreshEnabled() const override { return autoRefresh; }
    std::string GetProductLine() const override { return productLine; }
    bool BeginDeviceRead() override
    {
        // Only one read can be open at a time: a second begin is refused until EndDeviceRead. A
        // test can set the flag itself to act as if a read were already running.
        if (reading)
            return false;
        reading = true;
        return true;
    }
    void EndDeviceRead() override { reading = false; }
    bool ReadDeviceValues(const std::vector<std::string>& keys, std::vector<std::string>& values,
                          bool full) override
    {
        // Recorded before anything else, so attempts made without a connection are counted too.
        reads.push_back(keys);
        fullReads.push_back(full);
        values.clear();
        for (const std::string& key : keys)
        {
            const auto found = deviceValues.find(key);
            // One value goes out for each key, in the order of the keys. A key without a scripted
            // value gives "?", and without a connection each key does, even if a value is
            // scripted.
            values.push_back(connected && found != deviceValues.end() ? found->second : "?");
        }
        // Runs after the values are filled in but before the result is returned. If the callback
        // clears the connected flag, the caller gets the values already read together with a
        // result of false.
        if (duringRead)
            duringRead();
        return connected;
    }
    // Counts the request and reports the present state; it never connects. A test that wants
    // success sets the flag beforehand.
    bool ProceedConnection() override
    {
        ++connectionRequests;
        return connected;
    }
    bool GetSinglelinePageName(std::string& name) override
    {
        name = "Feeder page";
        return true;
    }
    bool IsServiceInfoMode() const override { return serviceInfo; }
    // The text is empty unless service information is switched on, so one flag lets a test check
    // both cases.
    std::string GetListItemInfo(const dt_parameter_info& descriptor) const override
    {
        return serviceInfo ? "Path: " + descriptor.valuePath : std::string();
    }
    std::string GetTreeItemInfo(const std::string& path) const override { return serviceInfo ? path : ""; }
    bool CopyParameterInfo(const std::vector<dt_parameter_info>& rows, const std::string& treePathText,
                           const dt_parameter_info& selected, int adaptiveSet) override
    {
        // Outside the service mode the call is refused and the last copied information stays as it
        // was.
        if (!serviceInfo)
            return false;
        // The values are assigned by position, so their order must follow the members of the
        // struct below.
        copiedInfo = {rows.size(), treePathText, selected.valuePath, adaptiveSet};
        return true;
    }
    std::string GetApplicationName() const override { return "Quarrow"; }
    // The tree print test expects this exact text as the subtitle, so the two must change
    // together.
    std::string GetDeviceDescription() const override { return "KSR-V100, 1.00 (new)"; }
    bool HasImplausibleValues() const override { return implausible; }
    std::string GetParameterFileName() const override { return fileName; }

    CDataModelToHMI* m_pModel;
    // A new host is offline, with service information off, until the test sets the flags.
    bool connected = false;
    bool autoRefresh = false;
    bool serviceInfo = false;
    bool implausible = false;
    bool reading = false;
    std::string productLine = "ZU_Line_V2";
    std::string fileName;
    int connectionRequests = 0;
    // The last service information copied: row count, path text, value path, adaptive set.
    struct
    {
        std::size_t rows = 0;
        std::string pathText;
        std::string valuePath;
        // Starts at -1, so a copy made for set 0 can be told from no copy at all.
        int adaptiveSet = -1;
    } copiedInfo;
    // Device values by key (the model path without its root).
    std::map<std::string, std::string> deviceValues;
    // Every read's keys, in order, and whether it was a full one.
    std::vector<std::vector<std::string>> reads;
    // Grows together with the list of keys: the flag at index i belongs to the read at index i.
    std::vector<bool> fullReads;
    // Runs inside each read, as the user's messages do while the device is awaited.
    std::function<void()> duringRead;
};

} // namespace ViewsFixture
