/*
 * Checks one SCD file for the device at a given IP address and turns the outcome into button
 * states, log rows and a text report. The text goes from disk into m_scdText, through the
 * process-wide SclSettings, and comes back as m_deviceConfig, which the support object compresses
 * and sends. SelectFile may come first to remember a path and pick an edition; LoadAndValidate
 * does the check, and GetControls and BuildReport only read what it left.
 */
#include "app/CIEC61850ConfigurationCheck.h"

#include "app/CIEC61850_Support.h"
#include "app/COmnivelApp.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ZlibHelpers.h"
#include "iec61850/SclSettings.h"
#include "parameterfiles/CFileUtilities.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <filesystem>

namespace
{

constexpr int ICON_ERROR = 515;
constexpr int ICON_WARNING = 516;
constexpr int ICON_INFO = 517;
constexpr const char* CRLF = "\r\n";

} // namespace

// "%-20.20s= %s": the name in a field of exactly 20 characters, cut after 20.
std::string CIEC61850ConfigurationCheck::ReportRow(const std::string& name, const std::string& value)
{
    // "IP Address" has 10 characters, so 10 spaces follow it before the equals sign.
    std::string field = name.substr(0, 20);
    field.resize(20, ' ');
    return field + "= " + value + CRLF;
}

CIEC61850ConfigurationCheck::CIEC61850ConfigurationCheck(CIEC61850_Support& support, std::string ipAddress,
                                                         bool interactive)
    : m_support(support), m_ipAddress(std::move(ipAddress)), m_interactive(interactive)
{
    m_wasRefreshBusy = m_support.GetApp().BeginRefresh();
}

CIEC61850ConfigurationCheck::~CIEC61850ConfigurationCheck()
{
    // A refresh state that was already busy before this object belongs to someone else and must
    // stay.
    if (!m_wasRefreshBusy)
        m_support.GetApp().EndRefresh();
}

int CIEC61850ConfigurationCheck::SelectFile(const std::string& path)
{
    m_scdPath = path;
    if (!LoadSCDFile(path))
        return 0;
    const std::string version = SclSettings::GetInstance().DetectVersion(m_scdText);
    // Counts runs of equal neighbours: A, A, B gives 1 + 0 + 1 = 2. Equal versions must therefore
    // stand together in the list.
    std::size_t editions = 0;
    const std::vector<std::string>& versions = m_support.GetSupportedVersions();
    for (std::size_t i = 0; i < versions.size(); ++i)
        editions += i == 0 || versions[i] != versions[i - 1] ? 1 : 0;
    // With two editions, any detected version but v3.3 selects entry 1, an empty one too.
    return version != "v3.3" && editions == 2 ? 1 : 0;
}

// m_scdText changes only on success; after a failure it still holds the previous text, so callers
// must stop on false.
bool CIEC61850ConfigurationCheck::LoadSCDFile(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return false;
    std::string text;
    if (!CFileUtilities::OpenAndReadFile(path, text))
        return false;
    // 0x78 is the usual first byte of a zlib stream but also the letter x, so a text that does not
    // inflate is kept as read.
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x78)
    {
        std::string inflated;
        if (ZlibInflate(text, inflated))
            text = std::move(inflated);
    }
    m_scdText = std::move(text);
    return true;
}

bool CIEC61850ConfigurationCheck::LoadAndValidate(const std::string& path, const std::string& version)
{
    if (!path.empty())
        m_scdPath = path;
    if (!version.empty())
        m_support.SetSclVersion(version);
    // Every check starts from nothing, so a failed one never keeps the previous file's configuration.
    m_deviceConfig = {};
    m_logEntries.clear();
    m_failed = false;
    // With no path nothing was checked, so m_failed stays false and no failure note appears.
    if (m_scdPath.empty())
        return false;
    // An unreadable file skips validation, which leaves the log rows empty and so the details
    // button off.
    const bool ok = LoadSCDFile(m_scdPath) && ValidateAndExtract();
    m_failed = !ok;
    return ok;
}

