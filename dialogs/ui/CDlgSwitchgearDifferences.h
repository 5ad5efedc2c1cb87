#pragma once

// "Switchgear Differences": switchgear by switchgear, the entries of the chosen single-line and of
// the current one that refer to it, with their names and types. It only informs.

#include "dialogs/CEditFileParameterLogic.h"

#include <QtWidgets/QDialog>

#include <vector>

class CDefaultListCtrl;
class QStandardItemModel;

class CDlgSwitchgearDifferences : public QDialog
{
public:
    CDlgSwitchgearDifferences(const std::vector<dt_switchgear_row>& rows, QWidget* parent = nullptr);

    const QStandardItemModel* GetRows() const { return m_pRows; }

private:
    CDefaultListCtrl* m_pList;
    QStandardItemModel* m_pRows;
};
