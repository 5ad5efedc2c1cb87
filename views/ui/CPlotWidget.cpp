/*
 * Paints a chart from stored axes, series and categories, and converts between values and widget
 * points. Most setters store their value and ask for a repaint. No geometry is kept between calls:
 * painting and both mapping methods call Layout, which takes the ranges from Range and places the
 * data area, ticks and labels for the present size and font. MapX and MapY then turn values into
 * pixels for the painting and for MapFromValues. A change to the geometry therefore belongs in
 * Layout or these two helpers, so that drawing and mapping stay in step.
 */
#include "views/ui/CPlotWidget.h"

#include "views/DiagramValues.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace
{

constexpr int PADDING = 8;
constexpr int MARKER = 7;
// The three limits go to DiagramValues::Ticks as the largest number of ticks; a broken axis splits
// the first one between its two parts.
constexpr std::size_t MAX_TICKS = 12;
constexpr std::size_t MAX_RINGS = 8;
constexpr std::size_t MAX_SPOKES = 36;
// Of a broken value axis, the part below the break takes this share of the height.
constexpr double LOWER_SHARE = 0.6;
constexpr int BREAK_GAP = 16;
// The arrow the axis names end with; painted where the font has no glyph for it.
constexpr char32_t RIGHT_ARROW = 0x2B95;
const QColor GRID(0xDD, 0xDD, 0xDD);
const QColor AXIS(0x60, 0x60, 0x60);
const QColor GREYED(0xD3, 0xD3, 0xD3); // LightGray

// Replaces what the geometry cannot work with: NaN becomes 0 and an infinity the largest double of
// its sign. NaN needs its own test because clamp would hand it back unchanged.
double Finite(double value)
{
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
}

QString TickText(double value, double step)
{
    // A rounding residue next to zero would otherwise be written with an exponent. For a step of
    // 10, anything below 0.00000001 counts as 0.
    if (std::abs(value) < step * 1e-9)
        value = 0.0;
    // Very large and very small values are cut to three significant digits to keep the label
    // short: 12345678 becomes 1.23e+07.
    if (std::abs(value) >= 1e7 || (value != 0.0 && std::abs(value) < 1e-4))
        return QString::number(value, 'g', 3);
    int decimals = 0;
    // Counts how often the step must be multiplied by 10 to become whole, at most four times. A
    // step of 0.25 goes to 2.5 and then 25, which gives two decimals. The tolerance absorbs the
    // rounding of the multiplication.
    for (double s = step; decimals < 4 && std::abs(s - std::round(s)) > 1e-9 * std::max(1.0, s); s *= 10.0)
        ++decimals;
    return QString::number(value, 'f', decimals);
}

// An axis name; an arrow at its end that the font cannot draw is painted as a line with a head.
void DrawName(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const QString& name)
{
    const QFontMetrics metrics(painter.font());
    const QList<uint> characters = name.toUcs4();
    if (characters.isEmpty() || characters.back() != RIGHT_ARROW || metrics.inFontUcs4(RIGHT_ARROW))
    {
        painter.drawText(rect, alignment | Qt::AlignVCenter, name);
        return;
    }
    // The arrow is the last code point and is dropped from the text; a square as wide as the font
    // is high is kept for it behind the text.
    const QString text =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.data()), characters.size() - 1);
    const int arrow = metrics.height();
    const int width = metrics.horizontalAdvance(text) + arrow;
    // For right alignment text and arrow move together as one block, so the arrow's tip ends near
    // the right edge.
    const int left = alignment & Qt::AlignRight ? rect.right() - width : rect.left();
    painter.drawText(QRect(left, rect.top(), width - arrow, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text);
    const double y = rect.center().y() + 0.5;
    const double x0 = left + width - arrow + 1;
    const double x1 = left + width - 1;
    // The thicker pen is for the arrow alone; restoring gives the caller its own pen back.
    painter.save();
    painter.setPen(QPen(painter.pen().color(), 1.6));
    painter.drawLine(QPointF(x0, y), QPointF(x1, y));
    painter.drawLine(QPointF(x1 - arrow / 3.0, y - arrow / 4.0), QPointF(x1, y));
    painter.drawLine(QPointF(x1 - arrow / 3.0, y + arrow / 4.0), QPointF(x1, y));
    painter.restore();
}

