#pragma once

// The trace of the eRPC stack: every trace point becomes one text line on standard output when
// its level is within the level of the first enabled endpoint:
//   "(%5i ms) [%c] { %5u } %-16s: %-38s(" fields ")"
// with the milliseconds since the previous line (-1 after ResetLineClock), the endpoint's marker,
// the line number, the calling thread's key and the point's name. Level 1 carries the calls,
// messages, errors and time-outs, level 2 the fragments and combiners, level 3 the queue, the
// buffers, the codec and the idle rounds. Lines of all threads are serialised by the process-wide
// critical section.

#include "erpc_gateway/transport/trace/TD_ERPC_manipulator_t.h"
#include "erpc_gateway/transport/trace/eRPC_LoggerEndpoint.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class eRPC_LoggingManipulatorBase : public TD_ERPC_manipulator_t
{
public:
    using TickSource = std::uint32_t (*)();

    // Takes over the endpoint chain (may be null) and zeroes its counters. The output and the clock
    // are the process's standard output and tick count unless given.
    explicit eRPC_LoggingManipulatorBase(std::unique_ptr<eRPC_LoggerEndpoint> firstEndpoint,
                                         std::FILE* output = stdout, TickSource clock = nullptr);

    void SetLevel(int level);
    void ResetCounters();
    const eRPC_LoggerEndpoint* GetFirstEndpoint() const { return m_First.get(); }
    // Line count 0 and no previous line: the next line shows -1 ms and number 0.
    static void ResetLineClock();

    void CltT_CLIENT_CALL_ENTRY(bool oneWay, std::uint32_t transportId, std::uint32_t method,
                                std::uint32_t sequence) override;
    void CltT_CLIENT_CALL_EXIT(std::uint32_t status, std::uint32_t requestTransportId) override;
    void CltT_WAIT_RESPONSE_START(std::uint32_t timeout, bool sent, std::uint32_t replyTransportId) override;
    void CltT_WAIT_RESPONSE_END(std::uint32_t status, std::uint32_t replyTransportId) override;
    void AppT_FRAGMENTIZER_ADD_TO_QUEUE(std::uint32_t transportId, const void* fragmentizer,
                                        std::uint32_t elements) override;
    void SelT_FRAGMENTIZER_REMOVE_FROM_QUEUE(std::uint32_t transportId, const void* fragmentizer,
                                             std::uint32_t elements) override;
    void AppT_MESSAGE_PREPARED(std::uint32_t transportId, const void* buffer, std::uint32_t length) override;
    void AppT_MESSAGE_SENT(std::uint32_t transportId, const void* buffer, std::uint32_t length,
                           bool sent) override;
    void DisT_MESSAGE_RECEIVED(std::uint32_t transportId, std::uint32_t bytes) override;
    void CltDisT_MESSAGE_START_OF_LIFE(const void* buffer) override;
    void AppT_MESSAGE_END_OF_LIFE(const void* buffer) override;
    void SelT_NEXT_MSG_TO_SEND_DETECTED(std::uint32_t lastLineStatus) override;
    void SelT_FRAGMENTIZER_PICK_ATTEMPT() override;
    void SelT_FRAGMENTIZER_NEXT_FRAGMENT(std::uint32_t header, const void* fragmentizer) override;
    void SelT_ABOUT_TO_SEND_FRAGMENT(const void* fragmentizer, std::uint32_t header, std::uint16_t wordCount,
                                     std::uint32_t transportId, std::uint32_t tick) override;
    void SelT_Fragment_SENT(const void* fragmentizer, std::uint32_t header, std::uint16_t wordCount,
                            std::uint32_t transportId, std::uint32_t tick, std::uint32_t lineStatus) override;
    void DisT_FRAGMENT_RECEIVED(std::uint32_t lineStatus, std::uint32_t header, std::uint16_t wordCount,
                                std::uint32_t transportId) override;
    void DisT_RECEIVER_EVENT(std::uint32_t event, std::uint32_t count) override;
    void SelT_TRANSMITTER_EVENT(std::uint32_t event, std::uint32_t count) override;
    void DisT_COMBINER_EVENT(std::uint32_t event, std::uint32_t transportId, const void* combiner,
                             const void* buffer) override;
    void CltT_CLIENT_ID_ASSIGNED(std::uint16_t clientId) override;
    void CltT_CLIENT_ID_USED(std::uint16_t clientId) override;
    void AppT_UNUSUAL_EVENT(std::uint32_t event, std::uint32_t value1, std::uint32_t value2) override;
    void AppT_MARSHALING_PARAMS(std::uint32_t header, std::uint32_t sequence, std::uint32_t status) override;
    void AppT_UNMARSHALING_MSG(std::uint32_t header, std::uint32_t sequence, std::uint32_t status) override;
    void xxxT_BUFFER_PERMISSION_DROP(const void* buffer) override;
    void xxxT_BUFFER_PERMISSION_PASS(std::uint32_t newOwner, const void* buffer, const void* storage,
                                     std::uint32_t used) override;
    void xxxT_BUFFER_PERMISSION_CLAIM(const void* buffer, const void* storage, std::uint32_t used) override;
    void AppT_FRAGMENTIZER_INVALIDATE(const void* fragmentizer) override;
    void AppT_TIMEOUT_DURING_TRANSMISSION(std::uint32_t transportId, const void* fragmentizer) override;
    void AppT_TIMEOUT_TRANSMITTER_QUEUE_FULL(std::uint32_t transportId) override;
    void AppT_REQUEST_TRANSMISSION_QUEUE_ENTRY(const void* selector, std::uint32_t available,
                                               bool ok) override;
    void AppT_FREE_TRANSMISSION_QUEUE_ENTRY(const void* selector, std::uint32_t available) override;
    void SelT_TRANSMISSION_SEMA_EVENT(const void* selector, std::uint32_t subEvent,
                                      const IThreading::CountingSemaphore* semaphore,
                                      std::uint32_t value) override;

private:
    // The endpoint that prints a point of this level, or null.
    eRPC_LoggerEndpoint* Printer(int level) const;
    void Emit(eRPC_LoggerEndpoint& endpoint, std::size_t point, const std::string& name,
              const std::string& fields, const char* closing = ")");

    std::unique_ptr<eRPC_LoggerEndpoint> m_First;
    std::FILE* m_Output;
    TickSource m_Clock;
};
