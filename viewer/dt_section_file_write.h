#pragma once

// Writing a section file, one whole section at a time.

#include "viewer/dt_crc16.h"

#include <cstdint>

class dt_file_object;

class dt_section_file_write
{
public:
    dt_section_file_write() = default;
    dt_section_file_write(const dt_section_file_write&) = delete;
    dt_section_file_write& operator=(const dt_section_file_write&) = delete;

    int Open(dt_file_object* file);
    // crcSwitch bits 0 and 1 go into the flags; a switch other than 0 puts the CRC in the trailer.
    int WriteSectionEx(std::uint16_t id, std::uint16_t subId, std::uint16_t extraWord, std::uint32_t length,
                       std::uint16_t crcSwitch, const void* payload, bool withExtra);
    int WriteSection(std::uint16_t id, std::uint16_t subId, std::uint32_t length, std::uint16_t crcSwitch,
                     const void* payload)
    {
        return WriteSectionEx(id, subId, 0, length, crcSwitch, payload, false);
    }
    int Close();

private:
    dt_file_object* m_File = nullptr;
    dt_crc16 m_Crc;
    std::uint32_t m_CrcValue = 0;
};
