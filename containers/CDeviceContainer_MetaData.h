#pragma once

#include "containers/CContainerMetaData.h"

#include <string>
#include <string_view>

// The MetaData of a device container: generator and created are set at Init, and only
// SetChecksumContainerData renews the checksum comment.
class CDeviceContainer_MetaData : public CContainerMetaData
{
public:
    CDeviceContainer_MetaData();

    bool Init(std::string_view generator, std::string_view created);
    // A missing versionSyntax fails without an error text of its own.
    bool Verify(std::string_view text, std::string& checksumContainerData);
};
