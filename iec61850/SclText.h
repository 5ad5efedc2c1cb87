#pragma once

// The texts of the SCL library: printf-like formatting of catalogue texts with typed arguments, so
// that a name from an SCL file or a libxml2 message is only ever an argument and never the format,
// and the small text helpers the checks share.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// One argument of FormatText: a text or a whole number.
class SclArg
{
public:
    SclArg(std::string_view text) : m_text(text), m_isNumber(false) {}
    SclArg(const char* text) : m_text(text == nullptr ? "" : text), m_isNumber(false) {}
    SclArg(const std::string& text) : m_text(text), m_isNumber(false) {}
    SclArg(int number) : m_number(number) {}
    SclArg(long number) : m_number(number) {}
    SclArg(long long number) : m_number(number) {}
    SclArg(unsigned number) : m_number(number) {}
    SclArg(unsigned long number) : m_number(static_cast<long long>(number)) {}

    // The argument as it is written: a text as it stands, a number in decimal, whatever the mark.
    std::string Text() const;

private:
    std::string_view m_text;
    long long m_number = 0;
    bool m_isNumber = true;
};

// The longest text FormatText gives, in bytes.
inline constexpr std::size_t SCL_TEXT_LIMIT = 3499;

// Replaces, in order, each %s, %d, %i, %u, %ld, %lu and %zu of format by the next argument and each
// %% by a percent sign; a mark without an argument left is kept as it stands. A longer result than
// SCL_TEXT_LIMIT is cut at a character boundary, and "Too long string after conversion: " with the
// cut text goes to standard output.
std::string FormatText(std::string_view format, std::initializer_list<SclArg> args = {});

// Appends to parts the pieces of text between the delimiters (empty pieces too).
void SplitText(std::string_view text, char delimiter, std::vector<std::string>& parts);

// Whether a name holds a blank.
bool HasBlank(std::string_view text);
