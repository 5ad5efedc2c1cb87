/*
 * Gives the shared MetaData class the constants of one container kind, and adds Init to build a
 * fresh checksummed document and Verify to check a text that was read.
 */
#include "containers/CContainerFile_MetaData.h"

namespace
{

// The base class keeps a reference to this object, so it must outlive its users.
const dt_metadata_kind CONTAINER_FILE_METADATA = {
    "CContainerFile_MetaData", "1", "1", "1", "Ksn_ContainerFile Syntax format '", 65, 1, true, false};

} // namespace

CContainerFile_MetaData::CContainerFile_MetaData() : CContainerMetaData(CONTAINER_FILE_METADATA) {}

bool CContainerFile_MetaData::Init()
{
    BuildNew();
    UpdateChecksum();
    return true;
}

bool CContainerFile_MetaData::Verify(std::string_view text, std::string& checksum)
{
    checksum.clear();
    if (!VerifyDocument(text))
        return false;
    // Fetched before the version check, so checksum is filled even when the version is refused.
    if (!GetAttributeValue("checksumContainerData", checksum))
    {
        SetError("Checksum over container data not found");
        return false;
    }
    return CheckVersionSyntax("Missing version syntax item");
}