// A point of the painter never lies far outside the widget, whatever the value.
QPointF Clamped(const QPointF& point, const QRect& area)
{
    // The margin is twice the longer side: an area of 400 by 300 lets a point lie up to 800 pixels
    // outside it.
    const double margin = 2.0 * std::max(area.width(), area.height());
    return {std::clamp(point.x(), area.left() - margin, area.right() + margin),
            std::clamp(point.y(), area.top() - margin, area.bottom() + margin)};
}

} // namespace

// The geometry of one paint or one mapping call. In the polar mode the area is the square around
// the circle, yTicks are the rings and xTicks the spokes. The stepped bars leave xTicks empty, as
// their labels come from the categories.
struct CPlotWidget::dt_layout
{
    QRect area;        // the data area
    QRect top;         // the axis name of Y and the legend
    QPointF centre;    // polar
    double radius = 0; // polar
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1;
    // A filled upperTicks is also the sign of a broken axis: MapY and PaintCartesian test it
    // instead of m_bBreak, because a break that is set may still not fit the range.
    std::vector<double> xTicks, yTicks, upperTicks;
};

CPlotWidget::CPlotWidget(Mode mode, QWidget* parent) : QWidget(parent), m_Mode(mode)
{
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    // Without tracking, Qt sends move events only while a button is held, and the mouse tracker
    // would stay silent.
    setMouseTracking(true);
}

void CPlotWidget::SetMode(Mode mode)
{
    m_Mode = mode;
    update();
}

void CPlotWidget::SetXAxis(const dt_axis& axis)
{
    m_XAxis = axis;
    update();
}

void CPlotWidget::SetYAxis(const dt_axis& axis)
{
    m_YAxis = axis;
    update();
}

void CPlotWidget::SetSeries(std::vector<dt_series> series)
{
    // Points are made finite once, on the way in, so Range and the painting need no test for NaN
    // or infinity.
    m_Series = std::move(series);
    for (dt_series& one : m_Series)
        for (QPointF& point : one.points)
            point = {Finite(point.x()), Finite(point.y())};
    update();
}

void CPlotWidget::ClearSeries()
{
    m_Series.clear();
    update();
}

void CPlotWidget::SetCategories(std::vector<QString> labels)
{
    m_Categories = std::move(labels);
    update();
}

void CPlotWidget::SetScaleBreak(double from, double to)
{
    // The limits are stored even when the break is refused; they mean something only while
    // m_bBreak is set.
    m_bBreak = std::isfinite(from) && std::isfinite(to) && to > from;
    m_dBreakFrom = from;
    m_dBreakTo = to;
    update();
}

void CPlotWidget::ClearScaleBreak()
{
    m_bBreak = false;
    update();
}

void CPlotWidget::SetLegendVisible(bool visible)
{
    m_bLegend = visible;
    update();
}

void CPlotWidget::SetGreyed(bool greyed)
{
    m_bGreyed = greyed;
    update();
}

void CPlotWidget::SetMouseTracker(std::function<void(const QPoint&)> tracker)
{
    // No repaint here, as the tracker has no effect on the picture.
    m_MouseTracker = std::move(tracker);
}

QSize CPlotWidget::sizeHint() const
{
    return m_Mode == Mode::steppedBars ? QSize(960, 420) : QSize(480, 420);
}

