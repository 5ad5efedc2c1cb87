#pragma once

// Reading a section file: sections one after the other, each a 10-byte header (id, sub-id,
// length, flags), an optional extra word, the payload and a 4-byte trailer that may hold the
// CRC-16 of the extra word and the payload. Every operation answers 0 or -1.

#include "viewer/dt_section_info.h"

#include <cstdint>

class dt_file_object;

class dt_section_file_read_api
{
public:
    virtual ~dt_section_file_read_api() = default;
    // Opens the file object for reading and attaches it.
    virtual int Open(dt_file_object* file) = 0;
    virtual int FirstSection(dt_section_info* info) = 0;
    // Skips what is left of the current section, then reads the next header.
    virtual int NextSection(dt_section_info* info) = 0;
    // Searches, from the current position round to it again, a section without an extra word.
    virtual int FindSection(std::uint16_t id, std::uint16_t subId, std::uint32_t* length) = 0;
    // Payload bytes of the current section, at most what it has left.
    virtual int Read(std::uint32_t count, void* buffer, std::uint32_t* read) = 0;
    // Skips the rest of the payload, reads the trailer and checks the CRC when the section has one.
    virtual int EndSection() = 0;
    virtual int Close() = 0;
};
