// Native replies of the older line, as the link reads them from its port and as the codec delivers
// them: whatever the bytes, a reply never writes past the destination nor delivers another count
// than the one asked for.
#include "LegacyLinkFuzzSupport.h"

#include "legacy_gateway/LegacyFrameCodec.h"

#include <array>
#include <cstdlib>

using namespace LegacyFrameCodec;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > FUZZ_LEGACY_MAX_LINE)
        return 0;
    static constexpr std::uint8_t CODES[] = {0x02, 0x03, 0x09, 0x08, 0x20, 0x29, 0x12, 0x30, 0x19, 0x23};
    // The destination is as large as the request allows; a guard after it must stay untouched.
    std::array<std::uint8_t, 64 + 16> buffer{};
    buffer.fill(0xA5);
    std::size_t delivered = 0;
    std::uint8_t status = 0;
    dt_reply_expect expect;
    expect.address = static_cast<std::uint8_t>(1 + data[0] % 32);
    expect.code = CODES[(data[0] >> 5) % (sizeof CODES)];
    expect.destination = buffer.data();
    expect.count = expect.code == 0x12 ? 8 : 1 + data[1] % 64;
    expect.object = expect.code == 0x02 ? data[1] : -1;
    expect.status = &status;
    if (expect.code == 0x12 || expect.code == 0x30)
        expect.delivered = &delivered;
    const std::size_t limit = expect.code == 0x12 ? expect.count * ITEM_SLOT_SIZE : expect.count;
    const auto checkGuard = [&]
    {
        for (std::size_t i = limit; i < buffer.size(); ++i)
            if (buffer[i] != 0xA5)
                std::abort();
        if (expect.delivered != nullptr && delivered > expect.count)
            std::abort();
    };

    // The line bytes read as one frame without stuffing: start, address, length, code, data.
    if (size >= 6)
        DeliverNativeReply(data[3], data[5], data + 6, std::min<std::size_t>(data[4], size - 6), expect);
    checkGuard();

    // The bytes as the line delivers them.
    dt_fuzz_legacy_line& line = FuzzLegacyLine();
    line.link->Purge();
    line.Feed(data + 2, size - 2);
    line.link->ReceiveReply(expect);
    checkGuard();
    line.Drain();
    return 0;
}
