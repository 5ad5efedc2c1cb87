#include "viewer/ui/CDatenView.h"

#include "viewer/CDatenVerwaltung.h"
#include "viewer/ui/CQtCanvas.h"
#include "viewer/ui/CViewerImages.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

namespace
{

// Qt reports the character and not the physical key, so one key can arrive as backslash or bar, or
// as a plain or dead circumflex, depending on keyboard layout and Shift.
bool IsKey220(int key)
{
    return key == Qt::Key_Backslash || key == Qt::Key_Bar || key == Qt::Key_AsciiCircum ||
           key == Qt::Key_Dead_Circumflex;
}

// Combines the bits: a left press with Control held gives 0x0001 | 0x0008 = 0x0009. On a release
// Qt has already taken the released button out of buttons(), so its bit is missing.
int Flags(const QMouseEvent& event)
{
    // The Windows key state of a mouse message: buttons and Shift and Control.
    int flags = 0;
    if (event.buttons() & Qt::LeftButton)
        flags |= 0x0001;
    if (event.buttons() & Qt::RightButton)
        flags |= 0x0002;
    if (event.modifiers() & Qt::ShiftModifier)
        flags |= 0x0004;
    if (event.modifiers() & Qt::ControlModifier)
        flags |= 0x0008;
    return flags;
}

} // namespace

CDatenView::CDatenView(CDatenVerwaltung& manager, QWidget* parent)
    : QAbstractScrollArea(parent), m_Manager(manager), m_ToolTip(2000)
{
    // Without tracking, Qt sends moves only while a button is down, and the resting pointer would
    // go unnoticed.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    m_ToolTip.Create(viewport());
    m_ToolTip.SetTimeout(20000);
    m_StatusTimer.setSingleShot(true);
    m_TipTimer.setSingleShot(true);
    connect(&m_StatusTimer, &QTimer::timeout, this,
            [this]
            {
                const QPoint point = ToDocument(m_LastMouse);
                m_Manager.ShowCursorStatus(point.x(), point.y());
            });
    connect(&m_TipTimer, &QTimer::timeout, this, [this] { ShowToolTip(); });
    // Asks the manager for its size, so the manager must be able to answer while the view is being
    // constructed.
    UpdateScrollSizes();
}

CDatenView::~CDatenView()
{
    // The override cursor belongs to the application and would outlast the view.
    if (m_OverrideCursor)
        QApplication::restoreOverrideCursor();
}

// With the view scrolled to (300, 40), client point (10, 20) becomes document point (310, 60).
QPoint CDatenView::ToDocument(const QPoint& client) const
{
    return client + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

dt_point CDatenView::GetScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// The scroll bars clamp to their current ranges, so after the content has grown UpdateScrollSizes
// must come first.
void CDatenView::ScrollTo(int x, int y)
{
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void CDatenView::UpdateScrollSizes()
{
    const dt_size total = m_Manager.GetScrollSize();
    const QSize page = viewport()->size();
    // Content 1500 wide in a viewport of 600 gives the range 0 to 900; content that fits gives 0,
    // which also pulls the position back to the start.
    horizontalScrollBar()->setRange(0, std::max(0, total.cx - page.width()));
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    horizontalScrollBar()->setSingleStep(std::max(1, page.width() / 10));
    verticalScrollBar()->setRange(0, std::max(0, total.cy - page.height()));
    verticalScrollBar()->setPageStep(std::max(1, page.height()));
    verticalScrollBar()->setSingleStep(std::max(1, page.height() / 10));
}

void CDatenView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    const dt_point scroll = GetScrollPosition();
    painter.translate(-scroll.x, -scroll.y);
    CQtCanvas canvas(painter);
    // The painter is shifted by the scroll position, so the clip must be given in document
    // coordinates too: at scroll x 300, an exposed strip from 0 to 50 becomes 300 to 350.
    canvas.SetClip(event->rect().translated(scroll.x, scroll.y));
    m_Manager.DrawCurveArea(&canvas);
}

void CDatenView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The ranges are updated before the manager is told, so that it finds scroll values that fit
    // the new size.
    UpdateScrollSizes();
    m_Manager.OnCurveViewSize();
}

void CDatenView::scrollContentsBy(int, int)
{
    viewport()->update();
    // The ruler follows the curves' position.
    if (m_Ruler != nullptr)
        m_Ruler->update();
}

void CDatenView::mousePressEvent(QMouseEvent* event)
{
    QPoint client = event->position().toPoint();
    // A position of exactly (0, 0) is replaced by the last pointer position seen by Moved or
    // DragMoveAt.
    if (client == QPoint(0, 0))
        client = m_LastMouse;
    m_Capture = true;
    const QPoint point = ToDocument(client);
    if (event->button() == Qt::LeftButton)
        m_Manager.OnLeftButtonDown(Flags(*event), point.x(), point.y());
    else if (event->button() == Qt::RightButton)
        m_Manager.OnRightButtonDown(Flags(*event), point.x(), point.y());
}

void CDatenView::mouseReleaseEvent(QMouseEvent* event)
{
    QPoint client = event->position().toPoint();
    if (client == QPoint(0, 0))
        client = m_LastMouse;
    m_Capture = false;
    const QPoint point = ToDocument(client);
    if (event->button() == Qt::LeftButton)
        m_Manager.OnLeftButtonUp(Flags(*event), point.x(), point.y());
    else if (event->button() == Qt::RightButton)
        m_Manager.OnRightButtonUp(Flags(*event), point.x(), point.y());
}

