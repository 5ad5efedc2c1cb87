#pragma once

// A generic container made by the maker's sibling tools: any number of files, each listed in the
// "MetaData" entry with its MD5 digest and optional user data. Opening verifies every listed file;
// the verified contents are what the getters hand out.

#include "containers/CGenericContainer_MetaData.h"
#include "platform/ZipArchive.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CGenericContainer
{
public:
    CGenericContainer() = default;
    CGenericContainer(const CGenericContainer&) = delete;
    CGenericContainer& operator=(const CGenericContainer&) = delete;

    bool OpenContainer(const std::filesystem::path& path);
    // The content of the entry name (ASCII case ignored) up to its first NUL byte. Entries not listed
    // in the MetaData are read as they are; nothing is served from a container that failed to open.
    bool GetFileData(std::string_view name, std::string& text);
    bool GetFileDataByUserData(std::string_view key, std::string_view value, std::string& text);
    bool GetUserData(std::string_view groupName, dt_user_data& pairs) const;
    const std::vector<dt_container_file>& GetFiles() const { return m_MetaData.GetFiles(); }
    // "Internal error in Generic Container:\n", the detail (or "Unknown") and a line feed.
    std::string GetErrorText() const;

    // An archive with an entry, or entries together, declaring more bytes than this is refused.
    void SetEntrySizeLimit(std::uint64_t limit) { m_EntrySizeLimit = limit; }

private:
    bool CheckFiles();

    CGenericContainer_MetaData m_MetaData;
    CZipArchive m_Archive;
    std::string m_ErrorText;
    bool m_Verified = false;
    // The listed files as checked, by archive index.
    std::vector<std::pair<std::size_t, std::string>> m_VerifiedContents;
    std::uint64_t m_EntrySizeLimit = CZipArchive::DEFAULT_ENTRY_LIMIT;
};
