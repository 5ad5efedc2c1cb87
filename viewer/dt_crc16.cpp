/*
 * Computes the checksum a byte at a time from a table built at compile time. Update carries on
 * from the current value, so data may arrive in pieces of any size.
 */
#include "viewer/dt_crc16.h"

#include <array>

namespace
{

constexpr std::array<std::uint16_t, 256> MakeTable()
{
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i)
    {
        // For i = 1, seven shifts turn 0x0100 into 0x8000; the eighth drops the top bit and leaves
        // 0x8005.
        std::uint16_t value = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            value = static_cast<std::uint16_t>((value & 0x8000) ? (value << 1) ^ 0x8005 : value << 1);
        table[i] = value;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> TABLE = MakeTable();

} // namespace

std::uint16_t dt_crc16::TableEntry(std::uint8_t index)
{
    return TABLE[index];
}

void dt_crc16::Update(const void* bytes, std::size_t count)
{
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < count; ++i)
        m_Current = static_cast<std::uint16_t>((m_Current >> 8) ^ TABLE[(data[i] ^ m_Current) & 0xFF]);
}
