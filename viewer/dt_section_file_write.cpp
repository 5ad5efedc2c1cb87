/*
 * Writes one complete section per call to a borrowed file object: header, optional extra word,
 * payload, trailer. Open must succeed before a section can be written, and Close detaches the file
 * object again. A short write counts as a failure just like an error result.
 */
#include "viewer/dt_section_file_write.h"

#include "viewer/dt_file_object.h"

namespace
{

void PutWord(std::uint8_t* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutDoubleWord(std::uint8_t* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

int dt_section_file_write::Open(dt_file_object* file)
{
    if (file == nullptr)
        return -1;
    if (file->OpenWrite() != 0)
    {
        file->Close();
        return -1;
    }
    m_File = file;
    m_CrcValue = 0;
    return 0;
}

int dt_section_file_write::Close()
{
    if (m_File == nullptr)
        return -1;
    const int result = m_File->Close();
    m_File = nullptr;
    return result;
}

int dt_section_file_write::WriteSectionEx(std::uint16_t id, std::uint16_t subId, std::uint16_t extraWord,
                                          std::uint32_t length, std::uint16_t crcSwitch, const void* payload,
                                          bool withExtra)
{
    // The extra word adds 2 to the length stored in 32 bits, so the payload may have at most
    // UINT32_MAX - 2 bytes with it.
    if (m_File == nullptr || (payload == nullptr && length > 0) || (withExtra && length > UINT32_MAX - 2))
        return -1;
    std::uint32_t remaining = length + (withExtra ? 2 : 0);
    const bool crc = crcSwitch != 0;
    const std::uint16_t flags = static_cast<std::uint16_t>((withExtra ? 4 : 0) | (crcSwitch & 3));
    std::uint8_t word[2];
    PutWord(word, extraWord);
    if (crc)
    {
        // The CRC takes the extra word before the payload, the order in which the reader feeds it.
        m_Crc.Reset();
        if (withExtra)
            m_Crc.Update(word, 2);
    }
    std::uint8_t header[10];
    PutWord(header, id);
    PutWord(header + 2, subId);
    // The stored length covers the extra word: 100 payload bytes with one are written as 102.
    PutDoubleWord(header + 4, remaining);
    PutWord(header + 8, flags);
    std::uint32_t written = 0;
    if (m_File->Write(sizeof header, header, &written) != 0 || written != sizeof header)
        return -1;
    if (withExtra)
    {
        if (m_File->Write(2, word, &written) != 0 || written != 2)
            return -1;
        remaining -= 2;
    }
    if (length > 0)
    {
        if (m_File->Write(length, payload, &written) != 0 || written != length)
            return -1;
        if (crc)
            m_Crc.Update(payload, length);
        remaining -= written;
    }
    if (remaining != 0)
        return -1;
    std::uint8_t trailer[4];
    // The trailer's four bytes are written even without a CRC, as 0, because the reader steps over
    // them in every section.
    m_CrcValue = crc ? m_Crc.Value() : 0;
    PutDoubleWord(trailer, m_CrcValue);
    return m_File->Write(sizeof trailer, trailer, &written) == 0 && written == sizeof trailer ? 0 : -1;
}
