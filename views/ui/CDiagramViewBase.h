#pragma once

// What the gauge, phasor and histogram views share in their windows: the device-tree item whose
// entries they found (the window's title, its View Parameter List and its reactivation name it),
// the search for that item at the first fill, the frame size that fits the picture, and the copy of
// the picture to the clipboard.

#include "views/ui/CDocumentView.h"

#include <QtCore/QSize>

#include <functional>
#include <string>

class CDocumentTemplates;
class CMDIChildFrame;
class COmnivelApp;

class CDiagramViewBase : public CDiagramView
{
public:
    explicit CDiagramViewBase(CMDIChildFrame& frame);

    int GetTreeItem() const override { return m_nTreeItem; }
    void CopyToClipboard() override;

protected:
    // The widget whose picture the copy takes.
    virtual QWidget* GetPicture() = 0;

    // Tries the tree's current item, then the item of the value list that was active when the
    // window was made; the item whose node `read` accepts becomes the view's. False for neither.
    bool FindEntries(const std::function<bool(const std::string& nodePath)>& read);
    // The window's title: the path text of the view's item.
    void SetTitle();
    // The frame takes the size at which the picture has the given size, within the document area.
    void FitFrame(const QSize& picture);
    // The window was closed while its read waited: what the read gave is dropped.
    bool IsClosing() const;
    COmnivelApp& GetApp() const;

    CMDIChildFrame& m_Frame;
    CDocumentTemplates& m_Templates;
    int m_nTreeItem = -1;

private:
    std::string NodePathOf(int item) const;

    // The item of the value list active when the window was made; -1 for none.
    int m_nActiveListItem = -1;
};
