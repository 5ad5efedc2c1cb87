/*
 * Opens recordings written to a temporary folder, as a container zip or as plain XML, and compares
 * the channel names and units that come out, or the error text. A device model supplies the names;
 * it sits in the container's own entries or in a model folder picked by options. Ids in the
 * recording are hashes of model paths, so a name is found when recording and model hash the same
 * path. Names condenses a whole opening into one string to compare.
 */
#include "TempFolder.h"
#include "containers/CRecorderContainer.h"
#include "objectid/AppObjectId.h"
#include "recorder_reader/CRecorderFileOpener.h"
#include "recorder_reader/tests/RecordingFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace
{

const fs::path SAMPLES = fs::path(KESTRION_SOURCE_DIR) / "samples" / "devicemodels";

// Hashes the full path with its leading slash, whereas the recording's _key is written without
// one.
std::string IdOf(const std::string& path)
{
    return std::to_string(Ostrel::CalculateAppObjectIdHash(path));
}

// A recording of the sample relay: one analog trace and one digital signal of its model.
dt_recording SampleRelayRecording()
{
    dt_recording recording;
    recording.analogHeader = R"(xOffsetDefaultSamples="0" viewExtension="withModuleNode")";
    // Since the recorded unit is "?", an expected [A] shows that the unit was resolved through
    // unitId and the model.
    recording.analog = "<Analog id=\"" + IdOf("/MDM/Meas/Values/IL1") +
                       "\" _key=\"MDM/Meas/Values/IL1\" _unit=\"?\" unitId=\"" + IdOf("/Units/A") +
                       "\"><Scale scaleFactor=\"0\" scaleOffset=\"0\"/></Analog>";
    recording.digitalHeader = "<Digital id=\"" + IdOf("/MDM/Prot_I1/DDI/I1_Start") +
                              "\" _key=\"MDM/Prot_I1/DDI/I1_Start\" normalState=\"0\"/>";
    recording.stateImage =
        "<StateImage><Data id=\"" + IdOf("/MDM/Prot_I1/DDI/I1_Start") + "\" value=\"1\"/></StateImage>";
    recording.traces = "<Trace><TGeneral id=\"" + IdOf("/MDM/Meas/Values/IL1") +
                       "\" numberOfSample=\"3\"/><Data sampleCount=\"1000\" values=\"1 2 3\"/></Trace>";
    return recording;
}

// Adds the MetaData entry of another container to a zip being written.
void ZipArchiveCopyMetaData(const fs::path& from, CZipArchive& to)
{
    CZipArchive source;
    // ASSERT macros need a function returning void, and a failure leaves this helper alone: the
    // calling test goes on.
    ASSERT_TRUE(source.Open(from));
    std::string text;
    ASSERT_EQ(source.ExtractByName("MetaData", text), CZipArchive::ReadResult::ok);
    ASSERT_TRUE(to.Add("MetaData", text));
}

class OpenerTest : public TempFolderTest
{
protected:
    fs::path Container(const CRecorderContainer::dt_entries& entries, const std::string& record)
    {
        // The counter gives record0.KsnDr, record1.KsnDr and so on, so a test can hold several
        // containers at once. The checks below are EXPECT because a function with a return value
        // cannot use ASSERT.
        const fs::path path = Path("record" + std::to_string(m_Count++) + ".KsnDr");
        CRecorderContainer writer;
        EXPECT_TRUE(writer.Create(path, "Kestrion, 1.0.0.0", "20240305 13:04:59", entries));
        EXPECT_TRUE(writer.AddRecorderData(record));
        EXPECT_TRUE(writer.Close()) << writer.GetErrorText();
        return path;
    }

    // The names of the analog and the digital channel, or the error text.
    std::string Names(const fs::path& path, const std::string& language = "ENG",
                      const std::string& options = "")
    {
        CRecorderFileOpener opener(m_Settings, m_Models);
        const auto reader = opener.Open(path, language, options);
        if (!reader)
            return "error: " + opener.GetErrorText();
        // Reads channel 0 of both kinds without asking whether it exists, so the recording must
        // yield at least one analog and one digital channel.
        return std::string(reader->GetAnalogChannel(0)->GetMetadata()->GetName()) + " [" +
               reader->GetAnalogChannel(0)->GetUnit() + "] | " +
               reader->GetDigitalChannel(0)->GetMetadata()->GetName();
    }

    CFakeNamingSettings m_Settings;
    CModelFolderSource m_Models;
    const std::string m_Model = ReadFile(SAMPLES / "KSR-F400_V1.20.dm");
    const std::string m_German = ReadFile(SAMPLES / "KSR-F400_V1.20.dm_L_DEU");
    int m_Count = 0;
};

TEST_F(OpenerTest, ContainerNamesFromItsModel)
{
    const std::string record = SampleRelayRecording().Text();
    const fs::path both = Container(
        {{"DeviceModel", m_Model}, {"DeviceModel_L_DEU", m_German}, {"DeviceModel_L_ENG", m_Model}}, record);
    EXPECT_EQ(Names(both), "Measurement . Current IL1 [A] | I> . I> start");
    EXPECT_EQ(Names(both, "DEU"), "Messung . Strom IL1 [A] | I> . I> Anregung");
    // Without a variant for the language the English one serves; without either there is no lookup.
    EXPECT_EQ(Names(both, "FRA"), "Measurement . Current IL1 [A] | I> . I> start");
    const fs::path german = Container({{"DeviceModel", m_Model}, {"DeviceModel_l_deu", m_German}}, record);
    // The base model alone does not name anything: the name falls back to the last part of _key in
    // brackets, and the unit to the recorded "?".
    EXPECT_EQ(Names(german, "FRA"), "[IL1] [?] | [I1_Start]");
    // Entry suffix and language code are lower case here, and the German variant is found as it is
    // above under DEU.
    EXPECT_EQ(Names(german, "deu"), "Messung . Strom IL1 [A] | I> . I> Anregung");
}

TEST_F(OpenerTest, AnsiDeviceNumbers)
{
    const fs::path path =
        Container({{"DeviceModel", m_Model}, {"DeviceModel_L_ENG", m_Model}}, SampleRelayRecording().Text());
    // The model shows the long texts of modules with their ANSI numbers.
    const std::string ansi =
        "Measurement - Measured values and demand . Current IL1 [A] | I> - ANSI 50/51 . I> start";
    // Option names match regardless of case, after - or /, with a bare or quoted value; an
    // unrelated option beside them is ignored.
    EXPECT_EQ(Names(path, "ENG", "-displayansidevicenumbers:1"), ansi);
    EXPECT_EQ(Names(path, "ENG", "/DisplayAnsiDeviceNumbers:\"1\" -other:x"), ansi);
    // The value true does not switch the option on; 1 does.
    EXPECT_EQ(Names(path, "ENG", "-DisplayAnsiDeviceNumbers:true"),
              "Measurement . Current IL1 [A] | I> . I> start");
}

TEST_F(OpenerTest, PlainFileNamesFromTheRepository)
{
    const fs::path record = Path("record.xml");
    WriteFile(record, SampleRelayRecording().Text());
    EXPECT_EQ(Names(record), "[IL1] [?] | [I1_Start]") << "no model in the default folder";

    const fs::path folder = Path("models");
    fs::create_directories(folder);
    // File names are built from the recorded device name and version, KSR-F400 and 1.20, as
    // name_Vversion.dm, with _L_ENG added for the language variant.
    WriteFile(folder / "KSR-F400_V1.20.dm", m_Model);
    WriteFile(folder / "KSR-F400_V1.20.dm_L_ENG", m_Model);
    EXPECT_EQ(Names(record, "ENG", "-DeviceModelFolder:\"" + folder.string() + "\""),
              "Measurement . Current IL1 [A] | I> . I> start");
    // Unlike in a container, where a request for FRA is served by the English variant, a folder
    // holding the English variant gives DEU no names.
    EXPECT_EQ(Names(record, "DEU", "-DeviceModelFolder:\"" + folder.string() + "\""),
              "[IL1] [?] | [I1_Start]")
        << "no German variant beside the model";

    // The default folder: where the device-model repository keeps the company's models of the
    // product family.
    const fs::path repository = Path("data") / "Vok" / "Kestrion" / "DeviceModels" / "Kestrion";
    fs::create_directories(repository);
    fs::copy(folder / "KSR-F400_V1.20.dm", repository);
    fs::copy(folder / "KSR-F400_V1.20.dm_L_ENG", repository);
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied now, because setenv may invalidate the pointer from getenv; afterwards previous is
    // tested for null and not read.
    const std::string kept = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
    const std::string names = Names(record, "ENG", "-companyName:Vok -productFamily:Kestrion");
    previous ? ::setenv("XDG_DATA_HOME", kept.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(names, "Measurement . Current IL1 [A] | I> . I> start");
}

// The device texts of a recording never lead the model search out of its folder.
TEST_F(OpenerTest, DeviceTextsStayInTheFolder)
{
    const fs::path folder = Path("models");
    fs::create_directories(folder / "sub");
    // A matching model and variant lie one level above the folder, so a search that followed the
    // dots would succeed and the refusals below would fail.
    WriteFile(Path("evil_V1.dm"), m_Model);
    WriteFile(Path("evil_V1.dm_L_ENG"), m_Model);
    std::string model, language;
    EXPECT_FALSE(m_Models.FindModel(folder, "../evil", "1", "ENG", model, language));
    EXPECT_FALSE(m_Models.FindModel(folder, "sub/../../evil", "1", "ENG", model, language));
    EXPECT_FALSE(m_Models.FindModel(Path(""), "evil", "1", "../ENG", model, language));
    // Counter-check: with their own folder given, the same two files are found.
    EXPECT_TRUE(m_Models.FindModel(Path(""), "evil", "1", "ENG", model, language));
}

TEST_F(OpenerTest, RefusedOpenings)
{
    CRecorderFileOpener opener(m_Settings, m_Models);
    EXPECT_FALSE(opener.Open(Path("missing.xml"), "ENG", ""));
    // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
    // path open.
    EXPECT_EQ(opener.GetErrorText().rfind("Cannot read '", 0), 0u) << opener.GetErrorText();

    const fs::path broken = Path("broken.xml");
    WriteFile(broken, "<DistRecord><DistHeader><Common><Device Name=\"x\"");
    EXPECT_FALSE(opener.Open(broken, "ENG", ""));
    EXPECT_EQ(opener.GetErrorText().rfind("The recorder data does not parse: ", 0), 0u)
        << opener.GetErrorText();

    const fs::path nameless = Path("nameless.xml");
    // Well-formed but empty, so parsing succeeds and the check for the device fails instead.
    WriteFile(nameless, "<DistRecord/>");
    EXPECT_FALSE(opener.Open(nameless, "ENG", ""));
    EXPECT_EQ(opener.GetErrorText(), "The recorder data has no device name or version");

    // A container whose record changed after it was written.
    const fs::path container = Container({{"DeviceModel", m_Model}}, SampleRelayRecording().Text());
    CZipArchive zip;
    ASSERT_TRUE(zip.Create(Path("changed.KsnDr")));
    ASSERT_TRUE(zip.Add("DeviceModel", m_Model));
    ASSERT_TRUE(zip.Add("RecorderData", "<DistRecord/>"));
    // MetaData comes from the intact container while RecorderData was replaced, so the checksum no
    // longer fits the record.
    ZipArchiveCopyMetaData(container, zip);
    ASSERT_TRUE(zip.Close());
    EXPECT_FALSE(opener.Open(Path("changed.KsnDr"), "ENG", ""));
    EXPECT_EQ(
        opener.GetErrorText(),
        "OpenContainer fails\nInternal error in Kestrion Container:\nInvalid container data checksum!\n");

    // The most samples of a channel is a setting.
    const fs::path record = Path("record.xml");
    WriteFile(record, SampleRelayRecording().Text());
    // The limit is inclusive: 3 samples pass at 3 and are refused at 2.
    EXPECT_TRUE(opener.Open(record, "ENG", "-MaxSamples:3")) << opener.GetErrorText();
    EXPECT_FALSE(opener.Open(record, "ENG", "-MaxSamples:2"));
    EXPECT_EQ(opener.GetErrorText(), "numberOfSample 3 is outside 0 to 2");
}

} // namespace
