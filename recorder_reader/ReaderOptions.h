#pragma once

// The option text a host passes to a reader plug-in: items "-key:value" or "/key:value", separated
// by blanks, a value in double quotation marks where it holds blanks. Keys compare without regard
// to ASCII letter case; a key without value has the empty value.

#include <map>
#include <optional>
#include <string>
#include <string_view>

class ReaderOptions
{
public:
    explicit ReaderOptions(std::string_view text);

    std::optional<std::string> Get(std::string_view key) const;

private:
    static std::string Lower(std::string_view text);

    std::map<std::string, std::string> m_Values;
};
