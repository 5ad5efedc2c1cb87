// The value list without its window: columns and rows from the model, row images and tips, device
// values read in one call and turned into cell texts, direct-control values taken into the model,
// reads that may not start or whose list or model goes while they wait, the marks after a save,
// restoring the first values, and the recorder delegates.
#include "views/CDeviceDataList.h"
#include "platform/StringIds.h"
#include "views/CConfigurationDialogs.h"
#include "views/CValueEditDialogs.h"
#include "views/tests/ViewsFixture.h"

#include "tests/support/CRecordingMessagePresenter.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using ViewsFixture::CFakeViewHost;

// The window of a list: a page of rows from a top row, and text widths of 7 pixels a byte.
class CFakeListWindow : public CDeviceDataListWindow
{
public:
    void OnColumnsChanged() override {}
    void OnRowsReset() override {}
    void OnRowsChanged(int, int) override {}
    int GetTopIndex() const override { return top; }
    int GetCountPerPage() const override { return perPage; }
    int GetTextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * 7; }
    void SelectRow(int row) override { selected = row; }
    int GetSelectedRow() const override { return selected; }
    void SetHighlightColumn(int column) override { highlight = column; }

    int top = 0;
    int perPage = 30;
    int selected = -1;
    int highlight = -1;
};

class DeviceDataListTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(ViewsFixture::Load(m_Model)); }

    std::string Path(std::string_view below) const { return ViewsFixture::MenuPath(m_Model, below); }

    // A list of the node, filled and read as the view does when it opens.
    std::unique_ptr<CDeviceDataList> Open(std::string_view node)
    {
        auto list = std::make_unique<CDeviceDataList>(m_Host);
        list->SetWindow(&m_Window);
        const CDeviceData data(&m_Model, Path(node));
        list->FillList(&m_Model, data.GetPath(), &data);
        list->RefreshList(true);
        list->RefreshValues(true);
        return list;
    }

    std::vector<std::string> Titles(const CDeviceDataList& list) const
    {
        std::vector<std::string> titles;
        for (int c = 0; c < list.GetColumnCount(); ++c)
            titles.push_back(list.GetColumn(c).title);
        return titles;
    }

    std::vector<std::string> Row(const CDeviceDataList& list, int row) const
    {
        std::vector<std::string> cells;
        for (int c = 0; c < list.GetColumnCount(); ++c)
            cells.push_back(list.GetCell(row, c).text);
        return cells;
    }

    CDataModelToHMI m_Model;
    CFakeViewHost m_Host{&m_Model};
    CFakeListWindow m_Window;
};

TEST_F(DeviceDataListTest, SettingsRowsLeaveOutHiddenEntriesAndShowTheirStateByImage)
{
    const auto list = Open("Settings/General");
    EXPECT_TRUE(list->IsParameterMode());
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"Name", "Value", "Unit"}));
    ASSERT_EQ(list->GetRowCount(), 6);
    EXPECT_EQ(Row(*list, 0), (std::vector<std::string>{"Name", "Feeder", ""}));
    EXPECT_EQ(Row(*list, 1), (std::vector<std::string>{"Mode", "On", ""}));
    EXPECT_EQ(Row(*list, 5), (std::vector<std::string>{"Length", "1.5", "km"}));
    const int images[] = {CDeviceDataList::IMAGE_EDIT,          CDeviceDataList::IMAGE_EDIT,
                          CDeviceDataList::IMAGE_SINGLE_CHOICE, CDeviceDataList::IMAGE_LOCKED,
                          CDeviceDataList::IMAGE_NOT_RELEVANT,  CDeviceDataList::IMAGE_EDIT};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(list->GetCell(row, 0).image, images[row]) << row;
    // Nothing read: no row lies in a value section.
    EXPECT_TRUE(m_Host.reads.empty());
    EXPECT_EQ(list->GetColumn(0).width, 160);
    EXPECT_EQ(list->GetColumn(1).width, 140); // fewer than five columns: 140 at least
    EXPECT_EQ(list->GetColumn(2).width, 70);
}

