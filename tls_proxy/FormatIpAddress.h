#pragma once

// Formats a loopback address text such as "127.0.0.%d" into a buffer of 20 characters.

#include <cstddef>

inline constexpr std::size_t IP_ADDRESS_BUFFER = 20;

// The number of characters written, -1 when the text does not fit or the format fails.
int FormatIpAddress(char (&buffer)[IP_ADDRESS_BUFFER], const char* format, int value);
