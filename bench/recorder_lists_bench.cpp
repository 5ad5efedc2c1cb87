// The event recorder list against a relay written here on our own XmlRpcServer (the events held in
// memory, newest first, those after the number asked for): the list's first fill of 20,000 and
// 80,000 events (limit 80,000) into the value list's model, against the bare GetEventInfo of the
// same events; and 100 new events put above 20,000 rows, which should not grow with the rows.
#include "bench/BenchRpcHost.h"
#include "bench/BenchSupport.h"
#include "connection/CRpcServicesFromDevice.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "recorders/CEventRecorderListCtrl.h"
#include "recorders/CRecorderHost.h"
#include "views/CDeviceDataList.h"
#include "views/CViewHost.h"
#include "views/ui/CDeviceDataListCtrl.h"

#include "CFakeDeviceModelSource.h"
#include "CFakeParameterFileHost.h"

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using BenchSupport::CBenchHost;
using RpcServicesFromDevice::CRpcServicesFromDevice;
using XmlRpc::XmlRpcValue;

namespace
{

constexpr const char* ADDRESS = "127.0.0.123";
constexpr std::size_t LIMIT = 80000;

// The relay: count events numbered 1.., the newest first in each reply.
class CEventRelay
{
public:
    CEventRelay()
        : m_Thread(ADDRESS), m_Device(m_Thread.Server()),
          m_Events("Recorder_B.GetEventInfo", &m_Thread.Server(),
                   [this](XmlRpcValue& params, XmlRpcValue& result) { Answer(params, result); }),
          m_Time("Time_A.GetTime", &m_Thread.Server(),
                 [](XmlRpcValue&, XmlRpcValue& result)
                 {
                     result[0] = XmlRpcValue(XmlRpcValue::DateTime{2024, 3, 5, 15, 4, 59});
                     result[1] = XmlRpcValue(XmlRpcValue::DateTime{2024, 3, 5, 14, 4, 59});
                 })
    {
        m_Thread.Start();
    }
    ~CEventRelay() { m_Thread.Stop(); }
    int Port() const { return m_Thread.Port(); }
    void SetCount(int count)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Count = count;
    }

private:
    void Answer(XmlRpcValue& params, XmlRpcValue& result)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        int after = 0;
        if (params.getType() == XmlRpcValue::TypeArray && params.size() > 0 &&
            params[0].getType() == XmlRpcValue::TypeString)
            after = std::atoi(static_cast<std::string&>(params[0]).c_str());
        if (after > m_Count)
            after = 0;
        result.setSize(m_Count - after);
        int i = 0;
        for (int number = m_Count; number > after; --number, ++i)
        {
            XmlRpcValue& event = result[i];
            event["RecordNumber"] = std::to_string(number);
            event["FaultNumber"] = std::to_string(40 + number / 3);
            event["NetNumber"] = "18";
            event["Module"] = "1001";
            event["State"] = "1002";
            event["Info"] = number % 2 != 0 ? "On" : "Off";
            event["Time"] = "2024-03-05 14:00:07.000";
        }
    }

    BenchSupport::CBenchServerThread m_Thread;
    BenchSupport::CBenchDeviceMethods m_Device;
    BenchSupport::CBenchMethod m_Events;
    BenchSupport::CBenchMethod m_Time;
    std::mutex m_Mutex;
    int m_Count = 0;
};

CEventRelay& Relay()
{
    static CEventRelay relay;
    return relay;
}

class CLimitHost : public CBenchHost
{
public:
    CLimitHost() : CBenchHost("LAN") {}
    std::size_t GetEventRecordCacheLimit() const override { return LIMIT; }
};

// The value list's host, as far as a recorder list's owner needs one.
class COwnerHost : public CViewHost
{
public:
    CDataModelToHMI* GetModel() const override { return nullptr; }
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
};

// The list's window: texts measured by their length, as a fixed-width font would.
class CWindow : public CDeviceDataListWindow
{
public:
    void OnColumnsChanged() override {}
    void OnRowsReset() override {}
    void OnRowsChanged(int, int) override {}
    int GetTopIndex() const override { return 0; }
    int GetCountPerPage() const override { return 30; }
    int GetTextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * 7; }
    void SelectRow(int row) override { m_Selected = row; }
    int GetSelectedRow() const override { return m_Selected; }
    void SetHighlightColumn(int) override {}

private:
    int m_Selected = -1;
};

