/*
 * Checks how the application settings travel between memory and the registry file: which defaults
 * apply, which stored values are accepted, and what a save writes or leaves alone. Each test works
 * on a registry file in a temporary folder. The usual path is to put values in with Store, read
 * them with Loaded, change and save them, then load a second object and compare, so that the
 * expectations rest on what was stored and not on what the first object still held.
 */
#include "app/CApplicationSettings.h"

#include "TempFolder.h"
#include "platform/RegistryChanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Taken from the class and not spelled out, so the literal path is pinned in a single test and the
// others follow if it changes.
const std::string KEY = CApplicationSettings::GetSettingsKeyPath("Omnivel");

class ApplicationSettingsTest : public TempFolderTest
{
protected:
    // Returns a new hive object on the same path at each call, so a commit made through one has to
    // be visible to a read made through another.
    CRegistryHive Hive() const { return CRegistryHive(Path("registry-user.xml")); }

    // The third argument of Load is the dial-up entry that the settings report when the registry
    // names none, which is why the tests expect this same text from GetActualRasEntry.
    CApplicationSettings Loaded() const
    {
        CApplicationSettings settings;
        settings.Load(Hive(), KEY, "Kestrion Direct Connection");
        return settings;
    }

    // The callback only collects changes; they reach the file together in the one Commit.
    // ASSERT_TRUE needs a function returning void, and its failure leaves this helper but not the
    // calling test.
    void Store(const std::function<void(CRegistryChanges&)>& fill) const
    {
        CRegistryChanges changes;
        fill(changes);
        ASSERT_TRUE(Hive().Commit(changes));
    }

    // Gives the names in the order the key holds them, which lets a test check the writing order
    // as well as the set. A missing key gives an empty list.
    std::vector<std::string> StoredNames() const
    {
        std::vector<std::string> names;
        // The tree stays in a local variable because key is a pointer obtained from it and is used
        // through the loop.
        const CRegistryTree tree = Hive().Read();
        if (const dt_registry_key* key = tree.FindKey(KEY))
            for (const dt_registry_value& value : key->values)
                names.push_back(value.name);
        return names;
    }
};

TEST_F(ApplicationSettingsTest, KeyPathIsUnderTheCompanyAndProductKeys)
{
    EXPECT_EQ(KEY, "Software\\Vok\\Kestrion\\Omnivel\\Settings");
}

TEST_F(ApplicationSettingsTest, FirstStartGivesEveryDefault)
{
    // Nothing has been stored in the new folder, so Load has to succeed on an absent key and fill
    // in each value itself.
    const CApplicationSettings settings = Loaded();
    EXPECT_EQ(settings.GetConnectionType(), "PPP");
    EXPECT_EQ(settings.GetTcpIpAddress(), "localhost");
    EXPECT_EQ(settings.GetTcpIpAddressModbusGateway(), "");
    EXPECT_EQ(settings.GetRecentDeviceModelFile(), "");
    EXPECT_EQ(settings.GetRecentRecorderFolder(), "");
    EXPECT_EQ(settings.GetRecentIEC61850SCDFile(), "");
    EXPECT_EQ(settings.GetRecentScadaConfigFile(), "");
    EXPECT_EQ(settings.GetActualRasEntry(), "Kestrion Direct Connection");
    EXPECT_EQ(settings.GetTcpIpPort(), 52152);
    EXPECT_EQ(settings.GetModbusSlaveId(), 1);
    EXPECT_EQ(settings.GetModbusTcpPort(), 502);
    EXPECT_EQ(settings.GetTlsProxyPort(), 52162);
    EXPECT_EQ(settings.GetErpcProxyPort(), 52164);
    EXPECT_EQ(settings.GetModbusTunnelPort(), 52157);
    EXPECT_EQ(settings.GetTml3SlProxyPort(), 52158);
    EXPECT_EQ(settings.GetTml3SlComPort(), 0);
    EXPECT_EQ(settings.GetTml3SlSlaveId(), 1);
    EXPECT_FALSE(settings.GetTml3SlBusScanUsed());
    EXPECT_FALSE(settings.GetTml3SlModbusUsed());
    EXPECT_EQ(settings.GetZuLineV2ComPort(), 0);
    EXPECT_FALSE(settings.GetUsbDeviceUsed());
    EXPECT_TRUE(settings.GetDisplayShortcutsWindow());
    EXPECT_TRUE(settings.GetDisplayAnsiDeviceNumbers());
    EXPECT_FALSE(settings.GetServiceInfo());
    EXPECT_EQ(settings.GetAutoRefreshTime(), 2000);
    EXPECT_EQ(settings.GetPasswordClearTime(), 600000);
    EXPECT_EQ(settings.GetDeviceServiceTimeout(), 60000);
    EXPECT_EQ(settings.GetTraceLevel(), 0);
    EXPECT_EQ(settings.GetMaxDeviceModelDownloads(), 1000);
    // In plain numbers the limits are 268435456 for a transfer and 67108864 for a single reply.
    EXPECT_EQ(settings.GetDeviceTransferLimit(), 256u << 20);
    EXPECT_EQ(settings.GetDeviceServiceReplyLimit(), 64u << 20);
    EXPECT_EQ(settings.GetEventRecordCacheLimit(), 20000);
}

