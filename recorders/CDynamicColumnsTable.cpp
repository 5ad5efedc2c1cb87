/*
 * Builds a text table whose set of columns grows while its rows are read. FillSummaryTable goes
 * through the owner's rows, asks the device for the summary of each record and, when a new value
 * turns up, widens the titles, the earlier rows and the current row together. GetPrintLines hands
 * on what the last fill left.
 */
#include "recorders/CDynamicColumnsTable.h"

#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "recorders/CAdditionalDeviceData.h"
#include "recorders/CRecorderListCtrl.h"

CDynamicColumnsTable::CDynamicColumnsTable(CRecorderHost& host, CDeviceDataList& owner,
                                           CRecorderListCtrl& list)
    : m_Host(host), m_Owner(owner), m_List(list), m_Titles{LoadString(IDS_COLUMN_DATE_OF_RECORD)}
{
}

void CDynamicColumnsTable::FillSummaryTable()
{
    // Only the rows are cleared. Titles and m_ColumnOfPath stay together from fill to fill, so a
    // value keeps its column when the table is read again.
    m_Rows.clear();
    if (!m_Host.IsConnected())
        return;
    m_strCaption = LoadString(IDS_CAPTION_ALL_STATISTIC_SUMMARIES);
    RpcServicesFromDevice::CRpcServicesFromDevice& client = m_Host.GetRpcServices();
    CDataModelToHMI* model = m_Host.GetModel();
    const CDeviceData names(model, m_Owner.GetNodePath());
    for (int n = 0; n < m_Owner.GetRowCount(); ++n)
    {
        dt_recorder_row record;
        if (!m_List.GetRowRecord(m_Owner, n, record))
            continue;
        std::vector<std::string> row(m_Titles.size());
        row[0] = record.timeText;
        std::vector<RpcServicesFromDevice::RecorderSummaryEntry> entries;
        if (client.GetStatisticRecorderSummary(record.recordNumber, entries))
        {
            for (const RpcServicesFromDevice::RecorderSummaryEntry& entry : entries)
            {
                dt_parameter_info descriptor;
                // The model is asked only when the host does not find the key; an entry that
                // neither of them knows is skipped and makes no column.
                if (!m_Host.FindValueByKey(entry.ValueKey, descriptor) &&
                    (model == nullptr || !model->GetParameter(entry.ValueKey, false, descriptor, "0", "")))
                    continue;
                // The number of titles is the index of the next free column: with only the date
                // present, the first value gets column 1. A path already in the map keeps its old
                // index, and added is false.
                auto [found, added] = m_ColumnOfPath.try_emplace(descriptor.modelPath, m_Titles.size());
                if (added)
                {
                    m_Titles.push_back(
                        names.GetDisplayName(descriptor.shortText, descriptor.modelPath, false));
                    // Rows finished earlier get an empty cell for the new column; without this
                    // they would be shorter than the titles.
                    for (std::vector<std::string>& earlier : m_Rows)
                        earlier.resize(m_Titles.size());
                    row.resize(m_Titles.size());
                }
                const std::string value = SummaryValueText(m_Host, names, entry);
                row[found->second] = entry.Unit.empty() ? value : value + " " + entry.Unit;
            }
        }
        m_Rows.push_back(std::move(row));
    }
}

std::vector<dt_print_data> CDynamicColumnsTable::GetPrintLines(const std::string& treePathText,
                                                               const std::string& caption) const
{
    return MakeRecorderPrintLines(treePathText, caption, m_Host.GetDeviceDescription(), m_Titles, m_Rows);
}
