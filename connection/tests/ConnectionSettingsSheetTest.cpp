// The connection settings sheet without its window: the pages offered, the start page, the
// read-only state, the numeric checks, the recent-address lists in the settings store (read back
// by python's xml.etree), the COM-port lists of the serial pages over a laid-out tty class folder,
// and the dial-up set-up of the Serial and USB pages.
#include "CPeerProcess.h"
#include "CRecordingMessagePresenter.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "connection/CConnectionSettingsSheet.h"
#include "connection/CRasDialup.h"
#include "platform/ComPortInfo.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryHive.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/dialup/CScriptedDialup.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

namespace fs = std::filesystem;
using Page = CConnectionSettingsSheet::Page;

// The settings key under which each recent list has a subkey; the python reader is given the same
// path as the sheet.
const std::string SETTINGS = "Software\\Vok\\Kestrion\\Omnivel\\Settings";

// The sheet asks a function like this, by line number, which product lines to offer. Returning
// true throughout gives the full set of six pages.
bool AllLines(int)
{
    return true;
}
// Without an OEM library every line is offered; with one the older serial line is not.
bool OemLines(int line)
{
    return line == 2 || line == 4;
}

TEST(ConnectionSettingsSheetTest, PagesInOrderAndStartPageByConnectionType)
{
    // The first flag says that a connection is in use, the second that a dial-up connection is;
    // the checks on the read-only state below show how they differ.
    const CConnectionSettingsSheet all(AllLines, false, false);
    std::vector<Page> pages;
    for (const auto& page : all.GetPages())
        pages.push_back(page.page);
    // The order matters beyond the display: GetStartPage returns a position in this list, not a
    // Page value.
    EXPECT_EQ(pages, (std::vector<Page>{Page::usb, Page::ethernet, Page::serial, Page::zu_line_v2,
                                        Page::tml3sl, Page::modbus_gateway}));
    const CConnectionSettingsSheet oem(OemLines, false, false);
    ASSERT_EQ(oem.GetPages().size(), 5u);
    for (const auto& page : oem.GetPages())
        EXPECT_NE(page.page, Page::tml3sl);

    // The expected start page for a stored connection type, with the full set of pages and with
    // the shorter OEM set.
    struct Case
    {
        const char* type;
        bool usb;
        Page expected;
        Page expectedWithOem;
    };
    // USB and serial share the type PPP, so the usb flag decides between them. A type whose page
    // is not offered, an unknown type, an empty one and one in the wrong case fall back to the USB
    // page: TML3SL does so only in the OEM sheet, lan in both.
    const Case cases[] = {
        {"PPP", true, Page::usb, Page::usb},
        {"PPP", false, Page::serial, Page::serial},
        {"LAN", false, Page::ethernet, Page::ethernet},
        {"TML3SL", false, Page::tml3sl, Page::usb},
        {"ZU Line (V2)", false, Page::zu_line_v2, Page::zu_line_v2},
        {"ModbusTcpIpGateway", false, Page::modbus_gateway, Page::modbus_gateway},
        {"", false, Page::usb, Page::usb},
        {"lan", false, Page::usb, Page::usb},
        {"PPP-TlsProxy", true, Page::usb, Page::usb},
    };
    for (const Case& c : cases)
    {
        // Each position is looked up in the sheet that returned it. The OEM sheet lacks a page, so
        // the pages behind the gap have other positions there.
        EXPECT_EQ(all.GetPages()[all.GetStartPage(c.type, c.usb)].page, c.expected) << c.type;
        EXPECT_EQ(oem.GetPages()[oem.GetStartPage(c.type, c.usb)].page, c.expectedWithOem) << c.type;
    }
}

