/*
 * Turns the recorder row selected in the owner list into name, value and unit rows with a caption,
 * an icon and navigation states. ShowSelectedRecord drives it: it drops the old rows, fetches the
 * record from the list and, depending on the mode, reads the values through ShowFaultDetails or
 * ShowSummary. Both resolve the device's keys to model descriptions and take the display names
 * from a CDeviceData. Printing works on the rows already read and does not ask the device again.
 */
#include "recorders/CAdditionalDeviceData.h"

#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "parameterfiles/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "recorders/CFaultRecorderListCtrl.h"
#include "recorders/CRecorderListCtrl.h"
#include "views/CDeviceDataList.h"

// Host, owner and list are held by reference and must outlive this object. The node path is copied
// once, so a later change of the owner's node is not followed.
CAdditionalDeviceData::CAdditionalDeviceData(CRecorderHost& host, CDeviceDataList& owner,
                                             CRecorderListCtrl& list, int mode)
    : m_Host(host), m_Owner(owner), m_List(list), m_nMode(mode), m_strNodePath(owner.GetNodePath())
{
}

std::vector<std::string> CAdditionalDeviceData::GetColumnTitles() const
{
    const CDataModelToHMI* model = m_Host.GetModel();
    // Without a model the title falls back to the plain name column.
    const bool withModule = model != nullptr && model->GetViewExtension(m_strNodePath) == "withModuleNode";
    return {LoadString(withModule ? IDS_COLUMN_MODULE_NAME : IDS_COLUMN_NAME), LoadString(IDS_COLUMN_VALUE),
            LoadString(IDS_COLUMN_UNIT)};
}

std::uint32_t CAdditionalDeviceData::GetHelpContext() const
{
    switch (m_nMode)
    {
    case MODE_FAULT_DETAILS:
        return 98442;
    case MODE_START_SUMMARY:
        return 98738;
    default:
        return 98471;
    }
}

// Without a record or a connection the rows end up empty, while caption and icon keep their last
// values; the navigation states are still worked out from the row position.
void CAdditionalDeviceData::ShowSelectedRecord()
{
    // Both stay false while the device is read and a message may be showing; they get their values
    // only at the end.
    m_bNext = m_bPrevious = false;
    m_Rows.clear();
    const int selected = m_Owner.GetSelectedRow();
    dt_recorder_row record;
    const bool hasRecord = m_List.GetRowRecord(m_Owner, selected, record);
    if (hasRecord && m_Host.IsConnected())
    {
        std::string text = record.recordNumber;
        std::string suffix;
        std::uint32_t caption = 0;
        switch (m_nMode)
        {
        case MODE_FAULT_DETAILS:
        {
            m_nIcon = IDI_FAULT_DATA;
            caption = IDS_CAPTION_FAULT_MEASUREMENTS;
            // The alarm recorder names a record by its fault or alarm number ("F:12", "A:7").
            const auto* faults = dynamic_cast<const CFaultRecorderListCtrl*>(&m_List);
            // A list of another kind, or a row without fault information, gives null here; the
            // caption then keeps the record number and the measurements title.
            const CFaultRecorderListCtrl::FaultRecordInfo* fault =
                faults != nullptr ? faults->GetRecord(m_Owner, selected) : nullptr;
            if (const std::size_t colon = fault != nullptr ? fault->FaultNumber.find(':') : std::string::npos;
                colon != std::string::npos)
            {
                // For "A:7" the colon is at 1 and the character before it is 'A', so the alarm
                // caption gets the text "7"; "F:12" gives the fault caption with "12". The test
                // for colon > 0 keeps a text that starts with a colon from reading before its
                // beginning.
                const bool alarm = colon > 0 && fault->FaultNumber[colon - 1] == 'A';
                caption = alarm ? IDS_CAPTION_ALARM_STATES : IDS_CAPTION_FAULT_STATES;
                text = fault->FaultNumber.substr(colon + 1);
            }
            suffix = record.timeText;
            // The device is asked with the record number, not with the fault or alarm number shown
            // in the caption.
            ShowFaultDetails(record.recordNumber, record.time);
            break;
        }
        case MODE_START_SUMMARY:
            m_nIcon = IDI_START_SUMMARY;
            caption = IDS_CAPTION_START_SUMMARY;
            suffix = record.timeText;
            ShowSummary(record.recordNumber);
            break;
        default:
            m_nIcon = IDI_STATISTIC_SUMMARY;
            caption = IDS_CAPTION_STATISTIC_SUMMARY;
            // The time is the main text here, so suffix stays empty and no brackets are added.
            text = record.timeText;
            ShowSummary(record.recordNumber);
            break;
        }
        if (!suffix.empty())
            text += " (" + suffix + ")";
        m_strCaption = MessageText::Format(LoadString(caption), {text});
    }
    // Previous means one row further down. With five rows, row 0 allows only Previous, row 4 only
    // Next, and a negative selection neither.
    m_bPrevious = selected >= 0 && selected + 1 < m_Owner.GetRowCount();
    m_bNext = selected > 0;
}

