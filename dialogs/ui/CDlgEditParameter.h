#pragma once

// The value edit dialog: one value of a value list with the control that suits its kind, its
// unit, range, adaptive set, access level, help and state note; Previous and Next walk the list's
// rows, OK stores, Execute Immediately sends a push button's command. What it shows and stores is
// decided by CEditParameterLogic.

#include "dialogs/CEditParameterLogic.h"

#include <QtWidgets/QDialog>

#include <memory>

class CCustomToolTipCtrl;
class CEditedValueList;
class CMyDlgComboBox;
class CMyNumEdit;
class CMyValueLabelComboBox;
class CNumSpinCtrl;
class COmnivelApp;
class CValueEditHost;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgEditParameter : public QDialog
{
public:
    CDlgEditParameter(COmnivelApp& app, CEditedValueList& list, CValueEditHost& host, int adaptiveSet,
                      QWidget* parent = nullptr);
    ~CDlgEditParameter() override;

    CEditParameterLogic& GetLogic() { return *m_pLogic; }

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Next or Previous for PageDown or PageUp; whether the event was one of them.
    bool TakePageKey(QEvent* event);
    void ApplyForm();
    dt_edit_input ReadInput() const;
    void WriteBack(const dt_edit_input& input);
    void FocusRejected();
    void OnSelectionChange();
    void UpdateButtons();
    void OnPrevious();
    void OnNext();
    void OnOk();
    void RememberRect();
    void AddTips();

    COmnivelApp& m_App;
    std::unique_ptr<CEditParameterLogic> m_pLogic;
    CCustomToolTipCtrl* m_pToolTip;
    QLabel* m_pName;
    CMyNumEdit* m_pNumEdit;
    CNumSpinCtrl* m_pSpin;
    QLineEdit* m_pTextEdit;
    CMyDlgComboBox* m_pCombo;
    CMyValueLabelComboBox* m_pValueLabelCombo;
    QPushButton* m_pExecute;
    QLabel* m_pUnit;
    QLabel* m_pRange;
    QLabel* m_pAdaptiveSet;
    QLabel* m_pAdaptiveValue;
    QLabel* m_pAccessIcon;
    QLabel* m_pAccessTitle;
    QLabel* m_pAccessName;
    QLabel* m_pHelpIcon;
    QPlainTextEdit* m_pHelp;
    QLabel* m_pNoteIcon;
    QLabel* m_pNote;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QPushButton* m_pPrevious;
    QPushButton* m_pNext;
    QPushButton* m_pHelpButton;
    bool m_bFilling = false;
};
