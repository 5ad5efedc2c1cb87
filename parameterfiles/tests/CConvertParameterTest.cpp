// Converting parameter data to another version of its device model: the word merge, the order of
// builds, the choice of target models, and the sample relay's 1.20 data converted to 1.21 with its
// added, deleted and reset values, the result rows and what a failing conversion leaves.
#include "parameterfiles/CConvertParameter.h"

#include "ServiceFixture.h"
#include "parameterfiles/ConvertInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace ServiceFixture;

// The target decides how many words come out and the source fills them from the front. Surplus
// source words are dropped, and target words that the source does not reach keep their own value.
TEST(ConvertParameter, MergeValueWordsKeepsTheTargetsNumberOfWords)
{
    struct Case
    {
        const char* target;
        const char* source;
        const char* merged;
    };
    // The blanks matter too: "a  b" with "1" keeps both blanks before the remaining b, while
    // leading and trailing blanks of the target disappear, as "a b " with "1" gives "1 b". An
    // empty target stays empty whatever the source holds.
    const Case cases[] = {
        {"0 0 0", "1 1", "1 1 0"},
        {"5", "7 8", "7"},
        {"", "1 2", ""},
        {"1 2", "", "1 2"},
        {"a  b", "x y z", "x y z"},
        {"a  b", "1", "1  b"},
        {"a b ", "1", "1 b"},
        {" x", "", "x"},
        {"1.00 1.20 1.50", "2.00 2.50 3.00 4.00", "2.00 2.50 3.00"},
        {"off", "on", "on"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CConvertParameter::MergeValueWords(c.target, c.source), c.merged)
            << '"' << c.target << "\" \"" << c.source << '"';
}

// Pins the order in which builds count as newer. Pure numbers compare by value, so 10 follows 9
// and "09" equals "9"; a number comes before a letter; and an empty build on either side never
// makes the candidate newer.
TEST(ConvertParameter, BuildsOrderAsAPersonReadsThem)
{
    struct Case
    {
        const char* current;
        const char* candidate;
        bool newer;
    };
    // Mixed parts compare by number first and by letters second, which gives 3, 3a, 3b, 4 and puts
    // a2 after b1. A mixed part also comes before a purely alphabetic one, so "1a" is followed by
    // "a".
    const Case cases[] = {
        {"a", "b", true},    {"b", "a", false},
        {"9", "10", true},   {"10", "9", false},
        {"1", "a", true},    {"a", "1", false},
        {"", "b", false},    {"", "1a", false},
        {"a1", "", false},   {"09", "9", false},
        {"1", "1", false},   {"a", "a", false}, // a mixed part by its number, then its letters
        {"3", "3a", true},   {"3a", "3", false},
        {"3a", "3b", true},  {"3b", "3a", false},
        {"3a", "4", true},   {"4", "3a", false},
        {"a1", "a1", false}, {"a1", "1", false},
        {"a1", "2", true},   {"b1", "a2", true},
        {"a2", "b1", false}, {"10a", "9b", false},
        {"a1", "b", true},   {"1a", "a", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CConvertParameter::IsNewerBuild(c.current, c.candidate), c.newer)
            << '"' << c.current << "\" then \"" << c.candidate << '"';
    // Never both ways.
    for (const Case& c : cases)
        EXPECT_FALSE(CConvertParameter::IsNewerBuild(c.current, c.candidate) &&
                     CConvertParameter::IsNewerBuild(c.candidate, c.current));

    // The start values -1 and "x" cannot come out of these versions, so the checks prove that each
    // output is written, also when a part is absent.
    int first = -1;
    int second = -1;
    std::string third = "x";
    // The fourth part is ignored.
    CConvertParameter::SplitVersion("3.6.a.4", first, second, third);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 6);
    EXPECT_EQ(third, "a");
    // A part that does not begin with a digit counts as 0, and letters after the digits are
    // dropped, so "V1" gives 0 and "2x" gives 2. The absent third part must empty the "a" left by
    // the call before.
    CConvertParameter::SplitVersion("V1.2x", first, second, third);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, "");
}