TEST(ConnectionSettingsSheetTest, CaptionsAndReadOnlyNotes)
{
    const CConnectionSettingsSheet sheet(AllLines, false, false);
    // A caption is a name and the kind of port on two lines. Most pages use the product name
    // passed in; the ZU Line page, at position 3, puts its own name there.
    EXPECT_EQ(CConnectionSettingsSheet::GetCaption(sheet.GetPages()[0], "Kestrion"), "Kestrion\nUSB");
    EXPECT_EQ(CConnectionSettingsSheet::GetCaption(sheet.GetPages()[1], "Kestrion"), "Kestrion\nEthernet");
    EXPECT_EQ(CConnectionSettingsSheet::GetCaption(sheet.GetPages()[3], "Kestrion"), "ZU Line (V2)\nUSB");
    for (const auto& page : sheet.GetPages())
    {
        EXPECT_FALSE(sheet.IsReadOnly(page.page));
        EXPECT_EQ(sheet.GetReadOnlyNote(page.page, "Relay"), "");
    }
    EXPECT_TRUE(sheet.IsOkEnabledForAddress("localhost"));
    EXPECT_FALSE(sheet.IsOkEnabledForAddress(""));

    // With both flags set the note about being connected wins over the dial-up note, and it is the
    // same for each page.
    const CConnectionSettingsSheet connected(AllLines, true, true);
    for (const auto& page : connected.GetPages())
    {
        EXPECT_TRUE(connected.IsReadOnly(page.page));
        EXPECT_EQ(connected.GetReadOnlyNote(page.page, "Relay"), LoadString(IDS_NO_SETTINGS_WHILE_CONNECTED));
    }
    // An address that is fine in itself no longer enables OK, because nothing may be changed while
    // connected.
    EXPECT_FALSE(connected.IsOkEnabledForAddress("localhost"));
    EXPECT_FALSE(connected.IsOkEnabledForPort(0));

    // A dial-up connection in use locks only the two pages that would set the entry up again.
    const CConnectionSettingsSheet dialup(AllLines, false, true);
    EXPECT_TRUE(dialup.IsReadOnly(Page::usb));
    EXPECT_TRUE(dialup.IsReadOnly(Page::serial));
    EXPECT_FALSE(dialup.IsReadOnly(Page::ethernet));
    EXPECT_FALSE(dialup.IsReadOnly(Page::zu_line_v2));
    // The second argument is the name of the connection in use and is put into the text.
    EXPECT_EQ(dialup.GetReadOnlyNote(Page::serial, "Bay 7"),
              "Settings for Serial or USB connection currently not possible, because connection 'Bay 7' is "
              "already connected.");
    // The dial-up flag alone does not disable OK here; the same call gave false above, with a
    // connection in use.
    EXPECT_TRUE(dialup.IsOkEnabledForPort(0));
}

TEST(ConnectionSettingsSheetTest, IntegerFieldsWithinTheirRanges)
{
    struct Case
    {
        const char* text;
        int low;
        int high;
        bool good;
        int value;
    };
    // Both limits belong to the range: 247 passes and 248 does not. Spaces around the number are
    // ignored, but a letter after the digits makes the text invalid. 99999999999 does not fit an
    // int and is refused rather than cut down to some smaller number.
    const Case cases[] = {
        {"1", 1, 247, true, 1},           {"247", 1, 247, true, 247},       {" 17 ", 1, 247, true, 17},
        {"0", 1, 247, false, 0},          {"248", 1, 247, false, 0},        {"-1", 1, 65535, false, 0},
        {"65535", 1, 65535, true, 65535}, {"65536", 1, 65535, false, 0},    {"", 1, 32, false, 0},
        {"12a", 1, 32, false, 0},         {"99999999999", 1, 32, false, 0},
    };
    for (const Case& c : cases)
    {
        // No range in the table contains -5, so finding it afterwards proves that a refused text
        // left the output alone.
        int value = -5;
        // An empty message means the text was good; otherwise the message is what the user is to
        // read.
        const std::string message = CConnectionSettingsSheet::CheckIntegerField(c.text, c.low, c.high, value);
        EXPECT_EQ(message.empty(), c.good) << c.text << ": " << message;
        EXPECT_EQ(value, c.good ? c.value : -5) << c.text;
    }
    int value = 0;
    // A number outside the range names the limits, while a text that is no number gets the shorter
    // message without them.
    EXPECT_EQ(CConnectionSettingsSheet::CheckIntegerField("0", 1, 247, value),
              "Please enter an integer between 1 and 247.");
    EXPECT_EQ(CConnectionSettingsSheet::CheckIntegerField("x", 1, 247, value), "Please enter an integer.");
}

