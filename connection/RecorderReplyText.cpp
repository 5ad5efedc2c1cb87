/*
 * Splits short device texts into their first two words and then interprets those: a leading word
 * may be a flag, and a value may carry a key marker. Both public functions rest on FirstWords;
 * words after the second are ignored, and missing ones stay empty.
 */
#include "connection/RecorderReplyText.h"

#include <algorithm>

namespace RpcServicesFromDevice
{
namespace
{

constexpr std::string_view WITH_MODULE_NAME = "wmn";
constexpr std::string_view KEY_MARKER = "$ID";

// The first two blank-separated words; runs of blanks separate like one.
void FirstWords(std::string_view text, std::string& first, std::string& second)
{
    std::string* words[] = {&first, &second};
    std::size_t at = 0;
    for (std::string* word : words)
    {
        at = text.find_first_not_of(' ', at);
        if (at == std::string_view::npos)
            return;
        // The last word has no blank behind it; min turns npos into the text's end.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        word->assign(text.substr(at, end - at));
        at = end;
    }
}

} // namespace

dt_key_text SplitKeyText(std::string_view text)
{
    dt_key_text out;
    std::string first;
    std::string second;
    FirstWords(text, first, second);
    out.withModuleName = first == WITH_MODULE_NAME;
    out.key = out.withModuleName ? second : first;
    return out;
}

dt_value_text SplitValueText(std::string_view text)
{
    dt_value_text out;
    FirstWords(text, out.value, out.unit);
    if (const std::size_t marker = out.value.find(KEY_MARKER); marker != std::string::npos)
    {
        // Anything in front of the marker goes too: "$ID4711" leaves "4711".
        out.value.erase(0, marker + KEY_MARKER.size());
        out.isKey = true;
    }
    return out;
}

} // namespace RpcServicesFromDevice
