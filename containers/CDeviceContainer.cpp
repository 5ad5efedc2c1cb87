/*
 * Writes and reads device containers through the archive sequence that the base class supplies.
 * Writing runs from Create through the Add calls to Close; each accepted text is also appended to
 * a buffer, and the MD5 of that buffer goes into the closing MetaData. Reading runs through Open,
 * which passes Validate to the sequence as the check to run. Validate verifies the MetaData first,
 * then reads the recognised entries and compares their digest with the recorded one.
 */
#include "containers/CDeviceContainer.h"

#include "containers/ContainerArchive.h"
#include "datamodel/CMD5.h"

namespace
{

using Text = CContainerEntries::Text;

constexpr const char* MODEL_ENTRY = "DeviceModel";
constexpr const char* SLVP_ENTRY = "SLVP";
constexpr const char* ICD_ENTRY = "MasterICD";
constexpr const char* ACCESS_CONTROL_ENTRY = "AccessControlConfig";

// Language variants have no row here, because their entry names are built from a language code at
// run time.
constexpr CContainerEntries::dt_entry_name DEVICE_ENTRY_NAMES[] = {
    {MODEL_ENTRY, Text::deviceModel},
    {SLVP_ENTRY, Text::slvp},
    {ICD_ENTRY, Text::masterICD},
    {ACCESS_CONTROL_ENTRY, Text::accessControlConfig}};

} // namespace

CDeviceContainer::~CDeviceContainer()
{
    // A container still being written is completed here, but the result is lost. A caller who must
    // know whether the file was finished calls Close itself.
    Close();
}

bool CDeviceContainer::Create(const std::filesystem::path& path, std::string_view generator,
                              std::string_view created)
{
    // Close comes before the buffer is cleared, because finishing an earlier container still needs
    // that buffer for its digest.
    Close();
    Entries().Clear();
    m_WriteBuffer.clear();
    if (!m_Sequence.Create(path))
        return false;
    if (!m_MetaData.Init(generator, created))
    {
        // The archive has already been started at this point, so it is given up instead of being
        // left for a later Close to complete.
        m_Sequence.Abandon();
        return false;
    }
    return true;
}

// Only a text that went into the archive enters the digest, so the two cannot disagree.
bool CDeviceContainer::AddEntry(const std::string& name, std::string_view text)
{
    if (!m_Sequence.Add(name, text))
        return false;
    // Only the text is appended, with no name or separator: adding "ab" and then "c" gives the
    // digest of "abc".
    m_WriteBuffer.append(text);
    return true;
}

bool CDeviceContainer::AddDeviceModel(std::string_view text)
{
    return AddEntry(MODEL_ENTRY, text);
}

bool CDeviceContainer::AddMasterICD(std::string_view text)
{
    return AddEntry(ICD_ENTRY, text);
}

bool CDeviceContainer::AddDeviceModelLanguage(std::string_view code, std::string_view text)
{
    return AddEntry(ContainerArchive::LanguageEntryName(code), text);
}

bool CDeviceContainer::AddSLVP(std::string_view sourcePath, std::string_view text)
{
    // Tested before the name is set, so that a call outside writing leaves the MetaData as it was.
    if (!m_Sequence.IsWriting())
        return false;
    m_MetaData.SetNameSLVP(ContainerArchive::FileTitle(sourcePath));
    return AddEntry(SLVP_ENTRY, text);
}

bool CDeviceContainer::AddAccessControlConfig(std::string_view sourcePath, std::string_view text)
{
    if (!m_Sequence.IsWriting())
        return false;
    m_MetaData.SetNameAccessControlConfig(ContainerArchive::FileTitle(sourcePath));
    return AddEntry(ACCESS_CONTROL_ENTRY, text);
}

bool CDeviceContainer::Close()
{
    // The digest has to be set before the sequence receives the MetaData. When nothing is being
    // written, the MetaData keeps its checksum.
    if (m_Sequence.IsWriting())
        m_MetaData.SetChecksumContainerData(GetMD5(m_WriteBuffer));
    return m_Sequence.Close(m_MetaData);
}

bool CDeviceContainer::Open(const std::filesystem::path& path)
{
    Close();
    return m_Sequence.OpenVerified(path, nullptr, [this] { return Validate(); });
}

bool CDeviceContainer::Validate()
{
    std::string text;
    if (!m_Sequence.ReadMetaData(text))
        return false;
    std::string checksum;
    if (!m_MetaData.Verify(text, checksum))
    {
        m_Sequence.SetErrorText(m_MetaData.GetErrorText());
        return false;
    }
    // The names come from the MetaData, whether or not the entries they name are there.
    std::string name;
    m_MetaData.GetNameSLVP(name);
    Entries().SetSLVPName(name);
    m_MetaData.GetNameAccessControlConfig(name);
    Entries().SetAccessControlName(name);

    if (!m_Sequence.ReadEntries(Entries(), DEVICE_ENTRY_NAMES))
        return false;
    // The digest runs over the recognised entries in archive order.
    const std::vector<std::string_view> pieces = Entries().InReadOrder();
    return m_Sequence.CheckDataChecksum(CMD5(std::span<const std::string_view>(pieces)).ToString(), checksum);
}
