#pragma once

// "Event Details for Record Number:": one event of the event list with its signal's name and new
// state, date, fault and grid-fault numbers and the signal's help text; Next (PageUp) moves to the
// newer event above, Previous (PageDown) to the older one below. The refresh mark is held while it
// exists, so the list's rows stay as they are.

#include "recorders/CEventRecorderDetails.h"

#include <QtWidgets/QDialog>

class CCustomToolTipCtrl;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgEventRecorderDetails : public QDialog
{
public:
    CDlgEventRecorderDetails(CRecorderHost& host, CDeviceDataList& owner, CEventRecorderListCtrl& list,
                             QWidget* parent = nullptr);

    void ShowSelectedRecord();

    QLabel* GetStateLabel() const { return m_pStateLabel; }
    QLineEdit* GetState() const { return m_pState; }
    QLineEdit* GetDate() const { return m_pDate; }
    QLineEdit* GetFaultNumber() const { return m_pFault; }
    QLineEdit* GetGridFaultNumber() const { return m_pGridFault; }
    QPlainTextEdit* GetHelpText() const { return m_pHelp; }
    QPushButton* GetNextButton() const { return m_pNext; }
    QPushButton* GetPreviousButton() const { return m_pPrevious; }

private:
    CEventRecorderDetails m_Logic;
    CCustomToolTipCtrl* m_pToolTip;
    QLabel* m_pStateLabel;
    QLineEdit* m_pState;
    QLineEdit* m_pDate;
    QLineEdit* m_pFault;
    QLabel* m_pGridFaultLabel;
    QLineEdit* m_pGridFault;
    QLabel* m_pHelpPicture;
    QPlainTextEdit* m_pHelp;
    QPushButton* m_pNext;
    QPushButton* m_pPrevious;
    QPushButton* m_pClose;
};
