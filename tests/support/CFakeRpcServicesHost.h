/*
 * Gives the device service client its settings and keeps what the client reports back in vectors,
 * in the order received. For a progress dialog the host creates one record, keeps a reference in
 * dialogs and passes another to the dialog it returns, so a test can read what happened after the
 * client has destroyed the dialog. Message pumps and Cancel polls are counted instead of timed,
 * which lets a test place an event at an exact step.
 */
#pragma once

// The application as the device service client sees it, for tests: settings in plain members,
// every report recorded, the message pump and the connection check scriptable, and progress
// dialogs that record what was asked of them and report Cancel after a given number of polls.

#include "connection/CRpcServicesHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// One reported call. AddDiagnosticEntry fills it by position, so the fields have to keep this
// order.
struct dt_diagnostic_entry
{
    int code;
    std::string methodName;
    int elapsedMs;
    std::string details;
};

// Filled partly by the host at creation and partly by the dialog in use. showProgressBar starts as
// true, so it tells something only once created is set.
struct dt_progress_record
{
    std::string caption;
    std::string message;
    int animation = 0;
    bool showCancel = false;
    bool created = false;
    bool showProgressBar = true;
    int polls = 0;
    bool destroyed = false;
    std::vector<int> positions;
};

class CFakeProgressDialog : public CProgressDialog
{
public:
    CFakeProgressDialog(std::shared_ptr<dt_progress_record> record, int cancelAfterPolls)
        : m_Record(std::move(record)), m_CancelAfterPolls(cancelAfterPolls)
    {
    }
    // Lets a test see that the client let go of its dialog. The write is valid because the dialog
    // shares ownership of the record.
    ~CFakeProgressDialog() override { m_Record->destroyed = true; }
    void SetParamFlag(bool showCancel) override { m_Record->showCancel = showCancel; }
    void CreateDialog(bool showProgressBar) override
    {
        m_Record->created = true;
        m_Record->showProgressBar = showProgressBar;
    }
    void SetPos(int percent) override { m_Record->positions.push_back(percent); }
    // Can count although it is const, as the count lies in the record and not in the dialog. With
    // a limit of 3, polls 1 and 2 return false, and poll 3 and later ones true. Limits 0 and 1
    // both cancel at the first poll, and a negative one never does.
    bool IsCancelled() const override
    {
        ++m_Record->polls;
        return m_CancelAfterPolls >= 0 && m_Record->polls >= m_CancelAfterPolls;
    }

private:
    std::shared_ptr<dt_progress_record> m_Record;
    int m_CancelAfterPolls;
};

class CFakeRpcServicesHost : public CRpcServicesHost
{
public:
    int deviceServiceTimeout = 60000;
    int tcpIpPort = 52152;
    int erpcProxyPort = 52164;
    int tml3SlProxyPort = 52158;
    std::string connectionType = "LAN";
    bool tml3SlModbusUsed = false;
    std::size_t replyLimit = 64u << 20;
    // The shift happens in unsigned int before the value is widened: 256 << 20 is 268435456 and
    // fits in 32 bits, but 4096 << 20 would wrap to 0. A larger default needs a 64-bit operand.
    std::uint64_t transferLimit = 256u << 20;
    std::size_t eventCacheLimit = 20000;
    CDataModelToHMI* model = nullptr;
    // Independent of linkUp and connectionState: IsConnected, IsLinkUp and CheckConnectionState
    // each read their own member, so a test that drops the connection sets each one it needs.
    bool connected = true;
    bool silent = false;
    bool serviceInfo = false;
    bool linkUp = true;
    bool diagnosticWindowOpen = false;
    bool connectionState = true;
    // Polls of the progress dialogs until they report Cancel; -1 never.
    int cancelAfterPolls = -1;
    // Runs on every pump with its number, counted from 1.
    std::function<void(int)> onPump;

    std::vector<int> animations;
    std::vector<int> lastCallResults;
    std::vector<dt_diagnostic_entry> diagnostics;
    std::vector<std::shared_ptr<dt_progress_record>> dialogs;
    std::vector<bool> waitCursor;
    int pumps = 0;
    int connectionChecks = 0;

    int GetDeviceServiceTimeout() const override { return deviceServiceTimeout; }
    int GetTcpIpPort() const override { return tcpIpPort; }
    int GetErpcProxyPort() const override { return erpcProxyPort; }
    int GetTml3SlProxyPort() const override { return tml3SlProxyPort; }
    std::string GetConnectionType() const override { return connectionType; }
    bool IsTml3SlModbusUsed() const override { return tml3SlModbusUsed; }
    std::size_t GetDeviceServiceReplyLimit() const override { return replyLimit; }
    std::uint64_t GetDeviceTransferLimit() const override { return transferLimit; }
    std::size_t GetEventRecordCacheLimit() const override { return eventCacheLimit; }
    CDataModelToHMI* GetDataModel() override { return model; }
    bool IsConnected() const override { return connected; }
    bool IsSilent() const override { return silent; }
    bool IsServiceInfoMode() const override { return serviceInfo; }

    void SetActivityAnimation(int progress) override { animations.push_back(progress); }
    void PumpPendingMessage() override
    {
        // Raised before the callback, so the first pump passes 1. The callback may change the
        // host's members, for example clear connectionState at pump 3 to break a call under way.
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
    bool CheckConnectionState() override
    {
        ++connectionChecks;
        return connectionState;
    }
    std::unique_ptr<CProgressDialog> CreateProgressDialog(const std::string& caption,
                                                          const std::string& message, int animation) override
    {
        auto record = std::make_shared<dt_progress_record>();
        record->caption = caption;
        record->message = message;
        record->animation = animation;
        // The order of creation is the order in the list, so dialogs.back() is the latest one.
        dialogs.push_back(record);
        // The poll limit is copied into the dialog here; changing cancelAfterPolls later affects
        // only dialogs created afterwards.
        return std::make_unique<CFakeProgressDialog>(record, cancelAfterPolls);
    }

    // Keeps the whole sequence, so a final false shows that the cursor was restored.
    void SetWaitCursor(bool waiting) override { waitCursor.push_back(waiting); }

    void SetLastCallResult(int code) override { lastCallResults.push_back(code); }
    void AddDiagnosticEntry(int code, const std::string& methodName, int elapsedMs,
                            const std::string& details) override
    {
        diagnostics.push_back({code, methodName, elapsedMs, details});
    }
    bool IsLinkUp() const override { return linkUp; }
    bool IsDiagnosticWindowOpen() const override { return diagnosticWindowOpen; }
};
