// The relay's reply to a device-service call is read by that method's stub: whatever its bytes,
// every read stays within the reply, every list count is checked before anything is allocated for
// it, and what the stub hands on formats without fault.
//
// Input: the stub's number, then the reply's bytes after its header.
#include "erpc_gateway/server/GatewayTexts.h"
#include "erpc_gateway/services/ServiceStubs.h"
#include "erpc_gateway/services/ValuePresentation.h"
#include "erpc_gateway/transport/erpc/ClientManager.h"
#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Bytes the codec's WriteHeader puts at the start of a reply. The body is copied at this offset,
// so the value must match what WriteHeader writes; 12 body bytes make a reply of 20.
constexpr std::uint32_t HEADER_SIZE = 8;

// Answers every request with the input's bytes behind a reply header of the request's sequence.
// The reply sits in storage of exactly its size, so a read beyond it is a sanitizer error.
class CReplyManager : public erpc::ClientManager
{
public:
    CReplyManager(erpc::MessageBufferFactory& buffers, erpc::CodecFactory& codecs)
        : ClientManager(2, nullptr, &buffers, &codecs, 0, nullptr, 0, 0)
    {
    }

    // Copies the bytes, so the input need not outlive the manager. An empty body is allowed and
    // gives a reply of only the header.
    void SetReply(const std::uint8_t* bytes, std::size_t size) { m_Body.assign(bytes, bytes + size); }

    // Turns the request's own buffer into its reply: the storage is swapped for a block of exact
    // size, the header goes in through the codec, the body is copied behind it, and VerifyReply
    // then decides whether the stub gets to read it.
    erpc_status_t PerformRequest(erpc::RequestContext& request) override
    {
        MessageBuffer* buffer = request.codec->GetBuffer();
        // Byte 1 of the request is echoed as the method in the reply header. It has to be read
        // before the storage is swapped; a request shorter than two bytes gives 0.
        const std::uint8_t method = buffer->GetUsed() > 1 ? buffer->GetStorage()[1] : 0;
        // Kept so that ReleaseRequest can put the factory's storage back with its original
        // capacity.
        m_Factory = buffer->GetStorage();
        m_FactoryCapacity = buffer->GetCapacity();
        const auto size = static_cast<std::uint32_t>(HEADER_SIZE + m_Body.size());
        m_Reply = std::make_unique<std::uint8_t[]>(size);
        buffer->SetStorage(m_Reply.get(), size);
        request.codec->Reset();
        request.codec->WriteHeader(erpc::MESSAGE_TYPE_REPLY, 1, method, request.sequence);
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!m_Body.empty())
            std::memcpy(m_Reply.get() + HEADER_SIZE, m_Body.data(), m_Body.size());
        // The body was copied past the codec, so the used length is set by hand to cover header
        // and body.
        buffer->SetUsed(size);
        return VerifyReply(request);
    }

    // The factory's storage goes back to the buffer before the factory frees it.
    void ReleaseRequest(erpc::RequestContext& request) override
    {
        // m_Factory is set only once PerformRequest has swapped the storage; a request released
        // before that keeps the storage it has.
        if (request.codec != nullptr && m_Factory != nullptr)
            request.codec->GetBuffer()->SetStorage(m_Factory, m_FactoryCapacity);
        m_Factory = nullptr;
        ClientManager::ReleaseRequest(request);
        // Freed last, when the buffer no longer points into it.
        m_Reply.reset();
    }

private:
    std::vector<std::uint8_t> m_Body;
    std::unique_ptr<std::uint8_t[]> m_Reply;
    // Borrowed from the request's buffer between PerformRequest and ReleaseRequest, never freed
    // here.
    std::uint8_t* m_Factory = nullptr;
    std::uint32_t m_FactoryCapacity = 0;
};

// Runs entries decoded from a reply through the presentation table. The table's loader hands over
// these entries instead of asking the device again.
void FormatPresentation(const std::vector<ZucServices::dt_presentation_entry>& entries)
{
    valuePresentation::implTable table(
        [&entries](std::vector<ZucServices::dt_presentation_entry>& loaded, std::uint16_t& version)
        {
            loaded = entries;
            version = 1;
            return erpc::ERPC_STATUS_SUCCESS;
        });
    // Four entries at most, so that a long list does not slow the run. The index doubles as the
    // key text, "0" to "3".
    for (std::size_t index = 0; index < entries.size() && index < 4; ++index)
    {
        std::string text;
        table.Format(entries[index].factor, std::to_string(index), text);
        table.Format(-1.0e30F, std::to_string(index), text);
    }
}

