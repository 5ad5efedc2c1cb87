#pragma once

// The answer side of the tunnel: collects the compressed answer's fragments from the gateway and
// inflates the whole answer for the local client.

#include "modbus_tunnel/PacketBuffer.h"

#include <string>

class DecompressManagement : public PacketBuffer
{
public:
    // 0, or 1 when the piece would overflow the buffer (it is then dropped, and the answer with it).
    int AddPiece(std::size_t length, const unsigned char* bytes, unsigned fragment);
    // False when the collected bytes are no complete zlib stream, a piece was dropped, or the
    // answer would inflate past `limit` bytes.
    bool Inflate(std::size_t limit);
    void GetResult(const char*& answer, std::size_t& length) const;
    unsigned GetPieceCount() const { return m_PieceCount; }
    void Reset();

private:
    unsigned m_PieceCount = 0;
    bool m_bOverflow = false;
    std::string m_Answer;
};
