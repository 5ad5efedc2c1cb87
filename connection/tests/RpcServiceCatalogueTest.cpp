/*
 * Pins the text under which remote methods are called: service, underscore, revision, dot, method,
 * as in Value_B.GetValue. The client hands out groups of descriptors, and SetServiceRevisions
 * changes the revision inside those descriptors, so a name has to be read after the version is
 * applied. One test takes the defaults of a fresh client, one moves a single client up and down
 * through versions, and one uses groups built without a client. A fake host is enough, because no
 * connection is opened here.
 */
#include "connection/CRpcServicesFromDevice.h"

#include "CFakeRpcServicesHost.h"

#include <gtest/gtest.h>

using RpcServicesFromDevice::CRpcServicesFromDevice;

// Without a SetServiceRevisions call the Recorder and Value groups start at revision B and the
// other groups at A. A new method needs a row here, since the table is written by hand and a
// missing row is not noticed.
TEST(RpcServiceCatalogue, EveryWireNameOfANewClient)
{
    CFakeRpcServicesHost host;
    const CRpcServicesFromDevice client(host);
    // The pointers refer to descriptors inside the client's groups, so they hold only while the
    // client lives. The expected names are full literals rather than built from parts, so a
    // mistake in joining service, revision and method cannot cancel itself out.
    const std::pair<const RpcServiceDescriptor*, const char*> names[] = {
        {&client.App().OpenDeviceModelForRead, "AppTML4_A.OpenDeviceModelForRead"},
        {&client.App().ReadDeviceModel, "AppTML4_A.ReadDeviceModel"},
        {&client.App().CloseDeviceModel, "AppTML4_A.CloseDeviceModel"},
        {&client.App().Commissioning, "AppTML4_A.Commissioning"},
        {&client.Connection().Login, "Connection_A.Login"},
        {&client.Connection().Logout, "Connection_A.Logout"},
        {&client.Connection().GetDeviceInfo, "Connection_A.GetDeviceInfo"},
        {&client.Connection().GetTcpIpConfiguration, "Connection_A.GetTcpIpConfiguration"},
        {&client.Connection().SetTcpIpConfiguration, "Connection_A.SetTcpIpConfiguration"},
        {&client.IEC61850().GetMasterICD, "IEC61850_A.GetMasterICD"},
        {&client.IEC61850().SetConfiguration, "IEC61850_A.SetConfiguration"},
        {&client.IEC61850().GetConfiguration, "IEC61850_A.GetConfiguration"},
        {&client.Password().CheckPassword, "Password_A.CheckPassword"},
        {&client.Password().ChangePassword, "Password_A.ChangePassword"},
        {&client.Password().GetAccessControlConfig, "Password_A.GetAccessControlConfig"},
        {&client.Password().SetAccessControlConfig, "Password_A.SetAccessControlConfig"},
        {&client.Recorder().GetDisturbanceInfo, "Recorder_B.GetDisturbanceInfo"},
        {&client.Recorder().OpenDisturbanceDataForRead, "Recorder_B.OpenDisturbanceDataForRead"},
        {&client.Recorder().ReadDisturbanceData, "Recorder_B.ReadDisturbanceData"},
        {&client.Recorder().CloseDisturbanceData, "Recorder_B.CloseDisturbanceData"},
        {&client.Recorder().DeleteDisturbanceData, "Recorder_B.DeleteDisturbanceData"},
        {&client.Recorder().GetStartRecorderInfo, "Recorder_B.GetStartRecorderInfo"},
        {&client.Recorder().ReadStartRecorderData, "Recorder_B.ReadStartRecorderData"},
        {&client.Recorder().GetStartRecorderSummary, "Recorder_B.GetStartRecorderSummary"},
        {&client.Recorder().DeleteStartRecorderData, "Recorder_B.DeleteStartRecorderData"},
        {&client.Recorder().GetStatisticRecorderInfo, "Recorder_B.GetStatisticRecorderInfo"},
        {&client.Recorder().GetStatisticRecorderSummary, "Recorder_B.GetStatisticRecorderSummary"},
        {&client.Recorder().GetTrendRecorderInfo, "Recorder_B.GetTrendRecorderInfo"},
        {&client.Recorder().OpenTrendRecorder, "Recorder_B.OpenTrendRecorder"},
        {&client.Recorder().ReadTrendRecorderData, "Recorder_B.ReadTrendRecorderData"},
        {&client.Recorder().CloseTrendRecorder, "Recorder_B.CloseTrendRecorder"},
        {&client.Recorder().DeleteTrendRecorderData, "Recorder_B.DeleteTrendRecorderData"},
        {&client.Recorder().GetEventInfo, "Recorder_B.GetEventInfo"},
        {&client.Recorder().GetFaultInfo, "Recorder_B.GetFaultInfo"},
        {&client.Recorder().GetFaultDetails, "Recorder_B.GetFaultDetails"},
        {&client.Recorder().GetSystemRecorder, "Recorder_B.GetSystemRecorder"},
        {&client.Recorder().DeleteSystemRecorderMessages, "Recorder_B.DeleteSystemRecorderMessages"},
        {&client.Value().GetValue, "Value_B.GetValue"},
        {&client.Value().SetValue, "Value_B.SetValue"},
        {&client.Value().GetSLVP, "Value_B.GetSLVP"},
        {&client.Time().GetTime, "Time_A.GetTime"},
        {&client.Time().SetTime, "Time_A.SetTime"},
        {&client.SCADA().SetConfiguration, "SCADA_A.SetConfiguration"},
        {&client.SCADA().GetConfiguration, "SCADA_A.GetConfiguration"},
        {&client.RemoteHMI().SetKeyEvent, "RemoteHMI_A.SetKeyEvent"},
        {&client.RemoteHMI().GetDisplayBitmap, "RemoteHMI_A.GetDisplayBitmap"},
    };
    for (const auto& [descriptor, name] : names)
        EXPECT_EQ(descriptor->GetMethodName(), name);
}

