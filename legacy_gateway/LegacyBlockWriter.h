#pragma once

// The tagged blocks of a .dsb record file: tag a and tag b (16 bits each), the data length L
// (32 bits), a 16-bit 0, L data bytes and a 4-byte trailer 0, all little-endian. A block is begun
// with its announced length and ends only when exactly that many bytes were written into it.
//
// The file is created exclusively and owner-only: a record never replaces a file that is there.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Creates path for writing; null when it exists or cannot be made.
std::FILE* OpenLegacyRecordFile(const std::string& path);

class LegacyBlockWriter
{
public:
    static constexpr std::size_t MAX_PATH_LENGTH = 511;

    LegacyBlockWriter() = default;
    ~LegacyBlockWriter();
    LegacyBlockWriter(const LegacyBlockWriter&) = delete;
    LegacyBlockWriter& operator=(const LegacyBlockWriter&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return m_File != nullptr; }
    bool BeginBlock(std::uint16_t tagA, std::uint16_t tagB, std::uint32_t length);
    // Fails beyond the block's announced length, or when the file took fewer bytes.
    bool WriteData(const void* data, std::size_t size);
    // Writes the trailer; fails while the block still expects bytes.
    bool EndBlock();
    bool WriteBlock(std::uint16_t tagA, std::uint16_t tagB, const void* data, std::uint32_t length);
    // False when what the stream still held could not be written.
    bool Close();

private:
    bool Put(const void* data, std::size_t size);

    std::FILE* m_File = nullptr;
    std::uint32_t m_Trailer = 0;
    std::uint32_t m_Expected = 0;
    bool m_InBlock = false;
    bool m_Failed = false;
};
