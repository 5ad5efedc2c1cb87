#pragma once

// The extraction of one device's configuration from a loaded SCD: the device's IED name (found by
// its IP address), its configured IED description cut out of the SCD (the CID, sent as "Data"),
// the private extension document KsnExt naming the GOOSE messages it subscribes to and where their
// values go (sent as "ExtData"), the device information rows, and the checks of what the device
// depends on. Every finding goes to the message log under "SCL Device Config Internal".

#include "iec61850/SclResult.h"
#include "iec61850/SclTypes.h"

#include <memory>
#include <string>

class ScdDataWalker;
class ScdFile;
class SclXmlDocument;

class ScdConfigurator
{
public:
    // containerFlag is 1 when the ICD was taken out of a versioned master ICD container.
    ScdConfigurator(const ScdFile& scd, std::string deviceKey, const std::string& iidText,
                    const std::string& icdText, int containerFlag);
    ~ScdConfigurator();

    // The checks, in the order the extraction runs them.
    void CheckFcdaReferences(ScdDataWalker& walker, SclXmlDocument& document);
    void CheckExtRefs(ScdDataWalker& walker);
    void CheckInternalAddresses(ScdDataWalker& walker, SclXmlDocument& document);
    void CheckReportControls(ScdDataWalker& walker);
    void CheckGseControls(ScdDataWalker& walker);

    SclResult m_status;
    std::string m_iedName;
    std::string m_configurationText;
    std::string m_extensionText;
    SclRows m_rows;

private:
    void ReportDocumentError(const SclXmlDocument& document);
    void CheckIedName();
    void ExtractConfiguration(const std::string& scdText, int containerFlag);
    void BuildExtension(const ScdDataWalker& walker);
    // Reads the device's ICD or IID (patched) and the configuration into comparison trees; a
    // document error is reported and gives false.
    struct dt_trees;
    bool ReadTrees(const std::string& deviceText, int containerFlag, bool deviceSide, dt_trees& trees);
    void CompareWithIid(const std::string& iidText, int containerFlag);
    void CompareWithIcd(const std::string& icdText, int containerFlag);
};

// What the facade keeps of an extraction: the IED name, the two texts and the rows.
class SclDeviceConfiguration : public SclPayload
{
public:
    explicit SclDeviceConfiguration(const ScdConfigurator& configurator)
        : m_iedName(configurator.m_iedName), m_configurationText(configurator.m_configurationText),
          m_extensionText(configurator.m_extensionText), m_rows(configurator.m_rows)
    {
    }
    std::string Text() const override { return m_configurationText; }

    std::string m_iedName;
    std::string m_configurationText;
    std::string m_extensionText;
    SclRows m_rows;
};
