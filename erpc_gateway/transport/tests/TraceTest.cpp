/*
 * Checks the text that the trace writes, first for single trace points raised by hand and then for
 * a whole eRPC call. Each trace writes into memory and takes its time from a clock the test sets,
 * so that lines can be compared exactly. For the whole call a loop link takes the place of the
 * serial line: its transmitter gathers the fragments of the request and queues those of the reply,
 * and its receiver hands them out. TraceOfACall runs the call through manager, arbitrator and
 * transport, and Lines takes the printed text apart for the checks.
 */
#include "erpc_gateway/transport/acv/ACV_Transport.h"
#include "erpc_gateway/transport/erpc/ClientManager.h"
#include "erpc_gateway/transport/erpc/TransportArbitrator.h"
#include "erpc_gateway/transport/threading/IThreading.h"
#include "erpc_gateway/transport/trace/TraceHook.h"
#include "erpc_gateway/transport/trace/eRPC_LoggingManipulatorBase.h"

#include "FragmentSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <regex>
#include <set>
#include <string>

namespace
{

// Atomic because the stack's threads read it through FixedClock when they trace.
std::atomic<std::uint32_t> g_Tick{1000};
std::uint32_t FixedClock()
{
    return g_Tick.load();
}

// The trace written into memory.
class CTraceOutput
{
public:
    CTraceOutput() : m_File(open_memstream(&m_Text, &m_Size)) {}
    ~CTraceOutput()
    {
        // The order matters: fclose can still write to the buffer and update m_Text, and the
        // buffer belongs to the user of open_memstream, who has to free it.
        std::fclose(m_File);
        std::free(m_Text);
    }
    // The stream holds the addresses of this object's members, and a copy would also close the
    // file and free the buffer a second time.
    CTraceOutput(const CTraceOutput&) = delete;
    CTraceOutput& operator=(const CTraceOutput&) = delete;