TEST_F(ApplicationSettingsTest, ATransferOrReplyLimitOfNothingKeepsTheDefault)
{
    // The same number is stored under both limits. 1048576 is taken as it is by both; 0 and
    // 0xffffffff are refused, and each limit then returns to its own default, so the two expected
    // columns differ in those rows.
    const struct
    {
        std::uint32_t stored;
        std::uint64_t transferLimit;
        std::uint64_t replyLimit;
    } cases[] = {
        {1048576, 1048576, 1048576}, {0, 256u << 20, 64u << 20}, {0xffffffff, 256u << 20, 64u << 20}};
    // The cases share one registry file, so each round overwrites the values of the round before.
    for (const auto& c : cases)
    {
        Store(
            [&](CRegistryChanges& changes)
            {
                changes.SetDword(KEY, "DeviceTransferLimit", c.stored);
                changes.SetDword(KEY, "DeviceServiceReplyLimit", c.stored);
            });
        const CApplicationSettings settings = Loaded();
        EXPECT_EQ(settings.GetDeviceTransferLimit(), c.transferLimit) << c.stored;
        EXPECT_EQ(settings.GetDeviceServiceReplyLimit(), c.replyLimit) << c.stored;
    }
}

TEST_F(ApplicationSettingsTest, AnEventCacheLimitOfNothingKeepsTheDefault)
{
    // The limit is read back as an int: 500 is kept, while 0 and 0xffffffff, which would be no
    // usable count, both give 20000.
    const struct
    {
        std::uint32_t stored;
        int limit;
    } cases[] = {{500, 500}, {0, 20000}, {0xffffffff, 20000}};
    for (const auto& c : cases)
    {
        Store([&](CRegistryChanges& changes) { changes.SetDword(KEY, "EventRecordCacheLimit", c.stored); });
        EXPECT_EQ(Loaded().GetEventRecordCacheLimit(), c.limit) << c.stored;
    }
}

