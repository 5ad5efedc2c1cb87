/*
 * Sets up a table that selects whole rows and leaves its cell backgrounds to its own delegate.
 */
#include "app/ui/CDefaultListCtrl.h"

#include <QtWidgets/QHeaderView>

CDefaultListCtrl::CDefaultListCtrl(QWidget* parent)
    : QTableView(parent), m_Colours(new CDefaultListColours(this))
{
    setItemDelegate(m_Colours);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

void CDefaultListCtrl::SetHighlightColumn(int column)
{
    m_Colours->SetHighlightColumn(column);
    // The view does not notice a changed delegate setting by itself.
    viewport()->update();
}
