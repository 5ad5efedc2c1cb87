/*
 * Opens an archive, checks its listed files against the digests in the MetaData and hands out
 * contents and user data. OpenContainer verifies the MetaData, then CheckFiles extracts each
 * listed file and keeps the checked bytes with their archive index. GetFileData looks among those
 * kept contents first and extracts from the archive only when the entry is not there. Both
 * GetFileData and GetUserData depend on m_Verified, which is set after the last check has passed.
 */
#include "containers/CGenericContainer.h"

#include "containers/ContainerArchive.h"
#include "datamodel/CMD5.h"
#include "platform/Log.h"

bool CGenericContainer::OpenContainer(const std::filesystem::path& path)
{
    // The state of an earlier opening is dropped first, so that a failure below cannot leave the
    // previous contents available.
    m_Verified = false;
    m_VerifiedContents.clear();
    if (!m_Archive.Open(path))
    {
        LOG_ERROR_(this) << m_Archive.GetErrorText();
        m_ErrorText = "OpenContainer() fails: Failure in OpenZip()\n";
        return false;
    }
    std::string text;
    if (!ContainerArchive::ReadMetaData(m_Archive, m_EntrySizeLimit, text, m_ErrorText))
        return false;
    if (!m_MetaData.Verify(text))
    {
        m_ErrorText = m_MetaData.GetErrorText();
        return false;
    }
    if (!CheckFiles())
        return false;
    m_Verified = true;
    return true;
}

bool CGenericContainer::CheckFiles()
{
    for (const auto& file : m_MetaData.GetFiles())
    {
        const auto index = m_Archive.Find(file.name);
        std::string content;
        // A listed name that the archive lacks becomes not_found without the index being
        // dereferenced, and then fails in the same way as a wrong digest.
        const CZipArchive::ReadResult read =
            index ? m_Archive.Extract(*index, content, m_EntrySizeLimit) : CZipArchive::ReadResult::not_found;
        if (read == CZipArchive::ReadResult::too_large)
        {
            m_ErrorText = m_Archive.GetErrorText() + "!";
            return false;
        }
        // Every byte counts here, a NUL included.
        if (read != CZipArchive::ReadResult::ok || GetMD5(content) != file.checksum)
        {
            if (read != CZipArchive::ReadResult::ok)
            {
                LOG_ERROR_(this) << m_Archive.GetErrorText();
            }
            m_ErrorText = "Invalid files in container!";
            return false;
        }
        m_VerifiedContents.emplace_back(*index, std::move(content));
    }
    return true;
}

bool CGenericContainer::GetFileData(std::string_view name, std::string& text)
{
    if (!m_Verified)
        return false;
    const auto index = m_Archive.Find(name);
    if (!index)
    {
        m_ErrorText = "Could not get data for file '" + std::string(name) + "'!";
        return false;
    }
    for (const auto& [verified, content] : m_VerifiedContents)
    {
        // Comparing indexes instead of names lets a request in different letter case reach the
        // checked copy.
        if (verified == *index)
        {
            text = content;
            // The cut is made on the caller's copy. A five-byte content "ab", NUL, "cd" was
            // digested whole and stays whole here, while the caller gets "ab".
            ContainerArchive::CutAtNul(text);
            return true;
        }
    }
    std::string content;
    if (m_Archive.Extract(*index, content, m_EntrySizeLimit) != CZipArchive::ReadResult::ok)
    {
        // The caller's error text stays as the opening left it; the archive's detail goes to the log.
        LOG_ERROR_(this) << m_Archive.GetErrorText();
        return false;
    }
    ContainerArchive::CutAtNul(content);
    text = std::move(content);
    return true;
}

bool CGenericContainer::GetFileDataByUserData(std::string_view key, std::string_view value, std::string& text)
{
    bool result = false;
    for (const auto& file : m_MetaData.GetFiles())
    {
        for (const auto& [k, v] : file.userData)
        {
            if (k == key && v == value)
            {
                result = GetFileData(file.name, text);
                // This leaves only the loop over the pairs. A later file with the same pair is
                // fetched as well, and the last match decides the result.
                break;
            }
        }
    }
    return result;
}

bool CGenericContainer::GetUserData(std::string_view groupName, dt_user_data& pairs) const
{
    pairs.clear();
    if (m_Verified)
        m_MetaData.GetUserData(groupName, pairs);
    return !pairs.empty();
}

std::string CGenericContainer::GetErrorText() const
{
    return "Internal error in Generic Container:\n" +
           (m_ErrorText.empty() ? std::string("Unknown") : m_ErrorText) + "\n";
}