// The application as the event list sees it.
class CHost : public CRecorderHost
{
public:
    explicit CHost(CRpcServicesFromDevice& client) : m_Client(client) {}
    CDataModelToHMI* GetModel() const override { return nullptr; }
    bool IsConnected() const override { return true; }
    CRpcServicesFromDevice& GetRpcServices() override { return m_Client; }
    bool IsConnectionTypeTML3SL() const override { return false; }
    bool IsConnectionTypeZuLineV2() const override { return false; }
    bool IsServiceInfoMode() const override { return false; }
    std::size_t GetEventRecordCacheLimit() const override { return LIMIT; }
    bool BeginRefresh() override { return false; }
    void EndRefresh() override {}
    void BeginWait() override {}
    void EndWait() override {}
    std::string GetAccessEntryText(const std::string&) const override { return {}; }
    bool RequestAccess(const std::string&) override { return false; }
    bool FindValueByKey(const std::string&, dt_parameter_info&) override { return false; }
    std::string GetValueTextByKey(const std::string& key) override { return key; }
    std::string GetRecentRecorderFolder() const override { return {}; }
    void SetRecentRecorderFolder(const std::string&) override {}
    void OpenFolderInExplorer(const std::string&) override {}
    void CopyEventInfo(const RpcServicesFromDevice::EventRecordInfo&) override {}
    CParameterfileUtilities& GetParameterfileUtilities() override { return m_Service; }
    CParameterFileHost& GetParameterFileHost() override { return m_Files; }
    std::string GetApplicationName() const override { return "Quarrow"; }
    std::string GetDeviceDescription() const override { return "KSR-F400, 1.20"; }

private:
    CRpcServicesFromDevice& m_Client;
    CFakeParameterFileHost m_Files;
    CFakeDeviceModelSource m_Device;
    CParameterfileUtilities m_Service{m_Files, m_Device};
};

// A connected client of the relay; false (and the state skipped) when it cannot connect.
bool Connect(benchmark::State& state, CRpcServicesFromDevice& client)
{
    client.Connect("LAN", ADDRESS, false, Relay().Port());
    RpcServicesFromDevice::DeviceInfo info;
    if (!client.GetDeviceInfo(info))
    {
        state.SkipWithError("GetDeviceInfo failed");
        return false;
    }
    return true;
}

// GetDeviceInfo empties the client's event cache, as after a new connect.
void ForgetEvents(CRpcServicesFromDevice& client)
{
    RpcServicesFromDevice::DeviceInfo info;
    client.GetDeviceInfo(info);
}

int Events(const benchmark::State& state)
{
    return static_cast<int>(BenchSupport::Scaled(static_cast<std::size_t>(state.range(0))));
}

