/*
 * Manages one dial-up entry that reaches a device over a serial or USB port: it sets the entry up
 * in the phonebook, checks its port and modem, dials, tests the link and hangs up. SetEntry must
 * come first, since the other steps look up everything by the entry name. Dial runs CheckPort and
 * CheckEntryProperties before it opens a link, while ConfigureEntry writes the settings these two
 * later compare against. The handle, the snapshot of the active connection and the hang-up
 * permission are shared under m_ConnectionMutex, which is not held during dial-up calls or message
 * boxes.
 */
#include "connection/CRasDialup.h"

#include "connection/MessageText.h"
#include "platform/ComPortInfo.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/ProcessLauncher.h"
#include "platform/RegistryTree.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/TcpProbe.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <thread>

namespace
{

using RpcServicesFromDevice::FormatText;

constexpr int TEST_CONNECTION_TIMEOUT_MS = 5000;
// Bounds the wait after a hang-up, so a link whose status never changes cannot block the caller
// forever.
constexpr int HANG_UP_STATUS_POLLS = 1000;

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return ToLowerAscii(a) == ToLowerAscii(b);
}

// Returns a pointer into the key, valid only as long as the registry tree it came from; null when
// no value has that exact name.
const dt_registry_value* Value(const dt_registry_key& key, const char* name)
{
    for (const dt_registry_value& value : key.values)
        if (value.name == name)
            return &value;
    return nullptr;
}

} // namespace

// Friendly names by which GetRelayUsbPorts recognises a relay's USB port. They are compared
// exactly, including case, so a new device needs its name here as the port list reports it.
const std::vector<std::string>& CRasDialup::RelayUsbDeviceNames()
{
    static const std::vector<std::string> names = {"Vantrel Kestrion USB",   "Kestrion USB",
                                                   "Vantrel Tormalyn USB",   "Tormalyn USB",
                                                   "Ombrix Tarn-Series USB", "Ombrix Kestrion USB"};
    return names;
}

CRasDialup::CRasDialup(CDialup& dialup, CRegistryHive modems) : m_Dialup(dialup), m_Modems(std::move(modems))
{
}

// The USB flag given here lasts until ConfigureEntry derives it again from the chosen port.
void CRasDialup::SetEntry(const std::string& entryName, bool usbDevice,
                          const std::filesystem::path& programFolder)
{
    m_EntryName = entryName;
    m_bUsbDevice = usbDevice;
    m_ProgramFolder = programFolder;
}

bool CRasDialup::EntryExists() const
{
    return !m_EntryName.empty() && !m_Dialup.FindEntry(m_EntryName).empty();
}

std::string CRasDialup::GetPhonebookPath() const
{
    return EntryExists() ? m_Dialup.GetPhonebookPath() : std::string();
}

// Gives false with an empty text both when the entry is missing and when it holds no port, so
// callers need not tell the two apart.
bool CRasDialup::GetPreferredPort(std::string& port) const
{
    port = EntryExists() ? m_Dialup.ReadEntryKey(m_EntryName, "PreferredPort", "") : std::string();
    return !port.empty();
}

bool CRasDialup::GetPreferredDevice(std::string& device) const
{
    device = EntryExists() ? m_Dialup.ReadEntryKey(m_EntryName, "PreferredDevice", "") : std::string();
    return !device.empty();
}

