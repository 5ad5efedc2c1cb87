/*
 * Turns trace points into numbered text lines. Each override asks Printer for the endpoint that is
 * enabled and has a high enough level, and formats its fields only if there is one, so a filtered
 * point costs little. Emit then counts the point, stamps the line with its number, the time since
 * the previous line and the caller's thread name, and writes it under a process-wide critical
 * section. The line number and clock are shared by all manipulators in the process. The number
 * passed to Emit indexes the endpoint's counters, so it must stay below TRACE_POINTS.
 */
#include "erpc_gateway/transport/trace/eRPC_LoggingManipulatorBase.h"

#include "erpc_gateway/transport/acv/LineStatus.h"
#include "erpc_gateway/transport/erpc/ErpcStatus.h"
#include "erpc_gateway/transport/threading/CountingSemaphore.h"
#include "erpc_gateway/transport/threading/IThreading.h"

#include <cstdarg>

namespace
{

// The process-wide line clock.
std::uint32_t g_PreviousTick = 0;
// Zero also marks that no line has been printed since the last reset, so that the next one has no
// elapsed time.
std::uint32_t g_LinesPrinted = 0;

// Declared apart from its definition because GCC takes the attribute only on a declaration. It
// lets the compiler check arguments against the format string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    // Text beyond 255 characters is cut off, not overrun, and the result is still terminated.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// The position in the table is the event number, so entries must not be inserted or removed in the
// middle. The 29 entries cover 0 to 28; a larger number falls back to the unknown-error text.
const char* EventName(std::uint32_t event)
{
    static const char* const NAMES[] = {
        "ERROR: Fragment corrupted!",
        "line is idle",
        "Start of Life:",
        "End of Life:",
        "ERROR: No MessageBuffer available!",
        "ERROR: Interface-hash-mismatch!",
        "ERROR: Transmitter detected connection-loss!",
        "Entered RPC-server-function:",
        "Exited RPC-server-function:",
        "Next Message to send detected:",
        "Fragmentizer-pick-attempt:",
        "Advance Fragmentizer(-index):",
        "Add Fragmentizer to Selector-Queue:",
        "Remove Fragmentizer from Selector-Queue:",
        "Timeout!(while transmitting message)",
        "INVALIDATE Fragmentizer",
        "Timeout!(Selector-Queue full)",
        "Combiner created",
        "Combiner processed",
        "Combiner disposed",
        "Combiner NULLED after client-side time-out!",
        "Combiner found",
        "CLEANUP orphaned Combiner",
        "TIMEOUT on Combiner(MESSAGE-Progress-Timeout)",
        "ERROR: Unknown ERROR!",
        "FATAL: MessageBuffer was unexpectedly found empty!",
        "FATAL: Thread-Access-Violation on MessageBuffer!",
        "FATAL: Unexpected thread waiting for this Transport-ID!",
        "FATAL: Assertion triggered!",
    };
    return event < sizeof NAMES / sizeof NAMES[0] ? NAMES[event] : "ERROR: Unknown ERROR!";
}

// Reads bit 26 of a fragment header. This is not the bit that marks a request in a transport id;
// see WithMessageSuffix.
const char* Direction(std::uint32_t header)
{
    return (header & 0x04000000) != 0 ? "Request" : "Response";
}

// The low six bits, so the index runs from 0 to 63: header 0x14000002 is fragment 2 of a request.
int FragmentIndex(std::uint32_t header)
{
    return static_cast<int>(header & 0x3F);
}

// "-first", "-LAST", "-firstLAST" or nothing, by the fragment header's first and last bits.
std::string WithFragmentSuffix(const char* name, std::uint32_t header)
{
    std::string text = name;
    const bool first = (header & 0x08000000) != 0;
    const bool last = (header & 0x10000000) != 0;
    // A middle fragment has neither bit and keeps the bare name. Header 0x1C000000, a request that
    // fits in one fragment, has both and gets "-firstLAST".
    if (first || last)
        text += std::string("-") + (first ? "first" : "") + (last ? "LAST" : "");
    return text;
}

// The top bit of the transport id gives the direction: 0x80000001 yields "-Request", 0x00000001
// "-Response".
std::string WithMessageSuffix(const char* name, std::uint32_t transportId)
{
    return std::string(name) + ((transportId & 0x80000000) != 0 ? "-Request" : "-Response");
}

// Null for an unknown sub-event, which makes the caller print nothing.
const char* SemaphoreEventName(std::uint32_t subEvent)
{
    switch (subEvent)
    {
    case TRACE_SEMA_WAIT_ENTRY:
        return "ERPC_TXSEMA_WAIT_ENTRY";
    case TRACE_SEMA_WAIT_EXIT:
        return "ERPC_TXSEMA_WAIT_EXIT";
    case TRACE_SEMA_POST:
        return "ERPC_TXSEMA_POST";
    case TRACE_SEMA_CREATE:
        return "ERPC_TXSEMA_CREATE";
    case TRACE_SEMA_DISPOSE:
        return "ERPC_TXSEMA_DISPOSE";
    default:
        return nullptr;
    }
}

} // namespace

