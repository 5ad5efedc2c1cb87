#pragma once

// The painted characteristic chart: a title, an X and a Y axis (linear or logarithmic with decade
// ticks, a grid with minor lines, crossing at zero where asked), line series in pieces, a legend at
// the top right beside the plot, yellow text labels (with a connector where asked) and the texts of
// curves that could not be drawn. The impedance plane keeps one unit as long on both axes; the
// direction diagram has a square plot. It paints onto any painter and rectangle (the window, a
// printed page, the clipboard image). The series come cut to the axes (CChartPresentation), and
// every coordinate is clamped again before it reaches the painter.

#include "views/CChartPresentation.h"

#include <QtCore/QRectF>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class CChartCtrl : public QWidget
{
public:
    explicit CChartCtrl(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    const QString& GetTitle() const { return m_Title; }
    void SetAxes(const CChartPresentation::dt_axis& x, const CChartPresentation::dt_axis& y);
    const CChartPresentation::dt_axis& GetXAxis() const { return m_XAxis; }
    const CChartPresentation::dt_axis& GetYAxis() const { return m_YAxis; }
    void SetSeries(std::vector<CChartPresentation::dt_series> series);
    const std::vector<CChartPresentation::dt_series>& GetSeries() const { return m_Series; }
    void SetLabels(std::vector<CChartPresentation::dt_label> labels);
    const std::vector<CChartPresentation::dt_label>& GetLabels() const { return m_Labels; }
    void SetMissingCurves(std::vector<QString> texts);
    const std::vector<QString>& GetMissingCurves() const { return m_Missing; }
    // One unit as long on both axes (impedance plane); a square plot (direction diagram).
    void SetEqualScale(bool equal);
    void SetSquarePlot(bool square);
    // Removes series, labels and texts; the axes go back to 0 .. 1.
    void Clear();

    // The plot rectangle in a target of the given size, and the axes as drawn there.
    QRectF PlotRect(const QRectF& target) const;
    void DrawnAxes(const QRectF& target, CChartPresentation::dt_axis& x,
                   CChartPresentation::dt_axis& y) const;
    // The values at a point of the widget; false outside the plot.
    bool MapToValues(const QPoint& point, double& x, double& y) const;
    // Where a value pair is drawn in the widget.
    QPointF MapFromValues(double x, double y) const;
    void SetMouseTracker(std::function<void(const QPoint&)> tracker);

    // The whole chart onto a painter, fitted into the rectangle.
    void Paint(QPainter& painter, const QRectF& target) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct dt_frame;
    dt_frame Frame(const QRectF& target, const QFontMetricsF& metrics) const;
    double LegendWidth(const QFontMetricsF& metrics) const;
    // The widget's font with its size in pixels.
    QFont PixelFont() const;

    QString m_Title;
    CChartPresentation::dt_axis m_XAxis;
    CChartPresentation::dt_axis m_YAxis;
    std::vector<CChartPresentation::dt_series> m_Series;
    std::vector<CChartPresentation::dt_label> m_Labels;
    std::vector<QString> m_Missing;
    bool m_bEqualScale = false;
    bool m_bSquarePlot = false;
    std::function<void(const QPoint&)> m_MouseTracker;
};
