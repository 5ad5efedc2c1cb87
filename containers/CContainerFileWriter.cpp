/*
 * Sends each accepted entry straight to m_Sequence and keeps a copy in m_Entries, because the
 * digest needs the texts in name order, which is settled only once the last one is in. Close
 * computes the digest, stores it in m_MetaData and finishes the sequence with it. AddFile and
 * Close refuse unless a Create succeeded before them.
 */
#include "containers/CContainerFileWriter.h"

#include "containers/ContainerArchive.h"
#include "datamodel/CMD5.h"
#include "platform/ZipArchive.h"

#include <vector>

CContainerFileWriter::~CContainerFileWriter()
{
    Abandon();
}

bool CContainerFileWriter::Create(const std::filesystem::path& path, std::string_view generator,
                                  std::string_view created)
{
    // Also drops texts left from an earlier write, which would otherwise enter the new digest.
    Abandon();
    if (!m_Sequence.Create(path))
        return false;
    m_MetaData.Init();
    m_Generator = generator;
    m_Created = created;
    return true;
}

bool CContainerFileWriter::AddFile(std::string_view name, std::string_view text)
{
    if (!m_Sequence.IsWriting())
    {
        m_Sequence.SetErrorText("The container is not open for writing");
        return false;
    }
    const std::string entryName(name);
    if (CZipArchive::EqualsIgnoringAsciiCase(name, ContainerArchive::METADATA))
    {
        m_Sequence.SetErrorText("The entry name '" + entryName +
                                "' is reserved for the container's meta data");
        return false;
    }
    // The map tells "A.xml" and "a.xml" apart, so a lookup by key would miss names that differ
    // only in case.
    for (const auto& [added, ignored] : m_Entries)
    {
        if (CZipArchive::EqualsIgnoringAsciiCase(added, name))
        {
            m_Sequence.SetErrorText("The entry '" + entryName + "' is already in the container");
            return false;
        }
    }
    if (text.find('\0') != std::string_view::npos)
    {
        m_Sequence.SetErrorText("The entry '" + entryName + "' holds a NUL byte");
        return false;
    }
    // Recorded only once the archive has taken the entry, so the digest covers no text that was
    // refused.
    if (!m_Sequence.Add(name, text))
        return false;
    m_Entries.emplace(entryName, text);
    return true;
}

bool CContainerFileWriter::Close()
{
    if (!m_Sequence.IsWriting())
    {
        m_Sequence.SetErrorText("The container is not open for writing");
        return false;
    }
    std::vector<std::string_view> pieces;
    pieces.reserve(m_Entries.size());
    // Entries added as "b", "a", "C" are digested as C, a, b, since upper-case ASCII letters sort
    // before lower-case ones.
    for (const auto& [name, text] : m_Entries)
        pieces.emplace_back(text);
    m_MetaData.SetChecksumContainerData(CMD5(std::span<const std::string_view>(pieces)).ToString());
    m_MetaData.SetGeneratorAndCreated(m_Generator, m_Created);
    // The pieces are views into m_Entries, so it may be emptied only after the digest is computed.
    m_Entries.clear();
    return m_Sequence.Finish(m_MetaData);
}

void CContainerFileWriter::Abandon()
{
    if (m_Sequence.IsWriting())
        m_Sequence.Abandon();
    m_Entries.clear();
}