// Takes ownership of the endpoint chain. A null output means stdout and a null clock means the
// threading layer's tick count; a caller can pass its own clock to control the printed times.
eRPC_LoggingManipulatorBase::eRPC_LoggingManipulatorBase(std::unique_ptr<eRPC_LoggerEndpoint> firstEndpoint,
                                                         std::FILE* output, TickSource clock)
    : m_First(std::move(firstEndpoint)), m_Output(output != nullptr ? output : stdout),
      m_Clock(clock != nullptr ? clock : &IThreading::GetTickCount)
{
    // Also clears counts that an endpoint handed in here may already carry.
    ResetCounters();
}

// Sets the whole chain, including disabled endpoints, so one that is enabled later already has the
// level.
void eRPC_LoggingManipulatorBase::SetLevel(int level)
{
    for (eRPC_LoggerEndpoint* endpoint = m_First.get(); endpoint != nullptr;
         endpoint = endpoint->m_Next.get())
        endpoint->SetLevel(level);
}

void eRPC_LoggingManipulatorBase::ResetCounters()
{
    for (eRPC_LoggerEndpoint* endpoint = m_First.get(); endpoint != nullptr;
         endpoint = endpoint->m_Next.get())
        endpoint->ResetCounters();
}

// Affects all manipulators, since the line clock is process-wide: the next line printed by any of
// them is number 0 with -1 ms. The endpoint counters are left alone.
void eRPC_LoggingManipulatorBase::ResetLineClock()
{
    // The same section Emit holds, so a reset cannot fall between its reading and updating of the
    // clock.
    CriticalSection::Enter();
    g_LinesPrinted = 0;
    g_PreviousTick = 0;
    CriticalSection::Leave();
}

// The first enabled endpoint alone decides. If its level is too low the result is null, and later
// endpoints are not tried. With level 2, points asking for 1 or 2 print and those asking for 3 do
// not; level 0 prints nothing, as the points ask for at least 1.
eRPC_LoggerEndpoint* eRPC_LoggingManipulatorBase::Printer(int level) const
{
    eRPC_LoggerEndpoint* endpoint = m_First.get();
    while (endpoint != nullptr && !endpoint->IsEnabled())
        endpoint = endpoint->m_Next.get();
    return endpoint != nullptr && endpoint->GetLevel() >= level ? endpoint : nullptr;
}

