/*
 * Computes the checksum one byte at a time from a table built at compile time.
 */
#include "erpc_gateway/transport/serial_link/Crc32Mpeg2.h"

#include <array>

namespace
{

constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        // The index starts in the top byte because bits leave at the high end; entry 1 comes out
        // as 0x04C11DB7.
        std::uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000) != 0 ? value << 1 ^ 0x04C11DB7 : value << 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> TABLE = MakeTable();

} // namespace

std::uint32_t Crc32Mpeg2(const std::uint8_t* bytes, std::size_t count)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < count; ++i)
        crc = crc << 8 ^ TABLE[(crc >> 24 ^ bytes[i]) & 0xFF];
    return crc;
}
