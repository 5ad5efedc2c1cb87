#pragma once

// The curve view: a scrolled area without data of its own. It hands its paint, mouse, key, wheel,
// size and scroll events to the data manager in document coordinates (its scroll position added),
// shows the pointer the manager asks for, reports the pointer's rest after 200 ms to the status
// bar and after a second shows the measured-value tooltip, and copies a row to the clipboard.

#include "viewer/CCanvas.h"
#include "viewer/ui/CToolTip.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractScrollArea>

class CDatenVerwaltung;

class CDatenView : public QAbstractScrollArea
{
public:
    static constexpr int STATUS_DELAY_MS = 200;
    static constexpr int TOOLTIP_DELAY_MS = 1000;

    explicit CDatenView(CDatenVerwaltung& manager, QWidget* parent = nullptr);
    ~CDatenView() override;

    // The ruler pane above, repainted when the view scrolls.
    void SetRulerView(QWidget* ruler) { m_Ruler = ruler; }
    void UpdateScrollSizes();
    dt_point GetScrollPosition() const;
    void ScrollTo(int x, int y);
    void SetCursorKind(int kind);
    int GetCursorKind() const { return m_CursorKind; }
    void SetMouseCapture(bool on);
    void SetMeasuredValues(bool on) { m_MeasuredValues = on; }
    void CopyToClipboard(int row);
    CToolTip& GetToolTip() { return m_ToolTip; }

    // A drag from the channel tree over the view: true when the point lies in it (the manager then
    // took the move or the drop).
    bool DragMoveAt(const QPoint& global);
    bool DragReleaseAt(const QPoint& global);
    void DragEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QPoint ToDocument(const QPoint& client) const;
    void ShowToolTip();
    void Moved(const QPoint& client, int flags);

    CDatenVerwaltung& m_Manager;
    QWidget* m_Ruler = nullptr;
    CToolTip m_ToolTip;
    QTimer m_StatusTimer;
    QTimer m_TipTimer;
    QPoint m_LastMouse;
    bool m_Capture = false;
    bool m_MeasuredValues = false;
    int m_CursorKind = 0;
    bool m_OverrideCursor = false;
};
