#pragma once

#include <string>

// One language variant of the device model inside a parameter or device container.
struct dt_container_entry
{
    std::string entryName;    // "DeviceModel_l_" and the code in lower case
    std::string languageCode; // the code passed when added; the last three characters of the name when read
    std::string text;
};
