#pragma once

// "Create a new Parameter File for Device Family": one page per offered relay family, chosen from
// a side bar of large icons. OK creates the new parameter data for the selected model of the
// active page (for some families through the device configuration dialog); the sheet stays open
// when that fails or is cancelled.

#include "dialogs/CDeviceFamilySheetLogic.h"

#include <QtWidgets/QDialog>

#include <vector>

class COmnivelApp;
class CCustomToolTipCtrl;
class CDlgDeviceFamily_Page;
class QListWidget;
class QPushButton;
class QStackedWidget;

class CDlgDeviceFamily_PropSheet : public QDialog
{
public:
    CDlgDeviceFamily_PropSheet(COmnivelApp& app, CNewFileHost& host, QWidget* parent = nullptr);

    CDlgDeviceFamily_Page* GetActivePage() const;
    const std::vector<CDlgDeviceFamily_Page*>& GetPages() const { return m_Pages; }
    QListWidget* GetSideBar() const { return m_pSideBar; }
    QPushButton* GetOkButton() const { return m_pOk; }

private:
    void OnSetActive(int index);
    void UpdateOkButton();
    void OnOk();

    CDeviceFamilySheetLogic m_Logic;
    CCustomToolTipCtrl* m_pToolTip;
    QListWidget* m_pSideBar;
    QStackedWidget* m_pStack;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
    std::vector<CDlgDeviceFamily_Page*> m_Pages;
};
