#pragma once

// The painted panel meter of the gauge window: a quarter-circle scale from the left (0) to the
// top (the range's end) in a shaded square housing, four needles (a thin and a broad one for each
// of two values, the broad one ending short of the scale) and two labels below the scale. Values
// outside the range stand at its ends; ticks and labels are bounded whatever the range and step.

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <array>

class CGaugeWidget : public QWidget
{
public:
    static constexpr int POINTERS = 4;
    static constexpr int LABELS = 2;

    struct dt_pointer
    {
        double value = 0.0;
        QColor colour = Qt::black;
        double length = 0.0; // of the scale's radius
        double width = 0.0;
    };
    struct dt_label
    {
        QString text;
        QColor colour = Qt::black;
    };

    explicit CGaugeWidget(QWidget* parent = nullptr);

    // The scale from 0 to max with a tick every step and a labelled one every fifth.
    void SetRange(double max, double step);
    double GetRangeMaximum() const { return m_dMax; }
    void SetPointer(int index, const dt_pointer& pointer);
    const dt_pointer& GetPointer(int index) const { return m_Pointers.at(static_cast<std::size_t>(index)); }
    void SetLabel(int index, const dt_label& label);
    const dt_label& GetLabel(int index) const { return m_Labels.at(static_cast<std::size_t>(index)); }

    // Where the needles turn, and the scale's radius, in widget coordinates.
    QPointF GetPivot() const;
    double GetRadius() const;

    QSize sizeHint() const override { return {330, 330}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF Housing() const;
    // The angle in degrees at which a value stands: 180 at 0, 90 at the range's end.
    double AngleOf(double value) const;

    double m_dMax = 1.236;
    double m_dStep = 1.0;
    std::array<dt_pointer, POINTERS> m_Pointers{};
    std::array<dt_label, LABELS> m_Labels{};
};
