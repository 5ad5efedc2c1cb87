// The device-model repository: names and families, listings, finding and loading models of every
// file kind with their language variants and companions, and the refusal of damaged files.
#include "parameterfiles/CDeviceModelRepository.h"

#include "CRecordingMessagePresenter.h"
#include "TempFolder.h"
#include "containers/CDeviceContainer.h"
#include "datamodel/ZlibHelpers.h"
#include "ModelFixture.h"
#include "SampleParameterDocument.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Repository = CDeviceModelRepository;

// The small model of the model tests, as device type and version.
std::string SmallModel(const std::string& device, const std::string& version)
{
    std::string text = ModelFixture::Replace(std::string(ModelFixture::MODEL), "device=\"KSR-T100\"",
                                             "device=\"" + device + "\"");
    text = ModelFixture::Replace(text, "versionContent=\"1.00\"", "versionContent=\"" + version + "\"");
    return ModelFixture::Checksummed(text);
}

std::string Compressed(const std::string& text)
{
    std::string compressed;
    EXPECT_TRUE(ZlibCompress(text, compressed));
    return compressed;
}

std::string SamplePath(const std::string& name)
{
    return std::string(KESTRION_SOURCE_DIR) + "/samples/devicemodels/" + name;
}

// Sets an environment variable for its lifetime and puts the old value back.
class CEnvironment
{
public:
    CEnvironment(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = std::getenv(name))
            m_Old = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    CEnvironment(const CEnvironment&) = delete;
    CEnvironment& operator=(const CEnvironment&) = delete;
    ~CEnvironment()
    {
        if (m_Old)
            ::setenv(m_Name, m_Old->c_str(), 1);
        else
            ::unsetenv(m_Name);
    }

private:
    const char* m_Name;
    std::optional<std::string> m_Old;
};

std::vector<std::string> Names(const std::vector<dt_device_model_file>& list)
{
    std::vector<std::string> names;
    for (const dt_device_model_file& entry : list)
        names.push_back(entry.fileName);
    return names;
}

