#pragma once

// The SCL library as its callers see it: one process-wide facade with the library's settings (the
// current SCL schema version, the schema location, whether schema validation runs, the largest
// SCL text accepted) and the results of the last operation of each kind on the master ICD, the
// device ICD, the SCD and the device configuration. It also knows the SCL editions: which versions
// a device offers, the version of a document, and which SCL document of a versioned master ICD
// container belongs to the current version.

#include "iec61850/SclResult.h"
#include "iec61850/SclTypes.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CDataModelToHMI;

// The message log as the facade's callers reach it.
class SclLogHandle
{
public:
    void Clear();
    std::vector<SclLogEntry> GetEntriesAtLeast(int level) const;
    void WriteSummary();
};

// The result of a device configuration, which has the device information rows besides.
class SclDeviceConfigResult : public SclResult
{
public:
    SclDeviceConfigResult();

    // The payload's texts, empty without payload.
    std::string ConfigurationText() const;
    std::string ExtensionText() const;
    // The payload's rows when there is a payload, else the holder's own.
    const SclRows& Rows() const;
    void SetRows(SclRows rows) { m_rows = std::move(rows); }

private:
    SclRows m_rows;
};

class SclSettings
{
public:
    static SclSettings& GetInstance();
    SclSettings(const SclSettings&) = delete;
    SclSettings& operator=(const SclSettings&) = delete;

    // The edition name of a version ("Edition 2" for "v3.3"), empty for an unknown one.
    static std::string EditionName(const std::string& version);

    void ResetLog();
    const std::string& Version() const { return m_version; }
    void SetVersion(std::string version) { m_version = std::move(version); }
    // A path whose first character is a backslash becomes a file URI with slashes.
    void SetSchemaLocation(const std::string& path);
    const std::string& SchemaLocation() const { return m_schemaLocation; }
    void SetValidateSchema(bool validate) { m_validateSchema = validate; }
    bool ValidateSchema() const { return m_validateSchema; }
    void SetTextLimit(std::size_t bytes);

    // {"v1.4", "v1.4"} for a master ICD whose root is SCL, else {"v3.3", "v1.4"}.
    const std::vector<std::string>& GetSupportedVersions(const std::string& masterIcdText) const;
    // Makes the version the text declares current and returns it; unparsable text changes nothing.
    std::string DetectVersion(const std::string& sclText);
    // The SCL document of the current version, as a document, and whether it came from a container.
    std::string SelectFromContainer(const std::string& masterIcdText);

    SclSettings& LoadSCD(const std::string& scdText);
    SclResult& LoadMasterICD(const std::string& masterIcdText);
    SclResult& BuildICD(const CDataModelToHMI& model);
    // The device's configuration from the loaded SCD. A failed check keeps the CID when one was made
    // (IsOK stays false); a failure before the CID leaves no payload.
    SclDeviceConfigResult& ExtractDeviceConfig(const std::string& deviceKey, const std::string& iidText);
    bool HasSCD() const { return m_scd.Payload() != nullptr; }

    const SclResult& Scd() const { return m_scd; }
    const SclResult& Icd() const { return m_icd; }
    const SclResult& MasterIcd() const { return m_masterIcd; }
    const SclDeviceConfigResult& DeviceConfig() const { return m_deviceConfig; }
    int FromContainer() const { return m_fromContainer; }
    SclLogHandle& Log();

private:
    SclSettings();

    SclResult m_scd;
    SclResult m_icd;
    SclResult m_masterIcd;
    SclDeviceConfigResult m_deviceConfig;
    int m_fromContainer = 0;
    bool m_validateSchema = true;
    std::string m_schemaLocation = "/SCL/SCL.XSD";
    std::string m_version = "v1.4";
    std::unique_ptr<SclLogHandle> m_log;
};
