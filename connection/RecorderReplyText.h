#pragma once

// The texts of fault details and recorder summaries: a key text, optionally preceded by the word
// "wmn" (the value is shown with its module's name), and a value text of a value and its unit,
// where a value marked "$ID" is itself a device value key.

#include <string>
#include <string_view>

namespace RpcServicesFromDevice
{

struct dt_key_text
{
    std::string key;
    bool withModuleName = false;
};

struct dt_value_text
{
    std::string value;
    std::string unit;
    bool isKey = false;
};

// Leading blanks are skipped and the text is split into blank-separated words.
dt_key_text SplitKeyText(std::string_view text);
dt_value_text SplitValueText(std::string_view text);

} // namespace RpcServicesFromDevice