// The thresholds differ per service: at 1.10 the listed Recorder methods move from A to B while
// Value stays at A, and at 1.20 Value follows. Version 2.0 shows that later versions keep B.
TEST(RpcServiceCatalogue, RevisionPolicyFollowsEveryServicesVersion)
{
    struct Case
    {
        // A double, so 1.10 is the same value as 1.1.
        double version;
        const char* getValue;
        const char* faultInfo;
    };
    // Applied in this order on one client: each version sets its own revisions again.
    const Case cases[] = {
        {1.0, "Value_A.GetValue", "Recorder_A.GetFaultInfo"},
        {1.10, "Value_A.GetValue", "Recorder_B.GetFaultInfo"},
        {1.20, "Value_B.GetValue", "Recorder_B.GetFaultInfo"},
        {1.0, "Value_A.GetValue", "Recorder_A.GetFaultInfo"},
        {2.0, "Value_B.GetValue", "Recorder_B.GetFaultInfo"},
    };
    // One client serves all rows, because the step from 1.20 back to 1.0 must also lower the
    // revisions: with a new client per row, a policy that only ever raises them would pass.
    CFakeRpcServicesHost host;
    CRpcServicesFromDevice client(host);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        client.SetServiceRevisions(c.version);
        EXPECT_EQ(client.Value().GetValue.GetMethodName(), c.getValue);
        // SetValue is compared with GetValue instead of a literal: reading and writing have to
        // change revision together, whatever the version.
        EXPECT_EQ(client.Value().SetValue.GetRevision(), client.Value().GetValue.GetRevision());
        EXPECT_EQ(client.Recorder().GetFaultInfo.GetMethodName(), c.faultInfo);
        const std::string recorder = client.Recorder().GetFaultInfo.GetRevision();
        // These methods must share the revision of GetFaultInfo, which was checked against the
        // table just above. The method name is added to the output because a bare A against B
        // would not tell which one differs.
        for (const RpcServiceDescriptor* listed :
             {&client.Recorder().GetDisturbanceInfo, &client.Recorder().OpenDisturbanceDataForRead,
              &client.Recorder().ReadDisturbanceData, &client.Recorder().CloseDisturbanceData,
              &client.Recorder().DeleteDisturbanceData, &client.Recorder().GetEventInfo,
              &client.Recorder().GetFaultDetails})
            EXPECT_EQ(listed->GetRevision(), recorder) << listed->GetMethod();
        // The other Recorder methods and the page read keep their default.
        EXPECT_EQ(client.Recorder().GetTrendRecorderInfo.GetMethodName(), "Recorder_B.GetTrendRecorderInfo");
        EXPECT_EQ(client.Recorder().GetSystemRecorder.GetMethodName(), "Recorder_B.GetSystemRecorder");
        EXPECT_EQ(client.Value().GetSLVP.GetMethodName(), "Value_B.GetSLVP");
        EXPECT_EQ(client.Connection().Login.GetMethodName(), "Connection_A.Login");
    }
}

// The out-parameter form has to replace the old content of the string and return that same string,
// which is why it starts as "stale" and the addresses are compared.
TEST(RpcServiceCatalogue, GatewaysRegisterUnderTheWireName)
{
    RpcServiceGroup_Connection connection;
    std::string name = "stale";
    EXPECT_EQ(&RpcServiceDescriptor::GetMethodNameOf(connection.GetDeviceInfo, name), &name);
    EXPECT_EQ(name, "Connection_A.GetDeviceInfo");
    // A revision set by hand shows up in the next GetMethodName: Connection_A.GetDeviceInfo
    // becomes Connection_C.GetDeviceInfo, with service and method unchanged.
    connection.GetDeviceInfo.SetRevision("C");
    EXPECT_EQ(connection.GetDeviceInfo.GetMethodName(), "Connection_C.GetDeviceInfo");
    // The same method in two services is two wire names.
    EXPECT_NE(RpcServiceGroup_IEC61850().GetConfiguration.GetMethodName(),
              RpcServiceGroup_SCADA().GetConfiguration.GetMethodName());
}
