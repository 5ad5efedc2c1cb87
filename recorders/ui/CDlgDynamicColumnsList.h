#pragma once

// "All Summary Values for Statistic Recorder": the summaries of every statistic record of the
// list that opened it as one table, a column per value; Print hands the table to the print window.
// The refresh mark is held while it exists.

#include "recorders/CDynamicColumnsTable.h"
#include "recorders/CRecorderListCtrl.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QDialog>

class CCustomToolTipCtrl;
class CDefaultListCtrl;
class COmnivelApp;
class QPushButton;

class CDlgDynamicColumnsList : public QDialog
{
public:
    CDlgDynamicColumnsList(COmnivelApp* app, CRecorderHost& host, CDeviceDataList& owner,
                           CRecorderListCtrl& list, QWidget* parent = nullptr);

    CDefaultListCtrl* GetList() const { return m_pList; }
    QPushButton* GetPrintButton() const { return m_pPrint; }
    const CDynamicColumnsTable& GetTable() const { return m_Table; }
    void OnPrint();

private:
    COmnivelApp* m_pApp;
    CRecorderHost& m_Host;
    CRefreshBracket m_Refresh;
    CDeviceDataList& m_Owner;
    CDynamicColumnsTable m_Table;
    QStandardItemModel m_Rows;
    CCustomToolTipCtrl* m_pToolTip;
    CDefaultListCtrl* m_pList;
    QPushButton* m_pPrint;
    QPushButton* m_pClose;
    QPushButton* m_pHelp;
};