TEST(ConnectionSettingsSheetTest, ActivePageWritesItsSettingsOnly)
{
    // Fields belonging to several pages are filled, so that a page writing outside its own would
    // be seen. Each block below works on a fresh copy.
    dt_connection_settings before;
    before.connectionType = "PPP";
    before.tcpIpAddress = "10.0.0.1";
    before.tcpIpAddressModbusGateway = "10.0.0.2";
    before.zuLineV2ComPort = 4;

    dt_connection_settings lan = before;
    CConnectionSettingsSheet::ApplyEthernet(lan, "relay7");
    EXPECT_EQ(lan.connectionType, "LAN");
    EXPECT_EQ(lan.tcpIpAddress, "relay7");
    EXPECT_EQ(lan.tcpIpAddressModbusGateway, "10.0.0.2");

    dt_connection_settings modbus = before;
    // The address, the slave number and the TCP port. The gateway has an address field of its own,
    // so the Ethernet address must come out unchanged.
    CConnectionSettingsSheet::ApplyModbusGateway(modbus, "10.0.0.9", 17, 1502);
    EXPECT_EQ(modbus.connectionType, "ModbusTcpIpGateway");
    EXPECT_EQ(modbus.tcpIpAddress, "10.0.0.1");
    EXPECT_EQ(modbus.tcpIpAddressModbusGateway, "10.0.0.9");
    EXPECT_EQ(modbus.modbusSlaveId, 17);
    EXPECT_EQ(modbus.modbusTcpPort, 1502);

    dt_connection_settings tml = before;
    CConnectionSettingsSheet::ApplyTml3Sl(tml, 3, 12, true, true);
    EXPECT_EQ(tml.connectionType, "TML3SL");
    EXPECT_EQ(tml.tml3slComPort, 3);
    EXPECT_EQ(tml.tml3slSlaveId, 12);
    EXPECT_TRUE(tml.tml3slBusScanUsed);
    EXPECT_TRUE(tml.tml3slModbusUsed);
    // Both this page and the ZU Line page keep a COM port, in separate fields; the other page's 4
    // must survive.
    EXPECT_EQ(tml.zuLineV2ComPort, 4);

    dt_connection_settings usb = before;
    // USB and serial are stored under the same type, and this flag is what later lets GetStartPage
    // tell them apart.
    CConnectionSettingsSheet::ApplyDialup(usb, true);
    EXPECT_EQ(usb.connectionType, "PPP");
    EXPECT_TRUE(usb.usbDeviceUsed);
}

TEST(ConnectionSettingsSheetTest, ComPortNumbers)
{
    // The number is read from the fourth character on and ends at the first character that is no
    // digit, so COM7x gives 7. Nothing after the prefix gives -1; something there that yields no
    // usable number gives 0, which covers a letter, a minus sign and a number too large for an
    // int.
    const std::pair<const char*, int> cases[] = {
        {"COM1", 1}, {"COM33", 33}, {"COM7x", 7},  {"COMx", 0},  {"COM", -1},
        {"", -1},    {"CO", -1},    {"com12", 12}, {"COM-3", 0}, {"COM99999999999", 0}};
    for (const auto& [name, number] : cases)
        EXPECT_EQ(CConnectionSettingsSheet::ParseComPortNumber(name), number) << name;
}

// A settings hive of the test's own, with its recent lists read back by python.
class RecentAddressListTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        // The base class must run first, because the folder it provides becomes the place of the
        // settings hive. This keeps the user's own settings out of the test.
        TempFolderTest::SetUp();
        m_Environment.Set("XDG_CONFIG_HOME", Folder().string());
    }

    // The values of the list's key as python reads them from the hive file.
    std::vector<std::string> StoredList(const std::string& list)
    {
        // The reader gets the path of the hive file, not an open hive, so it sees only what has
        // really been written to disk.
        CPeerProcess peer("recent_addresses.py",
                          {(Folder() / "Vok" / "registry-user.xml").string(), SETTINGS + "\\" + list});
        std::vector<std::string> values;
        // One value per line, in the form Item1=address; the word end or an empty line closes the
        // list.
        for (std::string line = peer.ReadLine(); !line.empty() && line != "end"; line = peer.ReadLine())
            values.push_back(line);
        return values;
    }

    // Saves as the sheet does: first the list is filled, then its entries are passed on together
    // with the new text. SaveRecentAddressList builds the new list from these entries, so leaving
    // out the fill would lose the older addresses.
    void Save(const std::string& text, const std::string& list = CConnectionSettingsSheet::RECENT_TCPIP_LIST)
    {
        const auto shown = CConnectionSettingsSheet::FillRecentAddressList(SETTINGS, list, "");
        std::string address;
        std::string error;
        ASSERT_TRUE(CConnectionSettingsSheet::SaveRecentAddressList(SETTINGS, list, text, shown.entries,
                                                                    address, &error))
            << error;
    }

    CScopedEnvironment m_Environment;
};

