#pragma once

// The cell colours of the program's lists: rows in two alternating grey shades, one column that can
// be highlighted a shade darker. A delegate, so every list view of the program can take it.

#include <QtGui/QColor>
#include <QtWidgets/QStyledItemDelegate>

class CDefaultListColours : public QStyledItemDelegate
{
public:
    explicit CDefaultListColours(QObject* parent = nullptr);

    // -1 for no highlighted column.
    void SetHighlightColumn(int column) { m_nHighlightColumn = column; }
    int GetHighlightColumn() const { return m_nHighlightColumn; }

    // The background of a cell (row and column counted from 0).
    virtual QColor OnGetCellBkColor(int row, int column) const;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int m_nHighlightColumn = -1;
};
