// The session's device requests against the simulated bus: identification and scan, values by
// key, writes with the device's answers, actions, the password and the clock, on both lines.
#include "legacy_gateway/CLegacyRelayProxy.h"

#include "CPeerProcess.h"
#include "ScopedEnvironment.h"
#include "parameterfiles/CDeviceModelRepository.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Calls CLegacyRelayProxy against a simulated device on a pseudo-terminal and checks the values,
// the error texts and, in places, the bytes sent. Open starts the simulator, maps its terminal to
// a COM name and connects; a test then sets the slave address and reads or writes by key. Several
// tests repeat their steps on the native and the Modbus line, dropping the proxy and then the peer
// between rounds. One test uses no line and checks the model names against the model repository.
constexpr int PROXY_PORT = 48;

dt_legacy_timing ProxyTiming()
{
    dt_legacy_timing timing;
    timing.baseTimeoutMs = 200;
    timing.headerWaitMs = 250;
    timing.modbusReplyMs = 250;
    timing.readBackMs = 300;
    return timing;
}

class LegacyProxyTest : public ::testing::Test
{
protected:
    // Leaves the slave address unset, as a scan needs none; the other tests set it next. The COM
    // mapping has to hold the path printed by the peer before the link is created.
    void Open(std::vector<std::string> options, bool modbus = false,
              const dt_legacy_timing& timing = ProxyTiming())
    {
        if (modbus)
            options.push_back("--modbus");
        m_Peer = std::make_unique<CPeerProcess>("legacy_device_sim.py", options);
        ASSERT_TRUE(m_Peer->Started());
        const std::string path = m_Peer->ReadLineStartingWith("PTY ");
        ASSERT_FALSE(path.empty());
        m_Environment.Set("QUARROW_COM_PORTS", "COM" + std::to_string(PROXY_PORT) + "=" + path);
        m_Proxy = std::make_unique<CLegacyRelayProxy>(PROXY_PORT, modbus, "/models/", false, timing);
        ASSERT_TRUE(m_Proxy->CreateLink());
    }
    // Takes the waiting output until 300 ms pass without a line and returns the request frames as
    // hex text. The lines are gone afterwards, so a second call shows what was sent since the
    // first.
    std::vector<std::string> Requests()
    {
        std::vector<std::string> requests;
        for (std::string line = m_Peer->ReadLine(std::chrono::milliseconds(300)); !line.empty();
             line = m_Peer->ReadLine(std::chrono::milliseconds(300)))
            if (line.rfind("RX ", 0) == 0)
                requests.push_back(line.substr(3));
        return requests;
    }

    CScopedEnvironment m_Environment;
    std::unique_ptr<CPeerProcess> m_Peer;
    std::unique_ptr<CLegacyRelayProxy> m_Proxy;
};

TEST_F(LegacyProxyTest, ScanFindsTheDevicesInAddressOrderWithMaskedVariants)
{
    // The line's own bounds: a scan waits for each of the 28 silent addresses.
    dt_legacy_timing timing;
    timing.baseTimeoutMs = 200;
    for (const bool modbus : {false, true})
    {
        SCOPED_TRACE(modbus ? "Modbus" : "native");
        Open({"--slave", "3:0x0070:0x0344", "--slave", "17:0x0080:0x0013", "--slave", "20:0x0070:0x0A00",
              "--slave", "32:0x0033:0x3456"},
             modbus, timing);
        const std::vector<LegacyDeviceEntry> devices = m_Proxy->ScanDevices();
        // The low byte of the variant becomes FF for some devices: 0x0344 gives 03FF and 0x3456
        // gives 34FF, while 0x0013 and 0x0A00 stay whole.
        ASSERT_EQ(devices.size(), 4u);
        EXPECT_EQ(devices[0].identification, "0070.03FF");
        EXPECT_EQ(devices[0].modelName, "XTC770B");
        EXPECT_EQ(devices[0].slaveAddress, 3);
        EXPECT_EQ(devices[1].identification, "0080.0013");
        EXPECT_EQ(devices[1].slaveAddress, 17);
        EXPECT_EQ(devices[2].identification, "0070.0A00");
        // A code no row names is its own model name.
        EXPECT_EQ(devices[3].identification, "0033.34FF");
        EXPECT_EQ(devices[3].modelName, "0033.34FF");
        m_Proxy.reset();
        m_Peer.reset();
    }
    EXPECT_EQ(CLegacyRelayProxy::LookUpModelName("0090.01FF"), "MTS990V2");
}

