// The packets of the tunnel as the gateway sees them, the request collector and the answer
// collector, and the response reader against damaged and oddly cut gateway bytes.
#include "modbus_tunnel/ModbusPackets.h"
#include "modbus_tunnel/CompressManagement.h"
#include "modbus_tunnel/DecompressManagement.h"

#include "datamodel/ZlibHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace ModbusTunnel;

namespace
{

// Content-Length counts the body alone, so a line end that the caller appends to the body is
// inside the length.
std::string HttpRequest(const std::string& body, const char* lineEnd = "\r\n")
{
    return std::string("POST /RPC2 HTTP/1.1") + lineEnd + "Host: localhost" + lineEnd +
           "Content-Type: text/xml" + lineEnd + "Content-Length: " + std::to_string(body.size()) + lineEnd +
           lineEnd + body;
}

// Writes straight into the collector's free space and then tells it how many bytes came. Input
// larger than the free space is cut to fit, so one call can fill the buffer but not run past it.
CompressManagement::AddResult Add(CompressManagement& compress, const std::string& bytes)
{
    unsigned char* space = nullptr;
    std::size_t size = 0;
    compress.GetFreeSpace(space, size);
    const std::size_t count = std::min(size, bytes.size());
    std::memcpy(space, bytes.data(), count);
    return compress.AddData(count);
}

// Bytes that deflate hardly at all, so the compressed length is known closely.
std::string Noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string text(size, '\0');
    // The generator's sequence is fixed by the standard, so a seed gives the same text on each
    // platform. The codes run from 65 to 128, all above '<' (60) and '/' (47), so the noise can
    // never contain the "</methodCall>" terminator by chance.
    for (char& c : text)
        c = static_cast<char>('A' + random() % 64);
    return text;
}

// Puts a matching MBAP header before a function code and its bytes. The length counts the unit
// byte as well: a PDU of 5 bytes gives length 6 and a frame of 12 bytes. Frames that need a wrong
// length or protocol identifier are therefore spelled out byte by byte in the tests.
std::vector<std::uint8_t> Frame(unsigned unit, std::vector<std::uint8_t> pdu)
{
    std::vector<std::uint8_t> frame = {0,
                                       1,
                                       0,
                                       0,
                                       static_cast<std::uint8_t>((pdu.size() + 1) >> 8),
                                       static_cast<std::uint8_t>(pdu.size() + 1),
                                       static_cast<std::uint8_t>(unit)};
    frame.insert(frame.end(), pdu.begin(), pdu.end());
    return frame;
}

} // namespace

