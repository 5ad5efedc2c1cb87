#pragma once

// What the properties dialog shows of the program and the current parameter data, read from the
// application without changing anything in it: the dialog only shows.

#include <string>

class COmnivelApp;

struct dt_properties_info
{
    std::string parameterFile;
    std::string dataOrigin;
    std::string deviceType;
    std::string typeCode;
    std::string version;
    std::string created;
    std::string lastModified;
    std::string applicationFolder;
    std::string workingFolder;
    std::string deviceModelFolder;
    std::string deviceModelFile;
};

class CPropertiesInfo
{
public:
    static dt_properties_info Collect(const COmnivelApp& app);
};
