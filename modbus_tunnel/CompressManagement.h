#pragma once

// The request side of the tunnel: collects the local client's HTTP request, compresses it once it
// is complete and hands the compressed bytes out in pieces for the gateway.

#include "modbus_tunnel/PacketBuffer.h"

#include <string>

class CompressManagement : public PacketBuffer
{
public:
    enum class AddResult
    {
        incomplete,
        complete,
        // The request does not fit the buffer, or does not compress: the client is given up on.
        too_large,
        failed,
    };

    explicit CompressManagement(std::string terminator);

    void GetFreeSpace(unsigned char*& space, std::size_t& size);
    bool IsEmpty() const { return m_Fill == 0; }
    // Takes the count of bytes just received into the free space.
    AddResult AddData(std::size_t count);
    // The next piece of the compressed request, at most `limit` bytes; 0 before it is complete.
    std::size_t GetNextPiece(unsigned char* destination, std::size_t limit);
    void StepBack();
    // The compressed request exists and no byte of it is left.
    bool IsComplete() const { return m_bComplete && m_Remaining == 0; }
    bool HasRequest() const { return m_bComplete; }
    std::size_t GetRequestLength() const { return m_RequestLength; }
    std::size_t GetCompressedLength() const { return m_Compressed.size(); }
    void Reset();

private:
    // The length of the whole request once the bytes held make one, else 0; too_large when it
    // can never fit.
    AddResult FindRequestEnd(std::size_t& length) const;

    std::string m_Terminator;
    std::string m_Compressed;
    bool m_bComplete = false;
    std::size_t m_RequestLength = 0;
    std::size_t m_ReadPosition = 0;
    std::size_t m_Remaining = 0;
    std::size_t m_LastPiece = 0;
};