// Sets up a 1.20 relay file and the 1.21 model it is converted to. The tests install the models
// first, then open the source, and only then create a converter, which works on the model that the
// service has loaded at that time.
class CConvertParameterTest : public CServiceTest
{
protected:
    // The 1.21 model with its changes.
    static std::string Variant121(const std::vector<std::pair<std::string, std::string>>& changes)
    {
        std::string text = Sample("devicemodels/KSR-F400_V1.21.dm");
        for (const auto& [from, to] : changes)
        {
            // A replacement whose search text is not in the sample would leave the model unchanged
            // and let a test pass or fail for the wrong reason, so each one is checked against the
            // text as edited so far.
            EXPECT_NE(text.find(from), std::string::npos) << from;
            text = ModelFixture::Replace(text, from, to);
        }
        // The checksum step comes last so that it covers the text with the changes in it.
        return ModelFixture::Checksummed(text);
    }

    // No menu shows the NTP poll interval any more, and the new serial port is set once to "front".
    static std::vector<std::pair<std::string, std::string>> Changes121()
    {
        // Without its menu entry the poll interval is hidden in 1.21, so the source's 20, below
        // the minimum of 32, is to be reset to the default 128 instead of being kept for the user
        // to correct. The port keeps "rear" as its default, which lets a test tell the conversion
        // value "front" from it.
        return {{"<NtpPollInterval type=\"entry\" entryRef=\"MDM/Device/Clock/NtpPollInterval\"/>", ""},
                {"default=\"rear\" localId=\"3007\"",
                 "default=\"rear\" convertOnceNA=\"front\" localId=\"3007\""}};
    }

    // The 1.20 data of a relay with a short NTP poll interval and a short Modbus timeout, both
    // plausible in 1.20 and too short for 1.21, and its own delay of I> in set 2.
    static std::string SourceParameters()
    {
        // The two short values part ways in 1.21: the hidden 20 is reset, the visible 15 is
        // carried over. The 7.50 sits in set 2 to show that a value reaches its own set and not
        // just the first one.
        return ParameterText(
            [](pug::xml_document& document)
            {
                document.select_node("//Device/Clock/NtpPollInterval").node().text().set("20");
                document.select_node("//Comm_Modbus/Settings/Modbus_Timeout").node().text().set("15");
                document.select_node("//Prot_I1/Set[@setNo='2']/I1_Delay").node().text().set("7.50");
            });
    }

    void InstallModels(const std::string& model121)
    {
        InstallSampleModel();
        WriteFile(m_Models / "KSR-F400_V1.21.dm", model121);
        // The German texts must lie beside the model under its full name plus the language suffix;
        // the row names expected later come from them.
        WriteFile(m_Models / "KSR-F400_V1.21.dm_L_DEU", Sample("devicemodels/KSR-F400_V1.21.dm_L_DEU"));
    }

    std::filesystem::path OpenSource()
    {
        const std::filesystem::path file = WritePlainFile("Source.KsnPara", SourceParameters());
        EXPECT_TRUE(m_Service.CreateAndOpenFile(file));
        // Opening without a message shows that 20 and 15 are still accepted by 1.20, so a later
        // complaint stems from the conversion.
        EXPECT_TRUE(m_Messages.Texts().empty());
        // Forgets the host calls made by opening, so that a test can compare the recorded list
        // with the calls of the conversion alone.
        m_Host.m_Calls.clear();
        return file;
    }

    static dt_device_model_file Find(const std::vector<dt_device_model_file>& list,
                                     const std::string& version)
    {
        for (const dt_device_model_file& file : list)
            if (file.version == version)
                return file;
        // ADD_FAILURE is used because the fatal macros of GoogleTest return without a value and
        // cannot stand in a function that returns one. The test goes on with an empty record.
        ADD_FAILURE() << "no model of version " << version;
        return {};
    }

    // Looks for an entry by path and set; the default "*" accepts whatever value it has. Values
    // outside the parameter sets are looked up with set "0".
    static bool Contains(const std::vector<dt_value_entry>& list, const std::string& path,
                         const std::string& set, const std::string& value = "*")
    {
        // Value paths are written with a "/" after the name.
        return std::any_of(list.begin(), list.end(),
                           [&](const dt_value_entry& entry) {
                               return entry.path == path + "/" && entry.set == set &&
                                      (value == "*" || entry.value == value);
                           });
    }
};

