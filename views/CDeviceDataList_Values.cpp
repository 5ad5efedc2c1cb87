// The device values of a value list: which rows are read, the one device call per refresh, how a
// reply becomes the cell texts, direct-control values taken into the model, the rows of this and
// other lists that follow a changed value, the marks after a save and the values a dialog's Cancel
// writes back.
#include "views/CDeviceDataList.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CTimeUtilities.h"
#include "platform/Log.h"
#include "views/CViewHost.h"

#include <algorithm>
#include <set>

namespace
{

// Logged with the exception text when a device read throws, as a window closed during the wait can
// be the cause.
constexpr const char* CLOSED_WINDOW_TEXT = "May be occur, if window with this ListControl is already closed.";

// A question mark anywhere in the text counts, so both "?" and "12.5 ?" are unknown.
// ReloadDeviceValues relies on this to append the mark once and to keep such texts out of the
// model.
bool IsUnknown(std::string_view text)
{
    return text.find('?') != std::string_view::npos;
}

} // namespace

// Splits at blanks and keeps the first two words: "  12.5   A rms" gives the value "12.5" and the
// unit "A", and the rest is dropped. A text without a blank after the value leaves the unit empty,
// and an empty text leaves both empty. The unit is cleared before the text is read, so the text
// must not point into it.
void CDeviceDataList::SplitDeviceValue(std::string_view type, std::string_view text, std::string& value,
                                       std::string& unit)
{
    unit.clear();
    if (type == "string")
    {
        // A string may contain blanks of its own, so it is neither trimmed nor cut.
        value = text;
        return;
    }
    const auto skipBlanks = [](std::string_view part)
    {
        const std::size_t first = part.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view() : part.substr(first);
    };
    text = skipBlanks(text);
    const std::size_t blank = text.find(' ');
    value = text.substr(0, blank);
    if (blank == std::string_view::npos)
        return;
    const std::string_view rest = skipBlanks(text.substr(blank + 1));
    unit = rest.substr(0, rest.find(' '));
}

// Values and times are two separate device calls, the values first. For a recorder node with all
// set, nothing is read.
void CDeviceDataList::RefreshValues(bool all)
{
    RecorderKind kind{};
    if (RecorderKindOfMode(m_strNodeMode, kind))
    {
        if (CRecorderListDelegate* delegate = GetRecorderDelegate(kind); delegate != nullptr && !all)
            delegate->FillRecords(*this);
        return;
    }
    // The first read can end with this list destroyed, so the flag is copied beforehand and tested
    // before m_nTimeColumn, which is a member.
    const std::shared_ptr<bool> alive = m_pAlive;
    ReloadDeviceValues(all);
    if (*alive && m_nTimeColumn >= 0)
        ReloadDeviceTimevalues(all);
}

void CDeviceDataList::GetVisibleItems(bool all, int& first, int& end) const
{
    first = 0;
    end = GetRowCount();
    if (all || m_pWindow == nullptr || !m_Host.IsConnected() || !m_Host.IsAutoRefreshEnabled())
        return;
    // A top index beyond the rows is clamped to the row count, which gives an empty range.
    first = std::clamp(m_pWindow->GetTopIndex(), 0, end);
    // One row more than a page is taken, so a row cut off at the bottom is read too. With 100
    // rows, top index 20 and 10 rows per page, the range is 20 to 30 and end is 31; with top index
    // 95 it stops at 100.
    end = std::min(end, first + std::max(m_pWindow->GetCountPerPage(), 0) + 1);
}