TEST_F(DeviceDataListTest, EachAdaptiveValueStandsUnderTheColumnOfItsSet)
{
    const auto list = Open("Settings/Protection");
    // Set 1 is switched off: no column; sets 2 and 3 are titled by their switches' values.
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"Module . Name", "DefaultSet", "2: Cold load",
                                                       "3: Binary input 1", "Unit"}));
    EXPECT_EQ(list->GetAdaptiveSetNumbers(), (std::vector<int>{2, 3}));
    EXPECT_EQ(Row(*list, 0), (std::vector<std::string>{"I> . Pickup", "1.00", "1.50", "1.80", "A"}));
    EXPECT_EQ(Row(*list, 1), (std::vector<std::string>{"I> . Delay", "0.10", "0.30", "0.40", "s"}));
    list->SetClickedColumn(3);
    EXPECT_EQ(list->GetClickedSetNumber(), 3);
    list->SetClickedColumn(1);
    EXPECT_EQ(list->GetClickedSetNumber(), 0);
    EXPECT_EQ(list->GetInfoTip(0, 1024).substr(0, 72),
              "Parameter with adaptive values.\nDouble click the column to edit a value.");
}

TEST_F(DeviceDataListTest, OfflineMeasuredValuesShowUnknownWithoutTheirOwnUnit)
{
    const auto list = Open("Values/Measured");
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"Name", "Value", "Unit", "Time"}));
    EXPECT_EQ(Row(*list, 0), (std::vector<std::string>{"Current IL1", "?", "A", "?"}));
    EXPECT_EQ(Row(*list, 1), (std::vector<std::string>{"Text", "?", "", ""}));
    EXPECT_EQ(Row(*list, 3), (std::vector<std::string>{"Button", "", "", ""})); // a push button is never read
    EXPECT_EQ(list->GetCell(0, 0).image, CDeviceDataList::IMAGE_MEASURED);
}

TEST_F(DeviceDataListTest, ConnectedReadSplitsValueAndUnitAndMarksAnUnknownValueOnce)
{
    m_Host.connected = true;
    m_Host.deviceValues = {{"Meas/Values/IL1", "12.5 A"},
                           {"Meas/Values/Text", "two words"},
                           {"Meas/Values/State", "  on"},
                           {"Meas/Values/Stamp", "?"}};
    const auto list = Open("Values/Measured");
    EXPECT_EQ(Row(*list, 0), (std::vector<std::string>{"Current IL1", "12.5", "A", ""}));
    EXPECT_EQ(Row(*list, 1), (std::vector<std::string>{"Text", "two words", "", ""}));
    EXPECT_EQ(Row(*list, 2), (std::vector<std::string>{"State", "On", "", ""}));
    // One call per read, with the keys of the rows in a value section but the push button.
    ASSERT_FALSE(m_Host.reads.empty());
    EXPECT_EQ(m_Host.reads.back(), std::vector<std::string>{"Meas/Values/Stamp"});
    EXPECT_EQ(m_Host.reads.front(), (std::vector<std::string>{"Meas/Values/IL1", "Meas/Values/Text",
                                                              "Meas/Values/State", "Meas/Values/Button"}));

    m_Host.deviceValues["Meas/Values/IL1"] = "?";
    list->RefreshValues(false);
    list->RefreshValues(false);
    EXPECT_EQ(list->GetCell(0, 1).text, "12.5 ?");
}

TEST_F(DeviceDataListTest, SplitDeviceValue)
{
    struct
    {
        const char* type;
        const char* text;
        const char* value;
        const char* unit;
    } const cases[] = {
        {"float", "12.5 A", "12.5", "A"},       {"float", "  7", "7", ""},
        {"float", "1.5 kV extra", "1.5", "kV"}, {"float", "", "", ""},
        {"integer", "3   h", "3", "h"},         {"string", " 12.5 A", " 12.5 A", ""},
    };
    for (const auto& c : cases)
    {
        std::string value, unit;
        CDeviceDataList::SplitDeviceValue(c.type, c.text, value, unit);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(unit, c.unit) << c.text;
    }
}

