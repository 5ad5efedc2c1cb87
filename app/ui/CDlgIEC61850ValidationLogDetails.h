#pragma once

// "IEC 61850 Validation Logging Entry Details": the entry selected in the send dialog's log list,
// one at a time, with its level, context, status and full text; Previous and Next (Page Up and
// Page Down) move the selection of that list.

#include "iec61850/SclTypes.h"

#include <QtWidgets/QDialog>

#include <string>
#include <vector>

class CCustomToolTipCtrl;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class CDlgIEC61850ValidationLogDetails : public QDialog
{
public:
    CDlgIEC61850ValidationLogDetails(QTableView* list, std::string ipAddress,
                                     std::vector<SclLogEntry> entries, QWidget* parent = nullptr);

    void OnNext() { Move(1); }
    void OnPrevious() { Move(-1); }

    QLineEdit* GetTypeField() const { return m_pType; }
    QLineEdit* GetContextField() const { return m_pContext; }
    QLineEdit* GetStatusField() const { return m_pStatus; }
    QPlainTextEdit* GetDetailsField() const { return m_pDetails; }
    QPushButton* GetPreviousButton() const { return m_pPrevious; }
    QPushButton* GetNextButton() const { return m_pNext; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowSelected();
    void Move(int step);

    QTableView* m_list;
    std::string m_ipAddress;
    std::vector<SclLogEntry> m_entries;
    CCustomToolTipCtrl* m_pToolTip;
    QLabel* m_pIcon;
    QLineEdit* m_pType;
    QLineEdit* m_pContext;
    QLineEdit* m_pStatus;
    QPlainTextEdit* m_pDetails;
    QPushButton* m_pPrevious;
    QPushButton* m_pNext;
    QPushButton* m_pClose;
};
