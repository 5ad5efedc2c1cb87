// The facade: editions and versions, the schema location, the master ICD container, the result
// holders of each operation, and the whole run on the sample relay and feeders.

#include "SclTestSupport.h"

#include "iec61850/IcdModel.h"
#include "iec61850/ScdFile.h"

#include "datamodel/CDataModelToHMI.h"

using namespace IEC61850;

namespace
{

// The path is relative to the samples folder. This one file holds a document for v3.3 and one for
// v1.4, so what a test gets from it depends on the version set beforehand.
constexpr const char* MASTER_ICD = "iec61850/KSR-F400_V1.20_MasterICD.xml";

// Every test works on the one process-wide facade. LogTest puts version, schema check and schema
// location back around each test but calls no loader, so a test must load, or empty, the SCD and
// master ICD it relies on.
class SclSettingsTest : public SclTest::LogTest
{
protected:
    SclSettings& m_Settings = SclSettings::GetInstance();
};

TEST_F(SclSettingsTest, EditionsAndSupportedVersions)
{
    EXPECT_EQ(SclSettings::EditionName("v3.3"), "Edition 2");
    EXPECT_EQ(SclSettings::EditionName("v1.4"), "Edition 1");
    // A version without a known edition gives an empty name.
    EXPECT_EQ(SclSettings::EditionName("v2.0"), "");
    // The list has two places even for a plain document, so its one version stands in both. An SCL
    // root without version and revision counts as v1.4.
    EXPECT_EQ(m_Settings.GetSupportedVersions("<SCL/>"), (std::vector<std::string>{"v1.4", "v1.4"}));
    EXPECT_EQ(m_Settings.GetSupportedVersions(SclTest::Sample(MASTER_ICD)),
              (std::vector<std::string>{"v3.3", "v1.4"}));
    // A text that cannot be parsed gets the same answer as the container with both editions.
    EXPECT_EQ(m_Settings.GetSupportedVersions("no xml"), (std::vector<std::string>{"v3.3", "v1.4"}));
    // The comment before the root must not be mistaken for the root element.
    EXPECT_EQ(m_Settings.GetSupportedVersions("<!-- c --><SCL/>"),
              (std::vector<std::string>{"v1.4", "v1.4"}));
}

TEST_F(SclSettingsTest, DetectVersionReadsRevisionAndVersion)
{
    struct dt_row
    {
        const char* m_text;
        const char* m_before;
        const char* m_detected;
    };
    // Only version 2007 together with revision B gives v3.3; any other SCL root here gives v1.4. A
    // text that is no XML, or has another root, leaves the version as it was, which is why "not
    // xml" appears with both starting versions.
    const dt_row rows[] = {
        {R"(<SCL version="2007" revision="B"/>)", "v1.4", "v3.3"},
        {R"(<SCL version="2007" revision="A"/>)", "v3.3", "v1.4"},
        {R"(<SCL version="2007"/>)", "v3.3", "v1.4"},
        {R"(<SCL revision="B"/>)", "v3.3", "v1.4"},
        {"<SCL/>", "v3.3", "v1.4"},
        {"not xml", "v3.3", "v3.3"},
        {"not xml", "v1.4", "v1.4"},
        {"<CONTAINER/>", "v3.3", "v3.3"},
    };
    for (const dt_row& row : rows)
    {
        SCOPED_TRACE(row.m_text);
        // The starting version differs from the expected one wherever detection should change it,
        // so a call that did nothing would be noticed.
        m_Settings.SetVersion(row.m_before);
        EXPECT_EQ(m_Settings.DetectVersion(row.m_text), row.m_detected);
        // Detecting also stores the result as the current version, so later loads and selections
        // follow it.
        EXPECT_EQ(m_Settings.Version(), row.m_detected);
    }
    EXPECT_EQ(m_Settings.DetectVersion(SclTest::Sample("iec61850/KSR-F400_Feeder_Ed2.scd")), "v3.3");
    EXPECT_EQ(m_Settings.DetectVersion(SclTest::Sample("iec61850/KSR-F400_Feeder_Ed1.scd")), "v1.4");
}

TEST_F(SclSettingsTest, ASchemaLocationWithALeadingBackslashBecomesAFileUrl)
{
    for (const auto& [given, stored] : std::vector<std::pair<std::string, std::string>>{
             {"\\Share\\SCL.xsd", "file:////Share/SCL.xsd"},
             {"C:\\Schemas\\SCL.xsd", "C:\\Schemas\\SCL.xsd"},
             {"/opt/kestrion/SCL_Schema/v3.3/SCL.xsd", "/opt/kestrion/SCL_Schema/v3.3/SCL.xsd"},
             {"a\\b", "a\\b"},
             {"", ""}})
    {
        m_Settings.SetSchemaLocation(given);
        EXPECT_EQ(m_Settings.SchemaLocation(), stored) << given;
    }
}

TEST_F(SclSettingsTest, TheContainerGivesTheDocumentOfTheCurrentVersion)
{
    const std::string container = SclTest::Sample(MASTER_ICD);
    // The selection takes no version argument but uses the current one, so the version has to be
    // set before each call.
    m_Settings.SetVersion("v3.3");
    const std::string edition2 = m_Settings.SelectFromContainer(container);
    EXPECT_EQ(m_Settings.FromContainer(), 1);
    // The marker that tells the documents in the container apart must not reach the selected
    // document.
    EXPECT_EQ(edition2.find("__version__"), std::string::npos);
    EXPECT_NE(edition2.find("revision=\"B\""), std::string::npos);
    EXPECT_EQ(m_Settings.DetectVersion(edition2), "v3.3");
    m_Settings.SetVersion("v1.4");
    const std::string edition1 = m_Settings.SelectFromContainer(container);
    EXPECT_EQ(m_Settings.DetectVersion(edition1), "v1.4");
    EXPECT_NE(edition1, edition2);
    // The container has no document for v2.0 or for an empty version, and both give an empty text.
    m_Settings.SetVersion("v2.0");
    EXPECT_EQ(m_Settings.SelectFromContainer(container), "");
    m_Settings.SetVersion("");
    EXPECT_EQ(m_Settings.SelectFromContainer(container), "");
    const std::string plain = R"(<SCL><IED name="T"/></SCL>)";
    // A plain document is passed through unchanged even though the current version is still empty,
    // and the container flag falls back to 0.
    EXPECT_EQ(m_Settings.SelectFromContainer(plain), plain);
    EXPECT_EQ(m_Settings.FromContainer(), 0);
}

TEST_F(SclSettingsTest, AMasterIcdWithoutTheCurrentVersionGivesNoPayloadAndNoRecord)
{
    m_Settings.SetVersion("v2.0");
    SclResult& master = m_Settings.LoadMasterICD(SclTest::Sample(MASTER_ICD));
    EXPECT_EQ(master.Payload(), nullptr);
    // No document for the version is a third outcome beside success and failure: neither HasError
    // nor IsOK is true, so callers cannot take one as the opposite of the other.
    EXPECT_FALSE(master.HasError());
    EXPECT_FALSE(master.IsOK());
    EXPECT_EQ(master.Text(), "");
    m_Settings.SetVersion("v3.3");
    EXPECT_TRUE(m_Settings.LoadMasterICD(SclTest::Sample(MASTER_ICD)).IsOK());
    EXPECT_EQ(m_Settings.MasterIcd().Context(), VC_MASTER_ICD);
    // A master ICD with a broken selector is no model.
    std::string broken = SclTest::Sample(MASTER_ICD);
    // Overwrites the leading "1" of one selector with "x". Should the sample lose that selector,
    // find gives npos and replace throws, so the test cannot pass on an unbroken text.
    broken.replace(broken.find("1|Ctrl_Q0/Settings/Q0_Type|circuitBreaker"), 1, "x");
    SclResult& failed = m_Settings.LoadMasterICD(broken);
    EXPECT_EQ(failed.Payload(), nullptr);
    EXPECT_TRUE(failed.HasError());
    EXPECT_EQ(failed.Code(), 141);
    EXPECT_EQ(failed.ErrorText(), "  SyntaxError in Selector x|Ctrl_Q0/Settings/Q0_Type|circuitBreaker");
}

TEST_F(SclSettingsTest, ASchemaInvalidScdKeepsNoPayload)
{
    std::string scd = SclTest::Sample("iec61850/KSR-F400_Feeder_Ed2.scd");
    // A length of 0 makes replace insert, which leaves the text well-formed but with an element
    // the schema does not know.
    scd.replace(scd.find("<Header id=\"Vellmoor_Feeder_Q1\""), 0, "<Bogus/>");
    m_Settings.LoadSCD(scd);
    EXPECT_FALSE(m_Settings.HasSCD());
    EXPECT_TRUE(m_Settings.Scd().HasError());
    // Code 185 belongs to the schema stage; the cut text at the end of this test gets 186 from the
    // syntax stage.
    EXPECT_EQ(m_Settings.Scd().Code(), 185);
    EXPECT_NE(m_Settings.Scd().ErrorText().find("Bogus"), std::string::npos) << m_Settings.Scd().ErrorText();
    EXPECT_TRUE(SclTest::Logged(185));
    // Without the schema check the same text loads.
    m_Settings.SetValidateSchema(false);
    m_Settings.LoadSCD(scd);
    EXPECT_TRUE(m_Settings.HasSCD());
    EXPECT_FALSE(m_Settings.Scd().HasError());
    // An empty text leaves no payload and records nothing.
    m_Settings.LoadSCD("");
    EXPECT_FALSE(m_Settings.HasSCD());
    EXPECT_FALSE(m_Settings.Scd().HasError());
    // A syntax error is the syntax stage's.
    m_Settings.SetValidateSchema(true);
    // The first 500 characters leave elements open. The schema check is on again, yet the syntax
    // error is the one reported.
    m_Settings.LoadSCD(scd.substr(0, 500));
    EXPECT_FALSE(m_Settings.HasSCD());
    EXPECT_EQ(m_Settings.Scd().Code(), 186);
}

TEST_F(SclSettingsTest, WithoutAnScdTheDeviceConfigurationIsEmpty)
{
    // Another test may have left its SCD in the shared facade; loading an empty text removes it.
    m_Settings.LoadSCD("");
    const SclDeviceConfigResult& configuration = m_Settings.ExtractDeviceConfig("192.168.0.10", "");
    EXPECT_EQ(configuration.Payload(), nullptr);
    EXPECT_FALSE(configuration.IsOK());
    // The rows keep their labels without a payload, so a display can index them without asking
    // first.
    EXPECT_EQ(configuration.Rows().size(), 8u);
    EXPECT_EQ(configuration.Rows()[0].first, "Name");
    EXPECT_EQ(configuration.ConfigurationText(), "");
    EXPECT_EQ(configuration.ExtensionText(), "");
}

// The parameter is the version, and each TEST_P below runs once for each edition.
class SclFeederTest : public SclSettingsTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(SclFeederTest, TheSampleRelayIsConfiguredFromItsFeeder)
{
    const std::string version = GetParam();
    const std::string scdName =
        version == "v3.3" ? "iec61850/KSR-F400_Feeder_Ed2.scd" : "iec61850/KSR-F400_Feeder_Ed1.scd";
    CDataModelToHMI model;
    dt_load_result loaded;
    // The rest needs the model, so a failed load ends the test here.
    ASSERT_TRUE(model.LoadDeviceModel(SclTest::Sample("devicemodels/KSR-F400_V1.20.dm"), loaded))
        << loaded.text;

