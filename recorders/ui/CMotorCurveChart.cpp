/*
 * Draws the whole chart from scratch on each paint, with nothing cached between paints. paintEvent
 * first finds the smallest and largest time and multiple of the visible points, rounds them to
 * decades, fits the plot rectangle to the font, and from these two derives the mappings toX and
 * toY that the later drawing uses. Grid, frame and titles appear even without series; curves and
 * legend follow on top. The chart keeps just a pointer to the series, so they must outlive it, and
 * a change made in them shows only at the next repaint.
 */
#include "recorders/ui/CMotorCurveChart.h"

#include "app/ui/UiText.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace
{
// The decades the visible points span, at least one on each axis.
struct dt_decades
{
    double low = 0;
    double high = 1;
};

// Rounds outwards to whole decades: 0.3 to 45 has the logarithms -0.52 and 1.65 and gives -1 to 2,
// that is an axis from 0.1 to 100.
dt_decades Span(double minimum, double maximum)
{
    // Written as negated comparisons so that NaN is caught along with zero and negative values,
    // for which there is no usable logarithm. The axis is then 0.1 to 10.
    if (!(minimum > 0) || !(maximum > 0))
        return {-1, 1};
    dt_decades span{std::floor(std::log10(minimum)), std::ceil(std::log10(maximum))};
    // When both limits are the same power of ten, floor and ceil agree: 10 and 10 give 1 and 1.
    // Without the extra decade toX and toY would divide by zero.
    if (span.high <= span.low)
        span.high = span.low + 1;
    return span;
}

QColor ToColor(const dt_curve_colour& colour)
{
    return QColor::fromRgbF(static_cast<float>(colour.red), static_cast<float>(colour.green),
                            static_cast<float>(colour.blue), static_cast<float>(colour.alpha));
}

QString DecadeText(double exponent)
{
    // With 'g' and six digits -1 becomes "0.1" and 3 becomes "1000", while 6 already switches to
    // "1e+06".
    return QString::number(std::pow(10.0, exponent), 'g', 6);
}
} // namespace

