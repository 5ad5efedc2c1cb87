#pragma once

// What the recorder lists and their dialogs need of the application: the connection and its
// device client, the refresh mark, the access check before a delete, the value keys of the loaded
// model, the recorder settings and the saving of records; and, as CRecorderDialogs, the windows
// they open. The application implements both and hands them to the list factory; tests hand in
// fakes. Every call comes from the user-interface thread.

#include "connection/RecorderServiceTypes.h"
#include "datamodel/DataModelTypes.h"

#include <cstddef>
#include <string>

class CDataModelToHMI;
class CDeviceDataList;
class CParameterFileHost;
class CParameterfileUtilities;
class CEventRecorderListCtrl;
class CRecorderListCtrl;

namespace RpcServicesFromDevice
{
class CRpcServicesFromDevice;
}

class CRecorderHost
{
public:
    virtual ~CRecorderHost() = default;

    virtual CDataModelToHMI* GetModel() const = 0;
    virtual bool IsConnected() const = 0;
    // The device client, made on first use.
    virtual RpcServicesFromDevice::CRpcServicesFromDevice& GetRpcServices() = 0;
    virtual bool IsConnectionTypeTML3SL() const = 0;
    virtual bool IsConnectionTypeZuLineV2() const = 0;
    virtual bool IsServiceInfoMode() const = 0;
    // The most events the event list keeps ("EventRecordCacheLimit").
    virtual std::size_t GetEventRecordCacheLimit() const = 0;

    // The refresh mark: while it is set the automatic refresh re-reads no view. BeginRefresh
    // returns the mark it found.
    virtual bool BeginRefresh() = 0;
    virtual void EndRefresh() = 0;
    // The wait cursor while the device is asked.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;

    // The device's access-control entry of a category, and the access to it (the access manager
    // shows its own messages); false when refused.
    virtual std::string GetAccessEntryText(const std::string& category) const = 0;
    virtual bool RequestAccess(const std::string& entry) = 0;

    // The loaded model's value behind a device value key; false when it has none.
    virtual bool FindValueByKey(const std::string& key, dt_parameter_info& descriptor) = 0;
    // Its name, or the key itself.
    virtual std::string GetValueTextByKey(const std::string& key) = 0;

    // "RecentRecorderFolder".
    virtual std::string GetRecentRecorderFolder() const = 0;
    virtual void SetRecentRecorderFolder(const std::string& folder) = 0;
    virtual void OpenFolderInExplorer(const std::string& folder) = 0;
    // The service information of an event to the clipboard.
    virtual void CopyEventInfo(const RpcServicesFromDevice::EventRecordInfo& event) = 0;

    // What saving a record needs (parameterfiles/CRecorderUtilities).
    virtual CParameterfileUtilities& GetParameterfileUtilities() = 0;
    virtual CParameterFileHost& GetParameterFileHost() = 0;

    // What heads a print of the dialogs.
    virtual std::string GetApplicationName() const = 0;
    virtual std::string GetDeviceDescription() const = 0;

protected:
    CRecorderHost() = default;
    CRecorderHost(const CRecorderHost&) = default;
    CRecorderHost& operator=(const CRecorderHost&) = default;
};

// The windows the recorder lists open, modal over the owner list's window.
class CRecorderDialogs
{
public:
    virtual ~CRecorderDialogs() = default;

    // The folder browser, started in the folder given; false when the user cancelled.
    virtual bool BrowseForFolder(const std::string& initial, std::string& chosen) = 0;
    virtual void ShowEventDetails(CDeviceDataList& owner, CEventRecorderListCtrl& list) = 0;
    // Mode 0 fault measurements, 1 start summary, 2 statistic summary.
    virtual void ShowAdditionalData(CDeviceDataList& owner, CRecorderListCtrl& list, int mode) = 0;
    // The summaries of every statistic record as one table.
    virtual void ShowSummaryTable(CDeviceDataList& owner, CRecorderListCtrl& list) = 0;

protected:
    CRecorderDialogs() = default;
    CRecorderDialogs(const CRecorderDialogs&) = default;
    CRecorderDialogs& operator=(const CRecorderDialogs&) = default;
};