    // Clears what was logged up to here, so the checks at the end see only the entries of the run
    // itself.
    m_Settings.ResetLog();
    // The order matters: the version decides which document the container gives, and the schema
    // location must suit the edition before LoadSCD validates. The fixture starts with the v3.3
    // schema, which would be the wrong one for the v1.4 run.
    m_Settings.SetVersion(m_Settings.DetectVersion(SclTest::Sample(scdName)));
    EXPECT_EQ(m_Settings.Version(), version);
    m_Settings.SetSchemaLocation(SclTest::SchemaPath(version));
    m_Settings.LoadSCD(SclTest::Sample(scdName));
    ASSERT_TRUE(m_Settings.HasSCD()) << SclTest::DumpLog();
    ASSERT_TRUE(m_Settings.LoadMasterICD(SclTest::Sample(MASTER_ICD)).IsOK()) << SclTest::DumpLog();
    EXPECT_EQ(m_Settings.FromContainer(), 1);
    ASSERT_TRUE(m_Settings.BuildICD(model).IsOK()) << SclTest::DumpLog();
    // The text of the ICD just built is handed over for the comparison with the relay's part of
    // the SCD.
    const SclDeviceConfigResult& configuration =
        m_Settings.ExtractDeviceConfig("192.168.0.10", m_Settings.Icd().Text());
    EXPECT_TRUE(configuration.IsOK()) << SclTest::DumpLog();
    EXPECT_EQ(configuration.Context(), VC_DEVICE_CONFIG);
    EXPECT_NE(configuration.ConfigurationText().find("<IED name=\"KSR_Q1\""), std::string::npos);
    EXPECT_NE(configuration.ExtensionText().find("<gooseMessage"), std::string::npos);
    EXPECT_EQ(configuration.Rows()[0].second, "KSR_Q1");
    // The sixth index tells the editions apart: "B" for v3.3, empty for v1.4.
    EXPECT_EQ(configuration.Rows()[6].second, version == "v3.3" ? "B" : "");
    // The log holds the internal work and the summary; the public holders stored nothing.
    const std::vector<SclLogEntry> summary = m_Settings.Log().GetEntriesAtLeast(ML_ANY);
    EXPECT_TRUE(SclTest::Logged(303));
    EXPECT_NE(SclTest::EntriesWithCode(303)[0].m_text, "");
    for (const SclLogEntry& entry : summary)
    {
        EXPECT_NE(entry.m_context, VC_DEVICE_CONFIG);
        // Entries below the error level are allowed; a failure prints the code and text of the
        // offending entry.
        EXPECT_LT(entry.m_level, ML_ERROR) << entry.m_code << " " << entry.m_text;
    }
    // The IID and the master ICD of the edition pass the schema.
    CTempFolder folder("scl-feeder");
    // xmllint reads files, so both texts are written to the temporary folder before they are
    // judged.
    WriteFile(folder.Path("device.iid"), m_Settings.Icd().Text());
    EXPECT_EQ(SclTest::Xmllint(folder.Path("device.iid"), version), 0);
    WriteFile(folder.Path("configuration.cid"), configuration.ConfigurationText());
    EXPECT_EQ(SclTest::Xmllint(folder.Path("configuration.cid"), version), 0);
}

TEST_P(SclFeederTest, AnotherRelayOfTheFeederIsNoKestrionDevice)
{
    const std::string version = GetParam();
    const std::string scdName =
        version == "v3.3" ? "iec61850/KSR-F400_Feeder_Ed2.scd" : "iec61850/KSR-F400_Feeder_Ed1.scd";
    m_Settings.SetVersion(version);
    m_Settings.SetSchemaLocation(SclTest::SchemaPath(version));
    m_Settings.LoadSCD(SclTest::Sample(scdName));
    ASSERT_TRUE(m_Settings.LoadMasterICD(SclTest::Sample(MASTER_ICD)).IsOK());
    // The bay unit's own configuration does not match the relay's ICD. Its CID was made before the
    // comparison failed: it stays beside the failure, for a user who sends it anyway.
    const SclDeviceConfigResult& configuration = m_Settings.ExtractDeviceConfig("192.168.0.20", "");
    EXPECT_FALSE(configuration.IsOK());
    EXPECT_TRUE(configuration.HasError());
    EXPECT_EQ(configuration.Code(), 105);
    // The payload is read below, so a missing one has to stop the test here.
    ASSERT_NE(configuration.Payload(), nullptr);
    EXPECT_NE(configuration.ConfigurationText().find("<IED name=\"BCU_Q1\""), std::string::npos);
    EXPECT_EQ(configuration.Rows()[0].second, "BCU_Q1");
    EXPECT_EQ(configuration.Rows()[2].second, "Orvane");
    EXPECT_NE(configuration.ErrorText(), "");

    // A device the SCD does not hold yields no CID, so nothing is kept.
    const SclDeviceConfigResult& absent = m_Settings.ExtractDeviceConfig("10.9.9.9", "");
    EXPECT_TRUE(absent.HasError());
    // Code 100 comes without a payload, whereas the mismatch above, code 105, keeps one. Callers
    // have to look at the payload and not only at the error.
    EXPECT_EQ(absent.Code(), 100);
    EXPECT_EQ(absent.Payload(), nullptr);
    EXPECT_EQ(absent.ConfigurationText(), "");
}

// The instances are numbered in this order, so a test name ending in /0 is the v3.3 run and /1 the
// v1.4 run.
INSTANTIATE_TEST_SUITE_P(BothEditions, SclFeederTest, ::testing::Values("v3.3", "v1.4"));

} // namespace
