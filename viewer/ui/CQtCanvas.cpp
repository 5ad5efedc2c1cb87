/*
 * Draws the viewer's lines, shapes and texts through a QPainter that the caller owns. The setters
 * change only m_State; drawing methods that need a pen, font, text colour or background pass it
 * from there to the painter just before they draw, so Save and Restore copy m_State and leave the
 * painter's own stack alone. MoveTo, LineTo and Polyline share m_Position as the current point,
 * which Save does not keep. The free functions convert colours and fonts between the viewer's form
 * and Qt's.
 */
#include "viewer/ui/CQtCanvas.h"

#include "ui_common/UiText.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPaintDevice>
#include <QtGui/QPolygon>

#include <cstdlib>

namespace
{

constexpr const char* WINDOWS_DIALOG_FACE = "MS Shell Dlg";
constexpr const char* DIALOG_FACE = "DejaVu Sans";

} // namespace

// A COLORREF holds red in its lowest byte, then green, then blue: 0x00FF8000 gives red 0, green
// 128 and blue 255.
QColor ToQColor(COLORREF colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

COLORREF ToColorRef(const QColor& colour)
{
    return RGB(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue()));
}

QFont ToQFont(const dt_log_font& font)
{
    const bool dialogFace =
        font.faceName.empty() || font.faceName == WINDOWS_DIALOG_FACE || font.faceName == "MS Sans Serif";
    QFont result(dialogFace ? QString(DIALOG_FACE) : ToQString(font.faceName));
    // setPixelSize takes only positive values, so the sign of the height is dropped: -13 gives 13
    // pixels. Height 0 means no choice and gives 11.
    result.setPixelSize(std::max(1, std::abs(font.height == 0 ? 11 : font.height)));
    // Weight 0 stands for no choice and becomes the normal 400; others are held within 100 to 900.
    result.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight == 0 ? 400 : font.weight, 100, 900)));
    result.setItalic(font.italic != 0);
    result.setUnderline(font.underline != 0);
    result.setStrikeOut(font.strikeOut != 0);
    return result;
}

dt_log_font FromQFont(const QFont& font)
{
    dt_log_font result;
    result.faceName = ToUtf8(font.family()).substr(0, 31);
    // A font set in points reports a pixel size of -1, so its points are converted: 10 points give
    // 13.33, rounded to 13 and stored as -13.
    const int pixels =
        font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(font.pointSizeF() * 96.0 / 72.0 + 0.5);
    result.height = -std::max(1, pixels);
    result.weight = font.weight();
    result.italic = font.italic() ? 1 : 0;
    result.underline = font.underline() ? 1 : 0;
    result.strikeOut = font.strikeOut() ? 1 : 0;
    return result;
}

