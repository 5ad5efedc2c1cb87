#pragma once

// The application as the connection steps (CDeviceCommunicationUty) see it, for the tests and
// benchmarks that drive those steps without the application object: a model, a parameter-file
// service of its own on fake hosts, gateways that are not available, and the plainest answer
// everywhere else. The device service client is the one thing a user supplies;
// the few answers that differ between users are public members.

#include "connection/CDeviceCommunicationHost.h"
#include "connection/CErpcGateway.h"
#include "connection/CTlsProxy.h"
#include "parameterfiles/CParameterfileUtilities.h"

#include "CFakeDeviceModelSource.h"
#include "CFakeErpcGateway.h"
#include "CFakeParameterFileHost.h"

#include <memory>
#include <string>

class CStubDeviceCommunicationHost : public CDeviceCommunicationHost
{
public:
    CStubDeviceCommunicationHost(CDataModelToHMI& model, std::string deviceAddress)
        : m_Model(model), m_DeviceAddress(std::move(deviceAddress)), m_Files(m_FileHost, m_ModelSource)
    {
    }

    bool silent = false;
    bool receiving = false;
    bool serviceInfo = false;
    int transferKind = 1;
    // The answer of the choice between the local and the routed remote device.
    int selectedDevice = -1;
    int connects = 0;
    int disconnects = 0;

    CDataModelToHMI* GetDataModel() override { return &m_Model; }
    CParameterfileUtilities& GetParameterfileUtilities() override { return m_Files; }
    CTlsProxy& GetTlsProxy() override { return *m_Tls; }
    CErpcGateway& GetErpcGateway() override { return *m_Erpc; }
    std::string GetConnectionType() const override { return "LAN"; }
    int GetTlsProxyPort() const override { return 52162; }
    int GetTml3SlComPort() const override { return 0; }
    bool IsTml3SlModbusUsed() const override { return false; }
    int GetZuLineV2ComPort() const override { return 0; }
    std::string GetDialupPreferredPort() override { return {}; }
    std::string GetTlsDataFolder() override { return {}; }
    bool IsSilent() const override { return silent; }
    bool IsReceiving() const override { return receiving; }
    bool IsServiceInfoMode() const override { return serviceInfo; }
    int GetTransferKind() const override { return transferKind; }
    DeviceCommunicationUty::ConnectedDeviceSelection& GetDeviceSelection() override { return m_Selection; }
    bool IsSecureConnection() const override { return false; }
    void SetSecureConnection(bool) override {}
    std::string GetTlsListenAddress() const override { return {}; }
    void SetTlsListenAddress(const std::string&) override {}
    void SetConnectedDeviceIdentity(const std::string&, const std::string&) override {}
    void SetProductLine(const std::string&) override {}
    bool BeginRefresh() override { return false; }
    void EndRefresh() override {}
    bool Connect() override { return ++connects > 0; }
    void Disconnect() override { ++disconnects; }
    bool CheckTcpIpConnection(int, const std::string&) override { return true; }
    std::string GetDeviceIpAddresse(const std::string&) override { return m_DeviceAddress; }
    bool LoginConnection() override { return true; }
    int SelectConnectedDevice(DeviceCommunicationUty::CSelectConnectedDeviceList&) override
    {
        return selectedDevice;
    }
    void ShowConnectedState() override {}
    void SetSecureConnectionCursor(bool) override {}

private:
    CDataModelToHMI& m_Model;
    std::string m_DeviceAddress;
    CFakeParameterFileHost m_FileHost;
    CFakeDeviceModelSource m_ModelSource;
    CParameterfileUtilities m_Files;
    // No secured link in these tests: every step of it is refused.
    struct CRefusingTlsProxy : CTlsProxy
    {
        bool IsAvailable() const override { return false; }
        std::string GetUnavailableText() const override { return "no TLS proxy in this test"; }
        int Init(const std::string&, const std::string&) override { return -1; }
        int Connect(int, const std::string&, int, const std::string&) override { return -1; }
        bool GetListenAddress(int, std::string&) override { return false; }
        int GetState() override { return STATE_CLOSED; }
        void Stop() override {}
        void Exit() override {}
        std::string GetLastError() override { return GetUnavailableText(); }
        int Login(const std::string&) override { return -1; }
    };
    std::unique_ptr<CTlsProxy> m_Tls = std::make_unique<CRefusingTlsProxy>();
    std::unique_ptr<CErpcGateway> m_Erpc = std::make_unique<CFakeErpcGateway>();
    DeviceCommunicationUty::ConnectedDeviceSelection m_Selection;
};
