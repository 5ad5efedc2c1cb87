/*
 * Creates, verifies and rewrites parameter containers while holding their texts in memory. The Add
 * calls write an entry and then keep its text, and Close digests the kept texts into the MetaData,
 * so the held texts must match what was written. Open hands Validate to the sequence, which checks
 * MetaData, entries and digest in that order. To change a stored file, a caller opens it, replaces
 * texts with the setters, which write nothing to the archive, and calls Rewrite, which stores the
 * held texts as a new archive.
 */
#include "containers/CParameterContainer.h"

#include "containers/ContainerArchive.h"
#include "datamodel/CMD5.h"

namespace
{

using Text = CContainerEntries::Text;

constexpr const char* PARAMETER = "Parameter";
constexpr const char* DEVICE_MODEL = "DeviceModel";
constexpr const char* SLVP = "SLVP";
constexpr const char* MASTER_ICD = "MasterICD";
constexpr const char* ACCESS_CONTROL = "DeviceModel_AccessControlConfig";

// The order of these rows is not the digest order; DataChecksum sets that itself.
constexpr CContainerEntries::dt_entry_name ENTRY_NAMES[] = {{PARAMETER, Text::parameter},
                                                            {DEVICE_MODEL, Text::deviceModel},
                                                            {MASTER_ICD, Text::masterICD},
                                                            {SLVP, Text::slvp},
                                                            {ACCESS_CONTROL, Text::accessControlConfig}};

} // namespace

CParameterContainer::~CParameterContainer()
{
    Close();
}

bool CParameterContainer::Create(const std::filesystem::path& path, std::string_view generator,
                                 std::string_view created)
{
    // Close must run before the entries are cleared, because it digests the held texts of a
    // container that is still being written.
    Close();
    Entries().Clear();
    return StartWriting(path, generator, created);
}

// Shared by Create and Rewrite. It leaves the held texts alone, since Rewrite has yet to store
// them.
bool CParameterContainer::StartWriting(const std::filesystem::path& path, std::string_view generator,
                                       std::string_view created)
{
    if (!m_Sequence.Create(path))
        return false;
    if (!m_MetaData.Init())
    {
        m_Sequence.Abandon();
        return false;
    }
    // Both values wait here until Close, which sets them in the MetaData after the data checksum.
    m_Generator = generator;
    m_Created = created;
    return true;
}

bool CParameterContainer::AddEntry(const std::string& name, std::string_view text,
                                   std::optional<std::string>& held)
{
    if (!m_Sequence.Add(name, text))
        return false;
    // Kept only after the archive took the text, so a refused one does not enter the digest.
    held = std::string(text);
    return true;
}

bool CParameterContainer::AddParameter(std::string_view text)
{
    return AddEntry(PARAMETER, text, Entries().Held(Text::parameter));
}

bool CParameterContainer::AddDeviceModel(std::string_view text)
{
    return AddEntry(DEVICE_MODEL, text, Entries().Held(Text::deviceModel));
}

bool CParameterContainer::AddMasterICD(std::string_view text)
{
    return AddEntry(MASTER_ICD, text, Entries().Held(Text::masterICD));
}

bool CParameterContainer::AddDeviceModelLanguage(std::string_view code, std::string_view text)
{
    const std::string name = ContainerArchive::LanguageEntryName(code);
    std::optional<std::string> held;
    if (!AddEntry(name, text, held))
        return false;
    // AddEntry fills held whenever it returns true, so the optional has a value here.
    Entries().AddLanguage({name, std::string(code), std::move(*held)});
    return true;
}

bool CParameterContainer::AddSLVP(std::string_view sourcePath, std::string_view text)
{
    // Tested before the names are set; otherwise a refused call would rename the page of a
    // container opened for reading.
    if (!m_Sequence.IsWriting())
        return false;
    Entries().SetSLVPName(ContainerArchive::FileTitle(sourcePath));
    m_MetaData.SetNameSLVP(Entries().GetSLVPName());
    return AddEntry(SLVP, text, Entries().Held(Text::slvp));
}

bool CParameterContainer::AddAccessControlConfig(std::string_view sourcePath, std::string_view text)
{
    if (!m_Sequence.IsWriting())
        return false;
    Entries().SetAccessControlName(ContainerArchive::FileTitle(sourcePath));
    m_MetaData.SetNameAccessControlConfig(Entries().GetAccessControlName());
    return AddEntry(ACCESS_CONTROL, text, Entries().Held(Text::accessControlConfig));
}

// Over exactly the texts held, in a fixed order whatever the archive order, the language variants last.
std::string CParameterContainer::DataChecksum() const
{
    std::vector<std::string_view> pieces;
    for (const Text which :
         {Text::parameter, Text::deviceModel, Text::slvp, Text::masterICD, Text::accessControlConfig})
    {
        // An unset slot is skipped. With parameter "a", page "c" and one language text "d" held,
        // the pieces are "a", "c", "d", even if the page was added first.
        if (const auto& held = Entries().Held(which))
            pieces.emplace_back(*held);
    }
    for (const auto& language : Entries().GetLanguages())
        pieces.emplace_back(language.text);
    return CMD5(std::span<const std::string_view>(pieces)).ToString();
}