void CAdditionalDeviceData::OnNext()
{
    const int selected = m_Owner.GetSelectedRow();
    // Covers the top row as well as a missing selection.
    if (selected <= 0)
        return;
    // The selection has to move first, because ShowSelectedRecord takes the row from the owner.
    m_Owner.SelectItem(selected - 1);
    ShowSelectedRecord();
}

void CAdditionalDeviceData::OnPrevious()
{
    const int selected = m_Owner.GetSelectedRow();
    // With five rows, row 4 stops here, since 4 + 1 reaches the row count.
    if (selected < 0 || selected + 1 >= m_Owner.GetRowCount())
        return;
    m_Owner.SelectItem(selected + 1);
    ShowSelectedRecord();
}

// Tries the host's key lookup first when byKey is set, then hands the same text to the model. An
// empty text never reaches the model, and without a model only the key lookup can succeed.
bool CAdditionalDeviceData::Resolve(const std::string& key, bool byKey, dt_parameter_info& descriptor) const
{
    if (byKey && m_Host.FindValueByKey(key, descriptor))
        return true;
    CDataModelToHMI* model = m_Host.GetModel();
    return model != nullptr && !key.empty() && model->GetParameter(key, false, descriptor, "0", "");
}

void CAdditionalDeviceData::ShowFaultDetails(const std::string& recordNumber, const std::string& time)
{
    RpcServicesFromDevice::CRpcServicesFromDevice& client = m_Host.GetRpcServices();
    std::vector<RpcServicesFromDevice::FaultDetailEntry> entries;
    const CDeviceData names(m_Host.GetModel(), m_strNodePath);
    if (client.GetFaultDetails(recordNumber, time, entries))
    {
        // When this is false, the keys skip the host lookup and go straight to the model.
        const bool byKey = client.IsServices140();
        for (const RpcServicesFromDevice::FaultDetailEntry& entry : entries)
        {
            // Prepared for the case that the key cannot be resolved: an unknown key "X" stays
            // visible as "?X" with its raw value, whereas ShowSummary drops such entries.
            dt_additional_data_row row{"?" + entry.ValueKey, entry.Value, entry.Unit};
            dt_parameter_info descriptor;
            if (Resolve(entry.ValueKey, byKey, descriptor))
            {
                row.name =
                    names.GetDisplayName(descriptor.shortText, descriptor.modelPath, entry.WithModuleName);
                dt_parameter_info value;
                // The raw value stays when it is not a key or the host does not know the key.
                if (entry.ValueIsKey && m_Host.FindValueByKey(entry.Value, value))
                    row.value = names.GetDisplayName(value.shortText, value.modelPath, entry.WithModuleName);
            }
            m_Rows.push_back(std::move(row));
        }
    }
    // Reached both when the read failed and when it succeeded without entries.
    if (m_Rows.empty())
    {
        m_bNoDetails = true;
        ShowMessage(MessageText::Format(LoadString(IDS_NO_FAULT_MEASUREMENTS), {recordNumber}),
                    MessageButtons::ok);
    }
}

