/*
 * Checks the steps around opening a connection: the text for a service result, the list a device
 * is picked from, and the dial-up entry. The first two need only an object built in the test. The
 * dial-up tests share a fixture that binds COM3 to a pseudo-terminal and keeps the modems in a
 * settings file under the temporary folder. They install a modem, configure the entry, then check
 * the port or dial. Results are read back from the scripted backend and the recorded messages.
 */
#include "connection/CDeviceCommunicationUty.h"
#include "connection/CRasDialup.h"
#include "connection/CSelectConnectedDeviceList.h"
#include "platform/ComPortInfo.h"
#include "platform/RegistryChanges.h"
#include "platform/dialup/CScriptedDialup.h"

#include "CRecordingMessagePresenter.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using DeviceCommunicationUty::CDeviceCommunicationUty;
using DeviceCommunicationUty::CSelectConnectedDeviceList;

namespace
{

TEST(ServiceResultText, EveryCallEventHasItsText)
{
    // Codes 3 and 7 share one text. The codes on either side of 0 to 7, here 8 and -1, fall back
    // to "Unknown" rather than failing.
    const std::pair<int, const char*> cases[] = {{0, "Send Request"}, {1, "Successful Response"},
                                                 {2, "Timeout"},      {3, "Fault Response"},
                                                 {4, "User abort"},   {5, "No Response"},
                                                 {6, "Disconnected"}, {7, "Fault Response"},
                                                 {8, "Unknown"},      {-1, "Unknown"}};
    for (const auto& [code, text] : cases)
        EXPECT_EQ(CDeviceCommunicationUty::GetServiceResultText(code), text) << code;
}

TEST(SelectConnectedDevice, IconsTooltipsAndPicturesFollowTheLastTransfer)
{
    struct dt_case
    {
        int transferKind;
        std::uint32_t localIcon;
        std::uint32_t remoteIcon;
        const char* title;
    };
    // The icons do not rise with the kind: 1 starts at 532 and 2 at 530. The remote icon is the
    // local one plus one, and kind 3 gives the same as kind 0.
    const dt_case cases[] = {{0, 528, 529, "Receive Data from the Device"},
                             {1, 532, 533, "Transfer ALL Parameters into the Device"},
                             {2, 530, 531, "Transfer only modified Parameters into the Device"},
                             {3, 528, 529, "Receive Data from the Device"}};
    for (const dt_case& c : cases)
    {
        CSelectConnectedDeviceList list(CSelectConnectedDeviceList::MODE_LOCAL_OR_REMOTE, c.transferKind);
        // The order of adding matters: in this mode icon and picture follow the position, 0 for
        // local and 1 for remote. The keys stay empty, so no picture lookup has to be passed.
        list.AddDevice("Local Device", "");
        list.AddDevice("Remote Device", "");
        const auto items = list.GetItems();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].icon, c.localIcon) << c.transferKind;
        EXPECT_EQ(items[1].icon, c.remoteIcon) << c.transferKind;
        EXPECT_EQ(items[1].tooltipTitle, c.title);
        EXPECT_FALSE(items[1].tooltipDescription.empty());
        EXPECT_EQ(list.GetPictureId(0, nullptr), CSelectConnectedDeviceList::BITMAP_LOCAL_DEVICE);
        EXPECT_EQ(list.GetPictureId(1, nullptr), CSelectConnectedDeviceList::BITMAP_REMOTE_DEVICE);
        EXPECT_EQ(list.GetHelpContext(), 0x2020Bu);
    }
    // A bus scan: every entry has the first icon, the picture comes from the key.
    CSelectConnectedDeviceList scan(CSelectConnectedDeviceList::MODE_BUS_SCAN, 1);
    scan.AddDevice("TML3, Slave Address 1", "TML3");
    scan.AddDevice("SL, Slave Address 2", "SL");
    // Also the second entry gets 532 for kind 1, where the local-or-remote mode would give it 533.
    EXPECT_EQ(scan.GetItems()[1].icon, 532u);
    // The lookup receives the key given to AddDevice, not the display text, so entry 1 asks for
    // "SL" and gets 777.
    EXPECT_EQ(scan.GetPictureId(1, [](const std::string& key) { return key == "SL" ? 777u : 0u; }), 777u);
    EXPECT_EQ(scan.GetHelpContext(), 0x2020Au);
}