// The line format opens the parenthesis before the fields, and closing supplies whatever ends it,
// which lets a caller put text after the parenthesis.
void eRPC_LoggingManipulatorBase::Emit(eRPC_LoggerEndpoint& endpoint, std::size_t point,
                                       const std::string& name, const std::string& fields,
                                       const char* closing)
{
    // Held from the count to the flush, so that numbers, elapsed times and lines come out in the
    // same order even when several threads trace at once.
    CriticalSection::Enter();
    // Only printed points are counted here; those Printer filtered out never arrive.
    endpoint.Count(point);
    const std::uint32_t number = g_LinesPrinted;
    const std::uint32_t now = m_Clock();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to
    // 0x00000010 gives 32 ms. The first line has no predecessor and shows -1.
    const int elapsed = number == 0 ? -1 : static_cast<int>(now - g_PreviousTick);
    g_PreviousTick = now;
    ++g_LinesPrinted;
    // Null for a thread the registry does not know or a host without a task; the set-up thread has
    // an empty name and prints as blanks.
    const char* key = IThreading::GetCallerThreadKey();
    // The widths are minimums: a longer name is printed whole and pushes the fields to the right.
    std::fprintf(m_Output, "(%5i ms) [%c] { %5u } %-16s: %-38s(%s%s\n", elapsed, endpoint.GetMarker(), number,
                 key != nullptr ? key : "(null)", name.c_str(), fields.c_str(), closing);
    // Hands the line to the system at once, so it is not lost in the stream's buffer if the
    // process dies.
    std::fflush(m_Output);
    CriticalSection::Leave();
}

void eRPC_LoggingManipulatorBase::CltT_CLIENT_CALL_ENTRY(bool oneWay, std::uint32_t transportId,
                                                         std::uint32_t method, std::uint32_t sequence)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 1, "CltT_CLIENT_CALL_ENTRY",
             Format("%s,transportID=0x%8X, method=%u, sequence=%u", oneWay ? "ONEWAY" : "twoway", transportId,
                    method, sequence));
}

void eRPC_LoggingManipulatorBase::CltT_CLIENT_CALL_EXIT(std::uint32_t status,
                                                        std::uint32_t requestTransportId)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 2, "CltT_CLIENT_CALL_EXIT",
             Format("%s, requestTransportID=0x%08X", erpc::StatusName(status), requestTransportId));
}

// The point is raised even if sending failed, and "time-out!" here refers to the sending, not to
// the response. The outcome of the wait comes with CltT_WAIT_RESPONSE_END.
void eRPC_LoggingManipulatorBase::CltT_WAIT_RESPONSE_START(std::uint32_t timeout, bool sent,
                                                           std::uint32_t replyTransportId)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 3, "CltT_WAIT_RESPONSE_START",
             Format("timeOut=%u ms, %s,responseTransportID=%08X", timeout, sent ? "ok." : "time-out!",
                    replyTransportId));
}

void eRPC_LoggingManipulatorBase::CltT_WAIT_RESPONSE_END(std::uint32_t status, std::uint32_t replyTransportId)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 4, "CltT_WAIT_RESPONSE_END",
             Format("%s, responseTransportID=0x%08X", erpc::StatusName(status), replyTransportId));
}

// Queue changes need level 3. The element count is the caller's value, printed as given, as in the
// matching removal.
void eRPC_LoggingManipulatorBase::AppT_FRAGMENTIZER_ADD_TO_QUEUE(std::uint32_t transportId,
                                                                 const void* fragmentizer,
                                                                 std::uint32_t elements)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 5, "AppT_FRAGMENTIZER_ADD_TO_QUEUE",
             Format("transportID=0x%08X,pFragmentizer=[%8p], elements=%u", transportId, fragmentizer,
                    elements));
}

void eRPC_LoggingManipulatorBase::SelT_FRAGMENTIZER_REMOVE_FROM_QUEUE(std::uint32_t transportId,
                                                                      const void* fragmentizer,
                                                                      std::uint32_t elements)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 6, "SelT_FRAGMENTIZER_REMOVE_FROM_QUEUE",
             Format("transportID=0x%08X,pFragmentizer=[%8p], elements=%u", transportId, fragmentizer,
                    elements));
}

// The buffer pointer is left out of the line; the direction in the name comes from the transport
// id.
void eRPC_LoggingManipulatorBase::AppT_MESSAGE_PREPARED(std::uint32_t transportId, const void*,
                                                        std::uint32_t length)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 7, WithMessageSuffix("AppT_MESSAGE_PREPARED", transportId),
             Format("transportID=0x%08X, byteLength=%u", transportId, length));
}

