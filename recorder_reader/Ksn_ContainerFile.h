#pragma once

// One recorder container opened for reading: the "MetaData" entry checked first, then every entry
// read and the data digest over them (in byte order of the names, "MetaData" left out) compared
// with the one the MetaData holds. Only then are its entries served. An archive whose entry names
// clash ignoring letter case, or whose entries declare more bytes than the limit, is refused
// before anything is read.

#include "containers/CContainerFile_MetaData.h"
#include "platform/ZipArchive.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Ksn_ContainerFile
{
public:
    explicit Ksn_ContainerFile(std::uint64_t entrySizeLimit = CZipArchive::DEFAULT_ENTRY_LIMIT)
        : m_EntrySizeLimit(entrySizeLimit)
    {
    }
    Ksn_ContainerFile(const Ksn_ContainerFile&) = delete;
    Ksn_ContainerFile& operator=(const Ksn_ContainerFile&) = delete;
    ~Ksn_ContainerFile() { Close(); }

    // Whether the file begins with "PK".
    bool IsContainer(const std::filesystem::path& path);
    bool OpenContainer(const std::filesystem::path& path);
    // A verified entry by name, ignoring ASCII letter case, up to its first NUL byte.
    bool ReadEntry(std::string_view name, std::string& text) const;
    // Hands a verified entry's text over; a second call finds it empty.
    bool TakeEntry(std::string_view name, std::string& text);
    // The names of all entries but "MetaData", in byte order.
    std::vector<std::string> EntryNames() const;
    // "Internal error in Kestrion Container:\n" + detail (or "Unknown") + "\n".
    std::string GetLastErrorText() const;
    bool Close();

private:
    bool VerifyContainer();
    std::string ContainerDataChecksum() const;
    // The stored name of a verified entry, matched ignoring ASCII letter case; empty when none.
    std::string FindEntry(std::string_view name) const;

    CContainerFile_MetaData m_MetaData;
    CZipArchive m_Archive;
    std::string m_LastError;
    std::map<std::string, std::string> m_Entries;
    bool m_Verified = false;
    std::filesystem::path m_Path;
    std::uint64_t m_EntrySizeLimit;
};
