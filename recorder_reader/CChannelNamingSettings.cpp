#include "recorder_reader/CChannelNamingSettings.h"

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
