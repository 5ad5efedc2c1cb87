/*
 * Lays out a chart and paints it, and turns widget points into values and back. The setters store
 * their data and ask for a repaint, and no layout is kept between calls. Frame works out the
 * title, plot and legend rectangles and the axes to draw from the stored state and a target
 * rectangle. Paint, PlotRect, DrawnAxes and both mapping methods go through it, so for the same
 * rectangle they agree on where a value lies. Its Map method places the grid, axes, curves and
 * labels on the same scale.
 */
#include "views/ui/CChartCtrl.h"

#include "views/DiagramValues.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

using CChartPresentation::dt_axis;

namespace
{

constexpr double PADDING = 10.0;
constexpr double LEGEND_MAX = 240.0;
// Width kept at the left of the legend for the line sample; the sample itself is 6 shorter, so 16
// pixels, which leaves a gap before the text.
constexpr double LEGEND_SWATCH = 22.0;
constexpr std::size_t MAX_TICKS = 14;
constexpr double LABEL_DISTANCE = 30.0;
const QColor GRID(0xD8, 0xD8, 0xD8);
const QColor MINOR_GRID(0xEE, 0xEE, 0xEE);
const QColor AXIS_COLOUR(0x40, 0x40, 0x40);
const QColor LABEL_FILL(0xFF, 0xFF, 0xE0);    // LightYellow
const QColor LABEL_OUTLINE(0x80, 0x80, 0x80); // Gray
const QColor MISSING_TEXT(0xB0, 0x00, 0x00);

// The position of a value on a scale that is even in pixels. The lower bound of 1e-300 gives -300
// for a zero or negative value on a logarithmic axis, where log10 would give minus infinity or
// NaN.
double Coordinate(const dt_axis& axis, double value)
{
    return axis.logarithmic ? std::log10(std::max(value, 1e-300)) : value;
}

// The step sets the decimals, so the texts of one linear axis have the same number of them: step
// 0.25 becomes 2.5, then 25, which is whole after two rounds, and 0.5 is shown as 0.50. Callers
// pass a decade tick as its own step, so 0.01 gets two decimals and 1000 none.
QString TickText(double value, double step)
{
    // A sum of steps can miss zero by a rounding error such as 1e-17, which the next test would
    // show in exponent form.
    if (std::abs(value) < step * 1e-9)
        value = 0.0;
    if (std::abs(value) >= 1e6 || (value != 0.0 && std::abs(value) < 1e-3))
        return QString::number(value, 'g', 3);
    int decimals = 0;
    // The limit of 4 ends the loop for steps that never become whole, such as 1/3.
    for (double s = step; decimals < 4 && std::abs(s - std::round(s)) > 1e-9 * std::max(1.0, s); s *= 10.0)
        ++decimals;
    return QString::number(value, 'f', decimals);
}

// The major ticks of an axis: decades on a logarithmic one, 1-2-5 steps on a linear one.
std::vector<double> MajorTicks(const dt_axis& axis)
{
    if (axis.logarithmic)
        return CChartPresentation::DecadeTicks(axis.min, axis.max);
    return DiagramValues::Ticks(axis.min, axis.max, 0.0, MAX_TICKS);
}

// The major step by the same tick limit as MajorTicks. TickText takes its decimals from it and
// MinorTicks divides it; for a logarithmic axis Paint uses the tick itself instead.
double LinearStep(const dt_axis& axis)
{
    return DiagramValues::NiceStep(axis.max - axis.min, MAX_TICKS);
}

// The minor grid values: 2 .. 9 of each decade, or the parts of each linear step.
std::vector<double> MinorTicks(const dt_axis& axis)
{
    std::vector<double> ticks;
    if (axis.logarithmic)
    {
        // Starts at the decade below the minimum so that its upper part is found too: 5 to 200
        // gives 6 to 9 from the first decade and 20 to 90 from the second.
        const double first = std::floor(std::log10(axis.min));
        // The size is tested once for each decade of up to 8 values, so the list ends at 407 at
        // most.
        for (double decade = first; decade <= std::log10(axis.max) && ticks.size() < 400; decade += 1.0)
            for (int i = 2; i <= 9; ++i)
            {
                const double value = i * std::pow(10.0, decade);
                // Both limits are left out, since the plot's border is drawn there: with a maximum
                // of 200 the value 200 gets no minor line.
                if (value > axis.min && value < axis.max)
                    ticks.push_back(value);
            }
        return ticks;
    }
    // Major step 2 with 4 minor units gives 0.5. The lower bound of 1 keeps a zero count from
    // dividing by zero.
    const double step = LinearStep(axis) / std::max(axis.minorUnits, 1);
    return DiagramValues::Ticks(axis.min, axis.max, step, MAX_TICKS * 6);
}

// Lets a point lie outside the plot by its longer side at most: a plot 400 wide and 300 high with
// its left at 60 allows x from -340 to 860. Points outside stay outside, so they do not pile up on
// the border, while huge coordinates are kept from the painter.
QPointF Bounded(const QPointF& point, const QRectF& area)
{
    const double margin = std::max(area.width(), area.height());
    return {std::clamp(point.x(), area.left() - margin, area.right() + margin),
            std::clamp(point.y(), area.top() - margin, area.bottom() + margin)};
}

} // namespace