TEST_F(ApplicationSettingsTest, OnlyAStoredOneIsTrueAndAValueOfAnotherTypeTakesItsDefault)
{
    // The flags are chosen with both defaults in mind. ModbusUsed defaults to false, but
    // DisplayShortcutsWindow defaults to true, so its stored 2 reading as false shows that a
    // number other than 1 means false and does not bring back the default. ConnectionType as a
    // number and TcpIpPort as a text have the wrong type and are ignored, although "52153" could
    // be parsed.
    Store(
        [](CRegistryChanges& changes)
        {
            changes.SetDword(KEY, "TML3SL BusScanUsed", 1);
            changes.SetDword(KEY, "TML3SL ModbusUsed", 2);
            changes.SetDword(KEY, "DisplayShortcutsWindow", 2);
            changes.SetDword(KEY, "DisplayAnsiDeviceNumbers", 0xffffffff);
            changes.SetDword(KEY, "ConnectionType", 7);
            changes.SetString(KEY, "TcpIpPort", "52153");
            changes.SetDword(KEY, "AutoRefreshTime", 500);
            changes.SetDword(KEY, "MaxDeviceModelDownloads", 20);
        });
    const CApplicationSettings settings = Loaded();
    EXPECT_TRUE(settings.GetTml3SlBusScanUsed());
    EXPECT_FALSE(settings.GetTml3SlModbusUsed());
    EXPECT_FALSE(settings.GetDisplayShortcutsWindow());
    EXPECT_FALSE(settings.GetDisplayAnsiDeviceNumbers());
    EXPECT_EQ(settings.GetConnectionType(), "PPP");
    EXPECT_EQ(settings.GetTcpIpPort(), 52152);
    EXPECT_EQ(settings.GetAutoRefreshTime(), 500);
    EXPECT_EQ(settings.GetMaxDeviceModelDownloads(), 20);
}

TEST_F(ApplicationSettingsTest, SaveWritesTheSavedValuesInTheirOrder)
{
    // Load must come first, since it tells the object which hive and key Save writes to.
    CApplicationSettings settings = Loaded();
    settings.SetConnectionType("ModbusTcpIpGateway");
    settings.SetTcpIpAddress("10.0.0.7");
    settings.SetTcpIpAddressModbusGateway("gateway.local");
    settings.SetRecentDeviceModelFile("/opt/models/KSR-F400_V1.20.dm");
    settings.SetRecentRecorderFolder("/home/ina/records");
    settings.SetRecentIEC61850SCDFile("/home/ina/station.scd");
    settings.SetRecentScadaConfigFile("/home/ina/map.KsnSMap");
    settings.SetModbusSlaveId(17);
    settings.SetModbusTcpPort(503);
    settings.SetTml3SlComPort(3);
    settings.SetZuLineV2ComPort(4);
    settings.SetTml3SlSlaveId(9);
    settings.SetTml3SlBusScanUsed(true);
    settings.SetTml3SlModbusUsed(true);
    settings.SetUsbDeviceUsed(true);
    settings.SetDisplayShortcutsWindow(false);
    settings.SetDisplayAnsiDeviceNumbers(false);
    ASSERT_TRUE(settings.Save());

    // The whole list is compared, so an extra, missing or moved name fails. TlsProxyPort and
    // ErpcProxyPort appear although no setter was called for them: a save writes their loaded
    // values too. TcpIpPort does not appear, as it is only read.
    EXPECT_EQ(StoredNames(),
              (std::vector<std::string>{
                  "ConnectionType", "TcpIpAddress", "TcpIpAddressModbusGateway", "RecentDeviceModelFile",
                  "RecentRecorderFolder", "RecentIEC61850SCDFile", "RecentScadaConfigFile", "ModbusSlaveId",
                  "ModbusTcpPort", "TlsProxyPort", "ErpcProxyPort", "TML3SL ComPort", "ZU Line (V2) ComPort",
                  "TML3SL SlaveId", "TML3SL BusScanUsed", "TML3SL ModbusUsed", "UsbDeviceUsed",
                  "DisplayShortcutsWindow", "DisplayAnsiDeviceNumbers"}));

    const CApplicationSettings reloaded = Loaded();
    EXPECT_EQ(reloaded.GetConnectionType(), "ModbusTcpIpGateway");
    EXPECT_EQ(reloaded.GetTcpIpAddressModbusGateway(), "gateway.local");
    EXPECT_EQ(reloaded.GetRecentScadaConfigFile(), "/home/ina/map.KsnSMap");
    EXPECT_EQ(reloaded.GetModbusSlaveId(), 17);
    EXPECT_EQ(reloaded.GetZuLineV2ComPort(), 4);
    EXPECT_EQ(reloaded.GetTml3SlSlaveId(), 9);
    EXPECT_TRUE(reloaded.GetTml3SlModbusUsed());
    EXPECT_TRUE(reloaded.GetUsbDeviceUsed());
    EXPECT_FALSE(reloaded.GetDisplayShortcutsWindow());
}