TEST_F(RecentAddressListTest, TenAddressesLeaveTheLastNineNewestFirst)
{
    for (int i = 0; i < 10; ++i)
        Save("127.0.10." + std::to_string(i));
    std::vector<std::string> expected;
    for (int i = 9; i >= 1; --i)
        expected.push_back("Item" + std::to_string(10 - i) + "=127.0.10." + std::to_string(i));
    EXPECT_EQ(StoredList(CConnectionSettingsSheet::RECENT_TCPIP_LIST), expected);
    // A shorter list leaves no stale items behind.
    std::string address;
    // Two addresses are written over a list of nine, so Item3 to Item9 must be deleted and not
    // just left unwritten.
    ASSERT_TRUE(CConnectionSettingsSheet::SaveRecentAddressList(
        SETTINGS, CConnectionSettingsSheet::RECENT_TCPIP_LIST, "127.0.10.20", {"127.0.10.9"}, address));
    EXPECT_EQ(StoredList(CConnectionSettingsSheet::RECENT_TCPIP_LIST),
              (std::vector<std::string>{"Item1=127.0.10.20", "Item2=127.0.10.9"}));
    // The gateway's list is a list of its own.
    EXPECT_TRUE(StoredList(CConnectionSettingsSheet::RECENT_MODBUS_GATEWAY_LIST).empty());
}

TEST_F(RecentAddressListTest, SavedEntryMovesFirstAndCaseDecidesOnlyWhenSaving)
{
    // Each save goes to the front, so the list then reads alpha, Beta, gamma.
    Save("gamma");
    Save("Beta");
    Save("alpha");
    // The third entry saved again comes first; the other two follow in their order.
    std::string address;
    auto shown = CConnectionSettingsSheet::FillRecentAddressList(
        SETTINGS, CConnectionSettingsSheet::RECENT_TCPIP_LIST, "beta");
    EXPECT_EQ(shown.entries, (std::vector<std::string>{"alpha", "Beta", "gamma"}));
    // Filling finds the current address without regard to case.
    EXPECT_EQ(shown.selected, 1);
    // The field text is used only when no entry matches; here the selected entry shows the
    // address.
    EXPECT_EQ(shown.editText, "");
    // The spaces are trimmed before the comparison. Otherwise the text would not match the
    // existing gamma, and the address would stand in the list twice.
    ASSERT_TRUE(CConnectionSettingsSheet::SaveRecentAddressList(
        SETTINGS, CConnectionSettingsSheet::RECENT_TCPIP_LIST, "  gamma ", shown.entries, address));
    EXPECT_EQ(address, "gamma");
    EXPECT_EQ(StoredList(CConnectionSettingsSheet::RECENT_TCPIP_LIST),
              (std::vector<std::string>{"Item1=gamma", "Item2=alpha", "Item3=Beta"}));
    // Saving compares with case: both spellings stay.
    shown = CConnectionSettingsSheet::FillRecentAddressList(SETTINGS,
                                                            CConnectionSettingsSheet::RECENT_TCPIP_LIST, "");
    ASSERT_TRUE(CConnectionSettingsSheet::SaveRecentAddressList(
        SETTINGS, CConnectionSettingsSheet::RECENT_TCPIP_LIST, "beta", shown.entries, address));
    EXPECT_EQ(StoredList(CConnectionSettingsSheet::RECENT_TCPIP_LIST),
              (std::vector<std::string>{"Item1=beta", "Item2=gamma", "Item3=alpha", "Item4=Beta"}));
    // An address in no entry stands in the field.
    shown = CConnectionSettingsSheet::FillRecentAddressList(
        SETTINGS, CConnectionSettingsSheet::RECENT_TCPIP_LIST, "localhost");
    EXPECT_EQ(shown.selected, -1);
    EXPECT_EQ(shown.editText, "localhost");
}

