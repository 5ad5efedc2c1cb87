#pragma once

// The outcome of loading a device model, a language variant or a parameter document: one code
// with the numbers callers and messages have always used, and the text shown to the user.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

enum class LoadCode : std::int32_t
{
    // Device models and language variants
    ok = 0,
    invalid_checksum = 1,
    unsupported_syntax = 2,
    missing_main_attributes = 3,
    no_menu_tree = 4,
    no_menu_root = 5,
    parse_error = 6,
    // Parameter documents
    document_of_device = 7,
    document_without_device = 8,
    document_invalid_checksum = 9,
};

struct dt_load_result
{
    LoadCode code = LoadCode::ok;
    std::string text;
};

// The message of a code, without the "Invalid device model!\n" that a device model's failure puts
// before it; `syntax` is the versionSyntax text that the syntax message quotes. Empty for the codes
// that carry no message (ok, and a parameter document with or without its device).
std::string LoadCodeMessage(LoadCode code, std::string_view syntax = {});

// The code's name, for logs and test output.
const char* LoadCodeName(LoadCode code);

inline std::ostream& operator<<(std::ostream& out, LoadCode code)
{
    return out << LoadCodeName(code) << " (" << static_cast<std::int32_t>(code) << ")";
}