TEST_F(ApplicationSettingsTest, EmptyTextsAndUnchosenPortsLeaveTheStoredValues)
{
    // Values are stored first so that an overwrite would be noticed; with an empty key, "left
    // alone" and "written as empty" would read back the same for the texts.
    Store(
        [](CRegistryChanges& changes)
        {
            changes.SetString(KEY, "ConnectionType", "LAN");
            changes.SetString(KEY, "TcpIpAddress", "10.1.1.1");
            changes.SetString(KEY, "RecentRecorderFolder", "/home/ina/records");
            changes.SetDword(KEY, "TML3SL ComPort", 5);
            changes.SetDword(KEY, "ZU Line (V2) ComPort", 6);
        });
    CApplicationSettings settings = Loaded();
    settings.SetConnectionType("");
    settings.SetTcpIpAddress("");
    settings.SetRecentRecorderFolder("");
    // Both 0 and a negative number count as no port chosen, and neither may replace the stored 5
    // and 6.
    settings.SetTml3SlComPort(0);
    settings.SetZuLineV2ComPort(-1);
    ASSERT_TRUE(settings.Save());

    const CApplicationSettings reloaded = Loaded();
    // An empty ConnectionType is written: no connection configured.
    EXPECT_EQ(reloaded.GetConnectionType(), "");
    EXPECT_EQ(reloaded.GetTcpIpAddress(), "10.1.1.1");
    EXPECT_EQ(reloaded.GetRecentRecorderFolder(), "/home/ina/records");
    EXPECT_EQ(reloaded.GetTml3SlComPort(), 5);
    EXPECT_EQ(reloaded.GetZuLineV2ComPort(), 6);
}

TEST_F(ApplicationSettingsTest, ValuesThatAreOnlyReadAreNeverWritten)
{
    // Each stored number differs from its default or from what the test sets later, so both a lost
    // value and an unwanted write would show.
    Store(
        [](CRegistryChanges& changes)
        {
            changes.SetDword(KEY, "ServiceInfo", 0);
            changes.SetDword(KEY, "PasswordClearTime", 120000);
            changes.SetDword(KEY, "Tml3SlProxyPort", 41158);
        });
    CApplicationSettings settings = Loaded();
    EXPECT_EQ(settings.GetTml3SlProxyPort(), 41158);
    // The dial-up entry of the command line and the menu's service-information mode hold for this run.
    settings.SetActualRasEntry("Bay 7 modem");
    settings.SetServiceInfo(true);
    ASSERT_TRUE(settings.Save());

    // These names were never stored by the test, so finding one means Save created it. The last
    // three can be saved, but here they are still empty or 0 and are skipped for that reason.
    const std::vector<std::string> names = StoredNames();
    for (const char* name :
         {"ActualRasEntry", "TcpIpPort", "AutoRefreshTime", "DeviceServiceTimeout", "TraceLevel",
          "MaxDeviceModelDownloads", "DeviceTransferLimit", "DeviceServiceReplyLimit",
          "EventRecordCacheLimit", "TcpIpAddressModbusGateway", "RecentDeviceModelFile", "TML3SL ComPort"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    const CApplicationSettings reloaded = Loaded();
    // The entry set above is gone after reloading and the one handed to Load is back.
    EXPECT_EQ(reloaded.GetActualRasEntry(), "Kestrion Direct Connection");
    EXPECT_FALSE(reloaded.GetServiceInfo());
    EXPECT_EQ(reloaded.GetPasswordClearTime(), 120000);
    EXPECT_EQ(reloaded.GetTml3SlProxyPort(), 41158);
}

TEST_F(ApplicationSettingsTest, SaveBeforeLoadWritesNothing)
{
    // Without a Load there is no hive to write to: Save reports false, and not even an empty
    // registry file may appear.
    const CApplicationSettings settings;
    EXPECT_FALSE(settings.Save());
    EXPECT_FALSE(std::filesystem::exists(Path("registry-user.xml")));
}

} // namespace
