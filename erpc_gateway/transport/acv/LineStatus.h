#pragma once

// The statuses of the fragment transmitter and receiver of the serial link.

#include <cstdint>

inline constexpr std::uint32_t LINE_STATUS_OK = 0;
inline constexpr std::uint32_t LINE_STATUS_IDLE = 2;
inline constexpr std::uint32_t LINE_STATUS_TRANSMIT_TIMEOUT = 257;
inline constexpr std::uint32_t LINE_STATUS_RECEIVE_DATA = 258;
inline constexpr std::uint32_t LINE_STATUS_TRANSMISSION_UNSUCCESSFUL = 4097;
inline constexpr std::uint32_t LINE_STATUS_RECEPTION_UNSUCCESSFUL = 4098;
// Statuses from here on are broken preconditions of the stack itself, never line conditions.
inline constexpr std::uint32_t LINE_STATUS_FIRST_FATAL = 0xFF00;
inline constexpr std::uint32_t LINE_STATUS_UNRECOVERABLE = 0xFFFF;

// The name the trace prints for a line status.
const char* LineStatusName(std::uint32_t status);
