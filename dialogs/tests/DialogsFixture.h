/*
 * Gives the dialog tests a loaded model and two fakes that stand on either side of a value dialog.
 * Load turns the XML text into a checksummed document, loads it as device and language model and
 * generates the parameter file. CFakeValueList then reads its rows from the model's menu tree, so
 * Load has to succeed before a list is built, and the model has to outlive the list. Both fakes
 * answer from public fields that a test sets beforehand, and count or store the dialog's requests
 * for checking afterwards.
 */
#pragma once

// A small device model for the edit dialogs: numbers with and without step and range, an integer,
// texts with and without length, selections (one with item help, one with a single item, one
// adaptive whose sets end at a given item), value labels, an adaptive number (sets 1 and 2 on), a
// temperature shown in Fahrenheit, a measured value, locked and not relevant values, direct
// control and a push button; with fakes of the owner list and of the application.

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "datamodel/ChecksummedXml.h"
#include "dialogs/CEditedValueList.h"
#include "dialogs/CValueEditHost.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace DialogsFixture
{

// The menu nodes General, Protection and Measured are the names to pass to CFakeValueList. Several
// values are chosen for their edges: Count is 16777217, or 2^24 + 1, which a 32-bit float cannot
// hold, and Big has more digits than such a float keeps. Delay2 defaults to 999.00, beyond its
// maximum of 60.00 but covered by a value label. Pickup and Pickup2 refer to the same parameter,
// so one value stands behind two entries. Changing a default, a text or the entry order here can
// break tests that rely on it.
inline constexpr std::string_view MODEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<root device="KSR-V100" versionContent="1.00" multiSets="1" versionSyntax="12" productLine="KSR">
	<MDM type="sectionMDM">
		<Dev type="mdmDevice" mdm="device" installed="true" licenced="true" projected="true" shortText="Device">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<Unit type="selection" ref="SelectionLists/TempUnits" min="celsius" max="fahrenheit" default="fahrenheit" shortText="Temperature unit"/>
				<Delay type="float" min="0.00" max="300.00" step="0.01" default="1.00" unitRef="Units/s" accessLevel="2" shortText="Delay" helpText="Delay of the stage.\nSecond line"/>
				<Offset type="float" min="-10.00" max="10.00" default="1.50" unitRef="Units/A" shortText="Offset"/>
				<Ratio type="float" min="0" max="1.000" default="0.500" shortText="Ratio"/>
				<Free type="float" default="2.5" shortText="Free"/>
				<Count type="integer" default="16777217" shortText="Count"/>
				<Turns type="integer" min="1" max="50000" default="400" shortText="Turns"/>
				<Big type="float" min="0.00" max="9999999.99" default="1234567.89" shortText="Big"/>
				<Name type="string" length="20" default="Feeder" shortText="Name"/>
				<Note type="string" default="" shortText="Note"/>
				<Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="on" shortText="Mode"/>
				<Single type="selection" ref="SelectionLists/Single" min="only" max="only" default="only" shortText="Single"/>
				<Delay2 type="float" min="0.00" max="60.00" step="0.01" default="999.00" unitRef="Units/s" shortText="Delay 2">
					<Labels type="valueLabel">
						<Blocked valueRef="999.00" shortText="Blocked"/>
					</Labels>
				</Delay2>
				<Switch type="float" min="0" max="1" default="0" shortText="Switch">
					<Labels type="valueLabel">
						<Off valueRef="0" shortText="Off"/>
						<On valueRef="1" shortText="On"/>
					</Labels>
				</Switch>
				<Ambient type="float" mode="edit" min="-20.0" max="70.0" step="0.1" default="40.0" unitRef="Units/DegC" shortText="Ambient"/>
				<Level type="integer" mode="edit" min="0" max="100" default="50" unitRef="Units/DegC" shortText="Level"/>
				<Locked type="integer" mode="noEdit" min="0" max="9" default="3" shortText="Locked"/>
				<Spare type="integer" min="0" max="9" default="2" view="disable" shortText="Spare"/>
			</Settings>
		</Dev>
		<Prot type="mdm" mdm="protection" installed="true" licenced="true" projected="true" shortText="I&gt;">
			<LocalSets type="sectionLocalSet">
				<LocalSet1 ref="MDM/Prot/Adaptive/Switch1"/>
				<LocalSet2 ref="MDM/Prot/Adaptive/Switch2"/>
			</LocalSets>
			<Adaptive type="sectionSingleSet" based="paraSet" setNo="0">
				<Switch1 type="selection" ref="SelectionLists/Sources" min="none" max="coldLoad" default="bi1" shortText="Set 1"/>
				<Switch2 type="selection" ref="SelectionLists/Sources" min="none" max="coldLoad" default="coldLoad" shortText="Set 2"/>
			</Adaptive>
			<Set type="sectionSingleSet" based="paraSet" setNo="0">
				<Pickup type="float" localSet="true" min="0.05" max="20.00" step="0.01" default="1.00 1.20 1.50" unitRef="Units/A" shortText="Pickup"/>
				<Plain type="float" min="0.05" max="20.00" step="0.01" default="2.00" unitRef="Units/A" shortText="Plain"/>
			</Set>
		</Prot>
		<Meas type="mdm" mdm="measurement" installed="true" licenced="true" projected="true" shortText="Measurement">
			<Values type="sectionValues">
				<IL1 type="float" mode="value" max="99999.99" unitRef="Units/A" shortText="Current IL1"/>
			</Values>
			<Commands type="sectionValues" setNo="0">
				<Reset type="selection" mode="directCtrl" ref="SelectionLists/Command" min="idle" max="execute" default="idle" accessLevel="2" shortText="Reset">idle</Reset>
				<Button type="selection" mode="directCtrl" ref="SelectionLists/Command" min="idle" max="execute" default="idle" shortText="Button">idle</Button>
			</Commands>
		</Meas>
	</MDM>
	<SelectionLists type="sectionSelectionLists">
		<OffOn type="staticSelectionList">
			<off shortText="Off" helpText="The function is off."/>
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
		<TempUnits type="staticSelectionList">
			<celsius shortText="Celsius"/>
			<fahrenheit shortText="Fahrenheit"/>
		</TempUnits>
	</SelectionLists>
	<Units type="sectionUnits">
		<A shortText="A"/>
		<s shortText="s"/>
		<DegC shortText="°C"/>
		<DegF shortText="°F"/>
	</Units>
	<Mappings type="sectionMappings">
		<temperatureUnitSelectParameter type="mapping" ref="MDM/Dev/Settings/Unit" with="temperatureUnitSelectParameter"/>
		<temperatureUnitReferenceC type="mapping" ref="Units/DegC" with="temperatureUnitReferenceC"/>
		<temperatureUnitReferenceF type="mapping" ref="Units/DegF" with="temperatureUnitReferenceF"/>
	</Mappings>
	<HMI mode="menuTree">
		<Menu type="root" setNo="0" shortText="Main menu">
			<General type="entryList" mode="parameter" shortText="General">
				<Delay type="entry" entryRef="MDM/Dev/Settings/Delay"/>
				<Offset type="entry" entryRef="MDM/Dev/Settings/Offset"/>
				<Ratio type="entry" entryRef="MDM/Dev/Settings/Ratio"/>
				<Free type="entry" entryRef="MDM/Dev/Settings/Free"/>
				<Count type="entry" entryRef="MDM/Dev/Settings/Count"/>
				<Turns type="entry" entryRef="MDM/Dev/Settings/Turns"/>
				<Big type="entry" entryRef="MDM/Dev/Settings/Big"/>
				<Name type="entry" entryRef="MDM/Dev/Settings/Name"/>
				<Note type="entry" entryRef="MDM/Dev/Settings/Note"/>
				<Mode type="entry" entryRef="MDM/Dev/Settings/Mode"/>
				<Single type="entry" entryRef="MDM/Dev/Settings/Single"/>
				<Delay2 type="entry" entryRef="MDM/Dev/Settings/Delay2"/>
				<Switch type="entry" entryRef="MDM/Dev/Settings/Switch"/>
				<Ambient type="entry" entryRef="MDM/Dev/Settings/Ambient"/>
				<Level type="entry" entryRef="MDM/Dev/Settings/Level"/>
				<Locked type="entry" entryRef="MDM/Dev/Settings/Locked"/>
				<Spare type="entry" entryRef="MDM/Dev/Settings/Spare"/>
			</General>
			<Protection type="entryList" mode="parameter" shortText="Protection">
				<Pickup type="entry" entryRef="MDM/Prot/Set/Pickup"/>
				<Plain type="entry" entryRef="MDM/Prot/Set/Plain"/>
				<Pickup2 type="entry" entryRef="MDM/Prot/Set/Pickup"/>
			</Protection>
			<Measured type="entryList" mode="parameter" shortText="Measured">
				<IL1 type="entry" entryRef="MDM/Meas/Values/IL1"/>
				<Reset type="entry" entryRef="MDM/Meas/Commands/Reset"/>
				<Button type="entry" entryRef="MDM/Meas/Commands/Button" style="pushButton"/>
			</Measured>
		</Menu>
	</HMI>
</root>
)";