TEST(ModelNames, NumericVersions)
{
    struct Case
    {
        const char* version;
        bool numeric;
    };
    const Case cases[] = {
        {"0102.0304", true},   {"12345678.9", true},  {"0102.0304.05", true}, {"123x.5678", true},
        {"1.02.0304", false},  {"01.2345678", false}, {"0102.030", false},    {"12345678", false},
        {"ab12.34567", false}, {"", false},           {"012.345678", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Repository::IsNumericModelVersion(c.version), c.numeric) << c.version;
}

TEST(ModelNames, FamiliesOfTypesAndVersions)
{
    struct Case
    {
        const char* version;
        const char* type;
        int family;
    };
    const Case cases[] = {
        {"0102.0304", "M1", 1}, {"0102.0304", "XR1", 2},   {"0102.0304", "WX", 3}, {"0102.0304", "ZU7", 0},
        {"0102.0304", "", 0},   {"0102.0304", "ABC3D", 0}, {"1.0", "ZUX", 4},      {"1.0", "ZU", 4},
        {"1.0", "zu1", 0},      {"1.0", "ABC3D", 5},       {"1.0", "AB3", 0},      {"1.0", "ZU3", 4},
        {"1.0", "ZUA3", 5},     {"1.20", "KSR-F400", 0},   {"?", "", 0},           {"1.0", "333", 0},
        {"1.0", "M1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Repository::GetModelFamily(c.version, c.type), c.family) << c.type << " " << c.version;
}

TEST(ModelNames, TypeAndVersionFromTheFileName)
{
    struct Case
    {
        const char* path;
        const char* type;
        const char* version;
        bool compressed;
        int family;
    };
    const Case cases[] = {
        {"/models/T_V1.2.3_Download2.dm_c", "T", "1.2.3", true, 0},
        {"T_V1.2.3(2).DeCon", "T", "1.2.3", false, 0},
        {"T_V1.2.3).dm", "T", "1.2.3", false, 0},
        {"T1.2.dm", "T1.2", "?", false, 0},
        {"/models/T1.2.dm", "T1.2", "?", false, 0},
        {"T_1.2.dm", "T_1.2", "?", false, 0},
        {"T_V.dm", "T_V", "?", false, 0},
        {"KSR-F400_V1.20.dm", "KSR-F400", "1.20", false, 0},
        {"KSR-F400_V1.20.DM_C", "KSR-F400", "1.20", true, 0},
        {"M1_V0102.0304.07.DeCon", "M1", "0102.0304.07", false, 1},
        {"ZU10_A_V2.0.a.DeCon", "ZU10", "2.0.a", false, 4},
        {"ABC3D_Vr7.DeCon", "ABC3D", "r7", false, 5},
        {"T_V1.2_Download12(3).dm", "T", "1.2", false, 0},
        {"noextension", "noextension", "?", false, 0},
        {"", "", "?", false, 0},
    };
    for (const Case& c : cases)
    {
        std::string type = "stale";
        std::string version = "stale";
        Repository::ParseModelFileName(c.path, type, version);
        EXPECT_EQ(type, c.type) << c.path;
        EXPECT_EQ(version, c.version) << c.path;
        EXPECT_EQ(Repository::IsCompressedModelFile(c.path), c.compressed) << c.path;
        EXPECT_EQ(Repository::GetFamilyOfFile(c.path), c.family) << c.path;
    }
    EXPECT_FALSE(Repository::IsCompressedModelFile("/models_c/T_V1.dm"));
    EXPECT_TRUE(Repository::IsCompressedModelFile("T_V1.dm_L_FRA_c"));
}

class CDeviceModelRepositoryTest : public TempFolderTest
{
protected:
    void Touch(const std::string& name, const std::string& text = "") { WriteFile(Path(name), text); }
    std::vector<dt_device_model_file> List(int family, const std::filesystem::path& folder = {})
    {
        std::vector<dt_device_model_file> list{{"stale", "", "", "", false}};
        m_Repository.ListModels(folder.empty() ? Folder() : folder, family, list);
        return list;
    }

    CRecordingMessagePresenter m_Messages;
    Repository m_Repository;
};

TEST_F(CDeviceModelRepositoryTest, FoldersBelowTheDataFolder)
{
    const std::string data = Path("data").string();
    {
        CEnvironment xdg("XDG_DATA_HOME", data.c_str());
        EXPECT_EQ(m_Repository.GetModelsFolder("Vok", "Kestrion"),
                  std::filesystem::path(data + "/Vok/Kestrion/DeviceModels/Kestrion/"));
        EXPECT_EQ(m_Repository.GetManualsFolder("Vok", "TML3SL"),
                  std::filesystem::path(data + "/Vok/Kestrion/DeviceManuals/TML3SL/"));
        // The data folder is made when missing; the folders below it are not.
        EXPECT_TRUE(std::filesystem::is_directory(data));
        EXPECT_FALSE(std::filesystem::exists(data + "/Vok"));
        EXPECT_EQ(m_Repository.GetMakerText(), "Vok");
    }
    {
        CEnvironment xdg("XDG_DATA_HOME", "");
        CEnvironment home("HOME", Folder().c_str());
        EXPECT_EQ(m_Repository.GetModelsFolder("Acme", "Zu_Line_V2"),
                  Folder() / ".local/share/Acme/Kestrion/DeviceModels/Zu_Line_V2/");
    }
    {
        CEnvironment xdg("XDG_DATA_HOME", nullptr);
        CEnvironment home("HOME", nullptr);
        EXPECT_TRUE(m_Repository.GetModelsFolder("Other", "Kestrion").empty());
        EXPECT_TRUE(m_Repository.GetManualsFolder("Other", "Kestrion").empty());
        // The maker is kept even when no folder could be formed.
        EXPECT_EQ(m_Repository.GetMakerText(), "Other");
    }
}

TEST_F(CDeviceModelRepositoryTest, AContainerWinsOverAPlainFileOfTheSameVersion)
{
    for (const char* name :
         {"T_V1.0.dm", "T_V1.0.DeCon", "T_V1.0.dm_c", "T_V2.0.dm_c", "T_V2.0.dm", "A_V3.dm", "A_V3.dm_L_DEU",
          "A_V3.dm_L_FRA_c", "notes.txt", "B_V1.0.decon", "C_V1.0.DM", "D_V1.0.dmx", "E_V1.0.dm.bak"})
        Touch(name);
    std::filesystem::create_directory(Path("F_V1.0.dm"));
    const auto list = List(0);
    // The first plain file in name order wins over later ones of the same version.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A_V3.dm", "B_V1.0.decon", "C_V1.0.DM", "T_V1.0.DeCon",
                                                     "T_V2.0.dm"}));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[4].fullPath, Path("T_V2.0.dm"));
    EXPECT_EQ(list[4].type, "T");
    EXPECT_EQ(list[4].version, "2.0");
    EXPECT_FALSE(list[3].compressed);

    Touch("G_V1.0.dm_c");
    const auto withCompressed = List(0);
    ASSERT_EQ(withCompressed.size(), 6u);
    EXPECT_EQ(withCompressed[3].fileName, "G_V1.0.dm_c");
    EXPECT_TRUE(withCompressed[3].compressed);

    // Families 4 and 5 list device containers only, of every type.
    EXPECT_EQ(Names(List(4)), (std::vector<std::string>{"B_V1.0.decon", "T_V1.0.DeCon"}));
    EXPECT_EQ(Names(List(5)), Names(List(4)));

    std::vector<dt_device_model_file> ofType{{"stale", "", "", "", false}};
    ASSERT_TRUE(m_Repository.ListModelsOfType(Folder(), ofType, "T"));
    EXPECT_EQ(Names(ofType), (std::vector<std::string>{"T_V1.0.DeCon", "T_V2.0.dm"}));
    ASSERT_TRUE(m_Repository.ListModelsOfType(Folder(), ofType, ""));
    EXPECT_EQ(ofType.size(), 6u);
    EXPECT_FALSE(m_Repository.ListModelsOfType(Folder(), ofType, "Q"));
    EXPECT_TRUE(ofType.empty());
}

