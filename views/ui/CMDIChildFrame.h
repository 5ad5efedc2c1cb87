#pragma once

// What every document window of the main frame is: an MDI child window of its template, with the
// window icon and one toolbar docked at its top, around the view of one device-tree item. Its
// toolbar's commands go to OnCommand, their states come from UpdateCommands. A window whose view
// waits for a device read when it is closed disappears at once and goes when the read has ended,
// so that the read never returns into a freed view.

#include "views/ui/CDocumentTemplates.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMdiSubWindow>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CDocumentView;
class QAction;
class QMainWindow;
class QToolBar;

class CMDIChildFrame : public QMdiSubWindow
{
public:
    CMDIChildFrame(CDocumentTemplates& templates, DocumentKind kind);
    ~CMDIChildFrame() override;

    DocumentKind GetKind() const { return m_Kind; }
    CDocumentTemplates& GetTemplates() const { return m_Templates; }
    CDocumentView* GetView() const { return m_pView.get(); }
    // The device-tree item the view shows; -1 without a view.
    int GetTreeItem() const;
    QToolBar* GetToolBar() const { return m_pToolBar; }
    QAction* GetToolBarAction(std::uint32_t id) const;

    // The view takes the frame's place; its initial update follows once the window is shown.
    void SetView(std::unique_ptr<CDocumentView> view);
    // The toolbar's buttons by command id, 0 for a separator, each with its picture and tooltip.
    void SetToolBarButtons(const std::vector<std::uint32_t>& ids);

    // A toolbar command; the frame's own or its view's.
    virtual void OnCommand(std::uint32_t id);
    // The enable and check states of the toolbar's commands.
    virtual void UpdateCommands();

    // Closed, or waiting for its view's read to close: gone for the user.
    bool IsClosing() const { return m_bClosePending || m_bClosed; }

protected:
    void closeEvent(QCloseEvent* event) override;
    QMainWindow* GetInner() const { return m_pInner; }

private:
    CDocumentTemplates& m_Templates;
    const DocumentKind m_Kind;
    QMainWindow* m_pInner;
    QToolBar* m_pToolBar;
    std::unique_ptr<CDocumentView> m_pView;
    std::map<std::uint32_t, QAction*> m_Actions;
    QTimer m_CloseTimer;
    bool m_bClosePending = false;
    bool m_bClosed = false;
};
