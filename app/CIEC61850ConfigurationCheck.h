#pragma once

// What the send-configuration dialog checks, enables and reports, without a window: it loads an
// SCD, checks it against the schema of the current edition, makes the device's ICD and IID and
// extracts this device's configuration; it keeps the log rows it shows and builds the text
// report. In batch mode the support object drives it without a dialog.

#include "iec61850/SclTypes.h"

#include <string>
#include <vector>

class CIEC61850_Support;

class CIEC61850ConfigurationCheck
{
public:
    // What the last check produced for this device; empty until a check extracted a configuration.
    struct dt_device_config
    {
        bool ok = false;
        bool hasPayload = false;
        std::string configurationText;
        std::string extensionText;
        SclRows rows;
    };

    // What the dialog enables after a check.
    struct dt_controls
    {
        bool failureNote = false;
        bool sendAnyway = false;
        bool ok = false;
        bool details = false;
        bool saveLogging = false;
    };

    // Suspends the application's automatic refresh while it exists.
    CIEC61850ConfigurationCheck(CIEC61850_Support& support, std::string ipAddress, bool interactive);
    ~CIEC61850ConfigurationCheck();
    CIEC61850ConfigurationCheck(const CIEC61850ConfigurationCheck&) = delete;
    CIEC61850ConfigurationCheck& operator=(const CIEC61850ConfigurationCheck&) = delete;

    // Loads the file and makes the version it declares current; the edition entry to select.
    int SelectFile(const std::string& path);
    // An empty path means the current one; a non-empty version is made current first.
    bool LoadAndValidate(const std::string& path, const std::string& version);
    // The controls after the last check; sendAnywayChecked is the state of the check box.
    dt_controls GetControls(bool sendAnywayChecked) const;

    const dt_device_config& GetDeviceConfig() const { return m_deviceConfig; }
    const std::vector<SclLogEntry>& GetLogEntries() const { return m_logEntries; }
    const std::string& GetScdPath() const { return m_scdPath; }
    const std::string& GetIpAddress() const { return m_ipAddress; }
    bool IsFailed() const { return m_failed; }
    CIEC61850_Support& GetSupport() const { return m_support; }

    // The icon of a log row: 516 warning, 515 error, 517 any other level.
    static int LogIcon(int level);
    // "Warning", "Error" or "Info".
    static const char* LevelWord(int level);
    // The report of the last check, lines ending in CR LF.
    std::string BuildReport() const;
    // One "name = value" row of the report: the name in a field of 20 characters, cut after 20.
    static std::string ReportRow(const std::string& name, const std::string& value);

private:
    bool LoadSCDFile(const std::string& path);
    bool ValidateAndExtract();
    void FillLogEntries();

    CIEC61850_Support& m_support;
    std::string m_scdPath;
    std::string m_scdText;
    std::string m_ipAddress;
    dt_device_config m_deviceConfig;
    bool m_interactive = false;
    bool m_failed = false;
    bool m_wasRefreshBusy = false;
    std::vector<SclLogEntry> m_logEntries;
};
