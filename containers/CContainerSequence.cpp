/*
 * Drives one archive through either a write or a read, with m_Writing telling which. A write goes
 * Create, Add, then Finish or Abandon. OpenVerified covers a read: it opens the archive, leaves
 * the checks to a callback that can use ReadMetaData, ReadEntries and CheckDataChecksum, and makes
 * m_Entries readable only if that callback agrees. Close ends whichever of the two is under way.
 */
#include "containers/CContainerSequence.h"

#include "containers/CContainerMetaData.h"
#include "containers/ContainerArchive.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

bool CContainerSequence::Create(const std::filesystem::path& path)
{
    // Cleared first, so that after a failed Create the sequence refuses Add.
    m_Writing = false;
    if (!m_Archive.Create(path))
    {
        m_ErrorText = m_Archive.GetErrorText();
        return false;
    }
    m_Path = path;
    m_Writing = true;
    return true;
}

bool CContainerSequence::Add(std::string_view name, std::string_view text)
{
    if (!m_Writing || !m_Archive.Add(name, text))
    {
        m_ErrorText = m_Writing ? m_Archive.GetErrorText() : "The container is not open for writing";
        return false;
    }
    return true;
}

bool CContainerSequence::Finish(const CContainerMetaData& metaData)
{
    // Writing ends here even if the next step fails, so a failed Finish cannot be followed by more
    // entries.
    m_Writing = false;
    if (!ContainerArchive::AddMetaDataAndClose(m_Archive, metaData, m_ErrorText))
    {
        LOG_ERROR_(this) << "Container not written: " << m_Path.string() << ": " << m_ErrorText;
        return false;
    }
    return true;
}

void CContainerSequence::Abandon()
{
    m_Writing = false;
    m_Archive.Abandon();
}

bool CContainerSequence::Open(const std::filesystem::path& path)
{
    m_Writing = false;
    m_Path = path;
    if (!m_Archive.Open(path))
    {
        // The reason goes only to the log; m_ErrorText is left alone, and OpenVerified puts
        // notZipText there if it has one.
        LOG_ERROR_(this) << m_Archive.GetErrorText();
        return false;
    }
    return true;
}

bool CContainerSequence::ReadMetaData(std::string& text)
{
    return ContainerArchive::ReadMetaData(m_Archive, m_EntrySizeLimit, text, m_ErrorText);
}

bool CContainerSequence::ReadEntries(CContainerEntries& entries,
                                     std::span<const CContainerEntries::dt_entry_name> known)
{
    if (entries.Read(m_Archive, m_EntrySizeLimit, known, m_ErrorText))
        return true;
    // The log gets the archive's own reason, while m_ErrorText keeps the message that Read set for
    // the caller.
    LOG_ERROR_(this) << m_Path.string() << ": " << m_Archive.GetErrorText();
    return false;
}

bool CContainerSequence::CheckDataChecksum(std::string_view computed, std::string_view stored)
{
    if (computed == stored)
        return true;
    m_ErrorText = "Invalid container data checksum!";
    return false;
}

void CContainerSequence::CloseReading()
{
    if (!m_Writing)
        m_Archive.Close();
}

bool CContainerSequence::OpenVerified(const std::filesystem::path& path, const char* notZipText,
                                      const std::function<bool()>& validate)
{
    // Done before opening, so a failed open leaves no texts of the previous container behind.
    m_Entries.Clear();
    if (!Open(path))
    {
        if (notZipText != nullptr)
        {
            m_ErrorText = notZipText;
            ShowError(path);
        }
        return false;
    }
    if (validate())
    {
        m_Entries.SetReadable(true);
        return true;
    }
    // The callback may have read entries before it failed; texts that did not pass are dropped.
    m_Entries.Clear();
    ShowError(path);
    return false;
}

bool CContainerSequence::Close(const CContainerMetaData& metaData)
{
    if (!IsOpen())
        return false;
    // metaData matters only for a write; closing a read ignores it.
    if (m_Writing)
        return Finish(metaData);
    CloseReading();
    // The texts stay in memory, but the getters that need a readable store refuse from here on.
    m_Entries.SetReadable(false);
    return true;
}

void CContainerSequence::ShowError(const std::filesystem::path& path) const
{
    ShowMessage(std::string("Internal Error from ") + m_ContainerName + "!\nFile: " + path.string() +
                    "\nError Details: " + (m_ErrorText.empty() ? std::string("Unknown") : m_ErrorText),
                MessageButtons::ok, MessageIcon::error);
}
