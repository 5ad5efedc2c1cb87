#pragma once

// The door through which the program does IEC 61850 work on the current device and parameter
// file: the ICD and IID texts, the example SCD, sending the configuration an SCD holds for this
// device, and the SCL schema version. It also names the log's contexts and codes for the send
// dialog and its report. Created on the stack for one action.

#include "connection/TcpIpConfiguration.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class COmnivelApp;
class CIEC61850ConfigurationCheck;

class CIEC61850_Support
{
public:
    // The windowed send: shows the check as the send dialog; true when the user chose to send.
    using dt_send_dialog = std::function<bool(CIEC61850ConfigurationCheck&)>;

    explicit CIEC61850_Support(COmnivelApp& app);
    virtual ~CIEC61850_Support() = default;
    CIEC61850_Support(const CIEC61850_Support&) = delete;
    CIEC61850_Support& operator=(const CIEC61850_Support&) = delete;

    const std::vector<std::string>& GetSupportedVersions() const { return *m_supportedVersions; }
    static std::string GetContextName(int context);
    static std::string GetMessageText(int code, const std::string& detail);
    // Context name, message text and entry text of the log's first Error; empty without one.
    std::string GetFirstErrorText() const;
    // One "<edition> (*.<ext>)|*.<ext>|" per extension and distinct version, then "| ".
    std::string BuildFileFilter(const std::vector<std::string>& extensions) const;
    bool SetSclVersion(const std::string& version);
    // The version is one of the editions table.
    static bool IsKnownVersion(const std::string& version);

    // clearLog false keeps what the log holds, so a check that makes the ICD inside it keeps its
    // own messages.
    bool CreateICDAndIIDText(const std::string& version, std::string& icdText, std::string& iidText,
                             bool clearLog = true);
    bool CreateSCDExampleText(const std::string& version, std::string& text);
    bool ReadDeviceTcpIpConfiguration(RpcServicesFromDevice::TcpIpConfiguration& configuration);

    bool WriteICDDataToFile();
    bool WriteSCDExample(std::string path) { return WriteSCDExampleDataToFile(path); }
    // An empty path asks for one.
    bool WriteSCDExampleDataToFile(const std::string& path);
    // An empty SCD path is the windowed send through the dialog given with SetSendDialog.
    bool SendSCDConfigurationToDevice(const std::string& scdPath, const std::string& version);
    void SetSendDialog(dt_send_dialog dialog) { m_sendDialog = std::move(dialog); }

    COmnivelApp& GetApp() const { return m_app; }

private:
    // Writes a non-empty text through a temporary file renamed over the target.
    static bool WriteTextFile(const std::string& path, const std::string& text, const char* function);

    COmnivelApp& m_app;
    // The library's list, which lives for the whole process.
    const std::vector<std::string>* m_supportedVersions = nullptr;
    dt_send_dialog m_sendDialog;
};

// The zlib stream of a text as the device takes it: compressed at the default level into a buffer
// sized by ZlibCompressBound; an empty text gives the stream of nothing. False when zlib fails.
bool CompressForDevice(std::string_view text, std::string& stream);