void CPlotWidget::Range(const dt_axis& axis, bool x, double& min, double& max) const
{
    // The start values are the wrong way round so that the first point replaces both. If low is
    // still above high afterwards, there were no points and the range starts from 0.
    double low = std::numeric_limits<double>::max();
    double high = -std::numeric_limits<double>::max();
    for (const dt_series& series : m_Series)
        for (const QPointF& point : series.points)
        {
            const double value = x ? point.x() : point.y();
            low = std::min(low, value);
            high = std::max(high, value);
        }
    if (low > high)
        low = high = 0.0;
    // Bars stand on the zero line, so the axis takes in 0 even when all values lie above it.
    if (m_Mode == Mode::steppedBars && !x)
        low = std::min(low, 0.0);
    if (m_Mode == Mode::polar && !x)
        low = 0.0;
    min = axis.fixedMin ? Finite(axis.min) : low;
    max = axis.fixedMax ? Finite(axis.max) : high;
    if (!axis.fixedMax && max > 0.0)
    {
        // Room above the largest value, rounded up to a step.
        const double step = DiagramValues::NiceStep(std::max(max - min, max), 6);
        // The top is the next multiple of the step, and a value already on a multiple gets one
        // step more. With a step of 10, 47 gives 50 and 50 gives 60. The fallback adds no more
        // than what is left up to the largest double, so the sum cannot overflow.
        const double top = std::ceil(max / step) * step;
        max = std::isfinite(top) && top > max
                  ? top
                  : max + std::min(step, std::numeric_limits<double>::max() - max);
    }
    // The mapping divides by max - min, so an empty or reversed range is opened by 1: limits of 5
    // and 5 become 5 to 6, and 10 and 3 become 10 to 11. A difference that overflows is cut by
    // starting at 0.
    if (!(max > min) || !std::isfinite(max - min))
    {
        if (max > min)
            min = 0.0; // a range too wide to subtract: from 0
        else
            max = min + 1.0;
        if (!(max > min))
            min = max - 1.0;
    }
}

CPlotWidget::dt_layout CPlotWidget::Layout() const
{
    dt_layout layout;
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    Range(m_XAxis, true, layout.xMin, layout.xMax);
    Range(m_YAxis, false, layout.yMin, layout.yMax);
    const QRect all = rect().adjusted(PADDING, PADDING, -PADDING, -PADDING);
    const bool names =
        std::any_of(m_Series.begin(), m_Series.end(), [](const dt_series& s) { return !s.name.isEmpty(); });
    // The strip at the top takes no height when there is neither a named series to list in a
    // visible legend nor a name for the Y axis.
    const int topHeight = (m_bLegend && names) || !m_YAxis.name.isEmpty() ? line + 8 : 0;
    layout.top = QRect(all.left(), all.top(), all.width(), topHeight);
    if (m_Mode == Mode::polar)
    {
        const QRect rest = all.adjusted(0, topHeight, 0, 0);
        // The circle gives up 1.6 text lines on each side for the angle labels that PaintPolar
        // puts around it, and never shrinks below 10 pixels, however small the widget.
        layout.radius = std::max(10.0, std::min(rest.width(), rest.height()) / 2.0 - line * 1.6);
        layout.centre = QPointF(rest.center()) + QPointF(0.5, 0.5);
        layout.area = QRectF(layout.centre.x() - layout.radius, layout.centre.y() - layout.radius,
                             2 * layout.radius, 2 * layout.radius)
                          .toAlignedRect();
        layout.yTicks = DiagramValues::Ticks(0.0, layout.yMax, m_YAxis.step, MAX_RINGS);
        // One tick more than the spokes, for the end of a full turn: 0 to 360 in steps of 10 makes
        // 37 ticks, of which PaintPolar skips the last.
        layout.xTicks = DiagramValues::Ticks(layout.xMin, layout.xMax, m_XAxis.step, MAX_SPOKES + 1);
        return layout;
    }
    // Both ends of the break must lie strictly inside the range. Otherwise the axis is drawn
    // whole, and MapY never divides by a part of no height.
    const bool broken = m_bBreak && m_dBreakFrom > layout.yMin && m_dBreakTo < layout.yMax;
    if (broken)
    {
        layout.yTicks = DiagramValues::Ticks(layout.yMin, m_dBreakFrom, m_YAxis.step, MAX_TICKS / 2);
        // The axis step applies to the lower part; the upper one passes 0 to have its step chosen
        // from its own range.
        layout.upperTicks = DiagramValues::Ticks(m_dBreakTo, layout.yMax, 0.0, MAX_TICKS / 2);
    }
    else
        layout.yTicks = DiagramValues::Ticks(layout.yMin, layout.yMax, m_YAxis.step, MAX_TICKS);
    // The ticks have to be known before the area, since the widest value label decides where its
    // left edge lies.
    int labelWidth = 0;
    for (const std::vector<double>* ticks : {&layout.yTicks, &layout.upperTicks})
        for (const double tick : *ticks)
            labelWidth =
                std::max(labelWidth, metrics.horizontalAdvance(TickText(tick, layout.yMax - layout.yMin)));
    // Room for the tick labels and the axis name below the area: PaintCartesian uses 4 pixels, a
    // line, 4 pixels and another line, which fits into two lines and 10 pixels.
    const int bottom = line * 2 + 10;
    // The lower bound of 10 pixels keeps width and height positive in a tiny widget, so the
    // divisions by them in MapToValues hold.
    layout.area = QRect(all.left() + labelWidth + 8, all.top() + topHeight + line / 2,
                        std::max(10, all.width() - labelWidth - 8 - line),
                        std::max(10, all.height() - topHeight - line / 2 - bottom));
    if (m_Mode == Mode::lines)
        layout.xTicks = DiagramValues::Ticks(layout.xMin, layout.xMax, m_XAxis.step, MAX_TICKS);
    return layout;
}

