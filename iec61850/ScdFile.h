#pragma once

// A loaded SCD: its document, optionally checked against the SCL schema first, and the device
// index that maps the IP address of every ConnectedAP to its iedName. The IP address is the key by
// which a device finds its IED.

#include "iec61850/SclResult.h"
#include "iec61850/SclXmlDocument.h"

#include <map>
#include <string>

class ScdFile : public SclPayload
{
public:
    ScdFile(const std::string& text, bool checkSchema, const std::string& schemaLocation);

    std::string GetIedName(const std::string& deviceKey) const;
    bool Contains(const std::string& deviceKey) const;
    std::string GetDocumentText() const { return m_document.DocumentText(); }
    std::string Text() const override { return GetDocumentText(); }
    const SclXmlDocument& Document() const { return m_document; }
    bool SchemaErrors() const { return m_schemaErrors; }

    SclResult m_status;

private:
    void BuildDeviceIndex();

    SclXmlDocument m_document;
    std::map<std::string, std::string> m_deviceIndex;
    bool m_schemaErrors = false;
};