// The client finds the model of an older-line device by the gateway's designation and
// identification: the repository must file that pair under one of the older line's families.
TEST(LegacyTypeCodes, EveryDesignationNamesAModelFileOfTheOlderLine)
{
    for (const char* code :
         {"0012.34FF", "0012.35FF", "0014.01FF", "0014.02FF", "0020.01FF", "0020.02FF", "0031.01FF",
          "0031.02FF", "0045.01FF", "0050.01FF", "0050.02FF", "0070.01FF", "0070.03FF", "0070.05FF",
          "0070.0A00", "0070.0B00", "0080.0013", "0080.0014", "0080.0020", "0090.01FF", "0095.01FF"})
    {
        SCOPED_TRACE(code);
        const std::string designation = CLegacyRelayProxy::LookUpModelName(code);
        // An unknown code comes back unchanged, so a designation equal to the code means that no
        // row names it.
        ASSERT_NE(designation, code);
        const int family = CDeviceModelRepository::GetModelFamily(code, designation);
        EXPECT_TRUE(family == 1 || family == 2) << designation;
        std::string type;
        std::string version;
        // For 0070.03FF the file name is XTC770B_V0070.03FF.07.dm. It has to split into XTC770B
        // and 0070.03FF.07, keeping the dots inside the version and losing the .dm ending.
        CDeviceModelRepository::ParseModelFileName(designation + "_V" + code + ".07.dm", type, version);
        EXPECT_EQ(type, designation);
        EXPECT_EQ(version, std::string(code) + ".07");
    }
}

// The key carries the conversion: the object in hex after ID, then a factor and offset, a bit mask
// or the selection form.
TEST_F(LegacyProxyTest, ValuesAreReadAndWrittenOnBothLines)
{
    for (const bool modbus : {false, true})
    {
        SCOPED_TRACE(modbus ? "Modbus" : "native");
        Open({"--object", "1:0x10=d204", "--object", "1:0x20=1203", "--object", "1:224=0400"}, modbus);
        m_Proxy->SetSlaveAddress(1);
        std::string text;
        std::string error;
        // Bytes d2 04 are 0x04D2 = 1234, low byte first, and 1234 * 0.01 - 10 = 2.34.
        ASSERT_TRUE(m_Proxy->ReadValue("P/U1_ID_0010_FACTOR_0.01_OFFSET_-10", text, error));
        EXPECT_EQ(text, "2.34");
        // Bytes 12 03 are 0x0312; the mask 0F00 leaves 3, written as _3 in the selection form.
        ASSERT_TRUE(m_Proxy->ReadValue("P/MODE_ID_0020_BITS_0F00_SELECTION", text, error));
        EXPECT_EQ(text, "_3");
        ASSERT_TRUE(m_Proxy->ReadValue("P/V_ID_00E0", text, error));
        EXPECT_EQ(text, "52137");
        EXPECT_TRUE(m_Proxy->CheckPassword("1234"));
        // Writing reverses the conversion: (3.5 + 10) / 0.01 = 1350.
        ASSERT_TRUE(m_Proxy->WriteValue("P/U1_ID_0010_FACTOR_0.01_OFFSET_-10", "3.5", error)) << error;
        ASSERT_TRUE(m_Proxy->ReadValue("P/U1_ID_0010_FACTOR_0.01_OFFSET_-10", text, error));
        EXPECT_EQ(text, "3.5");
        ASSERT_TRUE(m_Proxy->WriteValue("P/MODE_ID_0020_BITS_0F00_SELECTION", "_2", error)) << error;
        // Read without the mask, the value shows that the write changed the masked digit from 3 to
        // 2 and kept the 0x12 below it.
        ASSERT_TRUE(m_Proxy->ReadValue("P/MODE_ID_0020", text, error));
        EXPECT_EQ(text, std::to_string(0x0212));
        // Refused before anything is sent: no object, a selection text without "_", a value the
        // field cannot hold.
        const std::size_t before = Requests().size();
        // The Requests() call above emptied the output, so the count below covers these four calls
        // alone. 70000 is more than 16 bits hold, 65535.
        EXPECT_FALSE(m_Proxy->ReadValue("P/U1_FACTOR_2", text, error));
        EXPECT_FALSE(m_Proxy->WriteValue("P/U1_FACTOR_2", "1", error));
        EXPECT_FALSE(m_Proxy->WriteValue("P/X_ID_0030", "70000", error));
        EXPECT_FALSE(m_Proxy->WriteValue("P/X_ID_0030_SELECTION", "2", error));
        EXPECT_EQ(Requests().size(), 0u) << before;
        EXPECT_EQ(m_Proxy->GetPasswordState(), CLegacyRelayProxy::PASSWORD_NO_REFUSAL);
        m_Proxy.reset();
        m_Peer.reset();
    }
}