// Collects one line for each setting that differs from the standard, so the user sees them all in
// a single question. An entry whose properties cannot be read counts as standard, with no
// deviations.
bool CRasDialup::CheckEntryProperties(std::string& deviations) const
{
    deviations.clear();
    dt_dialup_entry_properties properties;
    if (!m_Dialup.GetEntryProperties(m_EntryName, properties))
        return true;
    const auto add = [&](const std::string& line) { deviations += line + "\n"; };
    if (properties.deviceType != "modem")
        add(LoadString(IDS_DEVICE_TYPE_NOT_SERIAL_MODEM));
    if (properties.entryType != 1)
        add(LoadString(IDS_CONNECTION_TYPE_NOT_DIRECT));
    if (!properties.ipProtocol)
        add(LoadString(IDS_NET_PROTOCOL_NOT_IP));
    if (!properties.pppFraming)
        add(LoadString(IDS_FRAMING_NOT_PPP));
    if (properties.subEntries != 1)
        add(LoadString(IDS_MORE_THAN_ONE_DEVICE));
    // The phonebook holds the speed as text, so it is compared as text; WritePhonebookSettings
    // writes the same value.
    if (m_Dialup.ReadEntryKey(m_EntryName, "ConnectBPS", "") != "115200")
        add(FormatText(IDS_BAUD_RATE_NOT, {"115200"}));
    if (m_Dialup.ReadEntryInt(m_EntryName, "IpPrioritizeRemote", 0) != 0)
        add(" - Connection is used as default gateway on remote network");
    return deviations.empty();
}

// Besides answering, this stores the handle and the snapshot that GetServerIpAddress, CheckPort
// and HangUp use later. When nothing matches, the stored values stay unchanged, so a caller must
// go by the result.
bool CRasDialup::FindActiveConnection(dt_dialup_connection& connection)
{
    for (const dt_dialup_connection& active : m_Dialup.EnumConnections())
    {
        if (!EqualIgnoringCase(active.entryName, m_EntryName))
            continue;
        connection = active;
        std::lock_guard<std::mutex> lock(m_ConnectionMutex);
        m_hConnection = active.handle;
        m_ActiveConnection = active;
        return true;
    }
    return false;
}

// Must be called without m_ConnectionMutex held, because it locks it at the end. It does not look
// at m_bHangUpAllowed; only HangUp() does.
void CRasDialup::HangUpConnection(std::uintptr_t handle)
{
    if (handle == 0)
        return;
    if (m_HangUpDelay.count() > 0)
        std::this_thread::sleep_for(m_HangUpDelay);
    m_Dialup.HangUp(handle);
    // The link is gone once its status says so or carries an error.
    for (int poll = 0;
         poll < HANG_UP_STATUS_POLLS && m_Dialup.GetConnectStatus(handle) == CDialup::DIALUP_SUCCESS; ++poll)
        std::this_thread::yield();
    std::lock_guard<std::mutex> lock(m_ConnectionMutex);
    // Another thread may have stored a newer connection during the wait, so the handle is cleared
    // only if it is still the one just closed.
    if (m_hConnection == handle)
        m_hConnection = 0;
}

void CRasDialup::HangUp()
{
    std::uintptr_t handle = 0;
    {
        std::lock_guard<std::mutex> lock(m_ConnectionMutex);
        if (!m_bHangUpAllowed)
            return;
        // The handle is copied and the lock released before the hang-up, which can take long and
        // locks the same non-recursive mutex itself.
        handle = m_hConnection;
    }
    HangUpConnection(handle);
}

// Goes by the system's list of connections and does not contact the device; IsConnectionUsable
// does that.
bool CRasDialup::IsConnected()
{
    dt_dialup_connection connection;
    if (!FindActiveConnection(connection))
        return false;
    std::string port;
    // A USB adapter can be unplugged while its connection is still listed. If the entry's port is
    // gone, the stale connection is closed and reported as not connected. Without a preferred port
    // this check is skipped.
    if (m_bUsbDevice && GetPreferredPort(port) && !IsComPortPresent(port))
    {
        HangUpConnection(connection.handle);
        return false;
    }
    return true;
}

// Stricter than IsConnected: the device's service port must also accept a TCP connection. This can
// block for up to the 5-second probe timeout, and a connection that fails is hung up, so calling
// it is more than a query.
bool CRasDialup::IsConnectionUsable()
{
    dt_dialup_connection connection;
    if (!FindActiveConnection(connection))
        return false;
    std::string port;
    if (m_bUsbDevice && GetPreferredPort(port) && !IsComPortPresent(port))
    {
        {
            std::lock_guard<std::mutex> lock(m_ConnectionMutex);
            m_bHangUpAllowed = true;
        }
        HangUpConnection(connection.handle);
        return false;
    }
    std::string address;
    dt_tcp_probe_result probe;
    if (m_Dialup.GetServerAddress(connection.handle, address) == CDialup::DIALUP_SUCCESS)
        probe = ProbeTcpConnection(address, m_DeviceServicePort, TEST_CONNECTION_TIMEOUT_MS);
    if (probe.connected)
        return true;
    {
        // Permission is granted before the hang-up, so from here on a HangUp() from elsewhere
        // takes effect as well.
        std::lock_guard<std::mutex> lock(m_ConnectionMutex);
        m_bHangUpAllowed = true;
    }
    HangUpConnection(connection.handle);
    return false;
}

