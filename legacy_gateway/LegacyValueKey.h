#pragma once

// The value keys of the older line's device models: the last element of a model path names the
// device object ("_ID_" and four hex digits), a bit field ("_BITS_" and four hex digits), a
// factor ("_FACTOR_"), an offset ("_OFFSET_"), a signed raw value ("_NSIGN") and a selection
// ("_SELECTION"), anywhere in the element and in any order. This record turns a raw object word
// into the value text and a value text back into the word to write, refusing what the field
// cannot hold.

#include <cstdint>
#include <string>

struct LegacyValueKey
{
    std::uint16_t objectNumber = 0;
    std::uint16_t bitMask = 0xFFFF;
    double factor = 1;
    double offset = 0;
    char sign = '+';
    bool selection = false;

    // False when the last element has no "_ID_" with four hex digits, or a "_BITS_" without them.
    static bool Parse(const std::string& key, LegacyValueKey& parsed);

    // The value the raw word stands for: the bit field, the sign, the factor (not for a
    // selection) and the offset.
    double Decode(std::uint16_t raw) const;
    // The value's text: six significant digits as a stream writes them ("12.5", "1e+06"); a
    // selection as "_" and its number.
    std::string Format(std::uint16_t raw) const;

    // The value of a value text: a selection's "_<number>", any other key's decimal number;
    // false for anything else.
    bool ParseText(const std::string& text, double& value) const;
    // The object word that holds value, the bits outside the field taken from current; false when
    // the value does not fit the field (out of range, negative for an unsigned one, not finite).
    bool Encode(double value, std::uint16_t current, std::uint16_t& word) const;
};

// The code a password text is sent as: the number at its start when any of its first seven
// characters is a digit; else its first four characters as front-panel keys, 2 bits each; -2 for
// a text that is neither.
int EncodeLegacyPassword(const std::string& text);
