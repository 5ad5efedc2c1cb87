// The Modbus tunnel's own work for one device call of 1,000 and 4,000 value keys, without sockets:
// the request collected and compressed, cut into Write Multiple Coils packets of 247 bytes, and the
// compressed answer taken from Read Coils responses of 246 bytes through the response reader and
// the answer collector, then inflated. The floor is zlib alone on the same request and answer.
// Counters: the packets of the cycle ("round_trips") against ceil(compressed / 247) +
// ceil(answer / 246) ("expected"), and the cost per key from N to 4N.
#include "datamodel/ZlibHelpers.h"
#include "modbus_tunnel/CompressManagement.h"
#include "modbus_tunnel/DecompressManagement.h"
#include "modbus_tunnel/ModbusPackets.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace ModbusTunnel;

// Builds the whole HTTP request for a GetValue call with one string parameter per key. The key
// numbers start at 1436492662 and step by 7919, so they all differ and zlib cannot fold them into
// one repeated string. At 4,000 keys the last is 1468160743, still within int; a much larger count
// would overflow.
std::string Request(int keys)
{
    std::string body =
        "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>Value_B.GetValue</methodName>\r\n<params>";
    for (int i = 0; i < keys; ++i)
        body +=
            "<param><value><string>" + std::to_string(1436492662 + i * 7919) + "</string></value></param>";
    body += "</params></methodCall>\r\n";
    // The length is taken from the finished body, so anything added to the body has to go in
    // before this line.
    return "POST /RPC2 HTTP/1.1\r\nHost: localhost\r\nContent-Type: text/xml\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Builds the reply as one array of short strings whose text depends on the position alone: index
// 100 gives "3.0 A", from 100 % 97 and 100 % 10. The same count thus always gives the same bytes,
// and both benchmarks below work on equal input.
std::string Answer(int keys)
{
    std::string body = "<?xml version=\"1.0\"?>\r\n<methodResponse><params><param><value><array><data>";
    for (int i = 0; i < keys; ++i)
        body +=
            "<value><string>" + std::to_string(i % 97) + "." + std::to_string(i % 10) + " A</string></value>";
    body += "</data></array></value></param></params></methodResponse>\r\n";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

// The gateway's Read Coils responses that carry the compressed answer.
std::vector<std::uint8_t> PollResponses(const std::string& compressed)
{
    std::vector<std::uint8_t> stream;
    // Rounds up: 246 bytes give one fragment, 247 give (247 + 245) / 246 = 2, and an empty input
    // gives none.
    const std::size_t fragments = (compressed.size() + 245) / 246;
    for (std::size_t f = 0; f < fragments; ++f)
    {
        const std::size_t size = std::min<std::size_t>(246, compressed.size() - f * 246);
        // Fragments are numbered from 1. The low byte travels in its own field and bits 8 to 11 in
        // the low half of the flags: number 300 (0x12C) gives 0x2C and a flags nibble of 1. Bit
        // 0x20 marks the last fragment.
        const unsigned number = static_cast<unsigned>(f + 1);
        const std::uint8_t flags =
            static_cast<std::uint8_t>(0x40 | (f + 1 == fragments ? 0x20 : 0) | ((number >> 8) & 0x0F));
        // The length field counts what follows it: unit, function, byte count, number and flags,
        // five bytes, plus the data. A full fragment gives 251 there and 248 as its byte count,
        // which covers number, flags and data.
        const std::uint8_t head[] = {0,
                                     1,
                                     0,
                                     0,
                                     static_cast<std::uint8_t>((size + 5) >> 8),
                                     static_cast<std::uint8_t>(size + 5),
                                     1,
                                     0x01,
                                     static_cast<std::uint8_t>(size + 2),
                                     static_cast<std::uint8_t>(number),
                                     flags};
        stream.insert(stream.end(), std::begin(head), std::end(head));
        stream.insert(stream.end(), compressed.begin() + static_cast<long>(f * 246),
                      compressed.begin() + static_cast<long>(f * 246 + size));
    }
    return stream;
}

void BM_TunnelCycle(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const std::string request = Request(keys);
    const std::string answer = Answer(keys);
    std::string compressedAnswer;
    ZlibCompress(answer, compressedAnswer);
    // The responses are prepared once outside the timed loop, so building them costs the measured
    // cycle nothing.
    const std::vector<std::uint8_t> responses = PollResponses(compressedAnswer);
    CompressManagement compress("</methodCall>");
    DecompressManagement collector;
    std::size_t packets = 0;
    std::size_t compressedRequest = 0;
    for (auto _ : state)
    {
        compress.Reset();
        unsigned char* space = nullptr;
        std::size_t size = 0;
        compress.GetFreeSpace(space, size);
        std::memcpy(space, request.data(), request.size());
        compress.AddData(request.size());
        compressedRequest = compress.GetCompressedLength();
        // Starts again in each iteration, so the counter reported after the loop is that of one
        // cycle and not a running total.
        packets = 0;
        std::uint8_t piece[MODBUS_MAX_PIECE];
        for (unsigned counter = 1; !compress.IsComplete(); ++counter)
        {
            const std::size_t n = compress.GetNextPiece(piece, sizeof piece);
            // IsComplete is asked after the piece has been taken, so the packet that carries the
            // final piece is the one marked as last.
            benchmark::DoNotOptimize(BuildRequestPacket(1, counter, compress.IsComplete(), {piece, n}));
            ++packets;
        }
        CModbusResponseReader reader;
        // The whole stream goes in at once, and Next then cuts it into single frames until none is
        // left.
        reader.Add(responses);
        collector.Reset();
        for (unsigned counter = 1; auto frame = reader.Next(); ++counter)
        {
            // The poll is built only for its cost; no response depends on it, as they are all in
            // the reader already.
            benchmark::DoNotOptimize(BuildPollPacket(1, counter, counter == 1));
            const dt_modbus_response response = ParseResponse(*frame, 1);
            collector.AddPiece(response.data.size(), response.data.data(), response.fragment);
            ++packets;
        }
        collector.Inflate(DEFAULT_INFLATE_LIMIT);
        const char* result = nullptr;
        std::size_t length = 0;
        collector.GetResult(result, length);
        benchmark::DoNotOptimize(length);
    }
    state.counters["round_trips"] = static_cast<double>(packets);
    // Both divisions round up: a compressed request of 500 bytes needs (500 + 246) / 247 = 3
    // packets.
    state.counters["expected"] =
        static_cast<double>((compressedRequest + 246) / 247 + (compressedAnswer.size() + 245) / 246);
    state.counters["request_bytes"] = static_cast<double>(request.size());
    state.counters["answer_bytes"] = static_cast<double>(answer.size());
    // Counting keys as items makes the rates at 1,000 and 4,000 keys directly comparable.
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_TunnelCycle)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Compresses the same request and inflates the same answer as the cycle above, with no packets in
// between. What the cycle takes beyond this is the cost of collecting, cutting and parsing.
void BM_ZlibFloor(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    const std::string request = Request(keys);
    std::string compressedAnswer;
    ZlibCompress(Answer(keys), compressedAnswer);
    for (auto _ : state)
    {
        std::string compressed;
        ZlibCompress(request, compressed);
        std::string inflated;
        ZlibInflate(compressedAnswer, inflated);
        // Using both sizes keeps the compiler from dropping either result.
        benchmark::DoNotOptimize(inflated.size() + compressed.size());
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_ZlibFloor)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
