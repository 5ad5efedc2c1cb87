/*
 * Checks the service reports about tree items, parameters and recorded events, and that they reach
 * the clipboard only in service mode. The fixture loads a sample device model with its language,
 * generates a parameter file and describes both in a context that the report calls receive.
 * Reports end their lines with CR LF, tooltips with LF alone, and the expected texts depend on
 * that. The last test goes beyond the text: it writes list-file lines from one application and
 * lets the command line of a second one set them.
 */
#include "app/CServiceInfo.h"

#include "app/COmnivelApp.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/TextConversion.h"
#include "platform/Clipboard.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{

// The path of the value in the model; LOCATION_LIST is the menu path of the list that shows it.
// SetParameter takes both.
const std::string LOCATION = "/root/MDM/Device/General/Location";
const std::string LOCATION_LIST = "/root/HMI/Menu/Device/General";

// Collects what is copied during its lifetime. The constructor puts it in place of the current
// clipboard and the destructor puts the former one back, so nested objects must end in reverse
// order.
class RecordingClipboard : public CClipboard
{
public:
    RecordingClipboard() : m_Previous(SetClipboard(this)) {}
    ~RecordingClipboard() override { SetClipboard(m_Previous); }
    bool SetText(const std::u16string& text) override
    {
        // Kept as UTF-8 so that the tests can compare with plain literals.
        texts.push_back(WideToUtf8(text));
        return true;
    }
    std::vector<std::string> texts;

private:
    // Not owned, only handed back at the end.
    CClipboard* m_Previous;
};

// The request time is the only part that differs between runs.
std::string WithoutTime(std::string text)
{
    // The golden file holds the placeholder as well. Only eight digits, a blank and a time match,
    // such as 20240101 00:00:00; if the report wrote its time in another form, it would stay in
    // the text and the comparison would fail.
    return std::regex_replace(text, std::regex(R"(Information Request Time = \d{8} \d\d:\d\d:\d\d)"),
                              "Information Request Time = <time>");
}

// Provides a loaded sample relay, a context for it and the report maker in service mode. A failed
// ASSERT in SetUp keeps the test body from running, so the tests need not check the model again.
class ServiceInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string samples = std::string(KESTRION_SOURCE_DIR) + "/samples/devicemodels/";
        dt_load_result result;
        ASSERT_TRUE(m_Model.LoadDeviceModel(ReadFile(samples + "KSR-F400_V1.20.dm"), result)) << result.text;
        ASSERT_EQ(m_Model.LoadLanguageModel(ReadFile(samples + "KSR-F400_V1.20.dm_L_DEU")).code,
                  LoadCode::ok);
        // The time is a constant, so the generated data does not change from run to run.
        ASSERT_TRUE(m_Model.GenerateParameterFile("test", "20240101 00:00:00", 0));
        // The context only points to the model. The model is declared before the context and
        // therefore outlives it.
        m_Context.model = &m_Model;
        m_Context.creatorInfo = "Omnivel, 1.0.0.0";
        m_Context.deviceModelPath = "/models/KSR-F400_V1.20.dm";
        m_Context.parameterFilePath = "/data/feeder.KsnPara";
        m_Context.dataOrigin = 1;
        m_Context.deviceSerialNumber = "KSR1234567";
        m_Info.SetEnabled(true);
    }

    CDataModelToHMI m_Model;
    dt_service_context m_Context;
    CServiceInfo m_Info;
};

TEST_F(ServiceInfoTest, TreeReportOfTheSampleRelay)
{
    ASSERT_TRUE(m_Model.SetParameter("Bay 7", LOCATION, "0", LOCATION_LIST, ""));
    ASSERT_TRUE(m_Model.SetParameter("KSR-F400 north", "/root/MDM/Device/General/DeviceName", "0", "", ""));
    const std::string item = "/root/HMI/Menu/Device";
    const std::string report = WithoutTime(m_Info.GetTreeReport(m_Context, &item));
    const std::string golden = ReadFile(std::string(KESTRION_SOURCE_DIR) + "/app/tests/data/tree_report.txt");
    // The whole report is compared, so a change to any wording or spacing needs the golden file
    // changed with it. The report is printed on failure and can be held against the file.
    EXPECT_EQ(report, golden) << report;

    // A container carries its own model: no model file is named.
    m_Context.parameterFileIsContainer = true;
    // Origin 2 leaves out the serial number line, although the context still holds the number.
    m_Context.dataOrigin = 2;
    const std::string common = m_Info.GetCommonInfo(m_Context);
    EXPECT_NE(common.find("\r\nDevice Model        = \r\nParameter File      = /data/feeder.KsnPara"),
              std::string::npos)
        << common;
    EXPECT_EQ(common.find("Device S/N"), std::string::npos);

    // An item without a model path keeps its heading with nothing below it.
    const std::string bare = m_Info.GetTreeReport(m_Context, nullptr);
    EXPECT_TRUE(bare.ends_with("\r\n\r\n\r\nINFO FOR SELECTED TREE ITEM:\r\n============================"))
        << bare;
}