TEST_F(CDeviceModelRepositoryTest, TheLatestBuildOfEachTwoPartVersion)
{
    for (const char* name : {"M1_V0102.0304.05.DeCon", "M1_V0102.0304.07.DeCon", "M1_V0102.0304.DeCon",
                             "M1_V0102.0305.01.DeCon", "M1_V0102.0304.06.dm", "M2_V0102.0304.01.DeCon",
                             "X1_V0102.0304.09.DeCon", "W1_V0102.0304..DeCon", "M1_V0102.0304.10.DeCon"})
        Touch(name);
    const auto family1 = List(1);
    // Of the builds 05, 07 and 10 the greatest name, the latest build, is kept.
    EXPECT_EQ(Names(family1), (std::vector<std::string>{"M1_V0102.0304.10.DeCon", "M1_V0102.0305.01.DeCon",
                                                        "M2_V0102.0304.01.DeCon"}));
    ASSERT_EQ(family1.size(), 3u);
    EXPECT_EQ(family1[0].version, "0102.0304");
    EXPECT_EQ(family1[0].fullPath, Path("M1_V0102.0304.10.DeCon"));
    EXPECT_EQ(Names(List(2)), (std::vector<std::string>{"X1_V0102.0304.09.DeCon"}));
    EXPECT_TRUE(List(3).empty());
}

TEST_F(CDeviceModelRepositoryTest, AFolderWithoutModelsAndTheCurrentFolder)
{
    std::vector<dt_device_model_file> list{{"stale", "", "", "", false}};
    EXPECT_FALSE(m_Repository.ListModels(Folder(), 0, list));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(m_Repository.ListModels(Path("missing"), 0, list));

    Touch("K_V1.dm");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(Folder());
    const bool listed = m_Repository.ListModels("", 0, list);
    std::filesystem::current_path(before);
    ASSERT_TRUE(listed);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].fullPath, std::filesystem::path("K_V1.dm"));
}