void CDatenView::Moved(const QPoint& client, int flags)
{
    // A repeated event at the same point must not hide the tooltip or restart the timers.
    if (client == m_LastMouse)
        return;
    m_LastMouse = client;
    m_ToolTip.Hide();
    // Starting a running timer begins its delay anew: after moves at 0 and 150 ms the status comes
    // at 350 ms and the tooltip at 1150 ms.
    m_StatusTimer.start(STATUS_DELAY_MS);
    m_TipTimer.start(TOOLTIP_DELAY_MS);
    const QPoint point = ToDocument(client);
    m_Manager.OnMouseMove(flags, point.x(), point.y());
}

void CDatenView::mouseMoveEvent(QMouseEvent* event)
{
    Moved(event->position().toPoint(), Flags(*event));
}

void CDatenView::ShowToolTip()
{
    if (!m_MeasuredValues)
        return;
    const dt_point scroll = GetScrollPosition();
    // The tip is placed in document coordinates below, so it needs the current scroll offset
    // first.
    m_ToolTip.SetScrollOffset(scroll.x, scroll.y);
    const QPoint point = ToDocument(m_LastMouse);
    std::vector<std::string> lines;
    std::vector<COLORREF> colours;
    // False means there is nothing to show at this point. The 15 pixels keep the tip clear of the
    // pointer.
    if (m_Manager.BuildMeasuredValueTip({point.x(), point.y()}, lines, colours))
        m_ToolTip.Show(point.x() + 15, point.y() + 15, lines, colours);
}

void CDatenView::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + (event->angleDelta().y() <= 0 ? bar->singleStep() : -bar->singleStep()));
    QAbstractScrollArea::wheelEvent(event);
}

void CDatenView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        m_Manager.OnEscape();
    else if (IsKey220(event->key()) && !event->isAutoRepeat())
        m_Manager.OnKey220(true);
    QAbstractScrollArea::keyPressEvent(event);
}

void CDatenView::keyReleaseEvent(QKeyEvent* event)
{
    if (IsKey220(event->key()) && !event->isAutoRepeat())
        m_Manager.OnKey220(false);
    QAbstractScrollArea::keyReleaseEvent(event);
}

bool CDatenView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
    {
        // Otherwise the timers would still report a position the pointer has left.
        m_StatusTimer.stop();
        m_TipTimer.stop();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Keeps at most one entry of this view on Qt's stack of override cursors. The first nonzero kind
// pushes it, a further kind replaces it and 0 pops it: kinds 3, 5, 0 lead to set, change, restore.
void CDatenView::SetCursorKind(int kind)
{
    if (kind == m_CursorKind)
        return;
    m_CursorKind = kind;
    // While a kind is asked for it holds over every window, as during a drag from the tree.
    if (kind == 0)
    {
        if (m_OverrideCursor)
            QApplication::restoreOverrideCursor();
        m_OverrideCursor = false;
        return;
    }
    if (m_OverrideCursor)
        QApplication::changeOverrideCursor(CViewerImages::Cursor(kind));
    else
        QApplication::setOverrideCursor(CViewerImages::Cursor(kind));
    m_OverrideCursor = true;
}

void CDatenView::SetMouseCapture(bool on)
{
    m_Capture = on;
}

void CDatenView::CopyToClipboard(int row)
{
    // Rendered once for its size, then into an image of that size on white.
    QImage probe(1, 1, QImage::Format_RGB32);
    int width = 0, height = 0;
    {
        QPainter painter(&probe);
        CQtCanvas canvas(painter);
        // This pass only fetches width and height. A row that cannot be rendered or has no area
        // leaves the clipboard as it was.
        if (!m_Manager.RenderRow(&canvas, row, width, height) || width <= 0 || height <= 0)
            return;
    }
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is handed to the clipboard.
        QPainter painter(&image);
        CQtCanvas canvas(painter);
        m_Manager.RenderRow(&canvas, row, width, height);
    }
    QGuiApplication::clipboard()->setImage(image);
}

bool CDatenView::DragMoveAt(const QPoint& global)
{
    const QPoint client = viewport()->mapFromGlobal(global);
    if (!viewport()->rect().contains(client))
    {
        // Outside the view the manager gets no moves and could not withdraw its pointer, so it is
        // reset here.
        if (m_CursorKind != 0)
            SetCursorKind(0);
        return false;
    }
    m_LastMouse = client;
    const QPoint point = ToDocument(client);
    // The drag began in the tree, so the left button is reported as held without a mouse event of
    // this view's own.
    m_Manager.OnMouseMove(0x0001, point.x(), point.y());
    return true;
}

bool CDatenView::DragReleaseAt(const QPoint& global)
{
    const QPoint client = viewport()->mapFromGlobal(global);
    if (!viewport()->rect().contains(client))
        return false;
    const QPoint point = ToDocument(client);
    // The flags are 0 because the button is already up at the drop.
    m_Manager.OnLeftButtonUp(0, point.x(), point.y());
    return true;
}

void CDatenView::DragEnded()
{
    SetCursorKind(0);
}
