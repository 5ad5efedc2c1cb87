/*
 * Puts a table model in front of the row log, so that a view follows each event as it is added.
 * Every change of the log made here is enclosed in the matching begin and end calls of Qt; rows
 * changed directly in the log would leave the view with a wrong row count.
 */
#include "app/ui/CDiagnosticRowModel.h"

#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"

#include <iterator>

CDiagnosticRowModel::CDiagnosticRowModel(std::size_t rowLimit, QObject* parent)
    : QAbstractTableModel(parent), m_Log(rowLimit)
{
}

bool CDiagnosticRowModel::AddServiceEvent(int code, const std::string& method, int elapsedMs,
                                          const std::string& details)
{
    // Tested before any change is announced, because an insertion reported to the view must really
    // take place.
    if (!m_Log.IsRecording())
        return false;
    if (m_Log.GetRows().size() >= m_Log.GetRowLimit())
    {
        // The removal is completed before the new row's number is taken: with 100 rows at a limit
        // of 100, dropping the oldest leaves 99 and the new event becomes row 99.
        beginRemoveRows({}, 0, 0);
        m_Log.DropOldest();
        endRemoveRows();
    }
    const int row = static_cast<int>(m_Log.GetRows().size());
    beginInsertRows({}, row, row);
    m_Log.AddServiceEvent(code, method, elapsedMs, details);
    endInsertRows();
    return true;
}

void CDiagnosticRowModel::Clear()
{
    beginResetModel();
    m_Log.Clear();
    endResetModel();
}

int CDiagnosticRowModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_Log.GetRows().size());
}

int CDiagnosticRowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(std::size(CDiagnosticRowLog::COLUMNS));
}

QVariant CDiagnosticRowModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CDiagnosticRowLog::dt_row& row = m_Log.GetRows()[static_cast<std::size_t>(index.row())];
    if (role == Qt::DecorationRole && index.column() == 0 && row.icon != 0)
        return CUiResources::Icon(row.icon);
    // The tooltip repeats the cell's text, which helps where a narrow column cuts it off.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column())
    {
    case 0:
        return ToQString(row.status);
    case 1:
        return ToQString(row.method);
    case 2:
        return ToQString(row.processTime);
    case 3:
        return ToQString(row.currentTime);
    default:
        return ToQString(row.details);
    }
}

QVariant CDiagnosticRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return ToQString(LoadString(CDiagnosticRowLog::COLUMNS[section].title));
}
