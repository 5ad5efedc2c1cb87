/*
 * Keeps the last result of loading an SCD, loading a master ICD, reducing that to a device ICD and
 * extracting a device configuration. Each operation does its work, replaces its holder with a
 * fresh one, and then takes over the failure or stores the payload and reports 0. Later steps read
 * earlier payloads: BuildICD needs the master ICD, ExtractDeviceConfig the SCD. Returned result
 * references point to members, so the next call of the same kind changes what they show.
 */
#include "iec61850/SclSettings.h"

#include "iec61850/IcdModel.h"
#include "iec61850/LoggerEngine.h"
#include "iec61850/MetaDataCollector.h"
#include "iec61850/ScdConfigurator.h"
#include "iec61850/ScdFile.h"
#include "iec61850/SclXmlDocument.h"

#include <algorithm>

using IEC61850::LoggerEngine;

namespace
{

const std::map<std::string, std::string>& Editions()
{
    static const std::map<std::string, std::string> editions = {{"v3.3", "Edition 2"}, {"v1.4", "Edition 1"}};
    return editions;
}

} // namespace

// ---- SclLogHandle

void SclLogHandle::Clear()
{
    LoggerEngine::GetInstance().Clear();
}

std::vector<SclLogEntry> SclLogHandle::GetEntriesAtLeast(int level) const
{
    return LoggerEngine::GetInstance().GetEntriesAtLeast(level);
}

void SclLogHandle::WriteSummary()
{
    LoggerEngine::GetInstance().WriteSummary();
}

// ---- SclDeviceConfigResult

SclDeviceConfigResult::SclDeviceConfigResult()
    : SclResult(IEC61850::VC_DEVICE_CONFIG, Kind::publicHolder), m_rows(MetaDataCollector::EmptyRows())
{
}

std::string SclDeviceConfigResult::ConfigurationText() const
{
    const auto* configuration = PayloadAs<SclDeviceConfiguration>();
    return configuration != nullptr ? configuration->m_configurationText : std::string();
}

std::string SclDeviceConfigResult::ExtensionText() const
{
    const auto* configuration = PayloadAs<SclDeviceConfiguration>();
    return configuration != nullptr ? configuration->m_extensionText : std::string();
}

// A reference to the payload's rows ends with that payload. SetRows fills only the holder's own
// rows, which stay hidden while there is a payload.
const SclRows& SclDeviceConfigResult::Rows() const
{
    const auto* configuration = PayloadAs<SclDeviceConfiguration>();
    return configuration != nullptr ? configuration->m_rows : m_rows;
}

// ---- SclSettings

SclSettings::SclSettings()
    : m_scd(IEC61850::VC_SCD_FILE, SclResult::Kind::publicHolder),
      m_icd(IEC61850::VC_ICD_FILE, SclResult::Kind::publicHolder),
      m_masterIcd(IEC61850::VC_MASTER_ICD, SclResult::Kind::publicHolder),
      m_log(std::make_unique<SclLogHandle>())
{
}

SclSettings& SclSettings::GetInstance()
{
    static SclSettings instance;
    return instance;
}

std::string SclSettings::EditionName(const std::string& version)
{
    const auto found = Editions().find(version);
    return found == Editions().end() ? std::string() : found->second;
}

void SclSettings::ResetLog()
{
    Log().Clear();
}

SclLogHandle& SclSettings::Log()
{
    return *m_log;
}

void SclSettings::SetSchemaLocation(const std::string& path)
{
    m_schemaLocation = path;
    if (!path.empty() && path.front() == '\\')
    {
        std::string location = path;
        std::replace(location.begin(), location.end(), '\\', '/');
        m_schemaLocation = "file:///" + location;
    }
}

void SclSettings::SetTextLimit(std::size_t bytes)
{
    SclXmlDocument::SetTextLimit(bytes);
}

const std::vector<std::string>& SclSettings::GetSupportedVersions(const std::string& masterIcdText) const
{
    static const std::vector<std::string> plain = {"v1.4", "v1.4"};
    static const std::vector<std::string> container = {"v3.3", "v1.4"};
    SclXmlDocument document;
    document.ParseTree(masterIcdText);
    return document.RootName() == "SCL" ? plain : container;
}

std::string SclSettings::DetectVersion(const std::string& sclText)
{
    SclXmlDocument document;
    document.ParseTree(sclText);
    if (!document.Select("/SCL", false))
        return m_version;
    std::string revision;
    std::string version;
    const bool both = document.GetAttribute("revision", revision, false) &&
                      document.GetAttribute("version", version, false);
    // The value of version is not looked at, only that it is there: revision "B" with some version
    // gives "v3.3", while revision "A", or "B" without a version, gives "v1.4".
    m_version = both && revision == "B" ? "v3.3" : "v1.4";
    return m_version;
}