// On false the caller must return without touching a member, because false can also mean that the
// list no longer exists. On true, values has exactly one entry for each key, in the order of the
// keys. A failed device call still returns true, with every value unknown.
bool CDeviceDataList::ReadFromDevice(const std::vector<std::string>& keys, std::vector<std::string>& values,
                                     bool full, const char* function)
{
    // A read never starts inside the wait of another device operation, this list's included.
    if (m_bReading || !m_Host.BeginDeviceRead())
        return false;
    // The wait pumps the user's messages: the list may be gone when it ends. Only locals are
    // touched until it is known to be alive.
    CViewHost& host = m_Host;
    // The copy shares ownership of the flag, so the flag can still be read after the list is
    // destroyed.
    const std::shared_ptr<bool> alive = m_pAlive;
    CDataModelToHMI* const model = m_pModel;
    m_bReading = true;
    try
    {
        host.ReadDeviceValues(keys, values, full);
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << function << ": " << e.what() << " " << CLOSED_WINDOW_TEXT;
        // An empty reply fails the size check below and so turns into unknown values for every
        // key.
        values.clear();
    }
    // This ends what BeginDeviceRead started, after an exception and for a destroyed list as well,
    // which is why it goes through the local reference and comes before the alive test.
    host.EndDeviceRead();
    if (!*alive)
        return false;
    m_bReading = false;
    // The keys were built for the old model. If the list or the host has changed to another one
    // during the wait, the reply no longer fits the rows.
    if (m_pModel != model || host.GetModel() != model)
        return false;
    // A reply of the wrong length cannot be matched to its keys, so none of it is used: five keys
    // with four values give five times "?". Callers can then index the values by key position
    // without a check.
    if (values.size() != keys.size())
        values.assign(keys.size(), std::string(UNKNOWN_VALUE));
    return true;
}

// Collects the keys of the rows in range, reads them in one call and writes the reply back row by
// row. keys, rows and values run in parallel: values[i] belongs to rows[i].
void CDeviceDataList::ReloadDeviceValues(bool all)
{
    if (m_pModel == nullptr)
        return;
    int first = 0;
    int end = 0;
    GetVisibleItems(all, first, end);
    std::vector<std::string> keys;
    std::vector<int> rows;
    for (int row = first; row < end; ++row)
    {
        const CStandardListCtrlData* record = GetRowRecord(row);
        if (record == nullptr || record->ddiEntry || !CDeviceData::IsValueSection(record->descriptor.section))
            continue;
        keys.push_back(m_pModel->StripRootPath(record->descriptor.valuePath));
        rows.push_back(row);
    }
    if (keys.empty())
        return;
    std::vector<std::string> values;
    // The read counts as full when the range happens to cover the whole list, even if all was not
    // asked for.
    if (!ReadFromDevice(keys, values, first == 0 && end == GetRowCount(),
                        "CDeviceDataList::ReloadDeviceValues"))
        return;

    const bool connected = m_Host.IsConnected();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const int row = rows[i];
        // The record is fetched again because messages handled during the wait may have changed
        // the rows since the keys were collected. A push button's key was part of the call, but
        // its reply is not shown.
        CStandardListCtrlData* record = GetRowRecord(row);
        if (record == nullptr || !CDeviceData::IsValueSection(record->descriptor.section) ||
            CDeviceData::IsPushButton(record->descriptor.style))
            continue;
        std::string value;
        std::string unit;
        SplitDeviceValue(record->descriptor.type, values[i], value, unit);
        // For a row with a selection the cell shows the item text, while value keeps the raw text
        // that the model needs further down.
        std::string shown = record->descriptor.selection.items.empty() ? value : GetSelectionText(row, value);
        // An unknown value keeps the last known one, marked once.
        if (connected && value == UNKNOWN_VALUE)
        {
            const std::string& last = record->descriptor.value;
            // A last value of "12.5" becomes "12.5 ?". The next failed read finds the mark already
            // there and leaves the text as it is. Without a connection this branch is skipped and
            // the plain "?" is shown.
            shown = IsUnknown(last) ? last : last + " " + std::string(UNKNOWN_VALUE);
        }
        // The record keeps the shown text, not the raw one, so that the next failed read has a
        // last value to fall back on.
        record->descriptor.value = shown;
        // Unknown texts are held back here, so a failed read cannot overwrite the model's value.
        if (m_bDirectControl && !IsUnknown(shown) &&
            (record->descriptor.mode == "directCtrl" || record->descriptor.mode == "noEdit"))
        {
            // The model gets the raw device value, not the selection text. The call may rewrite
            // the row, so the record is fetched again before further use.
            ApplyDeviceValue(row, value);
            record = GetRowRecord(row);
            if (record == nullptr)
                continue;
        }
        // With value labels the text is formatted from the record's value, which ApplyDeviceValue
        // may just have renewed; without them the text worked out above is used.
        std::string text = record->descriptor.valueLabels.empty()
                               ? shown
                               : Formatter().FormatValue(record->descriptor, record->descriptor.value);
        if (m_nValueColumn >= 0)
            SetCellText(row, record->valueColumn, std::move(text));
        // The device's unit belongs in the Unit column; a list without one shows none.
        if (!unit.empty() && m_nUnitColumn >= 0)
            SetCellText(row, m_nUnitColumn, std::move(unit));
    }
    // The rows were collected in ascending order and are not empty, so the first and last span
    // every row written here.
    if (m_pWindow != nullptr)
        m_pWindow->OnRowsChanged(rows.front(), rows.back());
}