// The layout for one target. Its axes are copies, so fitting them to an equal scale leaves the
// axes given to SetAxes as they were.
struct CChartCtrl::dt_frame
{
    QRectF title;
    QRectF plot;
    QRectF legend;
    dt_axis x;
    dt_axis y;

    // The fraction along each axis is taken after Coordinate, so 10 on a logarithmic axis from 1
    // to 100 lies halfway. Y is counted up from the bottom because pixel rows grow downwards. Each
    // axis needs a maximum that differs from its minimum.
    QPointF Map(double vx, double vy) const
    {
        const double fx =
            (Coordinate(x, vx) - Coordinate(x, x.min)) / (Coordinate(x, x.max) - Coordinate(x, x.min));
        const double fy =
            (Coordinate(y, vy) - Coordinate(y, y.min)) / (Coordinate(y, y.max) - Coordinate(y, y.min));
        return Bounded({plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height()}, plot);
    }
};

CChartCtrl::CChartCtrl(QWidget* parent) : QWidget(parent)
{
    // Without this Qt sends moves only while a button is held, and the tracker would miss the
    // rest.
    setMouseTracking(true);
    setMinimumSize(320, 240);
    // Qt no longer clears the background before painting, so Paint has to fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CChartCtrl::SetTitle(const QString& title)
{
    m_Title = title;
    update();
}

void CChartCtrl::SetAxes(const dt_axis& x, const dt_axis& y)
{
    m_XAxis = x;
    m_YAxis = y;
    update();
}

void CChartCtrl::SetSeries(std::vector<CChartPresentation::dt_series> series)
{
    m_Series = std::move(series);
    update();
}

void CChartCtrl::SetLabels(std::vector<CChartPresentation::dt_label> labels)
{
    m_Labels = std::move(labels);
    update();
}

void CChartCtrl::SetMissingCurves(std::vector<QString> texts)
{
    m_Missing = std::move(texts);
    update();
}

void CChartCtrl::SetEqualScale(bool equal)
{
    m_bEqualScale = equal;
    update();
}

void CChartCtrl::SetSquarePlot(bool square)
{
    m_bSquarePlot = square;
    update();
}

// The title, the two scale flags and the mouse tracker stay as they are.
void CChartCtrl::Clear()
{
    m_Series.clear();
    m_Labels.clear();
    m_Missing.clear();
    m_XAxis = dt_axis();
    m_YAxis = dt_axis();
    update();
}

// A font set in points reports a pixel size of -1, and its size is then converted: 9 points at 96
// dpi are 12 pixels. Paint relies on a positive pixel size when it scales the title font.
QFont CChartCtrl::PixelFont() const
{
    QFont pixel = font();
    if (pixel.pixelSize() <= 0)
        pixel.setPixelSize(std::max(1, qRound(pixel.pointSizeF() * logicalDpiY() / 72.0)));
    return pixel;
}

// Measures the widest line of the series names, which may hold line breaks. A text 100 wide needs
// 100 + 22 + 20 = 142; above 240 the width is cut and Paint shortens the texts. Without series the
// width is 0 and the plot gets the room.
double CChartCtrl::LegendWidth(const QFontMetricsF& metrics) const
{
    double width = 0.0;
    for (const CChartPresentation::dt_series& series : m_Series)
        for (const QString& line : QString::fromStdString(series.name).split('\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
    return m_Series.empty() ? 0.0 : std::min(width + LEGEND_SWATCH + 2 * PADDING, LEGEND_MAX);
}

// The steps build on each other: the text sizes give the plot, the square option may shrink it,
// the equal scale needs its final size, and the legend is set against its final right edge.
CChartCtrl::dt_frame CChartCtrl::Frame(const QRectF& target, const QFontMetricsF& metrics) const
{
    dt_frame frame;
    frame.x = m_XAxis;
    frame.y = m_YAxis;
    const double line = metrics.height();
    frame.title = QRectF(target.left(), target.top() + PADDING / 2, target.width(), line * 1.5);
    const double legend = LegendWidth(metrics);
    // Room for the Y tick texts and name on the left, the X ones and name below.
    double tickWidth = 0.0;
    for (const double tick : MajorTicks(frame.y))
        tickWidth = std::max(tickWidth, metrics.horizontalAdvance(TickText(
                                            tick, frame.y.logarithmic ? tick : LinearStep(frame.y))));
    // From the left: padding, the turned axis name at 1.4 lines, the widest tick text and a gap of
    // 6. With lines of 16 and ticks 30 wide this is 68.4.
    const double left = target.left() + PADDING + line * 1.4 + tickWidth + 6;
    const double top = frame.title.bottom() + PADDING;
    // Without a legend, room for half the last X tick text.
    const double right =
        target.right() - PADDING - (legend > 0 ? legend + PADDING : metrics.horizontalAdvance("0000") / 2);
    const double bottom = target.bottom() - PADDING - line * 2.6;
    // At least 40 by 40, even if that runs past a small target, so that the divisions by the
    // plot's width and height never meet zero.
    frame.plot = QRectF(QPointF(left, top), QPointF(std::max(right, left + 40), std::max(bottom, top + 40)));
    if (m_bSquarePlot)
    {
        const double side = std::min(frame.plot.width(), frame.plot.height());
        // The top left corner stays, so the free room ends up at the right or below.
        frame.plot.setSize({side, side});
    }
    if (m_bEqualScale)
        CChartPresentation::EqualScale(frame.x, frame.y, frame.plot.width(), frame.plot.height());
    frame.legend = QRectF(frame.plot.right() + PADDING, top, legend, frame.plot.height());
    return frame;
}

QRectF CChartCtrl::PlotRect(const QRectF& target) const
{
    return Frame(target, QFontMetricsF(PixelFont())).plot;
}

// The target has to be the one painted, because with an equal scale the axes depend on the size of
// the plot.
void CChartCtrl::DrawnAxes(const QRectF& target, dt_axis& x, dt_axis& y) const
{
    const dt_frame frame = Frame(target, QFontMetricsF(PixelFont()));
    x = frame.x;
    y = frame.y;
}

// The reverse of dt_frame::Map for the widget's own rectangle. Outside the plot x and y are left
// untouched.
bool CChartCtrl::MapToValues(const QPoint& point, double& x, double& y) const
{
    const dt_frame frame = Frame(QRectF(rect()), QFontMetricsF(PixelFont()));
    if (!frame.plot.contains(point))
        return false;
    const auto value = [](const dt_axis& axis, double fraction)
    {
        const double c0 = Coordinate(axis, axis.min);
        const double c = c0 + fraction * (Coordinate(axis, axis.max) - c0);
        // Undoes the logarithm of Coordinate: halfway along an axis from 1 to 100, c is 1 and the
        // value is 10.
        return axis.logarithmic ? std::pow(10.0, c) : c;
    };
    x = value(frame.x, (point.x() - frame.plot.left()) / frame.plot.width());
    y = value(frame.y, (frame.plot.bottom() - point.y()) / frame.plot.height());
    return true;
}

// A pair outside the axes gives a point outside the plot, held within the limits of Bounded.
QPointF CChartCtrl::MapFromValues(double x, double y) const
{
    return Frame(QRectF(rect()), QFontMetricsF(PixelFont())).Map(x, y);
}

// An empty function turns the tracking off.
void CChartCtrl::SetMouseTracker(std::function<void(const QPoint&)> tracker)
{
    m_MouseTracker = std::move(tracker);
}

QSize CChartCtrl::sizeHint() const
{
    return {760, 520};
}

void CChartCtrl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    Paint(painter, QRectF(rect()));
}

void CChartCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_MouseTracker)
        m_MouseTracker(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

// What is painted later covers what came before: grid, axes, curves, labels, the texts of missing
// curves, then the legend. The outer save and restore give the painter back to the caller in its
// former state.
void CChartCtrl::Paint(QPainter& painter, const QRectF& target) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Sizes in pixels of the chart, whatever the device: a page paints the same picture scaled.
    const QFont base = PixelFont();
    painter.setFont(base);
    painter.fillRect(target, Qt::white);
    const QFontMetricsF metrics(painter.font());
    const dt_frame frame = Frame(target, metrics);
    const QRectF& plot = frame.plot;

    QFont titleFont = base;
    titleFont.setBold(true);
    // Whole-number arithmetic: a base of 12 pixels gives 156 / 10 = 15.
    titleFont.setPixelSize(base.pixelSize() * 13 / 10);
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(frame.title, Qt::AlignCenter, m_Title);
    painter.setFont(base);

    // Grid: minor lines, then major ones with their texts.
    const double xStep = LinearStep(frame.x);
    const double yStep = LinearStep(frame.y);
    painter.setPen(QPen(MINOR_GRID, 1));
    for (const double v : MinorTicks(frame.x))
        painter.drawLine(QPointF(frame.Map(v, frame.y.min).x(), plot.top()),
                         QPointF(frame.Map(v, frame.y.min).x(), plot.bottom()));
    // Only the y of the mapped point is used, so the minimum of the other axis serves as any valid
    // value.
    for (const double v : MinorTicks(frame.y))
        painter.drawLine(QPointF(plot.left(), frame.Map(frame.x.min, v).y()),
                         QPointF(plot.right(), frame.Map(frame.x.min, v).y()));
    // Where the axes stand: at zero where the other range holds it and crossing is allowed.
    const bool xAtZero =
        frame.y.crossAtZero && !frame.y.logarithmic && frame.y.min < 0.0 && frame.y.max > 0.0;
    const bool yAtZero =
        frame.x.crossAtZero && !frame.x.logarithmic && frame.x.min < 0.0 && frame.x.max > 0.0;
    // With Y from -50 to 100 and a plot 300 high, the X axis line stands 100 above the bottom.
    const double xAxisY = xAtZero ? frame.Map(frame.x.min, 0.0).y() : plot.bottom();
    const double yAxisX = yAtZero ? frame.Map(0.0, frame.y.min).x() : plot.left();
    for (const double v : MajorTicks(frame.x))
    {
        const double px = frame.Map(v, frame.y.min).x();
        painter.setPen(QPen(GRID, 1));
        painter.drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
        painter.setPen(AXIS_COLOUR);
        // The texts stay below the plot even where the axis line crosses inside it.
        painter.drawText(QRectF(px - 40, plot.bottom() + 2, 80, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, TickText(v, frame.x.logarithmic ? v : xStep));
    }
    for (const double v : MajorTicks(frame.y))
    {
        const double py = frame.Map(frame.x.min, v).y();
        painter.setPen(QPen(GRID, 1));
        painter.drawLine(QPointF(plot.left(), py), QPointF(plot.right(), py));
        painter.setPen(AXIS_COLOUR);
        painter.drawText(QRectF(target.left(), py - metrics.height() / 2, plot.left() - target.left() - 4,
                                metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, TickText(v, frame.y.logarithmic ? v : yStep));
    }
    painter.setPen(QPen(AXIS_COLOUR, 1));
    // Keeps the border from being filled over the grid; the circles of single points further down
    // rely on it as well.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(QPointF(plot.left(), xAxisY), QPointF(plot.right(), xAxisY));
    painter.drawLine(QPointF(yAxisX, plot.top()), QPointF(yAxisX, plot.bottom()));

    // Axis names: X below its ticks at the right, Y turned up along the left.
    QFont nameFont = base;
    nameFont.setBold(true);
    painter.setFont(nameFont);
    // The X name ends under the plot's right edge and may reach back to the window's left.
    const QRectF xName(target.left() + PADDING, plot.bottom() + metrics.height() + 4,
                       plot.right() - target.left() - PADDING, metrics.height() * 1.4);
    painter.drawText(xName, Qt::AlignRight | Qt::AlignVCenter,
                     QFontMetricsF(nameFont).elidedText(QString::fromStdString(frame.x.name), Qt::ElideLeft,
                                                        xName.width()));
    painter.save();
    // After the turn, x runs up the window and y to the right. The box is therefore as wide as the
    // plot is high, and right alignment puts the end of the name at the top.
    painter.translate(target.left() + PADDING, plot.bottom());
    painter.rotate(-90);
    painter.drawText(QRectF(0, 0, plot.height(), metrics.height() * 1.4), Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(frame.y.name));
    painter.restore();
    painter.setFont(base);

    // The series, inside the plot.
    painter.save();
    // One pixel wider than the plot, so that a curve along the border is not cut to half its
    // width. The restore after the loop lifts the clip for the labels and legend.
    painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
    for (const CChartPresentation::dt_series& series : m_Series)
    {
        QPen pen(QColor::fromRgb(series.rgb), series.lineWidth + 0.5);
        if (series.dashed)
            pen.setStyle(Qt::DashDotDotLine);
        painter.setPen(pen);
        for (const std::vector<CChartPresentation::dt_point>& piece : series.pieces)
        {
            QPolygonF line;
            line.reserve(static_cast<qsizetype>(piece.size()));
            for (const CChartPresentation::dt_point& point : piece)
                line.append(frame.Map(point.x, point.y));
            // A polyline of one point has no length to show, so a lone point gets a circle of
            // radius 2.
            if (line.size() == 1)
                painter.drawEllipse(line.front(), 2.0, 2.0);
            else
                painter.drawPolyline(line);
        }
    }
    painter.restore();

    // Labels: yellow boxes, with a connector 30 away at 45 degrees where asked.
    for (const CChartPresentation::dt_label& label : m_Labels)
    {
        if (label.text.empty())
            continue;
        const QPointF at = frame.Map(label.at.x, label.at.y);
        // A label whose point is off the plot is left out entirely, connector included.
        if (!plot.adjusted(-1, -1, 1, 1).contains(at))
            continue;
        const QString text = QString::fromStdString(label.text);
        const QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 4);
        QPointF corner = at;
        if (label.connector)
        {
            // 30 * 0.7071 is about 21.2 to the right and, as y grows downwards, the same amount
            // up.
            const QPointF end = at + QPointF(LABEL_DISTANCE * 0.7071, -LABEL_DISTANCE * 0.7071);
            painter.setPen(QPen(LABEL_OUTLINE, 1));
            painter.drawLine(at, end);
            // The box stands on the end of the connector with its lower left corner.
            corner = end - QPointF(0, size.height());
        }
        QRectF box(corner, size);
        // Moves the box without resizing it: one ending at 480 in a plot ending at 460 goes 20 to
        // the left. The next line does the same at the top.
        box.moveRight(std::min(box.right(), plot.right()));
        box.moveTop(std::max(box.top(), plot.top()));
        painter.setPen(QPen(LABEL_OUTLINE, 1));
        painter.setBrush(LABEL_FILL);
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.setBrush(Qt::NoBrush);

    // Curves that could not be drawn are named in the plot.
    painter.setPen(MISSING_TEXT);
    double missingTop = plot.top() + 4;
    for (const QString& text : m_Missing)
    {
        painter.drawText(QRectF(plot.left() + 6, missingTop, plot.width() - 12, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, plot.width() - 12));
        missingTop += metrics.height();
    }

    // Legend at the top right, beside the plot.
    double legendTop = frame.legend.top();
    for (const CChartPresentation::dt_series& series : m_Series)
    {
        const QStringList lines = QString::fromStdString(series.name).split('\n');
        const double height = metrics.height() * static_cast<double>(lines.size());
        // The first name that does not fit ends the legend, so the entries shown are the first
        // ones in series order, without gaps.
        if (legendTop + height > frame.legend.bottom())
            break;
        QPen pen(QColor::fromRgb(series.rgb), std::max(series.lineWidth, 2));
        if (series.dashed)
            pen.setStyle(Qt::DashDotDotLine);
        painter.setPen(pen);
        // The sample stands beside the first line of a name with several lines.
        const double middle = legendTop + metrics.height() / 2;
        painter.drawLine(QPointF(frame.legend.left(), middle),
                         QPointF(frame.legend.left() + LEGEND_SWATCH - 6, middle));
        painter.setPen(Qt::black);
        for (const QString& text : lines)
        {
            painter.drawText(QRectF(frame.legend.left() + LEGEND_SWATCH, legendTop,
                                    frame.legend.width() - LEGEND_SWATCH, metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(text, Qt::ElideRight, frame.legend.width() - LEGEND_SWATCH));
            legendTop += metrics.height();
        }
        legendTop += 4;
    }
    painter.restore();
}
