#include "containers/CDeviceContainer.h"

#include "containers/CParameterContainer.h"
#include "datamodel/CMD5.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

namespace
{

constexpr const char* METADATA = "MetaData";
constexpr const char* DEVICE_MODEL = "DeviceModel";
constexpr const char* SLVP = "SLVP";
constexpr const char* MASTER_ICD = "MasterICD";
constexpr const char* ACCESS_CONTROL = "AccessControlConfig";

} // namespace

CDeviceContainer::~CDeviceContainer()
{
    Close();
}

void CDeviceContainer::ClearHeld()
{
    m_DeviceModel.reset();
    m_SLVP.reset();
    m_MasterICD.reset();
    m_AccessControlConfig.reset();
    m_SLVPName.clear();
    m_AccessControlName.clear();
    m_Languages.clear();
}

bool CDeviceContainer::Create(const std::filesystem::path& path, std::string_view generator,
                              std::string_view created)
{
    Close();
    ClearHeld();
    m_Verified = false;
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
        return true;
    }
    m_WriteMode = false;
    m_MetaData.SetChecksumContainerData(GetMD5(m_WriteBuffer));
    std::string text;
    if (!m_MetaData.ToText(text) || !m_Archive.Add(METADATA, text) || !m_Archive.Close())
    {
        m_ErrorText = m_Archive.GetErrorText();
        m_Archive.Abandon();
        LOG_ERROR_(this) << "Container not written: " << m_Path.string() << ": " << m_ErrorText;
        return false;
    }
    return true;
}

bool CDeviceContainer::Open(const std::filesystem::path& path)
{
    Close();
    m_WriteMode = false;
    m_Verified = false;
    ClearHeld();
    if (!m_Archive.Open(path))
    {
        LOG_ERROR_(this) << m_Archive.GetErrorText();
        return false;
    }
    m_Path = path;
    if (Validate())
    {
        m_Verified = true;
        return true;
    }
    ClearHeld();
    ShowMessage("Internal Error from DeviceContainer!\nFile: " + path.string() +
                    "\nError Details: " + (m_ErrorText.empty() ? std::string("Unknown") : m_ErrorText),
                MessageButtons::ok, MessageIcon::error);
    return false;
}

bool CDeviceContainer::Validate()
{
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
    CParameterContainer::CutAtNul(text);
    std::string checksum;
    if (!m_MetaData.Verify(text, checksum))
    {
        m_ErrorText = m_MetaData.GetErrorText();
        return false;
    }
    m_MetaData.GetNameSLVP(m_SLVPName);
    m_MetaData.GetNameAccessControlConfig(m_AccessControlName);

    // The digest runs over the recognised entries in archive order; the pieces are collected once all are read.
    enum class Kind
    {
        model,
        slvp,
        icd,
        access,
        language
    };
    std::vector<std::pair<Kind, std::size_t>> order;
    for (std::size_t i = 0; i < m_Archive.GetEntryCount(); ++i)
    {
        std::string name;
        std::uint64_t size = 0;
        if (!m_Archive.GetEntryInfo(i, name, size))
            continue;
        Kind kind;
        if (name == DEVICE_MODEL)
            kind = Kind::model;
        else if (name == SLVP)
            kind = Kind::slvp;
        else if (name == MASTER_ICD)
            kind = Kind::icd;
        else if (name == ACCESS_CONTROL)
            kind = Kind::access;
        else if (CParameterContainer::IsLanguageEntryName(name))
            kind = Kind::language;
        else
            continue;
        const CZipArchive::ReadResult result = m_Archive.Extract(i, text, m_EntrySizeLimit);
        if (result != CZipArchive::ReadResult::ok)
        {
            LOG_ERROR_(this) << m_Path.string() << ": " << m_Archive.GetErrorText();
            m_ErrorText = result == CZipArchive::ReadResult::too_large ? m_Archive.GetErrorText() + "!"
                                                                      : "Invalid container data checksum!";
            return false;
        }
        CParameterContainer::CutAtNul(text);
        switch (kind)
        {
        case Kind::model:
            m_DeviceModel = std::move(text);
            break;
        case Kind::slvp:
            m_SLVP = std::move(text);
            break;
        case Kind::icd:
            m_MasterICD = std::move(text);
            break;
        case Kind::access:
            m_AccessControlConfig = std::move(text);
            break;
        case Kind::language:
            m_Languages.push_back({name, name.substr(14), std::move(text)});
            order.emplace_back(kind, m_Languages.size() - 1);
            continue;
        }
        order.emplace_back(kind, 0);
    }

    std::vector<std::string_view> pieces;
    for (const auto& [kind, index] : order)
    {
        switch (kind)
        {
        case Kind::model:
            pieces.emplace_back(*m_DeviceModel);
            break;
        case Kind::slvp:
            pieces.emplace_back(*m_SLVP);
            break;
        case Kind::icd:
            pieces.emplace_back(*m_MasterICD);
            break;
        case Kind::access:
            pieces.emplace_back(*m_AccessControlConfig);
            break;
        case Kind::language:
            pieces.emplace_back(m_Languages[index].text);
            break;
        }
    }
    if (CMD5(std::span<const std::string_view>(pieces)).ToString() != checksum)
    {
        m_ErrorText = "Invalid container data checksum!";
        return false;
    }
    return true;
}

bool CDeviceContainer::Readable() const
{
    return m_Verified && m_Archive.GetMode() == CZipArchive::Mode::reader;
}

bool CDeviceContainer::Get(const std::optional<std::string>& held, std::string& text) const
{
    if (!Readable() || !held)
        return false;
    text = *held;
    return true;
}

bool CDeviceContainer::GetSLVP(std::string& name, std::string& text) const
{
    if (!Readable())
        return false;
    name = m_SLVPName;
    return Get(m_SLVP, text);
}

bool CDeviceContainer::GetAccessControlConfig(std::string& name, std::string& text) const
{
    if (!Readable())
        return false;
    name = m_AccessControlName;
    return Get(m_AccessControlConfig, text);
}

bool CDeviceContainer::GetDeviceModelLanguage(std::string_view code, std::string& text) const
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

bool CDeviceContainer::GetLanguageEntries(std::vector<dt_container_entry>& list) const
{
    list = m_Languages;
    return !list.empty();
}
