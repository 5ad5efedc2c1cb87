#pragma once

// A font as the viewer's preferences describe it, the fields of a logical font: a canvas makes the
// real font from it. A negative height is the character height in the canvas's units, a positive
// one the cell height.

#include <cstdint>
#include <string>

struct dt_log_font
{
    std::int32_t height = -11;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 3;
    std::uint8_t clipPrecision = 2;
    std::uint8_t quality = 1;
    std::uint8_t pitchAndFamily = 0x31;
    std::string faceName = "MS Shell Dlg"; // UTF-8, at most 31 characters

    bool operator==(const dt_log_font&) const = default;
};