    std::FILE* File() { return m_File; }
    std::string Text()
    {
        // The stream brings m_Text and m_Size up to date when it is flushed or closed, so both are
        // stale before this call.
        std::fflush(m_File);
        return std::string(m_Text, m_Size);
    }

private:
    char* m_Text = nullptr;
    std::size_t m_Size = 0;
    // Declared last because members are initialised in this order. Further up, the initial values
    // of m_Text and m_Size would overwrite what open_memstream had stored there.
    std::FILE* m_File;
};

// The trace gets the bare file pointer of output, so output has to outlive the trace.
std::unique_ptr<eRPC_LoggingManipulatorBase> MakeTrace(CTraceOutput& output, int level)
{
    auto trace = std::make_unique<eRPC_LoggingManipulatorBase>(std::make_unique<SingleLoggerEndpoint>(),
                                                               output.File(), &FixedClock);
    trace->SetLevel(level);
    // The line clock is static and so common to all traces. After the reset the next line has no
    // predecessor and shows -1 ms.
    eRPC_LoggingManipulatorBase::ResetLineClock();
    return trace;
}

TEST(TraceTest, TheLineAndItsClock)
{
    CTraceOutput output;
    auto trace = MakeTrace(output, 1);
    g_Tick = 1000;
    trace->AppT_TIMEOUT_TRANSMITTER_QUEUE_FULL(0x80C88002);
    // Makes the next line show 1025 - 1000 = 25 ms; the one after it is raised at the same tick
    // and shows 0.
    g_Tick = 1025;
    trace->CltT_CLIENT_CALL_ENTRY(false, 0x80C88002, 7, 3);
    trace->CltT_CLIENT_CALL_EXIT(5, 0x80C88002);
    // This thread has no key: no thread hosts exist.
    EXPECT_EQ(output.Text(),
              "(   -1 ms) [x] {     0 } (null)          : AppT_TIMEOUT_TRANSMITTER_QUEUE_FULL   "
              "(transportID=0x80C88002)\n"
              "(   25 ms) [x] {     1 } (null)          : CltT_CLIENT_CALL_ENTRY                "
              "(twoway,transportID=0x80C88002, method=7, sequence=3)\n"
              "(    0 ms) [x] {     2 } (null)          : CltT_CLIENT_CALL_EXIT                 "
              "(time-out, requestTransportID=0x80C88002)\n");
    EXPECT_EQ(trace->GetFirstEndpoint()->GetCount(1), 1u);
    trace->ResetCounters();
    EXPECT_EQ(trace->GetFirstEndpoint()->GetCount(1), 0u);
}

TEST(TraceTest, PointsWithTheirOwnRules)
{
    // Made-up addresses with no object behind them, which the lines show as numbers. The wait-exit
    // case passes a null semaphore instead and prints semaValue=0.
    const void* selector = reinterpret_cast<const void*>(0x1234);
    const auto* semaphore = reinterpret_cast<const IThreading::CountingSemaphore*>(0x5678);
    struct dt_case
    {
        // The level set before the point is raised. Several points appear twice, one level apart,
        // to show where they fall silent.
        int level;
        std::function<void(eRPC_LoggingManipulatorBase&)> raise;
        std::string fields; // behind the name column; empty: nothing printed
    };
    // A corrupted fragment shows at level 1, an idle line not before level 3, and the unknown
    // semaphore event 99 not at all. In the sent fragment 4 words become 16 bytes, and the status
    // 257 is printed in words.
    const std::vector<dt_case> cases = {
        {1, [](auto& t) { t.DisT_RECEIVER_EVENT(0, 3); },
         "(usecase=ERROR: Fragment corrupted!, consecutiveErrorCount=3)"},
        {2, [](auto& t) { t.DisT_RECEIVER_EVENT(1, 0); }, ""},
        {3, [](auto& t) { t.DisT_RECEIVER_EVENT(1, 0); }, "(usecase=line is idle, consecutiveErrorCount=0)"},
        {2, [&](auto& t) { t.SelT_TRANSMISSION_SEMA_EVENT(selector, TRACE_SEMA_CREATE, semaphore, 0); },
         "(Selector=[  0x1234], ERPC_TXSEMA_CREATE, sema=[  0x5678]"},
        {2, [&](auto& t) { t.SelT_TRANSMISSION_SEMA_EVENT(selector, TRACE_SEMA_WAIT_EXIT, nullptr, 1); },
         "(Selector=[  0x1234], ERPC_TXSEMA_WAIT_EXIT, sema=[   (nil)], semaValue=0) (ok.)"},
        {2, [&](auto& t) { t.SelT_TRANSMISSION_SEMA_EVENT(selector, 99, semaphore, 0); }, ""},
        {1, [](auto& t) { t.SelT_Fragment_SENT(nullptr, 0x98023200, 4, 0x000280C8, 5, 0); }, ""},
        {2, [](auto& t) { t.SelT_Fragment_SENT(nullptr, 0x98023200, 4, 0x000280C8, 5, 257); },
         "(Response, fragmentIndex=0, bytes=16, time=5, status=ERROR: transmit-link-timeout)"},
        {1, [](auto& t) { t.AppT_UNUSUAL_EVENT(TRACE_EVENT_INTERFACE_HASH_MISMATCH, 1, 2); },
         "(ERROR: Interface-hash-mismatch!, v1=0x00000001, v2=0x00000002)"},
        {0, [](auto& t) { t.AppT_UNUSUAL_EVENT(TRACE_EVENT_INTERFACE_HASH_MISMATCH, 1, 2); }, ""},
    };
    for (const dt_case& c : cases)
    {
        SCOPED_TRACE(c.fields);
        CTraceOutput output;
        auto trace = MakeTrace(output, c.level);
        c.raise(*trace);
        // The fields begin at column 81: 43 characters of clock, number and thread, then a name
        // column of 38. A shorter text is compared whole, since substr throws when its start lies
        // behind the end.
        const std::string text = output.Text();
        if (c.fields.empty())
            EXPECT_EQ(text, "");
        else
            EXPECT_EQ(text.substr(text.size() < 81 ? 0 : 81), c.fields + "\n");
    }
}

// A link that answers each request at once with the reply carrying the request's parameters.
class CLoopLink
{
public:
    // As nested classes, this one and CReceiver may call the private methods of the link. They
    // hold a reference to it, so the link has to outlive the transport that owns them.
    class CTransmitter : public AsyncFragmentTransmitterIf
    {
    public:
        explicit CTransmitter(CLoopLink& link) : m_Link(link) {}
        std::uint32_t Transmit(std::uint32_t, std::uint32_t header, std::uint16_t wordCount,
                               const std::uint32_t* words) override
        {
            // With the last fragment of a request the whole reply is queued before Transmit
            // returns, so it can be received before the sender goes on.
            m_Link.OnFragment(header, wordCount, words);
            return LINE_STATUS_OK;
        }
        bool Open(AsyncFragmentProducerIf*, std::uint16_t& largestFragmentSize) override
        {
            largestFragmentSize = 64;
            return true;
        }
        void Synchronize() override {}
        void Reset() override {}