TEST_F(CDeviceModelRepositoryTest, HostileNamesAreListedAsTheyAreAndAFifoNeverBlocks)
{
    Touch("Ü\nname_V1 2.dm");
    Touch("-rf_V1.dm");
    ASSERT_EQ(::mkfifo(Path("F_V1.dm").c_str(), 0600), 0);
    const auto list = List(0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].type, "Ü\nname");
    EXPECT_EQ(list[2].version, "1 2");

    dt_load_result result{LoadCode::document_of_device, "untouched"};
    EXPECT_FALSE(m_Repository.LoadModelFile(Path("F_V1.dm"), result));
    EXPECT_EQ(result.text, "untouched");
    EXPECT_EQ(m_Messages.Messages().size(), 1u);
}

TEST_F(CDeviceModelRepositoryTest, FindsAndLoadsTheModelOfTypeAndVersion)
{
    Touch("KSR-T100_V1.00.dm", SmallModel("KSR-T100", "1.00"));
    Touch("KSR-T100_V2.00.dm_c", Compressed(SmallModel("KSR-T100", "2.00")));
    Touch("KSR-T200_V1.00.dm", SmallModel("KSR-T200", "1.00"));

    std::filesystem::path path;
    bool compressed = true;
    dt_load_result result;
    ASSERT_TRUE(m_Repository.FindAndLoadModel(Folder(), "2.00", "KSR-T100", path, compressed, result));
    EXPECT_EQ(path, Path("KSR-T100_V2.00.dm_c"));
    EXPECT_TRUE(compressed);
    EXPECT_EQ(result.code, LoadCode::ok);
    EXPECT_EQ(m_Repository.GetModelPath(), path);
    dt_main_attributes main;
    ASSERT_TRUE(m_Repository.GetFirstMember()->GetMainAttributes(main));
    EXPECT_EQ(main.versionContent, "2.00");

    // Not there: nothing changes, the model in use stays.
    const CDataModelToHMI* current = m_Repository.GetFirstMember();
    path = "untouched";
    result = {LoadCode::document_of_device, "untouched"};
    for (const auto& [version, type] :
         {std::pair{"3.00", "KSR-T100"}, {"1.00", "KSR-T300"}, {"2.0", "KSR-T100"}})
    {
        EXPECT_FALSE(m_Repository.FindAndLoadModel(Folder(), version, type, path, compressed, result));
        EXPECT_EQ(path, std::filesystem::path("untouched"));
        EXPECT_EQ(result.text, "untouched");
        EXPECT_FALSE(compressed);
        EXPECT_EQ(m_Repository.GetFirstMember(), current);
        EXPECT_EQ(m_Repository.GetModelPath(), Path("KSR-T100_V2.00.dm_c"));
    }
    EXPECT_TRUE(m_Messages.Messages().empty());
}

TEST_F(CDeviceModelRepositoryTest, ANumericVersionIsLookedForInTheOlderLinesFolder)
{
    CEnvironment xdg("XDG_DATA_HOME", Path("data").c_str());
    m_Repository.GetModelsFolder("Vok", "Kestrion");
    const std::filesystem::path older =
        m_Repository.GetModelsFolder("Vok", Repository::PRODUCT_FOLDER_TML3SL);
    std::filesystem::create_directories(older);
    WriteFile(older / "M1_V0102.0304.dm", SmallModel("M1", "0102.0304"));
    const auto writeContainer = [](const std::filesystem::path& path, const std::string& model)
    {
        CDeviceContainer container;
        ASSERT_TRUE(container.Create(path, "test", "20260105 09:30:00") && container.AddDeviceModel(model) &&
                    container.Close());
    };
    writeContainer(Path("M1_V0102.0304.07.DeCon"), SmallModel("M1", "given folder"));

    std::filesystem::path path;
    bool compressed = false;
    dt_load_result result;
    // The folder given is not searched, and plain files are not listed for the family.
    EXPECT_FALSE(m_Repository.FindAndLoadModel(Folder(), "0102.0304", "M1", path, compressed, result));
    writeContainer(older / "M1_V0102.0304.07.DeCon", SmallModel("M1", "build 07"));
    writeContainer(older / "M1_V0102.0304.05.DeCon", SmallModel("M1", "build 05"));
    ASSERT_TRUE(m_Repository.FindAndLoadModel(Folder(), "0102.0304", "M1", path, compressed, result))
        << result.text;
    EXPECT_EQ(path, older / "M1_V0102.0304.07.DeCon");
    dt_main_attributes main;
    ASSERT_TRUE(m_Repository.GetFirstMember()->GetMainAttributes(main));
    EXPECT_EQ(main.versionContent, "build 07");
    // Only the two-part version is listed.
    EXPECT_FALSE(m_Repository.FindAndLoadModel(Folder(), "0102.0304.07", "M1", path, compressed, result));
}

