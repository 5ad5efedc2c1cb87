/*
 * Adapts the application object to the host interface the dialogs work with, so that they need not
 * know COmnivelApp. A forward declaration is enough here because the forwarding bodies are in the
 * source file, which includes the full type.
 */
#pragma once

// The application as the new-file sheet and the configuration dialogs see it. The device
// configuration dialog of a new file is run by the caller's function.

#include "dialogs/CNewFileHost.h"

#include <functional>

class COmnivelApp;

class CAppNewFileHost : public CNewFileHost
{
public:
    // The function is kept as long as the host, so whatever it captures must still exist whenever
    // RunNewFileConfiguration is called.
    CAppNewFileHost(COmnivelApp& app, std::function<bool()> runConfiguration)
        : m_App(app), m_RunConfiguration(std::move(runConfiguration))
    {
    }

    bool IsProductLineEnabled(int line) const override;
    std::filesystem::path GetDeviceModelFolder() const override;
    std::filesystem::path GetModelsFolder(std::string_view product) override;
    std::string GetCommandLineModelFolder(const std::string& defaultFolder) const override;
    bool ListModels(const std::filesystem::path& folder, int family,
                    std::vector<dt_device_model_file>& list) const override;
    void ReleaseDocumentData() override;
    bool NewParameterData(const dt_device_model_file& file) override;
    bool RunNewFileConfiguration() override;
    CDataModelToHMI* GetModel() const override;
    bool IsNumericModelVersion() const override;
    void SetTransferAllRequired() override;
    void SetRecentDeviceModelFile(const std::string& path) override;
    int GetDataOrigin() const override;
    void SetDataOrigin(int origin) override;
    void RebuildTree() override;
    void CloseAllDocuments() override;
    bool HasImplausibleValues() const override;
    void SearchImplausibleValues(bool fromCommandLine, bool typeCodeGiven) override;
    void SetParametersModified() override;

private:
    // Held by reference and not owned; the application must outlive this object.
    COmnivelApp& m_App;
    // May be empty, in which case RunNewFileConfiguration returns false.
    std::function<bool()> m_RunConfiguration;
};