    private:
        CLoopLink& m_Link;
    };
    class CReceiver : public AsyncFragmentReceiverIf
    {
    public:
        explicit CReceiver(CLoopLink& link) : m_Link(link) {}
        std::uint32_t Receive(std::uint32_t timeoutMs, std::uint32_t& header, std::uint16_t& wordCount,
                              const std::uint32_t*& words) override
        {
            return m_Link.Next(timeoutMs, header, wordCount, words);
        }
        bool Open(AsyncFragmentConsumerIf*, std::uint16_t& largestFragmentSize) override
        {
            largestFragmentSize = 64;
            return true;
        }
        bool Synchronize() override { return true; }
        void Reset() override {}

    private:
        CLoopLink& m_Link;
    };

private:
    // Gathers one request at a time, so the fragments of two requests must not be mixed. The
    // gathered bytes and the hash are used here alone; the lock covers the queue, which Next
    // empties.
    void OnFragment(std::uint32_t header, std::uint16_t wordCount, const std::uint32_t* words)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(words);
        if (FragmentHeader::IsFirst(header))
        {
            // The first word of the first fragment is the hash. It is kept for the reply and left
            // out of the gathered request.
            m_Hash = words[0];
            // The count from MessageBytes leaves out the hash, so both ends move by 4: 12 message
            // bytes are taken from offsets 4 to 16.
            m_Request.assign(bytes + 4, bytes + FragmentHeader::MessageBytes(header, wordCount) + 4);
        }
        else
            m_Request.insert(m_Request.end(), bytes, bytes + FragmentHeader::MessageBytes(header, wordCount));
        if (!FragmentHeader::IsLast(header))
            return;
        const std::uint32_t requestId = FragmentHeader::TransportId(header);
        // Swaps the two 15-bit halves and sets bit 15 alone. The request 0x80C88002 gives 0x0002
        // above and 0x00C8 with 0x8000 below, which is 0x000280C8.
        const std::uint32_t replyId = (requestId & 0x7FFF) << 16 | 0x8000 | ((requestId >> 16) & 0x7FFF);
        std::vector<std::uint8_t> reply = m_Request;
        // Turns the request's message type into that of a reply. The rest goes back unchanged,
        // with the sequence that the client expects.
        reply[0] = 2;
        std::lock_guard lock(m_Mutex);
        for (const dt_fragment& fragment : Fragment(replyId, m_Hash, reply))
        {
            m_Queue.push_back(fragment);
            // One post for each fragment, after it is queued, so the count does not run ahead of
            // the queue.
            m_Ready.Post();
        }
    }
    std::uint32_t Next(std::uint32_t timeoutMs, std::uint32_t& header, std::uint16_t& wordCount,
                       const std::uint32_t*& words)
    {
        // Waits before taking the lock, or OnFragment could not add the fragment waited for. A
        // successful wait stands for one queued fragment, so front() has something to return.
        if (!m_Ready.TryWait(timeoutMs))
            return LINE_STATUS_IDLE;
        std::lock_guard lock(m_Mutex);
        // Copied into a member because the caller gets a pointer to its words, which stay valid
        // until the next fragment is fetched.
        m_Current = m_Queue.front();
        m_Queue.pop_front();
        header = m_Current.header;
        wordCount = static_cast<std::uint16_t>(m_Current.words.size());
        words = m_Current.words.data();
        return LINE_STATUS_OK;
    }

