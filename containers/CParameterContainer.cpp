#include "containers/CParameterContainer.h"

#include "containers/ContainerArchive.h"
#include "datamodel/CMD5.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

namespace
{

using Text = CContainerEntries::Text;

constexpr const char* PARAMETER = "Parameter";
constexpr const char* DEVICE_MODEL = "DeviceModel";
constexpr const char* SLVP = "SLVP";
constexpr const char* MASTER_ICD = "MasterICD";
constexpr const char* ACCESS_CONTROL = "DeviceModel_AccessControlConfig";

constexpr CContainerEntries::dt_entry_name ENTRY_NAMES[] = {{PARAMETER, Text::parameter},
                                                            {DEVICE_MODEL, Text::deviceModel},
                                                            {MASTER_ICD, Text::masterICD},
                                                            {SLVP, Text::slvp},
                                                            {ACCESS_CONTROL, Text::accessControlConfig}};

void ShowContainerError(const std::filesystem::path& path, std::string_view detail)
{
    ShowMessage("Internal Error from ParameterContainer!\nFile: " + path.string() +
                    "\nError Details: " + std::string(detail.empty() ? std::string_view("Unknown") : detail),
                MessageButtons::ok, MessageIcon::error);
}

} // namespace

CParameterContainer::~CParameterContainer()
{
    Close();
}

std::string CParameterContainer::FileTitle(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

std::string CParameterContainer::LanguageEntryName(std::string_view code)
{
    std::string name = std::string("_l_") + std::string(code);
    for (char& c : name)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return DEVICE_MODEL + name;
}

bool CParameterContainer::IsLanguageEntryName(std::string_view name)
{
    return name.size() == 17 && name.substr(0, 11) == DEVICE_MODEL;
}

void CParameterContainer::CutAtNul(std::string& text)
{
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
}

bool CParameterContainer::Create(const std::filesystem::path& path, std::string_view generator,
                                 std::string_view created)
{
    Close();
    m_Entries.Clear();
    if (!m_Archive.Create(path))
    {
        m_ErrorText = m_Archive.GetErrorText();
        return false;
    }
    if (!m_MetaData.Init())
    {
        m_Archive.Abandon();
        return false;
    }
    m_Path = path;
    m_WriteMode = true;
    m_Generator = generator;
    m_Created = created;
    return true;
}

bool CParameterContainer::AddEntry(const char* name, std::string_view text, std::optional<std::string>& held)
{
    if (!m_WriteMode || !m_Archive.Add(name, text))
    {
        m_ErrorText = m_WriteMode ? m_Archive.GetErrorText() : "The container is not open for writing";
        return false;
    }
    held = std::string(text);
    return true;
}

bool CParameterContainer::AddParameter(std::string_view text)
{
    return AddEntry(PARAMETER, text, m_Entries.Held(Text::parameter));
}

bool CParameterContainer::AddDeviceModel(std::string_view text)
{
    return AddEntry(DEVICE_MODEL, text, m_Entries.Held(Text::deviceModel));
}

bool CParameterContainer::AddMasterICD(std::string_view text)
{
    return AddEntry(MASTER_ICD, text, m_Entries.Held(Text::masterICD));
}

bool CParameterContainer::AddDeviceModelLanguage(std::string_view code, std::string_view text)
{
    const std::string name = LanguageEntryName(code);
    std::optional<std::string> held;
    if (!AddEntry(name.c_str(), text, held))
        return false;
    m_Entries.AddLanguage({name, std::string(code), std::move(*held)});
    return true;
}

bool CParameterContainer::AddSLVP(std::string_view sourcePath, std::string_view text)
{
    if (!m_WriteMode)
        return false;
    m_Entries.SetSLVPName(FileTitle(sourcePath));
    m_MetaData.SetNameSLVP(m_Entries.GetSLVPName());
    return AddEntry(SLVP, text, m_Entries.Held(Text::slvp));
}

bool CParameterContainer::AddAccessControlConfig(std::string_view sourcePath, std::string_view text)
{
    if (!m_WriteMode)
        return false;
    m_Entries.SetAccessControlName(FileTitle(sourcePath));
    m_MetaData.SetNameAccessControlConfig(m_Entries.GetAccessControlName());
    return AddEntry(ACCESS_CONTROL, text, m_Entries.Held(Text::accessControlConfig));
}

// Over exactly the texts held, in a fixed order whatever the archive order, the language variants last.
std::string CParameterContainer::DataChecksum() const
{
    std::vector<std::string_view> pieces;
    for (const Text which :
         {Text::parameter, Text::deviceModel, Text::slvp, Text::masterICD, Text::accessControlConfig})
    {
        if (const auto& held = m_Entries.Held(which))
            pieces.emplace_back(*held);
    }
    for (const auto& language : m_Entries.GetLanguages())
        pieces.emplace_back(language.text);
    return CMD5(std::span<const std::string_view>(pieces)).ToString();
}

bool CParameterContainer::Close()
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
    m_MetaData.SetChecksumContainerData(DataChecksum());
    m_MetaData.SetGeneratorAndCreated(m_Generator, m_Created);
    if (!ContainerArchive::AddMetaDataAndClose(m_Archive, m_MetaData, m_ErrorText))
    {
        LOG_ERROR_(this) << "Container not written: " << m_Path.string() << ": " << m_ErrorText;
        return false;
    }
    return true;
}