bool CIEC61850ConfigurationCheck::ValidateAndExtract()
{
    SclSettings& scl = SclSettings::GetInstance();
    // The log is cleared once here: the ICD and IID made below keep the messages of the SCD.
    scl.ResetLog();
    // The current version picks the schema folder, so it must be set before this point; v3.3 leads
    // to SCL_Schema/v3.3/SCL.xsd.
    const std::string version = scl.Version();
    scl.SetSchemaLocation(
        (m_support.GetApp().GetProgramFolder() / "SCL_Schema" / version / "SCL.xsd").string());
    scl.LoadSCD(m_scdText);
    std::string icdText;
    std::string iidText;
    if (scl.HasSCD() && m_support.CreateICDAndIIDText(version, icdText, iidText, false))
    {
        const SclDeviceConfigResult& result = scl.ExtractDeviceConfig(m_ipAddress, iidText);
        // The flag and the rows are taken even without a payload, so the report can still list
        // them; the texts are read only with one.
        m_deviceConfig.hasPayload = result.Payload() != nullptr;
        m_deviceConfig.ok = result.IsOK();
        m_deviceConfig.rows = result.Rows();
        if (m_deviceConfig.hasPayload)
        {
            m_deviceConfig.configurationText = result.ConfigurationText();
            m_deviceConfig.extensionText = result.ExtensionText();
            m_support.GetApp().GetSettings().SetRecentIEC61850SCDFile(m_scdPath);
        }
    }
    // Runs after ok is set, because the level filter depends on it.
    FillLogEntries();
    if (!m_interactive && !m_deviceConfig.ok)
    {
        const std::string text = m_support.GetFirstErrorText();
        if (!text.empty())
            ShowMessage(text, MessageButtons::ok, MessageIcon::error);
    }
    return m_deviceConfig.ok;
}

void CIEC61850ConfigurationCheck::FillLogEntries()
{
    const bool all = m_support.GetApp().IsServiceInfo() || !m_deviceConfig.ok;
    m_logEntries =
        SclSettings::GetInstance().Log().GetEntriesAtLeast(all ? IEC61850::ML_ANY : IEC61850::ML_INFO);
}

CIEC61850ConfigurationCheck::dt_controls
CIEC61850ConfigurationCheck::GetControls(bool sendAnywayChecked) const
{
    dt_controls controls;
    controls.failureNote = m_failed;
    controls.sendAnyway = m_failed && m_support.GetApp().IsServiceInfo();
    // Sending anyway needs a configuration that the check extracted: never one of an earlier file.
    const bool sendable = !m_deviceConfig.configurationText.empty();
    // A failed check with service info on, the box ticked and extracted text present gives true;
    // without any one of these three it gives false.
    controls.ok = (!m_failed && m_deviceConfig.ok) || (controls.sendAnyway && sendAnywayChecked && sendable);
    controls.details = !m_logEntries.empty();
    controls.saveLogging = !m_logEntries.empty();
    return controls;
}

// Levels are compared for equality, so one that is neither warning nor error gets the info icon.
// LevelWord must keep the same split.
int CIEC61850ConfigurationCheck::LogIcon(int level)
{
    return level == IEC61850::ML_WARNING ? ICON_WARNING
           : level == IEC61850::ML_ERROR ? ICON_ERROR
                                         : ICON_INFO;
}

const char* CIEC61850ConfigurationCheck::LevelWord(int level)
{
    return level == IEC61850::ML_WARNING ? "Warning" : level == IEC61850::ML_ERROR ? "Error" : "Info";
}

std::string CIEC61850ConfigurationCheck::BuildReport() const
{
    const std::string stars = std::string(73, '*') + CRLF;
    COmnivelApp& app = m_support.GetApp();
    std::string report = stars + CRLF + "SCD Device Configuration Data and Validation Logging Report" + CRLF +
                         CRLF + "Created with Application: " + app.GetCreatorInfo() + CRLF + CRLF + stars +
                         CRLF + "COMMON DEVICE INFO:" + CRLF + "===================" + CRLF;
    std::string device;
    std::string versionContent;
    std::string versionSyntax;
    // Without a model or a parameter file header the device rows are left out and the report goes
    // on.
    if (const CDataModelToHMI* model = app.GetModel();
        model != nullptr && model->GetParameterFileHeader(device, versionContent, versionSyntax))
    {
        report += ReportRow("Device Type", device) + ReportRow("Typecode", model->GetTypeCode()) +
                  ReportRow("Device Version", versionContent) +
                  ReportRow("Device S/N", app.GetDeviceSerialNumber()) + ReportRow("IP Address", m_ipAddress);
    }
    report += CRLF + ReportRow("SCD File", m_scdPath) + CRLF;
    if (!m_deviceConfig.rows.empty())
    {
        // The chain starts with a std::string because two plain C strings cannot be added. The 38
        // equals signs underline a title of 38 characters.
        report +=
            std::string(CRLF) + "Device Configuration Data of SCD File:" + CRLF + std::string(38, '=') + CRLF;
        for (const auto& [name, value] : m_deviceConfig.rows)
            report += ReportRow(name, value);
    }
    report += std::string(CRLF) + "Validation Logging of SCD File:" + CRLF + std::string(31, '=') + CRLF;
    for (const SclLogEntry& entry : m_logEntries)
        report += std::string(CRLF) + LevelWord(entry.m_level) + ":" + CRLF +
                  CIEC61850_Support::GetContextName(entry.m_context) + ": " + entry.m_text + CRLF;
    return report;
}