TEST_F(CDeviceModelRepositoryTest, AFileThatCannotBeReadLeavesAnEmptyModelAndOneMessage)
{
    Touch("KSR-T100_V1.00.dm", SmallModel("KSR-T100", "1.00"));
    dt_load_result result;
    ASSERT_TRUE(m_Repository.LoadModelFile(Path("KSR-T100_V1.00.dm"), result));

    result = {LoadCode::document_of_device, "untouched"};
    EXPECT_FALSE(m_Repository.LoadModel(Path("missing.dm"), false, result));
    EXPECT_EQ(result.text, "untouched");
    EXPECT_TRUE(m_Repository.GetModelPath().empty());
    ASSERT_NE(m_Repository.GetFirstMember(), nullptr);
    EXPECT_FALSE(m_Repository.GetFirstMember()->HasDeviceModel());
    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find("missing.dm"), std::string::npos);
    EXPECT_NE(m_Messages.Texts()[0].find("No such file"), std::string::npos);

    // A text that does not load is the model loader's to report.
    Touch("bad.dm", SmallModel("KSR-T100", "1.00") + " ");
    EXPECT_FALSE(m_Repository.LoadModelFile(Path("bad.dm"), result));
    EXPECT_EQ(result.code, LoadCode::invalid_checksum);
    EXPECT_EQ(m_Messages.Messages().size(), 1u);
}

TEST_F(CDeviceModelRepositoryTest, ADamagedCompressedModelIsRefusedNotLoadedUpToTheDamage)
{
    const std::string text = SmallModel("KSR-T100", "1.00");
    const std::string good = Compressed(text);
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
    std::string badAdler = good;
    badAdler.back() = static_cast<char>(badAdler.back() ^ 1);
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case damaged[] = {
        {"truncated", good.substr(0, good.size() - 8)},
        {"cut after the header", good.substr(0, 2)},
        {"one byte changed", flipped},
        {"wrong checksum of the stream", badAdler},
        {"no zlib stream", text},
        {"empty", ""},
    };
    for (const Case& c : damaged)
    {
        m_Messages.Clear();
        Touch("KSR-T100_V1.00.dm_c", c.bytes);
        EXPECT_TRUE(m_Repository.ReadModelFile(Path("KSR-T100_V1.00.dm_c"), true).empty()) << c.name;
        dt_load_result result{LoadCode::document_of_device, "untouched"};
        EXPECT_FALSE(m_Repository.LoadModelFile(Path("KSR-T100_V1.00.dm_c"), result)) << c.name;
        EXPECT_EQ(result.text, "untouched") << c.name;
        EXPECT_TRUE(m_Repository.GetModelPath().empty()) << c.name;
        EXPECT_FALSE(m_Repository.GetFirstMember()->HasDeviceModel()) << c.name;
    }

    // The intact stream, with a trailing zero byte as some writers leave it.
    Touch("KSR-T100_V1.00.dm_c", good + std::string(1, '\0'));
    EXPECT_EQ(m_Repository.ReadModelFile(Path("KSR-T100_V1.00.dm_c"), true), text);
    dt_load_result result;
    EXPECT_TRUE(m_Repository.LoadModelFile(Path("KSR-T100_V1.00.dm_c"), result)) << result.text;
}

