#pragma once

// CRC-32/MPEG-2: polynomial 0x04C11DB7, initial value 0xFFFFFFFF, no reflection, no final XOR. The
// serial frames carry its low 16 bits.

#include <cstddef>
#include <cstdint>

std::uint32_t Crc32Mpeg2(const std::uint8_t* bytes, std::size_t count);