// Each case has the simulator answer the first request with one status. A new session per case
// keeps the password state of one from reaching the next.
TEST_F(LegacyProxyTest, RefusedWritesAnswerFalseWithTheirTextAndThePasswordState)
{
    struct dt_case
    {
        const char* status;
        bool ok;
        const char* text;
        int passwordState;
    };
    // 64 is a success that still sets the text, so a caller must go by the result and not by a
    // non-empty error. 160 is 32 with the top bit set and gives the same text and state.
    const std::vector<dt_case> cases = {
        {"16", false, "Invalid Object ID!", 1},      {"17", false, "Invalid number of Values!", 1},
        {"32", false, "Invalid Password!", 0},       {"40", false, "Value exceeds limit!", 1},
        {"43", false, "Device is busy!", 1},         {"99", false, "Unknown Error!", 1},
        {"64", true, "Value has been adjusted!", 1}, {"160", false, "Invalid Password!", 0},
    };
    for (const dt_case& test : cases)
    {
        SCOPED_TRACE(test.status);
        Open({"--fault", std::string("status=") + test.status + "@1"});
        m_Proxy->SetSlaveAddress(1);
        std::string error;
        EXPECT_EQ(m_Proxy->WriteValue("P/X_ID_0030", "7", error), test.ok);
        EXPECT_EQ(error, test.text);
        EXPECT_EQ(m_Proxy->GetPasswordState(), test.passwordState);
        if (test.passwordState == 0)
        {
            // The check after a refusal answers false and keeps nothing; the next one stores.
            EXPECT_FALSE(m_Proxy->CheckPassword("1234"));
            // -1 means that no password is kept. The failed check uses up the refusal, so the same
            // password is stored by the next call.
            EXPECT_EQ(m_Proxy->GetEncodedPassword(), -1);
            EXPECT_TRUE(m_Proxy->CheckPassword("1234"));
            EXPECT_EQ(m_Proxy->GetEncodedPassword(), 1234);
        }
        m_Proxy.reset();
        m_Peer.reset();
    }
    // The device's own password check: a wrong one is refused with 16 by the simulated device.
    Open({"--password", "4321"});
    m_Proxy->SetSlaveAddress(1);
    std::string error;
    // True says that the password was taken by the proxy, not that the device accepted it; the
    // device's refusal comes with the write.
    EXPECT_TRUE(m_Proxy->CheckPassword("1111"));
    EXPECT_FALSE(m_Proxy->WriteValue("P/X_ID_0030", "7", error));
}

// With every reply dropped, both lines have to give the same text, and silence has a password
// state of its own, apart from a refusal.
TEST_F(LegacyProxyTest, ASilentDeviceIsABusTimeout)
{
    for (const bool modbus : {false, true})
    {
        SCOPED_TRACE(modbus ? "Modbus" : "native");
        Open({"--fault", "drop@*"}, modbus);
        m_Proxy->SetSlaveAddress(1);
        std::string text;
        std::string error;
        EXPECT_FALSE(m_Proxy->ReadValue("P/X_ID_0030", text, error));
        EXPECT_EQ(error, "Bus Timeout!");
        EXPECT_FALSE(m_Proxy->WriteValue("P/X_ID_0030", "7", error));
        EXPECT_EQ(m_Proxy->GetPasswordState(), CLegacyRelayProxy::PASSWORD_NO_ANSWER);
        // Actions answer the link's result.
        EXPECT_FALSE(m_Proxy->WriteValue("P/X_ACTION_ID_RESET", "1", error));
        EXPECT_EQ(error, "Bus Timeout!");
        std::tm time{};
        EXPECT_FALSE(m_Proxy->GetDeviceTime(time));
        m_Proxy.reset();
        m_Peer.reset();
    }
}

