/*
 * Gathers one snapshot of texts from the application, its parameter file service and the loaded
 * model into a struct of plain strings, so the caller needs none of them afterwards. The three
 * texts that describe the device start as the localized unknown text and are overwritten only when
 * the model's header can be read. The file path decides the last step: it either yields the two
 * file times or, when empty, is itself replaced by a placeholder.
 */
#include "app/CPropertiesInfo.h"

#include "app/COmnivelApp.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CTimeUtilities.h"
#include "parameterfiles/CFileUtilities.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

dt_properties_info CPropertiesInfo::Collect(const COmnivelApp& app)
{
    const CParameterfileUtilities& files = app.GetParameterfileUtilities();
    const std::string unknown = LoadString(IDS_ORIGIN_UNKNOWN);
    dt_properties_info info;
    info.deviceType = unknown;
    info.typeCode = unknown;
    info.version = unknown;

    info.applicationFolder = app.GetProgramFolder().string();
    info.workingFolder = CFileUtilities::GetCurrentDirectory();
    info.deviceModelFolder = app.GetDeviceModelFolderPath().string();
    // A file that carries its own model, or no model at all, has no model file to name. The
    // service's stored name is left as it is: opening the dialog changes nothing.
    if (!files.IsContainerFile() && files.IsDeviceModelLoaded())
        info.deviceModelFile = files.GetDeviceModelFile().filename().string();

    info.parameterFile = files.GetFilePath().string();
    info.dataOrigin = app.GetDataOriginText();
    if (app.IsDataOriginDevice())
        info.dataOrigin += " S/N: " + app.GetDeviceSerialNumber();

    if (const CDataModelToHMI* model = files.GetModel(); model != nullptr && model->HasDeviceModel())
    {
        // The three device fields change together or not at all; syntax is only there because the
        // call fills it.
        std::string device, versionContent, syntax;
        if (model->GetParameterFileHeader(device, versionContent, syntax))
        {
            info.deviceType = device;
            info.version = versionContent;
            info.typeCode = model->GetTypeCode();
        }
    }

    if (!info.parameterFile.empty())
    {
        const CTimeUtilities times;
        info.created = times.GetFileCreationTime(info.parameterFile);
        info.lastModified = times.GetFileModificationTime(info.parameterFile);
    }
    else
    {
        // The placeholder goes into parameterFile as well, so a caller cannot test that field for
        // empty to learn whether a file is loaded.
        const std::string none = "(" + unknown + ")";
        info.created = none;
        info.lastModified = none;
        info.parameterFile = none;
    }
    return info;
}
