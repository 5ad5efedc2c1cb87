#pragma once

// The texts of messages that take values: a string-table format whose "%s" and "%d" marks are
// replaced in order by the texts given. The format is never handed to printf, so a text from a
// file or a device cannot change what is written.

#include <initializer_list>
#include <string>
#include <string_view>

namespace MessageText
{

std::string Format(std::string_view format, std::initializer_list<std::string_view> values);

} // namespace MessageText