double CPlotWidget::MapY(const dt_layout& layout, double value) const
{
    const QRect& a = layout.area;
    const bool broken = !layout.upperTicks.empty();
    // Values beyond the axis are drawn on its edge. Pixels grow downwards, so the results below
    // are counted from the bottom up.
    value = std::clamp(value, layout.yMin, layout.yMax);
    if (!broken)
        return a.bottom() - (value - layout.yMin) / (layout.yMax - layout.yMin) * a.height();
    // Each part gives up half the gap. A height of 300 leaves 172 pixels below the break and 112
    // above it, with 16 between. If the axis runs from 0 to 1000 and skips 100 to 900, then 50
    // lies 86 pixels above the bottom and 950 lies 56 below the top.
    const double lowerHeight = a.height() * LOWER_SHARE - BREAK_GAP / 2.0;
    const double upperHeight = a.height() * (1.0 - LOWER_SHARE) - BREAK_GAP / 2.0;
    if (value <= m_dBreakFrom)
        return a.bottom() - (value - layout.yMin) / (m_dBreakFrom - layout.yMin) * lowerHeight;
    if (value < m_dBreakTo)
        return a.bottom() - lowerHeight - BREAK_GAP / 2.0; // inside the break: on the break
    return a.top() + upperHeight - (value - m_dBreakTo) / (layout.yMax - m_dBreakTo) * upperHeight;
}

double CPlotWidget::MapX(const dt_layout& layout, double value) const
{
    value = std::clamp(value, layout.xMin, layout.xMax);
    return layout.area.left() + (value - layout.xMin) / (layout.xMax - layout.xMin) * layout.area.width();
}