// Works like ReloadDeviceValues, but reads the time reference of each row. Rows without one are
// left out of the call and keep their time cell.
void CDeviceDataList::ReloadDeviceTimevalues(bool all)
{
    if (m_pModel == nullptr || m_nTimeColumn < 0)
        return;
    int first = 0;
    int end = 0;
    GetVisibleItems(all, first, end);
    std::vector<std::string> keys;
    std::vector<int> rows;
    for (int row = first; row < end; ++row)
    {
        const CStandardListCtrlData* record = GetRowRecord(row);
        if (record == nullptr || record->descriptor.timeRef.empty() ||
            !CDeviceData::IsValueSection(record->descriptor.section))
            continue;
        keys.push_back(m_pModel->StripRootPath(record->descriptor.timeRef));
        rows.push_back(row);
    }
    if (keys.empty())
        return;
    std::vector<std::string> times;
    if (!ReadFromDevice(keys, times, first == 0 && end == GetRowCount(),
                        "CDeviceDataList::ReloadDeviceTimevalues"))
        return;
    const bool connected = m_Host.IsConnected();
    const CTimeUtilities timeUtilities;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const CStandardListCtrlData* record = GetRowRecord(rows[i]);
        if (record == nullptr || CDeviceData::IsPushButton(record->descriptor.style))
            continue;
        // Without a connection the text goes into the cell as it came. With one, a known time is
        // localized and an unknown one leaves the previous time standing.
        if (!connected)
            SetCellText(rows[i], m_nTimeColumn, times[i]);
        else if (times[i] != UNKNOWN_VALUE)
            SetCellText(rows[i], m_nTimeColumn, timeUtilities.GetLocalizedTime(times[i], true));
    }
    if (m_pWindow != nullptr)
        m_pWindow->OnRowsChanged(rows.front(), rows.back());
}

// The order matters: the value goes into the model first, then the row is rewritten from what the
// model makes of it, and only then do the dependent rows follow, since they are evaluated from the
// new value.
void CDeviceDataList::ApplyDeviceValue(int row, const std::string& deviceValue)
{
    CStandardListCtrlData* record = GetRowRecord(row);
    if (record == nullptr || m_pModel == nullptr)
        return;
    record->descriptor.value = deviceValue;
    // A copy, because UpdateRow can replace the record's descriptor while these paths and the set
    // number are still needed.
    const dt_parameter_info applied = record->descriptor;
    // What the device reports is no change of the user's: it marks nothing, asks for no save and
    // is not sent back as a modified value.
    const bool recording = m_pModel->IsRecordingChanges();
    // Recording is put back to the state found before, not simply switched on, so a caller that
    // had it off keeps it off.
    m_pModel->SetRecordChanges(false);
    m_pModel->SetParameter(deviceValue, applied.valuePath, applied.setNumber, applied.viewPath, "directCtrl");
    m_pModel->SetRecordChanges(recording);

    if (dt_parameter_info fresh;
        m_pModel->GetParameter(applied.valuePath, true, fresh, applied.setNumber, applied.viewPath))
        UpdateRow(row, fresh, nullptr);
    record = GetRowRecord(row);
    if (record == nullptr)
        return;
    // This refers to the map inside the row's own record. It stays valid during the walk because
    // UpdateChangedRows hands the same map on to UpdateRow, which then keeps the record's
    // descriptor. Passing a copy of the map would defeat that.
    const std::map<std::string, std::vector<std::string>>& dependents = record->descriptor.dependentViews;
    UpdateChangedRows(dependents);
    // The dependent values are evaluated anew by reading them.
    for (const auto& [key, views] : dependents)
    {
        std::string path;
        std::string set;
        CDataModelToHMI::SplitValueKey(key, path, set);
        if (path.empty())
            continue;
        // All views are read here, including those of other nodes, which UpdateChangedRows skips.
        // The set number comes from the view, not from the key.
        for (const std::string& view : views)
        {
            std::string viewSet;
            m_pModel->GetSetNumber(view, viewSet);
            dt_parameter_info ignored;
            m_pModel->GetParameter(path, true, ignored, viewSet, view);
        }
    }
}

