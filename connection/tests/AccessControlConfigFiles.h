#pragma once

// The access-control configurations that tests/peers/access_control_configs.py writes at build
// time, with its own hashlib digests, into ACCESS_CONTROL_CONFIGS.

#include "TempFolder.h"

#include <filesystem>
#include <string>

class CAccessControlConfigFiles
{
public:
    bool Written() const { return std::filesystem::exists(Path("manager")); }
    // The text of the case's file; empty when there is none.
    std::string Text(const std::string& name) const { return ReadFile(Path(name)); }

private:
    static std::filesystem::path Path(const std::string& name)
    {
        return std::filesystem::path(ACCESS_CONTROL_CONFIGS) / (name + ".xml");
    }
};
