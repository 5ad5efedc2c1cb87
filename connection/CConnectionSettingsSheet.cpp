/*
 * Holds the decisions behind a connection settings sheet: which pages it offers, which one opens
 * first, when they are locked and what their inputs become. The two flags given to the constructor
 * drive the locking, and the page list built there fixes the indexes GetStartPage returns. The
 * Apply functions write a connection type that GetStartPage later maps back to a page, so the
 * strings on both sides must stay the same. The rest keeps recent addresses in the registry, lists
 * COM ports per page kind and prepares the dial-up entry for a chosen port.
 */
#include "connection/CConnectionSettingsSheet.h"

#include "connection/CRasDialup.h"
#include "connection/MessageText.h"
#include "platform/ComPortInfo.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryHive.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/TextCase.h"

#include <cctype>
#include <charconv>

namespace
{

// The product lines whose pages are offered only when the line is.
constexpr int LINE_OLDER_SERIAL = 1;
constexpr int LINE_MODBUS_GATEWAY = 2;
constexpr int LINE_NEWER_SERIAL = 4;

std::string Trimmed(const std::string& text)
{
    // The cast is needed because std::isspace is undefined for negative char values, which
    // non-ASCII text can produce.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && space(text[begin]))
        ++begin;
    while (end > begin && space(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Each list has a key of its own below the settings key, so saving can delete the whole list
// without touching other settings.
std::string RecentListPath(const std::string& settingsKeyPath, const std::string& listName)
{
    return settingsKeyPath + "\\" + listName;
}

} // namespace

CConnectionSettingsSheet::CConnectionSettingsSheet(const std::function<bool(int)>& productLineEnabled,
                                                   bool deviceConnected, bool dialupActive)
    : m_bDeviceConnected(deviceConnected), m_bDialupActive(dialupActive)
{
    // The order here is the page order. The first three pages are unconditional, so index 0, the
    // fallback of GetStartPage, is always the USB page. A page has either a caption word to be
    // loaded or, with 0 there, a fixed caption.
    m_Pages.push_back({Page::usb, IDI_PAGE_USB, IDS_PAGE_WORD_USB, nullptr});
    m_Pages.push_back({Page::ethernet, IDI_PAGE_ETHERNET, IDS_PAGE_WORD_ETHERNET, nullptr});
    m_Pages.push_back({Page::serial, IDI_PAGE_SERIAL, IDS_PAGE_WORD_SERIAL, nullptr});
    if (productLineEnabled(LINE_NEWER_SERIAL))
        m_Pages.push_back({Page::zu_line_v2, IDI_PAGE_ZU_LINE_V2, 0, "ZU Line (V2)\nUSB"});
    if (productLineEnabled(LINE_OLDER_SERIAL))
        m_Pages.push_back({Page::tml3sl, IDI_PAGE_TML3SL, 0, "Tormalyn / Sorrel Line / ZUP"});
    if (productLineEnabled(LINE_MODBUS_GATEWAY))
        m_Pages.push_back({Page::modbus_gateway, IDI_PAGE_MODBUS_GATEWAY, 0, "Modbus TCP/IP Gateway"});
}

// With all product lines enabled, "ModbusTcpIpGateway" gives 5. With only the gateway line enabled
// it gives 3, and without that line its page is absent and the result is 0.
int CConnectionSettingsSheet::GetStartPage(const std::string& connectionType, bool usbDeviceUsed) const
{
    std::optional<Page> wanted;
    if (connectionType == "PPP")
        wanted = usbDeviceUsed ? Page::usb : Page::serial;
    else if (connectionType == "LAN")
        wanted = Page::ethernet;
    else if (connectionType == "TML3SL")
        wanted = Page::tml3sl;
    else if (connectionType == "ZU Line (V2)")
        wanted = Page::zu_line_v2;
    else if (connectionType == "ModbusTcpIpGateway")
        wanted = Page::modbus_gateway;
    // An unknown connection type leaves wanted empty, and the loop is skipped.
    for (std::size_t i = 0; wanted && i < m_Pages.size(); ++i)
        if (m_Pages[i].page == *wanted)
            return static_cast<int>(i);
    return 0;
}

std::string CConnectionSettingsSheet::GetCaption(const dt_page& page, const std::string& productFamily)
{
    if (page.captionWord != 0)
        return productFamily + "\n" + LoadString(page.captionWord);
    return page.caption;
}

bool CConnectionSettingsSheet::IsReadOnly(Page page) const
{
    if (m_bDeviceConnected)
        return true;
    // USB and serial both connect through dial-up, so an active dial-up locks these two pages and
    // leaves the others editable.
    return (page == Page::usb || page == Page::serial) && m_bDialupActive;
}

std::string CConnectionSettingsSheet::GetReadOnlyNote(Page page, const std::string& rasEntry) const
{
    // Tested before the dial-up case, so a connected device determines the note even when both
    // conditions hold.
    if (m_bDeviceConnected)
        return LoadString(IDS_NO_SETTINGS_WHILE_CONNECTED);
    if (IsReadOnly(page))
        return RpcServicesFromDevice::FormatMessageText(LoadString(IDS_SETTINGS_NOT_POSSIBLE_CONNECTED),
                                                        {rasEntry});
    return {};
}

bool CConnectionSettingsSheet::IsOkEnabledForAddress(const std::string& address) const
{
    return !address.empty() && !m_bDeviceConnected;
}

// Returns an empty string on success and otherwise the message to show, leaving value untouched.
// For a range of 1 to 10, " 7 " yields 7, "12" the range message, and "", "7x" or "+7" the parse
// message.
std::string CConnectionSettingsSheet::CheckIntegerField(const std::string& text, int low, int high,
                                                        int& value)
{
    const std::string trimmed = Trimmed(text);
    int number = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [at, error] = std::from_chars(trimmed.data(), end, number);
    // from_chars stops at the first character it can't use without reporting an error, so the end
    // position must be compared as well. A number too large for int also lands here, not in the
    // range test.
    if (trimmed.empty() || error != std::errc() || at != end)
        return LoadString(IDS_PARSE_INTEGER);
    if (number < low || number > high)
        return RpcServicesFromDevice::FormatMessageText(LoadString(IDS_PARSE_INTEGER_RANGE),
                                                        {std::to_string(low), std::to_string(high)});
    value = number;
    return {};
}

// Like the other Apply functions, this sets the type and its own fields only, so values entered
// for other connection types survive a switch.
void CConnectionSettingsSheet::ApplyEthernet(dt_connection_settings& settings, const std::string& address)
{
    settings.connectionType = "LAN";
    settings.tcpIpAddress = address;
}

void CConnectionSettingsSheet::ApplyModbusGateway(dt_connection_settings& settings,
                                                  const std::string& address, int slaveId, int tcpPort)
{
    settings.connectionType = "ModbusTcpIpGateway";
    // Kept apart from the LAN address, so the two pages do not overwrite each other.
    settings.tcpIpAddressModbusGateway = address;
    settings.modbusSlaveId = slaveId;
    settings.modbusTcpPort = tcpPort;
}

void CConnectionSettingsSheet::ApplyZuLineV2(dt_connection_settings& settings, int port)
{
    settings.connectionType = "ZU Line (V2)";
    settings.zuLineV2ComPort = port;
}

void CConnectionSettingsSheet::ApplyTml3Sl(dt_connection_settings& settings, int port, int slaveId,
                                           bool busScan, bool modbus)
{
    settings.connectionType = "TML3SL";
    settings.tml3slComPort = port;
    settings.tml3slSlaveId = slaveId;
    settings.tml3slBusScanUsed = busScan;
    settings.tml3slModbusUsed = modbus;
}

// USB and serial share the type "PPP". The flag alone tells them apart when GetStartPage picks the
// page again.
void CConnectionSettingsSheet::ApplyDialup(dt_connection_settings& settings, bool usb)
{
    settings.connectionType = "PPP";
    settings.usbDeviceUsed = usb;
}

CConnectionSettingsSheet::dt_recent_list CConnectionSettingsSheet::FillRecentAddressList(
    const std::string& settingsKeyPath, const std::string& listName, const std::string& currentAddress)
{
    dt_recent_list list;
    CRegistry key(HKEY_CURRENT_USER);
    // A missing key is no error: the list stays empty and the current address goes into the edit
    // text.
    if (key.OpenExistingKey(HKEY_CURRENT_USER, RecentListPath(settingsKeyPath, listName)))
    {
        for (int i = 1; i <= RECENT_ADDRESSES; ++i)
        {
            std::string address;
            // Missing or empty items are skipped, so a gap in the numbering does not hide later
            // addresses.
            if (key.ReadString("Item" + std::to_string(i), address) && !address.empty())
                list.entries.push_back(address);
        }
    }
    for (std::size_t i = 0; i < list.entries.size(); ++i)
    {
        // On a match only the selection is set. The edit text is filled only when the current
        // address is not in the list.
        if (EqualsIgnoringAsciiCase(list.entries[i], currentAddress))
        {
            list.selected = static_cast<int>(i);
            return list;
        }
    }
    list.editText = currentAddress;
    return list;
}

// Puts the entered address first and the older ones after it. Entering "B" with entries "A", "B",
// "C" stores B, A, C, as long as the limit allows. The trimmed address is handed back even when
// the commit fails.
bool CConnectionSettingsSheet::SaveRecentAddressList(const std::string& settingsKeyPath,
                                                     const std::string& listName,
                                                     const std::string& enteredText,
                                                     const std::vector<std::string>& entries,
                                                     std::string& address, std::string* error)
{
    const std::string path = RecentListPath(settingsKeyPath, listName);
    address = Trimmed(enteredText);
    CRegistryChanges changes;
    // Queued before the new values, so items of a longer old list do not remain behind the new
    // ones.
    changes.DeleteKey(path);
    int item = 1;
    changes.SetString(path, "Item1", address);
    for (const std::string& entry : entries)
    {
        if (item >= RECENT_ADDRESSES)
            break;
        const std::string kept = Trimmed(entry);
        // item is the highest number used so far and advances only when a value was accepted,
        // which keeps the numbering free of gaps.
        if (kept != address && changes.SetString(path, "Item" + std::to_string(item + 1), kept))
            ++item;
    }
    return CRegistryHive::User().Commit(changes, error);
}

// Skips three characters without checking them and reads the digits that follow: "COM12" gives 12,
// "COM3:" gives 3, "COM" gives -1, and "COMx" or a number too large for int gives 0.
int CConnectionSettingsSheet::ParseComPortNumber(const std::string& portName)
{
    if (portName.size() <= 3)
        return -1;
    const char* begin = portName.data() + 3;
    // Also keeps out a minus sign, which from_chars would accept.
    if (std::isdigit(static_cast<unsigned char>(*begin)) == 0)
        return 0;
    int number = 0;
    const auto [at, error] = std::from_chars(begin, portName.data() + portName.size(), number);
    return error == std::errc() ? number : 0;
}

CConnectionSettingsSheet::dt_port_list CConnectionSettingsSheet::FillComPortList(int kind, int portToSelect,
                                                                                 const CRasDialup& dialup)
{
    if (kind == PORTS_SERIAL || kind == PORTS_USB)
    {
        std::string preferred;
        // For these two kinds the caller's port is replaced by the dial-up's preferred one. Other
        // kinds select the port passed in.
        portToSelect = dialup.GetPreferredPort(preferred) ? ParseComPortNumber(preferred) : -1;
    }
    dt_port_list list;
    forceReinitOfPorts();
    const int count = getNoOfCOMPorts();
    for (int index = 0; index < count; ++index)
    {
        std::string portName;
        std::string friendlyName;
        std::string devicePath;
        // A skipped port makes list positions differ from port indexes, which is why the selection
        // is taken from the size of the list.
        if (!getCOMPortInfo(index, portName, friendlyName, devicePath))
            continue;
        const bool relay = dialup.IsRelayUsbPort(portName);
        const bool newer = friendlyName.find("ZU Line") != std::string::npos;
        std::string text;
        if (kind == PORTS_SERIAL || kind == PORTS_TML3SL)
        {
            // The serial lists leave out ports that belong to the USB and newer-line lists.
            if (relay || newer)
                continue;
            text = portName + " (" + friendlyName + ")";
        }
        else if (kind == PORTS_USB)
        {
            if (!relay)
                continue;
            std::string name = friendlyName;
            // Drops the first occurrence of the prefix, whose 8 characters include the trailing
            // blank.
            if (const std::size_t at = name.find("Vantrel "); at != std::string::npos)
                name.erase(at, 8);
            text = name + " (" + portName + ")";
        }
        else
        {
            // A relay port is left out unless its friendly name marks it as the newer line. Ports
            // that are neither stay in the list.
            if (relay && !newer)
                continue;
            text = friendlyName + " (" + portName + ")";
        }
        const int number = ParseComPortNumber(portName);
        list.entries.push_back({text, number});
        if (number == portToSelect)
            list.selected = static_cast<int>(list.entries.size()) - 1;
    }
    return list;
}

bool CConnectionSettingsSheet::SetUpDialupForComPort(int port, CRasDialup& dialup)
{
    // Rejects the -1 and 0 that ParseComPortNumber gives for names without a usable number.
    if (port <= 0)
        return false;
    const std::string name = "COM" + std::to_string(port);
    std::string modem;
    if (!dialup.FindModem(name, modem))
    {
        // The user is asked only when no modem exists for the port. Any answer but yes ends the
        // setup without a further message.
        if (ShowMessage(LoadString(IDS_CONNECTION_NOT_INSTALLED_QUESTION), MessageButtons::yes_no,
                        MessageIcon::question) != MessageAnswer::yes)
            return false;
        if (!dialup.InstallModem(name, modem))
        {
            ShowMessage(LoadString(IDS_CONNECTION_INSTALL_FAILED), MessageButtons::ok, MessageIcon::error);
            return false;
        }
    }
    // Reached with a modem that was either found or just installed, so an existing modem still
    // gets its entry configured for this port.
    return dialup.ConfigureEntry(name, modem);
}
