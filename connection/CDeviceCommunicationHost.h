#pragma once

// What the connection steps (CDeviceCommunicationUty) need of the application: its device service
// client, model and parameter-file service, the settings and state they read and set, the
// application's own connection operations, the gateways and the TLS proxy it holds, the
// connection login of the access manager, and the few pieces of the windows they drive. The
// application object implements it; tests hand down a fake. Everything runs on the
// user-interface thread, except where said.

#include "connection/DeviceCommunicationTypes.h"

#include <string>

class CDataModelToHMI;
class CParameterfileUtilities;
class CTlsProxy;
class CErpcGateway;

namespace RpcServicesFromDevice
{
class CRpcServicesFromDevice;
}

namespace DeviceCommunicationUty
{
class CSelectConnectedDeviceList;
}

class CDeviceCommunicationHost
{
public:
    virtual ~CDeviceCommunicationHost() = default;

    // ---- What the application holds ----
    // The device service client, created on first use.
    virtual RpcServicesFromDevice::CRpcServicesFromDevice& GetRpcServices() = 0;
    // The current device model; null when none is loaded.
    virtual CDataModelToHMI* GetDataModel() = 0;
    virtual CParameterfileUtilities& GetParameterfileUtilities() = 0;
    virtual CTlsProxy& GetTlsProxy() = 0;
    virtual CErpcGateway& GetErpcGateway() = 0;

    // ---- Settings ----
    virtual std::string GetConnectionType() const = 0;
    virtual int GetTlsProxyPort() const = 0;
    virtual int GetTml3SlComPort() const = 0;
    virtual bool IsTml3SlModbusUsed() const = 0;
    virtual int GetZuLineV2ComPort() const = 0;
    // The dial-up entry's preferred port; empty when it has none.
    virtual std::string GetDialupPreferredPort() = 0;
    // The data folder of the TLS proxy: common application data, maker folder, application name;
    // empty when it cannot be formed.
    virtual std::string GetTlsDataFolder() = 0;

    // ---- State ----
    virtual bool IsSilent() const = 0;
    virtual bool IsReceiving() const = 0;
    virtual bool IsServiceInfoMode() const = 0;
    // The kind of the last parameter transfer (0 none, 1 all, 2 modified, 3 from a save).
    virtual int GetTransferKind() const = 0;
    virtual DeviceCommunicationUty::ConnectedDeviceSelection& GetDeviceSelection() = 0;
    virtual bool IsSecureConnection() const = 0;
    virtual void SetSecureConnection(bool secure) = 0;
    virtual std::string GetTlsListenAddress() const = 0;
    virtual void SetTlsListenAddress(const std::string& address) = 0;
    virtual void SetConnectedDeviceIdentity(const std::string& deviceName,
                                            const std::string& serialNumber) = 0;
    virtual void SetProductLine(const std::string& productLine) = 0;
    // The busy bracket of the automatic refresh: BeginRefresh gives the previous state.
    virtual bool BeginRefresh() = 0;
    virtual void EndRefresh() = 0;

    // ---- The application's connection operations ----
    virtual bool Connect() = 0;
    virtual void Disconnect() = 0;
    // A test connection to the address and port; shows its own failure message.
    virtual bool CheckTcpIpConnection(int port, const std::string& address) = 0;
    // The device's address for the connection type.
    virtual std::string GetDeviceIpAddresse(const std::string& connectionType) = 0;
    // The connection login of the access manager over the secured link.
    virtual bool LoginConnection() = 0;

    // ---- The windows ----
    // Shows the choice modally; the chosen index, or -1 when the user cancelled.
    virtual int SelectConnectedDevice(DeviceCommunicationUty::CSelectConnectedDeviceList& list) = 0;
    // The main frame shows the connected state.
    virtual void ShowConnectedState() = 0;
    // The busy cursor of a secure connection set-up (true) and the previous cursor (false).
    virtual void SetSecureConnectionCursor(bool busy) = 0;
};