// A tty class folder with a plain UART, a relay's USB port, a newer-line USB port and a USB
// adapter of no relay; the dial-up entry on the relay's port.
class ComPortListTest : public TempFolderTest
{
protected:
    // Lays out the folders in the manner of Linux's sysfs. The order counts: the environment must
    // name the test's hive and class folder before the dial-up objects are used.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_Environment.Set("XDG_CONFIG_HOME", Folder().string());
        // Replaces a value that the environment of the test run may have set.
        m_Environment.Set(ComPortInfo::BINDINGS_VARIABLE, "");
        const fs::path tty = Path("class_tty");
        const fs::path devices = Path("devices");
        fs::create_directories(devices / "pnp0/00:00");
        AddTty(tty / "ttyS0", devices / "pnp0/00:00", "4");
        // The index gives the device name and, in the expected lists, the port number: ttyUSB0 to
        // ttyUSB2 appear as COM33 to COM35, and ttyS0 as COM1.
        AddUsb(tty, devices, 0, "Vantrel Kestrion USB");
        AddUsb(tty, devices, 1, "ZU Line (V2) USB");
        AddUsb(tty, devices, 2, "USB Serial Adapter");
        m_Environment.Set(ComPortInfo::CLASS_FOLDER_VARIABLE, tty.string());
        m_Dialup = std::make_unique<CScriptedDialup>(Hive());
        m_Ras = std::make_unique<CRasDialup>(*m_Dialup, Hive());
        // This only names the entry and does not create it: the set-up test below still finds no
        // entry after a refused question.
        m_Ras->SetEntry("Kestrion Relay", true, Folder());
    }
    void TearDown() override
    {
        // The reverse of the order in SetUp: m_Ras was built on *m_Dialup and must go first. Both
        // go before the base class cleans up the folder that holds their hive.
        m_Ras.reset();
        m_Dialup.reset();
        TempFolderTest::TearDown();
    }
    // Each call gives a new object on the same file, which is how a change committed through one
    // of them reaches the dial-up objects.
    CRegistryHive Hive() const { return CRegistryHive(Path("Vok") / "registry-user.xml"); }
    static void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    // Creates the class folder of one tty with its device link. An empty type leaves the type file
    // out, as for the USB ports.
    static void AddTty(const fs::path& tty, const fs::path& device, const std::string& type)
    {
        fs::create_directories(tty);
        fs::create_directory_symlink(device, tty / "device");
        if (!type.empty())
            WriteFile(tty / "type", type + "\n");
    }
    // Index 0 gives the device usb1/1-1 with ttyUSB0 below its interface folder. The ids and the
    // product text lie two levels above the folder the device link points to, so the lookup has to
    // climb to find them.
    static void AddUsb(const fs::path& tty, const fs::path& devices, int index, const std::string& product)
    {
        const fs::path usb = devices / ("usb1/1-" + std::to_string(index + 1));
        const std::string name = "ttyUSB" + std::to_string(index);
        fs::create_directories(usb / "1-1:1.0" / name);
        // The three USB devices share the same ids, so only the product text can tell a relay's
        // port from an ordinary adapter.
        WriteFile(usb / "idVendor", "1a86\n");
        WriteFile(usb / "idProduct", "7523\n");
        WriteFile(usb / "product", product + "\n");
        AddTty(tty / name, usb / "1-1:1.0" / name, "");
    }
    // Turns each entry into text=port so that a whole list can be compared at once; selected
    // receives the position of the chosen entry, or -1.
    std::vector<std::string> Texts(int kind, int portToSelect, int& selected)
    {
        const auto list = CConnectionSettingsSheet::FillComPortList(kind, portToSelect, *m_Ras);
        std::vector<std::string> texts;
        for (const auto& entry : list.entries)
            texts.push_back(entry.text + "=" + std::to_string(entry.port));
        selected = list.selected;
        return texts;
    }

    CScopedEnvironment m_Environment;
    CRecordingMessagePresenter m_Messages;
    std::unique_ptr<CScriptedDialup> m_Dialup;
    std::unique_ptr<CRasDialup> m_Ras;
};

