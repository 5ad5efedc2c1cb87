#pragma once

// "Additional Data": the measured values of a fault record, or the summary of a start or a
// statistic record, for the selected row of the list that opened it, as name, value and unit
// rows; Next (PageUp) and Previous (PageDown) walk the list's rows, Print hands the table to the
// print window, Help opens the help at the mode's topic. The refresh mark is held while it exists.

#include "recorders/CAdditionalDeviceData.h"
#include "recorders/CRecorderListCtrl.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QDialog>

class CCustomToolTipCtrl;
class CDefaultListCtrl;
class COmnivelApp;
class QPushButton;

class CDlgAdditionalDeviceData : public QDialog
{
public:
    CDlgAdditionalDeviceData(COmnivelApp* app, CRecorderHost& host, CDeviceDataList& owner,
                             CRecorderListCtrl& list, int mode, QWidget* parent = nullptr);

    // Fills the dialog for the owner's selected row.
    void ShowSelectedRecord();
    // The dialog to run; false when a fault record's details could not be read (it was told).
    bool IsWorthShowing() const { return !m_Logic.HasNoDetails(); }

    CDefaultListCtrl* GetList() const { return m_pList; }
    QPushButton* GetNextButton() const { return m_pNext; }
    QPushButton* GetPreviousButton() const { return m_pPrevious; }
    QPushButton* GetPrintButton() const { return m_pPrint; }
    const CAdditionalDeviceData& GetLogic() const { return m_Logic; }

    void OnPrint();

private:
    void SizeToContent();

    COmnivelApp* m_pApp;
    CRecorderHost& m_Host;
    CRefreshBracket m_Refresh;
    CDeviceDataList& m_Owner;
    CAdditionalDeviceData m_Logic;
    QStandardItemModel m_Rows;
    CCustomToolTipCtrl* m_pToolTip;
    CDefaultListCtrl* m_pList;
    QPushButton* m_pNext;
    QPushButton* m_pPrevious;
    QPushButton* m_pPrint;
    QPushButton* m_pClose;
    QPushButton* m_pHelp;
};
