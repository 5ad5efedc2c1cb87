/*
 * Opens a zip archive and serves its entries from memory once their digest has matched the one in
 * the metadata. Control runs from OpenContainer into VerifyContainer, which fills the entry map
 * and sets the verified flag last. Reading or taking an entry goes through FindEntry, which
 * compares names only while that flag is set. Failures leave their text in one shared string that
 * GetLastErrorText wraps.
 */
#include "recorder_reader/Ksn_ContainerFile.h"

#include "containers/ContainerArchive.h"
#include "datamodel/CMD5.h"
#include "platform/Log.h"

#include <fstream>
#include <span>

bool Ksn_ContainerFile::IsContainer(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        m_LastError = "IsContainer() fails: Can not open file for reading.";
        return false;
    }
    char header[2] = {0, 0};
    file.read(header, 2);
    // A file shorter than two bytes sets the end and fail bits but not bad(), so it passes here
    // and the gcount() test below refuses it for its header.
    if (file.bad())
    {
        m_LastError = "IsContainer() fails: Can not read the file.";
        return false;
    }
    if (file.gcount() == 2 && header[0] == 'P' && header[1] == 'K')
        return true;
    m_LastError = "IsContainer(): File has invalid container file header.";
    return false;
}

bool Ksn_ContainerFile::OpenContainer(const std::filesystem::path& path)
{
    m_Path = path;
    if (!m_Archive.Open(path))
    {
        LOG_ERROR_(this) << m_Archive.GetErrorText();
        m_LastError = "OpenContainer() fails: Failure in OpenZip()\n";
        return false;
    }
    return VerifyContainer();
}

bool Ksn_ContainerFile::VerifyContainer()
{
    // Cleared first, so that each early return below leaves the name lookup switched off.
    m_Verified = false;
    std::string text;
    // The name clashes and the sizes first, then the MetaData entry ("Can not find meta data!").
    if (!ContainerArchive::ReadMetaData(m_Archive, m_EntrySizeLimit, text, m_LastError))
        return false;
    std::string checksum;
    if (!m_MetaData.Verify(text, checksum))
    {
        m_LastError = m_MetaData.GetErrorText();
        return false;
    }
    // emplace keeps a value that is already there, so entries left from an earlier opening would
    // survive and enter the digest.
    m_Entries.clear();
    for (std::size_t i = 0; i < m_Archive.GetEntryCount(); ++i)
    {
        std::string name;
        std::uint64_t size = 0;
        if (!m_Archive.GetEntryInfo(i, name, size))
            continue;
        std::string entry;
        if (!ContainerArchive::ReadText(m_Archive, i, m_EntrySizeLimit, "Invalid container data checksum!",
                                        entry, m_LastError))
        {
            LOG_ERROR_(this) << m_Path.string() << ": " << m_Archive.GetErrorText();
            return false;
        }
        m_Entries.emplace(std::move(name), std::move(entry));
    }
    if (ContainerDataChecksum() != checksum)
    {
        m_LastError = "Invalid container data checksum!";
        return false;
    }
    m_Verified = true;
    return true;
}

// Only the texts are digested, not the names. The map's byte order makes the result independent of
// the order in the archive, and the views point into m_Entries, which must not change until the
// digest is done.
std::string Ksn_ContainerFile::ContainerDataChecksum() const
{
    std::vector<std::string_view> pieces;
    for (const auto& [name, text] : m_Entries)
    {
        if (name != ContainerArchive::METADATA)
            pieces.emplace_back(text);
    }
    return CMD5(std::span<const std::string_view>(pieces)).ToString();
}

std::string Ksn_ContainerFile::FindEntry(std::string_view name) const
{
    if (m_Verified)
    {
        // A verified container's names are unique ignoring case, so the name as stored is the only
        // match: the language lookup asks for each of a container's names without a walk of them all.
        if (const auto exact = m_Entries.find(std::string(name)); exact != m_Entries.end())
            return exact->first;
        // Reached when the letter case differs, as when "devicemodel" is asked for and
        // "DeviceModel" is stored.
        for (const auto& [entryName, text] : m_Entries)
        {
            if (CZipArchive::EqualsIgnoringAsciiCase(entryName, name))
                return entryName;
        }
    }
    return {};
}

bool Ksn_ContainerFile::ReadEntry(std::string_view name, std::string& text) const
{
    const auto entry = m_Entries.find(FindEntry(name));
    if (entry == m_Entries.end())
        return false;
    text = entry->second;
    return true;
}

bool Ksn_ContainerFile::TakeEntry(std::string_view name, std::string& text)
{
    const auto entry = m_Entries.find(FindEntry(name));
    if (entry == m_Entries.end())
        return false;
    // The key stays in the map, so the entry is still found and listed afterwards. A moved-from
    // string has an unspecified value, hence the explicit clear().
    text = std::move(entry->second);
    entry->second.clear();
    return true;
}

std::vector<std::string> Ksn_ContainerFile::EntryNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, text] : m_Entries)
    {
        if (name != ContainerArchive::METADATA)
            names.push_back(name);
    }
    return names;
}

std::string Ksn_ContainerFile::GetLastErrorText() const
{
    return "Internal error in Kestrion Container:\n" +
           (m_LastError.empty() ? std::string("Unknown") : m_LastError) + "\n";
}

bool Ksn_ContainerFile::Close()
{
    // The entries are dropped even when no archive is open and the answer is false.
    m_Verified = false;
    m_Entries.clear();
    if (!m_Archive.IsOpen())
        return false;
    return m_Archive.Close();
}