bool CParameterContainer::Open(const std::filesystem::path& path)
{
    Close();
    m_WriteMode = false;
    m_Entries.Clear();
    m_Path = path;
    if (!m_Archive.Open(path))
    {
        LOG_ERROR_(this) << m_Archive.GetErrorText();
        ShowContainerError(path, "This is not a valid ZIP file!");
        return false;
    }
    if (Validate())
    {
        m_Entries.SetReadable(true);
        return true;
    }
    m_Entries.Clear();
    ShowContainerError(path, m_ErrorText);
    return false;
}

bool CParameterContainer::Validate()
{
    std::string text;
    if (!ContainerArchive::ReadMetaData(m_Archive, m_EntrySizeLimit, text, m_ErrorText))
        return false;
    std::string nameSLVP;
    std::string nameAccessControl;
    std::string checksum;
    if (!m_MetaData.Verify(text, nameSLVP, nameAccessControl, checksum))
    {
        m_ErrorText = m_MetaData.GetErrorText();
        return false;
    }
    if (!m_Entries.Read(m_Archive, m_EntrySizeLimit, ENTRY_NAMES, m_ErrorText))
    {
        LOG_ERROR_(this) << m_Path.string() << ": " << m_Archive.GetErrorText();
        return false;
    }
    // A name counts only together with the entry it names.
    if (m_Entries.Held(Text::slvp))
        m_Entries.SetSLVPName(nameSLVP);
    if (m_Entries.Held(Text::accessControlConfig))
        m_Entries.SetAccessControlName(nameAccessControl);

    if (DataChecksum() != checksum)
    {
        m_ErrorText = "Invalid container data checksum!";
        return false;
    }
    return true;
}

bool CParameterContainer::SetParameter(std::string_view text)
{
    m_Entries.Held(Text::parameter) = std::string(text);
    return true;
}

bool CParameterContainer::SetSLVP(std::string_view sourcePath, std::string_view text)
{
    m_Entries.Held(Text::slvp) = std::string(text);
    m_Entries.SetSLVPName(FileTitle(sourcePath));
    m_MetaData.SetNameSLVP(m_Entries.GetSLVPName());
    return true;
}

bool CParameterContainer::Rewrite(std::string_view generator, std::string_view created)
{
    if (!m_Archive.IsOpen())
        return false;
    if (!m_Entries.Readable())
    {
        // Storing a container whose entries were not all read and checked would lose them.
        m_ErrorText = "Only a verified container can be stored again!";
        return false;
    }
    m_Archive.Close();
    m_Entries.SetReadable(false);
    if (!m_Archive.Create(m_Path) || !m_MetaData.Init())
    {
        m_ErrorText = m_Archive.GetErrorText();
        return false;
    }
    m_WriteMode = true;
    m_Generator = generator;
    m_Created = created;

    // What is not written here leaves the held texts too, so that the digest covers exactly what is stored.
    auto& parameter = m_Entries.Held(Text::parameter);
    auto& model = m_Entries.Held(Text::deviceModel);
    auto& slvp = m_Entries.Held(Text::slvp);
    auto& icd = m_Entries.Held(Text::masterICD);
    auto& access = m_Entries.Held(Text::accessControlConfig);
    if (!parameter)
        parameter.emplace();
    if (!model)
        model.emplace();
    m_Archive.Add(PARAMETER, *parameter);
    m_Archive.Add(DEVICE_MODEL, *model);
    if (!m_Entries.GetSLVPName().empty() && slvp && !slvp->empty())
    {
        m_Archive.Add(SLVP, *slvp);
        m_MetaData.SetNameSLVP(m_Entries.GetSLVPName());
    }
    else
        slvp.reset();
    if (!m_Entries.GetAccessControlName().empty() && access && !access->empty())
    {
        m_Archive.Add(ACCESS_CONTROL, *access);
        m_MetaData.SetNameAccessControlConfig(m_Entries.GetAccessControlName());
    }
    else
        access.reset();
    if (icd && !icd->empty())
        m_Archive.Add(MASTER_ICD, *icd);
    else
        icd.reset();
    for (const auto& language : m_Entries.GetLanguages())
        m_Archive.Add(language.entryName, language.text);
    // A failed add above makes the archive refuse its close, so the old file stays.
    return Close();
}
