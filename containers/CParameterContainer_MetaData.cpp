/*
 * Supplies the format constants of the parameter container's MetaData, gives a new document its
 * first checksum, and checks a read one before handing out its names and data checksum.
 */
#include "containers/CParameterContainer_MetaData.h"

namespace
{

const dt_metadata_kind PARAMETER_CONTAINER_METADATA = {
    "CParameterContainer_MetaData", "2", "1", "2", "ParameterContainer Syntax format '", 65, 1, true, true};

} // namespace

CParameterContainer_MetaData::CParameterContainer_MetaData()
    : CContainerMetaData(PARAMETER_CONTAINER_METADATA)
{
}

bool CParameterContainer_MetaData::Init()
{
    BuildNew();
    UpdateChecksum();
    return true;
}

bool CParameterContainer_MetaData::Verify(std::string_view text, std::string& nameSLVP,
                                          std::string& nameAccessControlConfig,
                                          std::string& checksumContainerData)
{
    if (!VerifyDocument(text))
        return false;
    if (!GetAttributeValue("checksumContainerData", checksumContainerData))
    {
        SetError("Checksum over container data not found");
        return false;
    }
    if (!CheckVersionSyntax("Missing version syntax item"))
        return false;
    // The results are not tested, so a missing name does not make the check fail. Both names are
    // fetched only after every check has passed.
    GetNameSLVP(nameSLVP);
    GetNameAccessControlConfig(nameAccessControlConfig);
    return true;
}