void CAdditionalDeviceData::ShowSummary(const std::string& recordNumber)
{
    RpcServicesFromDevice::CRpcServicesFromDevice& client = m_Host.GetRpcServices();
    std::vector<RpcServicesFromDevice::RecorderSummaryEntry> entries;
    const bool start = m_nMode == MODE_START_SUMMARY;
    const bool read = start ? client.GetStartRecorderSummary(recordNumber, entries)
                            : client.GetStatisticRecorderSummary(recordNumber, entries);
    // Only a failed read gives a message; a successful one without entries, or with unknown keys
    // only, just leaves the rows empty.
    if (!read)
    {
        ShowMessage(MessageText::Format(LoadString(start ? IDS_NO_START_SUMMARY : IDS_NO_STATISTIC_SUMMARY),
                                        {recordNumber}),
                    MessageButtons::ok);
        return;
    }
    const CDeviceData names(m_Host.GetModel(), m_strNodePath);
    for (const RpcServicesFromDevice::RecorderSummaryEntry& entry : entries)
    {
        dt_parameter_info descriptor;
        // Values the model does not know are left out; each row keeps its own value and unit.
        if (Resolve(entry.ValueKey, true, descriptor))
            m_Rows.push_back({names.GetDisplayName(descriptor.shortText, descriptor.modelPath, false),
                              SummaryValueText(m_Host, names, entry), entry.Unit});
    }
}

std::vector<dt_print_data> CAdditionalDeviceData::GetPrintLines(const std::string& treePathText,
                                                                const std::string& caption) const
{
    std::vector<std::vector<std::string>> rows;
    // The cell order must match GetColumnTitles: name, value, unit.
    for (const dt_additional_data_row& row : m_Rows)
        rows.push_back({row.name, row.value, row.unit});
    return MakeRecorderPrintLines(treePathText, caption, m_Host.GetDeviceDescription(), GetColumnTitles(),
                                  rows);
}

std::string SummaryValueText(CRecorderHost& host, const CDeviceData& names,
                             const RpcServicesFromDevice::RecorderSummaryEntry& entry)
{
    dt_parameter_info value;
    if (entry.ValueIsKey && host.FindValueByKey(entry.Value, value))
        return names.GetDisplayName(value.shortText, value.modelPath, false);
    return entry.Value;
}

// One line object serves as a template: flag, column count, title and subtitle are set once and
// copied into every line pushed. Title and subtitle are thus fields of each line, not lines of
// their own. Two rows give three lines, and no rows still give the line of column titles.
std::vector<dt_print_data> MakeRecorderPrintLines(const std::string& treePathText, const std::string& caption,
                                                  const std::string& description,
                                                  const std::vector<std::string>& titles,
                                                  const std::vector<std::vector<std::string>>& rows)
{
    dt_print_data line;
    line.printFlag = 1;
    line.columnCount = static_cast<std::int32_t>(titles.size());
    line.title = treePathText + ": " + caption;
    line.subTitle = description;
    std::vector<dt_print_data> lines;
    line.lineKind = dt_print_data::LINE_COLUMN_TITLES;
    line.cells = titles;
    lines.push_back(line);
    line.lineKind = dt_print_data::LINE_DATA;
    for (const std::vector<std::string>& row : rows)
    {
        // Every column of the table, however many there are, and none beyond it.
        line.cells.assign(row.begin(),
                          row.begin() + static_cast<std::ptrdiff_t>(std::min(row.size(), titles.size())));
        // Fills short rows with empty cells so that each line has columnCount cells: with three
        // titles, a row of one text gets two empty cells, and a row of five was already cut to
        // three above.
        line.cells.resize(titles.size());
        lines.push_back(line);
    }
    return lines;
}
