#pragma once

// The view of the chart window ("Chart view"): the protection characteristic of one function of the
// loaded model as the chart manager computes it from the current settings. The frame's selector
// picks the curve type, Add/Remove Curves the further functions and parameter sets, the label switch
// the text labels; the chart is copied to the clipboard and printed as one picture page of the print
// layer, which previews it and writes it as PDF. The position under
// the mouse ("X/Y: ...") stands below the chart. The view never reads the device; it follows the
// settings when the other windows are updated, and its window closes once the model it charts is
// no longer the program's.

#include "app/ui/CPrintLayout.h"
#include "charts/CKsn_Chart_Data.h"
#include "views/ui/CDiagramViewBase.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <functional>
#include <vector>

class CChartCtrl;
class CDataModelToHMI;
class QLabel;

class CViewChartData : public CDiagramViewBase
{
public:
    explicit CViewChartData(CMDIChildFrame& frame);
    ~CViewChartData() override;
    CViewChartData(const CViewChartData&) = delete;
    CViewChartData& operator=(const CViewChartData&) = delete;

    // Whether a manager can be initialised for the node (a short-lived one is made for this).
    static bool HasDiagramData(CDataModelToHMI& model, const std::string& nodePath);

    QWidget* GetWidget() override;
    void OnInitialUpdate() override;
    void Print() override;

    void RebuildChart() override;
    void SelectCurveType(int index) override;
    void OnAddRemoveCurves() override;
    void ShowTextLabels(bool show) override;
    bool AreTextLabelsAvailable() const override { return m_bLabelsAvailable; }

    // The dialog that Add/Remove Curves runs instead of "Add or Remove Curves" (CDlgAddCharts):
    // true when the user applied a selection, which it leaves in the two lists; empty for the
    // program's dialog.
    using dt_curve_dialog = std::function<bool(QWidget* parent, CKsn_Chart_Data& manager,
                                               std::vector<dt_module_info>& curves, std::vector<int>& sets)>;
    static void SetCurveDialog(dt_curve_dialog dialog);

    CChartCtrl& GetChart() const { return *m_pChart; }
    QLabel& GetMousePosition() const { return *m_pMousePosition; }
    CKsn_Chart_Data& GetManager() { return m_Manager; }
    int GetCurrentKind() const { return m_nCurrentKind; }
    // The mouse-position text for a point of the chart.
    void OnChartMouseTrack(const QPoint& point);
    // The chart as the print layer's picture page: titled with the window's title, painted at the
    // window's size.
    CPrintLayout::dt_picture_page PicturePage() const;

protected:
    QWidget* GetPicture() override;

private:
    bool InitializeManager(const std::string& path);
    void CreateSeries();
    void UpdateTextLabels();
    // False, closing the window, when the program holds another model than the one charted.
    bool ModelStillLoaded();

    CKsn_Chart_Data m_Manager;
    CDataModelToHMI* m_pModel = nullptr;
    std::vector<dt_chart_kind> m_ChartEntries;
    int m_nCurrentKind = -1;
    int m_nSelectedEntry = 0;
    bool m_bLabelsAvailable = false;
    bool m_bShowLabels = true;
    std::size_t m_nShownSeries = 0;
    QWidget* m_pForm;
    CChartCtrl* m_pChart;
    QLabel* m_pMousePosition;
};
