#pragma once

// Writes a container whose MetaData digest covers the other entries in ascending byte order of
// their names (not in archive order), as recorder containers have it. Entries go through the
// container sequence's temporary file: the target is replaced only by a Close that succeeded, and
// a writer destroyed without one leaves the target as it was.

#include "containers/CContainerFile_MetaData.h"
#include "containers/CContainerSequence.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

class CContainerFileWriter
{
public:
    CContainerFileWriter() : m_Sequence("ContainerFile") {}
    CContainerFileWriter(const CContainerFileWriter&) = delete;
    CContainerFileWriter& operator=(const CContainerFileWriter&) = delete;
    // Gives up a write that was not closed.
    ~CContainerFileWriter();

    bool Create(const std::filesystem::path& path, std::string_view generator, std::string_view created);
    // Refuses a name already added (ASCII letter case ignored, as readers look names up), the name
    // of the MetaData and a text holding a NUL byte, which readers would cut short.
    bool AddFile(std::string_view name, std::string_view text);
    // Writes the MetaData with the digest over the entries added and completes the file.
    bool Close();
    // Ends a write without writing anything.
    void Abandon();

    bool IsWriting() const { return m_Sequence.IsWriting(); }
    const std::string& GetErrorText() const { return m_Sequence.GetErrorText(); }

private:
    CContainerFile_MetaData m_MetaData;
    CContainerSequence m_Sequence;
    // The texts added, ordered by name as unsigned bytes: the order the digest covers.
    std::map<std::string, std::string> m_Entries;
    std::string m_Generator;
    std::string m_Created;
};