// The index is built on the first search and reused while m_bRowIndexValid holds. Code that moves
// rows or changes their value paths must clear that flag, or old row numbers are returned.
int CDeviceDataList::FindRowOfValuePath(const std::string& valuePath)
{
    if (!m_bRowIndexValid)
    {
        m_RowOfValuePath.clear();
        for (int row = 0; row < GetRowCount(); ++row)
        {
            if (const CStandardListCtrlData* record = GetRowRecord(row))
                m_RowOfValuePath.try_emplace(record->descriptor.valuePath, row);
        }
        m_bRowIndexValid = true;
    }
    const auto found = m_RowOfValuePath.find(valuePath);
    return found != m_RowOfValuePath.end() ? found->second : -1;
}

// Rewrites the rows of this list that depend on a changed value. Each key holds a value path, and
// its views name the nodes that show it; only a view equal to this list's node path is acted on.
// Paths without a row here are skipped.
void CDeviceDataList::UpdateChangedRows(const std::map<std::string, std::vector<std::string>>& dependencyMap)
{
    if (m_pModel == nullptr)
        return;
    for (const auto& [key, views] : dependencyMap)
    {
        std::string path;
        std::string set;
        CDataModelToHMI::SplitValueKey(key, path, set);
        if (path.empty())
            continue;
        const int row = FindRowOfValuePath(path);
        if (row < 0)
            continue;
        for (const std::string& view : views)
        {
            if (view.empty() || view != m_strNodePath)
                continue;
            std::string viewSet;
            m_pModel->GetSetNumber(view, viewSet);
            dt_parameter_info descriptor;
            // The address of the map tells UpdateRow which map is being walked, so it must be the
            // caller's map itself.
            if (m_pModel->GetParameter(path, true, descriptor, viewSet, view))
                UpdateRow(row, descriptor, &dependencyMap);
        }
    }
}

// Searches the views of every key in the model's index for the path. An empty index gives false
// even for a list with temperature values; otherwise such a list counts every path as a target.
bool CDeviceDataList::IsDependencyTarget(const std::string& path) const
{
    if (m_pModel == nullptr)
        return false;
    const std::map<std::string, std::vector<std::string>>& keyIndex = m_pModel->GetKeyIndex();
    if (keyIndex.empty())
        return false;
    if (m_bTemperature)
        return true;
    for (const auto& entry : keyIndex)
    {
        if (std::find(entry.second.begin(), entry.second.end(), path) != entry.second.end())
            return true;
    }
    return false;
}

void CDeviceDataList::UpdateOtherWindows()
{
    if (m_pListWindows == nullptr)
        return;
    // Window collection and model are held in locals, as this list may itself be closed during one
    // of the refills.
    CListWindows* const windows = m_pListWindows;
    CDataModelToHMI* const model = m_Host.GetModel();
    const std::shared_ptr<bool> alive = m_pAlive;
    // A refill may read the device, and its wait may close a window: each list is taken only
    // while it lives.
    std::vector<std::pair<CDeviceDataList*, std::shared_ptr<bool>>> lists;
    for (CDeviceDataList* list : windows->GetOpenLists())
    {
        if (list != nullptr)
            lists.emplace_back(list, list->m_pAlive);
    }
    for (const auto& [list, listAlive] : lists)
    {
        if (!*alive)
            return;
        if (!*listAlive || !list->m_NodeData)
            continue;
        // The refill gets its path and item data from this copy, which stays valid if the other
        // list is closed or its own node data is replaced meanwhile.
        const CDeviceData data = *list->m_NodeData;
        if (IsDependencyTarget(data.GetPath()))
            list->RefillKeepingRows(model, data.GetPath(), &data);
    }
    // The charts are redrawn even when no list depended on the value.
    if (*alive)
        windows->RebuildCharts();
}