void eRPC_LoggingManipulatorBase::AppT_MESSAGE_SENT(std::uint32_t transportId, const void*,
                                                    std::uint32_t length, bool sent)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 8, WithMessageSuffix("AppT_MESSAGE_SENT", transportId),
             Format("%s,transportID=0x%08X, bytes=%u", sent ? "ok." : "time-out!", transportId, length));
}

void eRPC_LoggingManipulatorBase::DisT_MESSAGE_RECEIVED(std::uint32_t transportId, std::uint32_t bytes)
{
    // The inner Format result is a temporary that lives until the whole call ends, so its c_str()
    // is still valid while the outer Format copies it. Zero bytes print "NULL!" instead of a
    // length.
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 9, WithMessageSuffix("DisT_MESSAGE_RECEIVED", transportId),
             Format("transportID=0x%08X, %s", transportId,
                    bytes != 0 ? Format("bytes=%u", bytes).c_str() : "NULL!"));
}

// Printed at level 1 like the end of life, so both halves of a buffer's life show up at the same
// level.
void eRPC_LoggingManipulatorBase::CltDisT_MESSAGE_START_OF_LIFE(const void* buffer)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 10, "CltDisT_MESSAGE_START_OF_LIFE", Format("pBuffer=[%8p]", buffer));
}

void eRPC_LoggingManipulatorBase::AppT_MESSAGE_END_OF_LIFE(const void* buffer)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 11, "AppT_MESSAGE_END_OF_LIFE", Format("pBuffer=[%8p]", buffer));
}

// The status is that of the fragment sent before this message, not of the new message.
void eRPC_LoggingManipulatorBase::SelT_NEXT_MSG_TO_SEND_DETECTED(std::uint32_t lastLineStatus)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 12, "SelT_NEXT_MSG_TO_SEND_DETECTED",
             Format("lastFragmentTxStatus=%s", LineStatusName(lastLineStatus)));
}

void eRPC_LoggingManipulatorBase::SelT_FRAGMENTIZER_PICK_ATTEMPT()
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 13, "SelT_FRAGMENTIZER_PICK_ATTEMPT", "TODO");
}

void eRPC_LoggingManipulatorBase::SelT_FRAGMENTIZER_NEXT_FRAGMENT(std::uint32_t header, const void*)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 14, "__SelT_FRAGMENTIZER_NEXT_FRAGMENT__",
             Format("%s, fragmentIndex=%i", Direction(header), FragmentIndex(header)));
}

// Needs level 3 while SelT_Fragment_SENT needs 2, so at level 2 a sent fragment gives one line,
// not two. The count is converted from four-byte words: 16 words print as 64 bytes.
void eRPC_LoggingManipulatorBase::SelT_ABOUT_TO_SEND_FRAGMENT(const void*, std::uint32_t header,
                                                              std::uint16_t wordCount, std::uint32_t,
                                                              std::uint32_t tick)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 15, WithFragmentSuffix("SelT_ABOUT_TO_SEND_FRAGMENT", header),
             Format("%s, fragmentIndex=%i, bytes=%u, time=%u", Direction(header), FragmentIndex(header),
                    wordCount * 4u, tick));
}

// Unlike the about-to-send line, the name has no first or last suffix, so a search for the plain
// name finds all sent fragments.
void eRPC_LoggingManipulatorBase::SelT_Fragment_SENT(const void*, std::uint32_t header,
                                                     std::uint16_t wordCount, std::uint32_t,
                                                     std::uint32_t tick, std::uint32_t lineStatus)
{
    if (auto* endpoint = Printer(2))
        Emit(*endpoint, 16, "SelT_Fragment_SENT",
             Format("%s, fragmentIndex=%i, bytes=%u, time=%u, status=%s", Direction(header),
                    FragmentIndex(header), wordCount * 4u, tick, LineStatusName(lineStatus)));
}

// The status leads the fields, and direction, index and suffix are all decoded from the same
// header word.
void eRPC_LoggingManipulatorBase::DisT_FRAGMENT_RECEIVED(std::uint32_t lineStatus, std::uint32_t header,
                                                         std::uint16_t wordCount, std::uint32_t transportId)
{
    if (auto* endpoint = Printer(2))
        Emit(*endpoint, 20, WithFragmentSuffix("DisT_FRAGMENT_RECEIVED", header),
             Format("%s, %s, fragmentIndex=%i, bytes=%u, transportID=0x%08X", LineStatusName(lineStatus),
                    Direction(header), FragmentIndex(header), wordCount * 4u, transportId));
}

