#pragma once

// The measured-value tooltip of the curve view: a small window of its own beside the pointer with
// one line per channel in the channel's colour. It sizes itself to its lines, hides itself after
// its time-out or at the next mouse activity on it, and hands that activity back to its owner so
// that the view keeps following the pointer.

#include "viewer/CCanvas.h"

#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

class CToolTip : public QWidget
{
public:
    explicit CToolTip(int timeoutMs);

    // The window comes to life over the owner, whose client coordinates Show takes.
    void Create(QWidget* owner);
    void SetTimeout(int timeoutMs) { m_Timeout = timeoutMs; }
    void SetScrollOffset(int x, int y);
    // At (x, y) of the owner's scrolled area; nothing while the program is not active, nothing
    // shown when the lines and colours do not pair up.
    void Show(int x, int y, const std::vector<std::string>& lines, const std::vector<COLORREF>& colours);
    void Hide();
    bool IsShown() const { return m_Visible; }
    const std::vector<QString>& GetLines() const { return m_Lines; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Forward(QMouseEvent* event);

    QWidget* m_Owner = nullptr;
    bool m_Visible = false;
    std::vector<QString> m_Lines;
    std::vector<QColor> m_Colours;
    QFont m_Font;
    QTimer m_Timer;
    int m_Timeout;
    int m_ScrollX = 0;
    int m_ScrollY = 0;
    bool m_SkipMouseMove = false;
};
