#pragma once

// What a document window's frame and the document templates need of the view inside it: its
// widget, the device-tree item it shows, its first fill, and the reads and prints of the program's
// commands. The value list view is one; the chart, phasor, gauge and histogram views implement
// CDiagramView, which adds what their frames' toolbars do.

#include <string>

class QWidget;

class CDocumentView
{
public:
    virtual ~CDocumentView() = default;

    virtual QWidget* GetWidget() = 0;
    // The device-tree item the view shows; -1 before its first fill.
    virtual int GetTreeItem() const = 0;
    // Fills the view once its frame is shown.
    virtual void OnInitialUpdate() = 0;
    // The refresh command and the automatic refresh.
    virtual void RefreshValues() {}
    // Whether the view waits for a device read (its window then closes when the read has ended).
    virtual bool IsReadingDevice() const { return false; }
    // The print command of the window.
    virtual void Print() {}

protected:
    CDocumentView() = default;
    CDocumentView(const CDocumentView&) = default;
    CDocumentView& operator=(const CDocumentView&) = default;
};

// The views of the chart, phasor, gauge and histogram windows, as their frames' toolbars use them.
class CDiagramView : public CDocumentView
{
public:
    // The picture of the chart or gauge to the clipboard.
    virtual void CopyToClipboard() = 0;

    // ---- The chart window's own ----
    // Draws the curves again after a value they depend on changed.
    virtual void RebuildChart() {}
    // The curve type chosen in the frame's selector.
    virtual void SelectCurveType(int /*index*/) {}
    virtual void OnAddRemoveCurves() {}
    virtual void ShowTextLabels(bool /*show*/) {}
    virtual bool AreTextLabelsAvailable() const { return false; }
};