TEST(ModbusPackets, RequestPiecesAreNumberedAndTheLastIsMarked)
{
    // A request whose compressed form is 500 bytes goes out as 247, 247 and 6 bytes.
    CompressManagement compress("</methodCall>");
    std::string body;
    std::string request;
    // Lengthens the noise one byte at a time until the request compresses to exactly 500 bytes.
    for (std::size_t size = 380;; ++size)
    {
        body = "<?xml version=\"1.0\"?><methodCall>" + Noise(size, 7) + "</methodCall>\r\n";
        request = HttpRequest(body);
        std::string compressed;
        ASSERT_TRUE(ZlibCompress(request, compressed));
        if (compressed.size() == 500)
            break;
        // Ends the search with a failure if the compressed size steps over 500 without meeting it;
        // the loop itself has no upper bound.
        ASSERT_LT(compressed.size(), 500u);
    }
    ASSERT_EQ(Add(compress, request), CompressManagement::AddResult::complete);
    // The search measured with ZlibCompress, so this also requires the collector to compress the
    // request to the same length as that helper.
    ASSERT_EQ(compress.GetCompressedLength(), 500u);
    struct Expected
    {
        std::size_t n;
        std::uint8_t byte9;
    };
    // 500 = 247 + 247 + 6. The counters stay below 256, so byte 9 holds nothing but the last-piece
    // mark.
    const Expected expected[] = {{247, 0x00}, {247, 0x00}, {6, 0x20}};
    unsigned counter = 1;
    for (const Expected& piece : expected)
    {
        std::uint8_t bytes[MODBUS_MAX_PIECE];
        const std::size_t n = compress.GetNextPiece(bytes, sizeof bytes);
        // IsComplete is asked after GetNextPiece, so it already answers for the piece just taken
        // and is true for the one that empties the request.
        const auto packet = BuildRequestPacket(9, counter, compress.IsComplete(), {bytes, n});
        ASSERT_EQ(n, piece.n);
        EXPECT_EQ(packet.size(), n + 13);
        EXPECT_EQ((packet[4] << 8) | packet[5], static_cast<int>(n + 7));
        EXPECT_EQ(packet[6], 9);
        EXPECT_EQ(packet[7], 0x0F);
        EXPECT_EQ(packet[8], counter);
        EXPECT_EQ(packet[9], piece.byte9);
        // The coil quantity is eight per data byte: 247 bytes give 1976, or 0x07B8.
        EXPECT_EQ((packet[10] << 8) | packet[11], static_cast<int>(8 * n));
        EXPECT_EQ(packet[12], n);
        ++counter;
    }
    // Counter 0x0123: low byte first, the high byte carries the last-piece mark.
    const auto high = BuildRequestPacket(1, 0x0123, true, {});
    EXPECT_EQ(high[8], 0x23);
    EXPECT_EQ(high[9], 0x21);
    EXPECT_EQ(BuildRequestPacket(1, 0x0123, false, {})[9], 0x01);
    const auto poll = BuildPollPacket(3, 1, true);
    EXPECT_EQ(std::vector<std::uint8_t>(poll.begin(), poll.end()),
              (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 6, 3, 1, 1, 0x10, 0x07, 0xC0}));
    // A later poll has no 0x10 mark, so the high byte of 0x0305 stands alone as 0x03.
    EXPECT_EQ(BuildPollPacket(3, 0x0305, false)[9], 0x03);
}

TEST(ModbusPackets, StepBackGivesTheLastPieceAgain)
{
    CompressManagement compress("</methodCall>");
    // 600 bytes of noise compress to well over 247, so the piece taken below is a full one with
    // more of the request still to come.
    ASSERT_EQ(Add(compress, HttpRequest("<methodCall>" + Noise(600, 3) + "</methodCall>")),
              CompressManagement::AddResult::complete);
    std::uint8_t first[MODBUS_MAX_PIECE];
    std::uint8_t again[MODBUS_MAX_PIECE];
    const std::size_t n = compress.GetNextPiece(first, sizeof first);
    // Sending a packet again depends on this: the next GetNextPiece must return the same bytes and
    // not the following piece.
    compress.StepBack();
    ASSERT_EQ(compress.GetNextPiece(again, sizeof again), n);
    EXPECT_EQ(std::memcmp(first, again, n), 0);
}

TEST(ModbusPackets, RequestIsCompleteByItsLengthWhateverItsLineEnds)
{
    const std::string body = "<?xml version=\"1.0\"?>\n<methodCall><methodName>x</methodName></methodCall>";
    // `last` is the result after the final part, and `length` is what GetRequestLength then gives,
    // 0 while no complete request is held.
    struct Case
    {
        const char* name;
        std::vector<std::string> parts;
        CompressManagement::AddResult last;
        std::size_t length;
    };
    const std::string crlf = HttpRequest(body);
    const std::string lf = HttpRequest(body, "\n");
    const std::string lineEndAfter = HttpRequest(body + "\r\n");
    // Without a Content-Length the end can be found only by the terminator given to the
    // constructor.
    const std::string noLength = "POST /RPC2 HTTP/1.1\r\n\r\n" + body + "\r\n";
    // The declared length is far beyond the buffer's 0x60000 = 393216 bytes, so the request is
    // refused although only a few bytes have come.
    const std::string huge = "POST / HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n<methodCall>";
    const Case cases[] = {
        {"crlf whole", {crlf}, CompressManagement::AddResult::complete, crlf.size()},
        {"lf only", {lf}, CompressManagement::AddResult::complete, lf.size()},
        {"no line end after the terminator",
         {crlf.substr(0, 40), crlf.substr(40)},
         CompressManagement::AddResult::complete,
         crlf.size()},
        {"line end counted in the length",
         {lineEndAfter},
         CompressManagement::AddResult::complete,
         lineEndAfter.size()},
        {"head in two parts",
         {crlf.substr(0, 10), crlf.substr(10)},
         CompressManagement::AddResult::complete,
         crlf.size()},
        {"body not all there",
         {crlf.substr(0, crlf.size() - 1)},
         CompressManagement::AddResult::incomplete,
         0},
        {"no length, terminator", {noLength}, CompressManagement::AddResult::complete, noLength.size()},
        {"length past the buffer", {huge}, CompressManagement::AddResult::too_large, 0},
    };
    for (const Case& c : cases)
    {
        CompressManagement compress("</methodCall>");
        CompressManagement::AddResult result = CompressManagement::AddResult::incomplete;
        // Results of earlier parts are overwritten; only the one after the last part is compared.
        for (const std::string& part : c.parts)
            result = Add(compress, part);
        EXPECT_EQ(result, c.last) << c.name;
        EXPECT_EQ(compress.GetRequestLength(), c.length) << c.name;
    }
    // A request that fills the buffer without ever ending is given up on.
    CompressManagement compress("</methodCall>");
    EXPECT_EQ(Add(compress, std::string(MODBUS_PACKET_BUFFER_SIZE, 'x')),
              CompressManagement::AddResult::too_large);
}

