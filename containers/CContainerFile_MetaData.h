#pragma once

#include "containers/CContainerMetaData.h"

// The MetaData of a recorder container: versionSyntax 1, every setter renews the checksum comment.
// It is only written here; the recorder decoder library reads it.
class CContainerFile_MetaData : public CContainerMetaData
{
public:
    CContainerFile_MetaData();

    bool Init();
};
