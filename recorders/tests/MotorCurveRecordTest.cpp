// The recorded start read through the real Trevalin plug-in, loaded from its program folder, from
// recorder data written here: the speed signal, the motor current and the chart information, and
// what the request does when the plug-in is missing, damaged or refuses the file.

#include "recorders/CMotorProtectionCurveUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The ids join two halves of the fixture: CTable::GetPathHash returns them for the paths below,
// and StartRecord writes them as channel ids. Change one side alone and the channel is no longer
// found.
constexpr int CURRENT_ID = 4711;
constexpr int SPEED_ID = 815;
const std::string CURRENT_PATH = "/MDM/Motor/Meas/IMotor";
const std::string SPEED_PATH = "/MDM/Motor/DDI/Speed2";

// Parameter table backed by a map that a test fills before calling Show. The set number is
// ignored, so a value holds for every parameter set.
class CTable : public CMotorCurveModel
{
public:
    std::map<std::string, std::string> values;
    bool GetParameterValue(std::string_view path, std::string& value, std::string_view) override
    {
        // The map's default comparison cannot look up a string_view, so the path is copied into a
        // string first.
        const auto found = values.find(std::string(path));
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }
    bool GetModuleInfo(std::string_view, dt_module_info&) override { return false; }
    std::int32_t GetPathHash(std::string_view path) override
    {
        // Other paths give 0, an id that StartRecord never writes, so they match no channel in the
        // file.
        return path == CURRENT_PATH ? CURRENT_ID : path == SPEED_PATH ? SPEED_ID : 0;
    }
};

// Stands in for the user interface: messages pile up in order over all calls of a test, while
// recorded and chartInfo keep only the last dialog's arguments. A test therefore checks dialogs
// before it trusts them.
class CWindows : public CMotorCurveWindows
{
public:
    std::vector<std::string> messages;
    int dialogs = 0;
    dt_motor_curve recorded;
    std::string chartInfo;
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void RunCurveDialog(CMotorProtectionCurveUtilities&, const dt_motor_curve& curve,
                        const std::vector<dt_motor_curve>&, const std::string& info, const std::string&,
                        const std::string&) override
    {
        ++dialogs;
        recorded = curve;
        chartInfo = info;
    }
};

struct dt_start_file
{
    // State image value of each speed channel (-1: no channel); lost events leave them undefined.
    std::vector<int> speedStates = {0};
    // With false the channel is still written, but under an id that CTable gives for no path.
    bool current = true;
    // Raw values of the stored blocks: (first sample counter, values).
    std::vector<std::pair<int, std::vector<int>>> blocks = {{1000, {100, 200, 300, 400, 500, 600}}};
    // Counts the samples from the first to the last stored one, gaps included, and not just the
    // values in blocks: 1000 to 1002 plus 1005 to 1007 is 8, not 6.
    int numberOfSample = 6;
    // The sample counter that becomes time 0. With the first sample at 1000 and 1 ms per sample,
    // 1002 puts the trigger on the third value.
    int triggerCounter = 1002;
};

// Builds the whole recorder file as text. Only the parts a test varies come from dt_start_file;
// the sample duration of 0.001 s and the scale factor of 0.5 are fixed, and the expected times and
// multiples below depend on both.
std::string StartRecord(const dt_start_file& file)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DistRecord><DistHeader><Common>"
                      "<Device Name=\"KSR-M200\" Version=\"1.00\"/>"
                      "<Timing sampleDuration=\"0.001\" timeAdjust1=\"1\" timeAdjust2=\"1000000\"/></Common>"
                      "<AnalogHeader>";
    const int currentId = file.current ? CURRENT_ID : 99;
    xml += "<Analog id=\"" + std::to_string(currentId) +
           "\" _key=\"MDM/Motor/Meas/IMotor\" _unit=\"A\" unitId=\"7\">"
           "<Scale scaleFactor=\"0.5\" scaleOffset=\"0\"/></Analog></AnalogHeader><DigitalHeader>";
    // All speed channels share one id and differ only in the number at the end of the key, so the
    // second is named Speed2_1.
    for (std::size_t i = 0; i < file.speedStates.size(); ++i)
        xml += "<Digital id=\"" + std::to_string(SPEED_ID) + "\" _key=\"MDM/Motor/DDI/Speed2_" +
               std::to_string(i) + "\" normalState=\"0\"/>";
    xml += "</DigitalHeader></DistHeader><DistData><Common><Trigger timeCount=\"1600000000000000\" "
           "timeOffset=\"1\" timeSample=\"" +
           std::to_string(file.triggerCounter) + "\"/>";
    xml += "</Common><StateImage>";
    // One state per channel, in the same order as the header entries. As the ids are equal, the
    // order is all that ties a state to its channel.
    for (int state : file.speedStates)
        xml += "<Data id=\"" + std::to_string(SPEED_ID) + "\" value=\"" + std::to_string(state) + "\"/>";
    xml += "</StateImage><Events/><Traces><Trace><TGeneral id=\"" + std::to_string(currentId) +
           "\" numberOfSample=\"" + std::to_string(file.numberOfSample) + "\"/>";
    for (const auto& [counter, values] : file.blocks)
    {
        xml += "<Data sampleCount=\"" + std::to_string(counter) + "\" values=\"";
        // The blank goes before each value but the first, so the list has none at either end.
        for (std::size_t i = 0; i < values.size(); ++i)
            xml += (i ? " " : "") + std::to_string(values[i]);
        xml += "\"/>";
    }
    xml += "</Trace></Traces></DistData></DistRecord>\n";
    return xml;
}

class MotorCurveRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder carries the test's name, so tests running side by side do not share one.
        m_Folder =
            fs::temp_directory_path() /
            ("motor-curve-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted run may have left; a folder that does not exist is no error here.
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        // Two different full-load currents, so that the multiples reveal which one was used as
        // divisor.
        m_Table.values = {{"/MDM/FLA1", "100"}, {"/MDM/FLA2", "50"}};
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    // Writes the record, requests the curve from it and returns the request's result. The decoder
    // comes from programFolder, by default the folder of the built plug-in; the failure tests pass
    // another one.
    bool Show(const dt_start_file& file,
              const fs::path& programFolder = fs::path(TREVALIN_LIBRARY_PATH).parent_path())
    {
        const fs::path path = m_Folder / "start.KsnSr";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read.
        std::ofstream(path) << StartRecord(file);
        CMotorProtectionCurveUtilities utilities(
            path.string(),
            {{"FLA1", "/MDM/FLA1"}, {"FLA2", "/MDM/FLA2"}, {"Speed2", SPEED_PATH}, {"Channel", CURRENT_PATH}},
            m_Table);
        const bool shown = utilities.ShowCurveWithStartRecord(
            programFolder, "ENG",
            CMotorProtectionCurveUtilities::MakeDecoderOptions("Vok Relays", "Kestrion M"), m_Windows);
        // Copied because utilities ends with this function, and taken on failure as well.
        m_Speed2 = utilities.IsSpeed2();
        return shown;
    }

    fs::path m_Folder;
    CTable m_Table;
    CWindows m_Windows;
    bool m_Speed2 = false;
};

TEST_F(MotorCurveRecordTest, FirstSpeedDividesByTheFirstFullLoadCurrent)
{
    ASSERT_TRUE(Show({}));
    ASSERT_EQ(m_Windows.dialogs, 1);
    EXPECT_TRUE(m_Windows.messages.empty());
    EXPECT_FALSE(m_Speed2);
    const std::vector<dt_curve_point>& points = m_Windows.recorded.points;
    ASSERT_EQ(points.size(), 6u);
    for (std::size_t s = 0; s < points.size(); ++s)
    {
        // The trigger is at index 2, so the first point lies at -0.002 s and the last at 0.003 s.
        EXPECT_DOUBLE_EQ(points[s].time, (static_cast<double>(s) - 2) / 1000.0) << s;
        // Raw value times scale factor over FLA1: 100 * 0.5 / 100 = 0.5 for the first point, 600 *
        // 0.5 / 100 = 3.0 for the last.
        EXPECT_DOUBLE_EQ(points[s].multiple, (s + 1) * 100 * 0.5 / 100.0) << s;
    }
    EXPECT_EQ(m_Windows.recorded.colour.red, 1.0);
    EXPECT_EQ(m_Windows.recorded.colour.green, 0.0);
    EXPECT_NE(m_Windows.recorded.name.find("Start Curve ("), std::string::npos);
    EXPECT_NE(m_Windows.chartInfo.find("start.KsnSr"), std::string::npos) << m_Windows.chartInfo;
    EXPECT_TRUE(m_Windows.chartInfo.ends_with(" = 0")) << m_Windows.chartInfo;
}

TEST_F(MotorCurveRecordTest, SecondSpeedDividesByTheSecondFullLoadCurrent)
{
    dt_start_file file;
    file.speedStates = {1};
    ASSERT_TRUE(Show(file));
    EXPECT_TRUE(m_Speed2);
    ASSERT_EQ(m_Windows.recorded.points.size(), 6u);
    // The same raw 100 now gives 1.0, twice the first-speed result, as FLA2 is half of FLA1.
    EXPECT_DOUBLE_EQ(m_Windows.recorded.points[0].multiple, 100 * 0.5 / 50.0);
    EXPECT_TRUE(m_Windows.chartInfo.ends_with(" = 1")) << m_Windows.chartInfo;
}

TEST_F(MotorCurveRecordTest, UndefinedSpeedKeepsTheFirstSpeed)
{
    dt_start_file file;
    file.speedStates = {1};
    // The trigger lies before the first stored sample: every channel is undefined at sample 0.
    file.triggerCounter = 998;
    ASSERT_TRUE(Show(file));
    // The file does hold state 1, but it does not count at an undefined sample.
    EXPECT_FALSE(m_Speed2);
    EXPECT_TRUE(m_Windows.chartInfo.ends_with(" = 0")) << m_Windows.chartInfo;
    // The samples before the first stored one are invalid and left out.
    ASSERT_EQ(m_Windows.recorded.points.size(), 6u);
    // The first stored sample has counter 1000, two samples after the trigger at 998.
    EXPECT_DOUBLE_EQ(m_Windows.recorded.points.front().time, 0.002);
}