TEST(ModbusPackets, AnswerCollectorInflatesWithinTheLimit)
{
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
    std::string compressed;
    ASSERT_TRUE(ZlibCompress(answer, compressed));
    DecompressManagement collector;
    // Feeds the stream in pieces of 7 bytes, the last one shorter. All of them carry fragment
    // number 1 and are expected to be taken, so the collector is not what guards against repeated
    // numbers.
    for (std::size_t at = 0; at < compressed.size(); at += 7)
        ASSERT_EQ(collector.AddPiece(std::min<std::size_t>(7, compressed.size() - at),
                                     reinterpret_cast<const unsigned char*>(compressed.data()) + at, 1),
                  0);
    ASSERT_TRUE(collector.Inflate(1000));
    const char* result = nullptr;
    std::size_t length = 0;
    collector.GetResult(result, length);
    EXPECT_EQ(std::string(result, length), answer);
    // Inflates the same collected bytes a second time, now with a limit one byte below the
    // answer's size.
    EXPECT_FALSE(collector.Inflate(answer.size() - 1)) << "past the reply limit";

    DecompressManagement truncated;
    // A zlib stream ends in a four-byte checksum. Leaving out three bytes removes only part of
    // that, so the compressed data is whole and the stream must still be refused as unfinished.
    truncated.AddPiece(compressed.size() - 3, reinterpret_cast<const unsigned char*>(compressed.data()), 1);
    EXPECT_FALSE(truncated.Inflate(1000));

    DecompressManagement overflow;
    const std::vector<unsigned char> big(MODBUS_PACKET_BUFFER_SIZE - 10, 0);
    // Leaves 10 bytes free, so the 20 bytes that follow do not fit and AddPiece returns 1.
    EXPECT_EQ(overflow.AddPiece(big.size(), big.data(), 1), 0);
    EXPECT_EQ(overflow.AddPiece(20, big.data(), 2), 1);
    EXPECT_FALSE(overflow.Inflate(DEFAULT_INFLATE_LIMIT)) << "a dropped piece spoils the answer";
}