bool CParameterContainer::Close()
{
    if (m_Sequence.IsWriting())
    {
        // These changes belong to writing alone and must precede the sequence's Close, which takes
        // the finished MetaData.
        m_MetaData.SetChecksumContainerData(DataChecksum());
        m_MetaData.SetGeneratorAndCreated(m_Generator, m_Created);
    }
    return m_Sequence.Close(m_MetaData);
}

bool CParameterContainer::Open(const std::filesystem::path& path)
{
    Close();
    return m_Sequence.OpenVerified(path, "This is not a valid ZIP file!", [this] { return Validate(); });
}

bool CParameterContainer::Validate()
{
    std::string text;
    if (!m_Sequence.ReadMetaData(text))
        return false;
    std::string nameSLVP;
    std::string nameAccessControl;
    std::string checksum;
    if (!m_MetaData.Verify(text, nameSLVP, nameAccessControl, checksum))
    {
        m_Sequence.SetErrorText(m_MetaData.GetErrorText());
        return false;
    }
    if (!m_Sequence.ReadEntries(Entries(), ENTRY_NAMES))
        return false;
    // A name counts only together with the entry it names.
    if (Entries().Held(Text::slvp))
        Entries().SetSLVPName(nameSLVP);
    if (Entries().Held(Text::accessControlConfig))
        Entries().SetAccessControlName(nameAccessControl);
    return m_Sequence.CheckDataChecksum(DataChecksum(), checksum);
}

// Replaces the held text only; the file keeps the old one until Rewrite.
bool CParameterContainer::SetParameter(std::string_view text)
{
    Entries().Held(Text::parameter) = std::string(text);
    return true;
}

// An empty text, or a path that yields an empty title, makes the next Rewrite leave the page out.
bool CParameterContainer::SetSLVP(std::string_view sourcePath, std::string_view text)
{
    Entries().Held(Text::slvp) = std::string(text);
    Entries().SetSLVPName(ContainerArchive::FileTitle(sourcePath));
    m_MetaData.SetNameSLVP(Entries().GetSLVPName());
    return true;
}

bool CParameterContainer::Rewrite(std::string_view generator, std::string_view created)
{
    if (!m_Sequence.IsOpen())
        return false;
    if (!Entries().Readable())
    {
        // Storing a container whose entries were not all read and checked would lose them.
        m_Sequence.SetErrorText("Only a verified container can be stored again!");
        return false;
    }
    // Reading ends first because the new archive goes to the same path. The texts to be stored are
    // already in memory.
    m_Sequence.CloseReading();
    // Withdrawn before StartWriting, so that the early return below leaves it off as well.
    Entries().SetReadable(false);
    if (!StartWriting(m_Sequence.GetPath(), generator, created))
        return false;

    // What is not written here leaves the held texts too, so that the digest covers exactly what is stored.
    auto& parameter = Entries().Held(Text::parameter);
    auto& model = Entries().Held(Text::deviceModel);
    auto& slvp = Entries().Held(Text::slvp);
    auto& icd = Entries().Held(Text::masterICD);
    auto& access = Entries().Held(Text::accessControlConfig);
    // The parameter document and the device model are always stored, if need be as empty entries.
    // Filling the slot keeps the held texts in step with the archive.
    if (!parameter)
        parameter.emplace();
    if (!model)
        model.emplace();
    m_Sequence.Add(PARAMETER, *parameter);
    m_Sequence.Add(DEVICE_MODEL, *model);
    // The page needs both a name and a text that is not empty: a text "x" with no name is dropped,
    // and its slot is reset so that DataChecksum skips it.
    if (!Entries().GetSLVPName().empty() && slvp && !slvp->empty())
    {
        m_Sequence.Add(SLVP, *slvp);
        // StartWriting has built a new MetaData document, so the name is set again even if SetSLVP
        // did so before.
        m_MetaData.SetNameSLVP(Entries().GetSLVPName());
    }
    else
        slvp.reset();
    if (!Entries().GetAccessControlName().empty() && access && !access->empty())
    {
        m_Sequence.Add(ACCESS_CONTROL, *access);
        m_MetaData.SetNameAccessControlConfig(Entries().GetAccessControlName());
    }
    else
        access.reset();
    // The master ICD has no source name, so its text alone decides whether it is stored.
    if (icd && !icd->empty())
        m_Sequence.Add(MASTER_ICD, *icd);
    else
        icd.reset();
    // Language variants are stored under the entry names they were held with, empty texts
    // included, just as DataChecksum counts them.
    for (const auto& language : Entries().GetLanguages())
        m_Sequence.Add(language.entryName, language.text);
    // A failed add above makes the archive refuse its close, so the old file stays.
    return Close();
}
