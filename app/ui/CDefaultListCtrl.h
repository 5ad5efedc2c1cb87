#pragma once

// The list from which the value list and the recorder lists derive, and which dialogs use as it
// is: a table whose cells take the program's list colours.

#include "app/ui/CDefaultListColours.h"

#include <QtWidgets/QTableView>

class CDefaultListCtrl : public QTableView
{
public:
    explicit CDefaultListCtrl(QWidget* parent = nullptr);

    // Highlights a column (-1 for none) and paints the whole list again.
    void SetHighlightColumn(int column);
    int GetHighlightColumn() const { return m_Colours->GetHighlightColumn(); }
    QColor OnGetCellBkColor(int row, int column) const { return m_Colours->OnGetCellBkColor(row, column); }

private:
    CDefaultListColours* m_Colours;
};
