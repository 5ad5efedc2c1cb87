#pragma once

// The view of the histogram window ("Histogram view"): the ten load bands of a node as adjacent
// steps over the current relative to its nominal value, against a time axis broken between 1010
// and 100 below the largest value seen; read from the device at the first fill and at every
// refresh. Greyed while the last read failed.

#include "views/CHistogramViewLogic.h"
#include "views/ui/CDiagramViewBase.h"

class CPlotWidget;

class CViewHistogramData : public CDiagramViewBase
{
public:
    explicit CViewHistogramData(CMDIChildFrame& frame);
    ~CViewHistogramData() override;
    CViewHistogramData(const CViewHistogramData&) = delete;
    CViewHistogramData& operator=(const CViewHistogramData&) = delete;

    static bool HasDiagramData(CDataModelToHMI& model, const std::string& nodePath);

    QWidget* GetWidget() override;
    void OnInitialUpdate() override;
    void RefreshValues() override;
    bool IsReadingDevice() const override { return m_Logic.IsReading(); }

    const CHistogramViewLogic& GetLogic() const { return m_Logic; }
    CPlotWidget& GetChart() const { return *m_pChart; }

protected:
    QWidget* GetPicture() override;

private:
    void DrawBands();
    void SetupAxes();

    CHistogramViewLogic m_Logic;
    CPlotWidget* m_pChart;
};
