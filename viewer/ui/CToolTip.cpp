/*
 * Shows coloured lines in a small top-level window placed relative to its owner, which Create must
 * set before Show has any effect. Show measures the lines, places the window and starts the
 * single-shot timer; the timer, a new Show or mouse activity on the window leads to Hide. Mouse
 * events that land on the window are posted on to the owner in its own coordinates.
 */
#include "viewer/ui/CToolTip.h"

#include "ui_common/UiText.h"
#include "viewer/ui/CQtCanvas.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>

CToolTip::CToolTip(int timeoutMs)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), m_Font(ToQFont(dt_log_font())),
      m_Timeout(timeoutMs)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, [this] { Hide(); });
    resize(20, 10);
}

void CToolTip::Create(QWidget* owner)
{
    if (owner == nullptr)
        return;
    m_Owner = owner;
    // The flags are passed again because setParent without them would turn the window into an
    // ordinary child widget.
    setParent(owner, windowFlags());
}

void CToolTip::SetScrollOffset(int x, int y)
{
    m_ScrollX = x;
    m_ScrollY = y;
}

void CToolTip::Show(int x, int y, const std::vector<std::string>& lines, const std::vector<COLORREF>& colours)
{
    if (m_Owner == nullptr || QApplication::activeWindow() == nullptr)
        return;
    // The old window goes first, so lines and colours that do not pair up leave nothing shown and
    // the stored lines empty.
    Hide();
    // Scrolled coordinates become client ones: x 250 at scroll offset 200 gives 50. Negative
    // results stop at 0.
    const QPoint at(std::max(x - m_ScrollX, 0), std::max(y - m_ScrollY, 0));
    m_Lines.clear();
    m_Colours.clear();
    if (lines.size() != colours.size() || lines.empty())
        return;
    const QFontMetrics metrics(m_Font);
    int width = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        m_Lines.push_back(ToQString(lines[i]));
        m_Colours.push_back(ToQColor(colours[i]));
        width = std::max(width, metrics.horizontalAdvance(m_Lines.back()));
    }
    // Two pixels remain free on each side; paintEvent starts its text at 2 to match.
    width += 4;
    const int height = static_cast<int>(lines.size()) * metrics.height() + 4;
    const QRect owner(m_Owner->mapToGlobal(QPoint(0, 0)), m_Owner->size());
    int left = owner.left() + at.x();
    int top = owner.top() + at.y();
    // Near the right or the bottom edge of the view the window goes to the other side of the point.
    if (left + width > owner.right())
        left -= width;
    if (top + height > owner.bottom())
        top -= height;
    setGeometry(left, top, width, height);
    show();
    raise();
    m_Timer.start(m_Timeout);
    m_Visible = true;
    // A window appearing under the pointer can receive a move at once; unless that one is skipped,
    // it would hide the tooltip immediately.
    m_SkipMouseMove = true;
}

void CToolTip::Hide()
{
    m_Timer.stop();
    if (m_Visible)
    {
        hide();
        m_Visible = false;
    }
}

void CToolTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond its rectangle, so the right and bottom edges
    // are drawn in.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(m_Font);
    const QFontMetrics metrics(m_Font);
    int y = 2;
    for (std::size_t i = 0; i < m_Lines.size(); ++i)
    {
        painter.setPen(m_Colours[i]);
        painter.drawText(QPoint(2, y + metrics.ascent()), m_Lines[i]);
        y += metrics.height();
    }
}

void CToolTip::Forward(QMouseEvent* event)
{
    Hide();
    QWidget* target = m_Owner != nullptr ? m_Owner : parentWidget();
    if (target == nullptr)
        return;
    const QPointF position = target->mapFromGlobal(event->globalPosition());
    // The event must be on the heap, since postEvent takes ownership and delivers it later.
    QApplication::postEvent(target, new QMouseEvent(event->type(), position, event->globalPosition(),
                                                    event->button(), event->buttons(), event->modifiers()));
}

void CToolTip::mouseMoveEvent(QMouseEvent* event)
{
    if (m_SkipMouseMove)
    {
        m_SkipMouseMove = false;
        return;
    }
    Forward(event);
}

void CToolTip::mousePressEvent(QMouseEvent* event)
{
    // Other buttons neither hide the tooltip nor reach the owner from here.
    if (event->button() == Qt::LeftButton)
        Forward(event);
}

void CToolTip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Forward(event);
}