TEST_F(DeviceDataListTest, AutomaticRefreshReadsOnlyTheRowsOnScreen)
{
    m_Host.connected = true;
    const auto list = Open("Values/Measured");
    m_Host.reads.clear();
    m_Host.autoRefresh = true;
    m_Window.top = 1;
    m_Window.perPage = 1;
    list->RefreshValues(false);
    ASSERT_EQ(m_Host.reads.size(), 1u); // the Time column's row is off screen
    EXPECT_EQ(m_Host.reads[0], (std::vector<std::string>{"Meas/Values/Text", "Meas/Values/State"}));
    int first = 0, end = 0;
    list->GetVisibleItems(true, first, end);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(end, 4);
}

TEST_F(DeviceDataListTest, DirectControlValueReachesTheModelAsNoChangeAndItsDependentRowFollows)
{
    CRecordingMessagePresenter messages;
    m_Host.connected = true;
    m_Host.productLine = "KSR";
    m_Host.deviceValues = {{"Meas/Commands/Lamp", "on"}, {"Meas/Commands/Level", "4"}};
    const auto list = Open("Values/Control");
    // Outside the line it was tested on, direct control asks the user to check its values.
    ASSERT_FALSE(messages.Texts().empty());
    EXPECT_NE(messages.Texts().front().find("Direct Control Dependencies"), std::string::npos);
    EXPECT_EQ(list->GetCell(0, 0).image, CDeviceDataList::IMAGE_DIRECT_CONNECTED);
    EXPECT_EQ(list->GetCell(0, 1).text, "On");
    const auto lamp = [&]
    {
        dt_parameter_info d;
        m_Model.GetParameter("/root/MDM/Meas/Commands/Lamp", true, d, "0", Path("Values/Control"));
        return d.value;
    };
    EXPECT_EQ(lamp(), "on");
    // The level became relevant with the lamp on.
    EXPECT_EQ(list->GetRowRecord(1)->descriptor.view, "visible");
    EXPECT_EQ(list->GetCell(1, 0).image, CDeviceDataList::IMAGE_LOCKED);
    // What the device reports is no change: nothing to save, nothing marked.
    EXPECT_TRUE(m_Model.GetEntryListIndex().empty());
    EXPECT_TRUE(m_Model.GetValueList().empty());
    EXPECT_TRUE(m_Model.IsRecordingChanges());

    // An unknown value is not written into the model.
    m_Host.deviceValues["Meas/Commands/Lamp"] = "?";
    list->RefreshValues(false);
    EXPECT_EQ(lamp(), "on");
    EXPECT_EQ(list->GetCell(0, 1).text, "on ?");
}

TEST_F(DeviceDataListTest, NoReadStartsInsideAnotherAndNoneTouchesAListOrModelThatWent)
{
    m_Host.connected = true;
    m_Host.deviceValues = {{"Meas/Values/IL1", "12.5 A"}};
    auto list = Open("Values/Measured");
    m_Host.reads.clear();

    // Another device operation waits: no read begins.
    m_Host.reading = true;
    list->RefreshValues(false);
    EXPECT_TRUE(m_Host.reads.empty());
    m_Host.reading = false;

    // The list itself reads: a refresh from inside its wait makes no second call.
    m_Host.duringRead = [&] { list->RefreshValues(false); };
    list->RefreshValues(false);
    EXPECT_EQ(m_Host.reads.size(), 2u); // the values, then the times
    m_Host.reads.clear();

    // The model goes while the list waits: the results are dropped.
    m_Host.deviceValues["Meas/Values/IL1"] = "99 A";
    CDataModelToHMI other;
    m_Host.duringRead = [&] { m_Host.m_pModel = &other; };
    list->RefreshValues(false);
    EXPECT_EQ(list->GetCell(0, 1).text, "12.5");
    m_Host.m_pModel = &m_Model;

    // The window closes while its list waits: nothing of the list is touched after the call.
    m_Host.duringRead = [&] { list.reset(); };
    CDeviceDataList* raw = list.get();
    raw->RefreshValues(false);
    EXPECT_EQ(list, nullptr);
    EXPECT_FALSE(m_Host.reading);
}

