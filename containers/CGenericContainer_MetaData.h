#pragma once

#include "containers/CContainerMetaData.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using dt_user_data = std::vector<std::pair<std::string, std::string>>;

// One file listed in a generic container's MetaData.
struct dt_container_file
{
    std::string name;      // entry name in the archive (UTF-8)
    std::string checksum;  // MD5 hex digest of the entry's whole content
    dt_user_data userData; // (key, value) pairs in attribute order
};

// The MetaData of a generic container, which this program only reads: the element comes first (no
// declaration), a 64-byte tail without line break, versionSyntax 3, and a list of files.
class CGenericContainer_MetaData : public CContainerMetaData
{
public:
    CGenericContainer_MetaData();

    bool Verify(std::string_view text);
    const std::vector<dt_container_file>& GetFiles() const { return m_Files; }
    // The pairs of every container-level user-data group named groupName; true when any were found.
    bool GetUserData(std::string_view groupName, dt_user_data& pairs) const;

private:
    bool ReadFileList();

    std::vector<dt_container_file> m_Files;
};
