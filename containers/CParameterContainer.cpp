#include "containers/CParameterContainer.h"

#include "datamodel/CMD5.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

#include <cstring>

namespace
{

constexpr const char* METADATA = "MetaData";
constexpr const char* PARAMETER = "Parameter";
constexpr const char* DEVICE_MODEL = "DeviceModel";
constexpr const char* SLVP = "SLVP";
constexpr const char* MASTER_ICD = "MasterICD";
constexpr const char* ACCESS_CONTROL = "DeviceModel_AccessControlConfig";

void ShowContainerError(const std::filesystem::path& path, std::string_view detail)
{
    ShowMessage("Internal Error from ParameterContainer!\nFile: " + path.string() + "\nError Details: " +
                    std::string(detail.empty() ? std::string_view("Unknown") : detail),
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

void CParameterContainer::ClearHeld()
{
    m_Parameter.reset();
    m_DeviceModel.reset();
    m_SLVP.reset();
    m_MasterICD.reset();
    m_AccessControlConfig.reset();
    m_Languages.clear();
    m_SLVPName.clear();
    m_AccessControlName.clear();
}

bool CParameterContainer::Create(const std::filesystem::path& path, std::string_view generator,
                                 std::string_view created)
{
    Close();
    ClearHeld();
    m_Verified = false;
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
    return AddEntry(PARAMETER, text, m_Parameter);
}

bool CParameterContainer::AddDeviceModel(std::string_view text)
{
    return AddEntry(DEVICE_MODEL, text, m_DeviceModel);
}

bool CParameterContainer::AddMasterICD(std::string_view text)
{
    return AddEntry(MASTER_ICD, text, m_MasterICD);
}

bool CParameterContainer::AddDeviceModelLanguage(std::string_view code, std::string_view text)
{
    const std::string name = LanguageEntryName(code);
    std::optional<std::string> held;
    if (!AddEntry(name.c_str(), text, held))
        return false;
    m_Languages.push_back({name, std::string(code), std::move(*held)});
    return true;
}

bool CParameterContainer::AddSLVP(std::string_view sourcePath, std::string_view text)
{
    if (!m_WriteMode)
        return false;
    m_SLVPName = FileTitle(sourcePath);
    m_MetaData.SetNameSLVP(m_SLVPName);
    return AddEntry(SLVP, text, m_SLVP);
}

bool CParameterContainer::AddAccessControlConfig(std::string_view sourcePath, std::string_view text)
{
    if (!m_WriteMode)
        return false;
    m_AccessControlName = FileTitle(sourcePath);
    m_MetaData.SetNameAccessControlConfig(m_AccessControlName);
    return AddEntry(ACCESS_CONTROL, text, m_AccessControlConfig);
}

// Over exactly the texts held, which in writing are the texts added and in reading those verified.
std::string CParameterContainer::DataChecksum() const
{
    std::vector<std::string_view> pieces;
    for (const auto* held : {&m_Parameter, &m_DeviceModel, &m_SLVP, &m_MasterICD, &m_AccessControlConfig})
    {
        if (*held)
            pieces.emplace_back(**held);
    }
    for (const auto& language : m_Languages)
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
        return true;
    }
    m_WriteMode = false;
    m_MetaData.SetChecksumContainerData(DataChecksum());
    m_MetaData.SetGeneratorAndCreated(m_Generator, m_Created);
    std::string text;
    // Without its MetaData the archive is no container: nothing is written then.
    if (!m_MetaData.ToText(text) || !m_Archive.Add(METADATA, text) || !m_Archive.Close())
    {
        m_ErrorText = m_Archive.GetErrorText();
        m_Archive.Abandon();
        LOG_ERROR_(this) << "Container not written: " << m_Path.string() << ": " << m_ErrorText;
        return false;
    }
    return true;
}

bool CParameterContainer::Open(const std::filesystem::path& path)
{
    Close();
    m_WriteMode = false;
    m_Verified = false;
    ClearHeld();
    m_Path = path;
    if (!m_Archive.Open(path))
    {
        LOG_ERROR_(this) << m_Archive.GetErrorText();
        ShowMessage("Internal Error from ParameterContainer!\nFile: " + path.string() +
                        "\nError Details: This is not a valid ZIP file!",
                    MessageButtons::ok, MessageIcon::error);
        return false;
    }
    if (Validate())
    {
        m_Verified = true;
        return true;
    }
    ClearHeld();
    ShowContainerError(path, m_ErrorText);
    return false;
}

// Reads an entry that counts for the data digest. A damaged entry fails the digest, as its text is missing.
bool CParameterContainer::ReadCounted(std::size_t index, std::string& text)
{
    const CZipArchive::ReadResult result = m_Archive.Extract(index, text, m_EntrySizeLimit);
    if (result == CZipArchive::ReadResult::ok)
    {
        CutAtNul(text);
        return true;
    }
    LOG_ERROR_(this) << m_Path.string() << ": " << m_Archive.GetErrorText();
    m_ErrorText = result == CZipArchive::ReadResult::too_large ? m_Archive.GetErrorText() + "!"
                                                              : "Invalid container data checksum!";
    return false;
}

bool CParameterContainer::Validate()
{
    // A lookup that ignores case must find one entry only, or a getter could serve another than the one checked.
    std::string clash;
    if (m_Archive.HasAmbiguousNames(&clash))
    {
        m_ErrorText = "Entry name '" + clash + "' is not unique in the container!";
        return false;
    }

    std::string text;
    const auto metaIndex = m_Archive.Find(METADATA);
    const CZipArchive::ReadResult metaRead =
        metaIndex ? m_Archive.Extract(*metaIndex, text, m_EntrySizeLimit) : CZipArchive::ReadResult::not_found;
    if (metaRead != CZipArchive::ReadResult::ok)
    {
        m_ErrorText = metaRead == CZipArchive::ReadResult::too_large ? m_Archive.GetErrorText() + "!"
                                                                    : "Can not find meta data!";
        return false;
    }
    CutAtNul(text);
    std::string nameSLVP;
    std::string nameAccessControl;
    std::string checksum;
    if (!m_MetaData.Verify(text, nameSLVP, nameAccessControl, checksum))
    {
        m_ErrorText = m_MetaData.GetErrorText();
        return false;
    }

    for (std::size_t i = 0; i < m_Archive.GetEntryCount(); ++i)
    {
        std::string name;
        std::uint64_t size = 0;
        if (!m_Archive.GetEntryInfo(i, name, size))
            continue;
        std::optional<std::string>* held = nullptr;
        if (name == PARAMETER)
            held = &m_Parameter;
        else if (name == DEVICE_MODEL)
            held = &m_DeviceModel;
        else if (name == MASTER_ICD)
            held = &m_MasterICD;
        else if (name == SLVP)
        {
            held = &m_SLVP;
            m_SLVPName = nameSLVP;
        }
        else if (name == ACCESS_CONTROL)
        {
            held = &m_AccessControlConfig;
            m_AccessControlName = nameAccessControl;
        }
        else if (IsLanguageEntryName(name))
        {
            if (!ReadCounted(i, text))
                return false;
            m_Languages.push_back({name, name.substr(14), std::move(text)});
            continue;
        }
        else
            continue;
        if (!ReadCounted(i, text))
            return false;
        *held = std::move(text);
    }

    if (DataChecksum() != checksum)
    {
        m_ErrorText = "Invalid container data checksum!";
        return false;
    }
    return true;
}

bool CParameterContainer::Readable() const
{
    return m_Verified && m_Archive.GetMode() == CZipArchive::Mode::reader;
}

bool CParameterContainer::Get(const std::optional<std::string>& held, std::string& text) const
{
    if (!Readable() || !held)
        return false;
    text = *held;
    return true;
}

bool CParameterContainer::GetSLVP(std::string& name, std::string& text) const
{
    if (!Readable())
        return false;
    name = m_SLVPName;
    return Get(m_SLVP, text);
}

bool CParameterContainer::GetAccessControlConfig(std::string& name, std::string& text) const
{
    if (!Readable())
        return false;
    name = m_AccessControlName;
    return Get(m_AccessControlConfig, text);
}

bool CParameterContainer::GetDeviceModelLanguage(std::string_view code, std::string& text) const
{
    if (!Readable())
        return false;
    for (const auto& language : m_Languages)
    {
        if (CZipArchive::EqualsIgnoringAsciiCase(language.languageCode, code))
        {
            text = language.text;
            return true;
        }
    }
    return false;
}

bool CParameterContainer::GetLanguageEntries(std::vector<dt_container_entry>& list) const
{
    list = m_Languages;
    return !list.empty();
}

bool CParameterContainer::SetParameter(std::string_view text)
{
    m_Parameter = std::string(text);
    return true;
}

bool CParameterContainer::SetSLVP(std::string_view sourcePath, std::string_view text)
{
    m_SLVP = std::string(text);
    m_SLVPName = FileTitle(sourcePath);
    m_MetaData.SetNameSLVP(m_SLVPName);
    return true;
}

bool CParameterContainer::Rewrite(std::string_view generator, std::string_view created)
{
    if (!m_Archive.IsOpen())
        return false;
    if (!Readable())
    {
        // Storing a container whose entries were not all read and checked would lose them.
        m_ErrorText = "Only a verified container can be stored again!";
        return false;
    }
    m_Archive.Close();
    if (!m_Archive.Create(m_Path) || !m_MetaData.Init())
    {
        m_ErrorText = m_Archive.GetErrorText();
        m_Verified = false;
        return false;
    }
    m_Verified = false;
    m_WriteMode = true;
    m_Generator = generator;
    m_Created = created;

    // What is not written here leaves the held texts too, so that the digest covers exactly what is stored.
    if (!m_Parameter)
        m_Parameter.emplace();
    if (!m_DeviceModel)
        m_DeviceModel.emplace();
    m_Archive.Add(PARAMETER, *m_Parameter);
    m_Archive.Add(DEVICE_MODEL, *m_DeviceModel);
    if (!m_SLVPName.empty() && m_SLVP && !m_SLVP->empty())
    {
        m_Archive.Add(SLVP, *m_SLVP);
        m_MetaData.SetNameSLVP(m_SLVPName);
    }
    else
        m_SLVP.reset();
    if (!m_AccessControlName.empty() && m_AccessControlConfig && !m_AccessControlConfig->empty())
    {
        m_Archive.Add(ACCESS_CONTROL, *m_AccessControlConfig);
        m_MetaData.SetNameAccessControlConfig(m_AccessControlName);
    }
    else
        m_AccessControlConfig.reset();
    if (m_MasterICD && !m_MasterICD->empty())
        m_Archive.Add(MASTER_ICD, *m_MasterICD);
    else
        m_MasterICD.reset();
    for (const auto& language : m_Languages)
        m_Archive.Add(language.entryName, language.text);
    // A failed add above makes the archive refuse its close, so the old file stays.
    return Close();
}
