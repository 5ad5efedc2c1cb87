// The parameter-file service reads a device model its repository lacks from the simulated relay
// through the client, as it does for a connected device whose model is not installed.
#include "connection/CRpcDeviceModelSource.h"
#include "containers/CDeviceContainer.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ZlibHelpers.h"
#include "parameterfiles/CParameterfileUtilities.h"

#include "CFakeParameterFileHost.h"
#include "CRecordingMessagePresenter.h"
#include "RelaySimFixture.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{

const std::string SAMPLE_FOLDER = std::string(KESTRION_SOURCE_DIR) + "/samples/";
const std::string SAMPLE_MODEL_FILE = SAMPLE_FOLDER + "devicemodels/KSR-F400_V1.20.dm";

std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The service of an application connected to the relay over the LAN, unattended, with an empty
// repository folder.
struct CDownloadingService
{
    explicit CDownloadingService(CRelaySim& relay) : of(relay), device(*of.client), service(host, device)
    {
        environment.Set("XDG_DATA_HOME", (folder.Get() / "data").string());
        host.m_pService = &service;
        host.m_Connected = true;
        host.m_Silent = true;
        host.m_LanguageCode = "deu";
        host.m_ModelFolder = folder.Get() / "models";
        std::filesystem::create_directories(host.m_ModelFolder);
        EXPECT_TRUE(of.client->GetDeviceInfo(info));
    }
    CTempFolder folder{"device-model-source"};
    CScopedEnvironment environment;
    CRelayClient of;
    CRpcDeviceModelSource device;
    CFakeParameterFileHost host;
    CParameterfileUtilities service;
    RpcServicesFromDevice::DeviceInfo info;
};

} // namespace

TEST(DeviceModelSource, AMissingModelIsReadFromTheDeviceIntoTheRepository)
{
    CRelaySim relay("127.0.0.101", {});
    ASSERT_TRUE(relay.Listening());
    CDownloadingService of(relay);
    CRecordingMessagePresenter messages;
    EXPECT_EQ(of.device.GetCachedDeviceInfo().InstalledLanguages, (std::vector<std::string>{"eng", "deu"}));

    ASSERT_TRUE(of.service.NewParameterData(of.info.DeviceVersion, of.info.DeviceName, true, {}));
    ASSERT_NE(of.service.GetModel(), nullptr);
    EXPECT_EQ(of.service.GetModel()->GetDevice(), "KSR-F400");
    EXPECT_TRUE(of.service.GetModel()->HasLanguageModel());

    // A device of several languages is stored as a device container of everything it hands over.
    const std::vector<std::string> files = FileNames(of.host.m_ModelFolder);
    ASSERT_EQ(files.size(), 1u);
    CDeviceContainer container;
    ASSERT_TRUE(container.Open(of.host.m_ModelFolder / files[0])) << container.GetErrorText();
    std::string text;
    ASSERT_TRUE(container.GetDeviceModel(text));
    EXPECT_EQ(text, Bytes(SAMPLE_MODEL_FILE));
    ASSERT_TRUE(container.GetDeviceModelLanguage("deu", text));
    EXPECT_EQ(text, Bytes(SAMPLE_MODEL_FILE + "_L_DEU"));
    std::string name;
    ASSERT_TRUE(container.GetSLVP(name, text));
    EXPECT_EQ(text, Bytes(SAMPLE_FOLDER + "singleline/KSR-F400_Feeder.slvp"));
    ASSERT_TRUE(container.GetAccessControlConfig(name, text));
    EXPECT_EQ(text, Bytes(SAMPLE_FOLDER + "accesscontrol/KSR-F400_AccessControl.xml"));

    // The English variant is asked for as the default model; every handle is given back.
    const std::vector<std::string> methods = relay.CallMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "AppTML4_A.OpenDeviceModelForRead"),
              std::count(methods.begin(), methods.end(), "AppTML4_A.CloseDeviceModel"));
    EXPECT_TRUE(std::none_of(relay.Notes().begin(), relay.Notes().end(),
                             [](const std::string& note)
                             { return note.find("unknown handle") != std::string::npos; }));
}

// Without installed languages the model is stored as the device sends it, a numbered compressed
// file, and so are the variant of the program's language and the master ICD the model asks for; a
// transfer the device miscounts stores nothing.
TEST(DeviceModelSource, WithoutLanguagesTheModelIsStoredCompressed)
{
    {
        CRelaySim relay("127.0.0.102", {"--omit", "InstalledLanguages", "--chunk", "4096"});
        ASSERT_TRUE(relay.Listening());
        CDownloadingService of(relay);
        CRecordingMessagePresenter messages;
        ASSERT_TRUE(of.service.NewParameterData(of.info.DeviceVersion, of.info.DeviceName, true, {}));
        const std::vector<std::string> files = FileNames(of.host.m_ModelFolder);
        ASSERT_EQ(files, (std::vector<std::string>{"KSR-F400_V1.20_Download1.CDT_C",
                                                   "KSR-F400_V1.20_Download1.dm_L_deu_c",
                                                   "KSR-F400_V1.20_Download1.dm_c"}));
        std::string inflated;
        ASSERT_TRUE(ZlibInflate(Bytes(of.host.m_ModelFolder / files[2]), inflated));
        EXPECT_EQ(inflated, Bytes(SAMPLE_MODEL_FILE));
        inflated.clear();
        ASSERT_TRUE(ZlibInflate(Bytes(of.host.m_ModelFolder / files[1]), inflated));
        EXPECT_EQ(inflated, Bytes(SAMPLE_MODEL_FILE + "_L_DEU"));
        inflated.clear();
        ASSERT_TRUE(ZlibInflate(Bytes(of.host.m_ModelFolder / files[0]), inflated));
        EXPECT_NE(inflated.find("<SCL"), std::string::npos) << inflated;
        EXPECT_TRUE(of.service.GetModel()->HasLanguageModel());
    }
    CRelaySim relay("127.0.0.102", {"--omit", "InstalledLanguages", "--hostile", "zero-count"});
    ASSERT_TRUE(relay.Listening());
    CDownloadingService of(relay);
    CRecordingMessagePresenter messages;
    CLogCapture log;
    EXPECT_FALSE(of.service.NewParameterData(of.info.DeviceVersion, of.info.DeviceName, true, {}));
    EXPECT_TRUE(FileNames(of.host.m_ModelFolder).empty());
    EXPECT_EQ(log.Count(Log::Severity::error, "counts 0 bytes but holds"), 1);
}