void BM_EventList_FirstFill(benchmark::State& state)
{
    Relay().SetCount(Events(state));
    CLimitHost rpcHost;
    CRpcServicesFromDevice client(rpcHost);
    if (!Connect(state, client))
        return;
    CHost host(client);
    COwnerHost viewHost;
    CWindow window;
    for (auto _ : state)
    {
        state.PauseTiming();
        ForgetEvents(client);
        auto owner = std::make_unique<CDeviceDataList>(viewHost);
        owner->SetWindow(&window);
        auto list = std::make_unique<CEventRecorderListCtrl>(host, nullptr);
        list->InitColumns(*owner);
        state.ResumeTiming();
        list->FillRecords(*owner);
        benchmark::DoNotOptimize(owner->GetRowCount());
        state.PauseTiming();
        if (owner->GetRowCount() != Events(state))
            state.SkipWithError("rows missing");
        // The list and its rows go outside the timing: a fill, not a teardown, is measured.
        list.reset();
        owner.reset();
        state.ResumeTiming();
    }
    state.counters["events"] = Events(state);
}
BENCHMARK(BM_EventList_FirstFill)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EventList_BareGetEventInfo(benchmark::State& state)
{
    Relay().SetCount(Events(state));
    CLimitHost rpcHost;
    CRpcServicesFromDevice client(rpcHost);
    if (!Connect(state, client))
        return;
    for (auto _ : state)
    {
        ForgetEvents(client);
        std::vector<RpcServicesFromDevice::EventRecordInfo> rows;
        if (!client.GetEventInfo("", rows) || rows.size() != static_cast<std::size_t>(Events(state)))
            state.SkipWithError("GetEventInfo failed");
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["events"] = Events(state);
}
BENCHMARK(BM_EventList_BareGetEventInfo)
    ->Arg(20000)
    ->Arg(80000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// 100 new events above rows rows: a fill after the first.
void BM_EventList_HundredNewAbove(benchmark::State& state)
{
    const int rows = Events(state);
    CLimitHost rpcHost;
    CRpcServicesFromDevice client(rpcHost);
    if (!Connect(state, client))
        return;
    CHost host(client);
    COwnerHost viewHost;
    CWindow window;
    for (auto _ : state)
    {
        state.PauseTiming();
        Relay().SetCount(rows);
        ForgetEvents(client);
        auto owner = std::make_unique<CDeviceDataList>(viewHost);
        owner->SetWindow(&window);
        auto list = std::make_unique<CEventRecorderListCtrl>(host, nullptr);
        list->InitColumns(*owner);
        list->FillRecords(*owner);
        // A first block of 100 untimed: the fill measured follows a fill of the same size, so the
        // threads of client and relay are where they are after a small call, whatever the rows.
        Relay().SetCount(rows + 100);
        list->FillRecords(*owner);
        Relay().SetCount(rows + 200);
        state.ResumeTiming();
        list->FillRecords(*owner);
        state.PauseTiming();
        if (owner->GetRowCount() != rows + 200)
            state.SkipWithError("rows missing");
        list.reset();
        owner.reset();
        state.ResumeTiming();
    }
}
// The same in the value list's window as the program shows it (offscreen): the fill, then the
// window's layout and painting of what changed. The window is told of the rows by a reset of its
// model; with uniform row heights that does not grow with the rows either.
QApplication& OffscreenApplication()
{
    static int argc = 1;
    static char name[] = "recorder_lists_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = []
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *application;
}

void BM_EventList_HundredNewAboveInTheWindow(benchmark::State& state)
{
    OffscreenApplication();
    const int rows = Events(state);
    CLimitHost rpcHost;
    CRpcServicesFromDevice client(rpcHost);
    if (!Connect(state, client))
        return;
    CHost host(client);
    COwnerHost viewHost;
    for (auto _ : state)
    {
        state.PauseTiming();
        Relay().SetCount(rows);
        ForgetEvents(client);
        auto control = std::make_unique<CDeviceDataListCtrl>(viewHost);
        control->resize(760, 400);
        control->show();
        auto list = std::make_unique<CEventRecorderListCtrl>(host, nullptr);
        list->InitColumns(control->GetList());
        list->FillRecords(control->GetList());
        Relay().SetCount(rows + 100);
        list->FillRecords(control->GetList());
        QApplication::processEvents();
        Relay().SetCount(rows + 200);
        state.ResumeTiming();
        list->FillRecords(control->GetList());
        // What the program's event loop does next: the layout and the painting of the window.
        QApplication::processEvents();
        state.PauseTiming();
        if (control->model()->rowCount() != rows + 200)
            state.SkipWithError("rows missing");
        list.reset();
        control.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EventList_HundredNewAboveInTheWindow)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

BENCHMARK(BM_EventList_HundredNewAbove)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(50);

// The same 100 new events read bare, with as many events cached by the client as the list had
// rows: what of the list's cost is the client's.
void BM_EventList_BareHundredNew(benchmark::State& state)
{
    const int rows = Events(state);
    CLimitHost rpcHost;
    CRpcServicesFromDevice client(rpcHost);
    if (!Connect(state, client))
        return;
    // The rows read live outside the loop and are freed with the timing paused: the read, not
    // the release of the whole cache's copy, is measured.
    std::vector<RpcServicesFromDevice::EventRecordInfo> events;
    std::vector<RpcServicesFromDevice::EventRecordInfo> fresh;
    for (auto _ : state)
    {
        state.PauseTiming();
        Relay().SetCount(rows);
        ForgetEvents(client);
        client.GetEventInfo("", events);
        // A first block of 100 untimed, as in the list's benchmark above.
        Relay().SetCount(rows + 100);
        client.GetEventInfo(events.empty() ? std::string() : events.front().RecordNumber, fresh);
        const std::string newest = fresh.empty() ? std::string() : fresh.front().RecordNumber;
        Relay().SetCount(rows + 200);
        state.ResumeTiming();
        if (!client.GetEventInfo(newest, fresh) || fresh.size() != 100)
            state.SkipWithError("GetEventInfo failed");
        state.PauseTiming();
        events = {};
        fresh = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EventList_BareHundredNew)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

BENCHMARK_MAIN();
