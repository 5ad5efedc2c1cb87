#pragma once

// Where the decoder reads the three display switches of channel naming from: the recorder
// viewer's settings key (the user's "Software\Vok\Fenwold\Tracent\Settings"), values "reserve",
// "RESERVE_TMP", "scale", "SCALE_TMP", "fullname" and "FULL_NAME_TMP", all text. The plug-in sets
// the process's source once; without one every value is absent, so the switches keep their
// defaults.

#include <memory>
#include <string>
#include <string_view>

class CChannelNamingSettings
{
public:
    virtual ~CChannelNamingSettings() = default;
    // The text of the named value; false when it (or the key) cannot be read.
    virtual bool ReadValue(std::string_view name, std::string& value) const = 0;

    // The source the plug-in reads through; never null.
    static std::shared_ptr<const CChannelNamingSettings> Get();
    // Null puts back the source without values.
    static void Set(std::shared_ptr<const CChannelNamingSettings> settings);
};

// The source without values.
class CAbsentChannelNamingSettings : public CChannelNamingSettings
{
public:
    bool ReadValue(std::string_view, std::string&) const override { return false; }
};

// The viewer's settings key in the user's settings store, read anew at every query (the viewer
// writes the "_TMP" values from its command line while the plug-in is loaded).
class CRegistryChannelNamingSettings : public CChannelNamingSettings
{
public:
    static constexpr const char* KEY = "Software\\Vok\\Fenwold\\Tracent\\Settings";
    bool ReadValue(std::string_view name, std::string& value) const override;
};
