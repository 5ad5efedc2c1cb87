#pragma once

// The viewer's main window: the menus and the toolbar of the application's commands, three status
// panes, and a splitter of the channel tree, the ruler above the curve view, and the time slider,
// which a command shows and hides. The views keep no data: the data manager draws into them and
// reaches them through CViewerViews; the application reaches the window through CViewerFrame.
// A recording dropped on the window is opened.

#include "viewer/CViewerViews.h"
#include "viewer/app/CFenwoldApp.h"
#include "viewer/ui/CBaumView.h"
#include "viewer/ui/CDatenView.h"
#include "viewer/ui/CRulerView.h"
#include "viewer/ui/CTimeSlider.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPrinter;

class CMainFrame : public QMainWindow, public CViewerViews, public CViewerFrame
{
public:
    static constexpr int SLIDER_WIDTH = 300;
    static constexpr int STATUS_PANE_1_WIDTH = 450;
    static constexpr int STATUS_PANE_2_WIDTH = 170;

    explicit CMainFrame(CFenwoldApp& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The enabled and checked states of every command, as the application gives them.
    void UpdateCommandStates();
    // The command's action in the menus and on the toolbar; null for an unknown id.
    QAction* Action(std::uint32_t id) const;
    // A recording handed over by a drop: the message for several or unknown files, else opened.
    void DropFiles(const std::vector<std::string>& paths);
    // Paints the pages of the print job on the printer (a PDF file among them); false when there
    // was nothing to print or the page dialog was cancelled.
    bool PrintTo(QPrinter& printer);
    // The status pane's text, 0 to 2.
    QString GetStatusText(int pane) const;
    int GetStatusPaneWidth(int pane) const;

    CBaumView& GetTreePane() { return m_TreePane; }
    CRulerView& GetRulerView() { return m_Ruler; }
    CDatenView& GetCurveView() { return m_Curves; }
    CTimeSlider& GetTimeSliderPane() { return m_Slider; }
    QSplitter& GetSplitter() { return m_Splitter; }
    QToolBar& GetToolBar() { return m_ToolBar; }

    // CViewerViews
    void ResetViewToggles() override { m_App.ResetViewToggles(); }
    void AddFileToRecentList(const std::string& path) override;
    void HideTimeSlider() override { m_App.HideTimeSlider(); }
    bool HasCurveView() const override { return true; }
    void SetDocumentTitle(const std::string& path) override;
    void RepaintCurveView() override;
    void RepaintRulerView() override;
    void CopyRowToClipboard(int row) override { m_Curves.CopyToClipboard(row); }
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    COLORREF GetWindowBackgroundColour() const override;
    COLORREF GetTooltipTextColour() const override;
    dt_size GetCurveViewClientSize() const override;
    dt_point GetCurveViewScrollPosition() const override { return m_Curves.GetScrollPosition(); }
    void ScrollCurveViewTo(int x, int y) override { m_Curves.ScrollTo(x, y); }
    void UpdateCurveViewScrollSizes() override { m_Curves.UpdateScrollSizes(); }
    void SetCursorKind(int kind) override { m_Curves.SetCursorKind(kind); }
    void SetMouseCapture(bool on) override { m_Curves.SetMouseCapture(on); }
    void SetMeasuredValuesShown(bool on) override { m_Curves.SetMeasuredValues(on); }
    bool HasRulerView() const override { return true; }
    void SetStatusText(int pane, const std::string& text) override;
    void ClearAdjustXAxisToggle() override;
    CChannelTreeControl* GetTreeControl() override { return &m_TreePane.GetTree(); }
    CMeasuredValuesList* GetMeasuredValuesList() override;

    // CViewerFrame
    bool IsTimeSliderShown() const override { return m_SliderShown; }
    void ToggleTimeSlider() override;
    void ResetTimeSliderState() override;
    void Print(bool preview) override;
    void ShowAboutBox() override;
    void CloseFrame() override { close(); }
    void RecentFilesChanged() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, std::uint32_t id);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void SavePlacement() const;
    void RestorePlacement();

    CFenwoldApp& m_App;
    CDatenVerwaltung& m_Manager;
    QSplitter m_Splitter;
    QSplitter m_RulerSplitter;
    CBaumView m_TreePane;
    CRulerView m_Ruler;
    CDatenView m_Curves;
    CTimeSlider m_Slider;
    QToolBar m_ToolBar;
    QLabel m_Panes[3];
    QMenu* m_RecentMenu = nullptr;
    std::map<std::uint32_t, QAction*> m_Actions;
    QTimer m_UpdateTimer;
    QString m_Title;
    bool m_SliderShown = false;
    bool m_SliderToggle = false;
};
