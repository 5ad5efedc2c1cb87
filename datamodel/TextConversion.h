#pragma once

// Conversions between the program's UTF-8 text and the UTF-16 text that files and the plug-in
// interface store. Both stop at the first zero character; invalid sequences become U+FFFD.

#include <string>
#include <string_view>

std::string WideToUtf8(std::u16string_view wide);
std::u16string Utf8ToWide(std::string_view utf8);