QPointF CPlotWidget::MapFromValues(double x, double y) const
{
    const dt_layout layout = Layout();
    if (m_Mode == Mode::polar)
    {
        // The radius is the value's share of yMax, held between the centre and the outer ring. The
        // sine below is negated because the widget's Y grows downwards, so 90 degrees points up.
        const double radius = std::clamp(y, 0.0, layout.yMax) / layout.yMax * layout.radius;
        const double angle = Finite(x) * std::numbers::pi / 180.0;
        return layout.centre + QPointF(radius * std::cos(angle), -radius * std::sin(angle));
    }
    if (m_Mode == Mode::steppedBars)
    {
        // X is the index of a category and the result the middle of its slot. Four categories over
        // 400 pixels have slots of 100, and index 2 lies 250 from the left. Counting at least one
        // category avoids a division by zero.
        const double slot =
            layout.area.width() / static_cast<double>(std::max<std::size_t>(1, m_Categories.size()));
        return {layout.area.left() + (Finite(x) + 0.5) * slot, MapY(layout, y)};
    }
    return {MapX(layout, x), MapY(layout, y)};
}

bool CPlotWidget::MapToValues(const QPoint& point, double& first, double& second) const
{
    const dt_layout layout = Layout();
    if (m_Mode == Mode::polar)
    {
        // The results come in the order radius, angle, while MapFromValues takes the angle first.
        // A point outside the circle returns false and leaves both outputs as they were.
        const QPointF offset = QPointF(point) - layout.centre;
        const double distance = std::hypot(offset.x(), offset.y());
        if (distance > layout.radius)
            return false;
        first = distance / layout.radius * layout.yMax;
        double angle = std::atan2(-offset.y(), offset.x()) * 180.0 / std::numbers::pi;
        // atan2 gives -180 to 180 degrees; the lower half is moved up so that the angle runs from
        // 0 to 360, and -90 becomes 270.
        if (angle < 0.0)
            angle += 360.0;
        second = angle;
        return true;
    }
    if (!layout.area.contains(point))
        return false;
    first = layout.xMin + (point.x() - layout.area.left()) / static_cast<double>(layout.area.width()) *
                              (layout.xMax - layout.xMin);
    second = layout.yMin + (layout.area.bottom() - point.y()) / static_cast<double>(layout.area.height()) *
                               (layout.yMax - layout.yMin);
    return true;
}

QColor CPlotWidget::SeriesColour(const dt_series& series) const
{
    return m_bGreyed ? GREYED : series.colour;
}

void CPlotWidget::PaintLegend(QPainter& painter, const dt_layout& layout) const
{
    const QFontMetrics metrics(font());
    painter.setPen(AXIS);
    if (!m_YAxis.name.isEmpty() && m_Mode != Mode::polar)
        DrawName(painter, layout.top, Qt::AlignLeft, m_YAxis.name);
    if (!m_bLegend)
        return;
    // Right-aligned entries: a marker in the series' colour and its name.
    int x = layout.top.right();
    // Entries are placed from the right edge leftwards, so the series are walked backwards to read
    // in their own order. Each takes its text width, 13 pixels for the marker with its gap, and 16
    // to the next entry. Series without a name are left out.
    for (auto series = m_Series.rbegin(); series != m_Series.rend(); ++series)
    {
        if (series->name.isEmpty())
            continue;
        const int width = metrics.horizontalAdvance(series->name);
        x -= width;
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, layout.top.top(), width, layout.top.height()), Qt::AlignVCenter,
                         series->name);
        x -= MARKER + 6;
        const QColor colour = SeriesColour(*series);
        painter.setPen(QPen(colour, 2));
        painter.setBrush(colour);
        const int middle = layout.top.center().y();
        painter.drawEllipse(QRect(x, middle - MARKER / 2, MARKER, MARKER));
        x -= 16;
    }
}

