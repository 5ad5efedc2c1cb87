/*
 * Test doubles that answer queries from public fields set by the test and log commands as short
 * texts in one vector, so a test can compare the whole sequence at once. Queries leave no entry
 * there. The fake recorded list can be pointed at the host, and its restore then lands in the same
 * vector, which shows where it fell among the host's calls. The pointers to model and host are
 * plain, so their targets must outlive their use.
 */
#pragma once

// The application as the new-file sheet and the configuration dialogs see it, recording every
// call in order; a model the test owns, listings per folder and family.

#include "dialogs/CNewFileHost.h"
#include "dialogs/CRecordedValuesEdit.h"

#include <map>
#include <string>
#include <vector>

class CFakeNewFileHost : public CNewFileHost
{
public:
    bool IsProductLineEnabled(int line) const override
    {
        return line == 2 || line == 4 || ((line == 0 || line == 1) && !oemLibrary);
    }
    std::filesystem::path GetDeviceModelFolder() const override { return "/models/Kestrion/"; }
    std::filesystem::path GetModelsFolder(std::string_view product) override
    {
        return "/models/" + std::string(product) + "/";
    }
    std::string GetCommandLineModelFolder(const std::string& defaultFolder) const override
    {
        return commandLineFolder.empty() ? defaultFolder : commandLineFolder;
    }
    bool ListModels(const std::filesystem::path& folder, int family,
                    std::vector<dt_device_model_file>& list) const override
    {
        // Clearing first makes an unknown folder or family yield an empty list and false instead
        // of leftovers from an earlier call.
        list.clear();
        // The key holds the folder as exact text, so a listing stored under "/models/X/" is not
        // found for "/models/X".
        if (auto found = listings.find({folder.string(), family}); found != listings.end())
            list = found->second;
        return !list.empty();
    }
    void ReleaseDocumentData() override { calls.push_back("release"); }
    bool NewParameterData(const dt_device_model_file& file) override
    {
        // Logged before the outcome is returned, so a failing run still shows the call.
        calls.push_back("new " + file.fullPath.string());
        return newDataSucceeds;
    }
    bool RunNewFileConfiguration() override
    {
        calls.push_back("configuration");
        return configurationOk;
    }
    CDataModelToHMI* GetModel() const override { return model; }
    bool IsNumericModelVersion() const override { return numericVersion; }
    void SetTransferAllRequired() override { calls.push_back("transfer all"); }
    void SetRecentDeviceModelFile(const std::string& path) override { calls.push_back("recent " + path); }
    int GetDataOrigin() const override { return dataOrigin; }
    void SetDataOrigin(int origin) override
    {
        dataOrigin = origin;
        calls.push_back("origin " + std::to_string(origin));
    }
    void RebuildTree() override { calls.push_back("tree"); }
    void CloseAllDocuments() override { calls.push_back("close all"); }
    bool HasImplausibleValues() const override
    {
        if (implausibleAnswers.empty())
            return false;
        // Copied out before the erase, since front() of a vector<bool> is a proxy into the storage
        // about to shift.
        const bool answer = implausibleAnswers.front();
        implausibleAnswers.erase(implausibleAnswers.begin());
        return answer;
    }
    void SearchImplausibleValues(bool fromCommandLine, bool typeCodeGiven) override
    {
        // The flags print as 0 or 1 without a gap: true and false give "search 10".
        calls.push_back("search " + std::to_string(fromCommandLine) + std::to_string(typeCodeGiven));
    }
    void SetParametersModified() override { calls.push_back("modified"); }

    bool oemLibrary = false;
    std::string commandLineFolder;
    std::map<std::pair<std::string, int>, std::vector<dt_device_model_file>> listings;
    bool newDataSucceeds = true;
    bool configurationOk = true;
    CDataModelToHMI* model = nullptr;
    bool numericVersion = false;
    int dataOrigin = 0;
    // Answers of HasImplausibleValues in order; false once they are used up.
    mutable std::vector<bool> implausibleAnswers;
    std::vector<std::string> calls;
};

class CFakeRecordedList : public CRecordedValueList
{
public:
    bool HasChangedRecordedValues() const override { return changed; }
    bool IsFileValueConfirmed() const override { return fileConfirmed; }
    void RestoreRecordedValues() override
    {
        ++restores;
        // Without a host the restore is just counted.
        if (host != nullptr)
            host->calls.push_back("restore");
    }

    bool changed = false;
    bool fileConfirmed = false;
    int restores = 0;
    CFakeNewFileHost* host = nullptr;
};
