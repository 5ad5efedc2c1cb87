#pragma once

// What the recorder list tests share: the simulated relay with a connected client that has read
// the device information, the sample relay's model as new parameter data of the parameter-file
// service (so that received records are saved as the program saves them), a fake application
// host that records what the lists asked of it, fake dialogs, and an owner list with a window
// that keeps the selection.

#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "recorders/CRecorderHost.h"
#include "recorders/CRecorderListCtrl.h"
#include "views/CDeviceDataList.h"
#include "views/CViewHost.h"

#include "CFakeDeviceModelSource.h"
#include "CFakeParameterFileHost.h"
#include "CRecordingMessagePresenter.h"
#include "RelaySimFixture.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace RecorderFixture
{

inline const std::filesystem::path SAMPLES = std::filesystem::path(KESTRION_SOURCE_DIR) / "samples";

// What python prints for a script with its arguments (paths in the test's folder, no quotes).
inline std::string Python(const std::string& script, const std::vector<std::string>& arguments)
{
    std::string command = std::string("'") + KESTRION_PYTHON3 + "' -c \"" + script + "\"";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        for (std::size_t n = 0; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// The sha256 of the recorder data the relay sends, of the sample recording's "RecorderData" entry.
inline std::string SampleRecorderDataDigest()
{
    return Python(
        "import hashlib,sys,zipfile; print(hashlib.sha256(zipfile.ZipFile(sys.argv[1]).read('RecorderData'))"
        ".hexdigest())",
        {(SAMPLES / "recordings/KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr").string()});
}

// The value lists' host, as far as an owner list needs one.
class COwnerViewHost : public CViewHost
{
public:
    CDataModelToHMI* GetModel() const override { return model; }
    bool IsConnected() const override { return true; }
    bool IsAutoRefreshEnabled() const override { return false; }
    std::string GetProductLine() const override { return "ZU_Line_V2"; }
    bool BeginDeviceRead() override { return true; }
    void EndDeviceRead() override {}
    bool ReadDeviceValues(const std::vector<std::string>&, std::vector<std::string>&, bool) override
    {
        return false;
    }
    bool ProceedConnection() override { return true; }
    bool GetSinglelinePageName(std::string&) override { return false; }
    bool IsServiceInfoMode() const override { return false; }
    std::string GetListItemInfo(const dt_parameter_info&) const override { return {}; }
    std::string GetTreeItemInfo(const std::string&) const override { return {}; }
    bool CopyParameterInfo(const std::vector<dt_parameter_info>&, const std::string&,
                           const dt_parameter_info&, int) override
    {
        return false;
    }
    std::string GetApplicationName() const override { return "Quarrow"; }
    std::string GetDeviceDescription() const override { return "KSR-F400, 1.20"; }
    bool HasImplausibleValues() const override { return false; }
    std::string GetParameterFileName() const override { return {}; }

    CDataModelToHMI* model = nullptr;
};

// The owner list's window: the selection and the toolbar texts.
class COwnerWindow : public CDeviceDataListWindow
{
public:
    void OnColumnsChanged() override {}
    void OnRowsReset() override { ++resets; }
    void OnRowsChanged(int, int) override {}
    int GetTopIndex() const override { return 0; }
    int GetCountPerPage() const override { return 30; }
    int GetTextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * 7; }
    void SelectRow(int row) override { selected = row; }
    int GetSelectedRow() const override { return selected; }
    void SetHighlightColumn(int) override {}
    void SetToolbarButtonText(std::uint32_t id, const std::string& text) override { toolbar[id] = text; }

    int selected = -1;
    int resets = 0;
    std::map<std::uint32_t, std::string> toolbar;
};

// The application as the recorder lists see it. calls records, in order, the refresh brackets,
// the access requests, the folder opened and the event information copied.
class CFakeRecorderHost : public CRecorderHost
{
public:
    CFakeRecorderHost(RpcServicesFromDevice::CRpcServicesFromDevice& client, CParameterfileUtilities& service,
                      CFakeParameterFileHost& files)
        : m_Client(client), m_Service(service), m_Files(files)
    {
    }

    CDataModelToHMI* GetModel() const override { return m_Service.GetModel(); }
    bool IsConnected() const override { return connected; }
    RpcServicesFromDevice::CRpcServicesFromDevice& GetRpcServices() override { return m_Client; }
    bool IsConnectionTypeTML3SL() const override { return connectionType == "TML3SL"; }
    bool IsConnectionTypeZuLineV2() const override { return connectionType == "ZU Line (V2)"; }
    bool IsServiceInfoMode() const override { return serviceInfo; }
    std::size_t GetEventRecordCacheLimit() const override { return eventLimit; }
    bool BeginRefresh() override
    {
        calls.push_back("BeginRefresh");
        const bool was = refreshMark;
        refreshMark = true;
        return was;
    }
    void EndRefresh() override
    {
        calls.push_back("EndRefresh");
        refreshMark = false;
    }
    void BeginWait() override { ++waitDepth; }
    void EndWait() override { --waitDepth; }
    std::string GetAccessEntryText(const std::string& category) const override
    {
        return "entry of " + category;
    }
    bool RequestAccess(const std::string& entry) override
    {
        calls.push_back("RequestAccess " + entry);
        return accessGranted;
    }
    bool FindValueByKey(const std::string& key, dt_parameter_info& descriptor) override
    {
        const auto& keys = m_Client.GetValueKeyMap();
        const auto found = keys.find(key);
        return found != keys.end() && GetModel() != nullptr &&
               GetModel()->GetParameter("/" + found->second, false, descriptor, "0", "");
    }
    std::string GetValueTextByKey(const std::string& key) override { return m_Client.GetValueTextByKey(key); }
    std::string GetRecentRecorderFolder() const override { return recentFolder; }
    void SetRecentRecorderFolder(const std::string& folder) override { recentFolder = folder; }
    void OpenFolderInExplorer(const std::string& folder) override { calls.push_back("OpenFolder " + folder); }
    void CopyEventInfo(const RpcServicesFromDevice::EventRecordInfo& event) override
    {
        calls.push_back("CopyEventInfo " + event.RecordNumber);
    }
    CParameterfileUtilities& GetParameterfileUtilities() override { return m_Service; }
    CParameterFileHost& GetParameterFileHost() override { return m_Files; }
    std::string GetApplicationName() const override { return "Quarrow"; }
    std::string GetDeviceDescription() const override
    {
        return "KSR-F400, 1.20 (Originally received from device)";
    }

    bool connected = true;
    std::string connectionType = "LAN";
    bool serviceInfo = false;
    std::size_t eventLimit = 20000;
    bool refreshMark = false;
    int waitDepth = 0;
    bool accessGranted = true;
    std::string recentFolder;
    std::vector<std::string> calls;

private:
    RpcServicesFromDevice::CRpcServicesFromDevice& m_Client;
    CParameterfileUtilities& m_Service;
    CFakeParameterFileHost& m_Files;
};

// The dialogs: the folder browser answers from a script, the others are recorded and may run a
// step of the test while they are "open".
class CFakeRecorderDialogs : public CRecorderDialogs
{
public:
    bool BrowseForFolder(const std::string& initial, std::string& chosen) override
    {
        calls.push_back("BrowseForFolder " + initial);
        if (folder.empty())
            return false;
        chosen = folder;
        return true;
    }
    void ShowEventDetails(CDeviceDataList&, CEventRecorderListCtrl&) override
    {
        calls.push_back("ShowEventDetails");
        if (whileOpen)
            whileOpen();
    }
    void ShowAdditionalData(CDeviceDataList&, CRecorderListCtrl&, int mode) override
    {
        calls.push_back("ShowAdditionalData " + std::to_string(mode));
        if (whileOpen)
            whileOpen();
    }
    void ShowSummaryTable(CDeviceDataList&, CRecorderListCtrl&) override
    {
        calls.push_back("ShowSummaryTable");
        if (whileOpen)
            whileOpen();
    }

    std::string folder;
    std::vector<std::string> calls;
    std::function<void()> whileOpen;
};

// The relay and everything around a recorder list. The relay's options are the test's.
class CRecorderTest : public TempFolderTest
{
protected:
    void Start(const std::string& address, std::vector<std::string> options, const std::string& type = "LAN")
    {
        std::setlocale(LC_TIME, "C");
        m_Environment.Set("TZ", "UTC");
        m_Environment.Set("XDG_DATA_HOME", (Folder() / "data").string());
        m_Files.m_ModelFolder = SAMPLES / "devicemodels" / "";
        m_Files.m_pService = &m_Service;
        m_Files.m_ConnectionType = type;
        m_Files.m_SerialNumber = "0001234";
        m_Files.m_LanguageCode = "ENG";
        m_Files.m_Connected = true;
        ASSERT_TRUE(
            m_Service.NewParameterData("1.20", "KSR-F400", true, SAMPLES / "devicemodels/KSR-F400_V1.20.dm"));
        m_Relay = std::make_unique<CRelaySim>(address, options);
        ASSERT_TRUE(m_Relay->Listening());
        // The client speaks to the relay directly; the host tells the lists the connection type.
        m_Client = std::make_unique<CRelayClient>(*m_Relay);
        m_Client->host.model = m_Service.GetModel();
        m_Client->host.diagnosticWindowOpen = true;
        RpcServicesFromDevice::DeviceInfo info;
        ASSERT_TRUE(m_Client->client->GetDeviceInfo(info));
        m_Host = std::make_unique<CFakeRecorderHost>(*m_Client->client, m_Service, m_Files);
        m_Host->connectionType = type;
        m_ViewHost.model = m_Service.GetModel();
        m_Owner = std::make_unique<CDeviceDataList>(m_ViewHost);
        m_Owner->SetWindow(&m_Window);
        Calls();
    }

    // The calls the relay received since the last look, "<method> <parameters>" without the
    // service revision.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        for (std::string call = m_Relay->NextCall(); !call.empty(); call = m_Relay->NextCall())
        {
            const std::size_t dot = call.find('.');
            calls.push_back(dot != std::string::npos ? call.substr(dot + 1) : call);
        }
        return calls;
    }
    std::vector<std::string> Methods()
    {
        std::vector<std::string> methods;
        for (const std::string& call : Calls())
            methods.push_back(call.substr(0, call.find(' ')));
        return methods;
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (int i = 0; i < m_Owner->GetColumnCount(); ++i)
            titles.push_back(m_Owner->GetColumn(i).title);
        return titles;
    }
    std::vector<std::string> Row(int row) const
    {
        std::vector<std::string> cells;
        for (int i = 0; i < m_Owner->GetColumnCount(); ++i)
            cells.push_back(m_Owner->GetCell(row, i).text);
        return cells;
    }
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> cells;
        for (int i = 0; i < m_Owner->GetRowCount(); ++i)
            cells.push_back(m_Owner->GetCell(i, column).text);
        return cells;
    }
    std::string Key(const std::string& path) const { return m_Client->client->ToDeviceValueKey(path); }
    // Opens the list as the value list does for a node of its kind.
    void Open(CRecorderListCtrl& list)
    {
        list.InitColumns(*m_Owner);
        list.FillRecords(*m_Owner);
    }

    CScopedEnvironment m_Environment;
    CRecordingMessagePresenter m_Messages;
    CFakeParameterFileHost m_Files;
    CFakeDeviceModelSource m_Device;
    CParameterfileUtilities m_Service{m_Files, m_Device};
    std::unique_ptr<CRelaySim> m_Relay;
    std::unique_ptr<CRelayClient> m_Client;
    std::unique_ptr<CFakeRecorderHost> m_Host;
    CFakeRecorderDialogs m_Dialogs;
    COwnerViewHost m_ViewHost;
    COwnerWindow m_Window;
    std::unique_ptr<CDeviceDataList> m_Owner;
};

} // namespace RecorderFixture
