/*
 * Walks a section file through a borrowed file object, either section by section or by searching
 * for an id and sub-id. A header read sets how many payload bytes remain and that a trailer is
 * pending, and Read, EndSection and NextSection work from those two counts to find the next
 * boundary. The CRC restarts with each section that is entered and takes in the extra word and
 * then the payload as it is read. A search starts with a header at the current position, so the
 * previous section has to be finished with EndSection first.
 */
#include "viewer/dt_section_file_read.h"

#include "viewer/dt_file_object.h"

namespace
{

constexpr std::uint32_t HEADER_SIZE = 10;
constexpr std::uint32_t TRAILER_SIZE = 4;
constexpr std::uint16_t FLAG_CRC = 0x3;
constexpr std::uint16_t FLAG_EXTRA_WORD = 0x4;

// Put together byte by byte, so neither the host's byte order nor alignment matters: 0x34, 0x12
// gives 0x1234.
std::uint16_t Word(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint32_t DoubleWord(const std::uint8_t* bytes)
{
    // Widened before the shift, because a top byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

} // namespace

int dt_section_file_read::Open(dt_file_object* file)
{
    if (file == nullptr)
        return -1;
    if (file->OpenRead() != 0)
    {
        Close();
        return -1;
    }
    m_File = file;
    m_CrcValue = 0;
    // With nothing remaining or pending, a NextSection straight after Open reads the header at the
    // current position.
    m_Remaining = 0;
    m_PendingTrailer = 0;
    m_CrcOn = 0;
    return 0;
}

int dt_section_file_read::Close()
{
    if (m_File == nullptr)
        return -1;
    const int result = m_File->Close();
    m_File = nullptr;
    return result;
}

void dt_section_file_read::StartCrc(std::uint16_t flags)
{
    // Either of the two low flag bits turns the check on.
    m_CrcOn = (flags & FLAG_CRC) != 0 ? 1 : 0;
    if (m_CrcOn)
        m_Crc.Reset();
}

int dt_section_file_read::ReadHeader(dt_header& header)
{
    std::uint8_t bytes[HEADER_SIZE];
    std::uint32_t read = 0;
    if (m_File->Read(HEADER_SIZE, bytes, &read) != 0)
        return -1;
    // A header cut short counts as the end of the file too; only Find tells this 1 from -1, to
    // wrap round.
    if (read < HEADER_SIZE)
        return 1;
    header = {Word(bytes), Word(bytes + 2), DoubleWord(bytes + 4), Word(bytes + 8)};
    // A section that claims an extra word must have room for it.
    if ((header.flags & FLAG_EXTRA_WORD) != 0 && header.length < 2)
        return -1;
    return 0;
}

int dt_section_file_read::ReadHeaderAt(std::uint64_t position, dt_section_info* info)
{
    if (m_File == nullptr || info == nullptr || m_File->Seek(position) != 0)
        return -1;
    dt_header header{};
    if (ReadHeader(header) != 0)
    {
        // Without a current section the counts must not keep old lengths, which a later
        // NextSection would add to its position.
        m_Remaining = 0;
        m_PendingTrailer = 0;
        return -1;
    }
    m_Remaining = header.length;
    m_PendingTrailer = TRAILER_SIZE;
    info->id = header.id;
    info->subId = header.subId;
    StartCrc(header.flags);
    info->extraWord = dt_section_info::NO_EXTRA_WORD;
    if ((header.flags & FLAG_EXTRA_WORD) != 0)
    {
        std::uint8_t word[2];
        if (m_File->Read(2, word, nullptr) != 0)
            return -1;
        if (m_CrcOn)
            m_Crc.Update(word, 2);
        // The header's length includes the extra word: 102 in the header leaves 100 payload bytes.
        // ReadHeader has made sure that the subtraction cannot wrap.
        m_Remaining -= 2;
        info->extraWord = Word(word);
    }
    info->length = m_Remaining;
    return 0;
}

int dt_section_file_read::FirstSection(dt_section_info* info)
{
    return ReadHeaderAt(0, info);
}

int dt_section_file_read::NextSection(dt_section_info* info)
{
    std::uint64_t position = 0;
    if (m_File == nullptr || m_File->Tell(&position) != 0)
        return -1;
    // A section at 0 with 100 payload bytes, 30 of them read, stands at 40; 40 + 70 + 4 gives 114,
    // the next header. After EndSection both counts are 0 and the position is used as it is.
    return ReadHeaderAt(position + m_Remaining + m_PendingTrailer, info);
}

int dt_section_file_read::Find(std::uint16_t id, std::uint16_t subId, bool withExtra, std::uint16_t extraWord,
                               std::uint32_t* length)
{
    std::uint64_t start = 0;
    if (m_File == nullptr || length == nullptr || m_File->Tell(&start) != 0)
        return -1;
    bool wrapped = false;
    for (;;)
    {
        std::uint64_t position = 0;
        if (m_File->Tell(&position) != 0)
            return -1;
        dt_header header{};
        const int read = ReadHeader(header);
        if (read < 0)
            return -1;
        if (read > 0)
        {
            // The end of the file: once round from the start, then give up.
            if (wrapped || start == 0 || m_File->Seek(0) != 0)
                return -1;
            wrapped = true;
            continue;
        }
        m_Remaining = header.length;
        m_PendingTrailer = TRAILER_SIZE;
        bool match =
            header.id == id && header.subId == subId && ((header.flags & FLAG_EXTRA_WORD) != 0) == withExtra;
        std::uint8_t word[2] = {0, 0};
        if (match && withExtra)
        {
            if (m_File->Read(2, word, nullptr) != 0)
                return -1;
            m_Remaining -= 2;
            match = Word(word) == extraWord;
        }
        if (match)
        {
            *length = m_Remaining;
            StartCrc(header.flags);
            // The extra word was consumed while matching, so it enters the CRC here, ahead of the
            // payload that Read adds.
            if (m_CrcOn && withExtra)
                m_Crc.Update(word, 2);
            return 0;
        }
        // Counted from the header's start, so it makes no difference whether the extra word was
        // read. The sum is 64 bits wide and a large length does not wrap it.
        const std::uint64_t next = position + HEADER_SIZE + header.length + TRAILER_SIZE;
        // After the wrap the search ends where it began: from start 228, with sections of 114
        // bytes, it looks at 0 and 114 and then stops.
        if (wrapped && next >= start)
            return -1;
        if (m_File->Seek(next) != 0)
            return -1;
    }
}

int dt_section_file_read::FindSection(std::uint16_t id, std::uint16_t subId, std::uint32_t* length)
{
    return Find(id, subId, false, 0, length);
}

int dt_section_file_read::FindSectionEx(std::uint16_t id, std::uint16_t subId, std::uint16_t extraWord,
                                        std::uint32_t* length)
{
    return Find(id, subId, true, extraWord, length);
}

int dt_section_file_read::Read(std::uint32_t count, void* buffer, std::uint32_t* read)
{
    if (m_File == nullptr || buffer == nullptr || read == nullptr)
        return -1;
    if (m_Remaining == 0)
        return 0;
    // Capped at the payload, so that a large count does not run into the trailer.
    const std::uint32_t wanted = count < m_Remaining ? count : m_Remaining;
    if (m_File->Read(wanted, buffer, read) != 0)
        return -1;
    if (m_CrcOn)
        m_Crc.Update(buffer, *read);
    m_Remaining -= *read;
    return 0;
}

int dt_section_file_read::EndSection()
{
    if (m_File == nullptr)
        return -1;
    if (m_Remaining > 0)
    {
        std::uint64_t position = 0;
        if (m_File->Tell(&position) != 0 || m_File->Seek(position + m_Remaining) != 0)
            return -1;
        m_Remaining = 0;
    }
    std::uint32_t trailer = 0;
    if (m_PendingTrailer > 0)
    {
        std::uint8_t bytes[TRAILER_SIZE];
        if (m_File->Read(TRAILER_SIZE, bytes, nullptr) != 0)
            return -1;
        m_PendingTrailer = 0;
        trailer = DoubleWord(bytes);
    }
    if (!m_CrcOn)
        return 0;
    m_CrcValue = m_Crc.Value();
    m_CrcOn = 0;
    return m_CrcValue == trailer ? 0 : -1;
}

int dt_section_file_read::ReadSectionEx(std::uint16_t id, std::uint16_t subId, std::uint16_t extraWord,
                                        std::uint32_t length, void* buffer)
{
    std::uint32_t found = 0, read = 0;
    if (FindSectionEx(id, subId, extraWord, &found) != 0 || found != length)
        return -1;
    // A section without payload skips Read, which would refuse a null buffer.
    if (length > 0 && (Read(length, buffer, &read) != 0 || read != length))
        return -1;
    return EndSection();
}

int dt_section_file_read::ReadSection(std::uint16_t id, std::uint16_t subId, std::uint32_t length,
                                      void* buffer)
{
    std::uint32_t found = 0, read = 0;
    if (FindSection(id, subId, &found) != 0 || found != length)
        return -1;
    if (length > 0 && (Read(length, buffer, &read) != 0 || read != length))
        return -1;
    return EndSection();
}
