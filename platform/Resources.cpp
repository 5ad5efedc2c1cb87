/*
 * Keeps the process-wide active module behind a mutex and looks up texts and images first there,
 * then in the English module.
 */
#include "platform/Resources.h"

#include <mutex>

namespace
{

std::mutex g_ModuleMutex;
std::shared_ptr<const CResourceModule> g_Module;

} // namespace

std::shared_ptr<const CResourceModule> GetResourceModule()
{
    const std::lock_guard lock(g_ModuleMutex);
    return g_Module ? g_Module : CResourceModule::English();
}

// Reading the old module and storing the new one happen under one lock, so no other change slips
// between them. The result is never null: with none set it is the English module, and passing that
// back later has the same effect as null.
std::shared_ptr<const CResourceModule> SetResourceModule(std::shared_ptr<const CResourceModule> module)
{
    const std::lock_guard lock(g_ModuleMutex);
    std::shared_ptr<const CResourceModule> previous = g_Module ? g_Module : CResourceModule::English();
    g_Module = std::move(module);
    return previous;
}

std::string LoadString(std::uint32_t id)
{
    if (const auto text = GetResourceModule()->FindString(id))
        return std::string(*text);
    if (const auto text = CResourceModule::English()->FindString(id))
        return std::string(*text);
    return {};
}

std::vector<std::uint8_t> LoadImage(std::uint32_t kind, std::uint32_t id)
{
    if (const auto* image = GetResourceModule()->FindImage(kind, id))
        return *image;
    if (const auto* image = CResourceModule::English()->FindImage(kind, id))
        return *image;
    return {};
}
