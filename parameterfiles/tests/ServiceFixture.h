/*
 * Sets up the parameter-file service so that a test can drive it without an application or a
 * device. Free functions read the sample texts and build documents and containers from them; the
 * fixture's SetUp then creates a models folder in the test's temporary folder, ties the fake host
 * and the service together and gives the fake device the same sample texts. A test writes or
 * installs its files, calls the service and compares the messages and host calls that the fakes
 * have kept.
 */
#pragma once

// The parameter-file service with the application and the device scripted by fakes, every message
// recorded, a repository folder of its own and the sample relay's texts and containers.

#include "CFakeDeviceModelSource.h"
#include "CFakeParameterFileHost.h"
#include "CRecordingMessagePresenter.h"
#include "FileSizeLimit.h"
#include "ModelFixture.h"
#include "SampleParameterDocument.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "containers/CParameterContainer.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "platform/Log.h"
#include "platform/ZipArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ServiceFixture
{

inline std::string Sample(const std::string& relativePath)
{
    return ReadFile(std::string(KESTRION_SOURCE_DIR) + "/samples/" + relativePath);
}

// The text is read at the first call and kept for the whole run, so the returned reference stays
// valid and tests can share it.
inline const std::string& SampleModel()
{
    static const std::string text = Sample("devicemodels/KSR-F400_V1.20.dm");
    return text;
}

inline const std::string& GermanTexts()
{
    static const std::string text = Sample("devicemodels/KSR-F400_V1.20.dm_L_DEU");
    return text;
}

inline const std::string& SamplePage()
{
    static const std::string text = Sample("singleline/KSR-F400_Feeder.slvp");
    return text;
}

inline const std::string& SampleAccessControl()
{
    static const std::string text = Sample("accesscontrol/KSR-F400_AccessControl.xml");
    return text;
}

inline const std::string MASTER_ICD = "<?xml version=\"1.0\"?><SCL><IED name=\"F400\"/></SCL>";

// The sample relay's new parameter document, after `change` edited it.
inline std::string ParameterText(const std::function<void(pug::xml_document&)>& change = nullptr)
{
    return SampleParameterDocument::BuildText(SampleModel(), change);
}

// Sets a root attribute of the parameter document.
inline std::function<void(pug::xml_document&)> RootAttribute(const char* name, std::string value)
{
    // The name is kept as a pointer, so it must outlive the returned function, as a string literal
    // does; the value is copied. If the root has no such attribute, pugixml changes nothing and no
    // error shows here.
    return [name, value](pug::xml_document& document)
    { document.document_element().attribute(name).set_value(value.c_str()); };
}

// What a test container holds beside the parameter document and the model.
struct dt_container_parts
{
    std::vector<std::pair<std::string, std::string>> languages{{"DEU", GermanTexts()}};
    std::string page = SamplePage();
    std::string accessControl = SampleAccessControl();
    std::string masterICD = MASTER_ICD;
};

// An empty page, access control or master ICD leaves that part out, and an empty language list
// leaves out the variants. An ASSERT that fails ends this helper alone, so the calling test runs
// on with the failure recorded.
inline void WriteContainer(const std::filesystem::path& path, const std::string& parameter,
                           const dt_container_parts& parts = {})
{
    CParameterContainer container;
    ASSERT_TRUE(container.Create(path, "Test, 1", "20260101 10:00:00"));
    ASSERT_TRUE(container.AddParameter(parameter));
    ASSERT_TRUE(container.AddDeviceModel(SampleModel()));
    for (const auto& [code, text] : parts.languages)
        ASSERT_TRUE(container.AddDeviceModelLanguage(code, text));
    if (!parts.page.empty())
    {
        ASSERT_TRUE(container.AddSLVP("C:/Pages/KSR-F400_Feeder.slvp", parts.page));
    }
    if (!parts.accessControl.empty())
    {
        ASSERT_TRUE(container.AddAccessControlConfig("KSR-F400_AccessControl.xml", parts.accessControl));
    }
    if (!parts.masterICD.empty())
    {
        ASSERT_TRUE(container.AddMasterICD(parts.masterICD));
    }
    ASSERT_TRUE(container.Close());
}

// Collects the log records written while it exists.
class CLogCapture : public Log::CLogSink
{
public:
    void Write(Log::Severity severity, std::string_view line) override
    {
        // Writing and searching take the same lock, so a record from another thread cannot move
        // the lines while Contains walks them.
        const std::lock_guard<std::mutex> lock(m_Mutex);
        // The view is copied since it need not outlive the call; the severity name in front lets a
        // search ask for severity and text in one piece.
        m_Lines.emplace_back(std::string(Log::SeverityName(severity)) + " " + std::string(line));
    }
    bool Contains(const std::string& piece) const
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        for (const std::string& line : m_Lines)
            if (line.find(piece) != std::string::npos)
                return true;
        return false;
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

// Names come in the order the archive lists them, unsorted, so tests can check which entry is
// last.
inline std::vector<std::string> EntryNames(const std::filesystem::path& path)
{
    CZipArchive archive;
    EXPECT_TRUE(archive.Open(path)) << archive.GetErrorText();
    std::vector<std::string> names;
    for (std::size_t i = 0; i < archive.GetEntryCount(); ++i)
    {
        std::string name;
        std::uint64_t size = 0;
        archive.GetEntryInfo(i, name, size);
        names.push_back(name);
    }
    return names;
}

// Sorted because a directory is iterated in no fixed order. Subfolders are listed too but not
// entered, and a folder that does not exist throws.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CServiceTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_Environment.Set("XDG_DATA_HOME", (Folder() / "data").string());
        m_Models = Folder() / "models";
        std::filesystem::create_directories(m_Models);
        // Dividing by an empty path adds a trailing separator, which the plain m_Models lacks.
        m_Host.m_ModelFolder = m_Models / "";
        m_Host.m_pService = &m_Service;
        m_Service.GetRepository().GetModelsFolder("Vantrel Vok", "Kestrion");
        m_Device.m_Models[""] = SampleModel();
        m_Device.m_Models["DEU"] = GermanTexts();
        m_Device.m_MasterICD = MASTER_ICD;
    }

    void InstallSampleModel(bool withGerman = true)
    {
        WriteFile(m_Models / "KSR-F400_V1.20.dm", SampleModel());
        if (withGerman)
            WriteFile(m_Models / "KSR-F400_V1.20.dm_L_DEU", GermanTexts());
    }

    std::filesystem::path WritePlainFile(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = Path(name);
        WriteFile(path, text);
        return path;
    }

    // Needs a loaded model, as the pointer is not checked; the text stays empty if no value is
    // written into it.
    std::string Value(const std::string& path, const std::string& set = "0")
    {
        std::string value;
        m_Service.GetModel()->GetParameterValue(path, true, value, set);
        return value;
    }

    // The checks every failed open makes: the message, and nothing of the file left loaded.
    void ExpectFailedOpen(const std::vector<std::string>& messages)
    {
        EXPECT_EQ(m_Messages.Texts(), messages);
        EXPECT_EQ(m_Service.GetModel(), nullptr);
        EXPECT_TRUE(m_Service.GetTitle().empty());
        EXPECT_TRUE(m_Service.GetFilePath().empty());
        EXPECT_TRUE(m_Host.Called("ResetTree"));
        EXPECT_TRUE(m_Host.Called("ReleaseDocumentData"));
        EXPECT_EQ(m_Host.m_FrameTitle, "");
        EXPECT_TRUE(m_Host.m_RecentFiles.empty());
        EXPECT_EQ(m_Host.m_WaitDepth, 0);
    }

    CScopedEnvironment m_Environment;
    CRecordingMessagePresenter m_Messages;
    CFakeParameterFileHost m_Host;
    CFakeDeviceModelSource m_Device;
    // Declared after the host and the device it is built from, so both exist before it and outlive
    // it.
    CParameterfileUtilities m_Service{m_Host, m_Device};
    std::filesystem::path m_Models;
};

} // namespace ServiceFixture
