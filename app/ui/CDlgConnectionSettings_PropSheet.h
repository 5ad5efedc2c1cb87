#pragma once

// The modal sheet "Connection Settings": the page icons with their captions down the left, the
// page of the selected icon beside them, OK, Cancel and Help below. The page showing when OK is
// pressed decides the connection type and alone writes its settings; Cancel writes nothing. The
// sheet never connects. While the device is connected every page is read-only and OK disabled.

#include "connection/CConnectionSettingsSheet.h"

#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

class CCustomToolTipCtrl;
class CDlgConnectionSettings_Page;
class COmnivelApp;
class QListWidget;
class QPushButton;
class QStackedWidget;

class CDlgConnectionSettings_PropSheet : public QDialog
{
public:
    CDlgConnectionSettings_PropSheet(COmnivelApp& app, QWidget* parent = nullptr);
    ~CDlgConnectionSettings_PropSheet() override;

    // OK: the active page checks and applies; a page that refuses keeps the sheet open.
    void accept() override;

    COmnivelApp& GetApp() const { return m_App; }
    const CConnectionSettingsSheet& GetLogic() const { return m_Logic; }
    dt_connection_settings& GetSettings() { return m_Settings; }
    // The settings key of the recent-address lists.
    const std::string& GetSettingsKeyPath() const { return m_SettingsKeyPath; }

    int GetActiveIndex() const;
    void SetActivePage(int index);
    CDlgConnectionSettings_Page* GetActivePage() const;
    CDlgConnectionSettings_Page* GetPage(CConnectionSettingsSheet::Page page) const;
    const std::vector<CDlgConnectionSettings_Page*>& GetPages() const { return m_Pages; }
    QListWidget* GetPageList() const { return m_pPageList; }
    QPushButton* GetOkButton() const { return m_pOk; }
    QPushButton* GetCancelButton() const { return m_pCancel; }
    // OK stays disabled while the device is connected, whatever a page asks.
    void SetOkEnabled(bool enabled);

private:
    COmnivelApp& m_App;
    CConnectionSettingsSheet m_Logic;
    dt_connection_settings m_Settings;
    std::string m_SettingsKeyPath;
    CCustomToolTipCtrl* m_pToolTip;
    QListWidget* m_pPageList;
    QStackedWidget* m_pStack;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
    std::vector<CDlgConnectionSettings_Page*> m_Pages;
};
