// The Modbus gateway's bytes reach the tunnel as they come: cut into responses by the reader, read
// as responses and their answer pieces collected and inflated as the tunnel does.
#include "modbus_tunnel/DecompressManagement.h"
#include "modbus_tunnel/ModbusPackets.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace ModbusTunnel;
    CModbusResponseReader reader;
    DecompressManagement collector;
    // The first byte cuts the input into reads of that many bytes, as segments arrive.
    const std::size_t step = size > 0 ? std::size_t{data[0]} + 1 : 1;
    for (std::size_t at = size > 0 ? 1 : 0; at < size; at += step)
    {
        reader.Add({data + at, at + step < size ? step : size - at});
        while (auto frame = reader.Next())
        {
            const dt_modbus_response response = ParseResponse(*frame, 1);
            if (response.kind != dt_modbus_response::Kind::poll_answer || !response.hasData)
                continue;
            if (response.fragment == 1)
                collector.Reset();
            collector.AddPiece(response.data.size(), response.data.data(), response.fragment);
            if (response.lastFragment)
            {
                collector.Inflate(1u << 22);
                collector.Reset();
            }
        }
    }
    return 0;
}
