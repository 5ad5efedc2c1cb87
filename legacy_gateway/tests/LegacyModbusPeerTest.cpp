// The link's Modbus RTU requests against libmodbus, an independent slave: modbus_new_rtu at 9600
// 'E' 8 1 on one end of a socat pseudo-terminal pair, answering with modbus_reply from a mapping
// whose registers are the objects at half their numbers. The link is on the other end.
#include "legacy_gateway/CLegacySerialLink.h"

#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <modbus.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

using namespace LegacyFrameCodec;

namespace
{

constexpr int SLAVE = 5;

// socat joining two pseudo-terminals whose paths are links in the folder; ended by the destructor.
class CSocatPair
{
public:
    explicit CSocatPair(const std::filesystem::path& folder) : m_Near(folder / "near"), m_Far(folder / "far")
    {
        std::string socat = "socat";
        std::string first = "pty,raw,echo=0,link=" + m_Near.string();
        std::string second = "pty,raw,echo=0,link=" + m_Far.string();
        char* argv[] = {socat.data(), first.data(), second.data(), nullptr};
        if (posix_spawnp(&m_Pid, "socat", nullptr, nullptr, argv, environ) != 0)
            m_Pid = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_Pid > 0 && !(std::filesystem::exists(m_Near) && std::filesystem::exists(m_Far)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~CSocatPair()
    {
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGTERM);
            ::waitpid(m_Pid, nullptr, 0);
        }
    }
    bool Ready() const { return std::filesystem::exists(m_Near) && std::filesystem::exists(m_Far); }
    std::string Near() const { return std::filesystem::canonical(m_Near).string(); }
    std::string Far() const { return std::filesystem::canonical(m_Far).string(); }

private:
    std::filesystem::path m_Near;
    std::filesystem::path m_Far;
    pid_t m_Pid = -1;
};

// The libmodbus slave on its own thread, until the object goes (each wait is bounded).
class CLibmodbusSlave
{
public:
    explicit CLibmodbusSlave(const std::string& path)
    {
        m_Context = modbus_new_rtu(path.c_str(), 9600, 'E', 8, 1);
        m_Mapping = modbus_mapping_new(16, 0, 200, 0);
        if (m_Context == nullptr || m_Mapping == nullptr)
            return;
        modbus_set_slave(m_Context, SLAVE);
        modbus_set_debug(m_Context, ::getenv("LEGACY_MODBUS_DEBUG") != nullptr);
        modbus_set_indication_timeout(m_Context, 0, 100000);
        m_Connected = modbus_connect(m_Context) == 0;
        modbus_flush(m_Context);
        m_Mapping->tab_registers[120] = 0x1234;
        m_Mapping->tab_registers[121] = 0xABCD;
        m_Mapping->tab_registers[144] = 0x0102;
        m_Mapping->tab_registers[145] = 0x0304;
        m_Thread = std::thread(
            [this]
            {
                std::array<std::uint8_t, MODBUS_RTU_MAX_ADU_LENGTH> query{};
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!m_Stop && std::chrono::steady_clock::now() < end)
                {
                    const int length = modbus_receive(m_Context, query.data());
                    if (length > 0)
                        modbus_reply(m_Context, query.data(), length, m_Mapping);
                    else if (length < 0 && errno != ETIMEDOUT)
                        modbus_flush(m_Context);
                }
            });
    }
    ~CLibmodbusSlave()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        if (m_Context != nullptr)
        {
            modbus_close(m_Context);
            modbus_free(m_Context);
        }
        if (m_Mapping != nullptr)
            modbus_mapping_free(m_Mapping);
    }
    bool Connected() const { return m_Connected; }
    modbus_mapping_t& Mapping() { return *m_Mapping; }

private:
    modbus_t* m_Context = nullptr;
    modbus_mapping_t* m_Mapping = nullptr;
    bool m_Connected = false;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

TEST(LegacyModbusPeer, FunctionsThreeFiveAndSixAgainstLibmodbus)
{
    CTempFolder folder("legacy-modbus");
    CSocatPair pair(folder.Get());
    ASSERT_TRUE(pair.Ready());
    CScopedEnvironment environment;
    environment.Set("QUARROW_COM_PORTS", "COM50=" + pair.Near());
    dt_legacy_timing timing;
    timing.baseTimeoutMs = 200;
    timing.modbusReplyMs = 300;
    CLegacySerialLink link(50, timing);
    ASSERT_TRUE(link.IsOpen());
    // The slave listens once the modem detection's "AT" is over: libmodbus frames by length, and a
    // line that is no Modbus frame would shift every request after it.
    CLibmodbusSlave slave(pair.Far());
    ASSERT_TRUE(slave.Connected());

    std::array<std::uint8_t, 4> value{};
    ASSERT_EQ(link.ModbusRequest(SLAVE, 240, 4, value.data(), MODBUS_READ_HOLDING, nullptr, 2), 0);
    EXPECT_EQ(value, (std::array<std::uint8_t, 4>{0x34, 0x12, 0xCD, 0xAB}));
    // The file window comes as on the wire.
    ASSERT_EQ(link.ModbusRequest(SLAVE, 288, 4, value.data(), MODBUS_READ_HOLDING, nullptr, 2), 0);
    EXPECT_EQ(value, (std::array<std::uint8_t, 4>{0x01, 0x02, 0x03, 0x04}));
    std::uint8_t status = 0xEE;
    ASSERT_EQ(link.ModbusWrite(SLAVE, 40, 0xBEEF, MODBUS_WRITE_REGISTER, &status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(slave.Mapping().tab_registers[20], 0xBEEF);
    ASSERT_EQ(link.ModbusWrite(SLAVE, 6, 0xFF00, MODBUS_WRITE_COIL, &status), 0);
    EXPECT_EQ(slave.Mapping().tab_bits[3], 1);
    // A register past the mapping: libmodbus answers exception 2.
    EXPECT_EQ(link.ModbusRequest(SLAVE, 398, 4, value.data(), MODBUS_READ_HOLDING, &status, 2),
              CLegacySerialLink::MODBUS_EXCEPTION);
    EXPECT_EQ(status, MODBUS_EXCEPTION_ILLEGAL_DATA_ADDRESS);
}

} // namespace
