/*
 * Two dialup implementations are driven through the same entry, dial and status calls: a scripted
 * one whose links the test raises and drops, and one that starts a program on a port's device.
 * Both keep their entries in a registry hive placed in the test's temporary folder, so what one
 * object writes another can read. An entry has to exist before its keys can be written or it can
 * be dialled. The handle that Dial fills in is what the address, status and hang-up calls take,
 * until the link ends.
 */
#include "platform/ComPortInfo.h"
#include "platform/dialup/CPppdDialup.h"
#include "platform/dialup/CScriptedDialup.h"

#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{

class DialupTest : public TempFolderTest
{
protected:
    // Builds a new hive object on the same path at each call, which is how two dialup objects in
    // one test come to share a phonebook.
    CRegistryHive Phonebook() const { return CRegistryHive(Path("Vok") / "registry-user.xml"); }
};

TEST_F(DialupTest, EntriesAndTheirKeysLiveInTheSettingsStoreAndAreFoundIgnoringCase)
{
    CScriptedDialup dialup(Phonebook());
    EXPECT_TRUE(dialup.EnumEntries().empty());
    // The name is well formed, but no entry has it yet, and writing a key does not create one.
    EXPECT_EQ(dialup.WriteEntryKey("Relay", "Port", "COM3"), CDialup::ERROR_CANNOT_FIND_PHONEBOOK_ENTRY);
    EXPECT_EQ(dialup.ValidateEntryName(""), CDialup::ERROR_INVALID_NAME);
    EXPECT_EQ(dialup.ValidateEntryName("a\\b"), CDialup::ERROR_INVALID_NAME);
    ASSERT_EQ(dialup.ValidateEntryName("Kestrion Relay"), CDialup::DIALUP_SUCCESS);

    dt_dialup_entry_properties properties;
    properties.deviceName = "Communications cable between two computers (COM3)";
    properties.options = 0x04000208;
    ASSERT_EQ(dialup.SetEntryProperties("Kestrion Relay", properties), CDialup::DIALUP_SUCCESS);
    // The lower-case name has to reach the existing entry. Had it made a second one, the
    // enumeration below would list two names.
    ASSERT_EQ(dialup.WriteEntryKey("kestrion relay", "PreferredPort", "COM3"), CDialup::DIALUP_SUCCESS);

    // Another object on the same store sees what was written: the entry outlives its writer.
    CScriptedDialup later(Phonebook());
    ASSERT_EQ(later.EnumEntries(), std::vector<std::string>{"Kestrion Relay"});
    EXPECT_EQ(later.FindEntry("KESTRION RELAY"), "Kestrion Relay");
    EXPECT_EQ(later.ReadEntryKey("Kestrion Relay", "PreferredPort", ""), "COM3");
    // A key that was never written gives the caller's fallback instead of an error.
    EXPECT_EQ(later.ReadEntryKey("Kestrion Relay", "ConnectBPS", "none"), "none");
    dt_dialup_entry_properties read;
    ASSERT_TRUE(later.GetEntryProperties("Kestrion Relay", read));
    EXPECT_EQ(read.deviceName, properties.deviceName);
    // The test set no device type, so this value comes from a default.
    EXPECT_EQ(read.deviceType, "modem");
    EXPECT_EQ(read.options, 0x04000208u);
    EXPECT_FALSE(later.GetEntryProperties("Other", read));

    // The entry exists and took a key earlier, so the error that follows can only come from the
    // denial.
    later.DenyWrites(true);
    EXPECT_EQ(later.WriteEntryKey("Kestrion Relay", "Port", "COM4"), CDialup::ERROR_ACCESS_DENIED);
}

TEST_F(DialupTest, ScriptedLinksComeAndGoAsTheTestSays)
{
    CScriptedDialup dialup(Phonebook());
    ASSERT_EQ(dialup.SetEntryProperties("Relay", {}), 0);
    std::uintptr_t handle = 0;
    EXPECT_EQ(dialup.Dial("Missing", handle), CDialup::ERROR_CANNOT_FIND_PHONEBOOK_ENTRY);
    ASSERT_EQ(dialup.Dial("relay", handle), 0);
    ASSERT_EQ(dialup.EnumConnections().size(), 1u);
    // Dialled as "relay", the connection still carries the spelling under which the entry was
    // stored.
    EXPECT_EQ(dialup.EnumConnections()[0].entryName, "Relay");
    std::string address;
    // Set after the link is up and still returned, so the address is looked up at the query and
    // not fixed by Dial.
    dialup.SetServerAddress("127.0.0.31");
    ASSERT_EQ(dialup.GetServerAddress(handle, address), 0);
    EXPECT_EQ(address, "127.0.0.31");
    dialup.DropConnection(handle);
    EXPECT_EQ(dialup.GetConnectStatus(handle), CDialup::ERROR_INVALID_HANDLE);
    EXPECT_EQ(dialup.GetServerAddress(handle, address), CDialup::ERROR_INVALID_HANDLE);
    dialup.SetDialResult(CDialup::ERROR_PORT_NOT_AVAILABLE);
    EXPECT_EQ(dialup.Dial("Relay", handle), CDialup::ERROR_PORT_NOT_AVAILABLE);
    // The dropped link is gone and the refused dial added none, hence zero.
    EXPECT_EQ(dialup.ConnectionCount(), 0);
}