TEST_F(DeviceDataListTest, TipsExplainTheRowAndAreCutToTheBufferOnAWholeCharacter)
{
    m_Host.serviceInfo = true;
    const auto list = Open("Settings/General");
    EXPECT_EQ(list->GetInfoTip(0, 1024),
              "Double Click to edit the value.\n\nValue Description:\nFirst line\nsecond "
              "line\n\nPath: /root/MDM/Dev/Settings/Name");
    EXPECT_EQ(list->GetInfoTip(3, 1024).substr(0, 26), "Parameter value is locked.");
    EXPECT_EQ(list->GetInfoTip(4, 1024).substr(0, 36), "Parameter is currently not relevant.");
    const std::string cut = list->GetInfoTip(0, 40);
    EXPECT_EQ(cut, "Double Click to edit the value\n...");
    EXPECT_LE(cut.size(), 39u);
    EXPECT_EQ(list->GetInfoTip(99, 1024), "");
}

TEST_F(DeviceDataListTest, ASaveReturnsModifiedImagesAndRestoringWritesTheFirstValuesBack)
{
    const auto list = Open("Settings/General");
    const std::string length = "/root/MDM/Dev/Settings/Length";
    ASSERT_TRUE(m_Model.SetParameter("2.5", length, "0", Path("Settings/General"), ""));
    list->RefillKeepingRows(&m_Model, Path("Settings/General"), nullptr);
    EXPECT_EQ(list->GetCell(5, 1).text, "2.5");
    EXPECT_EQ(list->GetCell(5, 0).image, CDeviceDataList::IMAGE_MODIFIED);

    list->ClearModifiedMarks();
    EXPECT_EQ(list->GetCell(5, 0).image, CDeviceDataList::IMAGE_EDIT);

    // The refill kept the rows and the values they were made with: restoring brings 1.5 back.
    list->RestoreInitialValues();
    std::string value;
    ASSERT_TRUE(m_Model.GetParameterValue(length, true, value, "0"));
    EXPECT_EQ(value, "1.5");
    EXPECT_EQ(list->GetCell(5, 1).text, "1.5");
}

TEST_F(DeviceDataListTest, ListOfOtherModeShowsNamesOnly)
{
    const auto list = Open("Values/Names");
    EXPECT_FALSE(list->IsParameterMode());
    ASSERT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(list->GetCell(0, 0).text, "Current IL1");
    EXPECT_EQ(list->GetRowRecord(0), nullptr);
    EXPECT_EQ(list->GetInfoTip(0, 1024), "");
}

class CFakeRecorder : public CRecorderListDelegate
{
public:
    explicit CFakeRecorder(int& calls) : m_Calls(calls) {}
    void InitColumns(CDeviceDataList& owner) override
    {
        ++m_Calls;
        owner.InsertColumn(0, "Record", 100);
    }
    void FillRecords(CDeviceDataList& owner) override
    {
        owner.DeleteAllRows();
        owner.InsertRow(0, "record " + std::to_string(++fills), -1);
    }
    std::vector<dt_menu_item> GetContextMenu(CDeviceDataList&, int) override { return {}; }
    void OnDefaultAction(CDeviceDataList&, int) override {}
    bool ExecuteCommand(CDeviceDataList&, std::uint32_t, int) override { return false; }

    int& m_Calls;
    int fills = 0;
};

class CFakeRecorderFactory : public CRecorderDelegateFactory
{
public:
    std::unique_ptr<CRecorderListDelegate> CreateDelegate(RecorderKind kind) override
    {
        kinds.push_back(kind);
        return std::make_unique<CFakeRecorder>(initColumns);
    }
    std::vector<RecorderKind> kinds;
    int initColumns = 0;
};

