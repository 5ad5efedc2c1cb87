#pragma once

// The view of the gauge window ("Gauge view"): the average current and its maximum of a node as
// a panel meter with a drag needle, read from the device at the first fill and at every refresh.
// Greyed while the invalid flag is set or the last read failed.

#include "views/CGaugeViewLogic.h"
#include "views/ui/CDiagramViewBase.h"

class CGaugeWidget;

class CViewGaugeData : public CDiagramViewBase
{
public:
    explicit CViewGaugeData(CMDIChildFrame& frame);
    ~CViewGaugeData() override;
    CViewGaugeData(const CViewGaugeData&) = delete;
    CViewGaugeData& operator=(const CViewGaugeData&) = delete;

    static bool HasDiagramData(CDataModelToHMI& model, const std::string& nodePath);

    QWidget* GetWidget() override;
    void OnInitialUpdate() override;
    void RefreshValues() override;
    bool IsReadingDevice() const override { return m_Logic.IsReading(); }

    const CGaugeViewLogic& GetLogic() const { return m_Logic; }
    CGaugeWidget& GetGauge() const { return *m_pGauge; }

protected:
    QWidget* GetPicture() override;

private:
    // Needles, colours and labels from what the last refresh gave.
    void UpdateGauge();

    CGaugeViewLogic m_Logic;
    CGaugeWidget* m_pGauge;
};
