/*
 * Keeps the process-wide settings source in one function-local static and reads the named values
 * from the registry. Get hands out shared ownership, so a source replaced through Set lives on
 * while a caller still holds it.
 */
#include "recorder_reader/CChannelNamingSettings.h"

#include "platform/Registry.h"

namespace
{

std::shared_ptr<const CChannelNamingSettings>& Current()
{
    static std::shared_ptr<const CChannelNamingSettings> settings =
        std::make_shared<CAbsentChannelNamingSettings>();
    return settings;
}

} // namespace

std::shared_ptr<const CChannelNamingSettings> CChannelNamingSettings::Get()
{
    return Current();
}

void CChannelNamingSettings::Set(std::shared_ptr<const CChannelNamingSettings> settings)
{
    Current() = settings ? std::move(settings) : std::make_shared<CAbsentChannelNamingSettings>();
}

bool CRegistryChannelNamingSettings::ReadValue(std::string_view name, std::string& value) const
{
    CRegistry key(HKEY_CURRENT_USER);
    // value is read only once the key has opened.
    return key.OpenExistingKey(HKEY_CURRENT_USER, KEY) && key.ReadString(std::string(name), value);
}
