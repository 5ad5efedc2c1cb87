/*
 * Joins the compressed pieces in the order they are added and inflates them together on request;
 * an overflow is remembered and makes Inflate fail until Reset.
 */
#include "modbus_tunnel/DecompressManagement.h"

#include "datamodel/ZlibHelpers.h"

#include <cstring>

int DecompressManagement::AddPiece(std::size_t length, const unsigned char* bytes, unsigned /*fragment*/)
{
    if (length > m_Buffer.size() - m_Fill)
    {
        m_bOverflow = true;
        return 1;
    }
    if (length > 0)
        std::memcpy(m_Buffer.data() + m_Fill, bytes, length);
    m_Fill += length;
    ++m_PieceCount;
    return 0;
}

bool DecompressManagement::Inflate(std::size_t limit)
{
    m_Answer.clear();
    if (m_bOverflow || m_Fill == 0)
        return false;
    std::string answer;
    if (!InflateModelText(m_Buffer.data(), m_Fill, answer, limit))
        return false;
    m_Answer = std::move(answer);
    return true;
}

// The pointer leads into m_Answer, so it holds only until the next Inflate or Reset.
void DecompressManagement::GetResult(const char*& answer, std::size_t& length) const
{
    answer = m_Answer.data();
    length = m_Answer.size();
}

void DecompressManagement::Reset()
{
    m_Fill = 0;
    m_PieceCount = 0;
    m_bOverflow = false;
    m_Answer.clear();
}