    std::vector<std::uint8_t> m_Request;
    std::uint32_t m_Hash = 0;
    std::mutex m_Mutex;
    std::deque<dt_fragment> m_Queue;
    dt_fragment m_Current;
    IThreading::CountingSemaphore m_Ready{0};
};

// The transport in TraceOfACall is given the same two names and starts its threads by them.
const IThreading::ThreadHostDescriptor TRACE_HOSTS[] = {
    {"C:Selector", 0, 0},
    {"C:Distributor", 0, 0},
    {nullptr, 0, 0},
};

struct dt_line
{
    // Milliseconds since the line before, or -1 on the first line after a clock reset.
    int elapsed;
    unsigned number;
    // The thread's key without its padding.
    std::string key;
    std::string name;
};

std::vector<dt_line> Lines(const std::string& text)
{
    // Captures the time, the line number, the thread column and the name. The fixed width of 16
    // lets an empty key match too, as it is printed as blanks.
    static const std::regex LINE(R"(\(\s*(-?\d+) ms\) \[x\] \{\s*(\d+) \} (.{16}): (\S+)\s*\(.*)");
    std::vector<dt_line> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start))
    {
        std::smatch match;
        const std::string line = text.substr(start, end - start);
        EXPECT_TRUE(std::regex_match(line, match, LINE)) << line;
        // A line of another form has already failed the test; it is skipped because there are no
        // groups to read.
        if (match.empty())
            continue;
        std::string key = match[3];
        // For a column of blanks the search gives npos, and npos + 1 is 0, so the whole key is
        // erased.
        key.erase(key.find_last_not_of(' ') + 1);
        lines.push_back({std::stoi(match[1]), static_cast<unsigned>(std::stoul(match[2])), key, match[4]});
    }
    return lines;
}

// One successful call over the fragmenting transport, traced at the given level.
std::vector<dt_line> TraceOfACall(int level)
{
    erpc::DynamicMessageBufferFactory factory(2048, 8192);
    erpc::BasicCodecFactory codecs;
    CTraceOutput output;
    auto trace = MakeTrace(output, level);
    // The hosts come first because the transport starts its threads on them.
    EXPECT_TRUE(IThreading::CreateThreadHosts(TRACE_HOSTS));
    erpc::SetTraceHook(trace.get());
    {
        // The block destroys the manager, the arbitrator and the link before the hook is removed
        // and the hosts are deleted. The link is declared first, so it goes last.
        CLoopLink link;
        erpc::TransportArbitrator arbitrator(std::make_unique<ACV_Transport>(
            std::make_unique<CLoopLink::CTransmitter>(link), std::make_unique<CLoopLink::CReceiver>(link),
            "C:Selector", "C:Distributor", 20, 1000, 1000, 300));
        EXPECT_TRUE(arbitrator.SetClientIdRange(200, 299));
        EXPECT_TRUE(arbitrator.Start());
        erpc::ArbitratedClientManager manager(2, &arbitrator, &factory, &codecs, 0x1234, nullptr, 2000, 3);
        erpc::RequestContext request;
        manager.CreateRequest(request, false);
        request.codec->WriteHeader(erpc::MESSAGE_TYPE_REQUEST, 2, 5, request.sequence);
        // With 100 bytes the message exceeds the largest fragment size of 64 that the link
        // reports, so the trace shows a first and a last fragment.
        request.codec->WriteBinary(100, CountingBytes(100).data());
        EXPECT_EQ(manager.PerformRequest(request), erpc::ERPC_STATUS_SUCCESS);
        manager.ReleaseRequest(request);
        EXPECT_TRUE(arbitrator.Stop());
    }
    erpc::SetTraceHook(nullptr);
    EXPECT_TRUE(IThreading::DeleteThreadHosts());
    // Read once the hosts are gone, when none of their threads can add a line.
    return Lines(output.Text());
}

