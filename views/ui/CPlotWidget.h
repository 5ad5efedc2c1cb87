#pragma once

// A small painted chart: named axes with ticks and a grid, series of points with markers and a
// legend, in one of three modes. Lines joins each series' points over an X and a Y axis; polar
// draws each point as a vector from the centre, its X value the angle in degrees (0 to the right,
// counter-clockwise) and its Y value the radius; stepped bars draws the first series as adjacent
// bars, one category per point, over a value axis that may be broken. Axis names, legend and
// labels have places of their own outside the data area. Values are clamped to the axes, so no
// value can send the painter off the widget; greyed draws every series in light grey.

#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class CPlotWidget : public QWidget
{
public:
    enum class Mode
    {
        lines,
        polar,
        steppedBars,
    };

    struct dt_series
    {
        QString name;
        QColor colour;
        std::vector<QPointF> points;
        bool markers = true;
    };

    // An axis: its name and, when fixed, its range and major step (0: chosen from the range).
    struct dt_axis
    {
        QString name;
        bool fixedMin = false;
        bool fixedMax = false;
        double min = 0.0;
        double max = 1.0;
        double step = 0.0;
    };

    explicit CPlotWidget(Mode mode, QWidget* parent = nullptr);

    Mode GetMode() const { return m_Mode; }
    void SetMode(Mode mode);
    // X is the angle axis of the polar mode, Y its radius.
    void SetXAxis(const dt_axis& axis);
    void SetYAxis(const dt_axis& axis);
    const dt_axis& GetXAxis() const { return m_XAxis; }
    const dt_axis& GetYAxis() const { return m_YAxis; }
    void SetSeries(std::vector<dt_series> series);
    const std::vector<dt_series>& GetSeries() const { return m_Series; }
    void ClearSeries();
    // The labels of the stepped bars' categories, one per point.
    void SetCategories(std::vector<QString> labels);
    // The value axis skips from `from` to `to`; a break whose end does not lie above its start is
    // none.
    void SetScaleBreak(double from, double to);
    void ClearScaleBreak();
    bool HasScaleBreak() const { return m_bBreak; }
    void SetLegendVisible(bool visible);
    void SetGreyed(bool greyed);
    bool IsGreyed() const { return m_bGreyed; }

    // The values at a point of the widget: X and Y, or in the polar mode the radius and the angle;
    // false outside the data area.
    bool MapToValues(const QPoint& point, double& first, double& second) const;
    // Where a value pair is drawn (polar: angle, radius).
    QPointF MapFromValues(double x, double y) const;
    // Called with the widget point as the mouse moves over the widget.
    void SetMouseTracker(std::function<void(const QPoint&)> tracker);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct dt_layout;
    dt_layout Layout() const;
    // The axis range the data and the axis settings give, finite and not empty.
    void Range(const dt_axis& axis, bool x, double& min, double& max) const;
    double MapY(const dt_layout& layout, double value) const;
    double MapX(const dt_layout& layout, double value) const;
    QColor SeriesColour(const dt_series& series) const;
    void PaintLegend(QPainter& painter, const dt_layout& layout) const;
    void PaintCartesian(QPainter& painter, const dt_layout& layout) const;
    void PaintPolar(QPainter& painter, const dt_layout& layout) const;

    Mode m_Mode;
    dt_axis m_XAxis;
    dt_axis m_YAxis;
    std::vector<dt_series> m_Series;
    std::vector<QString> m_Categories;
    bool m_bBreak = false;
    double m_dBreakFrom = 0.0;
    double m_dBreakTo = 0.0;
    bool m_bLegend = true;
    bool m_bGreyed = false;
    std::function<void(const QPoint&)> m_MouseTracker;
};
