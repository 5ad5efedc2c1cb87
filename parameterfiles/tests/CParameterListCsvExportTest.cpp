/*
 * Exports the parameter list of a sample device model to CSV and checks the result as an outside
 * reader sees it. The fixture loads the model and generates parameter data from it before a test
 * runs. An export then goes from the model to a text, through the whole-file writer to a temporary
 * file, and through a python script back into rows with bars between the fields. The field
 * cleaning and the export without data are checked directly, without a file.
 */
#include "parameterfiles/CParameterListCsvExport.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/TextConversion.h"
#include "parameterfiles/CFileUtilities.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

const std::string LOCATION = "/root/MDM/Device/General/Location";
const std::string SWITCHGEAR_TYPE = "/root/MDM/Ctrl_Q0/Settings/Q0_Type";

std::string SampleModelText(const std::string& name)
{
    return ReadFile(std::string(KESTRION_SOURCE_DIR) + "/samples/devicemodels/" + name);
}

// The rows python's csv reader finds in the written file, as "field|field|..." texts.
std::vector<std::string> RowsReadByPython(const std::filesystem::path& file, int columns)
{
    const std::string command = "python3 '" + std::string(KESTRION_SOURCE_DIR) +
                                "/tests/peers/csv_export_rows.py' '" + file.string() + "' " +
                                std::to_string(columns);
    // The unique_ptr closes the pipe if an exception leaves the loop early. On the normal path
    // release() hands it over below, so that pclose runs once and its exit status can be checked.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> rows;
    std::string line;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
    {
        // A row longer than the buffer arrives in pieces, and just the last of them ends with a
        // newline, so they are joined until one is seen.
        line += buffer;
        if (!line.empty() && line.back() == '\n')
        {
            line.pop_back();
            rows.push_back(std::move(line));
            line.clear();
        }
    }
    EXPECT_EQ(pclose(pipe.release()), 0) << "the python reader refused " << file;
    return rows;
}

class CsvExportTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        dt_load_result result;
        ASSERT_TRUE(m_Model.LoadDeviceModel(SampleModelText("KSR-F400_V1.20.dm"), result)) << result.text;
        ASSERT_TRUE(m_Model.GenerateParameterFile("test", "20240101 00:00:00", 0));
    }

    // Exports, writes the file as the command-line action does and reads it back with python.
    std::vector<std::string> ExportAndRead(bool extended, std::string_view generator = "Quarrow, 1.0")
    {
        std::string text;
        EXPECT_TRUE(CParameterListCsvExport(&m_Model, extended).Export(generator, text));
        const std::filesystem::path file = Path(extended ? "extended.csv" : "plain.csv");
        EXPECT_TRUE(CFileUtilities::WriteFile(file, text));
        return RowsReadByPython(file, extended ? 12 : 4);
    }

    static const std::string* Find(const std::vector<std::string>& rows, const std::string& part)
    {
        for (const std::string& row : rows)
            if (row.find(part) != std::string::npos)
                return &row;
        return nullptr;
    }

    CDataModelToHMI m_Model;
};

TEST_F(CsvExportTest, HeadersWithAndWithoutTheExtendedColumns)
{
    const std::vector<std::string> plain = ExportAndRead(false, "Tool, 1.0");
    ASSERT_FALSE(plain.empty());
    // The comma in the generator name becomes a blank, so "Tool, 1.0" appears with two blanks and
    // stays one field.
    EXPECT_EQ(plain.front(),
              "Name|Set Number|Value|Unit|Device = KSR-F400 1.20|Generator = Tool  1.0|Version Syntax = 2");
    const std::vector<std::string> extended = ExportAndRead(true);
    ASSERT_FALSE(extended.empty());
    EXPECT_EQ(extended.front(),
              "Name|Set Number|Value|Unit|Parameter Key|Parameter Value|Default Value|Minimum "
              "Value|Maximum Value|View Attribute|Visible State|Module Visible|Device = KSR-F400 "
              "1.20|Generator = Quarrow  1.0|Version Syntax = 2");
}

TEST_F(CsvExportTest, HiddenParametersOnlyInTheExtendedExport)
{
    const std::vector<std::string> plain = ExportAndRead(false);
    const std::vector<std::string> extended = ExportAndRead(true);
    EXPECT_GT(extended.size(), plain.size());
    EXPECT_EQ(Find(plain, SWITCHGEAR_TYPE), nullptr);
    // The bars on both sides make the key match as a whole field, not as part of a longer path.
    const std::string* hidden = Find(extended, "|" + SWITCHGEAR_TYPE + "|");
    ASSERT_NE(hidden, nullptr);
    EXPECT_NE(hidden->find("|hidden|0|"), std::string::npos) << *hidden;
    const std::string* location = Find(extended, "|" + LOCATION + "|");
    ASSERT_NE(location, nullptr);
    EXPECT_NE(location->find("|1|1"), std::string::npos) << *location;
}

TEST(CsvExport, FieldsStayOnOneLineAndNeverStartAFormula)
{
    // A leading =, +, -, @ or double quote gets an apostrophe in front unless the whole value is a
    // finite number: -12.5 and -1e-3 pass, -x and -inf do not. Commas and line breaks become one
    // blank each.
    const std::pair<const char*, const char*> cases[] = {
        {"Feeder 2", "Feeder 2"},
        {"Bay, north\nside\r", "Bay  north side "},
        {"=HYPERLINK(1)", "'=HYPERLINK(1)"},
        {"+cmd", "'+cmd"},
        {"-x", "'-x"},
        {"@SUM(1)", "'@SUM(1)"},
        {"-", "'-"},
        {"\"quoted, on", "'\"quoted  on"},
        {"-12.5", "-12.5"},
        {"+3", "+3"},
        {"-1e-3", "-1e-3"},
        {"-.5", "-.5"},
        {"-inf", "'-inf"},
        {"+nan(1)", "'+nan(1)"},
        {"", ""},
    };
    for (const auto& [value, written] : cases)
        EXPECT_EQ(CParameterListCsvExport::CleanField(value), written) << value;
}

TEST_F(CsvExportTest, AHostileTextIsWrittenAsAHarmlessField)
{
    ASSERT_TRUE(m_Model.SetParameter("\"=cmd, x\"\nnext", LOCATION, "0", "", ""));
    const std::vector<std::string> rows = ExportAndRead(false);
    // The plain export has no key column, so the row is found by the end of its name field. The 0
    // that follows is the set number, and the cleaned value comes after it.
    const std::string* location = Find(rows, "[Location]|");
    ASSERT_NE(location, nullptr);
    EXPECT_NE(location->find("|0|'\"=cmd  x\" next|"), std::string::npos) << *location;
}

TEST(CsvExport, NothingToExportIsAFailure)
{
    // The old text must be gone after a failure, whether the model is null or has nothing loaded.
    std::string text = "old";
    EXPECT_FALSE(CParameterListCsvExport(nullptr, false).Export("g", text));
    EXPECT_TRUE(text.empty());
    CDataModelToHMI empty;
    EXPECT_FALSE(CParameterListCsvExport(&empty, true).Export("g", text));
    EXPECT_TRUE(text.empty());
}

} // namespace
