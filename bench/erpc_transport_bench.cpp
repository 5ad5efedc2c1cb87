// The serial eRPC transport: calls over the whole stack to the link's python peer, which paces the
// line at 57600 baud 8N1 (5,760 bytes/s), with messages of 2,048 and 8,192 bytes each way, given
// as a ratio of the line's capacity (KESTRION_ERPC_PEER may name another peer script by absolute
// path); and the codec encoding and decoding 20 and 80 system-recorder records against a memcpy
// of the same bytes.
#include "bench/BenchSupport.h"
#include "erpc_gateway/transport/erpc/Codec.h"
#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"
#include "erpc_gateway/transport/tests/GatewayStack.h"
#include "erpc_gateway/transport/tests/LinkPeer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{

// Two separate measurements share this program. The line runs send calls through one lazily made
// CStack to the peer process and relate the bytes of the long direction to what 57600 baud could
// carry in the elapsed time. The codec runs need no peer: they encode generated records into a
// CCodecBench buffer, or decode one encoded message over and over, and a memcpy of equally many
// bytes gives the baseline. A failed start, call or decode throws instead of yielding a figure.
constexpr double LINE_BYTES_PER_SECOND = 57600.0 / 10.0;
// Well above the longest paced message: 8,192 bytes at 5,760 bytes/s take about 1.42 s.
constexpr std::uint32_t TIMEOUT_MS = 10000;
// The parameter of this call is the total reply length wanted, header included; BM_LineThroughput
// compares the reply with it.
constexpr std::uint8_t METHOD_SIZED = 2;
constexpr std::uint8_t METHOD_HEADER_ONLY = 3;

// The gateway's stack on the peer's pseudo-terminal, made once for the run.
class CStack
{
public:
    CStack()
    {
        std::vector<std::string> arguments;
        // Without pacing, as in the smoke run, ratio_of_line no longer measures the line and may
        // exceed 1.
        if (!BenchSupport::IsSmokeRun())
            arguments.push_back("--pace");
        const char* other = std::getenv("KESTRION_ERPC_PEER");
        m_Peer =
            std::make_unique<CLinkPeer>("COM71", arguments, other != nullptr ? other : "erpc_link_peer.py");
        if (!m_Peer->Ready())
            throw std::runtime_error("no peer");
        // Start returns an empty text on success, otherwise the text that goes into the exception.
        // The peer must be ready first, since the stack opens the port name given to it.
        const std::string failed = m_Stack.Start("COM71", {TIMEOUT_MS, TIMEOUT_MS, 300});
        if (!failed.empty())
            throw std::runtime_error(failed + " did not start");
        m_Manager = m_Stack.MakeManager(2, TIMEOUT_MS);
    }
    ~CStack()
    {
        // The manager was made by the stack, so it goes before the stack stops; the peer is
        // destroyed last, being declared first.
        m_Manager.reset();
        m_Stack.Stop();
    }

    // One call with parameters of that many bytes (the first four the parameter); the reply's total
    // length.
    std::size_t Call(std::uint8_t method, std::uint32_t parameterBytes, std::uint32_t parameter)
    {
        // At least four bytes are allocated, because the memcpy below always writes a four-byte
        // parameter over the start of the filling.
        std::vector<std::uint8_t> parameters(parameterBytes < 4 ? 4 : parameterBytes, 0x5A);
        std::memcpy(parameters.data(), &parameter, 4);
        const CGatewayStack::dt_call call = m_Stack.Call(*m_Manager, method, parameters);
        if (call.status != erpc::ERPC_STATUS_SUCCESS)
            throw std::runtime_error("the call failed");
        // The eight header bytes are not in call.parameters, so a header-only reply counts as 8
        // and one with 2,040 parameter bytes as 2,048.
        return 8 + call.parameters.size();
    }

private:
    std::unique_ptr<CLinkPeer> m_Peer;
    CGatewayStack m_Stack;
    std::unique_ptr<erpc::ArbitratedClientManager> m_Manager;
};

// Made at the first call, so a run filtered to the codec benchmarks starts neither peer nor stack.
CStack& Stack()
{
    static CStack stack;
    return stack;
}

