#pragma once

// The CRC-16 of section files: the table of the non-reflected polynomial 0x8005, fed by the
// right-shifting update, starting at 0xFFFF, without a final XOR ("123456789" gives 0x82A7).

#include <cstddef>
#include <cstdint>

class dt_crc16
{
public:
    void Reset() { m_Current = m_Initial; }
    void Update(const void* bytes, std::size_t count);
    std::uint16_t Value() const { return m_Current; }

    // Entry i of the table.
    static std::uint16_t TableEntry(std::uint8_t index);

private:
    std::uint16_t m_Initial = 0xFFFF;
    std::uint16_t m_Current = 0xFFFF;
};
