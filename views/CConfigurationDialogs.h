#pragma once

// The IEC 61850 and SCADA configuration commands of a value list's window (its toolbar forwards them
// to the list): the ICD or IID file, the send of an SCD's configuration, the example SCD and the SCADA
// mapping dialog. The windows live above the lists; the program hands them to the lists at start-up.

#include <string>

class CConfigurationDialogs
{
public:
    virtual ~CConfigurationDialogs() = default;

    virtual void WriteIcdFile() = 0;
    virtual void SendIec61850Configuration() = 0;
    virtual void WriteScdExample() = 0;
    // The SCADA mapping dialog for the list's node.
    virtual void OpenScadaConfiguration(const std::string& nodePath) = 0;

protected:
    CConfigurationDialogs() = default;
    CConfigurationDialogs(const CConfigurationDialogs&) = default;
    CConfigurationDialogs& operator=(const CConfigurationDialogs&) = default;
};
