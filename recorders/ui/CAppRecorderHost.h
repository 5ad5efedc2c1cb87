/*
 * Adapts the application object to the host interface through which the recorder lists reach the
 * model, the connection, access rights, settings and file services. The lists thus depend on that
 * interface and not on the application class.
 */
#pragma once

// The application as the recorder lists see it.

#include "recorders/CRecorderHost.h"

// A forward declaration is enough, as the class holds just a reference; users of this header are
// spared the application's own header.
class COmnivelApp;

class CAppRecorderHost : public CRecorderHost
{
public:
    // The application is not owned and must outlive this object.
    explicit CAppRecorderHost(COmnivelApp& app) : m_App(app) {}

    CDataModelToHMI* GetModel() const override;
    bool IsConnected() const override;
    RpcServicesFromDevice::CRpcServicesFromDevice& GetRpcServices() override;
    bool IsConnectionTypeTML3SL() const override;
    bool IsConnectionTypeZuLineV2() const override;
    bool IsServiceInfoMode() const override;
    std::size_t GetEventRecordCacheLimit() const override;
    bool BeginRefresh() override;
    void EndRefresh() override;
    void BeginWait() override;
    void EndWait() override;
    std::string GetAccessEntryText(const std::string& category) const override;
    bool RequestAccess(const std::string& entry) override;
    bool FindValueByKey(const std::string& key, dt_parameter_info& descriptor) override;
    std::string GetValueTextByKey(const std::string& key) override;
    std::string GetRecentRecorderFolder() const override;
    void SetRecentRecorderFolder(const std::string& folder) override;
    void OpenFolderInExplorer(const std::string& folder) override;
    void CopyEventInfo(const RpcServicesFromDevice::EventRecordInfo& event) override;
    CParameterfileUtilities& GetParameterfileUtilities() override;
    CParameterFileHost& GetParameterFileHost() override;
    std::string GetApplicationName() const override;
    std::string GetDeviceDescription() const override;

private:
    // Being a reference, it lets the const methods call non-const members of the application too.
    COmnivelApp& m_App;
};
