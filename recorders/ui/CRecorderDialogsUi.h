#pragma once

// The windows the recorder lists open, as the program makes them: the folder browser, the event
// details, the additional data and the summary table, modal over the active window.

#include "recorders/CRecorderHost.h"

class COmnivelApp;
class QWidget;

class CRecorderDialogsUi : public CRecorderDialogs
{
public:
    // app may be null (tests): the help buttons then do nothing.
    CRecorderDialogsUi(COmnivelApp* app, CRecorderHost& host, QWidget* mainWindow)
        : m_pApp(app), m_Host(host), m_pMainWindow(mainWindow)
    {
    }

    bool BrowseForFolder(const std::string& initial, std::string& chosen) override;
    void ShowEventDetails(CDeviceDataList& owner, CEventRecorderListCtrl& list) override;
    void ShowAdditionalData(CDeviceDataList& owner, CRecorderListCtrl& list, int mode) override;
    void ShowSummaryTable(CDeviceDataList& owner, CRecorderListCtrl& list) override;

private:
    QWidget* Parent() const;

    COmnivelApp* m_pApp;
    CRecorderHost& m_Host;
    QWidget* m_pMainWindow;
};
