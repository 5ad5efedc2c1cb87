/*
 * Carries one remote call over a single request context, in the order constructor, writes,
 * Perform, reads, Finish. The shared status lets a stub run straight through without checking each
 * step, because the first error stays in it until Finish reports it. Release may be reached from
 * both Finish and the destructor.
 */
#include "erpc_gateway/services/CStubCall.h"

#include "erpc_gateway/transport/erpc/Codec.h"

#include <algorithm>
#include <cstring>

namespace ZucServices
{

CStubCall::CStubCall(erpc::ClientManager& manager, std::uint8_t method) : m_Manager(manager)
{
    m_Manager.CreateRequest(m_Request, false);
    if (m_Request.codec == nullptr)
    {
        m_Status = erpc::ERPC_STATUS_MEMORY_ERROR;
        return;
    }
    m_Status =
        m_Request.codec->WriteHeader(erpc::MESSAGE_TYPE_REQUEST, HEADER_SERVICE, method, m_Request.sequence);
}

CStubCall::~CStubCall()
{
    Release();
}

void CStubCall::Release()
{
    // The flag lets the destructor follow Finish without giving the request back twice.
    if (m_Released)
        return;
    m_Released = true;
    m_Manager.ReleaseRequest(m_Request);
}

void CStubCall::WriteText(const std::string& text)
{
    if (m_Status == erpc::ERPC_STATUS_SUCCESS)
        m_Status = m_Request.codec->WriteString(static_cast<std::uint32_t>(text.size()), text.data());
}

void CStubCall::Perform()
{
    if (m_Status == erpc::ERPC_STATUS_SUCCESS)
        m_Status = m_Request.codec->EndWrite();
    if (m_Status == erpc::ERPC_STATUS_SUCCESS)
        m_Status = m_Manager.PerformRequest(m_Request);
}

void CStubCall::ReadChar(char& value)
{
    std::uint8_t byte = 0;
    Read(byte);
    if (Ok())
        value = static_cast<char>(byte);
}

void CStubCall::ReadFixedText(std::size_t width, std::string& text)
{
    if (!Ok())
        return;
    // Checked before the field is allocated, so a short reply costs no memory and leaves the text
    // unchanged.
    if (m_Request.codec->GetReadableBytes() < width)
    {
        m_Status = erpc::ERPC_STATUS_BUFFER_OVERRUN;
        return;
    }
    std::string field(width, '\0');
    for (std::size_t i = 0; i < width && Ok(); ++i)
    {
        std::uint8_t byte = 0;
        Read(byte);
        field[i] = static_cast<char>(byte);
    }
    // With width 8 and the bytes "AB" followed by zeros, strlen gives 2 and two characters are
    // kept.
    if (Ok())
        text.assign(field.data(), std::min(width, std::strlen(field.c_str())));
}

void CStubCall::ReadBinary(std::vector<std::uint8_t>& bytes)
{
    if (!Ok())
        return;
    std::uint32_t length = 0;
    const std::uint8_t* data = nullptr;
    m_Status = m_Request.codec->ReadBinary(length, data);
    if (Ok())
        bytes.assign(data, data + length);
}

bool CStubCall::ReadListCount(std::uint32_t& count, std::size_t elementSize)
{
    Read(count);
    // The product is taken in 64 bits so a huge count cannot wrap. A count of 5 with 4-byte
    // elements needs 20 bytes, so 19 left fails.
    if (Ok() && static_cast<std::uint64_t>(count) * elementSize > m_Request.codec->GetReadableBytes())
        m_Status = erpc::ERPC_STATUS_BUFFER_OVERRUN;
    return Ok();
}

bool CStubCall::Finish()
{
    bool result = false;
    Read(result);
    if (Ok())
        m_Status = m_Request.codec->EndRead();
    // Released before the handler runs; the status outlives the request. A plain false from the
    // device leaves the status at success and skips the handler.
    Release();
    if (!Ok())
    {
        if (erpc::ClientManager::ErrorHandler handler = m_Manager.GetErrorHandler())
            handler(&m_Manager, m_Status);
        return false;
    }
    return result;
}

} // namespace ZucServices