// The loaded data is of version 3.6.a, and the folder holds older, equal and later versions as
// well as another device type.
TEST_F(CConvertParameterTest, NewerModelsAreTheSameVersionAndTheLaterOnesOfTheType)
{
    const std::filesystem::path model = Path("KSR-T100_V3.6.a.dm");
    WriteFile(model, ModelFixture::Variant(ModelFixture::MODEL, "versionContent=\"1.00\"",
                                           "versionContent=\"3.6.a\""));
    // The files contain only "x", so the choice has to be made from their names without loading
    // them. Not offered are 3.5.z and 2.9.9 as older, 3.6 because it has no build, 3.6.1a because
    // a mixed build comes before the letter a, and the KSR-T200 model because of its type.
    for (const char* name :
         {"KSR-T100_V3.5.z.dm", "KSR-T100_V3.6.dm", "KSR-T100_V3.6.a.dm", "KSR-T100_V3.6.b.dm",
          "KSR-T100_V3.7.0.dm", "KSR-T100_V4.0.dm", "KSR-T100_V3.6.1a.dm", "KSR-T100_V2.9.9.dm",
          "KSR-T100_V3.10.DeCon", "KSR-T200_V4.0.dm"})
        WriteFile(m_Models / name, "x");
    ASSERT_TRUE(m_Service.NewParameterData("3.6.a", "KSR-T100", false, model));

    CConvertParameter converter(m_Service, m_Host);
    std::vector<dt_device_model_file> list;
    ASSERT_TRUE(converter.GetNewerDeviceModels(list));
    std::vector<std::string> versions;
    for (const dt_device_model_file& file : list)
        versions.push_back(file.version);
    // The choice compares numbers, so 3.10 counts as later than 3.6, but the list itself is in
    // text order, which puts "3.10" before "3.6.a".
    EXPECT_EQ(versions, (std::vector<std::string>{"3.10", "3.6.a", "3.6.b", "3.7.0", "4.0"}));

    // Only the same version: true with it; none at all: false.
    for (const char* name :
         {"KSR-T100_V3.10.DeCon", "KSR-T100_V3.6.b.dm", "KSR-T100_V3.7.0.dm", "KSR-T100_V4.0.dm"})
        std::filesystem::remove(m_Models / name);
    ASSERT_TRUE(converter.GetNewerDeviceModels(list));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].version, "3.6.a");
    std::filesystem::remove(m_Models / "KSR-T100_V3.6.a.dm");
    // The list still holds one entry from the call before, so this also checks that it is emptied
    // when nothing is found.
    EXPECT_FALSE(converter.GetNewerDeviceModels(list));
    EXPECT_TRUE(list.empty());
}

