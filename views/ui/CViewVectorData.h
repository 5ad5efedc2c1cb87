#pragma once

// The view of the phasor window ("Vector view"): the three phase currents of a node as vectors on
// a polar chart, read from the device at the first fill and at every refresh, with the magnitude
// and angle under the mouse below the chart. Greyed while the last read failed.

#include "views/CVectorViewLogic.h"
#include "views/ui/CDiagramViewBase.h"

#include <QtCore/QPoint>

class CPlotWidget;
class QLabel;

class CViewVectorData : public CDiagramViewBase
{
public:
    explicit CViewVectorData(CMDIChildFrame& frame);
    ~CViewVectorData() override;
    CViewVectorData(const CViewVectorData&) = delete;
    CViewVectorData& operator=(const CViewVectorData&) = delete;

    static bool HasDiagramData(CDataModelToHMI& model, const std::string& nodePath);

    QWidget* GetWidget() override;
    void OnInitialUpdate() override;
    void RefreshValues() override;
    bool IsReadingDevice() const override { return m_Logic.IsReading(); }

    const CVectorViewLogic& GetLogic() const { return m_Logic; }
    CPlotWidget& GetChart() const { return *m_pChart; }
    QLabel& GetMousePosition() const { return *m_pMousePosition; }
    // The mouse-position text for a point of the chart.
    void OnChartMouseTrack(const QPoint& point);

protected:
    QWidget* GetPicture() override;

private:
    void SetupPolarChart();
    void DrawPhasors();

    CVectorViewLogic m_Logic;
    QWidget* m_pForm;
    CPlotWidget* m_pChart;
    QLabel* m_pMousePosition;
};