CMotorCurveChart::CMotorCurveChart(QWidget* parent) : QWidget(parent)
{
    setObjectName("MotorCurveChart");
    // Qt fills the widget with the palette's Window colour before paintEvent runs, which is why
    // the painting code never clears the background.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void CMotorCurveChart::SetAxisTitles(const QString& yTitle, const QString& xTitle)
{
    m_YTitle = yTitle;
    m_XTitle = xTitle;
    update();
}

void CMotorCurveChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());

    // The minima start at infinity and the maxima at 0, so the first positive point replaces them.
    // A maximum still at 0 means that no visible point was found.
    double tMin = HUGE_VAL, tMax = 0, mMin = HUGE_VAL, mMax = 0;
    if (m_pSeries != nullptr)
    {
        for (const CMotorCurveSeries::Series& series : m_pSeries->GetSeries())
        {
            if (!series.visible)
                continue;
            for (const dt_curve_point& point : series.points)
            {
                tMin = std::min(tMin, point.time);
                tMax = std::max(tMax, point.time);
                mMin = std::min(mMin, point.multiple);
                mMax = std::max(mMax, point.multiple);
            }
        }
    }
    // With nothing to measure the axes fall back to 0.1 to 1000 for the time and 0.1 to 10 for the
    // multiple.
    const dt_decades ySpan = tMax > 0 ? Span(tMin, tMax) : dt_decades{-1, 3};
    const dt_decades xSpan = mMax > 0 ? Span(mMin, mMax) : dt_decades{-1, 1};

    const int labelWidth = metrics.horizontalAdvance("0.0001") + 6;
    // The left margin holds the rotated title and the decade labels, the bottom margin two lines
    // of text. With a font height of 16 and a label width of 46 they are 70 and 46 pixels.
    const QRect plot =
        rect().adjusted(metrics.height() + labelWidth + 8, 10, -14, -(2 * metrics.height() + 14));
    if (plot.width() < 20 || plot.height() < 20)
        return;
    // Linear in the logarithm: with a span of -1 to 1 the multiple 1 lands in the middle of the
    // plot. toY subtracts from the bottom because widget coordinates grow downwards. Both need a
    // positive argument.
    const auto toX = [&](double m)
    { return plot.left() + (std::log10(m) - xSpan.low) / (xSpan.high - xSpan.low) * plot.width(); };
    const auto toY = [&](double t)
    { return plot.bottom() - (std::log10(t) - ySpan.low) / (ySpan.high - ySpan.low) * plot.height(); };

    // Decade grid with the minor lines 2..9 lighter, the labels at the decades.
    painter.setPen(Qt::black);
    // Counting in doubles is exact here, as Span and the fallbacks give whole numbers, so the last
    // decade is reached.
    for (double e = xSpan.low; e <= xSpan.high; ++e)
    {
        // The last decade gets its own line only; its multiples 2 to 9 would lie outside the plot.
        for (int minor = 1; minor <= (e < xSpan.high ? 9 : 1); ++minor)
        {
            const double x = toX(minor * std::pow(10.0, e));
            painter.setPen(QPen(minor == 1 ? QColor(160, 160, 160) : QColor(225, 225, 225), 1));
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        // Text takes the colour of the pen, which the grid lines have just left grey.
        painter.setPen(Qt::black);
        const QString text = DecadeText(e);
        painter.drawText(QRectF(toX(std::pow(10.0, e)) - 40, plot.bottom() + 3, 80, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }
    for (double e = ySpan.low; e <= ySpan.high; ++e)
    {
        for (int minor = 1; minor <= (e < ySpan.high ? 9 : 1); ++minor)
        {
            const double y = toY(minor * std::pow(10.0, e));
            painter.setPen(QPen(minor == 1 ? QColor(160, 160, 160) : QColor(225, 225, 225), 1));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(plot.left() - labelWidth - 4, toY(std::pow(10.0, e)) - metrics.height() / 2.0,
                                labelWidth, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, DecadeText(e));
    }
    painter.setPen(Qt::black);
    painter.drawRect(plot);

    // Axis titles.
    painter.drawText(QRect(plot.left(), plot.bottom() + metrics.height() + 6, plot.width(), metrics.height()),
                     Qt::AlignHCenter, m_XTitle);
    painter.save();
    // The origin moves to the middle of the plot's height before the rotation, so that x then runs
    // upwards and a rectangle from -height/2 centres the title. Rotating first would turn the
    // shift as well.
    painter.translate(4, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-plot.height() / 2, 0, plot.height(), metrics.height()), Qt::AlignHCenter,
                     m_YTitle);
    painter.restore();

    if (m_pSeries == nullptr)
        return;
    painter.save();
    // Curves two pixels wide and markers centred on a point at the edge would otherwise spill over
    // the frame. The restore afterwards lifts the clip again.
    painter.setClipRect(plot);
    for (const CMotorCurveSeries::Series& series : m_pSeries->GetSeries())
    {
        if (!series.visible || series.points.empty())
            continue;
        QPainterPath path;
        path.moveTo(toX(series.points.front().multiple), toY(series.points.front().time));
        for (const dt_curve_point& point : series.points)
            path.lineTo(toX(point.multiple), toY(point.time));
        painter.setPen(QPen(ToColor(series.colour), 2));
        // The markers of the previous series leave a solid brush behind, with which drawPath would
        // fill the area under this curve.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        if (m_pSeries->GetShowMarkers())
        {
            painter.setBrush(ToColor(series.colour));
            for (const dt_curve_point& point : series.points)
                painter.drawRect(QRectF(toX(point.multiple) - 3, toY(point.time) - 3, 6, 6));
        }
    }
    painter.restore();

    // Legend at the top right: the visible series that have a name.
    int rows = 0;
    // The legend needs a pass of its own for measuring, since its box must be painted before the
    // names that lie on it.
    int width = 0;
    for (const CMotorCurveSeries::Series& series : m_pSeries->GetSeries())
    {
        if (series.visible && !series.name.empty())
        {
            ++rows;
            width = std::max(width, metrics.horizontalAdvance(ToQString(series.name)));
        }
    }
    if (rows == 0)
        return;
    // The box ends 6 pixels inside the plot's right edge. Three names, the widest 100 pixels, at a
    // font height of 16 give 134 by 56 pixels.
    const QRect legend(plot.right() - width - 40, plot.top() + 6, width + 34, rows * metrics.height() + 8);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(legend);
    int row = 0;
    for (const CMotorCurveSeries::Series& series : m_pSeries->GetSeries())
    {
        // Must skip the same series as the counting pass above, or the rows would not match the
        // height of the box.
        if (!series.visible || series.name.empty())
            continue;
        // The middle of the row, shared by the colour sample and the name: at a font height of 16
        // the rows sit 12, 28 and 44 pixels below the top.
        const int y = legend.top() + 4 + row * metrics.height() + metrics.height() / 2;
        painter.setPen(QPen(ToColor(series.colour), 2));
        painter.drawLine(legend.left() + 6, y, legend.left() + 24, y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(legend.left() + 28, y - metrics.height() / 2, width + 4, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, ToQString(series.name));
        ++row;
    }
}
