/*
 * Supplies the format constants of the device container's MetaData, sets generator and created on
 * a new document, and checks one that was read.
 */
#include "containers/CDeviceContainer_MetaData.h"

namespace
{

const dt_metadata_kind DEVICE_CONTAINER_METADATA = {
    "CDeviceContainer_MetaData", "2", "1", "2", "Syntax format '", 65, 1, false, false};

} // namespace

CDeviceContainer_MetaData::CDeviceContainer_MetaData() : CContainerMetaData(DEVICE_CONTAINER_METADATA) {}

bool CDeviceContainer_MetaData::Init(std::string_view generator, std::string_view created)
{
    BuildNew();
    SetAttributeValue("generator", generator);
    SetAttributeValue("created", created);
    return true;
}

bool CDeviceContainer_MetaData::Verify(std::string_view text, std::string& checksumContainerData)
{
    if (!VerifyDocument(text))
        return false;
    // The checksum is filled in before the version check, so the caller may use it only when
    // Verify returns true.
    if (!GetAttributeValue("checksumContainerData", checksumContainerData))
    {
        SetError("Container data checksum not found");
        return false;
    }
    return CheckVersionSyntax(nullptr);
}
