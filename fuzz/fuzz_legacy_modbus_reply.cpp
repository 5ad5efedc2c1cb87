// Modbus RTU replies of the older line, as the link reads them after its request: whatever the
// bytes, a reply is taken only at the length and count of its request.
#include "LegacyLinkFuzzSupport.h"

#include "legacy_gateway/LegacyFrameCodec.h"

#include <cstdlib>
#include <vector>

using namespace LegacyFrameCodec;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > FUZZ_LEGACY_MAX_LINE)
        return 0;
    static constexpr std::uint8_t FUNCTIONS[] = {MODBUS_READ_HOLDING, MODBUS_REPORT_SLAVE_ID,
                                                 MODBUS_WRITE_REGISTER, MODBUS_WRITE_COIL};
    const std::uint8_t function = FUNCTIONS[data[0] % 4];
    const std::size_t count = 1 + data[1] % 64;

    dt_modbus_reply reply;
    if (ParseModbusReply(data + 2, size - 2, function, count + (count & 1), reply) &&
        reply.registerBytes.size() > 64)
        std::abort();

    std::uint8_t status = 0;
    dt_fuzz_legacy_line& line = FuzzLegacyLine();
    line.link->Purge();
    // The receive half of a request: the link purges before it sends, so the reply is fed after.
    const std::uint16_t object = static_cast<std::uint16_t>(data[0] >> 2);
    if (function == MODBUS_READ_HOLDING || function == MODBUS_REPORT_SLAVE_ID)
    {
        const std::vector<std::uint8_t> request =
            function == MODBUS_REPORT_SLAVE_ID
                ? BuildModbusRequest({1, MODBUS_REPORT_SLAVE_ID})
                : BuildModbusRequest({1, 3, 0, 0, 0, static_cast<std::uint8_t>((count + 1) / 2)});
        line.Feed(data + 2, size - 2);
        dt_modbus_reply received;
        line.link->ModbusReceive(request, function == MODBUS_READ_HOLDING ? count + (count & 1) : 0, received,
                                 &status);
        if (received.registerBytes.size() > 64 || received.identityBytes.size() > 6)
            std::abort();
    }
    else
    {
        const std::vector<std::uint8_t> request =
            BuildModbusRequest({1, function, 0, static_cast<std::uint8_t>(object), 0, 1});
        line.Feed(data + 2, size - 2);
        dt_modbus_reply received;
        line.link->ModbusReceive(request, 0, received, &status);
    }
    line.Drain();
    return 0;
}
