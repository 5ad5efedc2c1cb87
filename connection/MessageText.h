#pragma once

// The texts of the device operations' messages are formats of the string table ("%s", "%d").
// They are filled by replacing the placeholders in order rather than through printf, so a
// translated format with other placeholders can never read past the arguments.

#include "platform/Resources.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace RpcServicesFromDevice
{

// Each "%s" or "%d" takes the next argument (nothing once they are used up); "%%" is one "%".
inline std::string FormatMessageText(std::string_view format,
                                     std::initializer_list<std::string_view> arguments)
{
    std::string text;
    text.reserve(format.size());
    auto next = arguments.begin();
    for (std::size_t at = 0; at < format.size(); ++at)
    {
        if (format[at] == '%' && at + 1 < format.size())
        {
            const char kind = format[at + 1];
            if (kind == 's' || kind == 'd')
            {
                if (next != arguments.end())
                    text += *next++;
                ++at;
                continue;
            }
            if (kind == '%')
            {
                text += '%';
                ++at;
                continue;
            }
        }
        text += format[at];
    }
    return text;
}

// The string table's text of the id, filled in as above.
inline std::string FormatText(std::uint32_t id, std::initializer_list<std::string_view> arguments)
{
    return FormatMessageText(LoadString(id), arguments);
}

} // namespace RpcServicesFromDevice