// Returns false when parsing, loading or generating fails, so callers should wrap it in
// ASSERT_TRUE and not go on with a half-loaded model. The text parameter lets a test load a
// different model the same way.
inline bool Load(CDataModelToHMI& model, std::string_view text = MODEL)
{
    pug::xml_document document;
    if (!pug::parse(document, text))
        return false;
    // The model is loaded from this rewritten text and not from the original, so the XML above can
    // be edited by hand without keeping a checksum up to date.
    const std::string checksummed = ChecksummedXml::WriteDocument(document);
    dt_load_result result;
    if (!model.LoadDeviceModel(checksummed, result))
    {
        // Reports the loader's own message, since the false returned to the caller would not tell
        // what was wrong with the XML.
        ADD_FAILURE() << result.text;
        return false;
    }
    // The same document serves as the language model, as it already carries the short texts and
    // help texts.
    model.LoadLanguageModel(checksummed);
    // Comes last because it works on the model loaded above; its result becomes the result of
    // Load.
    return model.GenerateParameterFile("dialogs tests", "2026-12-17", 0);
}

// The owner list: the rows of one entry list with a name and a value column (and one column per
// adaptive set), and a record of what the dialog asked of it.
class CFakeValueList : public CEditedValueList
{
public:
    // Keeps a reference to the model and fills the rows at once, so the model must be loaded
    // before this runs.
    CFakeValueList(CDataModelToHMI& model, const std::string& node) : m_Model(model) { Fill(node); }

