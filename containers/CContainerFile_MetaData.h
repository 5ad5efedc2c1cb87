#pragma once

#include "containers/CContainerMetaData.h"

#include <string>
#include <string_view>

// The MetaData of a recorder container: versionSyntax 1, every setter renews the checksum comment.
// The main program writes it; the recorder decoder library verifies it.
class CContainerFile_MetaData : public CContainerMetaData
{
public:
    CContainerFile_MetaData();

    bool Init();
    // Checks an entry text: its checksum comment, checksumContainerData present (given back in
    // checksum) and versionSyntax 1. A text that does not parse fails without an error text.
    bool Verify(std::string_view text, std::string& checksum);
};
