#pragma once

// The data manager's modal dialogs on the viewer's windows: the open-file dialog, the export's
// channel choice, the channel colour, the display factor, the channel information, the page
// breaks before printing and the preference sheet, which writes the application's preference
// record and its language choice.

#include "viewer/CViewerDialogs.h"

class CFenwoldApp;
class QWidget;

class CQtViewerDialogs : public CViewerDialogs
{
public:
    // Without an application the preference sheet is not offered.
    explicit CQtViewerDialogs(QWidget* parent, CFenwoldApp* app = nullptr) : m_Parent(parent), m_App(app) {}

    bool ShowOpenDialog(const std::string& title, const std::string& filter, std::string& path) override;
    bool RunExportDialog(dt_export_dialog& data) override;
    bool RunColourDialog(const std::string& name, COLORREF& colour) override;
    bool RunFactorDialog(double& factor, double& offset, int& delay) override;
    void ShowChannelInfo(CChannelBase& channel) override;
    bool RunPrintPagesDialog(CDatenVerwaltung& manager, CCanvas& canvas) override;
    bool RunPreferences() override;

private:
    QWidget* m_Parent;
    CFenwoldApp* m_App;
};
