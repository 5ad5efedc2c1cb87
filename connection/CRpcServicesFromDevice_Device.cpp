// Device information, login and the password checks of the device service client.
#include "connection/CRpcServicesFromDevice.h"

#include "connection/MessageText.h"
#include "connection/RpcReplyReader.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace RpcServicesFromDevice
{
namespace
{

// The function names for the log records, followed by the newest services version this program
// works with.
constexpr const char* DEVICE_INFO_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::GetDeviceInfo";
constexpr const char* CHECK_PASSWORD_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::CheckPassword";
constexpr const char* CHANGE_PASSWORD_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::ChangePassword";
constexpr const char* NEWEST_SUPPORTED_SERVICES = "2.0";

// The wait cursor for the lifetime of a short call.
class CWaitCursor
{
public:
    // Switches the cursor on here and off in the destructor, so every return path of the caller
    // restores it. Copying is deleted because a destroyed copy would switch the cursor off too
    // early.
    explicit CWaitCursor(CRpcServicesHost& host) : m_Host(host) { m_Host.SetWaitCursor(true); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor() { m_Host.SetWaitCursor(false); }

private:
    CRpcServicesHost& m_Host;
};

} // namespace

// Compares the versions as decimal numbers, not part by part: "1.5" reaches "1.40", while "1.10"
// does not. Until a device has reported its version m_ServicesVersion is 0, so a positive
// threshold is not reached.
bool CRpcServicesFromDevice::ServicesAtLeast(const char* threshold) const
{
    return m_ServicesVersion >= RpcReplyReader::LeadingDecimal(threshold);
}

// Fills info member by member while reading the reply, so after a false result it may be partly
// filled. The stored copy, the feature flags, the recorder caches and the service revisions change
// only once the whole reply has been read.
bool CRpcServicesFromDevice::GetDeviceInfo(DeviceInfo& info)
{
    // A call still in progress would make the new one end as busy, so it is aborted first.
    AbortCallInProgress();
    const std::string method = m_Connection.GetDeviceInfo.GetMethodName();
    XmlRpc::XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, XmlRpc::XmlRpcValue(), result, code))
        return false;
    try
    {
        using namespace RpcReplyReader;
        const XmlRpc::XmlRpcValue& reply = Struct(result);
        info.DeviceVersion = String(reply, "DeviceVersion");
        info.DeviceName = String(reply, "DeviceName");
        info.DeviceID = String(reply, "DeviceID");
        info.ServicesVersion = String(reply, "ServicesVersion");
        m_ServicesVersion = LeadingDecimal(info.ServicesVersion);
        // The limit itself is still supported: 2.0 passes, 2.1 shows the message and ends the
        // operation.
        if (m_ServicesVersion > LeadingDecimal(NEWEST_SUPPORTED_SERVICES))
        {
            const std::string application = LoadString(IDS_APP_TITLE);
            ShowMessage(
                FormatMessageText(LoadString(IDS_DEVICE_NO_LONGER_SUPPORTED), {application, application}),
                MessageButtons::ok);
            return false;
        }
        // A reply without a build number is not refused; the fixed text takes its place.
        info.BuildNumber =
            Has(reply, "BuildNumber") ? String(reply, "BuildNumber") : BUILD_NUMBER_NOT_AVAILABLE;
        info.SlvpVersion = String(reply, "SlvpVersion");
        info.AccessControlVersion = String(reply, "AccessControlVersion");
        info.RemoteControlVersion = String(reply, "RemoteControlVersion");
        // Codes separated by single blanks: two blanks give an empty code, a blank at the end none.
        info.InstalledLanguages = CDataModelToHMI::SplitAtBlanks(String(reply, "InstalledLanguages"));
        info.RoutingSupported = Has(reply, "RoutingSupported");
        info.SecurityVersion = String(reply, "SecurityVersion");
        info.ProductLine = String(reply, "ProductLine");
        // The member is optional, so its presence is tested before it is read. A missing member
        // and a 0 both mean no alarm recorder.
        const bool alarmRecorder = Has(reply, "AlarmRecorder") && Int(reply, "AlarmRecorder") != 0;

        // ServicesAtLeast reads m_ServicesVersion, so the flags must be set after its assignment
        // above. A device with version 1.50 gets the 1.40 flag but not the 1.70 one.
        m_bServices140 = ServicesAtLeast("1.40");
        m_bAlarmRecorder = alarmRecorder;
        m_bServices170 = ServicesAtLeast("1.70");
        m_DeviceInfo = info;
        // The recorder caches belong to one device.
        m_EventRecordCache.clear();
        m_FaultDetailsCache.clear();
        SetServiceRevisions(m_ServicesVersion);
        return true;
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, DEVICE_INFO_FUNCTION, method, e);
    }
    return false;
}