CQtCanvas::CQtCanvas(QPainter& painter, std::optional<dt_size> page) : m_Painter(painter), m_Page(page)
{
    // Until a setter is called, drawing uses a thin black solid pen, the default font, black text
    // and no background.
    m_State.pen = QPen(Qt::black, 0);
    m_State.font = ToQFont(dt_log_font());
    m_State.text = Qt::black;
    m_Painter.setRenderHint(QPainter::Antialiasing, false);
    m_Painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void CQtCanvas::Save()
{
    m_Saved.push_back(m_State);
}

void CQtCanvas::Restore()
{
    // A Restore without a matching Save leaves the state as it is.
    if (m_Saved.empty())
        return;
    m_State = m_Saved.back();
    m_Saved.pop_back();
}

void CQtCanvas::SetPen(const dt_pen& pen)
{
    // A pen of one unit is the thinnest line the device draws, also on a printer page.
    QPen qtPen(ToQColor(pen.colour), pen.width <= 1 ? 0 : pen.width);
    switch (pen.style)
    {
    case PenStyle::solid:
        qtPen.setStyle(Qt::SolidLine);
        break;
    case PenStyle::dotted:
        qtPen.setStyle(Qt::DotLine);
        break;
    case PenStyle::dash_dot:
        qtPen.setStyle(Qt::DashDotLine);
        break;
    }
    // Qt's default square cap would lengthen a line by half the pen width at both ends.
    qtPen.setCapStyle(Qt::FlatCap);
    m_State.pen = qtPen;
}

void CQtCanvas::SetFont(const dt_log_font* font)
{
    m_State.font = ToQFont(font != nullptr ? *font : dt_log_font());
}

void CQtCanvas::SetTextColour(COLORREF colour)
{
    m_State.text = ToQColor(colour);
}

void CQtCanvas::SetTransparentBackground()
{
    m_State.background.reset();
}

void CQtCanvas::SetOpaqueBackground(COLORREF colour)
{
    m_State.background = ToQColor(colour);
}

void CQtCanvas::MoveTo(int x, int y)
{
    m_Position = {x, y};
}

void CQtCanvas::LineTo(int x, int y)
{
    m_Painter.setPen(m_State.pen);
    if (m_State.background)
    {
        // In opaque mode the gaps of a dotted or dash-dotted pen are filled with the background
        // colour. Polyline leaves them open whatever background is set.
        m_Painter.setBackgroundMode(Qt::OpaqueMode);
        m_Painter.setBackground(*m_State.background);
    }
    else
        m_Painter.setBackgroundMode(Qt::TransparentMode);
    m_Painter.drawLine(m_Position, QPoint(x, y));
    m_Position = {x, y};
}

void CQtCanvas::Polyline(const dt_point* points, std::size_t count)
{
    if (count == 0)
        return;
    QPolygon polygon(static_cast<int>(count));
    for (std::size_t i = 0; i < count; ++i)
        polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    m_Painter.setPen(m_State.pen);
    m_Painter.setBackgroundMode(Qt::TransparentMode);
    m_Painter.drawPolyline(polygon);
    // A following LineTo continues from the last point, as it does after another LineTo.
    m_Position = {points[count - 1].x, points[count - 1].y};
}

void CQtCanvas::FillRectangle(const dt_rect& rectangle, COLORREF colour)
{
    m_Painter.fillRect(QRect(rectangle.left, rectangle.top, rectangle.Width(), rectangle.Height()),
                       ToQColor(colour));
}

void CQtCanvas::Ellipse(const dt_rect& bounds, COLORREF fill)
{
    m_Painter.setPen(m_State.pen);
    m_Painter.setBrush(ToQColor(fill));
    m_Painter.drawEllipse(QRect(bounds.left, bounds.top, bounds.Width(), bounds.Height()));
    // The brush is not part of m_State, so it is put back here and no later shape inherits the
    // fill.
    m_Painter.setBrush(Qt::NoBrush);
}

// The point (x, y) is the top left corner of the text. Qt draws from the baseline, so the ascent
// is added: y 20 with an ascent of 12 draws at 32.
void CQtCanvas::DrawText(int x, int y, const std::string& text)
{
    m_Painter.setFont(m_State.font);
    const QFontMetrics metrics(m_State.font, m_Painter.device());
    const QString line = ToQString(text);
    if (m_State.background)
        m_Painter.fillRect(QRect(x, y, metrics.horizontalAdvance(line), metrics.height()),
                           *m_State.background);
    m_Painter.setPen(m_State.text);
    m_Painter.drawText(QPoint(x, y + metrics.ascent()), line);
}

dt_size CQtCanvas::GetTextExtent(const std::string& text)
{
    // These are the metrics DrawText uses, so the extent equals the rectangle it fills behind
    // opaque text.
    const QFontMetrics metrics(m_State.font, m_Painter.device());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

COLORREF CQtCanvas::GetSystemColour(SystemColour which)
{
    switch (which)
    {
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    case COLOR_INFOTEXT:
        return RGB(0, 0, 0);
    case COLOR_WINDOW:
    default:
        return RGB(255, 255, 255);
    }
}

dt_size CQtCanvas::GetPageSize() const
{
    return m_Page.value_or(dt_size{});
}

dt_size CQtCanvas::GetDotsPerInch() const
{
    const QPaintDevice* device = m_Painter.device();
    // A painter that is not active has no device; the base class then supplies the resolution.
    if (device == nullptr)
        return CCanvas::GetDotsPerInch();
    return {device->logicalDpiX(), device->logicalDpiY()};
}

// Without a clip everything counts as visible. The clip only answers this question; it does not
// restrict what the painter draws.
bool CQtCanvas::IntersectsClip(const dt_rect& rectangle) const
{
    return !m_Clip ||
           m_Clip->intersects(QRect(rectangle.left, rectangle.top, rectangle.Width(), rectangle.Height()));
}
