#pragma once

// The choice of the user-interface language among the language libraries beside the program. The
// choice is stored and takes effect at the next start.

#include <QtWidgets/QDialog>

#include <cstdint>

class CCustomToolTipCtrl;
class CLanguageDllManager;
class COmnivelApp;
class QListWidget;
class QPushButton;

class CLanguageSelectionDlg : public QDialog
{
public:
    CLanguageSelectionDlg(COmnivelApp& app, QWidget* parent = nullptr);

    QListWidget* GetList() const { return m_pList; }
    QPushButton* GetOkButton() const { return m_pOk; }
    QPushButton* GetCancelButton() const { return m_pCancel; }
    CCustomToolTipCtrl* GetToolTip() const { return m_pToolTip; }

protected:
    void accept() override;

private:
    CLanguageDllManager* m_pManager;
    std::uint16_t m_nCurrentLangId = 0;
    CCustomToolTipCtrl* m_pToolTip;
    QListWidget* m_pList;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
};
