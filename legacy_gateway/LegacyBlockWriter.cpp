/*
 * Writes tagged, length-prefixed blocks to a newly created file. BeginBlock announces the length,
 * WriteData counts it down and EndBlock accepts only a count of zero, so a finished block holds
 * what its header says. A failed write sets a flag that lasts until the next Open and makes the
 * later writes and Close report failure too.
 */
#include "legacy_gateway/LegacyBlockWriter.h"

#include <fcntl.h>
#include <unistd.h>

namespace
{

void PutLittleEndian(std::uint8_t* out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

std::FILE* OpenLegacyRecordFile(const std::string& path)
{
    // O_EXCL fails when the name is taken, even by a symbolic link, so an existing file is never
    // truncated.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    // The stream owns the descriptor only on success; otherwise it has to be closed here.
    if (file == nullptr)
        ::close(fd);
    return file;
}

LegacyBlockWriter::~LegacyBlockWriter()
{
    Close();
}

bool LegacyBlockWriter::Open(const std::string& path)
{
    Close();
    if (path.empty() || path.size() > MAX_PATH_LENGTH)
        return false;
    m_File = OpenLegacyRecordFile(path);
    m_Trailer = 0;
    m_Expected = 0;
    m_InBlock = false;
    m_Failed = false;
    return m_File != nullptr;
}

bool LegacyBlockWriter::Put(const void* data, std::size_t size)
{
    if (m_File == nullptr || (size > 0 && std::fwrite(data, 1, size, m_File) != size))
        m_Failed = true;
    return !m_Failed;
}

bool LegacyBlockWriter::BeginBlock(std::uint16_t tagA, std::uint16_t tagB, std::uint32_t length)
{
    if (m_InBlock)
        return false;
    // Bytes 8 and 9 are not filled below: they are the 16-bit 0 after the length.
    std::uint8_t header[10] = {};
    PutLittleEndian(header, tagA, 2);
    PutLittleEndian(header + 2, tagB, 2);
    PutLittleEndian(header + 4, length, 4);
    m_Expected = length;
    m_InBlock = true;
    return Put(header, sizeof header);
}

bool LegacyBlockWriter::WriteData(const void* data, std::size_t size)
{
    // Tested before the subtraction, so the unsigned count cannot wrap: with 4 bytes left, 5 are
    // refused and 4 stay expected.
    if (!m_InBlock || size > m_Expected)
        return false;
    m_Expected -= static_cast<std::uint32_t>(size);
    return Put(data, size);
}

bool LegacyBlockWriter::EndBlock()
{
    if (!m_InBlock || m_Expected != 0)
        return false;
    m_InBlock = false;
    std::uint8_t trailer[4];
    PutLittleEndian(trailer, m_Trailer, 4);
    return Put(trailer, sizeof trailer);
}

bool LegacyBlockWriter::WriteBlock(std::uint16_t tagA, std::uint16_t tagB, const void* data,
                                   std::uint32_t length)
{
    return BeginBlock(tagA, tagB, length) && WriteData(data, length) && EndBlock();
}

bool LegacyBlockWriter::Close()
{
    if (m_File == nullptr)
        return false;
    // fclose writes out the buffer, so a full disk may show only here.
    const bool closed = std::fclose(m_File) == 0;
    m_File = nullptr;
    return closed && !m_Failed;
}