// Arg 0: the message length; arg 1: 0 for requests of that length (answered by the header alone),
// 1 for replies of that length to a 12-byte request.
void BM_LineThroughput(benchmark::State& state)
{
    const auto length = static_cast<std::uint32_t>(state.range(0));
    const bool replies = state.range(1) == 1;
    CStack& stack = Stack();
    for (auto _ : state)
    {
        // The header's eight bytes are taken off the request's parameters so that the whole
        // message has the stated length: 2,048 becomes 2,040 plus 8.
        const std::size_t reply =
            replies ? stack.Call(METHOD_SIZED, 4, length) : stack.Call(METHOD_HEADER_ONLY, length - 8, 0);
        if (replies && reply != length)
            throw std::runtime_error("a reply of another length");
    }
    // Just the long direction is counted; the short message going the other way adds time but no
    // bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * length);
    // kIsRate divides the value by the elapsed time. Three messages of 2,048 bytes need 6,144 /
    // 5,760 = 1.07 s of line time, so a run of 1.2 s gives about 0.89.
    state.counters["ratio_of_line"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * length / LINE_BYTES_PER_SECOND,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LineThroughput)
    ->ArgNames({"bytes", "reply"})
    ->Args({2048, 0})
    ->Args({8192, 0})
    ->Args({2048, 1})
    ->Args({8192, 1})
    ->Iterations(BenchSupport::IsSmokeRun() ? 1 : 3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A record of the relays' system recorder: 72 bytes in ten fields.
struct dt_system_record
{
    std::uint64_t time;
    std::int32_t number;
    std::int32_t code;
    std::uint16_t kind;
    std::uint16_t flags;
    std::int32_t value;
    std::uint8_t text[41];
    std::uint8_t unit[5];
    std::uint8_t state;
    std::uint8_t source;
};

// Deterministic content, so each run encodes the same bytes; number, code, kind, value and the
// phase digit vary with the index.
std::vector<dt_system_record> Records(std::size_t count)
{
    std::vector<dt_system_record> records(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        dt_system_record& r = records[i];
        r = {};
        r.time = 1700000000000ull + i * 1000;
        r.number = static_cast<std::int32_t>(i);
        r.code = static_cast<std::int32_t>(i * 7);
        r.kind = static_cast<std::uint16_t>(i % 5);
        r.flags = 0x8001;
        r.value = -static_cast<std::int32_t>(i);
        std::snprintf(reinterpret_cast<char*>(r.text), sizeof r.text, "Protection trip, phase L%zu",
                      i % 3 + 1);
        // Two of the five bytes are set; the other three stay zero from the reset of the record
        // above.
        std::memcpy(r.unit, "kA", 2);
        r.state = 1;
        r.source = 2;
    }
    return records;
}

// Into an empty message, as a new request starts.
void Encode(erpc::Codec& codec, const std::vector<dt_system_record>& records)
{
    // The buffer is reused by every iteration, so its used length must restart at zero for GetUsed
    // to give the length of one message afterwards.
    codec.GetBuffer()->SetUsed(0);
    codec.Reset();
    codec.WriteHeader(erpc::MESSAGE_TYPE_REPLY, 9, 4, 1);
    codec.WriteListCount(static_cast<std::uint32_t>(records.size()));
    for (const dt_system_record& r : records)
    {
        codec.Write(r.time);
        codec.Write(r.number);
        codec.Write(r.code);
        codec.Write(r.kind);
        codec.Write(r.flags);
        codec.Write(r.value);
        // Text and unit go byte by byte, so a record costs 54 Write calls for its 72 bytes; this
        // per-call cost is what the memcpy baseline lacks.
        for (std::uint8_t c : r.text)
            codec.Write(c);
        for (std::uint8_t c : r.unit)
            codec.Write(c);
        codec.Write(r.state);
        codec.Write(r.source);
    }
}

// Reads the fields in exactly the order Encode writes them. Reset returns to the start of the
// message, so the same one can be decoded repeatedly. A count larger than the vector is refused
// before any record is written.
bool Decode(erpc::Codec& codec, std::vector<dt_system_record>& records)
{
    codec.Reset();
    std::uint32_t type = 0, service = 0, method = 0, sequence = 0, count = 0;
    if (codec.ReadHeader(type, service, method, sequence) != 0 || codec.ReadListCount(count) != 0 ||
        count > records.size())
        return false;
    // Results are OR-ed, so one failed read makes the end value nonzero without a branch per
    // field; the combined value tells only success from failure.
    erpc_status_t status = 0;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        dt_system_record& r = records[i];
        status |= codec.Read(r.time);
        status |= codec.Read(r.number);
        status |= codec.Read(r.code);
        status |= codec.Read(r.kind);
        status |= codec.Read(r.flags);
        status |= codec.Read(r.value);
        for (std::uint8_t& c : r.text)
            status |= codec.Read(c);
        for (std::uint8_t& c : r.unit)
            status |= codec.Read(c);
        status |= codec.Read(r.state);
        status |= codec.Read(r.source);
    }
    return status == 0;
}

// The codec's buffer, from the process's factory.
class CCodecBench
{
public:
    CCodecBench()
    {
        m_Factory.Create(&m_Buffer);
        m_Codec.SetBuffer(&m_Buffer);
    }
    // The storage came from the factory and is handed back here, while the factory member still
    // exists.
    ~CCodecBench() { m_Factory.DisposeStorage(m_Buffer.GetStorage()); }
    erpc::BasicCodec& Codec() { return m_Codec; }
    MessageBuffer& Buffer() { return m_Buffer; }

private:
    erpc::DynamicMessageBufferFactory m_Factory{2048, 8192};
    MessageBuffer m_Buffer;
    erpc::BasicCodec m_Codec;
};

void BM_CodecEncodeRecords(benchmark::State& state)
{
    const auto records = Records(static_cast<std::size_t>(state.range(0)));
    CCodecBench bench;
    for (auto _ : state)
    {
        Encode(bench.Codec(), records);
        benchmark::DoNotOptimize(bench.Buffer().GetStorage());
    }
    // Every iteration encodes the same records, so the length left by the last one holds for all:
    // 12 + 72 * 20 = 1,452 bytes for 20 records.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bench.Buffer().GetUsed());
}
BENCHMARK(BM_CodecEncodeRecords)->Arg(20)->Arg(80);

void BM_CodecDecodeRecords(benchmark::State& state)
{
    auto records = Records(static_cast<std::size_t>(state.range(0)));
    CCodecBench bench;
    // Encoded once outside the timed loop. Decoding then overwrites the source records with equal
    // values, so no second vector is needed.
    Encode(bench.Codec(), records);
    for (auto _ : state)
    {
        if (!Decode(bench.Codec(), records))
            throw std::runtime_error("the records did not decode");
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bench.Buffer().GetUsed());
}
BENCHMARK(BM_CodecDecodeRecords)->Arg(20)->Arg(80);

// The baseline: the message's bytes copied as one block.
void BM_MemcpyRecords(benchmark::State& state)
{
    // Eight header bytes, four for the list count and 72 per record, matching the encoded message:
    // 5,772 bytes for 80 records.
    const std::size_t bytes = 12 + 72 * static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as observed, so that it cannot drop the
        // memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyRecords)->Arg(20)->Arg(80);

} // namespace

BENCHMARK_MAIN();
