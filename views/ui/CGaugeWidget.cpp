/*
 * Paints a panel meter from stored state: a range, four pointers and two labels. The setters check
 * their arguments, store them and ask Qt for a repaint; the drawing itself is done in paintEvent.
 * The geometry is derived afresh from the widget's current size, first the housing, then the pivot
 * and the radius from it, so a resize needs no extra handling. AngleOf turns values into angles
 * and relies on SetRange keeping the maximum above zero.
 */
#include "views/ui/CGaugeWidget.h"

#include "views/DiagramValues.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

// Handed to DiagramValues::Ticks as its limit. A list of 121 ticks has the indices 0 to 120, which
// makes 25 labelled ticks at one in five.
constexpr std::size_t MAX_MINOR_TICKS = 121;
constexpr std::size_t MAJOR_EVERY = 5;
constexpr double FRAME = 14.0;

// 12.34 becomes "12.3", while 25000000 becomes "2.5e+07", which keeps the text narrow enough for
// the dial.
QString LabelText(double value)
{
    // "%.1f", in the C locale; huge values in the short form.
    return std::abs(value) < 1e7 ? QString::number(value, 'f', 1) : QString::number(value, 'g', 3);
}

} // namespace

CGaugeWidget::CGaugeWidget(QWidget* parent) : QWidget(parent)
{
    // Qt fills the widget with the white window colour before paintEvent runs, so the painting
    // code need not erase the old needles.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
}

void CGaugeWidget::SetRange(double max, double step)
{
    // AngleOf clamps against the maximum and divides by it, so NaN, infinity, zero and negative
    // values are replaced by 1.0.
    m_dMax = std::isfinite(max) && max > 0.0 ? max : 1.0;
    m_dStep = std::isfinite(step) ? step : 0.0;
    update();
}

void CGaugeWidget::SetPointer(int index, const dt_pointer& pointer)
{
    if (index < 0 || index >= POINTERS)
        return;
    dt_pointer& set = m_Pointers[static_cast<std::size_t>(index)];
    set = pointer;
    // A NaN would pass through the clamp in AngleOf and come out as a NaN angle, so a non-finite
    // value is stored as 0.
    set.value = std::isfinite(pointer.value) ? pointer.value : 0.0;
    update();
}

void CGaugeWidget::SetLabel(int index, const dt_label& label)
{
    if (index < 0 || index >= LABELS)
        return;
    m_Labels[static_cast<std::size_t>(index)] = label;
    update();
}

QRectF CGaugeWidget::Housing() const
{
    // The square is centred with a margin of 4 pixels on its tighter sides: a 330 by 330 widget
    // gives a side of 322 starting at (4, 4). Below 48 pixels the side stays at 40, which keeps
    // GetRadius positive.
    const double side = std::max(40, std::min(width(), height()) - 8);
    return {(width() - side) / 2.0, (height() - side) / 2.0, side, side};
}

QPointF CGaugeWidget::GetPivot() const
{
    const QRectF housing = Housing();
    return {housing.right() - FRAME - housing.width() * 0.12,
            housing.bottom() - FRAME - housing.height() * 0.22};
}

double CGaugeWidget::GetRadius() const
{
    // The scale keeps clear of the dial's left and top edges.
    const QRectF housing = Housing();
    const QPointF pivot = GetPivot();
    // In a 330 by 330 widget the pivot is at about (273.4, 241.2). The height is the tighter
    // limit, so the radius is 237.2 - 14 - 19.3, about 203.8.
    return std::min(pivot.x() - housing.left(), pivot.y() - housing.top()) - FRAME - housing.width() * 0.06;
}

double CGaugeWidget::AngleOf(double value) const
{
    // Linear over a quarter circle: half the maximum stands at 135 degrees. The clamp holds a
    // needle at the end of the scale when its value lies outside the range.
    return 180.0 - std::clamp(value, 0.0, m_dMax) / m_dMax * 90.0;
}

void CGaugeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF housing = Housing();

    // The housing: a shaded frame around a white dial.
    QLinearGradient shade(housing.topLeft(), housing.bottomRight());
    shade.setColorAt(0.0, QColor(0xF4, 0xF4, 0xF4));
    shade.setColorAt(0.5, QColor(0xB8, 0xB8, 0xB8));
    shade.setColorAt(1.0, QColor(0x70, 0x70, 0x70));
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1));
    painter.setBrush(shade);
    painter.drawRoundedRect(housing, 10, 10);
    const QRectF dial = housing.adjusted(FRAME, FRAME, -FRAME, -FRAME);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    painter.drawRoundedRect(dial, 4, 4);

    const QPointF pivot = GetPivot();
    const double radius = GetRadius();
    const auto at = [&pivot](double angle, double distance)
    {
        const double rad = angle * std::numbers::pi / 180.0;
        // Widget y grows downwards, so the sine is negated to make 90 degrees point up; 180
        // degrees points left.
        return pivot + QPointF(distance * std::cos(rad), -distance * std::sin(rad));
    };

    // The scale: the arc, a tick at every step, a longer one with its label at every fifth.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // starts at the top and sweeps 90 degrees to the left end.
    painter.drawArc(QRectF(pivot.x() - radius, pivot.y() - radius, 2 * radius, 2 * radius), 90 * 16, 90 * 16);
    const std::vector<double> ticks = DiagramValues::Ticks(0.0, m_dMax, m_dStep, MAX_MINOR_TICKS);
    const QFontMetrics metrics(font());
    for (std::size_t i = 0; i < ticks.size(); ++i)
    {
        const double angle = AngleOf(ticks[i]);
        const bool major = i % MAJOR_EVERY == 0;
        painter.setPen(QPen(Qt::black, major ? 2.0 : 1.0));
        painter.drawLine(at(angle, radius), at(angle, radius - (major ? 14.0 : 7.0)));
        if (major)
        {
            // Inside the scale, as far from the tick as the label reaches in its direction.
            const QString text = LabelText(ticks[i]);
            const double width = metrics.horizontalAdvance(text);
            const double rad = angle * std::numbers::pi / 180.0;
            // Half the label's extent towards the pivot: half its width at the left end (180
            // degrees), half its height at the top (90 degrees), a blend between. With the 18
            // below, the text stays 4 pixels clear of the 14 pixel tick.
            const double reach =
                std::abs(std::cos(rad)) * width / 2.0 + std::abs(std::sin(rad)) * metrics.height() / 2.0;
            const QPointF place = at(angle, radius - 18.0 - reach);
            painter.drawText(
                QRectF(place.x() - width / 2.0, place.y() - metrics.height() / 2.0, width, metrics.height()),
                Qt::AlignCenter, text);
        }
    }
    // The over-range part of the scale, beyond the last labelled value, in red.
    painter.setPen(QPen(QColor(0xCD, 0x5C, 0x5C), 4.0, Qt::SolidLine, Qt::FlatCap));
    // With the default maximum of 1.236 the red part starts at 1.2. For any maximum it spans about
    // 2.6 degrees, since 90 / 1.03 is 87.4. The arc is inset by 3 pixels so that its 4 pixel pen
    // lies just inside the black line.
    const double overStart = m_dMax / 1.03;
    painter.drawArc(QRectF(pivot.x() - radius + 3, pivot.y() - radius + 3, 2 * radius - 6, 2 * radius - 6),
                    90 * 16, static_cast<int>((AngleOf(overStart) - 90.0) * 16));

    // The labels below the scale: the second (maximum) above the first (average).
    for (int i = LABELS - 1; i >= 0; --i)
    {
        const dt_label& label = m_Labels[static_cast<std::size_t>(i)];
        painter.setPen(label.colour);
        const double y = pivot.y() + 10.0 + (LABELS - 1 - i) * (metrics.height() + 2);
        painter.drawText(QRectF(dial.left() + 8, y, dial.width() - 16, metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(label.text, Qt::ElideRight, static_cast<int>(dial.width() - 16)));
    }

    // The needles, broad ones first so that the thin ones stay visible on them.
    std::array<int, POINTERS> order{1, 3, 0, 2};
    // Later needles cover earlier ones, so the indices 1 and 3 have to be the broad needles and 0
    // and 2 the thin ones.
    for (const int index : order)
    {
        const dt_pointer& pointer = m_Pointers[static_cast<std::size_t>(index)];
        // A default pointer has no length and is left out. The width is tested too because Qt
        // draws a pen of width 0 as a one pixel line.
        if (pointer.length <= 0.0 || pointer.width <= 0.0)
            continue;
        painter.setPen(QPen(pointer.colour, pointer.width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(pivot, at(AngleOf(pointer.value), radius * std::min(pointer.length, 1.0)));
    }
    // The hub comes last so that it covers the needles' ends at the pivot.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    painter.drawEllipse(pivot, 6.0, 6.0);
}