TEST_F(CDeviceModelRepositoryTest, EveryFileIsReadWithinTheSizeLimit)
{
    const std::string text = SmallModel("KSR-T100", "1.00");
    Touch("plain_V1.dm", text);
    Touch("packed_V1.dm_c", Compressed(text + std::string(1 << 20, ' ')));
    m_Repository.SetFileSizeLimit(text.size() - 1);
    dt_load_result result;
    EXPECT_FALSE(m_Repository.LoadModelFile(Path("plain_V1.dm"), result));
    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find("larger"), std::string::npos);

    // A small stream that inflates beyond the limit is refused as well.
    m_Repository.SetFileSizeLimit(64 * 1024);
    EXPECT_TRUE(m_Repository.ReadModelFile(Path("packed_V1.dm_c"), true).empty());

    // So is a device container whose entry declares more.
    std::filesystem::copy_file(SamplePath("KSR-F400_V1.20.DeCon"), Path("KSR-F400_V1.20.DeCon"));
    m_Messages.Clear();
    EXPECT_FALSE(m_Repository.LoadModelFile(Path("KSR-F400_V1.20.DeCon"), result));
    EXPECT_EQ(m_Messages.Messages().size(), 1u);
    m_Repository.SetFileSizeLimit(Repository::DEFAULT_FILE_SIZE_LIMIT);
    EXPECT_TRUE(m_Repository.LoadModelFile(Path("KSR-F400_V1.20.DeCon"), result)) << result.text;
}

TEST_F(CDeviceModelRepositoryTest, LanguageVariantsBesideAPlainModel)
{
    const std::string model = SmallModel("T", "1");
    Touch("T_V1.dm", model);
    Touch("T_V1.dm_L_ENG", "english");
    Touch("T_V1.dm_L_FRA_c", Compressed("français"));
    Touch("T_V1.dm_L_ZH_c", Compressed("chinese"));
    Touch("T_V1.dm_L_ENUS", "american");
    Touch("T_V1.dm_L_", "no code");
    Touch("T_V10.dm_L_DEU", "another model's");
    Touch("T_V1.dm_c", Compressed(model));
    dt_load_result result;
    ASSERT_TRUE(m_Repository.LoadModelFile(Path("T_V1.dm"), result));
    std::vector<LabelKeyPair> list{{"stale", ""}};
    ASSERT_TRUE(m_Repository.GetLanguageModels(list));
    ASSERT_EQ(list.size(), 4u);
    // The code is what stands between "_L_" and the end, whatever its length.
    EXPECT_EQ(list[0].languageCode, "ENG");
    EXPECT_EQ(list[0].text, "english");
    EXPECT_EQ(list[1].languageCode, "ENUS");
    EXPECT_EQ(list[2].languageCode, "FRA");
    EXPECT_EQ(list[2].text, "français");
    EXPECT_EQ(list[3].languageCode, "ZH");
    EXPECT_EQ(list[3].text, "chinese");

    // Beside a compressed model only compressed variants count.
    ASSERT_TRUE(m_Repository.LoadModelFile(Path("T_V1.dm_c"), result));
    ASSERT_TRUE(m_Repository.GetLanguageModels(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].languageCode, "FRA");
    EXPECT_EQ(list[1].languageCode, "ZH");
    EXPECT_EQ(m_Repository.GetLanguageFileName("FRA"), Path("T_V1.dm_L_FRA_c"));
}

