#pragma once

// One call of a generated service stub through a client manager: the request is written field by
// field, performed, and the reply read field by field; every step after the first failing one is
// skipped. Finish reads the device's result flag, releases the request and, on a failure, hands
// the status to the manager's error handler. Counts read from a reply are checked against the
// bytes that are left before anything is allocated for them.

#include "erpc_gateway/transport/erpc/ClientManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZucServices
{

class CStubCall
{
public:
    // Every request header names service 1; the manager's transport ID addresses the service.
    static constexpr std::uint32_t HEADER_SERVICE = 1;

    CStubCall(erpc::ClientManager& manager, std::uint8_t method);
    ~CStubCall();
    CStubCall(const CStubCall&) = delete;
    CStubCall& operator=(const CStubCall&) = delete;

    template <typename T> void Write(T value)
    {
        if (m_Status == erpc::ERPC_STATUS_SUCCESS)
            m_Status = m_Request.codec->Write(value);
    }
    void WriteText(const std::string& text);
    // Sends the request and waits for the reply.
    void Perform();

    template <typename T> void Read(T& value)
    {
        if (m_Status == erpc::ERPC_STATUS_SUCCESS)
            m_Status = m_Request.codec->Read(value);
    }
    void ReadChar(char& value);
    // A text of a fixed width on the wire, kept up to its first zero byte.
    void ReadFixedText(std::size_t width, std::string& text);
    // A counted byte string, copied.
    void ReadBinary(std::vector<std::uint8_t>& bytes);
    // The element count of a list of elements of that size on the wire; 9 when they cannot all be
    // in the bytes that are left.
    bool ReadListCount(std::uint32_t& count, std::size_t elementSize);

    bool Ok() const { return m_Status == erpc::ERPC_STATUS_SUCCESS; }
    erpc_status_t GetStatus() const { return m_Status; }

    // The device's answer: true when the exchange succeeded and the device carried the call out.
    bool Finish();

private:
    void Release();

    erpc::ClientManager& m_Manager;
    erpc::RequestContext m_Request;
    erpc_status_t m_Status = erpc::ERPC_STATUS_SUCCESS;
    bool m_Released = false;
};

} // namespace ZucServices
