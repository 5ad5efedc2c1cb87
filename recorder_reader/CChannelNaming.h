#pragma once

// Channel names and the display switches: the display form of a signal key, the brackets of a
// name the device model could not resolve, and whether reserve traces are shown and scale records
// applied. The switches are read anew at every query.

#include "recorder_reader/CChannelNamingSettings.h"

#include <string>
#include <string_view>

class CChannelNaming
{
public:
    // Lookup status of the device model: found, no device model, id not in the model.
    enum Status
    {
        FOUND = 0,
        NO_MODEL = 1,
        NOT_IN_MODEL = 2,
        PARENTHESISED = 3,
    };

    explicit CChannelNaming(const CChannelNamingSettings& settings) : m_Settings(settings) {}

    // "reserve" or "RESERVE_TMP" exactly "YES"; off by default.
    bool IsReserveShown() const;
    // Neither "scale" nor "SCALE_TMP" exactly "NO"; on by default.
    bool IsScaleApplied() const;
    // "fullname" or "FULL_NAME_TMP" exactly "YES"; off by default.
    bool IsWholeKeyShown() const;

    // The key whole, or the text after its last "/" (empty without one).
    std::string GetKeyDisplayText(std::string_view key) const;
    // "[text]" for no model, "{text}" for an id not in the model, "(text)" for status 3.
    static std::string DecorateUnresolvedName(int status, std::string_view text);
    // module + " . " + element.
    static std::string ComposeResolvedName(std::string_view moduleText, std::string_view elementText);

private:
    // Whether the first or the second value reads exactly as the test text.
    bool EitherIs(const char* first, const char* second, std::string_view test) const;

    const CChannelNamingSettings& m_Settings;
};
