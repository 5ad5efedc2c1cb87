#pragma once

// The modal dialogs the data manager opens: the open-file dialog, the channel choice of the
// exports, the channel colour, the display factor and the channel information. Each answers false
// (nothing chosen) by default, as when there is no window.

#include "viewer/CCanvas.h"

#include <string>
#include <vector>

class CCanvas;
class CChannelBase;
class CDatenVerwaltung;

// The export dialog: its caption and file filter, the file name in and out, one name per channel,
// the preset check states in and, after OK, one chosen state per name.
struct dt_export_dialog
{
    std::string caption;
    std::string filter;
    std::string fileName;
    std::vector<std::string> names;
    std::vector<int> presetStates;
    std::vector<int> chosenStates;
};

class CViewerDialogs
{
public:
    virtual ~CViewerDialogs() = default;

    // The filter is a list of "description|pattern|" pairs ended by a further "|".
    virtual bool ShowOpenDialog(const std::string& /*title*/, const std::string& /*filter*/,
                                std::string& /*path*/)
    {
        return false;
    }
    virtual bool RunExportDialog(dt_export_dialog&) { return false; }
    // The name is shown on the colour button.
    virtual bool RunColourDialog(const std::string& /*name*/, COLORREF& /*colour*/) { return false; }
    // Factor, offset and delay in samples, preset and chosen.
    virtual bool RunFactorDialog(double& /*factor*/, double& /*offset*/, int& /*delay*/) { return false; }
    virtual void ShowChannelInfo(CChannelBase&) {}
    // The manual page breaks before printing, paginating on the printer's canvas; false when the
    // print job is to be cancelled.
    virtual bool RunPrintPagesDialog(CDatenVerwaltung&, CCanvas&) { return true; }
    // The preference sheet; true when it was closed with OK and the preferences changed.
    virtual bool RunPreferences() { return false; }

protected:
    CViewerDialogs() = default;
    CViewerDialogs(const CViewerDialogs&) = default;
    CViewerDialogs& operator=(const CViewerDialogs&) = default;
};
