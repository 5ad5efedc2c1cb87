#pragma once

// The data manager's modal dialogs on the viewer's windows: the open-file dialog, the export's
// channel choice, the channel colour, the display factor and the channel information.

#include "viewer/CViewerDialogs.h"

class QWidget;

class CQtViewerDialogs : public CViewerDialogs
{
public:
    explicit CQtViewerDialogs(QWidget* parent) : m_Parent(parent) {}

    bool ShowOpenDialog(const std::string& title, const std::string& filter, std::string& path) override;
    bool RunExportDialog(dt_export_dialog& data) override;
    bool RunColourDialog(const std::string& name, COLORREF& colour) override;
    bool RunFactorDialog(double& factor, double& offset, int& delay) override;
    void ShowChannelInfo(CChannelBase& channel) override;

private:
    QWidget* m_Parent;
};