void CPlotWidget::PaintCartesian(QPainter& painter, const dt_layout& layout) const
{
    const QRect& a = layout.area;
    const QFontMetrics metrics(font());
    const double ySpan = layout.yMax - layout.yMin;
    // The grid and the value labels.
    for (const std::vector<double>* ticks : {&layout.yTicks, &layout.upperTicks})
        for (const double tick : *ticks)
        {
            // Ticks of both parts go through MapY, so grid lines and labels follow the break
            // without a case of their own.
            const double y = MapY(layout, tick);
            painter.setPen(GRID);
            painter.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
            painter.setPen(AXIS);
            painter.drawText(QRectF(0, y - metrics.height() / 2.0, a.left() - 6, metrics.height()),
                             Qt::AlignRight | Qt::AlignVCenter, TickText(tick, ySpan));
        }
    const int labelTop = a.bottom() + 4;
    if (m_Mode == Mode::steppedBars)
    {
        // The slot must be computed as in MapFromValues, or mapped positions would no longer meet
        // the bars.
        const double slot = a.width() / static_cast<double>(std::max<std::size_t>(1, m_Categories.size()));
        for (std::size_t i = 0; i < m_Categories.size(); ++i)
        {
            const double x = a.left() + slot * static_cast<double>(i);
            painter.setPen(GRID);
            painter.drawLine(QPointF(x + slot, a.top()), QPointF(x + slot, a.bottom()));
            painter.setPen(AXIS);
            painter.drawText(QRectF(x, labelTop, slot, metrics.height()), Qt::AlignCenter, m_Categories[i]);
        }
        if (!m_Series.empty())
        {
            // Adjacent steps, one per category, filled and outlined in the series' colour.
            const dt_series& bars = m_Series.front();
            const QColor colour = SeriesColour(bars);
            QPainterPath steps;
            steps.moveTo(a.left(), a.bottom());
            // Stops at the shorter of points and categories. A point's X value is not used; its
            // index decides the slot.
            for (std::size_t i = 0; i < bars.points.size() && i < m_Categories.size(); ++i)
            {
                const double y = MapY(layout, bars.points[i].y());
                steps.lineTo(a.left() + slot * static_cast<double>(i), y);
                steps.lineTo(a.left() + slot * static_cast<double>(i + 1), y);
            }
            // The outline drops to the bottom where the last drawn step ends: two points with
            // slots of 100 close at 200, not at the right edge of the area.
            steps.lineTo(a.left() +
                             slot * static_cast<double>(std::min(bars.points.size(), m_Categories.size())),
                         a.bottom());
            steps.closeSubpath();
            painter.setPen(QPen(colour, 1));
            painter.setBrush(colour);
            painter.drawPath(steps);
        }
    }
    else
    {
        for (const double tick : layout.xTicks)
        {
            const double x = MapX(layout, tick);
            painter.setPen(GRID);
            painter.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
            painter.setPen(AXIS);
            painter.drawText(QRectF(x - 40, labelTop, 80, metrics.height()), Qt::AlignCenter,
                             TickText(tick, layout.xMax - layout.xMin));
        }
        for (const dt_series& series : m_Series)
        {
            const QColor colour = SeriesColour(series);
            QPolygonF line;
            for (const QPointF& point : series.points)
                line << Clamped(QPointF(MapX(layout, point.x()), MapY(layout, point.y())), a);
            painter.setPen(QPen(colour, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(line);
            if (series.markers)
            {
                painter.setBrush(colour);
                // The markers reuse the points already mapped for the line, so they sit exactly on
                // it.
                for (const QPointF& point : line)
                    painter.drawEllipse(point, MARKER / 2.0, MARKER / 2.0);
            }
        }
    }
    // The axes over the grid, and the break as a gap with two slanted strokes.
    painter.setPen(QPen(AXIS, 1));
    // Drawn after the series, so that bars and lines do not cover the axes.
    painter.drawLine(a.bottomLeft(), a.bottomRight());
    painter.drawLine(a.bottomLeft(), a.topLeft());
    if (!layout.upperTicks.empty())
    {
        // The middle of the gap, by the same share MapY uses. The rectangle in the background
        // colour wipes out the axis and any line or bar crossing the gap, so it has to follow them
        // and precede the two strokes.
        const double y = a.bottom() - a.height() * LOWER_SHARE;
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawRect(QRectF(a.left() - 6, y - BREAK_GAP / 2.0 + 1, a.width() + 7, BREAK_GAP - 2));
        painter.setPen(QPen(AXIS, 1));
        for (const double stroke : {-BREAK_GAP / 2.0, BREAK_GAP / 2.0})
            painter.drawLine(QPointF(a.left() - 6, y + stroke + 3), QPointF(a.left() + 6, y + stroke - 3));
    }
    if (!m_XAxis.name.isEmpty())
    {
        painter.setPen(AXIS);
        DrawName(painter, QRect(a.left(), labelTop + metrics.height() + 4, a.width(), metrics.height()),
                 Qt::AlignRight, m_XAxis.name);
    }
}

void CPlotWidget::PaintPolar(QPainter& painter, const dt_layout& layout) const
{
    const QFontMetrics metrics(font());
    const QPointF c = layout.centre;
    const double r = layout.radius;
    // Rings of the magnitude, spokes of the angle, each with its label outside the data.
    painter.setBrush(Qt::NoBrush);
    for (const double tick : layout.yTicks)
    {
        // With yMax at 50 and a radius of 100 pixels, the tick 20 gives a ring of 40. The ring at
        // yMax is the border and takes the axis colour.
        const double ring = tick / layout.yMax * r;
        painter.setPen(tick >= layout.yMax ? AXIS : GRID);
        painter.drawEllipse(c, ring, ring);
        if (tick > 0.0)
        {
            painter.setPen(AXIS);
            painter.drawText(QRectF(c.x() + ring - 60, c.y() + 2, 58, metrics.height()),
                             Qt::AlignRight | Qt::AlignTop, TickText(tick, layout.yMax));
        }
    }
    for (const double tick : layout.xTicks)
    {
        // A tick one full turn after the first would put a second spoke and label on top of it.
        if (tick >= layout.xMin + 360.0)
            continue;
        const double angle = tick * std::numbers::pi / 180.0;
        const QPointF direction(std::cos(angle), -std::sin(angle));
        painter.setPen(GRID);
        painter.drawLine(c, c + direction * r);
        painter.setPen(AXIS);
        // The label's middle lies 0.9 lines outside the circle. With half a line of text it
        // reaches 1.4 lines, within the 1.6 that Layout keeps free.
        const QPointF place = c + direction * (r + metrics.height() * 0.9);
        painter.drawText(QRectF(place.x() - 30, place.y() - metrics.height() / 2.0, 60, metrics.height()),
                         Qt::AlignCenter, TickText(tick, 360.0) + QChar(0x00B0));
    }
    for (const dt_series& series : m_Series)
    {
        const QColor colour = SeriesColour(series);
        painter.setPen(QPen(colour, 2.5));
        painter.setBrush(colour);
        for (const QPointF& point : series.points)
        {
            // Must match the polar branch of MapFromValues. A negative magnitude ends at the
            // centre, one above yMax on the outer ring.
            const double radius = std::clamp(point.y(), 0.0, layout.yMax) / layout.yMax * r;
            const double angle = point.x() * std::numbers::pi / 180.0;
            const QPointF end = c + QPointF(radius * std::cos(angle), -radius * std::sin(angle));
            painter.drawLine(c, end);
            if (series.markers)
                painter.drawEllipse(end, MARKER / 2.0, MARKER / 2.0);
        }
    }
}

void CPlotWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Computed once and handed to both painters, so the legend and the chart share one geometry.
    const dt_layout layout = Layout();
    PaintLegend(painter, layout);
    if (m_Mode == Mode::polar)
        PaintPolar(painter, layout);
    else
        PaintCartesian(painter, layout);
}

void CPlotWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The tracker is optional. It gets widget coordinates, the same ones MapToValues takes.
    if (m_MouseTracker)
        m_MouseTracker(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}