TEST_F(CConvertParameterTest, TheSampleDataOf120BecomesDataOf121)
{
    InstallModels(Variant121(Changes121()));
    OpenSource();
    // Kept to recognize the old model: after the conversion the pointer is only compared, never
    // followed.
    CDataModelToHMI* const source = m_Service.GetModel();
    std::vector<dt_value_entry> sourceValues;
    // Has to be read before Convert, which replaces the service's model; the size is needed for
    // the converted count below.
    source->GetAllValuesWithoutSignature(sourceValues, true);

    CConvertParameter converter(m_Service, m_Host);
    EXPECT_EQ(converter.GetModel(), source);
    std::vector<dt_device_model_file> list;
    ASSERT_TRUE(converter.GetNewerDeviceModels(list));
    dt_convert_info shown;
    std::string caption;
    // The rows and the caption are built while Convert is still running, at the moment the result
    // is shown. The lambda writes to locals of the test by reference, so they must outlive the
    // call to Convert.
    m_Host.m_OnConvertResult = [&](CConvertParameter& result)
    {
        shown = ConvertInfo::BuildRows(result);
        caption = ConvertInfo::GetCaption(result);
    };
    ASSERT_TRUE(converter.Convert(Find(list, "1.21")));
    EXPECT_TRUE(m_Messages.Texts().empty()) << m_Messages.Texts().front();

    const std::string substation = "/root/MDM/Device/General/SubstationName";
    const std::string port = "/root/MDM/Comm_Modbus/Settings/Modbus_Port";
    const std::string ntp = "/root/MDM/Device/Clock/NtpPollInterval";
    const std::string timeout = "/root/MDM/Comm_Modbus/Settings/Modbus_Timeout";
    // Added: with the target's default, or with its conversion value.
    EXPECT_TRUE(Contains(converter.GetAddedValues(), substation, "0", "Substation"));
    EXPECT_TRUE(Contains(converter.GetAddedValues(), port, "0", "front"));
    // A value inside a parameter set is listed once per set, with the same path and the set number
    // kept apart, so one parameter that is new or gone yields four entries.
    for (const char* set : {"1", "2", "3", "4"})
    {
        EXPECT_TRUE(Contains(converter.GetAddedValues(), "/root/MDM/Prot_I1/Set/I1_MinOperateTime", set))
            << set;
        EXPECT_TRUE(Contains(converter.GetDeletedValues(), "/root/MDM/Prot_I2/Set/I2_Char", set)) << set;
    }
    EXPECT_TRUE(Contains(converter.GetDeletedValues(), "/root/MDM/Meas/Settings/CurrentDeadband", "0"));
    EXPECT_TRUE(Contains(converter.GetDeletedValues(), "/root/MDM/Device/Panel/FaultDisplayAutoReset", "0"));
    // Reset: implausible where no menu shows it; the visible one keeps its value and is marked.
    EXPECT_EQ(converter.GetResetValues(), (std::vector<dt_value_entry>{{ntp + "/", "20", "0"}}));
    // Only deleted values are taken off the source's count; the reset one still counts as
    // converted, and added ones do not count.
    EXPECT_EQ(converter.GetConvertedCount(),
              static_cast<std::int32_t>(sourceValues.size() - converter.GetDeletedValues().size()));

    CDataModelToHMI* const model = m_Service.GetModel();
    // Conversion puts a new model into the service instead of changing the old one, and the
    // converter must hand out the new one as well.
    ASSERT_NE(model, source);
    EXPECT_EQ(converter.GetModel(), model);
    EXPECT_EQ(Value(ntp), "128");
    // 15 is too short for 1.21 but is carried over, because a menu shows it and the user can
    // correct it.
    EXPECT_EQ(Value(timeout), "15");
    EXPECT_EQ(Value(port), "front");
    EXPECT_EQ(Value("/root/MDM/Prot_I1/Set/I1_Delay", "2"), "7.50");
    EXPECT_EQ(model->GetParameterOrigin(), 1u);
    dt_parameter_file_header header;
    ASSERT_TRUE(model->GetParameterFileHeader(header.device, header.versionContent, header.versionSyntax));
    EXPECT_EQ(header.versionContent, "1.21");
    EXPECT_EQ(converter.GetSourceVersion(), "1.20");
    EXPECT_EQ(converter.GetTargetVersion(), "1.21");
    EXPECT_EQ(converter.GetTargetType(), "KSR-F400");
    // The converted data is a new, untitled document, no longer tied to the opened source file.
    EXPECT_TRUE(m_Service.IsNewDocument());
    EXPECT_EQ(m_Service.GetTitle(), "Untitled");
    EXPECT_EQ(m_Service.GetDeviceModelFile(), m_Models / "KSR-F400_V1.21.dm");
    EXPECT_TRUE(model->HasLanguageModel());

    // The close-down, the plausibility search (the visible short timeout) and the result.
    const std::vector<std::string> expected{"UpdateTitle Untitled",       "Disconnect",
                                            "CloseAllDocuments",          "RebuildTree",
                                            "SearchImplausibleValues 01", "CheckTypeCodePlausibility",
                                            "ShowConvertResult"};
    // The full list is compared, so an additional, absent or reordered call fails. The views are
    // closed before the tree is rebuilt, and the result is shown last, after the plausibility
    // checks.
    EXPECT_EQ(m_Host.m_Calls, expected);
    EXPECT_EQ(m_Host.m_StatusTexts, std::vector<std::string>{"Convert Parameterfile..."});
    // A depth of 0 means that each start of the wait state was matched by an end.
    EXPECT_EQ(m_Host.m_WaitDepth, 0);

    // The rows: added ones with the target's texts, deleted ones with the source's; the reset one
    // has no menu, so no texts, and is not shown.
    EXPECT_EQ(caption, "Convert \"KSR-F400\" Parameters (from version \"1.20\" to version \"1.21\")");
    ASSERT_FALSE(shown.rows.empty());
    std::int32_t added = 0;
    std::int32_t deleted = 0;
    std::int32_t last = 0;
    for (const dt_convert_info_row& row : shown.rows)
    {
        // The kinds are numbered 0, 1 and 2 in display order, so a kind that never falls from row
        // to row proves that the rows are grouped as added, deleted, reset.
        EXPECT_GE(row.item.kind, last);
        last = row.item.kind;
        // A reset row goes to the added counter here because addedCount covers both kinds.
        ++(row.item.kind == ConvertInfo::KIND_DELETED ? deleted : added);
        EXPECT_NE(row.displayName, row.item.path);
    }
    EXPECT_EQ(shown.addedCount, added);
    EXPECT_EQ(shown.deletedCount, deleted);
    EXPECT_GT(deleted, 0);
    EXPECT_FALSE(std::any_of(shown.rows.begin(), shown.rows.end(),
                             [&](const dt_convert_info_row& row) { return row.item.path == ntp + "/"; }));
    const auto substationRow =
        std::find_if(shown.rows.begin(), shown.rows.end(),
                     [&](const dt_convert_info_row& row) { return row.item.path == substation + "/"; });
    ASSERT_NE(substationRow, shown.rows.end());
    EXPECT_EQ(substationRow->displayValue, "Substation");
    EXPECT_EQ(substationRow->displayName.find('['), std::string::npos) << substationRow->displayName;
    // The German text shows that the name was taken from the language file of the target model.
    EXPECT_NE(substationRow->displayName.find("Name der Schaltanlage"), std::string::npos)
        << substationRow->displayName;

    const std::vector<dt_print_data> lines = ConvertInfo::GetPrintLines(converter, shown);
    ASSERT_EQ(lines.size(), shown.rows.size() + 1);
    EXPECT_EQ(lines[0].lineKind, dt_print_data::LINE_COLUMN_TITLES);
    EXPECT_EQ(lines[0].cells[1], "Name");
    EXPECT_EQ(lines[0].cells[2], "Value");
    EXPECT_EQ(lines[0].title, caption);
    // The added and deleted numbers are those of the shown rows, not the sizes of the converter's
    // lists; values without display texts are therefore left out, such as the reset poll interval
    // here.
    EXPECT_EQ(lines[0].subTitle,
              "Successfully converted values: " + std::to_string(converter.GetConvertedCount()) +
                  "    Added parameters (default values): " + std::to_string(added) +
                  "    Deleted parameters (no longer available): " + std::to_string(deleted));
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i].printFlag, 1);
        EXPECT_EQ(lines[i].columnCount, 3);
        EXPECT_EQ(lines[i].lineKind, dt_print_data::LINE_DATA);
        EXPECT_EQ(lines[i].cells[0], ConvertInfo::GetKindPrintText(shown.rows[i - 1].item.kind));
        EXPECT_EQ(lines[i].cells[1], shown.rows[i - 1].displayName);
    }
}