    // Replaces the rows with those of another node, and can be called again on the same list. The
    // node is given relative to the menu root: "Protection" becomes the root path followed by
    // "/Protection".
    void Fill(const std::string& node)
    {
        rows.clear();
        const std::string path = m_Model.GetMenuTreeRoot() + "/" + node;
        dt_parameter_info entry;
        if (!m_Model.GetFirstListEntry(path, entry))
            return;
        // The first entry has already been fetched above, so it is stored before the next one is
        // asked for.
        do
        {
            rows.push_back(entry);
            // Emptied before it is filled again, so that nothing of the previous row, such as its
            // adaptive values, can carry over into the next one.
            entry = {};
        } while (m_Model.GetNextListEntry(path, entry));
        selected = rows.empty() ? -1 : 0;
    }

    // Selects the row of a short text.
    void Select(std::string_view name)
    {
        // The first match wins. Two rows with the same short text, as with Pickup in the
        // Protection node, can be told apart only by row number through SelectItem or selected.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].shortText == name)
            {
                selected = static_cast<int>(i);
                return;
            }
        // A misspelt name fails the test here and leaves the selection as it was.
        ADD_FAILURE() << "no row " << name;
    }

    CDataModelToHMI* GetModel() const override { return &m_Model; }
    int GetSelectedRow() const override { return selected; }
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    // The pointer leads into rows, so a change made through it is seen by GetCellText at once and
    // without an entry in updatedRows. It becomes invalid when Fill rebuilds the rows. A row
    // outside the list, including -1 for no selection, gives null.
    dt_parameter_info* GetRowDescriptor(int row) override
    {
        return row >= 0 && row < GetRowCount() ? &rows[static_cast<std::size_t>(row)] : nullptr;
    }
    std::string GetCellText(int row, int column) const override
    {
        // Looked up before the range check and before the model, so a text set by a test wins over
        // the formatted value and goes on doing so after UpdateRow.
        if (auto found = cells.find({row, column}); found != cells.end())
            return found->second;
        if (row < 0 || row >= GetRowCount())
            return {};
        const dt_parameter_info& d = rows[static_cast<std::size_t>(row)];
        const CDeviceData data(&m_Model, d.viewPath);
        // Column 1 is the base value: for an adaptive parameter that is entry 0 of its adaptive
        // values, otherwise the plain value.
        if (column == 1)
            return data.FormatValue(d, d.adaptiveValues.empty() ? d.value : d.adaptiveValues[0].value);
        // Column 2 shows adaptive value 1, column 3 value 2, and so on. For column 0 the
        // subtraction gives -1, which turns into a huge index, but the test for column > 1 comes
        // first and yields an empty text. A column beyond the existing sets is empty too.
        const auto set = static_cast<std::size_t>(column - 1);
        return column > 1 && set < d.adaptiveValues.size() ? data.FormatValue(d, d.adaptiveValues[set].value)
                                                           : std::string();
    }
    int GetValueColumn(int) const override { return 1; }
    int GetEditColumn() const override { return editColumn; }
    void SelectItem(int row) override { selected = row; }
    // Notes the row and also stores the new descriptor, so later cell texts and descriptors show
    // the edited value as a real list would. The row is not checked here and must exist.
    void UpdateRow(int row, const dt_parameter_info& descriptor) override
    {
        updatedRows.push_back(row);
        rows[static_cast<std::size_t>(row)] = descriptor;
    }
    // Counts the request but leaves rows alone; a test that needs new values there has to set them
    // or call Fill.
    void UpdateChangedRows(const std::map<std::string, std::vector<std::string>>&) override
    {
        ++changedRowUpdates;
    }
    void UpdateOtherWindows() override { ++otherWindowUpdates; }
    void RefreshValues() override { ++valueRefreshes; }
    // Translates a raw selection value into its short text, for example "bi1" into "Binary input
    // 1" for a row using the Sources list. A value that is not among the row's items comes back
    // unchanged. The row must exist.
    std::string GetSelectionText(int row, const std::string& raw) const override
    {
        const dt_parameter_info& d = rows[static_cast<std::size_t>(row)];
        for (const dt_selection_item& item : d.selection.items)
            if (item.value == raw)
                return item.shortText;
        return raw;
    }
    void SetNodeMark(bool modified, bool marked) override { nodeMarks.push_back({modified, marked}); }