TEST(SelectConnectedDevice, AnEmptyListOffersNoOkAndCancelKeepsNoSelection)
{
    CSelectConnectedDeviceList list(CSelectConnectedDeviceList::MODE_BUS_SCAN, 0);
    EXPECT_EQ(list.GetInitialSelection(), -1);
    EXPECT_FALSE(list.IsOkEnabled(list.GetInitialSelection()));
    // An index outside the list is ignored: with no entries, 0 leaves the selection at -1. The
    // same call is taken once an entry exists.
    list.Accept(0);
    EXPECT_EQ(list.selectedIndex, -1);
    list.AddDevice("one", "");
    EXPECT_TRUE(list.IsOkEnabled(0));
    list.Accept(0);
    EXPECT_EQ(list.selectedIndex, 0);
}

// The dial-up entry over the scripted backend, the COM ports bound to pseudo-terminals and the
// installed modems in the test's settings store.
class RasDialupTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the paths below lie in its folder. The environment
        // is complete before the dial-up objects are built.
        TempFolderTest::SetUp();
        m_Environment.Set("XDG_CONFIG_HOME", Folder().string());
        m_Environment.Set(ComPortInfo::CLASS_FOLDER_VARIABLE, Path("no_tty").string());
        char name[128] = {};
        // If this fails, the test body is skipped but TearDown still runs, so it has to cope with
        // descriptors of -1 and empty pointers.
        ASSERT_EQ(::openpty(&m_Master, &m_Slave, name, nullptr, nullptr), 0);
        // COM3 reaches the terminal through a link of the test's own, so that unplugging can
        // take the port away: a closed terminal's number is soon taken by any other process.
        m_PortLink = Path("relay-tty").string();
        fs::create_symlink(name, m_PortLink);
        m_Environment.Set(ComPortInfo::BINDINGS_VARIABLE, "COM3=" + m_PortLink);
        m_Dialup = std::make_unique<CScriptedDialup>(Hive());
        m_Ras = std::make_unique<CRasDialup>(*m_Dialup, Hive());
        m_Ras->SetHangUpDelay(std::chrono::milliseconds(0));
        // The flag is off here; the test of the disappearing port sets it. The folder is where the
        // modem set-up program is looked for.
        m_Ras->SetEntry("Kestrion Relay", false, Folder());
    }
    void TearDown() override
    {
        // Released in reverse order of creation, since this object was built on the scripted
        // backend.
        m_Ras.reset();
        m_Dialup.reset();
        // UnplugPort leaves -1 behind. Closing the old number a second time could hit a descriptor
        // opened since.
        if (m_Slave >= 0)
            ::close(m_Slave);
        if (m_Master >= 0)
            ::close(m_Master);
        TempFolderTest::TearDown();
    }
    // Each call makes a new object over the same file, so what InstallModem commits here is found
    // by m_Ras, which was built earlier.
    CRegistryHive Hive() const { return CRegistryHive(Path("Vok") / "registry-user.xml"); }
    void InstallModem(const std::string& port, std::uint32_t baud)
    {
        CRegistryChanges changes;
        // The subkey is fixed, so a second call replaces the first modem: 57600 followed by 115200
        // leaves a single modem at 115200.
        const std::string key = std::string(CRasDialup::MODEMS_KEY) + "\\0001";
        changes.SetMultiString(key, "HardwareID", {"MDMGENERIC", "PNPC031"});
        changes.SetString(key, "AttachedTo", port);
        changes.SetDword(key, "BaudRate", baud);
        changes.SetString(key, "FriendlyName", "Communications cable between two computers");
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Hive().Commit(changes));
    }
    void UnplugPort()
    {
        fs::remove(m_PortLink);
        ::close(m_Slave);
        ::close(m_Master);
        m_Slave = m_Master = -1;
    }

    CScopedEnvironment m_Environment;
    CRecordingMessagePresenter m_Messages;
    int m_Master = -1;
    int m_Slave = -1;
    std::string m_PortLink;
    std::unique_ptr<CScriptedDialup> m_Dialup;
    std::unique_ptr<CRasDialup> m_Ras;
};

