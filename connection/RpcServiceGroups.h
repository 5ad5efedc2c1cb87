/*
 * Supplies ready-made descriptors from which the wire names of device calls are joined on request.
 * The groups are plain aggregates without constructors: the default initialisers fill them, and a
 * default-built group is complete at once. A revision belongs to the single descriptor and not to
 * its group, so moving a whole service to another revision means calling SetRevision on each of
 * its members. The texts are not checked here; a misspelt one compiles and yields a different wire
 * name.
 */
#pragma once

// The nine device services of the catalogue, each a record of its methods' descriptors in a fixed
// order, built with the service's wire name and its default revision. The device service client
// holds one of each and changes only revisions; the gateways build their own and serve the
// defaults.

#include "connection/RpcServiceDescriptor.h"

// The service text is "AppTML4", not the "App" of the type's name, so the first method goes out as
// "AppTML4_A.OpenDeviceModelForRead".
struct RpcServiceGroup_App
{
    RpcServiceDescriptor OpenDeviceModelForRead{"OpenDeviceModelForRead", "AppTML4", "A"};
    RpcServiceDescriptor ReadDeviceModel{"ReadDeviceModel", "AppTML4", "A"};
    RpcServiceDescriptor CloseDeviceModel{"CloseDeviceModel", "AppTML4", "A"};
    RpcServiceDescriptor Commissioning{"Commissioning", "AppTML4", "A"};
};

// SetRevision("B") on Login alone gives "Connection_B.Login", while Logout stays
// "Connection_A.Logout".
struct RpcServiceGroup_Connection
{
    RpcServiceDescriptor Login{"Login", "Connection", "A"};
    RpcServiceDescriptor Logout{"Logout", "Connection", "A"};
    RpcServiceDescriptor GetDeviceInfo{"GetDeviceInfo", "Connection", "A"};
    RpcServiceDescriptor GetTcpIpConfiguration{"GetTcpIpConfiguration", "Connection", "A"};
    RpcServiceDescriptor SetTcpIpConfiguration{"SetTcpIpConfiguration", "Connection", "A"};
};

// SetConfiguration and GetConfiguration also exist in the SCADA group. The method name alone is
// therefore ambiguous; the service prefix keeps "IEC61850_A.SetConfiguration" and
// "SCADA_A.SetConfiguration" apart.
struct RpcServiceGroup_IEC61850
{
    RpcServiceDescriptor GetMasterICD{"GetMasterICD", "IEC61850", "A"};
    RpcServiceDescriptor SetConfiguration{"SetConfiguration", "IEC61850", "A"};
    RpcServiceDescriptor GetConfiguration{"GetConfiguration", "IEC61850", "A"};
};

struct RpcServiceGroup_Password
{
    RpcServiceDescriptor CheckPassword{"CheckPassword", "Password", "A"};
    RpcServiceDescriptor ChangePassword{"ChangePassword", "Password", "A"};
    RpcServiceDescriptor GetAccessControlConfig{"GetAccessControlConfig", "Password", "A"};
    RpcServiceDescriptor SetAccessControlConfig{"SetAccessControlConfig", "Password", "A"};
};

// This service starts at revision B, as Value does; the other seven start at A. A new method added
// here needs "B" to match its neighbours, and a revision change has to reach all twenty-one
// descriptors.
struct RpcServiceGroup_Recorder
{
    RpcServiceDescriptor GetDisturbanceInfo{"GetDisturbanceInfo", "Recorder", "B"};
    RpcServiceDescriptor OpenDisturbanceDataForRead{"OpenDisturbanceDataForRead", "Recorder", "B"};
    RpcServiceDescriptor ReadDisturbanceData{"ReadDisturbanceData", "Recorder", "B"};
    RpcServiceDescriptor CloseDisturbanceData{"CloseDisturbanceData", "Recorder", "B"};
    RpcServiceDescriptor DeleteDisturbanceData{"DeleteDisturbanceData", "Recorder", "B"};
    RpcServiceDescriptor GetStartRecorderInfo{"GetStartRecorderInfo", "Recorder", "B"};
    RpcServiceDescriptor ReadStartRecorderData{"ReadStartRecorderData", "Recorder", "B"};
    RpcServiceDescriptor GetStartRecorderSummary{"GetStartRecorderSummary", "Recorder", "B"};
    RpcServiceDescriptor DeleteStartRecorderData{"DeleteStartRecorderData", "Recorder", "B"};
    RpcServiceDescriptor GetStatisticRecorderInfo{"GetStatisticRecorderInfo", "Recorder", "B"};
    RpcServiceDescriptor GetStatisticRecorderSummary{"GetStatisticRecorderSummary", "Recorder", "B"};
    RpcServiceDescriptor GetTrendRecorderInfo{"GetTrendRecorderInfo", "Recorder", "B"};
    RpcServiceDescriptor OpenTrendRecorder{"OpenTrendRecorder", "Recorder", "B"};
    RpcServiceDescriptor ReadTrendRecorderData{"ReadTrendRecorderData", "Recorder", "B"};
    RpcServiceDescriptor CloseTrendRecorder{"CloseTrendRecorder", "Recorder", "B"};
    RpcServiceDescriptor DeleteTrendRecorderData{"DeleteTrendRecorderData", "Recorder", "B"};
    RpcServiceDescriptor GetEventInfo{"GetEventInfo", "Recorder", "B"};
    RpcServiceDescriptor GetFaultInfo{"GetFaultInfo", "Recorder", "B"};
    RpcServiceDescriptor GetFaultDetails{"GetFaultDetails", "Recorder", "B"};
    RpcServiceDescriptor GetSystemRecorder{"GetSystemRecorder", "Recorder", "B"};
    RpcServiceDescriptor DeleteSystemRecorderMessages{"DeleteSystemRecorderMessages", "Recorder", "B"};
};

// Starts at B as well, so GetSLVP is called as "Value_B.GetSLVP" until its revision is changed.
struct RpcServiceGroup_Value
{
    RpcServiceDescriptor GetValue{"GetValue", "Value", "B"};
    RpcServiceDescriptor SetValue{"SetValue", "Value", "B"};
    RpcServiceDescriptor GetSLVP{"GetSLVP", "Value", "B"};
};

struct RpcServiceGroup_Time
{
    RpcServiceDescriptor GetTime{"GetTime", "Time", "A"};
    RpcServiceDescriptor SetTime{"SetTime", "Time", "A"};
};

// Shares both method names with the IEC61850 group, so code that looks up a method must compare
// the service too.
struct RpcServiceGroup_SCADA
{
    RpcServiceDescriptor SetConfiguration{"SetConfiguration", "SCADA", "A"};
    RpcServiceDescriptor GetConfiguration{"GetConfiguration", "SCADA", "A"};
};

// The member names repeat the method texts, but the wire name comes from the texts; renaming a
// member leaves "RemoteHMI_A.SetKeyEvent" unchanged.
struct RpcServiceGroup_RemoteHMI
{
    RpcServiceDescriptor SetKeyEvent{"SetKeyEvent", "RemoteHMI", "A"};
    RpcServiceDescriptor GetDisplayBitmap{"GetDisplayBitmap", "RemoteHMI", "A"};
};