    std::vector<dt_parameter_info> rows;
    // Row number counted from 0, or -1 while nothing is selected.
    int selected = -1;
    // The column the dialog is told it was opened on: 1 for the base value, higher for an adaptive
    // set. It is independent of GetValueColumn, which stays at 1.
    int editColumn = 1;
    // Cell texts that differ from the model's, by row and column (device values).
    std::map<std::pair<int, int>, std::string> cells;
    std::vector<int> updatedRows;
    int changedRowUpdates = 0;
    int otherWindowUpdates = 0;
    int valueRefreshes = 0;
    // One pair per call, in the order modified, marked.
    std::vector<std::pair<bool, bool>> nodeMarks;

private:
    // A reference and not a copy, so edits the dialog makes in the model are visible to the list.
    CDataModelToHMI& m_Model;
};

// The application: connection, refresh hold, modified mark, access and the device's SetValue.
class CFakeEditHost : public CValueEditHost
{
public:
    bool IsConnected() const override { return connected; }
    bool IsConnectionTypeTML3SL() const override { return tml3sl; }
    bool IsOlderLineData() const override { return olderLine; }
    // Returns whether refresh was already held, so a caller can tell a nested hold from its own:
    // the first call gives false, a second one without EndRefresh gives true.
    bool BeginRefresh() override
    {
        const bool previous = refreshHeld;
        refreshHeld = true;
        return previous;
    }
    // Releases the hold whatever the number of BeginRefresh calls, as this is a flag and not a
    // counter. A test can check both that the hold is gone and how often it was ended.
    void EndRefresh() override
    {
        refreshHeld = false;
        ++refreshEnds;
    }
    void SetParametersModified() override { ++modifiedMarks; }
    std::string GetAccessLevelName(const std::string& level) const override { return "Level " + level; }
    // The level is recorded before the answer is given, so a refused request can be checked as
    // well.
    bool RequestAccess(const std::string& level) override
    {
        accessRequests.push_back(level);
        return grantAccess;
    }
    // Stores key and value even when acceptValue is false, so a test can tell a value the device
    // rejected from one that was never sent.
    bool SetValue(const std::string& key, const std::string& value) override
    {
        sentValues.push_back({key, value});
        return acceptValue;
    }
    void MarkImplausibleItems() override { ++implausibleMarks; }
    // An empty text stands for service info being switched off.
    std::string GetValuePathInfo(const std::string& path) const override
    {
        return serviceInfo ? "Path: " + path : "";
    }

    // The defaults describe an offline application that grants access and accepts values; a test
    // changes just the fields its case depends on.
    bool connected = false;
    bool tml3sl = false;
    bool olderLine = false;
    bool refreshHeld = false;
    int refreshEnds = 0;
    int modifiedMarks = 0;
    bool grantAccess = true;
    bool acceptValue = true;
    bool serviceInfo = false;
    int implausibleMarks = 0;
    std::vector<std::string> accessRequests;
    // Key and value of each SetValue call, in the order they were sent.
    std::vector<std::pair<std::string, std::string>> sentValues;
};

} // namespace DialogsFixture
