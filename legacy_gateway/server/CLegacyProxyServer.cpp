/*
 * Answers the device-service calls by translating XML-RPC parameters into requests on the one
 * session and its answers back into wire values. The constructor pairs each method descriptor with
 * a free function, and CLegacyMethod hands that function the session at call time. Most failures
 * leave through Fail as a fault, but SetValue describes a refused entry in its result and
 * GetDisturbanceInfo answers with an empty list. A record download spans several calls, open, read
 * and close, and the session carries the chosen record between them.
 */
#include "legacy_gateway/server/CLegacyProxyServer.h"

#include "legacy_gateway/CLegacyRelayProxy.h"
#include "platform/Log.h"
#include "platform/xmlrpc/XmlRpcException.h"
#include "platform/xmlrpc/XmlRpcPeerUser.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <sstream>
#include <string>

namespace
{

using XmlRpc::XmlRpcValue;

// Puts the text into the result as well as into the exception. It does not return, so callers need
// no return statement behind it.
[[noreturn]] void Fail(XmlRpcValue& result, const std::string& text)
{
    result = text;
    throw XmlRpc::XmlRpcException(text, -1);
}

// Parameters that are not an array count as none, so the handlers can check the count before they
// index.
int ParameterCount(const XmlRpcValue& params)
{
    return params.getType() == XmlRpcValue::TypeArray ? params.size() : 0;
}

// The blank-separated words of a text.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// A method whose execute is a function of the session.
class CLegacyMethod : public XmlRpc::XmlRpcServerMethod
{
public:
    using Body = std::function<void(CLegacyRelayProxy&, XmlRpcValue&, XmlRpcValue&)>;
    // The base class receives the wire name and the server; the body is kept here and runs on each
    // execute.
    CLegacyMethod(const RpcServiceDescriptor& descriptor, CLegacyProxyServer& server, Body body)
        : XmlRpcServerMethod(descriptor.GetMethodName(), &server), m_Server(server), m_Body(std::move(body))
    {
    }
    void execute(XmlRpcValue& params, XmlRpcValue& result) override
    {
        m_Body(m_Server.Session(), params, result);
    }

private:
    CLegacyProxyServer& m_Server;
    Body m_Body;
};

// Registered for both Login and Logout: it answers true and leaves the session as it is.
void Login(CLegacyRelayProxy&, XmlRpcValue&, XmlRpcValue& result)
{
    result = true;
}

void GetDeviceInfo(CLegacyRelayProxy& session, XmlRpcValue&, XmlRpcValue& result)
{
    const std::string identification = session.ReadIdentification(session.GetSlaveAddress());
    // An empty identification must not reach the lookup, which returns its input when no row
    // matches. For the same reason an identification not in the table becomes the device name
    // itself.
    const std::string name =
        identification.empty() ? std::string() : CLegacyRelayProxy::LookUpModelName(identification);
    // The name is stored even when it is empty, so a failed identification also replaces the name
    // of an earlier call.
    session.SetModelName(name);
    result["ServicesVersion"] = "1.30";
    result["DeviceVersion"] = identification;
    result["DeviceName"] = name;
    result["DeviceID"] = "";
}

// Each parameter is a text whose first word is the value key; further words are ignored. The texts
// come back in the order of the parameters, and one failed read fails the whole call, so no
// partial list is returned. Without parameters the answer is an empty array.
void GetValue(CLegacyRelayProxy& session, XmlRpcValue& params, XmlRpcValue& result)
{
    XmlRpcValue::ValueArray values;
    const int count = ParameterCount(params);
    for (int i = 0; i < count; ++i)
    {
        const std::vector<std::string> words = Words(params[i].asString());
        std::string text;
        std::string error;
        if (words.empty() || !session.ReadValue(words[0], text, error))
            Fail(result, "General Read failure!");
        values.emplace_back(text);
    }
    result = XmlRpcValue(std::move(values));
}

// Each entry of Data holds key, value and set number, separated by blanks. Entries are written in
// order and the first refusal ends the call with Result "2" and that entry's words; those before
// it stay written and those after it are not tried. Result "0" means that no entry was refused.
void SetValue(CLegacyRelayProxy& session, XmlRpcValue& params, XmlRpcValue& result)
{
    if (ParameterCount(params) < 1)
        Fail(result, "Invalid number of arguments!");
    // The cast selects the const lookup, which treats the request's parameters as read-only.
    const XmlRpcValue& data = static_cast<const XmlRpcValue&>(params[0])["Data"];
    const XmlRpcValue::ValueArray& entries = data.asArray();
    for (const XmlRpcValue& entry : entries)
    {
        std::vector<std::string> words = Words(entry.asString());
        // Pads a short entry with empty words, so that indexes 0 to 2 exist below; an entry
        // without a key is then refused before the session is asked.
        words.resize(std::max<std::size_t>(words.size(), 3));
        std::string error;
        if (words[0].empty() || !session.WriteValue(words[0], words[1], error))
        {
            result["Result"] = "2";
            result["ValueKey"] = words[0];
            result["Value"] = words[1];
            result["Set#"] = words[2];
            if (session.GetPasswordState() == CLegacyRelayProxy::PASSWORD_REFUSED)
                result["SetValueError"] = "1";
            // The device's own reason, where it gave one, follows the fixed text.
            result["ErrorDetails"] =
                error.empty() ? std::string("Set value fails") : "Set value fails: " + error;
            return;
        }
    }
    result["Result"] = "0";
}

void CheckPassword(CLegacyRelayProxy& session, XmlRpcValue& params, XmlRpcValue& result)
{
    if (ParameterCount(params) != 1)
        Fail(result, "Invalid number of arguments!");
    result = session.CheckPassword(params[0].asString());
}

// The wire name is served, but the answer is false and neither session nor device is involved.
void ChangePassword(CLegacyRelayProxy&, XmlRpcValue&, XmlRpcValue& result)
{
    result = false;
}

void GetTime(CLegacyRelayProxy& session, XmlRpcValue&, XmlRpcValue& result)
{
    std::tm time{};
    if (!session.GetDeviceTime(time))
        Fail(result, "Could not read the device time!");
    XmlRpcValue::DateTime stamp;
    // std::tm counts years from 1900 and months from 0, the wire stamp uses calendar numbers:
    // tm_year 124 and tm_mon 0 become 2024 and 1. SetTime does the reverse.
    stamp.year = time.tm_year + 1900;
    stamp.month = time.tm_mon + 1;
    stamp.day = time.tm_mday;
    stamp.hour = time.tm_hour;
    stamp.minute = time.tm_min;
    stamp.second = time.tm_sec;
    result = stamp;
}

void SetTime(CLegacyRelayProxy& session, XmlRpcValue& params, XmlRpcValue& result)
{
    if (ParameterCount(params) != 1)
        Fail(result, "Invalid number of arguments!");
    const XmlRpcValue::DateTime& stamp = params[0].asDateTime();
    std::tm time{};
    time.tm_year = stamp.year - 1900;
    time.tm_mon = stamp.month - 1;
    time.tm_mday = stamp.day;
    time.tm_hour = stamp.hour;
    time.tm_min = stamp.minute;
    time.tm_sec = stamp.second;
    result = session.SetDeviceTime(time);
}

// "yyyymmddhhmmssfff" of a record: its clock stamp natively, its trigger time text on Modbus
// ("dd/mm/yyyy,hh:mm:ss.fff"; a text of another length keeps the previous record's time).
struct dt_record_time
{
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

dt_record_time RecordTime(const dt_legacy_record_entry& entry, bool modbus, const dt_record_time& previous)
{
    dt_record_time time;
    if (modbus)
    {
        const std::string& text = entry.triggerTime;
        // The fixed offsets below hold only for the 23-character form. For the first listed record
        // previous is still all zeros.
        if (text.size() != 23)
            return previous;
        // strtoul stops at the separator behind each group, and base 10 keeps "08" from being read
        // as octal.
        const auto at = [&](std::size_t i)
        { return static_cast<unsigned>(std::strtoul(text.c_str() + i, nullptr, 10)); };
        time = {at(6), at(3), at(0), at(11), at(14), at(17), at(20)};
        return time;
    }
    const auto& c = entry.clock;
    // Low byte first, and the count covers the whole minute: 0x39, 0x30 is 12345, which gives 12
    // seconds and 345 milliseconds.
    const unsigned milliseconds = c[0] | c[1] << 8;
    return {static_cast<unsigned>(c[6] | c[7] << 8),
            c[5],
            c[4],
            c[3],
            c[2],
            milliseconds / 1000,
            milliseconds % 1000};
}

void GetDisturbanceInfo(CLegacyRelayProxy& session, XmlRpcValue&, XmlRpcValue& result)
{
    // Set before the table is read, so a failed read or a device without records yields an empty
    // list instead of a fault.
    result = XmlRpcValue(XmlRpcValue::ValueArray());
    bool found = false;
    if (session.ReadRecorderTable(session.GetSlaveAddress(), found) != 0 || !found)
        return;
    const dt_legacy_recorder_block& block = session.GetRecorderBlock(session.GetSlaveAddress());
    XmlRpcValue::ValueArray records;
    dt_record_time time;
    for (int n = 1; n <= 9; ++n)
    {
        const dt_legacy_record_entry& entry = block.records[static_cast<std::size_t>(n)];
        if (!entry.present)
            continue;
        // time holds the stamp of the last record listed, which RecordTime may hand back for this
        // one.
        time = RecordTime(entry, session.IsModbus(), time);
        char stamp[40];
        // The remainders keep each number within its width, so the stamp has 17 digits even for
        // odd device data; a month byte of 255 prints as 55.
        std::snprintf(stamp, sizeof stamp, "%04u%02u%02u%02u%02u%02u%03u", time.year % 10000,
                      time.month % 100, time.day % 100, time.hour % 100, time.minute % 100, time.second % 100,
                      time.millisecond % 1000);
        // Numbers that were not found leave their elements empty.
        records.resize(static_cast<std::size_t>(n));
        // The position is tied to the record number: with records 2 and 5 present the array has
        // five elements, filled at indexes 1 and 4.
        XmlRpcValue& element = records[static_cast<std::size_t>(n - 1)];
        element["RecordNumber"] = std::to_string(n);
        element["Filename"] = std::to_string(n);
        element["Compressed"] = false;
        element["Time"] = stamp;
    }
    result = XmlRpcValue(std::move(records));
}

// Filename is the record number as text, the form GetDisturbanceInfo hands out; atoi turns text
// without a leading number into 0. The session prepares the download and supplies the name
// returned as the handle.
void OpenDisturbanceDataForRead(CLegacyRelayProxy& session, XmlRpcValue& params, XmlRpcValue& result)
{
    if (ParameterCount(params) < 1)
        Fail(result, "Invalid number of arguments!");
    const std::string filename = static_cast<const XmlRpcValue&>(params[0])["Filename"].asString();
    std::string name;
    std::string reason;
    if (!session.PrepareRecordDownload(std::atoi(filename.c_str()), name, reason))
        Fail(result, "Could not open disturbance data file '" + filename + "' for read!\n" + reason);
    result["ResourceHandle"] = name;
}

// Takes no handle from the parameters: the session downloads the record it was prepared for by the
// open call. The result carries no record data, and ReadCount is the fixed text "0".
void ReadDisturbanceData(CLegacyRelayProxy& session, XmlRpcValue&, XmlRpcValue& result)
{
    if (!session.DownloadRecord())
        Fail(result, "Could not read disturbance data !");
    result["ReadCount"] = "0";
}

void CloseDisturbanceData(CLegacyRelayProxy& session, XmlRpcValue&, XmlRpcValue& result)
{
    session.ReleaseRecordName();
    result = true;
}

// Deletes all records of the device, whatever record the parameters name.
void DeleteDisturbanceData(CLegacyRelayProxy& session, XmlRpcValue&, XmlRpcValue& result)
{
    result = session.DeleteAllRecords();
}

} // namespace

// The descriptors come from the service group members, which are constructed before this body
// runs. A new service needs a handler above and one add line here.
CLegacyProxyServer::CLegacyProxyServer(CLegacyRelayProxy& session) : m_Session(session)
{
    const auto add = [this](const RpcServiceDescriptor& descriptor, CLegacyMethod::Body body)
    { m_Methods.push_back(std::make_unique<CLegacyMethod>(descriptor, *this, std::move(body))); };
    add(m_Connection.Login, Login);
    add(m_Connection.Logout, Login);
    add(m_Connection.GetDeviceInfo, GetDeviceInfo);
    add(m_Value.GetValue, GetValue);
    add(m_Value.SetValue, SetValue);
    add(m_Password.CheckPassword, CheckPassword);
    add(m_Password.ChangePassword, ChangePassword);
    add(m_Recorder.GetDisturbanceInfo, GetDisturbanceInfo);
    add(m_Recorder.OpenDisturbanceDataForRead, OpenDisturbanceDataForRead);
    add(m_Recorder.ReadDisturbanceData, ReadDisturbanceData);
    add(m_Recorder.CloseDisturbanceData, CloseDisturbanceData);
    add(m_Recorder.DeleteDisturbanceData, DeleteDisturbanceData);
    add(m_Time.GetTime, GetTime);
    add(m_Time.SetTime, SetTime);
    enableIntrospection(true);
    setAcceptCheck(&XmlRpc::IsConnectionOfThisUser);
}

CLegacyProxyServer::~CLegacyProxyServer()
{
    // The methods hold a reference to this server, so they are destroyed while its other members
    // and its base still exist.
    m_Methods.clear();
}
