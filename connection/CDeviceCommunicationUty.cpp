/*
 * Takes a fresh device link through its checks, produces the message and description texts that go
 * with it, and can test whether a serial port is present. CheckConnection is the main path: it
 * connects, reads the device information, compares type and version with the open parameter file,
 * then compares the signature values, and disconnects when a check fails. Reading the device
 * information may itself ask for the local or remote device, set up the secured link and log the
 * client in again, so the value comparison has to come after it. Selection, secure flag and listen
 * address live in the host, which is how one step sees what an earlier one decided.
 */
#include "connection/CDeviceCommunicationUty.h"

#include "connection/CErpcGateway.h"
#include "connection/CRpcServicesFromDevice.h"
#include "connection/CSelectConnectedDeviceList.h"
#include "connection/MessageText.h"
#include "datamodel/CDataModelToHMI.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "platform/ComPortInfo.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace DeviceCommunicationUty
{
namespace
{

using RpcServicesFromDevice::FormatText;

constexpr const char* CHECK_CONNECTION_FUNCTION =
    "DeviceCommunicationUty::CDeviceCommunicationUty::CheckConnection";
constexpr const char* RECONNECT_FUNCTION = "DeviceCommunicationUty::CDeviceCommunicationUty::Reconnect";
constexpr const char* READ_INFO_FUNCTION = "DeviceCommunicationUty::CDeviceCommunicationUty::ReadDeviceInfo";
// The four places are filled in this order: the mismatch text, the entry's path, the model's
// value, the device's value.
constexpr const char* SERVICE_INFO_FORMAT =
    "%s\n\nService Info:\nParameter path:\t\t%s\nValue from local data:\t%s\nCurrent value from device:\t%s";

// The busy bracket of the automatic refresh for the life of an operation.
class CRefreshBracket
{
public:
    // The destructor ends the bracket on every return path of the operation. Copying is deleted
    // because a second object would call EndRefresh twice for one BeginRefresh.
    explicit CRefreshBracket(CDeviceCommunicationHost& host) : m_Host(host) { m_Host.BeginRefresh(); }
    CRefreshBracket(const CRefreshBracket&) = delete;
    CRefreshBracket& operator=(const CRefreshBracket&) = delete;
    ~CRefreshBracket() { m_Host.EndRefresh(); }

private:
    CDeviceCommunicationHost& m_Host;
};

} // namespace

// DeviceName is handed out as the device type and DeviceID as the serial number. ReadDeviceInfo
// calls this again after the local/remote choice, so the second answer replaces the first in the
// outputs and in the host.
void CDeviceCommunicationUty::TakeDeviceIdentity(const RpcServicesFromDevice::DeviceInfo& info,
                                                 std::string& deviceVersion, std::string& deviceType,
                                                 std::string& serialNumber)
{
    deviceVersion = info.DeviceVersion;
    deviceType = info.DeviceName;
    serialNumber = info.DeviceID;
    m_Host.SetConnectedDeviceIdentity(info.DeviceName, info.DeviceID);
    m_Host.SetProductLine(info.ProductLine);
}

// The outputs are filled from the first answer on, so a false return can leave them set; callers
// must go by the result alone.
bool CDeviceCommunicationUty::ReadDeviceInfo(std::string& deviceVersion, std::string& deviceType,
                                             std::string& serialNumber)
{
    const CRefreshBracket busy(m_Host);
    RpcServicesFromDevice::CRpcServicesFromDevice& client = m_Host.GetRpcServices();
    RpcServicesFromDevice::DeviceInfo info;
    if (!client.GetDeviceInfo(info))
        return false;
    TakeDeviceIdentity(info, deviceVersion, deviceType, serialNumber);
    bool remote = false;
    if (info.RoutingSupported && !m_Host.IsSilent())
    {
        // This has to be a copy: ChooseConnectedDevice changes the host's selection in place, and
        // a reference would hide the change tested below.
        const ConnectedDeviceSelection before = m_Host.GetDeviceSelection();
        if (!ChooseConnectedDevice())
            return false;
        if (!client.GetDeviceInfo(info))
            return false;
        TakeDeviceIdentity(info, deviceVersion, deviceType, serialNumber);
        remote = m_Host.GetDeviceSelection().m_bRemote;
        // The secure link leads to the other device: it is set up again for the chosen one.
        if (remote != before.m_bRemote && m_Host.IsSecureConnection())
            StopSecureConnection();
    }
    // Stopping the link above clears the host's secure flag, so a changed choice passes this test
    // again in the same call. Switching from local to remote on a secured link, for example, stops
    // the old link and then calls SecureConnect with remote true. A link that was already secure
    // and keeps its target is left alone, and secured stays false.
    bool secured = false;
    if (!info.SecurityVersion.empty() && !m_Host.IsSecureConnection() &&
        m_Host.GetConnectionType() != "ModbusTcpIpGateway")
    {
        if (!SecureConnect(remote, info.SecurityVersion))
            return false;
        secured = true;
    }
    // A device that is not logged in after the client was re-pointed serves no further call.
    if ((secured || info.RoutingSupported) && !ReconnectRpcClient(remote))
    {
        Log::Write(Log::Severity::error, this, READ_INFO_FUNCTION,
                   "The login after re-pointing the client at the device failed");
        return false;
    }
    return true;
}

// An earlier choice is reused without asking, except while receiving, when the user is asked each
// time. Cancelling returns false and leaves the stored selection as it was.
bool CDeviceCommunicationUty::ChooseConnectedDevice()
{
    ConnectedDeviceSelection& selection = m_Host.GetDeviceSelection();
    if (selection.m_bChosen && !m_Host.IsReceiving())
        return true;
    CSelectConnectedDeviceList list(CSelectConnectedDeviceList::MODE_LOCAL_OR_REMOTE,
                                    m_Host.GetTransferKind());
    // The order of these two calls matters: index 0 is the local device and index 1 the remote
    // one, which is what the test on selectedIndex relies on.
    list.AddDevice(LoadString(IDS_LOCAL_DEVICE), "");
    list.AddDevice(LoadString(IDS_REMOTE_DEVICE), "");
    if (m_Host.SelectConnectedDevice(list) < 0)
        return false;
    selection.m_bRemote = list.selectedIndex == 1;
    selection.m_strStatus =
        selection.m_bRemote
            ? RpcServicesFromDevice::FormatMessageText(" (%s)", {LoadString(IDS_REMOTE_DEVICE)})
            : std::string();
    selection.m_bChosen = true;
    return true;
}

// With the secure flag set, the client is pointed at the proxy's listen address and port instead
// of the device, so SecureConnect must have stored that address first. Without it, the device's
// own address goes with port 0. The result is that of the login.
bool CDeviceCommunicationUty::ReconnectRpcClient(bool remote)
{
    RpcServicesFromDevice::CRpcServicesFromDevice& client = m_Host.GetRpcServices();
    if (m_Host.IsSecureConnection())
        client.Connect("PPP-TlsProxy", m_Host.GetTlsListenAddress(), remote, m_Host.GetTlsProxyPort());
    else
    {
        const std::string type = m_Host.GetConnectionType();
        client.Connect(type, m_Host.GetDeviceIpAddresse(type), remote, 0);
    }
    return client.Login();
}

bool CDeviceCommunicationUty::CheckConnection()
{
    Log::Write(Log::Severity::debug, nullptr, CHECK_CONNECTION_FUNCTION,
               "connect, check device version, If not valid version, disconnect immediately.");
    if (!m_Host.Connect())
        return false;
    // The identity check runs only after type and version fit. If either check fails, the link
    // opened above is closed again; a failed Connect returns earlier, without Disconnect.
    if (CheckDeviceTypeAndVersion() && CheckDeviceIdentity())
        return true;
    m_Host.Disconnect();
    return false;
}

bool CDeviceCommunicationUty::Reconnect()
{
    if (ShowMessage(LoadString(IDS_ONLY_FROM_CONNECTED_DEVICE), MessageButtons::yes_no,
                    MessageIcon::question) != MessageAnswer::yes)
        return false;
    const bool state = CheckConnection();
    // The access control configuration is loaded whether or not the check succeeded; only
    // declining the question skips it.
    m_Host.GetParameterfileUtilities().LoadAccessControlConfig();
    Log::Write(Log::Severity::debug, nullptr, RECONNECT_FUNCTION,
               std::string("state: ") + (state ? "1" : "0"));
    return state;
}

bool CDeviceCommunicationUty::CheckDeviceTypeAndVersion()
{
    std::string version, type, serial;
    if (!ReadDeviceInfo(version, type, serial))
        return false;
    // Here device and versionContent come from the open file, type and version from the connected
    // device. A missing model or header fails without a message.
    const CDataModelToHMI* model = m_Host.GetDataModel();
    std::string device, versionContent, syntax;
    if (model == nullptr || !model->GetParameterFileHeader(device, versionContent, syntax))
        return false;
    // Both comparisons are exact, so "1.2" and "1.20" count as different. The type is tested
    // first, and a mismatch there returns before the version is looked at, so one message at most
    // appears.
    if (type != device)
    {
        ShowMessage(FormatText(IDS_INVALID_FILE_DEVICE_TYPE, {device, type}), MessageButtons::ok,
                    MessageIcon::warning);
        return false;
    }
    if (version != versionContent)
    {
        ShowMessage(FormatText(IDS_INVALID_FILE_DEVICE_VERSION, {versionContent, version}),
                    MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    return true;
}

bool CDeviceCommunicationUty::CheckDeviceIdentity()
{
    // The gateway gets the current model before the first value is requested below.
    if (m_Host.GetConnectionType() == "ZU Line (V2)")
        m_Host.GetErpcGateway().SetDataModel(m_Host.GetDataModel());
    std::vector<dt_value_entry> entries;
    std::vector<std::string> values;
    if (!ReadValuesFromDevice(VALUES_SIGNATURE, entries, values))
        return false;
    // The loop indexes values by entry, so a short answer must be refused here. Surplus values are
    // ignored.
    if (values.size() < entries.size())
        return false;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (entries[i].value == values[i])
            continue;
        // The first difference ends the check with one message. CompareTypeCodes makes a second
        // read from the device to pick the text: equal type codes get the "identical but not
        // matching" wording, different ones are both shown.
        std::string local, device;
        std::string text = CompareTypeCodes(local, device)
                               ? LoadString(IDS_TYPECODE_IDENTICAL_BUT_NOT_MATCHING)
                               : FormatText(IDS_TYPE_MISMATCH, {device, local});
        if (m_Host.IsServiceInfoMode())
            text = RpcServicesFromDevice::FormatMessageText(
                SERVICE_INFO_FORMAT, {text, entries[i].path, entries[i].value, values[i]});
        ShowMessage(text, MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    return true;
}

// Without a complete answer the device's type code stays empty and so equals only an empty local
// one.
bool CDeviceCommunicationUty::CompareTypeCodes(std::string& localTypeCode, std::string& deviceTypeCode)
{
    deviceTypeCode.clear();
    const CDataModelToHMI* model = m_Host.GetDataModel();
    localTypeCode = model != nullptr ? model->GetTypeCode() : std::string();
    std::vector<dt_value_entry> entries;
    std::vector<std::string> values;
    // Only a complete answer makes a type code; positions of another entry would make a wrong one.
    if (model != nullptr && ReadValuesFromDevice(VALUES_TYPE_CODE, entries, values) &&
        values.size() == entries.size())
    {
        // The entries keep the model's paths and take over the device's values, so the same model
        // builds the type code from the device's data.
        for (std::size_t i = 0; i < entries.size(); ++i)
            entries[i].value = values[i];
        deviceTypeCode = model->BuildTypeCode(entries);
    }
    return localTypeCode == deviceTypeCode;
}

// With port 3 and Modbus in use, the TML3SL branch gives "TML3/SL/ZUP: COM3, Modbus". PPP without
// a preferred port gives an empty text, and types not named here are described by the device's
// address.
std::string CDeviceCommunicationUty::GetConnectionDescription()
{
    const std::string type = m_Host.GetConnectionType();
    if (type == "PPP")
    {
        const std::string port = m_Host.GetDialupPreferredPort();
        return port.empty() ? std::string() : FormatText(IDS_SERIAL_USB_CONNECTION, {port});
    }
    if (type == "TML3SL")
        return RpcServicesFromDevice::FormatMessageText("TML3/SL/ZUP: COM%d",
                                                        {std::to_string(m_Host.GetTml3SlComPort())}) +
               (m_Host.IsTml3SlModbusUsed() ? ", Modbus" : "");
    if (type == "ZU Line (V2)")
        return RpcServicesFromDevice::FormatMessageText("ZU Line (V2): COM%d",
                                                        {std::to_string(m_Host.GetZuLineV2ComPort())});
    return m_Host.GetDeviceIpAddresse(type);
}

// Codes 3 and 7 share the fault text. Values outside 0 to 7, such as NOTHING_TO_SEND (-1), get the
// unknown text.
std::string CDeviceCommunicationUty::GetServiceResultText(int code)
{
    switch (code)
    {
    case 0:
        return LoadString(IDS_RESULT_SEND_REQUEST);
    case 1:
        return LoadString(IDS_RESULT_SUCCESSFUL_RESPONSE);
    case 2:
        return LoadString(IDS_RESULT_TIMEOUT);
    case 3:
    case 7:
        return LoadString(IDS_RESULT_FAULT_RESPONSE);
    case 4:
        return LoadString(IDS_RESULT_USER_ABORT);
    case 5:
        return LoadString(IDS_RESULT_NO_RESPONSE);
    case 6:
        return LoadString(IDS_RESULT_DISCONNECTED);
    default:
        return LoadString(IDS_RESULT_UNKNOWN);
    }
}

// The ports are enumerated anew on each call into a local object, so the answer follows ports that
// come and go. Port number 4 is looked up as "COM4".
bool CDeviceCommunicationUty::IsZuLineComPortPresent()
{
    const std::string name = "COM" + std::to_string(m_Host.GetZuLineV2ComPort());
    ComPortInfo ports;
    ports.enumeratePorts();
    return ports.FindPort(name) != nullptr;
}

} // namespace DeviceCommunicationUty
