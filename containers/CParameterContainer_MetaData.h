#pragma once

#include "containers/CContainerMetaData.h"

#include <string>
#include <string_view>

// The MetaData of a parameter container: versionSyntax 2 (1 and 2 are read), every setter renews
// the checksum comment.
class CParameterContainer_MetaData : public CContainerMetaData
{
public:
    CParameterContainer_MetaData();

    bool Init();
    bool Verify(std::string_view text, std::string& nameSLVP, std::string& nameAccessControlConfig,
                std::string& checksumContainerData);
};