TEST_F(MotorCurveRecordTest, TheLastSpeedChannelWins)
{
    // Two channels of the speed signal: the chart information names the last.
    dt_start_file file;
    // Both states are equal, so only the channel name in the chart information tells which one was
    // taken.
    file.speedStates = {1, 1};
    ASSERT_TRUE(Show(file));
    EXPECT_TRUE(m_Speed2);
    EXPECT_TRUE(m_Windows.chartInfo.ends_with("Speed2_1] = 1")) << m_Windows.chartInfo;
}

TEST_F(MotorCurveRecordTest, GapsAreLeftOutAndAFullLoadOfZeroDividesNothing)
{
    // Dividing by this would give infinite multiples; the scaled current is expected unchanged
    // instead.
    m_Table.values["/MDM/FLA1"] = "0";
    dt_start_file file;
    file.numberOfSample = 8;
    // Counters 1003 and 1004 are missing between the blocks.
    file.blocks = {{1000, {10, 20, 30}}, {1005, {60, 70, 80}}};
    ASSERT_TRUE(Show(file));
    const std::vector<dt_curve_point>& points = m_Windows.recorded.points;
    ASSERT_EQ(points.size(), 6u);
    // The fourth point is counter 1005, three samples after the trigger at 1002. The gap shortens
    // the list but does not shift the times.
    EXPECT_DOUBLE_EQ(points[3].time, 0.003);
    // 60 * 0.5 = 30, with no division.
    EXPECT_DOUBLE_EQ(points[3].multiple, 30.0);
}

TEST_F(MotorCurveRecordTest, NoCurrentChannelGivesAnEmptyCurveAndNoChartInformation)
{
    dt_start_file file;
    file.current = false;
    // A missing channel is not a failure: the request succeeds and the dialog still opens.
    ASSERT_TRUE(Show(file));
    EXPECT_EQ(m_Windows.dialogs, 1);
    EXPECT_TRUE(m_Windows.recorded.points.empty());
    EXPECT_TRUE(m_Windows.recorded.name.empty());
    EXPECT_TRUE(m_Windows.chartInfo.empty());
}

TEST_F(MotorCurveRecordTest, PluginFailures)
{
    // No plug-in in the program folder: one message naming its full path, no dialog.
    EXPECT_FALSE(Show({}, m_Folder));
    // The message list is never cleared in this test, so the counts below are running totals: 1,
    // 2, still 2, then 3.
    ASSERT_EQ(m_Windows.messages.size(), 1u);
    EXPECT_EQ(m_Windows.messages[0], "Decoder DLL '" + (m_Folder / "Trevalin.so").string() + "' not found");

    // A damaged file under its name.
    std::ofstream(m_Folder / "Trevalin.so") << "not a library";
    EXPECT_FALSE(Show({}, m_Folder));
    EXPECT_EQ(m_Windows.messages.size(), 2u);

    // A library without the create export: false, silently.
    const fs::path other = m_Folder / "other";
    // A folder of its own, because m_Folder already holds the damaged Trevalin.so and copy_file
    // throws when the target exists.
    fs::create_directories(other);
    fs::copy_file(TEST_LIBRARY_WITHOUT_EXPORTS, other / "Trevalin.so");
    EXPECT_FALSE(Show({}, other));
    EXPECT_EQ(m_Windows.messages.size(), 2u);
    // Show ran three times up to here and none of the calls opened a dialog.
    EXPECT_EQ(m_Windows.dialogs, 0);

    // A file the plug-in refuses.
    const fs::path path = m_Folder / "refused.KsnSr";
    // The root element is never closed, so this is not well-formed XML.
    std::ofstream(path) << "<DistRecord>";
    CMotorProtectionCurveUtilities utilities(path.string(), {}, m_Table);
    // The real plug-in folder is used again, so the failure comes from the file and not from
    // loading.
    EXPECT_FALSE(utilities.ShowCurveWithStartRecord(fs::path(TREVALIN_LIBRARY_PATH).parent_path(), "ENG", "",
                                                    m_Windows));
    ASSERT_EQ(m_Windows.messages.size(), 3u);
    EXPECT_EQ(m_Windows.messages[2], "Call of Decoder DLL Read Function fails!");
}

TEST(MotorCurveOptions, QuotesBothValues)
{
    // The leading blank belongs to the result. The quotes keep values that contain blanks in one
    // piece.
    EXPECT_EQ(CMotorProtectionCurveUtilities::MakeDecoderOptions("Vok Relays", "Kestrion M"),
              " -companyName:\"Vok Relays\" -productFamily:\"Kestrion M\"");
}
} // namespace