// Checks the fixed texts of each kind, plus 3 as the first number beyond the known kinds.
TEST_F(CConvertParameterTest, ResultTextsOfTheRows)
{
    struct Case
    {
        std::int32_t kind;
        const char* print;
        const char* tip;
    };
    const Case cases[] = {
        {ConvertInfo::KIND_ADDED, "Added", "Additional new parameter with default value."},
        {ConvertInfo::KIND_DELETED, "Deleted", "Deleted parameter which is no longer available."},
        {ConvertInfo::KIND_RESET, "Implausible & Invisble (use default)",
         "Implausible and invisible parameter reset to default value"},
        {3, "", ""},
    };
    for (const Case& c : cases)
    {
        const dt_lc_item_data item{"/root/P", "1", "0", c.kind};
        EXPECT_EQ(ConvertInfo::GetKindPrintText(c.kind), c.print);
        EXPECT_EQ(ConvertInfo::GetRowTooltip(item, ""), c.tip);
        // Stays switched on for the following cases too. The tooltip check above is not affected,
        // since it is handed an empty service text.
        m_Host.m_ServiceInfo = true;
        const std::string service = m_Host.GetConvertInfoItem({item.path, item.value, item.set});
        // The service text follows after a blank line, but an unknown kind keeps an empty tooltip
        // even when there is service text to add.
        EXPECT_EQ(ConvertInfo::GetRowTooltip(item, service),
                  c.kind == 3 ? "" : std::string(c.tip) + "\n\n" + service);
    }
}

