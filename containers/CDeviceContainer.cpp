#include "containers/CDeviceContainer.h"

#include "containers/CParameterContainer.h"
#include "containers/ContainerArchive.h"
#include "datamodel/CMD5.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

namespace
{

using Text = CContainerEntries::Text;

constexpr const char* DEVICE_MODEL = "DeviceModel";
constexpr const char* SLVP = "SLVP";
constexpr const char* MASTER_ICD = "MasterICD";
constexpr const char* ACCESS_CONTROL = "AccessControlConfig";

constexpr CContainerEntries::dt_entry_name ENTRY_NAMES[] = {{DEVICE_MODEL, Text::deviceModel},
                                                            {SLVP, Text::slvp},
                                                            {MASTER_ICD, Text::masterICD},
                                                            {ACCESS_CONTROL, Text::accessControlConfig}};

} // namespace

CDeviceContainer::~CDeviceContainer()
{
    Close();
}

bool CDeviceContainer::Create(const std::filesystem::path& path, std::string_view generator,
                              std::string_view created)
{
    Close();
    m_Entries.Clear();
    m_WriteBuffer.clear();
    if (!m_Archive.Create(path))
    {
        m_ErrorText = m_Archive.GetErrorText();
        return false;
    }
    if (!m_MetaData.Init(generator, created))
    {
        m_Archive.Abandon();
        return false;
    }
    m_Path = path;
    m_WriteMode = true;
    return true;
}

// Only a text that went into the archive enters the digest, so the two cannot disagree.
bool CDeviceContainer::AddEntry(const std::string& name, std::string_view text)
{
    if (!m_WriteMode || !m_Archive.Add(name, text))
    {
        m_ErrorText = m_WriteMode ? m_Archive.GetErrorText() : "The container is not open for writing";
        return false;
    }
    m_WriteBuffer.append(text);
    return true;
}

bool CDeviceContainer::AddDeviceModel(std::string_view text)
{
    return AddEntry(DEVICE_MODEL, text);
}

bool CDeviceContainer::AddMasterICD(std::string_view text)
{
    return AddEntry(MASTER_ICD, text);
}

bool CDeviceContainer::AddDeviceModelLanguage(std::string_view code, std::string_view text)
{
    return AddEntry(CParameterContainer::LanguageEntryName(code), text);
}

bool CDeviceContainer::AddSLVP(std::string_view sourcePath, std::string_view text)
{
    if (!m_WriteMode)
        return false;
    m_MetaData.SetNameSLVP(CParameterContainer::FileTitle(sourcePath));
    return AddEntry(SLVP, text);
}

bool CDeviceContainer::AddAccessControlConfig(std::string_view sourcePath, std::string_view text)
{
    if (!m_WriteMode)
        return false;
    m_MetaData.SetNameAccessControlConfig(CParameterContainer::FileTitle(sourcePath));
    return AddEntry(ACCESS_CONTROL, text);
}

bool CDeviceContainer::Close()
{
    if (!m_Archive.IsOpen())
        return false;
    if (!m_WriteMode)
    {
        m_Archive.Close();
        m_Entries.SetReadable(false);
        return true;
    }
    m_WriteMode = false;
    m_MetaData.SetChecksumContainerData(GetMD5(m_WriteBuffer));
    if (!ContainerArchive::AddMetaDataAndClose(m_Archive, m_MetaData, m_ErrorText))
    {
        LOG_ERROR_(this) << "Container not written: " << m_Path.string() << ": " << m_ErrorText;
        return false;
    }
    return true;
}

bool CDeviceContainer::Open(const std::filesystem::path& path)
{
    Close();
    m_WriteMode = false;
    m_Entries.Clear();
    if (!m_Archive.Open(path))
    {
        LOG_ERROR_(this) << m_Archive.GetErrorText();
        return false;
    }
    m_Path = path;
    if (Validate())
    {
        m_Entries.SetReadable(true);
        return true;
    }
    m_Entries.Clear();
    ShowMessage("Internal Error from DeviceContainer!\nFile: " + path.string() +
                    "\nError Details: " + (m_ErrorText.empty() ? std::string("Unknown") : m_ErrorText),
                MessageButtons::ok, MessageIcon::error);
    return false;
}

bool CDeviceContainer::Validate()
{
    std::string text;
    if (!ContainerArchive::ReadMetaData(m_Archive, m_EntrySizeLimit, text, m_ErrorText))
        return false;
    std::string checksum;
    if (!m_MetaData.Verify(text, checksum))
    {
        m_ErrorText = m_MetaData.GetErrorText();
        return false;
    }
    // The names come from the MetaData, whether or not the entries they name are there.
    std::string name;
    m_MetaData.GetNameSLVP(name);
    m_Entries.SetSLVPName(name);
    m_MetaData.GetNameAccessControlConfig(name);
    m_Entries.SetAccessControlName(name);

    if (!m_Entries.Read(m_Archive, m_EntrySizeLimit, ENTRY_NAMES, m_ErrorText))
    {
        LOG_ERROR_(this) << m_Path.string() << ": " << m_Archive.GetErrorText();
        return false;
    }
    // The digest runs over the recognised entries in archive order.
    const std::vector<std::string_view> pieces = m_Entries.InReadOrder();
    if (CMD5(std::span<const std::string_view>(pieces)).ToString() != checksum)
    {
        m_ErrorText = "Invalid container data checksum!";
        return false;
    }
    return true;
}
