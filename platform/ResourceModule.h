#pragma once

// The texts and images of one resource module: the program's own English resources, or a copy of
// the table of a language or OEM library. A library is opened only by its full path (dlopen never
// searches), its table is copied and the library is closed again, so no text ever points into
// unloaded code.

#include "platform/ModuleVersion.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CResourceModule
{
public:
    enum class VersionCheck
    {
        none,  // the OEM library, made apart from the program
        build, // language libraries: the version note and the table must carry this build's version
    };

    // The English texts and images compiled into the program.
    static std::shared_ptr<const CResourceModule> English();
    // A module of the given texts only, such as a test's translation.
    static std::shared_ptr<const CResourceModule> FromStrings(std::map<std::uint32_t, std::string> strings);

    // Loads the library at file, which must be an absolute path. With VersionCheck::build the
    // file's version note is read first and a library of another build is not loaded at all.
    // Null with error set when the library cannot be loaded or its table is missing or damaged.
    static std::shared_ptr<const CResourceModule> Load(const std::filesystem::path& file, VersionCheck check,
                                                       std::string& error);

    // The text of a string id, when this module has one.
    std::optional<std::string_view> FindString(std::uint32_t id) const;
    // The bytes of an image (kind RESOURCE_ICON or RESOURCE_BITMAP), or null.
    const std::vector<std::uint8_t>* FindImage(std::uint32_t kind, std::uint32_t id) const;

    // The library file; empty for the English resources.
    const std::filesystem::path& GetFile() const { return m_File; }

    // This build's version, the one a language library must carry.
    static dt_file_version BuildVersion();

private:
    std::filesystem::path m_File;
    std::unordered_map<std::uint32_t, std::string> m_Strings;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::uint8_t>> m_Images;
};
