#pragma once

// The application as the device access manager sees it, for tests: the device service client and
// model it is handed, command-line passwords, flags and settings in plain members, a clock the
// test moves, every pane update and timer start recorded, and the secured link's login answered
// from a queue.

#include "connection/CDeviceAccessHost.h"

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CFakeDeviceAccessHost : public CDeviceAccessHost
{
public:
    RpcServicesFromDevice::CRpcServicesFromDevice* client = nullptr;
    CDataModelToHMI* model = nullptr;
    CPasswordDialogs* dialogs = nullptr;
    std::optional<std::string> commandLinePassword;
    std::optional<std::string> commandLineConnectionPassword;
    bool refreshBusy = false;
    bool autoRefresh = false;
    std::string connectionType = "LAN";
    bool deviceChoiceMade = false;
    int passwordClearTime = 600000;
    std::chrono::steady_clock::time_point now{};
    // The answers of the secured link's login, in order; no value is no answer at all.
    std::deque<std::optional<int>> loginAnswers;

    std::vector<std::string> loginPasswords;
    std::vector<bool> panes;
    std::vector<bool> refreshBusyAtDialog;
    int clearTimerStarts = 0;
    int autoRefreshSwitches = 0;
    int configLoads = 0;
    // Runs when the manager has the file's configuration loaded.
    std::function<void()> onLoadConfigOfFile;

    RpcServicesFromDevice::CRpcServicesFromDevice* GetConnectedRpcServices() override { return client; }
    CDataModelToHMI* GetDataModel() override { return model; }
    CPasswordDialogs& GetPasswordDialogs() override { return *dialogs; }
    bool HasPassword() const override { return commandLinePassword.has_value(); }
    CSecretText GetPassword() const override { return CSecretText(commandLinePassword.value_or("")); }
    bool HasConnectionPassword() const override { return commandLineConnectionPassword.has_value(); }
    CSecretText GetConnectionPassword() const override
    {
        return CSecretText(commandLineConnectionPassword.value_or(""));
    }
    bool IsRefreshBusy() const override { return refreshBusy; }
    bool BeginRefresh() override { return std::exchange(refreshBusy, true); }
    void EndRefresh() override { refreshBusy = false; }
    bool IsAutoRefreshEnabled() const override { return autoRefresh; }
    void OnAutomaticRefresh() override
    {
        autoRefresh = !autoRefresh;
        ++autoRefreshSwitches;
    }
    std::string GetConnectionType() const override { return connectionType; }
    bool IsDeviceChoiceMade() const override { return deviceChoiceMade; }
    void LoadAccessControlConfigOfFile() override
    {
        ++configLoads;
        if (onLoadConfigOfFile)
            onLoadConfigOfFile();
    }
    int GetPasswordClearTime() const override { return passwordClearTime; }
    std::chrono::steady_clock::time_point Now() const override { return now; }
    void StartPasswordClearTimer() override { ++clearTimerStarts; }
    void UpdateAccessLevelPane(bool unlocked) override { panes.push_back(unlocked); }
    std::optional<int> LoginSecureLink(const CSecretText& password) override
    {
        loginPasswords.emplace_back(password.View());
        if (loginAnswers.empty())
            return std::nullopt;
        const std::optional<int> answer = loginAnswers.front();
        loginAnswers.pop_front();
        return answer;
    }
};