TEST_F(DeviceDataListTest, RecorderNodeIsFilledByOneDelegateOfItsKind)
{
    CFakeRecorderFactory factory;
    CDeviceDataList list(m_Host);
    list.SetRecorderDelegates(&factory);
    const CDeviceData data(&m_Model, Path("Device/Starts"));
    list.FillList(&m_Model, data.GetPath(), &data);
    list.FillList(&m_Model, data.GetPath(), &data);
    EXPECT_EQ(factory.kinds, std::vector<RecorderKind>{RecorderKind::start});
    EXPECT_EQ(factory.initColumns, 1);
    list.RefreshList(true);
    EXPECT_EQ(list.GetCell(0, 0).text, "record 1");
    list.RefreshValues(true); // the initial full read leaves a recorder alone
    EXPECT_EQ(list.GetCell(0, 0).text, "record 1");
    list.RefreshValues(false);
    EXPECT_EQ(list.GetCell(0, 0).text, "record 2");
    EXPECT_FALSE(list.IsValueList());
}

} // namespace

namespace
{

// The edit dialogs as the list opens them.
class CRecordingEditDialogs : public CValueEditDialogs
{
public:
    explicit CRecordingEditDialogs(CFakeListWindow& window) : m_Window(window) {}
    void EditParameter(CDeviceDataList&, int adaptiveSet) override
    {
        calls.push_back("parameter " + std::to_string(adaptiveSet) + " highlight " +
                        std::to_string(m_Window.highlight));
    }
    void EditMultipleSelection(CDeviceDataList&) override { calls.emplace_back("assignment"); }
    bool EditFileParameter(CDeviceDataList&, bool) override
    {
        calls.emplace_back("file");
        return true;
    }
    void OpenLogicEquationEditor(CDeviceDataList&) override { calls.emplace_back("logic"); }

    std::vector<std::string> calls;

private:
    CFakeListWindow& m_Window;
};

class CRecordingConfigurationDialogs : public CConfigurationDialogs
{
public:
    void WriteIcdFile() override { calls.emplace_back("icd"); }
    void SendIec61850Configuration() override { calls.emplace_back("send"); }
    void WriteScdExample() override { calls.emplace_back("example"); }
    void OpenScadaConfiguration(const std::string& nodePath) override
    {
        calls.push_back("scada " + nodePath);
    }

    std::vector<std::string> calls;
};

std::vector<std::uint32_t> Ids(const std::vector<dt_menu_item>& items)
{
    std::vector<std::uint32_t> ids;
    for (const dt_menu_item& item : items)
        ids.push_back(item.id);
    return ids;
}

} // namespace

TEST_F(DeviceDataListTest, ContextMenuTextsAndRemovedItems)
{
    const auto list = Open("Settings/General");
    dt_list_menu_state none;
    none.hasDiagramData = [](std::uint32_t) { return false; };
    struct Case
    {
        int row;
        const char* first;
    };
    const Case cases[] = {
        {0, "&Edit Value \"Name\"..."},
        {3, "&Display Details for \"Locked\"..."},
        {4, "&Display Details for \"Spare\"..."},
    };
    for (const Case& c : cases)
    {
        const std::vector<dt_menu_item> items = list->PreparePopupMenu(c.row, none);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0].text, c.first);
        EXPECT_TRUE(items[0].isDefault);
        // Without service information and without diagrams the view items and the copy are gone.
        EXPECT_EQ(Ids(items),
                  (std::vector<std::uint32_t>{ID_MODIFY_PARAMETERS, 0, ID_REFRESH, 0, ID_TRANSFER_MODIFIED,
                                              ID_TRANSFER_ALL, 0, ID_FILE_SAVE, ID_FILE_PRINT}));
        EXPECT_EQ(items[7].text, "&Save\tCtrl+S");
    }
    // No selected row, no menu.
    EXPECT_TRUE(list->PreparePopupMenu(-1, none).empty());

    m_Host.fileName = "Feeder.KsnPara";
    m_Host.serviceInfo = true;
    dt_list_menu_state some;
    some.hasDiagramData = [](std::uint32_t id)
    { return id == ID_VIEW_CHARACTERISTIC || id == ID_VIEW_HISTOGRAM; };
    const std::vector<dt_menu_item> items = list->PreparePopupMenu(0, some);
    EXPECT_EQ(Ids(items),
              (std::vector<std::uint32_t>{ID_MODIFY_PARAMETERS, 0, ID_REFRESH, 0, ID_TRANSFER_MODIFIED,
                                          ID_TRANSFER_ALL, 0, ID_FILE_SAVE, ID_FILE_PRINT, 0,
                                          ID_VIEW_CHARACTERISTIC, ID_EDIT_COPY, ID_VIEW_HISTOGRAM}));
    EXPECT_EQ(items[7].text, "&Save \"Feeder.KsnPara\"");

    // A direct-control row is edited only while connected.
    const auto control = Open("Values/Control");
    EXPECT_EQ(control->PreparePopupMenu(0, none)[0].text, "&Display Details for \"Lamp\"...");
    m_Host.connected = true;
    EXPECT_EQ(control->PreparePopupMenu(0, none)[0].text, "&Edit Value \"Lamp\"...");
}