TEST_F(RasDialupTest, AConfiguredEntryOnAPortWithTheModemDialsAndGivesTheRelaysAddress)
{
    InstallModem("COM3", 115200);
    ASSERT_TRUE(m_Ras->ConfigureEntry("COM3", "Communications cable between two computers"));
    std::string port;
    ASSERT_TRUE(m_Ras->GetPreferredPort(port));
    EXPECT_EQ(port, "COM3");
    // Read from the backend directly, to see what ConfigureEntry really wrote.
    EXPECT_EQ(m_Dialup->ReadEntryKey("Kestrion Relay", "ConnectBPS", ""), "115200");
    EXPECT_EQ(m_Dialup->ReadEntryKey("Kestrion Relay", "ms_msclient", ""), "0");
    std::string deviations;
    EXPECT_TRUE(m_Ras->CheckEntryProperties(deviations)) << deviations;

    m_Dialup->SetServerAddress("127.0.0.238");
    ASSERT_TRUE(m_Ras->Dial(true));
    std::string address;
    // Zero means success here, unlike the bool results around it.
    EXPECT_EQ(m_Ras->GetServerIpAddress(address), 0);
    EXPECT_EQ(address, "127.0.0.238");
    EXPECT_TRUE(m_Ras->IsConnected());
    m_Ras->HangUp();
    EXPECT_FALSE(m_Ras->IsConnected());
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(RasDialupTest, DeviationsFromADirectSerialConnectionAreListedBaudRateFirst)
{
    InstallModem("COM3", 115200);
    ASSERT_TRUE(m_Ras->ConfigureEntry("COM3", "cable"));
    // Spoils two settings of an entry that was configured correctly, so exactly two lines are
    // expected below.
    ASSERT_EQ(m_Dialup->WriteEntryKey("Kestrion Relay", "ConnectBPS", "57600"), 0);
    ASSERT_EQ(m_Dialup->WriteEntryKey("Kestrion Relay", "IpPrioritizeRemote", "1"), 0);
    std::string deviations;
    EXPECT_FALSE(m_Ras->CheckEntryProperties(deviations));
    EXPECT_EQ(deviations,
              " - Baud rate is not \"115200\"\n - Connection is used as default gateway on remote network\n");
    // Unattended, the warning's first button (Yes) is taken and the entry is dialled all the same.
    m_Messages.QueueAnswer(MessageAnswer::yes);
    EXPECT_TRUE(m_Ras->Dial(true));
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find("Baud rate is not"), std::string::npos);
}

TEST_F(RasDialupTest, PortsAndModemsThatDoNotFitAreRefusedWithTheirMessage)
{
    // No modem at 115200 on the port: not installed.
    InstallModem("COM3", 57600);
    // Configuring succeeds even with the unsuitable modem; the refusal comes only from FindModem
    // and CheckPort.
    ASSERT_TRUE(m_Ras->ConfigureEntry("COM3", "cable"));
    std::string modem;
    EXPECT_FALSE(m_Ras->FindModem("COM3", modem));
    EXPECT_FALSE(m_Ras->CheckPort());
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find("is currently not installed"), std::string::npos);
    // Exact port names for the modem, any case for the port's presence.
    InstallModem("COM3", 115200);
    EXPECT_FALSE(m_Ras->FindModem("com3", modem));
    EXPECT_TRUE(m_Ras->FindModem("COM3", modem));
    EXPECT_TRUE(CRasDialup::IsComPortPresent("com3"));
    // A port that has gone.
    UnplugPort();
    // The modem is still installed at 115200, so only the missing port can be the reason. The
    // earlier message is still recorded, hence the look at the last one.
    EXPECT_FALSE(m_Ras->CheckPort());
    EXPECT_NE(m_Messages.Texts().back().find("Device 'COM3' currently not available"), std::string::npos);
}