TEST_F(CDeviceModelRepositoryTest, LoadingALanguageVariant)
{
    std::filesystem::copy_file(SamplePath("KSR-F400_V1.20.dm"), Path("KSR-F400_V1.20.dm"));
    std::filesystem::copy_file(SamplePath("KSR-F400_V1.20.dm_L_DEU"), Path("KSR-F400_V1.20.dm_L_DEU"));
    dt_load_result result;
    ASSERT_TRUE(m_Repository.LoadModelFile(Path("KSR-F400_V1.20.dm"), result));

    std::filesystem::path path = "untouched";
    bool fromContainer = true;
    EXPECT_FALSE(m_Repository.LoadLanguageModel("", path, fromContainer));
    EXPECT_EQ(path, std::filesystem::path("untouched"));
    EXPECT_TRUE(fromContainer);

    EXPECT_FALSE(m_Repository.LoadLanguageModel("FRA", path, fromContainer));
    EXPECT_EQ(path, Path("KSR-F400_V1.20.dm_L_FRA"));
    EXPECT_FALSE(fromContainer);
    EXPECT_TRUE(m_Messages.Messages().empty());

    // The code as another case writes it finds the file.
    ASSERT_TRUE(m_Repository.LoadLanguageModel("deu", path, fromContainer));
    EXPECT_EQ(path, Path("KSR-F400_V1.20.dm_L_DEU"));
    EXPECT_TRUE(m_Repository.GetFirstMember()->HasLanguageModel());
    EXPECT_EQ(m_Repository.GetLanguageText(), ReadFile(Path("KSR-F400_V1.20.dm_L_DEU")));

    // A variant that fails its checksum is not taken.
    WriteFile(Path("KSR-F400_V1.20.dm_L_DEU"), ReadFile(Path("KSR-F400_V1.20.dm_L_DEU")) + "\n");
    EXPECT_FALSE(m_Repository.LoadLanguageModel("DEU", path, fromContainer));
    EXPECT_FALSE(m_Repository.GetFirstMember()->HasLanguageModel());
}

TEST_F(CDeviceModelRepositoryTest, ADeviceContainerWithItsVariantAndCompanions)
{
    const std::filesystem::path container = Path("KSR-F400_V1.20.DeCon");
    std::filesystem::copy_file(SamplePath("KSR-F400_V1.20.DeCon"), container);
    dt_load_result result;
    ASSERT_TRUE(m_Repository.LoadModel(container, true, result)) << result.text;
    EXPECT_EQ(m_Repository.GetModelText(), ReadFile(SamplePath("KSR-F400_V1.20.dm")));

    std::string text;
    ASSERT_TRUE(m_Repository.GetDeviceModel(text));
    EXPECT_EQ(text, m_Repository.GetModelText());
    std::vector<LabelKeyPair> languages;
    ASSERT_TRUE(m_Repository.GetLanguageModels(languages));
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].languageCode, "deu");
    EXPECT_EQ(languages[0].text, ReadFile(SamplePath("KSR-F400_V1.20.dm_L_DEU")));
    EXPECT_EQ(languages[1].languageCode, "eng");
    EXPECT_EQ(languages[1].text, ReadFile(SamplePath("KSR-F400_V1.20.dm_L_ENG")));

    std::string name;
    std::string data;
    ASSERT_TRUE(m_Repository.GetSLVP(name, data));
    EXPECT_EQ(name, "KSR-F400_Feeder");
    EXPECT_EQ(data, ReadFile(std::string(KESTRION_SOURCE_DIR) + "/samples/singleline/KSR-F400_Feeder.slvp"));
    ASSERT_TRUE(m_Repository.GetAccessControlConfig(name, data));
    EXPECT_EQ(name, "KSR-F400_AccessControl");
    ASSERT_TRUE(m_Repository.GetMasterICD(data));
    EXPECT_EQ(data,
              ReadFile(std::string(KESTRION_SOURCE_DIR) + "/samples/iec61850/KSR-F400_V1.20_MasterICD.xml"));

    std::filesystem::path path;
    bool fromContainer = false;
    ASSERT_TRUE(m_Repository.LoadLanguageModel("DEU", path, fromContainer));
    EXPECT_TRUE(fromContainer);
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(m_Repository.GetFirstMember()->HasLanguageModel());
    EXPECT_FALSE(m_Repository.LoadLanguageModel("FRA", path, fromContainer));
    EXPECT_TRUE(m_Messages.Messages().empty());

    // A plain model has no companions.
    std::filesystem::copy_file(SamplePath("KSR-F400_V1.20.dm_c"), Path("KSR-F400_V1.20.dm_c"));
    ASSERT_TRUE(m_Repository.LoadModelFile(Path("KSR-F400_V1.20.dm_c"), result));
    ASSERT_TRUE(m_Repository.GetDeviceModel(text));
    EXPECT_EQ(text, ReadFile(SamplePath("KSR-F400_V1.20.dm")));
    EXPECT_FALSE(m_Repository.GetSLVP(name, data));
    EXPECT_FALSE(m_Repository.GetAccessControlConfig(name, data));
    EXPECT_FALSE(m_Repository.GetMasterICD(data));
}