TEST_F(CConvertParameterTest, InServiceInformationModeEveryValueWithTextsIsListed)
{
    InstallModels(Variant121(Changes121()));
    OpenSource();
    // Has to be set before Convert, because the rows are built from within it.
    m_Host.m_ServiceInfo = true;
    std::vector<dt_value_entry> sourceValues;
    m_Service.GetModel()->GetAllValuesWithoutSignature(sourceValues, true);
    CConvertParameter converter(m_Service, m_Host);
    std::vector<dt_device_model_file> list;
    ASSERT_TRUE(converter.GetNewerDeviceModels(list));
    dt_convert_info shown;
    m_Host.m_OnConvertResult = [&](CConvertParameter& result) { shown = ConvertInfo::BuildRows(result); };
    ASSERT_TRUE(converter.Convert(Find(list, "1.21")));
    // Every deleted value has a row now, and so is listed.
    EXPECT_EQ(converter.GetSourceRows().size(), converter.GetDeletedValues().size());
    // Guards the checks around it: if the conversion had deleted all values of the source, equal
    // counts would prove little.
    EXPECT_LT(converter.GetDeletedValues().size(), sourceValues.size());
    EXPECT_EQ(shown.deletedCount, static_cast<std::int32_t>(converter.GetDeletedValues().size()));
}

// The application gone while the conversion asks it something: the question throws.
class CVanishingHost : public CFakeParameterFileHost
{
public:
    // Throws a standard exception from a plain question to the host, so that Convert has to catch
    // it and put its text into the message.
    bool IsServiceInfo() const override { throw std::runtime_error("the application has gone"); }
};

