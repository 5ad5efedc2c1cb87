#pragma once

// The chart of the motor protection curve dialog: the series as coloured polylines on base-10
// logarithmic axes (time in seconds up, multiple of the full-load current to the right), a decade
// grid, the axis titles, the legend at the top right and, when asked, the data markers.

#include "recorders/CMotorCurveSeries.h"

#include <QtWidgets/QWidget>

class CMotorCurveChart : public QWidget
{
public:
    explicit CMotorCurveChart(QWidget* parent = nullptr);

    void SetSeries(const CMotorCurveSeries* series)
    {
        m_pSeries = series;
        update();
    }
    void SetAxisTitles(const QString& yTitle, const QString& xTitle);

    QSize sizeHint() const override { return {640, 420}; }
    QSize minimumSizeHint() const override { return {320, 220}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CMotorCurveSeries* m_pSeries = nullptr;
    QString m_YTitle;
    QString m_XTitle;
};