// For a container the current version picks the document, so a change of version has to come
// before the call. m_fromContainer is kept for ExtractDeviceConfig; it becomes 1 even when no
// document fits the version, and stays as it was when the version is empty.
std::string SclSettings::SelectFromContainer(const std::string& masterIcdText)
{
    SclXmlDocument document;
    document.ParseTree(masterIcdText);
    if (document.RootName() == "SCL")
    {
        m_fromContainer = 0;
        return masterIcdText;
    }
    if (m_version.empty())
    {
        document.SetErrorText("No schemaVersion defined!");
        return {};
    }
    const bool found = document.SelectWhere("/CONTAINER/SCL", "__version__", m_version, false);
    m_fromContainer = 1;
    if (!found)
        return {};
    document.RemoveAttribute("__version__");
    return document.CurrentNodeText();
}

SclSettings& SclSettings::LoadSCD(const std::string& scdText)
{
    std::unique_ptr<ScdFile> scd;
    if (!scdText.empty())
        scd = std::make_unique<ScdFile>(scdText, m_validateSchema, m_schemaLocation);
    // Made after the ScdFile, since making a public holder changes the log's context and
    // thresholds for all that follows. The old SCD lives until this assignment. After an empty
    // text the holder has neither payload nor error, and IsOK is false.
    m_scd = SclResult(IEC61850::VC_SCD_FILE, SclResult::Kind::publicHolder);
    if (scd && !m_scd.TakeOverFailure(scd->m_status))
    {
        m_scd.SetPayload(std::move(scd));
        m_scd.Report(0);
    }
    return *this;
}

SclResult& SclSettings::LoadMasterICD(const std::string& masterIcdText)
{
    // Frees the old model before the new one is built, so the two never exist side by side.
    m_masterIcd.SetPayload(nullptr);
    const std::string selected = SelectFromContainer(masterIcdText);
    std::unique_ptr<IcdModel> model;
    if (!selected.empty())
        model = std::make_unique<IcdModel>(selected);
    m_masterIcd = SclResult(IEC61850::VC_MASTER_ICD, SclResult::Kind::publicHolder);
    if (model && !m_masterIcd.TakeOverFailure(model->m_status))
    {
        m_masterIcd.SetPayload(std::move(model));
        m_masterIcd.Report(0);
    }
    return m_masterIcd;
}

// Reads the master ICD through a const pointer, so it can be repeated with other models. Without a
// loaded master the result has no payload and keeps its initial code 200.
SclResult& SclSettings::BuildICD(const CDataModelToHMI& model)
{
    std::unique_ptr<IcdModel> reduced;
    if (const auto* master = m_masterIcd.PayloadAs<IcdModel>())
        reduced = master->ReduceToDeviceModel(model);
    m_icd = SclResult(IEC61850::VC_ICD_FILE, SclResult::Kind::publicHolder);
    if (reduced && !m_icd.TakeOverFailure(reduced->m_status))
    {
        m_icd.SetPayload(std::move(reduced));
        m_icd.Report(0);
    }
    return m_icd;
}

// Uses the master ICD's text and m_fromContainer as the last calls left them, so a master ICD that
// is to count has to be loaded before. Without an SCD it returns a fresh holder and writes no
// summary.
SclDeviceConfigResult& SclSettings::ExtractDeviceConfig(const std::string& deviceKey,
                                                        const std::string& iidText)
{
    const auto* scd = m_scd.PayloadAs<ScdFile>();
    if (scd == nullptr)
    {
        m_deviceConfig = SclDeviceConfigResult();
        return m_deviceConfig;
    }
    std::unique_ptr<ScdConfigurator> configurator =
        std::make_unique<ScdConfigurator>(*scd, deviceKey, iidText, m_masterIcd.Text(), m_fromContainer);
    m_deviceConfig = SclDeviceConfigResult();
    // Set whatever the outcome, so that the rows can be read even when no payload is kept.
    m_deviceConfig.SetRows(configurator->m_rows);
    const bool failed = m_deviceConfig.TakeOverFailure(configurator->m_status);
    if (!failed)
        m_deviceConfig.Report(0);
    // A check that fails after the CID was made (an IID or ICD comparison, say) keeps the CID beside
    // its failure, so that the user can still send it on purpose; without a CID nothing is kept.
    if (!failed || !configurator->m_configurationText.empty())
        m_deviceConfig.SetPayload(std::make_unique<SclDeviceConfiguration>(*configurator));
    Log().WriteSummary();
    return m_deviceConfig;
}
