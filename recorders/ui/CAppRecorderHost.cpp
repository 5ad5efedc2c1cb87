/*
 * Passes the questions and requests of the recorder lists on to the application object and the
 * services it owns or hands out. Nothing is cached here, so each answer reflects the application
 * at the time of the call. Most methods are a single forwarded call; copying an event also
 * rearranges its fields and supplies a lookup from value keys to paths. Pairing the begin and end
 * calls for refresh and wait is left to the caller.
 */
#include "recorders/ui/CAppRecorderHost.h"

#include "app/COmnivelApp.h"
#include "connection/CDeviceCommunicationUty.h"
#include "connection/CRpcServicesFromDevice.h"

CDataModelToHMI* CAppRecorderHost::GetModel() const
{
    return m_App.GetModel();
}

bool CAppRecorderHost::IsConnected() const
{
    return m_App.IsConnected();
}

RpcServicesFromDevice::CRpcServicesFromDevice& CAppRecorderHost::GetRpcServices()
{
    return m_App.GetRpcServices();
}

bool CAppRecorderHost::IsConnectionTypeTML3SL() const
{
    return m_App.IsConnectionTypeTML3SL();
}

bool CAppRecorderHost::IsConnectionTypeZuLineV2() const
{
    return m_App.IsConnectionTypeZuLineV2();
}

bool CAppRecorderHost::IsServiceInfoMode() const
{
    return m_App.IsServiceInfoMode();
}

std::size_t CAppRecorderHost::GetEventRecordCacheLimit() const
{
    return m_App.GetEventRecordCacheLimit();
}

bool CAppRecorderHost::BeginRefresh()
{
    return m_App.BeginRefresh();
}

void CAppRecorderHost::EndRefresh()
{
    m_App.EndRefresh();
}

void CAppRecorderHost::BeginWait()
{
    // The host interface has no argument for this call, so the application gets a default one.
    m_App.BeginWait({});
}

void CAppRecorderHost::EndWait()
{
    m_App.EndWait();
}

// Turns a category such as "hmiDateTime" into the entry text that RequestAccess() takes, so a
// caller asks for the text first.
std::string CAppRecorderHost::GetAccessEntryText(const std::string& category) const
{
    return m_App.GetDeviceAccessManager().GetEntryText(category);
}

bool CAppRecorderHost::RequestAccess(const std::string& entry)
{
    return m_App.GetDeviceAccessManager().RequestAccess(entry);
}

bool CAppRecorderHost::FindValueByKey(const std::string& key, dt_parameter_info& descriptor)
{
    // The helper is built around the application for this one lookup and is gone at the end of the
    // statement, so no state carries over to the next.
    return DeviceCommunicationUty::CDeviceCommunicationUty(m_App).FindValueByKey(key, descriptor);
}

std::string CAppRecorderHost::GetValueTextByKey(const std::string& key)
{
    return m_App.GetRpcServices().GetValueTextByKey(key);
}

std::string CAppRecorderHost::GetRecentRecorderFolder() const
{
    return m_App.GetSettings().GetRecentRecorderFolder();
}

void CAppRecorderHost::SetRecentRecorderFolder(const std::string& folder)
{
    m_App.GetSettings().SetRecentRecorderFolder(folder);
}

void CAppRecorderHost::OpenFolderInExplorer(const std::string& folder)
{
    m_App.GetSiblingPrograms().OpenFolderInExplorer(folder);
}

void CAppRecorderHost::CopyEventInfo(const RpcServicesFromDevice::EventRecordInfo& event)
{
    // The values are matched by position, not by name, so their order must follow that of
    // dt_event_record_texts; two swapped texts would still compile.
    const dt_event_record_texts texts = {event.RecordNumber, event.FaultNumber, event.NetNumber,
                                         event.Module,       event.ModuleText,  event.State,
                                         event.StateText,    event.Info,        event.Time};
    RpcServicesFromDevice::CRpcServicesFromDevice& client = m_App.GetRpcServices();
    // The service information names a key's value by its full path.
    const auto resolve = [&client](std::string_view key)
    {
        const auto& keys = client.GetValueKeyMap();
        const auto found = keys.find(std::string(key));
        // A map entry "Device/General/DeviceName" becomes "/Device/General/DeviceName". An unknown
        // key gives an empty string, not a lone slash.
        return found != keys.end() ? "/" + found->second : std::string();
    };
    m_App.GetServiceInfo().GetEventRecorderInfo(m_App.GetServiceContext(), texts, resolve);
}

CParameterfileUtilities& CAppRecorderHost::GetParameterfileUtilities()
{
    return m_App.GetParameterfileUtilities();
}

CParameterFileHost& CAppRecorderHost::GetParameterFileHost()
{
    // The application is itself the parameter file host. This conversion needs its full class
    // definition, which is why its header is included here.
    return m_App;
}

std::string CAppRecorderHost::GetApplicationName() const
{
    return m_App.GetApplicationName();
}

std::string CAppRecorderHost::GetDeviceDescription() const
{
    return m_App.GetDeviceDescription();
}
