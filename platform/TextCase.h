#pragma once

// Case folding of the ASCII letters only, as the registry, the command line and the language codes
// compare their names. Other bytes (UTF-8 sequences included) stay as they are.

#include <string>
#include <string_view>

bool EqualsIgnoringAsciiCase(std::string_view first, std::string_view second);
std::string ToLowerAscii(std::string_view text);
