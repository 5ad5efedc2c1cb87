// The checks that the connected device fits the open parameter data, against the simulated relay:
// its type, its version, its identity values and its type code, what each mismatch says, and that
// a device that does not fit is disconnected before anything could be sent to it.
#include "connection/CDeviceCommunicationUty.h"

#include "CRecordingMessagePresenter.h"
#include "CStubDeviceCommunicationHost.h"
#include "RelaySimFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using DeviceCommunicationUty::CDeviceCommunicationUty;

namespace
{

constexpr const char* RELAY_ADDRESS = "127.0.0.220";

// The application as the connection steps see it: a client of the relay and the sample relay's
// model with a new document of its defaults; the stub counts the connects and disconnects.
class CCheckingHost : public CStubDeviceCommunicationHost
{
public:
    CCheckingHost(const CRelaySim& relay, CDataModelToHMI& model)
        : CStubDeviceCommunicationHost(model, RELAY_ADDRESS), m_Relay(relay)
    {
        m_Relay.host.model = &model;
    }

    RpcServicesFromDevice::CRpcServicesFromDevice& GetRpcServices() override { return *m_Relay.client; }

private:
    CRelayClient m_Relay;
};

// The method names of the relay's calls, without their services.
std::vector<std::string> Methods(CRelaySim& relay)
{
    std::vector<std::string> methods = relay.CallMethods();
    for (std::string& method : methods)
        method = method.substr(method.find('.') + 1);
    return methods;
}

const std::string IDENTICAL_TYPE_CODE =
    "Device configuration (Typecode) seems identical,\nbut it does not match with hard- and software\n"
    "configuration from the connected device!\n\nNo parameter modification will be sent to the device.";

std::string TypeMismatch(const std::string& device, const std::string& local)
{
    return "Type mismatch!\nThe parameter data which shall be sent into the device\ndoes not comply with "
           "the connected device!\n\nTypecode of the connected device:\n" +
           device + "\n\nTypecode of the local parameter data:\n" + local +
           "\n\nNo parameter modification will be sent to the device.";
}

} // namespace

// The open data is the sample relay's defaults (type code KSR-F400A1VA0R, serial number
// KSR0000000); the relay answers with the same unless told otherwise.
TEST(DeviceFitsData, EveryMismatchIsShownOnceAndTheDeviceIsDisconnected)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    const std::string serial = "--value=Device/Identity/SerialNumber@0=KSR0000042";
    const std::vector<std::string> info = {"GetDeviceInfo"};
    const std::vector<std::string> signature = {"GetDeviceInfo", "GetValue"};
    const std::vector<std::string> typeCode = {"GetDeviceInfo", "GetValue", "GetValue"};
    struct Case
    {
        const char* what;
        std::vector<std::string> options;
        std::vector<std::string> messages; // none: the device fits, or fails without a word
        std::vector<std::string> calls;
        bool fits;
    };
    const Case cases[] = {
        {"the device of the data", {}, {}, signature, true},
        {"another type",
         {"--info=DeviceName=str:KSR-F300"},
         {"Invalid Parameter file for the connected device:\n\nFile device type: KSR-F400\nConnected Device "
          "type: KSR-F300"},
         info,
         false},
        {"another version",
         {"--info=DeviceVersion=str:1.21"},
         {"Invalid Parameter file for the connected device:\n\nFile device version: 1.20\nConnected Device "
          "version: 1.21"},
         info,
         false},
        {"another type and version: the type is named",
         {"--info=DeviceName=str:KSR-F300", "--info=DeviceVersion=str:1.21"},
         {"Invalid Parameter file for the connected device:\n\nFile device type: KSR-F400\nConnected Device "
          "type: KSR-F300"},
         info,
         false},
        {"a type that differs in case only",
         {"--info=DeviceName=str:ksr-f400"},
         {"Invalid Parameter file for the connected device:\n\nFile device type: KSR-F400\nConnected Device "
          "type: ksr-f400"},
         info,
         false},
        {"another serial number, the same type code", {serial}, {IDENTICAL_TYPE_CODE}, typeCode, false},
        {"every identity value differs: one message",
         {serial, "--value=Device/Identity/FirmwareVersion@0=9.9",
          "--value=Device/Identity/HardwareVersion@0=Z"},
         {IDENTICAL_TYPE_CODE},
         typeCode,
         false},
        {"another serial number and housing",
         {serial, "--value=Device/TypeCode/TC_Housing@0=panel12"},
         {TypeMismatch("KSR-F400B1VA0R", "KSR-F400A1VA0R")},
         typeCode,
         false},
        {"a housing the model does not know",
         {serial, "--value=Device/TypeCode/TC_Housing@0=wall"},
         {TypeMismatch("KSR-F400?1VA0R", "KSR-F400A1VA0R")},
         typeCode,
         false},
        // The identity values decide; the type code is only asked for to say what differs.
        {"another housing, the same identity",
         {"--value=Device/TypeCode/TC_Housing@0=panel12"},
         {},
         signature,
         true},
        {"fewer identity values than asked for", {"--hostile=short@GetValue"}, {}, signature, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRelaySim relay(RELAY_ADDRESS, c.options);
        ASSERT_TRUE(relay.Listening());
        CCheckingHost host(relay, sample.Model());
        CRecordingMessagePresenter messages;
        EXPECT_EQ(CDeviceCommunicationUty(host).CheckConnection(), c.fits);
        EXPECT_EQ(messages.Texts(), c.messages);
        for (const dt_message& message : messages.Messages())
        {
            EXPECT_EQ(message.buttons, MessageButtons::ok);
            EXPECT_EQ(message.icon, MessageIcon::warning);
        }
        EXPECT_EQ(host.connects, 1);
        EXPECT_EQ(host.disconnects, c.fits ? 0 : 1);
        EXPECT_EQ(Methods(relay), c.calls);
    }
}

// In the service-information mode the identity message names the first value that differs, with
// the local and the device's text; the type codes are given out as compared.
TEST(DeviceFitsData, ServiceInfoNamesTheValueAndTheTypeCodesAreGivenOut)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    CRelaySim relay(RELAY_ADDRESS, {"--value=Device/Identity/FirmwareVersion@0=1.20.7",
                                    "--value=Device/Identity/HardwareVersion@0=D",
                                    "--value=Device/TypeCode/TC_Communication@0=ethernet"});
    ASSERT_TRUE(relay.Listening());
    CCheckingHost host(relay, sample.Model());
    host.serviceInfo = true;
    CRecordingMessagePresenter messages;
    CDeviceCommunicationUty uty(host);
    EXPECT_FALSE(uty.CheckDeviceIdentity());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{TypeMismatch("KSR-F400A1VA0E", "KSR-F400A1VA0R") +
                                                         "\n\nService Info:\nParameter path:\t\t"
                                                         "/root/MDM/Device/Identity/FirmwareVersion/"
                                                         "\nValue from local data:\t1.20.0"
                                                         "\nCurrent value from device:\t1.20.7"});

    std::string local = "stale", device = "stale";
    EXPECT_FALSE(uty.CompareTypeCodes(local, device));
    EXPECT_EQ(local, "KSR-F400A1VA0R");
    EXPECT_EQ(device, "KSR-F400A1VA0E");
}
