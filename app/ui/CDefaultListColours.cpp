/*
 * Paints list cells by putting a background computed from row parity and column into the style
 * option of each cell.
 */
#include "app/ui/CDefaultListColours.h"

CDefaultListColours::CDefaultListColours(QObject* parent) : QStyledItemDelegate(parent) {}

QColor CDefaultListColours::OnGetCellBkColor(int row, int column) const
{
    const bool even = row % 2 == 0;
    if (column == m_nHighlightColumn)
        return even ? QColor(222, 222, 222) : QColor(202, 202, 202);
    return even ? QColor(232, 232, 232) : QColor(206, 205, 214);
}

void CDefaultListColours::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    // The base class fills the brush from the model, so ours must be set afterwards or it would be
    // overwritten.
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = OnGetCellBkColor(index.row(), index.column());
}
