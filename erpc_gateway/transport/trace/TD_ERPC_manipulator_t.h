/*
 * Defines the events, sub-events and callbacks through which the transport reports what it does.
 * The callbacks are pure virtual and return nothing, so an implementation must supply each one and
 * cannot steer the caller through a result. They pass plain numbers and untyped pointers; the
 * logging implementation prints such pointers as identities and does not follow them. Fragment
 * headers and transport ids arrive undecoded, and the implementation takes direction, index and
 * first or last marks from their bits.
 */
#pragma once

// The trace interface of the eRPC runtime and the fragmenting transport: one operation per trace
// point, raised with the values of the moment through the process-wide hook (TraceHook.h).

#include <cstdint>

namespace IThreading
{
// A forward declaration is enough, as the semaphore is passed only by pointer.
class CountingSemaphore;
}

// Events of the receiver, transmitter, combiner and unusual-event points.
enum : std::uint32_t
{
    // The values are indexes into the text table of EventName in the logging manipulator, hence
    // the gaps: 17 selects "Combiner created". Renumbering one without moving its text would print
    // the wrong message.
    TRACE_EVENT_FRAGMENT_CORRUPTED = 0,
    TRACE_EVENT_LINE_IDLE = 1,
    TRACE_EVENT_INTERFACE_HASH_MISMATCH = 5,
    TRACE_EVENT_CONNECTION_LOSS = 6,
    TRACE_EVENT_COMBINER_CREATED = 17,
    TRACE_EVENT_COMBINER_PROCESSED = 18,
    TRACE_EVENT_COMBINER_DISPOSED = 19,
    TRACE_EVENT_COMBINER_NULLED = 20,
    TRACE_EVENT_COMBINER_FOUND = 21,
    TRACE_EVENT_COMBINER_ORPHANED = 22,
    TRACE_EVENT_COMBINER_TIMEOUT = 23,
};

// Sub-events of the transmission semaphore point.
enum : std::uint32_t
{
    // These select how the value argument of SelT_TRANSMISSION_SEMA_EVENT is read. The logger
    // drops a number outside this list.
    TRACE_SEMA_WAIT_ENTRY = 29,
    TRACE_SEMA_WAIT_EXIT = 30,
    TRACE_SEMA_POST = 31,
    TRACE_SEMA_CREATE = 32,
    TRACE_SEMA_DISPOSE = 33,
};

// The virtual destructor lets an implementation be deleted through a base pointer.
class UnittracerBase
{
public:
    virtual ~UnittracerBase() = default;
};

