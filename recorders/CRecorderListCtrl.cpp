/*
 * Does the work common to the recorder lists and leaves the columns, the menu table and the row
 * lookup to the derived class through virtual calls. A derived fill starts with BeginFill, which
 * checks the connection and lays out columns that are still missing; only then does it read the
 * device and write rows. GetContextMenu turns the derived class's table into the menu items for
 * one row. Opening and filling can both lead to the columns, and m_bColumns makes sure they are
 * added once.
 */
#include "recorders/CRecorderListCtrl.h"

#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CTimeUtilities.h"
#include "parameterfiles/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

CRecorderListCtrl::CRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs)
    : m_Host(host), m_pDialogs(dialogs)
{
}

// The owner is remembered even when the columns have to wait for a connection. Once they exist,
// further calls add no second set.
void CRecorderListCtrl::InitColumns(CDeviceDataList& owner)
{
    m_pOwner = &owner;
    if (m_bColumns || (!ColumnsOffline() && !m_Host.IsConnected()))
        return;
    AddColumns(owner);
    m_bColumns = true;
}

bool CRecorderListCtrl::BeginFill(CDeviceDataList& owner)
{
    if (!m_Host.IsConnected())
        return false;
    // A list opened while not connected gets its columns with its first fill.
    InitColumns(owner);
    return true;
}

std::string CRecorderListCtrl::GetMenuRowText(const CDeviceDataList& owner, int row) const
{
    dt_recorder_row record;
    return GetRowRecord(owner, row, record) ? record.recordNumber : std::string();
}

// An empty row text stands for a row without a record: entries then keep their plain text and
// row-bound ones are disabled. With record number 12, an entry that has a rowText shows that
// string with 12 in it. Separators keep the item's default fields.
std::vector<dt_menu_item> CRecorderListCtrl::GetContextMenu(CDeviceDataList& owner, int row)
{
    const std::vector<dt_recorder_menu_entry> entries = GetMenu();
    const std::string rowText = GetMenuRowText(owner, row);
    std::vector<dt_menu_item> items;
    for (const dt_recorder_menu_entry& entry : entries)
    {
        dt_menu_item item;
        item.id = entry.id;
        if (entry.id != 0)
        {
            item.text = entry.rowText != 0 && !rowText.empty()
                            ? MessageText::Format(LoadString(entry.rowText), {rowText})
                            : std::string(entry.text);
            item.isDefault = entry.isDefault;
            item.enabled = !entry.rowBound || !rowText.empty();
        }
        items.push_back(std::move(item));
    }
    return items;
}

std::string CRecorderListCtrl::DeviceTimeText(std::string_view label, std::string_view value)
{
    return std::string(label) + ":    " + std::string(value);
}

// Label and value stay empty when the read fails, so the button then shows just the colon and
// spaces instead of an older time.
void CRecorderListCtrl::UpdateDeviceTime(CDeviceDataList& owner, std::uint32_t button, bool runtimeOnZuLine)
{
    std::string label;
    std::string value;
    RpcServicesFromDevice::CRpcServicesFromDevice& client = m_Host.GetRpcServices();
    if (runtimeOnZuLine && m_Host.IsConnectionTypeZuLineV2())
    {
        std::string runtime;
        if (client.GetTimeText(runtime))
        {
            label = LoadString(IDS_DEVICE_RUNTIME);
            value = CTimeUtilities().GetLocalizedDuration(runtime, false);
        }
    }
    else
    {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0;
        int utcYear = 0, utcMonth = 0, utcDay = 0, utcHour = 0, utcMinute = 0;
        bool second = false;
        if (client.GetTime(year, month, day, hour, minute, second, utcYear, utcMonth, utcDay, utcHour,
                           utcMinute))
        {
            label = LoadString(IDS_DEVICE_TIME);
            value = CTimeUtilities().FormatDateTimeMinutes(year, month, day, hour, minute);
        }
    }
    owner.SetToolbarButtonText(button, DeviceTimeText(label, value));
}

bool CRecorderListCtrl::AskYes(const std::string& text, bool questionIcon)
{
    return ShowMessage(text, MessageButtons::yes_no,
                       questionIcon ? MessageIcon::question : MessageIcon::none) == MessageAnswer::yes;
}

bool CRecorderListCtrl::AccessGranted(const std::string& category)
{
    return m_Host.RequestAccess(m_Host.GetAccessEntryText(category));
}

// The row number is kept, not the record: with row 5 selected before a refill that leaves 4 rows,
// nothing is selected here.
void CRecorderListCtrl::Reselect(CDeviceDataList& owner, int row)
{
    if (row >= 0 && row < owner.GetRowCount())
        owner.SelectItem(row);
}