// Lines of different threads mix in a varying order, so the order is checked for one thread at a
// time.
std::vector<std::string> NamesOf(const std::vector<dt_line>& lines, const std::string& key)
{
    std::vector<std::string> names;
    for (const dt_line& line : lines)
        if (line.key == key)
            names.push_back(line.name);
    return names;
}

TEST(TraceTest, LevelsOfACall)
{
    EXPECT_TRUE(TraceOfACall(0).empty());

    const auto calls = TraceOfACall(1);
    ASSERT_FALSE(calls.empty());
    // The numbers run on without a gap across all threads. Since g_Tick stands still during the
    // call, each line after the first shows 0 ms.
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        EXPECT_EQ(calls[i].number, i);
        EXPECT_EQ(calls[i].elapsed, i == 0 ? -1 : 0);
    }
    // The calling thread set the threading layer up: its key is empty.
    EXPECT_EQ(NamesOf(calls, ""),
              (std::vector<std::string>{"CltDisT_MESSAGE_START_OF_LIFE", "CltT_CLIENT_CALL_ENTRY",
                                        "AppT_MESSAGE_PREPARED-Request", "AppT_MESSAGE_SENT-Request",
                                        "CltT_WAIT_RESPONSE_START", "CltT_WAIT_RESPONSE_END",
                                        "CltT_CLIENT_CALL_EXIT", "AppT_MESSAGE_END_OF_LIFE"}));
    EXPECT_EQ(NamesOf(calls, "C:Distributor"), std::vector<std::string>{"DisT_MESSAGE_RECEIVED-Response"});
    const auto selector = NamesOf(calls, "C:Selector");
    ASSERT_FALSE(selector.empty());
    // The selector may look for a message more than once, so repeats are folded into a set and
    // their number is left open.
    EXPECT_EQ(std::set<std::string>(selector.begin(), selector.end()),
              std::set<std::string>{"SelT_NEXT_MSG_TO_SEND_DETECTED"});
    const auto at = [&](const std::string& name)
    { return std::find_if(calls.begin(), calls.end(), [&](const dt_line& l) { return l.name == name; }); };
    // The position in calls is the order of printing, so the response has to be received before
    // the client's wait ends. Were the first name missing, its search would give the end and the
    // check would fail.
    EXPECT_LT(at("DisT_MESSAGE_RECEIVED-Response"), at("CltT_WAIT_RESPONSE_END"));

    const auto all = TraceOfACall(3);
    // A set holds a name once however often it was printed, so the count of 1 below says that the
    // point was raised, not how often.
    std::set<std::string> names;
    for (const dt_line& line : all)
        names.insert(line.name);
    for (const char* expected :
         {"AppT_FRAGMENTIZER_ADD_TO_QUEUE", "SelT_FRAGMENTIZER_REMOVE_FROM_QUEUE",
          "__SelT_FRAGMENTIZER_NEXT_FRAGMENT__", "SelT_ABOUT_TO_SEND_FRAGMENT-first",
          "SelT_ABOUT_TO_SEND_FRAGMENT-LAST", "SelT_Fragment_SENT", "DisT_FRAGMENT_RECEIVED-first",
          "DisT_COMBINER_EVENT", "CltT_CLIENT_ID_ASSIGNED", "CltT_CLIENT_ID_USED",
          "xxxT_BUFFER_PERMISSION_PASS", "xxxT_BUFFER_PERMISSION_CLAIM",
          "AppT_REQUEST_TRANSMISSION_QUEUE_ENTRY", "AppT_FREE_TRANSMISSION_QUEUE_ENTRY",
          "SelT_TRANSMISSION_SEMA_EVENT"})
        EXPECT_EQ(names.count(expected), 1u) << expected;
}

} // namespace