class TD_ERPC_manipulator_t : public UnittracerBase
{
public:
    // Client calls.
    virtual void CltT_CLIENT_CALL_ENTRY(bool oneWay, std::uint32_t transportId, std::uint32_t method,
                                        std::uint32_t sequence) = 0;
    virtual void CltT_CLIENT_CALL_EXIT(std::uint32_t status, std::uint32_t requestTransportId) = 0;
    // sent tells whether the request went out; the logger prints false as a time-out.
    virtual void CltT_WAIT_RESPONSE_START(std::uint32_t timeout, bool sent,
                                          std::uint32_t replyTransportId) = 0;
    virtual void CltT_WAIT_RESPONSE_END(std::uint32_t status, std::uint32_t replyTransportId) = 0;
    // The selector's queue and messages.
    virtual void AppT_FRAGMENTIZER_ADD_TO_QUEUE(std::uint32_t transportId, const void* fragmentizer,
                                                std::uint32_t elements) = 0;
    virtual void SelT_FRAGMENTIZER_REMOVE_FROM_QUEUE(std::uint32_t transportId, const void* fragmentizer,
                                                     std::uint32_t elements) = 0;
    virtual void AppT_MESSAGE_PREPARED(std::uint32_t transportId, const void* buffer,
                                       std::uint32_t length) = 0;
    // A false sent is logged as a time-out.
    virtual void AppT_MESSAGE_SENT(std::uint32_t transportId, const void* buffer, std::uint32_t length,
                                   bool sent) = 0;
    // bytes 0: an empty or missing message.
    virtual void DisT_MESSAGE_RECEIVED(std::uint32_t transportId, std::uint32_t bytes) = 0;
    // Start and end of life carry the same kind of buffer pointer, so the two lines of one buffer
    // can be matched in a trace.
    virtual void CltDisT_MESSAGE_START_OF_LIFE(const void* buffer) = 0;
    virtual void AppT_MESSAGE_END_OF_LIFE(const void* buffer) = 0;
    virtual void SelT_NEXT_MSG_TO_SEND_DETECTED(std::uint32_t lastLineStatus) = 0;
    virtual void SelT_FRAGMENTIZER_PICK_ATTEMPT() = 0;
    virtual void SelT_FRAGMENTIZER_NEXT_FRAGMENT(std::uint32_t header, const void* fragmentizer) = 0;
    // wordCount is in units of four bytes: the logger prints 16 words as 64 bytes.
    virtual void SelT_ABOUT_TO_SEND_FRAGMENT(const void* fragmentizer, std::uint32_t header,
                                             std::uint16_t wordCount, std::uint32_t transportId,
                                             std::uint32_t tick) = 0;
    // Follows the about-to-send point with the same fields plus the resulting line status.
    virtual void SelT_Fragment_SENT(const void* fragmentizer, std::uint32_t header, std::uint16_t wordCount,
                                    std::uint32_t transportId, std::uint32_t tick,
                                    std::uint32_t lineStatus) = 0;
    // The distributor.
    virtual void DisT_FRAGMENT_RECEIVED(std::uint32_t lineStatus, std::uint32_t header,
                                        std::uint16_t wordCount, std::uint32_t transportId) = 0;
    // The logger prints count as the number of consecutive errors, here and for the transmitter.
    virtual void DisT_RECEIVER_EVENT(std::uint32_t event, std::uint32_t count) = 0;
    virtual void SelT_TRANSMITTER_EVENT(std::uint32_t event, std::uint32_t count) = 0;
    virtual void DisT_COMBINER_EVENT(std::uint32_t event, std::uint32_t transportId, const void* combiner,
                                     const void* buffer) = 0;
    // The arbitrator, the codec and the buffers.
    virtual void CltT_CLIENT_ID_ASSIGNED(std::uint16_t clientId) = 0;
    virtual void CltT_CLIENT_ID_USED(std::uint16_t clientId) = 0;
    // What the two values mean depends on the event, so the logger prints them as raw hexadecimal.
    virtual void AppT_UNUSUAL_EVENT(std::uint32_t event, std::uint32_t value1, std::uint32_t value2) = 0;
    virtual void AppT_MARSHALING_PARAMS(std::uint32_t header, std::uint32_t sequence,
                                        std::uint32_t status) = 0;
    virtual void AppT_UNMARSHALING_MSG(std::uint32_t header, std::uint32_t sequence,
                                       std::uint32_t status) = 0;
    virtual void xxxT_BUFFER_PERMISSION_DROP(const void* buffer) = 0;
    virtual void xxxT_BUFFER_PERMISSION_PASS(std::uint32_t newOwner, const void* buffer, const void* storage,
                                             std::uint32_t used) = 0;
    virtual void xxxT_BUFFER_PERMISSION_CLAIM(const void* buffer, const void* storage,
                                              std::uint32_t used) = 0;
    // Given-up messages and the selector's semaphores.
    virtual void AppT_FRAGMENTIZER_INVALIDATE(const void* fragmentizer) = 0;
    virtual void AppT_TIMEOUT_DURING_TRANSMISSION(std::uint32_t transportId, const void* fragmentizer) = 0;
    virtual void AppT_TIMEOUT_TRANSMITTER_QUEUE_FULL(std::uint32_t transportId) = 0;
    // ok is false when no queue entry became free in time.
    virtual void AppT_REQUEST_TRANSMISSION_QUEUE_ENTRY(const void* selector, std::uint32_t available,
                                                       bool ok) = 0;
    virtual void AppT_FREE_TRANSMISSION_QUEUE_ENTRY(const void* selector, std::uint32_t available) = 0;
    // value is the timeout in milliseconds on wait entry and a success flag (nonzero for success)
    // on wait exit; the logger ignores it for the other sub-events. The logger also reads the
    // semaphore's count for the waits and the post, so a non-null pointer must still be valid
    // then.
    virtual void SelT_TRANSMISSION_SEMA_EVENT(const void* selector, std::uint32_t subEvent,
                                              const IThreading::CountingSemaphore* semaphore,
                                              std::uint32_t value) = 0;
};