void eRPC_LoggingManipulatorBase::DisT_RECEIVER_EVENT(std::uint32_t event, std::uint32_t count)
{
    // An idle line is normal and would flood the log, so it needs level 3; the other receiver
    // events show from level 1.
    if (auto* endpoint = Printer(event == TRACE_EVENT_LINE_IDLE ? 3 : 1))
        Emit(*endpoint, 23, "DisT_RECEIVER_EVENT",
             Format("usecase=%s, consecutiveErrorCount=%u", EventName(event), count));
}

void eRPC_LoggingManipulatorBase::SelT_TRANSMITTER_EVENT(std::uint32_t event, std::uint32_t count)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 24, "SelT_TRANSMITTER_EVENT",
             Format("usecase=%s, consecutiveErrorCount=%u", EventName(event), count));
}

// Both pointers are printed as they come and may be null; neither is followed.
void eRPC_LoggingManipulatorBase::DisT_COMBINER_EVENT(std::uint32_t event, std::uint32_t transportId,
                                                      const void* combiner, const void* buffer)
{
    if (auto* endpoint = Printer(2))
        Emit(*endpoint, 25, "DisT_COMBINER_EVENT",
             Format("%s, transportID=0x%08X, combiner=[%8p], pMsg=[%8p]", EventName(event), transportId,
                    combiner, buffer));
}

void eRPC_LoggingManipulatorBase::CltT_CLIENT_ID_ASSIGNED(std::uint16_t)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 26, "CltT_CLIENT_ID_ASSIGNED", "TODO");
}

void eRPC_LoggingManipulatorBase::CltT_CLIENT_ID_USED(std::uint16_t)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 27, "CltT_CLIENT_ID_USED", "TODO");
}

// Prints at level 1, and an event number outside the table still gives a line, with the
// unknown-error text and both values.
void eRPC_LoggingManipulatorBase::AppT_UNUSUAL_EVENT(std::uint32_t event, std::uint32_t value1,
                                                     std::uint32_t value2)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 28, "AppT_UNUSUAL_EVENT",
             Format("%s, v1=0x%08X, v2=0x%08X", EventName(event), value1, value2));
}

void eRPC_LoggingManipulatorBase::AppT_MARSHALING_PARAMS(std::uint32_t, std::uint32_t, std::uint32_t)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 29, "AppT_MARSHALING_PARAMS", "TODO");
}

void eRPC_LoggingManipulatorBase::AppT_UNMARSHALING_MSG(std::uint32_t, std::uint32_t, std::uint32_t)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 30, "AppT_UNMARSHALING_MSG", "TODO");
}

void eRPC_LoggingManipulatorBase::xxxT_BUFFER_PERMISSION_DROP(const void*)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 37, "xxxT_BUFFER_PERMISSION_DROP", "TODO");
}

void eRPC_LoggingManipulatorBase::xxxT_BUFFER_PERMISSION_PASS(std::uint32_t, const void*, const void*,
                                                              std::uint32_t)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 38, "xxxT_BUFFER_PERMISSION_PASS", "TODO");
}

void eRPC_LoggingManipulatorBase::xxxT_BUFFER_PERMISSION_CLAIM(const void*, const void*, std::uint32_t)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 39, "xxxT_BUFFER_PERMISSION_CLAIM", "TODO");
}

// Carries no transport id, so the pointer is the only link to the queue lines of the same
// fragmentizer, which appear only at level 3.
void eRPC_LoggingManipulatorBase::AppT_FRAGMENTIZER_INVALIDATE(const void* fragmentizer)
{
    if (auto* endpoint = Printer(2))
        Emit(*endpoint, 43, "AppT_FRAGMENTIZER_INVALIDATE", Format("pFragmentizer=[%8p]", fragmentizer));
}

