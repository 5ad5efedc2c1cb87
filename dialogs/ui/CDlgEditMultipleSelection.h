#pragma once

// The multiple-assignment dialog of a DDI entry: the entries that may be assigned beside those
// assigned now, moved between the two lists by Add, Remove and double clicks; OK writes the
// difference. What it shows and writes is decided by CEditMultipleSelectionLogic.

#include "dialogs/CEditMultipleSelectionLogic.h"

#include <QtWidgets/QDialog>

#include <memory>

class CCustomToolTipCtrl;
class COmnivelApp;
class QListWidget;
class QPushButton;

class CDlgEditMultipleSelection : public QDialog
{
public:
    CDlgEditMultipleSelection(COmnivelApp& app, CEditedValueList& list, CValueEditHost& host,
                              QWidget* parent = nullptr);
    ~CDlgEditMultipleSelection() override;

    CEditMultipleSelectionLogic& GetLogic() { return *m_pLogic; }

private:
    void FillLists();
    void UpdateButtons();
    void OnAdd();
    void OnRemove();
    void OnOk();

    std::unique_ptr<CEditMultipleSelectionLogic> m_pLogic;
    CCustomToolTipCtrl* m_pToolTip;
    QListWidget* m_pAvailable;
    QListWidget* m_pAdded;
    QPushButton* m_pAdd;
    QPushButton* m_pRemove;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
    bool m_bFilling = false;
};