TEST(ModbusPackets, ResponsesAreReadOrCountedAsExceptions)
{
    using Kind = dt_modbus_response::Kind;
    struct Case
    {
        const char* name;
        std::vector<std::uint8_t> frame;
        Kind kind;
        bool foreign;
    };
    // All frames are read for unit 1. In the poll rows the second PDU byte is m: 4 matches the
    // four bytes after it exactly, 1 cannot hold the two fragment bytes, and 9 would need an
    // 18-byte frame where 12 bytes are given.
    const Case cases[] = {
        {"request ok", Frame(1, {0x0F, 0, 0x40, 0, 8}), Kind::request_ack, false},
        {"exception bit", Frame(1, {0x8F, 4}), Kind::exception, false},
        {"other unit", Frame(2, {0x0F, 0, 0x40, 0, 8}), Kind::exception, true},
        {"protocol not 0", {0, 1, 0, 1, 0, 6, 1, 0x0F, 0, 0x40, 0, 8}, Kind::exception, false},
        {"function 15 too short", Frame(1, {0x0F, 0}), Kind::exception, false},
        {"poll answer", Frame(1, {0x01, 4, 1, 0x60, 0xAA, 0xBB}), Kind::poll_answer, false},
        {"m below 2", Frame(1, {0x01, 1, 1}), Kind::exception, false},
        {"m past the bytes", Frame(1, {0x01, 9, 1, 0x60, 0xAA}), Kind::exception, false},
        {"no m at all", Frame(1, {0x01}), Kind::exception, false},
        {"unknown function", Frame(1, {0x03, 2, 0, 0}), Kind::unknown_function, false},
        {"empty", {}, Kind::exception, false},
    };
    for (const Case& c : cases)
    {
        const dt_modbus_response response = ParseResponse(c.frame, 1);
        EXPECT_EQ(response.kind, c.kind) << c.name;
        EXPECT_EQ(response.foreignUnit, c.foreign) << c.name;
    }
    // Kept in a named variable because `last.data` points into it. The call at the end of the test
    // can use a temporary, since it reads only a flag before the temporary is gone.
    const auto answer = Frame(1, {0x01, 4, 0x23, 0x61, 0xAA, 0xBB});
    const dt_modbus_response last = ParseResponse(answer, 1);
    EXPECT_TRUE(last.hasData);
    EXPECT_TRUE(last.lastFragment);
    EXPECT_EQ(last.fragment, 0x123u);
    EXPECT_EQ(std::vector<std::uint8_t>(last.data.begin(), last.data.end()),
              (std::vector<std::uint8_t>{0xAA, 0xBB}));
    EXPECT_FALSE(ParseResponse(Frame(1, {0x01, 2, 0, 0}), 1).hasData);
}

TEST(ModbusPackets, ReaderFramesByTheMbapLength)
{
    const auto ok = Frame(1, {0x0F, 0, 0x40, 0, 8});
    const auto poll = Frame(1, {0x01, 4, 1, 0x60, 0xAA, 0xBB});
    // Split over reads, byte by byte.
    CModbusResponseReader reader;
    // Stops one byte short of the end, so Next must return nothing for each incomplete prefix,
    // both inside the header and after it.
    for (std::size_t i = 0; i + 1 < ok.size(); ++i)
    {
        reader.Add({&ok[i], 1});
        EXPECT_FALSE(reader.Next().has_value()) << i;
    }
    reader.Add({&ok.back(), 1});
    EXPECT_EQ(reader.Next().value(), ok);
    // Two responses in one read, and the start of a third.
    std::vector<std::uint8_t> merged = ok;
    merged.insert(merged.end(), poll.begin(), poll.end());
    // Three bytes are less than the six-byte header, so the reader cannot even know the third
    // frame's length and must keep them.
    merged.insert(merged.end(), ok.begin(), ok.begin() + 3);
    reader.Add(merged);
    EXPECT_EQ(reader.Next().value(), ok);
    EXPECT_EQ(reader.Next().value(), poll);
    EXPECT_FALSE(reader.Next().has_value());
    EXPECT_EQ(reader.Held(), 3u);
    // The three bytes left over would otherwise stand before the next header and shift its length
    // field.
    reader.Clear();
    // A length that no response can have is an exception and drops what is held.
    for (const std::vector<std::uint8_t>& bad :
         {std::vector<std::uint8_t>{0, 1, 0, 0, 0x01, 0x2C, 1, 1},
          std::vector<std::uint8_t>{0, 1, 0, 0, 0, 1, 1}, std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0}})
    {
        // The lengths are 0x012C = 300, which makes a frame of 306 bytes and passes the 260 limit,
        // then 1 and 0, both under the minimum of 2.
        reader.Add(bad);
        // A good frame right behind the bad header is dropped with it, which the Held check below
        // confirms.
        reader.Add(ok);
        const auto frame = reader.Next();
        ASSERT_TRUE(frame.has_value());
        EXPECT_TRUE(frame->empty());
        EXPECT_EQ(ParseResponse(*frame, 1).kind, dt_modbus_response::Kind::exception);
        EXPECT_EQ(reader.Held(), 0u);
    }
}
