// A device's replies are outside input: the input is read as the XML-RPC value of a reply, and every
// device service of the client is called with that value as the reply to each of its calls (the
// device information first, so that the value can also choose the services version). Whatever the
// value holds, each service takes it or refuses it, and every transfer ends within its limits.
// With FUZZ_DEVICE_REPLIES_SEEDS naming a folder, a sound reply of each kind is written there first.
#include "CFakeRpcServicesHost.h"
#include "FuzzSupport.h"
#include "SampleParameterDocument.h"

#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ZlibHelpers.h"
#include "platform/xmlrpc/XmlRpcMessage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace RpcServicesFromDevice;
using XmlRpc::XmlRpcValue;

namespace
{

// Answers every call with the one reply; no call reaches a network.
class CReplyingClient : public CRpcServicesFromDevice
{
public:
    CReplyingClient(CRpcServicesHost& host, const XmlRpcValue& reply)
        : CRpcServicesFromDevice(host), m_Reply(reply)
    {
    }
    bool CreateThread_RPC_Execute(const std::string&, const XmlRpcValue&, XmlRpcValue& result, int& code,
                                  unsigned) override
    {
        result = m_Reply;
        code = RPC_OK;
        return true;
    }

private:
    const XmlRpcValue& m_Reply;
};

CDataModelToHMI& SampleRelay()
{
    static CDataModelToHMI model;
    static const bool loaded = []
    {
        const std::string text = SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm");
        dt_load_result result;
        std::string device;
        return model.LoadDeviceModel(text, result) &&
               model.LoadParameterFile(SampleParameterDocument::BuildText(text), device).code ==
                   LoadCode::document_of_device;
    }();
    if (!loaded)
        std::abort();
    return model;
}

const std::string LOCATION = "/root/MDM/Device/General/Location";

XmlRpcValue Struct(std::vector<std::pair<std::string, XmlRpcValue>> members)
{
    XmlRpcValue::ValueStruct value;
    for (auto& [name, member] : members)
        value[name] = std::move(member);
    return XmlRpcValue(std::move(value));
}

XmlRpcValue Array(std::vector<XmlRpcValue> elements)
{
    return XmlRpcValue(XmlRpcValue::ValueArray(std::move(elements)));
}

XmlRpcValue Binary(const std::string& bytes)
{
    return XmlRpcValue(XmlRpcValue::BinaryData(bytes.begin(), bytes.end()));
}

// A sound reply of each kind the services read.
std::vector<std::pair<std::string, XmlRpcValue>> SoundReplies()
{
    std::string compressed;
    ZlibCompress("<?xml version=\"1.0\"?><slvp/>", compressed);
    const XmlRpcValue record = Struct({{"RecordNumber", "7"},
                                       {"Time", "2024-03-05 14:04:59.123"},
                                       {"Counter", "3"},
                                       {"EntryCount", "2"},
                                       {"ValueKey", "1234"},
                                       {"Value", "17 A"},
                                       {"Result", "1"}});
    return {
        {"device-info", Struct({{"DeviceVersion", "1.20"},
                                {"DeviceName", "KSR-F400"},
                                {"DeviceID", "SN0001234"},
                                {"ServicesVersion", "1.70"},
                                {"BuildNumber", "4711"}})},
        {"true", XmlRpcValue(true)},
        {"number-text", XmlRpcValue("30")},
        {"strings", Array({"Bay 7", "17", "0"})},
        {"data", Array({Struct({{"Result", "0"},
                                {"Data", Binary(compressed)},
                                {"ExtData", Binary(compressed)},
                                {"Filename", "Feeder.slvp"},
                                {"ErrorDetails", ""}})})},
        {"opened", Struct({{"ResourceHandle", "12"}, {"Size", "5"}})},
        {"chunk", Struct({{"ReadCount", "5"}, {"Data", Binary("abcde")}})},
        {"records", Array({record, record})},
        {"time", Struct({{"Year", 2024}, {"Month", 3}, {"Day", 5}, {"Hour", 14}, {"Minute", 4}})},
        {"tcpip", Struct({{"EnableTcpIp", true},
                          {"EnableDHCP", false},
                          {"TcpIpAddress", "192.168.0.10"},
                          {"NetMask", "255.255.255.0"},
                          {"Gateway", "192.168.0.1"}})},
    };
}

void CallEveryService(CRpcServicesFromDevice& client, const XmlRpcValue& reply)
{
    static const CScratchFolder scratch("device-replies");
    DeviceInfo info;
    client.GetDeviceInfo(info);
    client.Login();
    int code = 0;
    int number = 0;
    client.CheckPassword("secret", "Operator", code, number);
    client.ChangePassword("old", "new", "Operator", number);

    std::vector<std::string> values;
    client.GetValues({client.MakeValueRequest(LOCATION, "0", "")}, values, true);
    client.GetValue({LOCATION}, values);
    std::string text;
    client.ReadNodeValue(text, LOCATION);
    client.SetValues({client.MakeValueRequest(LOCATION, "0", "Bay 7")}, SlvpFileData{}, code, 1);
    client.SetValue(LOCATION, "Bay 7");
    client.ReportSetValueError(reply);

    std::string data;
    std::string other;
    std::string error;
    client.TransferDeviceModel(data, true, "ENG");
    client.TransferDeviceModel(data, false, "DEU");
    client.ReadDeviceModel(scratch.Path("model.dm").string(), "ENG");
    client.GetSLVP(text, data, error, false);
    AccessControlFileData access;
    client.GetAccessControlConfig(access, error, true);
    client.GetIec61850Configuration(data, other);
    client.GetMasterICD(data, true);

    std::vector<DisturbanceRecordInfo> disturbances;
    client.GetDisturbanceInfo(disturbances);
    client.ReadDisturbanceData("7", "fault", true, data, text);
    client.DeleteDisturbanceData({"7", "8"});
    std::vector<EventRecordInfo> events;
    client.GetEventInfo("", events);
    client.GetEventInfo("3", events);
    std::vector<FaultRecordInfo> faults;
    client.GetFaultInfo("", faults);
    std::vector<FaultDetailEntry> details;
    client.GetFaultDetails("7", "2024-03-05 14:04:59.123", details);
    client.GetValueTextByKey("1234");

    std::vector<StartRecordInfo> starts;
    client.GetStartRecorderInfo(starts);
    client.ReadStartRecorderData("7", data);
    std::vector<RecorderSummaryEntry> summary;
    client.GetStartRecorderSummary("7", summary);
    client.DeleteStartRecorderData({"7"});
    std::vector<StatisticRecordInfo> statistics;
    client.GetStatisticRecorderInfo(statistics);
    client.GetStatisticRecorderSummary("7", summary);
    std::vector<TrendRecordInfo> trends;
    client.GetTrendRecorderInfo(trends);
    client.ReadTrendRecorderData("7", data);
    client.DeleteTrendRecorderData({"7"});
    std::vector<SystemRecorderMessage> messages;
    client.GetSystemRecorder(1, messages);
    client.GetSystemRecorder(0, messages);
    client.DeleteSystemRecorderMessages("7");

    bool accepted = false;
    client.SetIec61850Configuration("icd", "ext", accepted);
    bool received = false;
    client.GetScadaConfiguration("Modbus", received, data, error);
    client.SetScadaConfiguration("map", "ext", "Modbus", "tag", "1.0", accepted, error);

    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    int utcYear = 0, utcMonth = 0, utcDay = 0, utcHour = 0, utcMinute = 0;
    bool secondTime = false;
    client.GetTime(year, month, day, hour, minute, secondTime, utcYear, utcMonth, utcDay, utcHour, utcMinute);
    client.GetTimeText(text);
    client.SetTime(2024, 3, 5, 14, 4, 59);
    TcpIpConfiguration configuration;
    client.GetTcpIpConfiguration(configuration);
    client.SetTcpIpConfiguration(configuration, accepted);
    client.Logout();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceMessages();
    SampleRelay();
    if (const char* seeds = std::getenv("FUZZ_DEVICE_REPLIES_SEEDS"))
        for (const auto& [name, reply] : SoundReplies())
        {
            std::string text;
            XmlRpc::XmlRpcMessage::appendValue(text, reply);
            std::ofstream(std::filesystem::path(seeds) / ("device-reply-" + name + ".xml"), std::ios::binary)
                << text;
        }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string body = "<?xml version=\"1.0\"?><methodResponse><params><param>";
    body.append(reinterpret_cast<const char*>(data), size);
    body += "</param></params></methodResponse>";
    XmlRpcValue reply;
    bool fault = false;
    std::string error;
    if (!XmlRpc::XmlRpcMessage::parseResponse(body, reply, fault, error) || fault)
        return 0;

    CFakeRpcServicesHost host;
    host.model = &SampleRelay();
    // A transfer whose every chunk is the same short reply ends after the few short chunks the
    // client allows. One of long chunks repeats the reply up to the transfer limit: four times the
    // input lets every reply pass whole and more than once, and spares only the hundreds of
    // megabytes of the same bytes that the default limit would let in. A small event cache reaches
    // its trimming.
    host.transferLimit = std::max<std::uint64_t>(std::uint64_t{1} << 20, std::uint64_t{4} * size);
    host.eventCacheLimit = 100;
    host.diagnosticWindowOpen = true;
    CReplyingClient client(host, reply);
    CallEveryService(client, reply);
    return 0;
}