TEST_F(RasDialupTest, ARelayUsbPortThatDisappearsEndsTheConnection)
{
    InstallModem("COM3", 115200);
    ASSERT_TRUE(m_Ras->ConfigureEntry("COM3", "cable"));
    m_Ras->SetEntry("Kestrion Relay", true, Folder());
    ASSERT_TRUE(m_Ras->Dial(true));
    EXPECT_TRUE(m_Ras->IsConnected());
    UnplugPort();
    // The query has a side effect: on finding the port gone it hangs up, which is why no
    // connection is left although HangUp was never called.
    EXPECT_FALSE(m_Ras->IsConnected());
    EXPECT_EQ(m_Dialup->ConnectionCount(), 0) << "hung up";
}

TEST_F(RasDialupTest, TheModemSetUpRunsWithItsArgumentsAndItsExitCodeDecides)
{
    const fs::path program = Folder() / CRasDialup::MODEM_SETUP_PROGRAM;
    // The script stores its arguments beside itself and takes its exit code from the environment,
    // so the test can choose failure or success without rewriting it.
    WriteFile(program,
              "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/arguments\"\nexit \"${TERNWICK_EXIT:-0}\"\n");
    fs::permissions(program, fs::perms::owner_all);
    // The script installs nothing, so the modem is put in place beforehand. Exit code 1 therefore
    // fails despite a fitting modem, and after 0 the name comes from these settings.
    InstallModem("COM3", 115200);
    std::string modem;
    m_Environment.Set("TERNWICK_EXIT", "1");
    EXPECT_FALSE(m_Ras->InstallModem("COM3", modem));
    EXPECT_TRUE(modem.empty());
    m_Environment.Set("TERNWICK_EXIT", "0");
    EXPECT_TRUE(m_Ras->InstallModem("COM3", modem));
    EXPECT_EQ(modem, "Communications cable between two computers");
    // Each run overwrites the file, so this shows the last run; the line end comes from echo.
    EXPECT_EQ(ReadFile(Folder() / "arguments"), "/VERYSILENT /Port=COM3\n");
}

TEST_F(RasDialupTest, AnEstablishedConnectionOfAnotherDeviceIsOfferedForDisconnectionButNeverUsed)
{
    InstallModem("COM3", 115200);
    ASSERT_TRUE(m_Ras->ConfigureEntry("COM3", "cable"));
    // Same entry name but a different device, which is what makes the connection a foreign one.
    m_Dialup->AddConnection("Kestrion Relay", "another modem");
    // The relay's side of the link: something listens at its address.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.239", &address.sin_addr);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nothing has to accept: the system completes incoming connections to a listening socket by
    // itself.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The port was left at 0 for bind, so the system chose a free one. It is known only after
    // getsockname, and in network byte order.
    m_Ras->SetDeviceServicePort(ntohs(address.sin_port));
    m_Dialup->SetServerAddress("127.0.0.239");
    EXPECT_FALSE(m_Ras->CheckPort());
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find("established but with other settings"), std::string::npos);
    // No answer was queued for the first check, so the default applies and the connection
    // survives.
    EXPECT_EQ(m_Messages.Messages()[0].defaultAnswer, MessageAnswer::no);
    EXPECT_EQ(m_Dialup->ConnectionCount(), 1) << "No: the other connection stays";
    m_Messages.QueueAnswer(MessageAnswer::yes);
    EXPECT_FALSE(m_Ras->CheckPort()) << "even after Yes a second dial is needed";
    EXPECT_EQ(m_Dialup->ConnectionCount(), 0);
    ::close(listener);
}

TEST_F(RasDialupTest, ADeniedPhonebookWriteSaysWhichFileAndStops)
{
    // The entry has to exist before writing is denied, so that the refusal below concerns the
    // settings alone. No modem is needed for this.
    ASSERT_TRUE(m_Ras->ConfigureEntry("COM3", "cable"));
    m_Dialup->DenyWrites(true);
    EXPECT_FALSE(m_Ras->WritePhonebookSettings("COM3", "cable"));
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find("Access denied for file: " + m_Dialup->GetPhonebookPath()),
              std::string::npos);
}

} // namespace