// pppd's place is taken by a script that writes its arguments beside itself, says what pppd says
// once a link is up, and runs until it is ended.
TEST_F(DialupTest, PppdRunsOnThePortsDeviceAndTheRemoteAddressComesFromItsMessages)
{
    // The pseudo terminal stands for the serial device. Its master end stays open until the test
    // is done, because the slave's device node goes away with it.
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    CScopedEnvironment environment;
    environment.Set(ComPortInfo::BINDINGS_VARIABLE, std::string("COM7=") + name);
    const fs::path script = Path("pppd");
    WriteFile(script, "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/arguments\"\n"
                      "echo 'Using interface ppp0'\necho 'local  IP address 10.64.64.64'\n"
                      "echo 'remote IP address 127.0.0.32'\nexec sleep 30\n");
    fs::permissions(script, fs::perms::owner_all);

    CPppdDialup dialup(script, std::chrono::seconds(20), Phonebook());
    ASSERT_EQ(dialup.SetEntryProperties("Relay", {}), 0);
    ASSERT_EQ(dialup.WriteEntryKey("Relay", "PreferredPort", "COM7"), 0);
    ASSERT_EQ(dialup.WriteEntryKey("Relay", "ConnectBPS", "115200"), 0);
    std::uintptr_t handle = 0;
    ASSERT_EQ(dialup.Dial("Relay", handle), 0);
    std::string address;
    ASSERT_EQ(dialup.GetServerAddress(handle, address), 0);
    EXPECT_EQ(address, "127.0.0.32");
    EXPECT_EQ(dialup.EnumConnections().size(), 1u);
    // The device bound to COM7 comes first and the ConnectBPS value second. The script finishes
    // this file before it prints any message, so it is complete once Dial has returned the link.
    EXPECT_EQ(ReadFile(Path("arguments")),
              std::string(name) +
                  " 115200 nodetach noauth local nodefaultroute noipdefault nopersist maxfail 1\n");
    EXPECT_EQ(dialup.HangUp(handle), 0);
    EXPECT_EQ(dialup.GetConnectStatus(handle), CDialup::ERROR_INVALID_HANDLE);
    EXPECT_TRUE(dialup.EnumConnections().empty());

    // A port without a device is not dialled.
    ASSERT_EQ(dialup.WriteEntryKey("Relay", "PreferredPort", "COM9"), 0);
    EXPECT_EQ(dialup.Dial("Relay", handle), CDialup::ERROR_PORT_NOT_AVAILABLE);
    ::close(slave);
    ::close(master);
}

TEST_F(DialupTest, APppdThatEndsWithoutALinkFailsTheDial)
{
    int master = -1, slave = -1;
    char name[128] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    CScopedEnvironment environment;
    environment.Set(ComPortInfo::BINDINGS_VARIABLE, std::string("COM7=") + name);
    const fs::path script = Path("pppd");
    WriteFile(script, "#!/bin/sh\necho 'Connect script failed'\nexit 8\n");
    fs::permissions(script, fs::perms::owner_all);
    CPppdDialup dialup(script, std::chrono::seconds(20), Phonebook());
    ASSERT_EQ(dialup.SetEntryProperties("Relay", {}), 0);
    ASSERT_EQ(dialup.WriteEntryKey("Relay", "PreferredPort", "COM7"), 0);
    std::uintptr_t handle = 0;
    // The script ends at once with status 8 and never names a remote address, yet the dial reports
    // the same code as a link that did not come up in time.
    EXPECT_EQ(dialup.Dial("Relay", handle), CDialup::ERROR_PPP_TIMEOUT);
    EXPECT_TRUE(dialup.EnumConnections().empty());
    ::close(slave);
    ::close(master);
}

} // namespace
