#pragma once

// What the SCADA data-point mapping dialog does, without a window: it receives the device's
// mapping, checks that a mapping file was made for the device's SCADA protocol and protocol
// version, and sends it. The batch option scadaSendConfig drives it without a dialog.

#include <string>

class COmnivelApp;

class CScadaConfiguration
{
public:
    // The expected protocol comes from the module of the parameter's first list entry; without a
    // parameter it is found from the mapping file among the projected modules.
    CScadaConfiguration(COmnivelApp& app, const std::string& parameterPath);

    struct dt_mapping
    {
        std::string fileBytes;
        std::string mappingData;
        std::string tagName;
        std::string tagVersion;
    };
    // Reads and checks a mapping file; every refusal but a missing default file is shown.
    bool ReadMappingFile(const std::string& path, dt_mapping& mapping);
    bool CheckProtocol();
    bool SendMappingFileToDevice(const std::string& path);

    // The device's mapping of the expected protocol. available: the device has a user mapping.
    bool ReceiveMapping(bool& available, std::string& mapping, std::string& errorDetails);

    const std::string& GetProtocol() const { return m_protocol; }
    const std::string& GetProtocolVersion() const { return m_protocolVersion; }

private:
    COmnivelApp& m_app;
    std::string m_protocol;
    std::string m_fileProtocol;
    std::string m_protocolVersion;
    std::string m_fileProtocolVersion;
};
