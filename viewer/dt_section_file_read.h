#pragma once

// The section file reader. A length read from the file is checked before it is used: a section
// that claims an extra word must have room for it.

#include "viewer/dt_crc16.h"
#include "viewer/dt_section_file_read_api.h"

#include <cstdint>

class dt_section_file_read : public dt_section_file_read_api
{
public:
    dt_section_file_read() = default;
    dt_section_file_read(const dt_section_file_read&) = delete;
    dt_section_file_read& operator=(const dt_section_file_read&) = delete;

    int Open(dt_file_object* file) override;
    int FirstSection(dt_section_info* info) override;
    int NextSection(dt_section_info* info) override;
    int FindSection(std::uint16_t id, std::uint16_t subId, std::uint32_t* length) override;
    int Read(std::uint32_t count, void* buffer, std::uint32_t* read) override;
    int EndSection() override;
    int Close() override;

    int FindSectionEx(std::uint16_t id, std::uint16_t subId, std::uint16_t extraWord, std::uint32_t* length);
    // One whole section of exactly length payload bytes.
    int ReadSectionEx(std::uint16_t id, std::uint16_t subId, std::uint16_t extraWord, std::uint32_t length,
                      void* buffer);
    int ReadSection(std::uint16_t id, std::uint16_t subId, std::uint32_t length, void* buffer);

private:
    struct dt_header
    {
        std::uint16_t id;
        std::uint16_t subId;
        std::uint32_t length;
        std::uint16_t flags;
    };

    // Reads a header at the current position; 1 at the end of the file, -1 for a damaged one.
    int ReadHeader(dt_header& header);
    int ReadHeaderAt(std::uint64_t position, dt_section_info* info);
    int Find(std::uint16_t id, std::uint16_t subId, bool withExtra, std::uint16_t extraWord,
             std::uint32_t* length);
    void StartCrc(std::uint16_t flags);

    dt_file_object* m_File = nullptr;
    dt_crc16 m_Crc;
    std::uint32_t m_CrcValue = 0;
    std::uint32_t m_Remaining = 0;
    std::uint32_t m_PendingTrailer = 0;
    std::uint16_t m_CrcOn = 0;
};