TEST_F(ServiceInfoTest, ListFileEntriesAndTheSelectionList)
{
    dt_parameter_info d;
    d.modelPath = "/root/MDM/P";
    d.viewPath = LOCATION_LIST;
    d.shortText = "Pickup";
    d.value = "1.5 2.5 3.5";
    d.setNumber = "2";
    d.unit = "A";
    d.mode = "edit";
    d.adaptive = true;
    // One entry for each of the three numbers that value holds as a single text.
    d.adaptiveValues = {{"1.5", "", "", "", false, false, "", false},
                        {"2.5", "", "", "", false, false, "", false},
                        {"3.5", "", "", "", false, false, "", false}};
    // The last argument counts adaptive values from 0. Index 2 picks 3.5, and the line reads path,
    // value, set number 2, index 2. Index 3 is past the end: the complete value is written,
    // followed by the set number only.
    EXPECT_EQ(CServiceInfo::ListFileEntry(&m_Model, d, 2), "# Pickup: 1.5 2.5 3.5A\r\n/root/MDM/P 3.5 2 2");
    EXPECT_EQ(CServiceInfo::ListFileEntry(&m_Model, d, 3),
              "# Pickup: 1.5 2.5 3.5A\r\n/root/MDM/P 1.5 2.5 3.5 2");

    // One item more than the report lists. Only item 0 has a path, so both forms of the line
    // occur, with and without the pathname.
    for (int i = 0; i < 21; ++i)
        d.selection.items.push_back(
            {"item" + std::to_string(i), "", "", i == 0 ? "/root/L/item0" : "", "", false});
    const std::string report = m_Info.GetParameterReport(m_Context, {d}, "Device/General", d, 1);
    EXPECT_NE(
        report.find("\r\nList of first 20 selection items:\r\n  Item 0            = item0               "
                    "(pathname: /root/L/item0)\r\n  Item 1            = item1\r\n"),
        std::string::npos)
        << report;
    // Item 19 is the twentieth because the count starts at 0; the dots after it stand for the
    // rest.
    EXPECT_NE(report.find("\r\n  Item 19           = item19\r\n  ...\r\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("Item 20"), std::string::npos);
    // The box around the tree path is the path's length and 18 wide.
    const std::string border(std::string("Device/General").size() + 18, '#');
    // Device/General has 14 characters, which gives a border of 32. The middle line has the same
    // width: a mark and eight blanks on either side of the path.
    EXPECT_NE(report.find(border + "\r\n#        Device/General        #\r\n" + border + "\r\n# Pickup"),
              std::string::npos)
        << report;
    EXPECT_NE(
        report.find(
            "PARAMETER LIST FILE FORMAT FOR SELECTED ITEM:\r\n---------------------------------------------"
            "\r\n# Pickup: 1.5 2.5 3.5A\r\n/root/MDM/P 2.5 2 1\r\n"),
        std::string::npos)
        << report;

    // A parameter that cannot be edited gets no list-file section at all.
    d.mode = "noEdit";
    const std::string readOnly = m_Info.GetParameterReport(m_Context, {d}, "Device/General", d, 0);
    EXPECT_EQ(readOnly.find("PARAMETER LIST FILE FORMAT"), std::string::npos);
}

TEST_F(ServiceInfoTest, CopiesOnlyInServiceModeAndTooltipsNameThePaths)
{
    RecordingClipboard clipboard;
    const std::string item = "/root/HMI/Menu/Device";
    dt_event_record_texts event = {
        "12", "3", "1", "MDM/Device", "x", "no-such-state", "y", "on", "20231005143015123"};
    // Knows only the module's ID and answers anything else with an empty string. The report
    // therefore has a full path line for the module, while the unknown state's ID is followed
    // directly by its info.
    const auto resolve = [](std::string_view id)
    { return id == "MDM/Device" ? std::string("/root/MDM/Device") : ""; };
    EXPECT_TRUE(m_Info.CopyServiceInfoToClipboard(m_Context, &item));
    EXPECT_TRUE(m_Info.GetEventRecorderInfo(m_Context, event, resolve));
    ASSERT_EQ(clipboard.texts.size(), 2u);
    EXPECT_NE(clipboard.texts[1].find(
                  "EVENT RECORDER INFO:\r\n====================\r\nRecord No.          = 12\r\n"
                  "Fault No.           = 3\r\nGridfault No.       = 1\r\nEvent Time(raw)     = "
                  "20231005143015123\r\nModule(ID)          = MDM/Device\r\nModule(full path)   = "
                  "/root/MDM/Device\r\nState(ID)           = no-such-state\r\nState Info          = on"),
              std::string::npos)
        << clipboard.texts[1];
    EXPECT_EQ(m_Info.GetTreeItemInfo(&m_Model, &item), "SERVICE INFO:\nView Path:\n" + item + "\nStyle:\n");
    EXPECT_EQ(m_Info.GetConvertInfoItem({"/P", "7", "1"}),
              "SERVICE INFO:\nValue Path:\n/P\n\nValue:\n7\n\nSet Number:\n1");

    m_Info.SetEnabled(false);
    EXPECT_FALSE(m_Info.CopyServiceInfoToClipboard(m_Context, &item));
    EXPECT_EQ(m_Info.GetTreeItemInfo(&m_Model, &item), "");
    EXPECT_EQ(m_Info.GetListItemInfo({}), "");
    // Still the two texts from above: the refused call wrote nothing, not even an empty text.
    EXPECT_EQ(clipboard.texts.size(), 2u);
}

TEST(ServiceInfo, WithoutAClipboardNothingIsCopied)
{
    CServiceInfo info;
    info.SetEnabled(true);
    // Service mode is on here, so the refusal comes from the absent clipboard alone.
    EXPECT_FALSE(info.CopyServiceInfoToClipboard({}, nullptr));
}

} // namespace

namespace
{

// A fresh application holding a new document of the sample relay.
std::unique_ptr<COmnivelApp> SampleApplication()
{
    // The checks in this function are EXPECT and not ASSERT, because ASSERT can only be used where
    // nothing is returned. After a failed load the application is still handed out, and the
    // caller's own checks then fail as well.
    auto app = std::make_unique<COmnivelApp>();
    dt_load_result result;
    CParameterfileUtilities& files = app->GetParameterfileUtilities();
    EXPECT_TRUE(files.GetRepository().LoadModelFile(
        std::string(KESTRION_SOURCE_DIR) + "/samples/devicemodels/KSR-F400_V1.20.dm", result))
        << result.text;
    EXPECT_TRUE(files.NewParameterDataForBatch(false));
    return app;
}

// The list-file lines of the report set the same values again when a list file holds them.
TEST(ServiceInfoListFile, TheReportsLinesSetTheSameValuesAgain)
{
    // A text, a number and a named choice, all in set 0. The text is written Bay_7 without a
    // blank, as blanks separate the fields of a list-file line.
    const struct
    {
        const char* path;
        const char* value;
        const char* set;
    } changes[] = {
        {"/root/MDM/Device/General/Location", "Bay_7", "0"},
        {"/root/MDM/Comm_Modbus/Settings/Modbus_Address", "17", "0"},
        {"/root/MDM/Device/General/NominalFrequency", "f60", "0"},
    };
    auto source = SampleApplication();
    CDataModelToHMI& model = *source->GetModel();
    std::string list;
    for (const auto& change : changes)
    {
        ASSERT_TRUE(model.SetParameter(change.value, change.path, change.set, "", "")) << change.path;
        dt_parameter_info d;
        // The entry is built from what the model returns after the change, not from the table, so
        // it carries the value as the model stores it.
        ASSERT_TRUE(model.GetParameter(change.path, true, d, change.set, "")) << change.path;
        // An entry has no line end of its own; without this one the next entry would run into it.
        list += CServiceInfo::ListFileEntry(&model, d, 0) + "\r\n";
    }
    const CTempFolder folder("report-list-file");
    const std::filesystem::path file = folder.Path("values.txt");
    WriteFile(file, list);

    // A second application with a new document, so a value found there cannot be left over from
    // the first.
    auto target = SampleApplication();
    target->GetCommandLine().Parse("/paraListFile:" + file.string());
    // Parse takes the file's path from the switch, and the call after it reads the file and sets
    // the values; 0 means that it succeeded.
    EXPECT_EQ(target->GetCommandLine().SetValuesFromListFile(*target), 0) << list;
    for (const auto& change : changes)
    {
        std::string value;
        ASSERT_TRUE(target->GetModel()->GetParameterValue(change.path, true, value, change.set))
            << change.path;
        // This proves something only while the values in the table differ from those of a new
        // document. Keep that in mind when adding a row.
        EXPECT_EQ(value, change.value) << change.path << "\n" << list;
    }
}

} // namespace