// Uses the handle stored by the last lookup or dial and does not search for a connection itself,
// so one of those must have come first.
int CRasDialup::GetServerIpAddress(std::string& address)
{
    std::uintptr_t handle = 0;
    {
        std::lock_guard<std::mutex> lock(m_ConnectionMutex);
        handle = m_hConnection;
    }
    if (handle == 0)
        return CDialup::ERROR_INVALID_HANDLE;
    return m_Dialup.GetServerAddress(handle, address);
}

bool CRasDialup::IsComPortPresent(const std::string& port)
{
    ComPortInfo ports;
    ports.enumeratePorts();
    return std::any_of(ports.GetPorts().begin(), ports.GetPorts().end(),
                       [&](const dt_com_port& present) { return EqualIgnoringCase(present.portName, port); });
}

// Checks in turn that the entry names a port, that the port exists, that no open connection stands
// in the way and that a suitable modem is installed on it. Each failed check tells the user why
// and ends the sequence.
bool CRasDialup::CheckPort()
{
    std::string port;
    const std::uint32_t notAvailable = m_bUsbDevice ? IDS_USB_DEVICE_NOT_AVAILABLE : IDS_DEVICE_NOT_AVAILABLE;
    if (!GetPreferredPort(port))
    {
        ShowMessage(FormatText(notAvailable, {port}), MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    // The port list is rebuilt first, so that a device plugged in or removed since the last look
    // is taken into account.
    forceReinitOfPorts();
    bool found = false;
    for (int i = 0; i < getNoOfCOMPorts() && !found; ++i)
    {
        std::string name, friendly, third;
        found = getCOMPortInfo(i, name, friendly, third) && name == port;
    }
    if (!found)
    {
        ShowMessage(FormatText(notAvailable, {port}), MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    // This call also refreshes m_ActiveConnection, from which the snapshot below is taken. A dead
    // connection has been hung up by then and no longer stands in the way.
    if (IsConnectionUsable())
    {
        std::string preferred;
        GetPreferredDevice(preferred);
        dt_dialup_connection active;
        {
            std::lock_guard<std::mutex> lock(m_ConnectionMutex);
            active = m_ActiveConnection;
        }
        // The open connection runs over another device than the entry now prefers. The result is
        // false whichever answer is given: yes only closes that connection, and a further dial is
        // needed to open the right one.
        if (!EqualIgnoringCase(active.deviceName, preferred))
        {
            dt_message message;
            message.text = FormatText(IDS_OTHER_CONNECTION_ESTABLISHED, {m_EntryName});
            message.buttons = MessageButtons::yes_no;
            message.icon = MessageIcon::warning;
            message.defaultAnswer = MessageAnswer::no;
            if (ShowMessage(message) == MessageAnswer::yes)
            {
                {
                    std::lock_guard<std::mutex> lock(m_ConnectionMutex);
                    m_bHangUpAllowed = true;
                }
                HangUpConnection(active.handle);
            }
            return false;
        }
        // Silent mode drops only this question; the warnings and the question about another device
        // still appear.
        if (!m_bSilent)
        {
            dt_message message;
            message.text = FormatText(IDS_USE_ESTABLISHED_CONNECTION, {m_EntryName});
            message.buttons = MessageButtons::yes_no;
            message.icon = MessageIcon::question;
            message.defaultAnswer = MessageAnswer::no;
            if (ShowMessage(message) != MessageAnswer::yes)
                return false;
        }
    }
    std::string modem;
    if (FindDirectCableModem(port, modem))
        return true;
    ShowMessage(FormatText(IDS_CONNECTION_NOT_INSTALLED, {port}), MessageButtons::ok, MessageIcon::warning);
    return false;
}

// Returns true only with an open connection, whether found or newly dialled. The silent flag has
// to be stored before CheckPort, which reads it, and it stays set for a later ConfigureEntry.
bool CRasDialup::Dial(bool silent)
{
    m_bSilent = silent;
    if (!EntryExists() || !CheckPort())
        return false;
    std::string deviations;
    if (!CheckEntryProperties(deviations))
    {
        if (ShowMessage(FormatText(IDS_NOT_STANDARD_SETTINGS_WARNING, {deviations}), MessageButtons::yes_no,
                        MessageIcon::warning) != MessageAnswer::yes)
            return false;
    }
    // A connection that is already open is reused, and this path leaves the hang-up permission as
    // it was.
    if (IsConnected())
        return true;
    {
        std::lock_guard<std::mutex> lock(m_ConnectionMutex);
        m_bHangUpAllowed = true;
    }
    std::uintptr_t handle = 0;
    const int result = m_Dialup.Dial(m_EntryName, handle);
    if (result == CDialup::DIALUP_SUCCESS)
    {
        {
            std::lock_guard<std::mutex> lock(m_ConnectionMutex);
            m_hConnection = handle;
        }
        // The dial's success is confirmed against the connection list, which also fills
        // m_ActiveConnection for the new link.
        return IsConnected();
    }
    LOG_WARNING_(this) << "Dialling " << m_EntryName << " failed: " << result;
    HangUp();
    return false;
}

// Writes the keys one after another and stops at the first failure; keys written before it stay
// written.
bool CRasDialup::WritePhonebookSettings(const std::string& port, const std::string& device)
{
    const std::pair<const char*, std::string> keys[] = {
        {"PreferredPort", port}, {"PreferredDevice", device}, {"PreferredBps", "115200"},
        {"Port", port},          {"Device", device},          {"ConnectBPS", "115200"},
        {"ms_server", "0"},      {"ShareMsFilePrint", "0"},   {"BindMsNetClient", "0"},
        {"ms_msclient", "0"}};
    bool first = true;
    for (const auto& [key, value] : keys)
    {
        const int result = m_Dialup.WriteEntryKey(m_EntryName, key, value);
        if (result != CDialup::DIALUP_SUCCESS)
        {
            // Denied access shows at the first key, so the explanation is tied to that one; a
            // failure at a later key returns false without a message.
            if (first && result == CDialup::ERROR_ACCESS_DENIED)
                ShowMessage(
                    RpcServicesFromDevice::FormatMessageText(
                        "Cannot update dial-up connection '%s'\nAccess denied for file: %s\n\nDelete this "
                        "dial-up connection in the Network Adapter Settings from Windows and try the "
                        "Connection Settings again.",
                        {m_EntryName, m_Dialup.GetPhonebookPath()}),
                    MessageButtons::ok, MessageIcon::error);
            return false;
        }
        first = false;
    }
    return true;
}

// A working connection is never reconfigured: if it runs over the preferred device it can only be
// accepted as it is, and the given port and device are then ignored. Otherwise a missing entry is
// created first, and new and existing entries alike get the settings written.
bool CRasDialup::ConfigureEntry(const std::string& port, const std::string& device)
{
    if (IsConnectionUsable())
    {
        dt_dialup_connection active;
        {
            std::lock_guard<std::mutex> lock(m_ConnectionMutex);
            active = m_ActiveConnection;
        }
        std::string preferred;
        GetPreferredDevice(preferred);
        if (!EqualIgnoringCase(active.deviceName, preferred))
        {
            ShowMessage(FormatText(IDS_SETTINGS_NOT_POSSIBLE_CONNECTED, {m_EntryName}), MessageButtons::ok,
                        MessageIcon::warning);
            return false;
        }
        if (m_bSilent)
            return true;
        dt_message message;
        message.text = FormatText(IDS_USE_ESTABLISHED_CONNECTION, {m_EntryName});
        message.buttons = MessageButtons::yes_no;
        message.icon = MessageIcon::question;
        message.defaultAnswer = MessageAnswer::no;
        return ShowMessage(message) == MessageAnswer::yes;
    }
    if (!EntryExists())
    {
        dt_dialup_entry_properties properties;
        properties.options = 0x04000208;
        properties.deviceName = device;
        // The name is validated before anything is created, so a refused name leaves the phonebook
        // untouched.
        if (m_Dialup.ValidateEntryName(m_EntryName) != CDialup::DIALUP_SUCCESS ||
            m_Dialup.SetEntryProperties(m_EntryName, properties) != CDialup::DIALUP_SUCCESS)
            return false;
    }
    if (!WritePhonebookSettings(port, device))
        return false;
    std::vector<std::string> usbPorts;
    GetRelayUsbPorts(usbPorts);
    // Keeps the flag in step with the new port, since it selects the message in CheckPort and the
    // unplugged-adapter test in IsConnected.
    m_bUsbDevice = std::find(usbPorts.begin(), usbPorts.end(), port) != usbPorts.end();
    return true;
}

bool CRasDialup::GetRelayUsbPorts(std::vector<std::string>& ports) const
{
    ports.clear();
    ComPortInfo list;
    list.enumeratePorts();
    const auto& names = RelayUsbDeviceNames();
    for (const dt_com_port& port : list.GetPorts())
        if (std::find(names.begin(), names.end(), port.friendlyName) != names.end())
            ports.push_back(port.portName);
    return !ports.empty();
}

bool CRasDialup::IsRelayUsbPort(const std::string& port) const
{
    std::vector<std::string> ports;
    GetRelayUsbPorts(ports);
    return std::find(ports.begin(), ports.end(), port) != ports.end();
}

bool CRasDialup::InstallModem(const std::string& port, std::string& modemName)
{
    const std::filesystem::path program = m_ProgramFolder / MODEM_SETUP_PROGRAM;
    std::string error;
    // The port travels as part of the argument: COM5 gives "/Port=COM5".
    const int exitCode = RunProgram(program, {"/VERYSILENT", "/Port=" + port}, error);
    if (exitCode != 0)
    {
        LOG_WARNING_(this) << "The modem set-up " << program.string() << " for " << port << " ended with "
                           << exitCode << (error.empty() ? "" : ": " + error);
        return false;
    }
    // Exit code 0 alone is not taken as success; the modem must also be found in the registry for
    // this port.
    return FindDirectCableModem(port, modemName);
}

bool CRasDialup::FindModem(const std::string& port, std::string& modemName) const
{
    return FindDirectCableModem(port, modemName);
}

// Takes the first modem that has the direct-cable hardware ID, is attached to exactly this port
// and is set to 115200. On false, modemName keeps its earlier content.
bool CRasDialup::FindDirectCableModem(const std::string& port, std::string& modemName) const
{
    const CRegistryTree tree = m_Modems.Read();
    const dt_registry_key* modems = tree.FindKey(MODEMS_KEY);
    if (modems == nullptr)
        return false;
    for (const dt_registry_key& modem : modems->keys)
    {
        const dt_registry_value* ids = Value(modem, "HardwareID");
        if (ids == nullptr)
            continue;
        std::vector<std::string> list = ids->strings;
        // The hardware ID may be a list or a single string; adding the single one to the list lets
        // one search serve both.
        if (ids->type == RegistryType::string)
            list.push_back(ids->text);
        const bool directCable =
            std::any_of(list.begin(), list.end(),
                        [](const std::string& id) { return id == "PNPC031" || id == "pnpc031"; });
        if (!directCable)
            continue;
        const dt_registry_value* attached = Value(modem, "AttachedTo");
        const dt_registry_value* speed = Value(modem, "BaudRate");
        if (attached == nullptr || attached->text != port || speed == nullptr || speed->number != 115200)
            continue;
        const dt_registry_value* name = Value(modem, "FriendlyName");
        // Without a friendly name the registry key's own name is given, so a match still yields a
        // name.
        modemName = name != nullptr ? name->text : modem.name;
        return true;
    }
    return false;
}
