// The logic of the device date and time dialog against the simulated relay (its GetTime replies
// as a table, the runtime device, a clock that is not readable, Synchronize with its access check
// and a refusal), and the enable rules and address checks of the TCP/IP configuration dialog.
#include "RelaySimFixture.h"
#include "connection/CDeviceTimeDialogState.h"
#include "connection/CTcpIpConfigRules.h"

#include <gtest/gtest.h>

namespace
{

TEST(DeviceTimeDialogState, GetTimeRepliesAsTheDialogShowsThem)
{
    struct Case
    {
        const char* reply;
        bool ok;
        bool utc;
        const char* shown; // part of the device field; "?" exactly
    };
    // The entry count decides the outcome. One entry is local time alone, a second entry adds UTC,
    // and three entries or a plain string are rejected. In the second row the device sends
    // 15:04:59 and 14:04:59, and the ticked UTC box makes the field show 14:04.
    const Case cases[] = {
        {R"({"datetime": "20240305T15:04:59"})", true, false, "15:04"},
        {R"([{"datetime": "20240305T15:04:59"}, {"datetime": "20240305T14:04:59"}])", true, true, "14:04"},
        {R"([{"datetime": "20240305T15:04:59"}, {"datetime": "20240305T14:04:59"}, {"datetime": "20240305T14:04:59"}])",
         false, false, "?"},
        {R"("RS:12;RT:93784;MS:500")", false, false, "?"},
    };
    std::vector<std::string> options;
    // Each row adds one more GetTime reply to the same relay. The loop below makes one tick per
    // row, so replies and rows must stay in the same order.
    for (const Case& c : cases)
        options.insert(options.end(), {"--reply", std::string("GetTime=") + c.reply});
    CRelaySim relay("127.0.10.4", options);
    ASSERT_TRUE(relay.Listening());
    CRelayClient of(relay);
    CDeviceTimeDialogState state(
        *of.client, [] { return true; }, false, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        // The UTC box is checked: it shows UTC where the device sends it.
        const auto tick = state.OnTimer(true);
        // True for the rejected replies as well, so this flag does not tell whether the time was
        // usable; synchronizeEnabled does.
        EXPECT_TRUE(tick.deviceRead);
        EXPECT_EQ(tick.synchronizeEnabled, c.ok);
        EXPECT_EQ(state.IsUtcAvailable(), c.utc);
        if (std::string(c.shown) == "?")
            EXPECT_EQ(state.GetDeviceTime(), "?");
        else
            EXPECT_NE(state.GetDeviceTime().find(c.shown), std::string::npos) << state.GetDeviceTime();
        EXPECT_FALSE(tick.warningShown);
    }
    // Not connected: nothing is asked, "?" and no Synchronize.
    CDeviceTimeDialogState offline(
        *of.client, [] { return false; }, false, false);
    // Drops the calls recorded during the ticks above, so that the final check for an empty list
    // covers the offline tick alone.
    relay.CallMethods();
    const auto tick = offline.OnTimer(false);
    EXPECT_EQ(offline.GetDeviceTime(), "?");
    EXPECT_FALSE(tick.synchronizeEnabled);
    EXPECT_TRUE(relay.CallMethods().empty());
}

TEST(DeviceTimeDialogState, RuntimeDeviceShowsItsRuntimeWithoutSynchronize)
{
    CRelaySim relay("127.0.10.4", {"--runtime"});
    ASSERT_TRUE(relay.Listening());
    CRelayClient of(relay);
    // The third argument is true to go with the relay's --runtime option; the other tests pass
    // false.
    CDeviceTimeDialogState state(
        *of.client, [] { return true; }, true, false);
    const auto tick = state.OnTimer(false);
    // The figures are those of the string reply in the first test: 93784 s = 86400 + 7200 + 180 +
    // 4, which is 1 day 02:03:04, with the 12 in brackets. There, without the runtime flag, the
    // same kind of text gave "?".
    EXPECT_EQ(state.GetDeviceTime(), "1d  02:03:04   (12)");
    EXPECT_FALSE(tick.synchronizeEnabled);
    EXPECT_FALSE(state.IsUtcAvailable());
}

TEST(DeviceTimeDialogState, SynchronizeChecksAccessAndShowsARefusal)
{
    // The refusal is given once: the second SetTime further down is accepted.
    CRelaySim relay("127.0.10.4", {"--reply", "SetTime=false"});
    ASSERT_TRUE(relay.Listening());
    CRelayClient of(relay);
    CDeviceTimeDialogState state(
        *of.client, [] { return true; }, false, false);
    // The device time is read before the first Synchronize, because the UTC time expected below
    // presupposes a device known to send UTC.
    ASSERT_TRUE(state.RefreshDeviceTime(false));
    ASSERT_TRUE(state.IsUtcAvailable());
    // Clears the record of that read, so the checks below see what Synchronize itself sends.
    relay.CallMethods();
    std::vector<std::string> asked;
    // Refused access sends nothing.
    EXPECT_FALSE(state.Synchronize(
        [&](const std::string& key)
        {
            asked.push_back(key);
            return false;
        },
        0));
    // Comparing the whole vector also proves that the access callback ran exactly once.
    EXPECT_EQ(asked, std::vector<std::string>{"hmiDateTime"});
    EXPECT_TRUE(relay.CallMethods().empty());
    // The device refuses: the next tick shows the warning. The time went as UTC.
    EXPECT_FALSE(state.Synchronize([](const std::string&) { return true; }, 86400 + 3661));
    // 86400 + 3661 seconds after the start of 1970 is one day, one hour, one minute and one
    // second, hence 2 January, 01:01:01.
    EXPECT_EQ(relay.NextCall(), R"(Time_A.SetTime [{"datetime": "19700102T01:01:01"}])");
    EXPECT_TRUE(state.OnTimer(false).warningShown);
    // An accepted Synchronize leaves no warning from the earlier refusal on the next tick.
    EXPECT_TRUE(state.Synchronize([](const std::string&) { return true; }, 0));
    EXPECT_FALSE(state.OnTimer(false).warningShown);
}

TEST(TcpIpConfigRules, EnableRulesAsATruthTable)
{
    struct Case
    {
        bool supportDhcp;
        bool linkDetails;
        bool tcpIp;
        bool addresses;
        CTcpIpConfigRules::dt_controls expected;
    };
    using C = CTcpIpConfigRules::dt_controls;
    // In these rows the group and Ethernet follow tcpIp, and DHCP is shown with supportDhcp but
    // enabled only if tcpIp is set too. The address and link detail flags pass straight through:
    // the last row keeps addresses enabled although tcpIp is off. The expected values are
    // positional, so reordering the fields of dt_controls would shift them unnoticed by the
    // compiler.
    const Case cases[] = {
        // group, dhcp shown, dhcp enabled, addresses, ethernet, link details
        {true, true, true, true, C{true, true, true, true, true, true}},
        {true, true, true, false, C{true, true, true, false, true, true}},
        {true, true, false, false, C{false, true, false, false, false, true}},
        {false, true, true, true, C{true, false, false, true, true, true}},
        {false, false, true, true, C{true, false, false, true, true, false}},
        {true, false, false, true, C{false, true, false, true, false, false}},
    };
    for (const Case& c : cases)
    {
        const auto got = CTcpIpConfigRules::GetControls(c.supportDhcp, c.linkDetails, c.tcpIp, c.addresses);
        EXPECT_EQ(got.propertiesGroupEnabled, c.expected.propertiesGroupEnabled);
        EXPECT_EQ(got.dhcpShown, c.expected.dhcpShown);
        EXPECT_EQ(got.dhcpEnabled, c.expected.dhcpEnabled);
        EXPECT_EQ(got.addressesEnabled, c.expected.addressesEnabled);
        EXPECT_EQ(got.ethernetEnabled, c.expected.ethernetEnabled);
        EXPECT_EQ(got.linkDetailsShown, c.expected.linkDetailsShown);
    }
    // Of the pairs checked, only a true first argument with a false second one enables the
    // addresses.
    EXPECT_TRUE(CTcpIpConfigRules::AddressesAfterRead(true, false));
    EXPECT_FALSE(CTcpIpConfigRules::AddressesAfterRead(true, true));
    EXPECT_FALSE(CTcpIpConfigRules::AddressesAfterRead(false, false));
}

TEST(TcpIpConfigRules, AddressFieldsTakeDottedIPv4Only)
{
    // Four decimal parts from 0 to 255 are required, without blanks, signs or empty parts. A lone
    // 0 is accepted, but a leading zero as in 01 is not.
    const std::pair<const char*, bool> cases[] = {
        {"192.168.0.10", true}, {"0.0.0.0", true},     {"255.255.255.255", true}, {"192.168.0", false},
        {"192.168.0.", false},  {"", false},           {"256.1.1.1", false},      {"1.2.3.4.5", false},
        {"01.2.3.4", false},    {"1..3.4", false},     {"a.b.c.d", false},        {" 1.2.3.4", false},
        {"1.2.3.4 ", false},    {"1234.1.1.1", false}, {"1.2.3.-4", false},
    };
    for (const auto& [text, good] : cases)
        EXPECT_EQ(CTcpIpConfigRules::IsDottedIPv4(text), good) << text;

    RpcServicesFromDevice::TcpIpConfiguration record;
    record.TcpIpAddress = "192.168.0.10";
    // Only the mask is malformed, its last part being empty, so the message has to name that field
    // and not the address or gateway.
    record.NetMask = "255.255.255.";
    record.Gateway = "192.168.0.1";
    EXPECT_NE(CTcpIpConfigRules::CheckForSend(true, record).find("Subnet mask"), std::string::npos);
    // Fields that are disabled are sent as they stand (DHCP gives the addresses).
    EXPECT_EQ(CTcpIpConfigRules::CheckForSend(false, record), "");
    // Correcting the mask alone makes the check pass, which shows that nothing else in the record
    // was objected to.
    record.NetMask = "255.255.255.0";
    EXPECT_EQ(CTcpIpConfigRules::CheckForSend(true, record), "");
}

} // namespace
