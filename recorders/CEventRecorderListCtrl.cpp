/*
 * Keeps the event list current by adding new events at the top and cutting old ones at the bottom.
 * FillRecords makes each of these changes in the owner's rows and in m_Rows, because the commands
 * and the details find an event by its row index. The number of the newest event links one fill to
 * the next and is sent with the request.
 */
#include "recorders/CEventRecorderListCtrl.h"

#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <algorithm>

CEventRecorderListCtrl::CEventRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs)
    : CRecorderListCtrl(host, dialogs),
      m_bGridFaultHidden(host.GetModel() != nullptr && host.GetModel()->IsGridFaultCounterHidden())
{
}

void CEventRecorderListCtrl::AddColumns(CDeviceDataList& owner)
{
    // FillRecords builds its cells in this same order, with the grid-fault number left out under
    // the same flag; a column added here needs a cell at the same place there.
    int column = 0;
    owner.InsertColumn(column++, LoadString(IDS_COLUMN_RECORD_NO), 80);
    owner.InsertColumn(column++, LoadString(IDS_COLUMN_FAULT_NO), 80);
    if (!m_bGridFaultHidden)
        owner.InsertColumn(column++, LoadString(IDS_COLUMN_GRIDFAULT_NO), 80);
    owner.InsertColumn(column++, LoadString(IDS_COLUMN_DATE_OF_RECORD), 150);
    owner.InsertColumn(column++, LoadString(IDS_COLUMN_MODULE_NAME), 150);
    owner.InsertColumn(column, LoadString(IDS_COLUMN_EVENT_STATE), 80);
}

std::vector<dt_recorder_menu_entry> CEventRecorderListCtrl::GetMenu() const
{
    std::vector<dt_recorder_menu_entry> menu = {
        {ID_DISPLAY_EVENT_DETAILS, "&Display Event Details", IDS_MENU_EVENT_DETAILS, true, true},
        {},
        {ID_REFRESH_EVENT_RECORDER, "&Refresh Event Recorder"},
        {},
        {ID_HELP_EVENT_RECORDER, "&Help about Event Recorder"},
    };
    if (GetHost().IsServiceInfoMode())
    {
        // ExecuteCommand tests the service mode again before it copies. It does not handle the id
        // for clearing the list and returns false for it.
        menu.push_back({ID_EDIT_COPY, "&Copy Service Info into Clipboard\tCtrl+C", 0, false, true});
        menu.push_back({ID_CLEAR_DISPLAYED_LIST, "C&lear the displayed List"});
    }
    return menu;
}

bool CEventRecorderListCtrl::GetRowRecord(const CDeviceDataList& owner, int row,
                                          dt_recorder_row& record) const
{
    const EventRecordInfo* event = m_Rows.Get(owner, row);
    if (event == nullptr)
        return false;
    record = {event->RecordNumber, event->Time, event->TimeText};
    return true;
}

void CEventRecorderListCtrl::FillRecords(CDeviceDataList& owner)
{
    if (!BeginFill(owner))
        return;
    CRecorderHost& host = GetHost();
    std::vector<EventRecordInfo> events;
    // A failed call leaves the newest record number unchanged, so the next fill asks from the same
    // point again.
    if (!host.GetRpcServices().GetEventInfo(m_strNewestRecordNumber, events))
        return;
    UpdateDeviceTime(owner, ID_DEVICE_TIME_EVENT, false);
    // The rows were removed ("Clear the displayed List"): their events go with them.
    if (m_Rows.Size() != static_cast<std::size_t>(owner.GetRowCount()))
        m_Rows.Clear();
    // This return stands after the size check, so the events of removed rows are dropped even when
    // the device sends nothing new.
    if (events.empty())
        return;
    // The number has to be taken before the loop below, which moves the events out of this vector.
    m_strNewestRecordNumber = events.front().RecordNumber;

    // A configured limit of 0 counts as 1, so the newest event stays in the list and there is a
    // row to select at the end.
    const std::size_t limit = std::max<std::size_t>(host.GetEventRecordCacheLimit(), 1);
    // Only the newest events fit when a reply brings more than the list keeps.
    if (events.size() > limit)
        events.resize(limit);
    std::vector<std::vector<std::string>> texts;
    std::vector<std::shared_ptr<const EventRecordInfo>> block;
    texts.reserve(events.size());
    block.reserve(events.size());
    for (EventRecordInfo& event : events)
    {
        std::string name = event.ModuleText;
        if (!event.State.empty())
            name += " . " + event.StateText;
        std::vector<std::string> cells = {event.RecordNumber, event.FaultNumber};
        if (!m_bGridFaultHidden)
            cells.push_back(event.NetNumber);
        cells.push_back(event.TimeText);
        cells.push_back(std::move(name));
        cells.push_back(event.Info);
        texts.push_back(std::move(cells));
        // The event is moved into its shared entry last, after the cells have been copied from it;
        // moved earlier, it would leave them with emptied strings.
        block.push_back(std::make_shared<const EventRecordInfo>(std::move(event)));
    }
    // The count is taken before texts is moved into the owner.
    const int inserted = static_cast<int>(texts.size());
    owner.InsertRows(0, std::move(texts));
    m_Rows.InsertFront(block);
    // The oldest rows go once the list holds more than it keeps.
    if (const std::size_t rows = static_cast<std::size_t>(owner.GetRowCount()); rows > limit)
    {
        // With a limit of 100, 95 old rows and 10 new ones make 105, so five rows go from index
        // 100 on. A block never exceeds the limit, so only older rows are cut here.
        owner.DeleteRows(static_cast<int>(limit), static_cast<int>(rows - limit));
        m_Rows.PopBack(rows - limit);
    }
    owner.NotifyRowsChanged(0, inserted);
    // A fill that brought events moves the selection to the newest one; a fill without any
    // returned earlier and leaves it alone.
    owner.SelectItem(0);
}

bool CEventRecorderListCtrl::ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row)
{
    switch (id)
    {
    case ID_DISPLAY_EVENT_DETAILS:
        ShowEventDetails(owner, row);
        return true;
    case ID_EDIT_COPY:
        // Copying needs both a record behind the row and the service mode. The command counts as
        // handled even when nothing is copied.
        if (const EventRecordInfo* event = m_Rows.Get(owner, row);
            event != nullptr && GetHost().IsServiceInfoMode())
            GetHost().CopyEventInfo(*event);
        return true;
    default:
        return false;
    }
}

void CEventRecorderListCtrl::ShowEventDetails(CDeviceDataList& owner, int row)
{
    // The row is only checked here; the dialog gets the owner and this list, not the row number.
    if (m_Rows.Get(owner, row) == nullptr || GetDialogs() == nullptr)
        return;
    GetDialogs()->ShowEventDetails(owner, *this);
}