// Level 1, so a given-up transmission shows even when the fragment lines are filtered out.
void eRPC_LoggingManipulatorBase::AppT_TIMEOUT_DURING_TRANSMISSION(std::uint32_t transportId,
                                                                   const void* fragmentizer)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 44, "AppT_TIMEOUT_DURING_TRANSMISSION",
             Format("transportID=0x%08X, fragmentizer=[%8p]", transportId, fragmentizer));
}

void eRPC_LoggingManipulatorBase::AppT_TIMEOUT_TRANSMITTER_QUEUE_FULL(std::uint32_t transportId)
{
    if (auto* endpoint = Printer(1))
        Emit(*endpoint, 45, "AppT_TIMEOUT_TRANSMITTER_QUEUE_FULL", Format("transportID=0x%08X", transportId));
}

// available is the caller's value at the time of the request; the line is printed for success and
// failure alike.
void eRPC_LoggingManipulatorBase::AppT_REQUEST_TRANSMISSION_QUEUE_ENTRY(const void* selector,
                                                                        std::uint32_t available, bool ok)
{
    if (auto* endpoint = Printer(3))
        Emit(
            *endpoint, 48, "AppT_REQUEST_TRANSMISSION_QUEUE_ENTRY",
            Format("Selector=[%8p], available=%u, %s", selector, available, ok ? "ok." : "FAILED (Timeout)"));
}

void eRPC_LoggingManipulatorBase::AppT_FREE_TRANSMISSION_QUEUE_ENTRY(const void* selector,
                                                                     std::uint32_t available)
{
    if (auto* endpoint = Printer(3))
        Emit(*endpoint, 49, "AppT_FREE_TRANSMISSION_QUEUE_ENTRY",
             Format("Selector=[%8p], available=%u", selector, available));
}

// The four arguments are read differently for each sub-event, but all of them count under point 50
// and need level 2.
void eRPC_LoggingManipulatorBase::SelT_TRANSMISSION_SEMA_EVENT(const void* selector, std::uint32_t subEvent,
                                                               const IThreading::CountingSemaphore* semaphore,
                                                               std::uint32_t value)
{
    const char* name = SemaphoreEventName(subEvent);
    auto* endpoint = Printer(2);
    // Leaves before the switch for an unknown sub-event, so nothing is printed or counted.
    if (name == nullptr || endpoint == nullptr)
        return;
    // Reads the count when the line is built, so other threads may have changed it since the
    // event. A null semaphore counts as 0.
    const auto count = [semaphore] { return semaphore != nullptr ? semaphore->GetCount() : 0; };
    const void* sema = semaphore;
    switch (subEvent)
    {
    case TRACE_SEMA_WAIT_ENTRY:
        // The cast shows a timeout of 0xFFFFFFFF as -1.
        Emit(*endpoint, 50, "SelT_TRANSMISSION_SEMA_EVENT",
             Format("Selector=[%8p], %s, sema=[%8p], msTimeout=%i, semaValue=%u", selector, name, sema,
                    static_cast<int>(value), count()));
        break;
    case TRACE_SEMA_WAIT_EXIT:
        // The result of the wait goes in closing, so it stands after the parenthesis: a nonzero
        // value gives ") (ok.)", zero gives ") time-out!".
        Emit(*endpoint, 50, "SelT_TRANSMISSION_SEMA_EVENT",
             Format("Selector=[%8p], %s, sema=[%8p], semaValue=%u", selector, name, sema, count()),
             value != 0 ? ") (ok.)" : ") time-out!");
        break;
    case TRACE_SEMA_POST:
        Emit(*endpoint, 50, "SelT_TRANSMISSION_SEMA_EVENT",
             Format("Selector=[%8p], %s, sema=[%8p], semaValue=%u", selector, name, sema, count()));
        break;
    // Only creation and disposal get here, since unknown sub-events have already returned. The
    // count is not read, so the semaphore is used just as an address.
    default:
        Emit(*endpoint, 50, "SelT_TRANSMISSION_SEMA_EVENT",
             Format("Selector=[%8p], %s, sema=[%8p]", selector, name, sema), "");
        break;
    }
}
