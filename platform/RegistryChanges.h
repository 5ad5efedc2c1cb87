#pragma once

// The keys and values one process has changed in a hive, in the order it changed them. A hive is
// written by replaying them onto the file as it is at that moment (CRegistryHive::Commit), so what
// other processes wrote meanwhile is kept.

#include "platform/RegistryTree.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CRegistryChanges
{
public:
    // Each answers false and records nothing when the path, the name or a text cannot be stored
    // (see CRegistryTree::IsValidText and IsValidPath).
    bool CreateKey(const std::string& path);
    // Removes the key with everything below it.
    bool DeleteKey(const std::string& path);
    bool SetString(const std::string& path, const std::string& name, const std::string& text);
    bool SetDword(const std::string& path, const std::string& name, std::uint32_t number);
    bool SetBinary(const std::string& path, const std::string& name, std::vector<std::uint8_t> bytes);
    bool SetMultiString(const std::string& path, const std::string& name, std::vector<std::string> strings);

    bool IsEmpty() const { return m_Changes.empty(); }
    void ApplyTo(CRegistryTree& tree) const;

private:
    bool Set(const std::string& path, dt_registry_value value);

    struct dt_change
    {
        std::string path;
        std::optional<dt_registry_value> value; // none: create the key only (or delete it)
        bool deleteKey = false;
    };
    std::vector<dt_change> m_Changes;
};
