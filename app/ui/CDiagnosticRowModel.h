#pragma once

// The rows of the communication diagnostic window as a table model over the row log: five
// columns, the outcome's icon in the first. A row added at the end, the oldest dropped at the
// front, or all cleared reach the view as the model's own insertions and removals.

#include "connection/CDiagnosticRowLog.h"

#include <QtCore/QAbstractTableModel>

class CDiagnosticRowModel : public QAbstractTableModel
{
public:
    explicit CDiagnosticRowModel(std::size_t rowLimit = CDiagnosticRowLog::DEFAULT_ROW_LIMIT,
                                 QObject* parent = nullptr);

    // False when paused: no row is added.
    bool AddServiceEvent(int code, const std::string& method, int elapsedMs, const std::string& details);
    void Clear();
    CDiagnosticRowLog& GetLog() { return m_Log; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CDiagnosticRowLog m_Log;
};