// Does not abort a call in progress, unlike the password methods: a busy client makes the login
// fail. Success needs both a completed call and a boolean true in the reply.
bool CRpcServicesFromDevice::Login()
{
    // IsCallOk is read by the connection-state thread, so the outcome of an earlier failed call is
    // cleared before the login starts.
    m_bExecuteOk = true;
    m_Host.SetLastCallResult(RPC_OK);
    const CWaitCursor wait(m_Host);
    XmlRpc::XmlRpcValue result;
    int code = 0;
    // A fifth of the default time-out: 30000 gives 6000. The lower bound of 0 keeps a negative
    // setting from becoming a huge unsigned wait. A default below 5 gives 0, which
    // CreateThread_RPC_Execute takes as the default time-out.
    const unsigned timeout = static_cast<unsigned>(std::max(m_DefaultTimeout, 0) / 5);
    return CreateThread_RPC_Execute(m_Connection.Login.GetMethodName(), XmlRpc::XmlRpcValue(), result, code,
                                    timeout) &&
           CheckBooleanResult(result);
}

// Waits and judges the reply as Login does, but leaves the recorded state of the last call alone
// until its own call runs.
bool CRpcServicesFromDevice::Logout()
{
    const CWaitCursor wait(m_Host);
    XmlRpc::XmlRpcValue result;
    int code = 0;
    const unsigned timeout = static_cast<unsigned>(std::max(m_DefaultTimeout, 0) / 5);
    return CreateThread_RPC_Execute(m_Connection.Logout.GetMethodName(), XmlRpc::XmlRpcValue(), result, code,
                                    timeout) &&
           CheckBooleanResult(result);
}

// The parameters go by position: the password first, then the category, which is left out when
// empty, so the device gets an array of one or two elements. code tells how the call ended, not
// whether the password was right.
bool CRpcServicesFromDevice::CheckPassword(const std::string& password, const std::string& category,
                                           int& code, int& number)
{
    AbortCallInProgress();
    XmlRpc::XmlRpcValue params;
    params[0] = password;
    if (!category.empty())
        params[1] = category;
    return CallPasswordMethod(m_Password.CheckPassword, params, code, number, CHECK_PASSWORD_FUNCTION);
}

// The outcome code of the call is not handed on, so the caller sees only the result and number.
// The order old, new, category is fixed by position.
bool CRpcServicesFromDevice::ChangePassword(const std::string& oldPassword, const std::string& newPassword,
                                            const std::string& category, int& number)
{
    AbortCallInProgress();
    XmlRpc::XmlRpcValue params;
    params[0] = oldPassword;
    params[1] = newPassword;
    if (!category.empty())
        params[2] = category;
    int code = 0;
    return CallPasswordMethod(m_Password.ChangePassword, params, code, number, CHANGE_PASSWORD_FUNCTION);
}

// Reads both reply forms: a boolean is the answer itself, and a text is accepted only when its
// number is 0. "0" gives true, while "30" gives false with number 30.
bool CRpcServicesFromDevice::CallPasswordMethod(const RpcServiceDescriptor& method,
                                                const XmlRpc::XmlRpcValue& params, int& code, int& number,
                                                const char* function)
{
    // number also stays 0 when the call fails or the device answers false, so 0 alone does not
    // mean accepted; the return value decides.
    number = 0;
    const std::string name = method.GetMethodName();
    XmlRpc::XmlRpcValue result;
    {
        // The inner block ends the wait cursor as soon as the call returns, before the reply is
        // examined.
        const CWaitCursor wait(m_Host);
        if (!CreateThread_RPC_Execute(name, params, result, code))
            return false;
    }
    switch (result.getType())
    {
    case XmlRpc::XmlRpcValue::TypeBoolean:
        return CheckBooleanResult(result);
    case XmlRpc::XmlRpcValue::TypeString:
        // A text that holds no number says nothing about the password: it is a refusal.
        if (!RpcReplyReader::LeadingInteger(result.asString(), number))
        {
            Log::Write(Log::Severity::error, this, function,
                       "Reply of " + name + " holds no number: refused");
            return false;
        }
        return number == 0;
    default:
        Log::Write(Log::Severity::error, this, function,
                   "Reply of " + name + " refused: reply is " +
                       XmlRpc::XmlRpcValue::typeName(result.getType()));
        return false;
    }
}

} // namespace RpcServicesFromDevice