TEST_F(CDeviceModelRepositoryTest, WithoutAModelPathNothingIsRead)
{
    std::string text;
    std::vector<LabelKeyPair> languages{{"stale", ""}};
    std::string name;
    EXPECT_FALSE(m_Repository.GetDeviceModel(text));
    EXPECT_FALSE(m_Repository.GetLanguageModels(languages));
    EXPECT_TRUE(languages.empty());
    EXPECT_FALSE(m_Repository.GetSLVP(name, text));
    EXPECT_FALSE(m_Repository.GetMasterICD(text));
    EXPECT_FALSE(m_Repository.GetAccessControlConfig(name, text));
    std::filesystem::path path;
    bool fromContainer = true;
    EXPECT_FALSE(m_Repository.LoadLanguageModel("DEU", path, fromContainer));
    EXPECT_FALSE(fromContainer);
    EXPECT_TRUE(m_Messages.Messages().empty());
}

TEST_F(CDeviceModelRepositoryTest, ResetAndRelease)
{
    EXPECT_EQ(m_Repository.GetFirstMember(), nullptr);
    m_Repository.DeleteHeldObject();
    EXPECT_EQ(m_Repository.GetFirstMember(), nullptr);
    Touch("KSR-T100_V1.00.dm", SmallModel("KSR-T100", "1.00"));
    dt_load_result result;
    ASSERT_TRUE(m_Repository.LoadModelFile(Path("KSR-T100_V1.00.dm"), result));
    ASSERT_TRUE(m_Repository.GetFirstMember()->HasDeviceModel());
    m_Repository.ResetDataModel();
    ASSERT_NE(m_Repository.GetFirstMember(), nullptr);
    EXPECT_FALSE(m_Repository.GetFirstMember()->HasDeviceModel());
    // The file the model came from is still the one its companions are read from.
    EXPECT_EQ(m_Repository.GetModelPath(), Path("KSR-T100_V1.00.dm"));
    m_Repository.DeleteHeldObject();
    EXPECT_EQ(m_Repository.GetFirstMember(), nullptr);
}

TEST(ModelFileOrder, ByTypeFollowedByVersion)
{
    const auto entry = [](const char* type, const char* version) {
        return dt_device_model_file{type, version, "", "", false};
    };
    EXPECT_TRUE(Repository::CompareModelFiles(entry("A", "2"), entry("B", "1")));
    EXPECT_TRUE(Repository::CompareModelFiles(entry("T", "1.10"), entry("T", "1.9")));
    // One text: "AB" + "1" before "A" + "C1".
    EXPECT_TRUE(Repository::CompareModelFiles(entry("AB", "1"), entry("A", "C1")));
    EXPECT_FALSE(Repository::CompareModelFiles(entry("A", "B"), entry("AB", "")));
    EXPECT_FALSE(Repository::CompareModelFiles(entry("AB", ""), entry("A", "B")));
    EXPECT_TRUE(Repository::CompareModelFiles(entry("A", "B"), entry("A", "B1")));
    EXPECT_TRUE(Repository::CompareModelFiles(entry("a", ""), entry("\xC3\x84", "")));
}

} // namespace