TEST_F(DeviceDataListTest, ActivationOpensTheDialogOfTheRowAndColumn)
{
    auto list = Open("Settings/Protection");
    CRecordingEditDialogs dialogs(m_Window);
    list->SetEditDialogs(&dialogs);
    m_Window.selected = 0;
    // The third column holds adaptive set 3; the unit column edits the default set.
    list->OnItemActivate(3);
    list->OnItemActivate(4);
    list->OnItemActivate(1);
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"parameter 3 highlight 3", "parameter 0 highlight 1",
                                                       "parameter 0 highlight 1"}));
    EXPECT_EQ(m_Window.highlight, -1);

    dialogs.calls.clear();
    list->SetWindowStyle("logicFunctions");
    list->OnItemActivate(1);
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"logic"});
    m_Window.selected = -1;
    list->OnItemActivate(1);
    list->EditSelectedValue();
    EXPECT_EQ(dialogs.calls.size(), 1u);
}

TEST_F(DeviceDataListTest, CommandsOfTheListAndThoseNotAvailable)
{
    auto list = Open("Settings/General");
    m_Window.selected = 0;
    // The copy of the service information needs its mode.
    EXPECT_TRUE(list->ExecuteContextCommand(ID_EDIT_COPY));
    EXPECT_EQ(m_Host.copiedInfo.adaptiveSet, -1);
    m_Host.serviceInfo = true;
    EXPECT_TRUE(list->ExecuteContextCommand(ID_EDIT_COPY));
    EXPECT_EQ(m_Host.copiedInfo.rows, 6u);
    EXPECT_EQ(m_Host.copiedInfo.valuePath, list->GetRowRecord(0)->descriptor.valuePath);
    EXPECT_EQ(m_Host.copiedInfo.adaptiveSet, 0);
    // The IEC 61850 and SCADA commands and a recorder's without its delegate are not the list's.
    for (const std::uint32_t id : {ID_CREATE_ICD_FILE, ID_SEND_IEC_CONFIGURATION, ID_CREATE_SCD_EXAMPLE,
                                   ID_SCADA_CONFIGURATION, ID_RECEIVE_DISTURBANCE_RECORDER})
        EXPECT_FALSE(list->ExecuteContextCommand(id)) << id;
    EXPECT_TRUE(list->ExecuteContextCommand(ID_CLEAR_DISPLAYED_LIST));
    EXPECT_EQ(list->GetRowCount(), 0);

    // With the program's configuration dialogs the IEC 61850 and SCADA commands are the list's; the
    // SCADA dialog is for the list's node.
    CRecordingConfigurationDialogs dialogs;
    list->SetConfigurationDialogs(&dialogs);
    for (const std::uint32_t id :
         {ID_CREATE_ICD_FILE, ID_SEND_IEC_CONFIGURATION, ID_CREATE_SCD_EXAMPLE, ID_SCADA_CONFIGURATION})
        EXPECT_TRUE(list->ExecuteContextCommand(id)) << id;
    EXPECT_EQ(dialogs.calls,
              (std::vector<std::string>{"icd", "send", "example", "scada " + list->GetNodePath()}));
    EXPECT_FALSE(list->GetNodePath().empty());
}