// Calls one stub with fixed arguments, so that only the reply varies. The remainder picks the
// stub: 47 % 21 is 5, the device information. Decoded values are formatted only when the stub
// reports success.
void CallStub(erpc::ClientManager& manager, std::uint8_t stub)
{
    using namespace ZucServices;
    using namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC;
    std::int16_t shortValue = 0;
    std::uint16_t word = 0;
    std::uint16_t version = 0;
    std::uint16_t result = 0;
    std::int32_t answer = 0;
    std::uint32_t count = 20;
    switch (stub % 21)
    {
    case 0:
    {
        std::uint32_t key = 0;
        Discovery_GetServiceEntry(manager, 1, 0, shortValue, key, shortValue);
        break;
    }
    case 1:
        Discovery_SetServiceTimeout(manager, 11, 1000);
        break;
    case 2:
        Discovery_GetVersionRange(manager, 1, word, version);
        break;
    case 3:
        Connection_Login(manager);
        break;
    case 4:
        Connection_Logout(manager);
        break;
    case 5:
    {
        dt_device_info info;
        Connection_GetDeviceInfo(manager, info);
        break;
    }
    case 6:
        Password_CheckPassword(manager, "secret", "", answer);
        break;
    case 7:
        Password_ChangePassword(manager, "secret", "other", "", answer);
        break;
    case 8:
    {
        dt_value_record record;
        if (Value_GetValue(manager, 1034, record, version, result))
            for (std::uint32_t set = 0; set < record.words.size(); ++set)
                FormatFloatText(record.words[set]);
        break;
    }
    case 9:
    {
        std::vector<std::uint8_t> text;
        Value_GetStringValue(manager, 1001, 0, text, version, result);
        break;
    }
    case 10:
        Value_SetValue(manager, 1034, 0, 0x41C80000, result);
        break;
    case 11:
        Value_SetSettingValue(manager, 1034, 0, 0x41C80000, 0x51, result);
        break;
    case 12:
        Value_ConfigSessionOpen(manager, 1, word, result);
        break;
    case 13:
        Value_ConfigSessionClose(manager, true, 0x51, result);
        break;
    case 14:
    {
        std::vector<dt_presentation_entry> entries;
        if (Value_GetValuePresentation(manager, entries, version, result))
            FormatPresentation(entries);
        break;
    }
    case 15:
    {
        std::vector<dt_system_message> messages;
        if (SystemRecorder_GetSystemRecorder(manager, 0, 2, 0, 0, count, messages))
            for (const dt_system_message& message : messages)
                FormatPackedTimeText(message.timeStamp, true);
        break;
    }
    case 16:
        SystemRecorder_DeleteSystemRecorderMessages(manager, 5, 0);
        break;
    case 17:
    {
        std::vector<dt_fault_record> records;
        FaultRecorder_GetRecords(manager, true, 0x8014, 0, records);
        break;
    }
    case 18:
    {
        dt_fault_record record;
        std::vector<std::uint32_t> words;
        FaultRecorder_GetRecord(manager, 0x8003, record, words);
        break;
    }
    case 19:
    {
        dt_fault_descriptor descriptor;
        std::vector<std::uint16_t> identifiers;
        // The time stamp is fixed here; the tick rate is the one the reply delivered.
        if (FaultRecorder_GetDescriptor(manager, descriptor, identifiers))
            FormatTimestampText(0x2000000002710ULL, descriptor.tickRate);
        break;
    }
    // Reached by remainder 20 alone.
    default:
    {
        std::uint64_t stamp = 0;
        std::uint32_t tickRate = 0;
        if (Time_GetTimestamp(manager, stamp, tickRate))
            FormatTimestampText(stamp, tickRate);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Both factories are kept for the process, while the manager is new for each input, so no
    // reply is carried over to the next.
    static erpc::DynamicMessageBufferFactory buffers(2048, 8192);
    static erpc::BasicCodecFactory codecs;
    // An empty input names no stub, and a body above the factory's largest message is not tried.
    if (size == 0 || size - 1 > buffers.GetMaximumSize())
        return 0;
    CReplyManager manager(buffers, codecs);
    manager.SetReply(data + 1, size - 1);
    CallStub(manager, data[0]);
    return 0;
}
