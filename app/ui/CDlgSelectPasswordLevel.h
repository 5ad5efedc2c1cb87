#pragma once

// The access levels whose password may be changed. Change Password (or a double click on a row)
// hands the selected level to the device access manager, whose change dialog opens on top; the
// list stays open until Close. The automatic refresh pauses while the dialog exists.

#include "connection/CAccessControlConfig.h"

#include <QtWidgets/QDialog>

#include <vector>

class CCustomToolTipCtrl;
class CDefaultListCtrl;
class CDeviceAccessManager;
class COmnivelApp;
class QPushButton;
class QStandardItemModel;

class CDlgSelectPasswordLevel : public QDialog
{
public:
    CDlgSelectPasswordLevel(COmnivelApp& app, CDeviceAccessManager& manager,
                            const std::vector<AccessControlEntry>& entries, QWidget* parent = nullptr);
    ~CDlgSelectPasswordLevel() override;

    void OnChangePassword();

    CDefaultListCtrl* GetList() const { return m_pList; }
    QPushButton* GetChangeButton() const { return m_pChange; }
    QPushButton* GetCloseButton() const { return m_pClose; }
    QPushButton* GetHelpButton() const { return m_pHelp; }
    CCustomToolTipCtrl* GetToolTip() const { return m_pToolTip; }

private:
    void FitListToRows();

    COmnivelApp& m_App;
    CDeviceAccessManager& m_Manager;
    std::vector<AccessControlEntry> m_Entries;
    bool m_bWasRefreshBusy;
    CCustomToolTipCtrl* m_pToolTip;
    QStandardItemModel* m_pRows;
    CDefaultListCtrl* m_pList;
    QPushButton* m_pChange;
    QPushButton* m_pClose;
    QPushButton* m_pHelp;
};