TEST_F(ComPortListTest, EachPageListsItsKindOfPort)
{
    // The test lists the ports itself because the friendly name of COM1 is not laid down in SetUp.
    // The count of four is the UART and the three USB ports.
    ComPortInfo ports;
    ports.enumeratePorts();
    ASSERT_EQ(ports.getNoOfPorts(), 4);
    const std::string uart = "COM1 (" + ports.FindPort("COM1")->friendlyName + ")";
    struct Case
    {
        int kind;
        int portToSelect;
        std::vector<std::string> texts;
        int selected;
    };
    // The relay's port is listed on the USB page alone and the newer line's port on its own page
    // alone. The UART and the plain adapter appear on the other three pages. The serial and TML3SL
    // pages put the port name first, the USB and ZU Line pages put it last. The selection is a
    // position, not a port: asking for port 35 on the TML3SL page gives 1.
    const Case cases[] = {
        {CConnectionSettingsSheet::PORTS_SERIAL, -1, {uart + "=1", "COM35 (USB Serial Adapter)=35"}, -1},
        {CConnectionSettingsSheet::PORTS_USB, -1, {"Kestrion USB (COM33)=33"}, -1},
        {CConnectionSettingsSheet::PORTS_TML3SL, 35, {uart + "=1", "COM35 (USB Serial Adapter)=35"}, 1},
        {CConnectionSettingsSheet::PORTS_ZU_LINE_V2,
         34,
         {ports.FindPort("COM1")->friendlyName + " (COM1)=1", "ZU Line (V2) USB (COM34)=34",
          "USB Serial Adapter (COM35)=35"},
         1},
        // A stored port that is gone leaves the list without a selection.
        {CConnectionSettingsSheet::PORTS_TML3SL, 9, {uart + "=1", "COM35 (USB Serial Adapter)=35"}, -1},
    };
    for (const Case& c : cases)
    {
        // Neither a position nor the -1 for no selection, so a value that was never written shows
        // up.
        int selected = -2;
        EXPECT_EQ(Texts(c.kind, c.portToSelect, selected), c.texts) << c.kind;
        EXPECT_EQ(selected, c.selected) << c.kind;
    }
}

TEST_F(ComPortListTest, DialupSetUpAsksBeforeInstallingAModem)
{
    // No port, nothing asked.
    EXPECT_FALSE(CConnectionSettingsSheet::SetUpDialupForComPort(0, *m_Ras));
    EXPECT_TRUE(m_Messages.Messages().empty());
    // No modem on the port: question 476; No sets nothing up.
    m_Messages.QueueAnswer(MessageAnswer::no);
    // Port 1 is COM1, the UART. The queued answer is taken by the question this call asks.
    EXPECT_FALSE(CConnectionSettingsSheet::SetUpDialupForComPort(1, *m_Ras));
    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_EQ(m_Messages.Messages()[0].text, LoadString(IDS_CONNECTION_NOT_INSTALLED_QUESTION));
    EXPECT_FALSE(m_Ras->EntryExists());
    // Yes, but the modem set-up program is missing: message 477.
    m_Messages.QueueAnswer(MessageAnswer::yes);
    EXPECT_FALSE(CConnectionSettingsSheet::SetUpDialupForComPort(1, *m_Ras));
    // Two more than before: the question asked again and then the failure message, which is
    // therefore at position 2.
    ASSERT_EQ(m_Messages.Messages().size(), 3u);
    EXPECT_EQ(m_Messages.Messages()[2].text, LoadString(IDS_CONNECTION_INSTALL_FAILED));
    // With the modem installed the entry is configured for the port without a question.
    CRegistryChanges changes;
    // A modem is a numbered subkey of the modems key. Its AttachedTo value ties it to COM1, the
    // port passed to the set-up.
    const std::string key = std::string(CRasDialup::MODEMS_KEY) + "\\0001";
    changes.SetMultiString(key, "HardwareID", {"MDMGENERIC", "PNPC031"});
    changes.SetString(key, "AttachedTo", "COM1");
    changes.SetDword(key, "BaudRate", 115200);
    changes.SetString(key, "FriendlyName", "Communications cable between two computers");
    // Has to be written before the next call, which looks for the modem in the same hive file.
    ASSERT_TRUE(Hive().Commit(changes));
    EXPECT_TRUE(CConnectionSettingsSheet::SetUpDialupForComPort(1, *m_Ras));
    // The count is unchanged, so neither a question nor a failure message was shown this time.
    EXPECT_EQ(m_Messages.Messages().size(), 3u);
    std::string port;
    // The port can be read back from the dial-up entry, which shows that it was really configured
    // for COM1.
    EXPECT_TRUE(m_Ras->GetPreferredPort(port));
    EXPECT_EQ(port, "COM1");
}

} // namespace