// m_bUpdateOnly has to be set across both calls, and it is reset only if the list survived a
// device read made by the refresh.
void CDeviceDataList::RefillKeepingRows(CDataModelToHMI* model, const std::string& path,
                                        const CDeviceData* itemData)
{
    const std::shared_ptr<bool> alive = m_pAlive;
    m_bUpdateOnly = true;
    FillList(model, path, itemData);
    RefreshList(false);
    if (*alive)
        m_bUpdateOnly = false;
}

// Differs from RefillKeepingRows in going through ReloadList, which holds back the read of the
// fill and makes the refresh's read instead.
void CDeviceDataList::RefillAndRefresh(CDataModelToHMI* model, const std::string& path,
                                       const CDeviceData* itemData)
{
    const std::shared_ptr<bool> alive = m_pAlive;
    m_bUpdateOnly = true;
    FillList(model, path, itemData);
    ReloadList(false, false);
    if (*alive)
        m_bUpdateOnly = false;
}

void CDeviceDataList::ReloadList(bool create, bool all)
{
    RecorderKind kind{};
    if (RecorderKindOfMode(m_strNodeMode, kind))
    {
        RefreshList(create);
        return;
    }
    // One device call for the rows, not one for the fill and one for the refresh.
    m_bReadOnFill = false;
    RefreshList(create);
    // Set back before the read, because the list may be gone when RefreshValues returns; no member
    // is touched after it.
    m_bReadOnFill = true;
    RefreshValues(all);
}

// Only cells that show IMAGE_MODIFIED now are changed, and values that are implausible are passed
// over, so other images stay as they are.
void CDeviceDataList::ClearModifiedMarks()
{
    if (!m_bValueList || m_pModel == nullptr)
        return;
    // The mark of the default value sits in the value column when adaptive sets have columns of
    // their own, else in column 0.
    const int base = m_bAdaptiveColumns && m_nValueColumn >= 0 ? m_nValueColumn : 0;
    for (int row = 0; row < GetRowCount(); ++row)
    {
        const CStandardListCtrlData* record = GetRowRecord(row);
        if (record == nullptr)
            continue;
        const dt_parameter_info& kept = record->descriptor;
        const std::string path =
            kept.nodeType == "ddiEntry" ? CDataModelToHMI::AppendDdiEntry(kept.valuePath) : kept.valuePath;
        dt_parameter_info d;
        // The model's cached state decides on the new image; the row's own descriptor stands in
        // when nothing is cached.
        if (!m_pModel->GetCachedParameter(path, kept.setNumber, d))
            d = kept;
        if (d.adaptive)
        {
            for (std::size_t k = 0; k < d.adaptiveValues.size(); ++k)
            {
                const dt_adaptive_value& value = d.adaptiveValues[k];
                // Set 0 uses the base column. Further sets have a cell only in a list with
                // adaptive columns; -1 skips them.
                const int column = k == 0 ? base : m_bAdaptiveColumns ? GetAdaptiveColumn(k) : -1;
                if (value.implausible || column < 0 || GetCell(row, column).image != IMAGE_MODIFIED)
                    continue;
                SetCellImage(row, column, value.view == "disable" ? IMAGE_NOT_RELEVANT : IMAGE_EDIT);
            }
        }
        else if (!d.implausible && GetCell(row, base).image == IMAGE_MODIFIED)
        {
            if (d.view == "disable")
                SetCellImage(row, base, IMAGE_NOT_RELEVANT);
            else if (d.mode != "noEdit" && d.mode != "directCtrl")
                SetCellImage(row, base, IsSingleChoiceSelection(d) ? IMAGE_SINGLE_CHOICE : IMAGE_EDIT);
        }
    }
    if (m_pWindow != nullptr && GetRowCount() > 0)
        m_pWindow->OnRowsChanged(0, GetRowCount() - 1);
}

// Writes the captured values back in the order they were captured, and does nothing when there are
// none.
void CDeviceDataList::RestoreInitialValues()
{
    if (m_pModel == nullptr)
        return;
    for (const dt_value_entry& captured : m_CapturedValues)
        m_pModel->SetParameter(captured.value, captured.path, captured.set, "", "");
    if (!m_CapturedValues.empty())
        RefreshList(false);
}
