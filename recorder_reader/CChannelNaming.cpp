/*
 * Turns pairs of settings into switches and builds the display text of keys and names. Each switch
 * goes through EitherIs, which reads the settings again at each call, so a change takes effect at
 * the next query.
 */
#include "recorder_reader/CChannelNaming.h"

bool CChannelNaming::EitherIs(const char* first, const char* second, std::string_view test) const
{
    std::string value;
    if (m_Settings.ReadValue(first, value) && value == test)
        return true;
    // The second value counts even when the first is present with another text: "NO" and then
    // "YES" still matches "YES".
    return m_Settings.ReadValue(second, value) && value == test;
}

bool CChannelNaming::IsReserveShown() const
{
    return EitherIs("reserve", "RESERVE_TMP", "YES");
}

bool CChannelNaming::IsScaleApplied() const
{
    return !EitherIs("scale", "SCALE_TMP", "NO");
}

bool CChannelNaming::IsWholeKeyShown() const
{
    return EitherIs("fullname", "FULL_NAME_TMP", "YES");
}

std::string CChannelNaming::GetKeyDisplayText(std::string_view key) const
{
    if (IsWholeKeyShown())
        return std::string(key);
    // "A/B/C" gives "C", while "A" and "A/" both give an empty text.
    const std::size_t slash = key.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(key.substr(slash + 1));
}

std::string CChannelNaming::DecorateUnresolvedName(int status, std::string_view text)
{
    switch (status)
    {
    case NO_MODEL:
        return "[" + std::string(text) + "]";
    case NOT_IN_MODEL:
        return "{" + std::string(text) + "}";
    case PARENTHESISED:
        return "(" + std::string(text) + ")";
    // FOUND and any unlisted status leave the text undecorated.
    default:
        return std::string(text);
    }
}

std::string CChannelNaming::ComposeResolvedName(std::string_view moduleText, std::string_view elementText)
{
    return std::string(moduleText) + " . " + std::string(elementText);
}
