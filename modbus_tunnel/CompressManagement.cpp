/*
 * Gathers a request in the buffer until its end is found, compresses it once and deals the result
 * out piece by piece. The caller receives straight into the span from GetFreeSpace and reports the
 * byte count to AddData. Once that returns complete, GetNextPiece walks m_Compressed, and
 * m_ReadPosition plus m_Remaining stays equal to its size. Reset has to come before the next
 * request, because a finished one is not compressed again.
 */
#include "modbus_tunnel/CompressManagement.h"

#include "datamodel/ZlibHelpers.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of the Content-Length line of an HTTP head, or -1 when it has none or a bad one.
long long ContentLength(std::string_view head)
{
    // Kept in lower case, since the comparison folds only the header's side.
    static constexpr std::string_view NAME = "content-length:";
    std::size_t lineStart = 0;
    while (lineStart < head.size())
    {
        std::size_t lineEnd = head.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = head.size();
        const std::string_view line = head.substr(lineStart, lineEnd - lineStart);
        if (line.size() > NAME.size() &&
            std::equal(NAME.begin(), NAME.end(), line.begin(),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
        {
            long long value = 0;
            bool digits = false;
            // Blanks are skipped only before the first digit and any other character ends the
            // number, so " 42\r" gives 42 and "-5" gives -1.
            for (char c : line.substr(NAME.size()))
            {
                if (c >= '0' && c <= '9')
                {
                    // Checked before multiplying: a value of at most 2^40 times ten still fits a
                    // long long.
                    if (value > (1LL << 40))
                        return -1;
                    value = value * 10 + (c - '0');
                    digits = true;
                }
                else if (!IsBlank(c) || digits)
                    break;
            }
            return digits ? value : -1;
        }
        lineStart = lineEnd + 1;
    }
    return -1;
}

} // namespace

CompressManagement::CompressManagement(std::string terminator) : m_Terminator(std::move(terminator)) {}

void CompressManagement::GetFreeSpace(unsigned char*& space, std::size_t& size)
{
    space = m_Buffer.data() + m_Fill;
    size = m_Buffer.size() - m_Fill;
}

CompressManagement::AddResult CompressManagement::FindRequestEnd(std::size_t& length) const
{
    length = 0;
    const std::string_view held(reinterpret_cast<const char*>(m_Buffer.data()), m_Fill);
    // The head ends at the first empty line, whatever line ends the client writes.
    std::size_t bodyStart = std::string_view::npos;
    const std::size_t crlf = held.find("\r\n\r\n");
    const std::size_t lf = held.find("\n\n");
    if (crlf != std::string_view::npos && (lf == std::string_view::npos || crlf < lf))
        bodyStart = crlf + 4;
    else if (lf != std::string_view::npos)
        bodyStart = lf + 2;
    if (bodyStart != std::string_view::npos)
    {
        const long long body = ContentLength(held.substr(0, bodyStart));
        if (body >= 0)
        {
            // bodyStart lies within the buffer, so the subtraction cannot wrap, and an oversized
            // body is refused before it arrives.
            if (static_cast<unsigned long long>(body) > m_Buffer.size() - bodyStart)
                return AddResult::too_large;
            // A head of 100 bytes with a length of 50 is complete at 150 held bytes; anything
            // beyond is left out of the request.
            if (bodyStart + static_cast<std::size_t>(body) <= m_Fill)
                length = bodyStart + static_cast<std::size_t>(body);
            return length != 0 ? AddResult::complete : AddResult::incomplete;
        }
    }
    // Without a length the request ends with the terminator and perhaps a line end.
    std::size_t end = m_Fill;
    while (end > 0 && IsBlank(held[end - 1]))
        --end;
    if (end >= m_Terminator.size() &&
        held.substr(end - m_Terminator.size(), m_Terminator.size()) == m_Terminator)
    {
        length = m_Fill;
        return AddResult::complete;
    }
    // A full buffer without an end can take no more bytes, so waiting would not help.
    return m_Fill >= m_Buffer.size() ? AddResult::too_large : AddResult::incomplete;
}

CompressManagement::AddResult CompressManagement::AddData(std::size_t count)
{
    m_Fill = std::min(m_Fill + count, m_Buffer.size());
    // Late bytes still raise m_Fill but leave the compressed request and the read position
    // untouched.
    if (m_bComplete)
        return AddResult::complete;
    std::size_t length = 0;
    const AddResult found = FindRequestEnd(length);
    if (found != AddResult::complete)
        return found;
    std::string compressed;
    if (!ZlibCompress(std::string_view(reinterpret_cast<const char*>(m_Buffer.data()), length), compressed))
        return AddResult::failed;
    m_Compressed = std::move(compressed);
    m_RequestLength = length;
    m_bComplete = true;
    m_ReadPosition = 0;
    m_Remaining = m_Compressed.size();
    m_LastPiece = 0;
    return AddResult::complete;
}

std::size_t CompressManagement::GetNextPiece(unsigned char* destination, std::size_t limit)
{
    if (!m_bComplete)
        return 0;
    // With 600 bytes and a limit of 240 the pieces are 240, 240 and 120, then 0.
    const std::size_t size = std::min(limit, m_Remaining);
    std::memcpy(destination, m_Compressed.data() + m_ReadPosition, size);
    m_ReadPosition += size;
    m_Remaining -= size;
    m_LastPiece = size;
    return size;
}

// Goes back one piece only: after the third piece above, the position returns from 600 to 480.
// Clearing m_LastPiece makes a second call in a row do nothing.
void CompressManagement::StepBack()
{
    m_ReadPosition -= m_LastPiece;
    m_Remaining += m_LastPiece;
    m_LastPiece = 0;
}

void CompressManagement::Reset()
{
    m_Fill = 0;
    m_Compressed.clear();
    m_bComplete = false;
    m_RequestLength = 0;
    m_ReadPosition = 0;
    m_Remaining = 0;
    m_LastPiece = 0;
}