// Runs four conversions that fail in different ways against the same open document and checks
// after each that nothing was replaced, closed or left half done.
TEST_F(CConvertParameterTest, AFailingConversionChangesNothingAndSaysWhichStepFailed)
{
    // The default that the hidden value would go back to is implausible as well.
    std::vector<std::pair<std::string, std::string>> changes = Changes121();
    // The new default 16 is below the minimum 32, so resetting the hidden 20 cannot give a
    // plausible value and the conversion has to stop.
    changes.emplace_back("min=\"32\" max=\"1024\" default=\"128\"", "min=\"32\" max=\"1024\" default=\"16\"");
    InstallModels(Variant121(changes));
    WriteFile(m_Models / "KSR-F400_V1.22.dm", "damaged");
    // A group outside every parameter set between I>'s first set and the copies of the others:
    // the copies of set 2 to 4 cannot be reached, so the short delay of set 2 cannot be written.
    changes = Changes121();
    // The version inside the model is changed together with the file name, so that the two agree
    // and the conversion gets as far as the step under test.
    changes.emplace_back("versionContent=\"1.21\"", "versionContent=\"1.23\"");
    changes.emplace_back(
        "<DDI type=\"sectionDDI\">\n\t\t\t\t<I1_Start",
        "<Counters><Trips type=\"sectionSingleSet\" based=\"paraSet\"><I1_TripCount type=\"int\" "
        "min=\"0\" max=\"9\" default=\"0\"/></Trips></Counters><DDI type=\"sectionDDI\">\n\t\t\t\t<I1_Start");
    WriteFile(m_Models / "KSR-F400_V1.23.dm", Variant121(changes));
    // A model that converts, asked of by an application that has gone.
    changes = Changes121();
    changes.emplace_back("versionContent=\"1.21\"", "versionContent=\"1.24\"");
    WriteFile(m_Models / "KSR-F400_V1.24.dm", Variant121(changes));
    const std::filesystem::path file = OpenSource();
    CDataModelToHMI* const source = m_Service.GetModel();
    // An unsaved edit in set 3 gives the source a change record. A failed conversion must keep
    // that record as well as the value 9.00.
    ASSERT_TRUE(source->SetParameter("9.00", "/root/MDM/Prot_I1/Set/I1_Delay", "3", "", ""));
    std::vector<dt_value_entry> before;
    source->GetAllValuesWithoutSignature(before, true);
    const std::vector<dt_value_entry> records = source->GetValueList();
    // With an empty list the later comparison of the records would pass without proving anything.
    ASSERT_FALSE(records.empty());

    std::vector<dt_device_model_file> list;
    // One list serves the four cases; it is filled once, by a temporary converter.
    ASSERT_TRUE(CConvertParameter(m_Service, m_Host).GetNewerDeviceModels(list));
    // Only the converter gets this host; the service keeps m_Host. That is why the loop checks the
    // recorded calls of both.
    CVanishingHost vanishing;
    struct Case
    {
        std::string version;
        std::string message;
        // Being a reference, the host can still be cleared and called through the const cases.
        CFakeParameterFileHost& host;
    };
    // Each message names the step that failed and the value or file concerned. For 1.23 it is set
    // 2 with 7.50 that is reported, not the edited 9.00 of set 3, so the conversion ends at the
    // first value it cannot write.
    const Case cases[] = {
        {"1.21",
         "Failure during Parameter Converting!\n\nReset default for an implausible and invisible value "
         "fails.\nThe default value is also implausible!\n\nDetails:\nValue Path\t = "
         "/root/MDM/Device/Clock/NtpPollInterval/\nSet Number\t = 0\nImplausible Default\t = 16",
         m_Host},
        {"1.22",
         "Failure during Parameter Converting!\n\nThe device model could not be loaded:\n'" +
             (m_Models / "KSR-F400_V1.22.dm").string() +
             "'\n\nInvalid device model!\nAny other parsing error\n\nThe parameter data was not converted.",
         m_Host},
        {"1.23",
         "Failure during Parameter Converting!\n\nA value could not be written into the new parameter "
         "data.\n\nDetails:\nValue Path\t = /root/MDM/Prot_I1/Set/I1_Delay/\nSet Number\t = 2\nValue\t = "
         "7.50\n\nThe parameter data was not converted.",
         m_Host},
        {"1.24",
         "Failure during Parameter Converting!\n\nUnexpected error: the application has gone\n\nThe "
         "parameter data was not converted.",
         vanishing},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        // The recorders are shared by the cases, so they are emptied first; otherwise a message or
        // status text of the case before would be counted again.
        m_Messages.Clear();
        m_Host.m_Calls.clear();
        c.host.m_StatusTexts.clear();
        CConvertParameter converter(m_Service, c.host);
        EXPECT_FALSE(converter.Convert(Find(list, c.version)));
        EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(m_Messages.Messages()[0].buttons, MessageButtons::ok);
        EXPECT_EQ(m_Messages.Messages()[0].icon, MessageIcon::none);

        // The source model, its document and its change records as they were.
        EXPECT_EQ(m_Service.GetModel(), source);
        // The converter must also point at the source again, not at a target model it had begun to
        // fill.
        EXPECT_EQ(converter.GetModel(), source);
        std::vector<dt_value_entry> after;
        source->GetAllValuesWithoutSignature(after, true);
        EXPECT_EQ(after, before);
        EXPECT_EQ(source->GetValueList(), records);
        EXPECT_EQ(Value("/root/MDM/Device/Clock/NtpPollInterval"), "20");
        // The service keeps the canonical path, so the test's path is resolved in the same way
        // before comparing; a symbolic link in the temporary folder would otherwise make them
        // differ.
        EXPECT_EQ(m_Service.GetFilePath(), std::filesystem::canonical(file));
        EXPECT_EQ(m_Service.GetTitle(), "Source.KsnPara");
        EXPECT_FALSE(m_Service.IsNewDocument());
        EXPECT_EQ(m_Service.GetDeviceModelFile(), m_Models / "KSR-F400_V1.20.dm");
        // No documents were closed and no connection was dropped: those host calls may come only
        // once the new data is complete.
        EXPECT_TRUE(m_Host.m_Calls.empty());
        EXPECT_TRUE(c.host.m_Calls.empty());
        // A failed conversion leaves empty result lists and a count of 0, so a caller cannot show
        // a partial result.
        EXPECT_TRUE(converter.GetAddedValues().empty());
        EXPECT_TRUE(converter.GetDeletedValues().empty());
        EXPECT_TRUE(converter.GetResetValues().empty());
        EXPECT_TRUE(converter.GetSourceRows().empty());
        EXPECT_EQ(converter.GetConvertedCount(), 0);
        // The wait state must also end when the host throws in the middle, as in the 1.24 case.
        EXPECT_EQ(c.host.m_WaitDepth, 0);
        EXPECT_EQ(c.host.m_StatusTexts, std::vector<std::string>{"Convert Parameterfile..."});
    }
    // The user's change is still there and still marked.
    dt_parameter_info descriptor;
    // Read after the fourth failure, so the edit has survived the whole series with its value and
    // its changed mark.
    ASSERT_TRUE(source->GetParameter("/root/MDM/Prot_I1/Set/I1_Delay", true, descriptor, "3", ""));
    EXPECT_EQ(descriptor.value, "9.00");
    EXPECT_TRUE(descriptor.changed);
}

} // namespace