TEST_F(LegacyProxyTest, ObjectsTheNativeLineCannotAddressSaySoWithoutARequest)
{
    Open({"--object", "1:0x0123=3412", "--object", "1:0xFF20=0700"});
    m_Proxy->SetSlaveAddress(1);
    std::string text;
    std::string error;
    // 0x0100 and 0xFEFF are the two ends of the range between the objects with high byte 00 and
    // those with high byte FF.
    for (const char* key : {"P/X_ID_0100", "P/X_ID_0123", "P/X_ID_FEFF"})
    {
        SCOPED_TRACE(key);
        EXPECT_FALSE(m_Proxy->ReadValue(key, text, error));
        EXPECT_EQ(error, "Object ID cannot be addressed on the native line!");
        EXPECT_FALSE(m_Proxy->WriteValue(key, "7", error));
        EXPECT_EQ(error, "Object ID cannot be addressed on the native line!");
    }
    // The device was not asked, so the password state says nothing new.
    EXPECT_EQ(m_Proxy->GetPasswordState(), CLegacyRelayProxy::PASSWORD_NO_REFUSAL);
    // In the frame expected below, 5a is followed by address 01, the number of data bytes 02,
    // request 03 and the object byte 20. Comparing the whole list also shows that the six refused
    // calls sent nothing.
    EXPECT_TRUE(m_Proxy->ReadValue("P/X_ID_FF20", text, error));
    EXPECT_EQ(text, "7");
    // Only the high-range read went out: request 0x03 with the object's low byte.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"5a01020320027079"}));
    // On a Modbus line the same object is a register like any other.
    m_Proxy.reset();
    m_Peer.reset();
    // Bytes cd ab are 0xABCD = 43981, low byte first.
    Open({"--object", "1:0x0122=cdab"}, true);
    m_Proxy->SetSlaveAddress(1);
    EXPECT_TRUE(m_Proxy->ReadValue("P/X_ID_0122", text, error));
    EXPECT_EQ(text, "43981");
}

TEST_F(LegacyProxyTest, ModbusExceptionsFailTheRead)
{
    Open({"--fault", "exception@*"}, true);
    m_Proxy->SetSlaveAddress(1);
    // A marker: a failed read has to leave the caller's text as it was.
    std::string text = "stale";
    std::string error;
    EXPECT_FALSE(m_Proxy->ReadValue("P/X_ID_0030", text, error));
    EXPECT_EQ(error, "Illegal Data Address!");
    EXPECT_EQ(text, "stale");
    EXPECT_FALSE(m_Proxy->WriteValue("P/X_ID_0030", "7", error));
    EXPECT_EQ(error, "Illegal Data Address!");
    // An exception is an answer, so the state is neither a refusal nor the one for silence.
    EXPECT_EQ(m_Proxy->GetPasswordState(), CLegacyRelayProxy::PASSWORD_NO_REFUSAL);
}

TEST_F(LegacyProxyTest, ActionsAndTheClock)
{
    Open({});
    m_Proxy->SetSlaveAddress(1);
    std::string error;
    EXPECT_TRUE(m_Proxy->WriteValue("P/X_ACTION_ID_TRIGGER_DISTURBANCE_RECORER", "1", error));
    EXPECT_TRUE(m_Proxy->WriteValue("P/X_ACTION_ID_RESET_FAULT_RECORDER", "1", error));
    EXPECT_TRUE(m_Proxy->WriteValue("P/X_ACTION_ID_RESET", "1", error));
    std::tm set{};
    // std::tm counts years from 1900 and months from 0: 11 is December and goes out as 0x0c.
    set.tm_year = 2026 - 1900;
    set.tm_mon = 11;
    set.tm_mday = 17;
    set.tm_hour = 19;
    set.tm_min = 5;
    set.tm_sec = 42;
    EXPECT_TRUE(m_Proxy->SetDeviceTime(set));
    std::tm read{};
    ASSERT_TRUE(m_Proxy->GetDeviceTime(read));
    EXPECT_EQ(read.tm_year, set.tm_year);
    EXPECT_EQ(read.tm_mon, set.tm_mon);
    EXPECT_EQ(read.tm_mday, 17);
    EXPECT_EQ(read.tm_hour, 19);
    EXPECT_EQ(read.tm_min, 5);
    // Seconds do not come back: 42 was set, and the read gives 0.
    EXPECT_EQ(read.tm_sec, 0);
    const std::vector<std::string> requests = Requests();
    // One frame for each call, in order: three actions, the clock set and the clock read.
    ASSERT_EQ(requests.size(), 5u);
    // After 5a come the address, the number of data bytes and the request code. The trigger is
    // request 30 with one data byte, 05; the two resets carry none and differ in their code, 20
    // and 08. The clock set below goes to address ff, not to slave 1.
    EXPECT_EQ(requests[0].substr(0, 10), "5a01013005");
    EXPECT_EQ(requests[1].substr(0, 8), "5a010020");
    EXPECT_EQ(requests[2].substr(0, 8), "5a010008");
    // 42 s = 42000 ms = 0xA410, minute, hour, day, month, year 2026 = 0x07EA.
    EXPECT_EQ(requests[3].substr(0, 24), "5aff082810a40513110cea07");
    m_Proxy.reset();
    m_Peer.reset();
    // The Modbus line has no clock read.
    Open({}, true);
    m_Proxy->SetSlaveAddress(1);
    EXPECT_FALSE(m_Proxy->GetDeviceTime(read));
    // Setting the clock does work on this line, although reading it does not.
    EXPECT_TRUE(m_Proxy->SetDeviceTime(set));
}

} // namespace
