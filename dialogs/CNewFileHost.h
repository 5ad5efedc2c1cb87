#pragma once

// What the new-file sheet, the device configuration dialog and the project engineering dialog
// need of the application: the product lines offered, the model folders and their listing,
// releasing and creating parameter data, the device configuration dialog of a new file, and the
// steps that follow a new or changed configuration (transfer-all flag, recent model, data origin,
// tree, documents, plausibility). The application implements it (dialogs/ui over COmnivelApp);
// tests hand in a fake that records the calls.

#include "parameterfiles/DeviceModelFiles.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;

class CNewFileHost
{
public:
    virtual ~CNewFileHost() = default;

    // ---- The sheet's pages and their models ----
    virtual bool IsProductLineEnabled(int line) const = 0;
    // The folder of the newer family's models.
    virtual std::filesystem::path GetDeviceModelFolder() const = 0;
    // The repository folder of a product (the maker is the application's).
    virtual std::filesystem::path GetModelsFolder(std::string_view product) = 0;
    // The command line's device-model folder, or the default when none was given.
    virtual std::string GetCommandLineModelFolder(const std::string& defaultFolder) const = 0;
    virtual bool ListModels(const std::filesystem::path& folder, int family,
                            std::vector<dt_device_model_file>& list) const = 0;

    // ---- New data ----
    virtual void ReleaseDocumentData() = 0;
    // Loads the model and creates new parameter data for it; reports a failure itself.
    virtual bool NewParameterData(const dt_device_model_file& file) = 0;
    // Runs the device configuration dialog of a new file; true when it ended with OK.
    virtual bool RunNewFileConfiguration() = 0;

    // ---- What follows new or changed data ----
    virtual CDataModelToHMI* GetModel() const = 0;
    virtual bool IsNumericModelVersion() const = 0;
    virtual void SetTransferAllRequired() = 0;
    virtual void SetRecentDeviceModelFile(const std::string& path) = 0;
    virtual int GetDataOrigin() const = 0;
    virtual void SetDataOrigin(int origin) = 0;
    // The device tree of the main frame built anew, with the title.
    virtual void RebuildTree() = 0;
    virtual void CloseAllDocuments() = 0;
    virtual bool HasImplausibleValues() const = 0;
    virtual void SearchImplausibleValues(bool fromCommandLine, bool typeCodeGiven) = 0;
    virtual void SetParametersModified() = 0;

protected:
    CNewFileHost() = default;
    CNewFileHost(const CNewFileHost&) = default;
    CNewFileHost& operator=(const CNewFileHost&) = default;
};
