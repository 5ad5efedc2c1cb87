#pragma once

#include <string>
#include <utility>
#include <vector>

// The text replacements a recorder container carries for the device model of its record, taken
// from the device's single-line pages.
struct dt_extended_settings
{
    // (switchgear name, device-model reference): the element at the reference shows the name.
    std::vector<std::pair<std::string, std::string>> textReplacements;
    // (from, to): the element at from shows the short-text path of to.
    std::vector<std::pair<std::string, std::string>> overloads;
};
