/*
 * Fills modules of texts and images from three sources: the compiled-in English tables, a map
 * handed in by the caller, or a shared library. Each factory fills a new module and hands it out
 * as a pointer to const, so its maps no longer change once it is shared. Load runs as a chain in
 * which each step guards the next: path, version note, dlopen, table checks, then the copy. The
 * lookups afterwards read only the module's own maps.
 */
#include "platform/ResourceModule.h"

#include "KestrionVersion.h"
#include "platform/EnglishStrings.h"
#include "platform/ResourceTable.h"

#include <dlfcn.h>

#include <span>

namespace
{

// Bounds a sound table stays far below; a table beyond them is taken as damaged.
constexpr std::uint32_t MAX_STRINGS = 1 << 16;
constexpr std::uint32_t MAX_IMAGES = 1 << 12;
// 16 << 20 is 16777216 bytes, and an image of exactly that size still passes. A larger one is
// dropped alone, while the rest of its table loads.
constexpr std::uint32_t MAX_IMAGE_SIZE = 16 << 20;

// Closes the library on every way out of Load, including an exception while copying. It cannot be
// copied, because two owners would call dlclose twice for one dlopen.
class CLibraryHandle
{
public:
    explicit CLibraryHandle(void* handle) : m_Handle(handle) {}
    ~CLibraryHandle()
    {
        if (m_Handle != nullptr)
            dlclose(m_Handle);
    }
    CLibraryHandle(const CLibraryHandle&) = delete;
    CLibraryHandle& operator=(const CLibraryHandle&) = delete;
    void* Get() const { return m_Handle; }

private:
    void* m_Handle;
};

} // namespace

dt_file_version CResourceModule::BuildVersion()
{
    return {KESTRION_VERSION_MAJOR, KESTRION_VERSION_MINOR, KESTRION_VERSION_PATCH, KESTRION_VERSION_BUILD};
}

std::shared_ptr<const CResourceModule> CResourceModule::English()
{
    // Built by the first call and shared by all later ones; the language makes this initialisation
    // run once even when threads race to it.
    static const std::shared_ptr<const CResourceModule> english = []
    {
        auto module = std::make_shared<CResourceModule>();
        for (const dt_resource_string& entry : EnglishStrings())
            module->m_Strings.emplace(entry.id, entry.text);
        for (const dt_resource_image& image : EnglishImages())
            module->m_Images.emplace(std::pair(image.kind, image.id),
                                     std::vector<std::uint8_t>(image.data, image.data + image.size));
        return module;
    }();
    return english;
}

std::shared_ptr<const CResourceModule>
CResourceModule::FromStrings(std::map<std::uint32_t, std::string> strings)
{
    auto module = std::make_shared<CResourceModule>();
    for (auto& [id, text] : strings)
        module->m_Strings.emplace(id, std::move(text));
    return module;
}

std::shared_ptr<const CResourceModule> CResourceModule::Load(const std::filesystem::path& file,
                                                             VersionCheck check, std::string& error)
{
    error.clear();
    if (!file.is_absolute())
    {
        error = "a resource library is loaded only by its full path: " + file.string();
        return nullptr;
    }
    // Must come before dlopen, which already runs the library's initialisers. With
    // VersionCheck::none neither this test nor the one on the table's version takes place.
    if (check == VersionCheck::build)
    {
        CModuleVersion version;
        if (!version.Read(file))
        {
            error = version.GetErrorText();
            return nullptr;
        }
        if (version.GetFixedFileVersion() != BuildVersion())
        {
            error = "the library belongs to another build: " + file.string();
            return nullptr;
        }
    }

    // RTLD_NOW makes unresolved functions fail here rather than at a later call; RTLD_LOCAL keeps
    // the library's symbols from resolving those of others.
    const CLibraryHandle library(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (library.Get() == nullptr)
    {
        const char* reason = dlerror();
        error = "cannot load " + file.string() + ": " + (reason != nullptr ? reason : "unknown reason");
        return nullptr;
    }
    const auto* table = static_cast<const dt_resource_table*>(dlsym(library.Get(), RESOURCE_TABLE_SYMBOL));
    if (table == nullptr)
    {
        error = "no resource table in " + file.string();
        return nullptr;
    }
    // The abi is tested first because the meaning of the other fields depends on it. A null array
    // is accepted when its count is 0, as the span over it is then empty.
    if (table->abi != RESOURCE_TABLE_ABI || table->stringCount > MAX_STRINGS ||
        table->imageCount > MAX_IMAGES || (table->stringCount > 0 && table->strings == nullptr) ||
        (table->imageCount > 0 && table->images == nullptr))
    {
        error = "damaged resource table in " + file.string();
        return nullptr;
    }
    const dt_file_version tableVersion = {table->version[0], table->version[1], table->version[2],
                                          table->version[3]};
    if (check == VersionCheck::build && tableVersion != BuildVersion())
    {
        error = "the resource table belongs to another build: " + file.string();
        return nullptr;
    }

    auto module = std::make_shared<CResourceModule>();
    module->m_File = file;
    // The copy has to end before library goes out of scope. A null text is skipped, since a
    // std::string cannot be made from it, and emplace keeps the first of two entries with the same
    // id.
    for (const dt_resource_string& entry : std::span(table->strings, table->stringCount))
        if (entry.text != nullptr)
            module->m_Strings.emplace(entry.id, entry.text);
    for (const dt_resource_image& image : std::span(table->images, table->imageCount))
        if (image.data != nullptr && image.size <= MAX_IMAGE_SIZE)
            module->m_Images.emplace(std::pair(image.kind, image.id),
                                     std::vector<std::uint8_t>(image.data, image.data + image.size));
    return module;
}

// The view points into this module's map, so it is valid only while the module lives.
std::optional<std::string_view> CResourceModule::FindString(std::uint32_t id) const
{
    const auto found = m_Strings.find(id);
    if (found == m_Strings.end())
        return std::nullopt;
    return found->second;
}

const std::vector<std::uint8_t>* CResourceModule::FindImage(std::uint32_t kind, std::uint32_t id) const
{
    const auto found = m_Images.find({kind, id});
    return found == m_Images.end() ? nullptr : &found->second;
}
