/*
 * Fills the chart window from a chart manager that computes the curves of one node.
 * OnInitialUpdate hands InitializeManager to FindEntries, then RebuildChart takes the selected
 * entry, CreateSeries turns the manager's curves and axis records into chart series, and
 * UpdateTextLabels adds labels depending on how many series were drawn. Changing the curves runs
 * the same rebuild. Rebuilding, the curve dialog and printing first check that the application
 * still holds the model the chart was initialised from.
 */
#include "views/ui/CViewChartData.h"

#include "app/COmnivelApp.h"
#include "app/ui/CDlgPrintLines.h"
#include "app/ui/UiText.h"
#include "charts/ui/CDlgAddCharts.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Log.h"
#include "views/CChartPresentation.h"
#include "views/ui/CChartCtrl.h"
#include "views/ui/CMDIChildDiagramFrames.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace
{

constexpr const char* CHART_INITIAL_UPDATE = "CViewChartData::OnInitialUpdate";
constexpr int X_MINOR_UNITS = 2;
constexpr int Y_MINOR_UNITS = 5;

// One replacement dialog shared by all chart views; while it is empty, OnAddRemoveCurves runs
// CDlgAddCharts.
CViewChartData::dt_curve_dialog& CurveDialog()
{
    static CViewChartData::dt_curve_dialog dialog;
    return dialog;
}

// Gives BuildSeries the integer at the start of the multiSets attribute, or 0 without a model or
// its attributes.
int MultiSets(const CDataModelToHMI* model)
{
    dt_main_attributes attributes;
    if (model == nullptr || !model->GetMainAttributes(attributes))
        return 0;
    return CKsn_Chart_Data::LeadingInt(attributes.multiSets);
}

} // namespace

CViewChartData::CViewChartData(CMDIChildFrame& frame)
    : CDiagramViewBase(frame), m_pForm(new QWidget()), m_pChart(new CChartCtrl(m_pForm)),
      m_pMousePosition(new QLabel(m_pForm))
{
    m_pForm->setObjectName("ChartView");
    m_pChart->setObjectName("Chart");
    m_pMousePosition->setObjectName("MousePosition");
    auto* layout = new QVBoxLayout(m_pForm);
    layout->setContentsMargins(0, 0, 0, 4);
    m_pMousePosition->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(m_pChart, 1);
    layout->addWidget(m_pMousePosition);
    m_pChart->SetMouseTracker([this](const QPoint& point) { OnChartMouseTrack(point); });
}

CViewChartData::~CViewChartData()
{
    // The chart and the label are Qt children of the form and go with it, and so does the mouse
    // tracker that captured this view.
    delete m_pForm;
}

void CViewChartData::SetCurveDialog(dt_curve_dialog dialog)
{
    CurveDialog() = std::move(dialog);
}

bool CViewChartData::HasDiagramData(CDataModelToHMI& model, const std::string& nodePath)
{
    CKsn_Chart_Data manager;
    return manager.Initialize(&model, nodePath);
}

QWidget* CViewChartData::GetWidget()
{
    return m_pForm;
}

QWidget* CViewChartData::GetPicture()
{
    return m_pChart;
}

void CViewChartData::OnInitialUpdate()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try
    {
        if (FindEntries([this](const std::string& path) { return InitializeManager(path); }))
        {
            SetTitle();
            RebuildChart();
            FitFrame(m_pChart->sizeHint());
        }
    }
    catch (const std::exception& e)
    {
        Log::Write(Log::Severity::error, this, CHART_INITIAL_UPDATE,
                   std::string("Exception thrown! ") + e.what());
    }
    // Also reached after a caught exception, so the wait cursor does not stay on.
    QGuiApplication::restoreOverrideCursor();
}

bool CViewChartData::InitializeManager(const std::string& path)
{
    CDataModelToHMI* model = GetApp().GetModel();
    if (model == nullptr || !m_Manager.Initialize(model, path))
        return false;
    // Remembered only once the manager has accepted the path; until then m_pModel is null and
    // ModelStillLoaded returns false.
    m_pModel = model;
    m_ChartEntries = m_Manager.GetMatchedKinds();
    if (auto* frame = dynamic_cast<CMDIChildChartData*>(&m_Frame))
        for (const dt_chart_kind& entry : m_ChartEntries)
            frame->SetToolbarComboItem(CChartPresentation::CurveTypeName(entry.kind));
    return true;
}

bool CViewChartData::ModelStillLoaded()
{
    // Only the addresses are compared; the remembered model may be gone already and must not be
    // dereferenced here.
    if (m_pModel != nullptr && GetApp().GetModel() == m_pModel)
        return true;
    // With the pointer forgotten, later calls fail as well, even if a new model should get the old
    // address.
    m_pModel = nullptr;
    m_pChart->Clear();
    m_Frame.close();
    return false;
}

// Only stores the choice; the chart changes at the next RebuildChart. With two entries, 0 and 1
// are accepted, while -1 and 2 leave the selection as it was.
void CViewChartData::SelectCurveType(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < m_ChartEntries.size())
        m_nSelectedEntry = index;
}

void CViewChartData::RebuildChart()
{
    // Without entries even the default selection 0 would index past the end of the list.
    if (m_ChartEntries.empty() || !ModelStillLoaded())
        return;
    const dt_chart_kind& entry = m_ChartEntries[static_cast<std::size_t>(m_nSelectedEntry)];
    m_nCurrentKind = entry.kind;
    // A kind is set only when there is a choice; with a single entry the manager stays as
    // Initialize left it.
    if (m_ChartEntries.size() >= 2)
        m_Manager.SetCurrentKind(entry);
    CreateSeries();
    UpdateTextLabels();
    if (auto* frame = dynamic_cast<CMDIChildChartData*>(&m_Frame))
        frame->UpdateCommands();
}

void CViewChartData::CreateSeries()
{
    using namespace CChartPresentation;
    std::vector<dt_chart_curve> curves;
    m_Manager.CalculateCharts(curves);
    std::vector<dt_series> series = BuildSeries(curves, MultiSets(m_pModel));
    // Counted here because the series are moved into the chart below, and UpdateTextLabels needs
    // the number afterwards.
    m_nShownSeries = series.size();
    dt_chart_axis xRecord;
    dt_chart_axis yRecord;
    m_Manager.GetXAxisScale(xRecord);
    m_Manager.GetYAxisScale(yRecord);
    dt_axis x = MakeAxis(xRecord, series, true, X_MINOR_UNITS);
    dt_axis y = MakeAxis(yRecord, series, false, Y_MINOR_UNITS);
    const bool direction = IsDirectionDiagram(m_nCurrentKind);
    // The axes must be final before Clip cuts the series to them, so a direction diagram is
    // squared about the origin first.
    if (direction)
        SquareAboutOrigin(x, y);
    Clip(series, x, y, xRecord.fixedMinimum, yRecord.fixedMinimum);
    std::vector<QString> missing;
    for (const std::string& text : MissingCurves(m_Manager.GetReasons()))
        missing.push_back(ToQString(text));
    // The general text is used only when there is neither a curve nor a reason; a specific reason
    // takes its place.
    if (curves.empty() && missing.empty())
        missing.push_back(ToQString("No curve"));
    m_pChart->SetTitle(ToQString(ChartTitle(m_nCurrentKind)));
    m_pChart->SetEqualScale(IsImpedancePlane(m_nCurrentKind));
    m_pChart->SetSquarePlot(direction);
    m_pChart->SetAxes(x, y);
    m_pChart->SetSeries(std::move(series));
    m_pChart->SetMissingCurves(std::move(missing));
}

// Keeps availability apart from visibility: with three labels and the switch off,
// m_bLabelsAvailable is true while the chart receives an empty list.
void CViewChartData::UpdateTextLabels()
{
    m_bLabelsAvailable = false;
    std::vector<CChartPresentation::dt_label> shown;
    if (CChartPresentation::AreLabelsConsidered(m_nShownSeries, m_Manager.GetAlwaysShowLabels()))
    {
        std::vector<dt_chart_label> labels;
        m_Manager.GetTextLabels(labels);
        m_bLabelsAvailable = !labels.empty();
        if (m_bShowLabels)
            shown = CChartPresentation::MakeLabels(labels);
    }
    m_pChart->SetLabels(std::move(shown));
}

void CViewChartData::ShowTextLabels(bool show)
{
    m_bShowLabels = show;
    UpdateTextLabels();
}

void CViewChartData::OnAddRemoveCurves()
{
    if (!ModelStillLoaded())
        return;
    std::vector<dt_module_info> curves;
    std::vector<int> sets;
    const bool applied = CurveDialog() ? CurveDialog()(m_pForm, m_Manager, curves, sets)
                                       : CDlgAddCharts::Run(GetApp(), m_Manager, m_pForm, curves, sets);
    // If nothing was applied the two lists are dropped, and neither the selection nor the rebuild
    // runs.
    if (!applied)
        return;
    m_Manager.SetSelection(curves, sets);
    RebuildChart();
}

void CViewChartData::OnChartMouseTrack(const QPoint& point)
{
    double x = 0.0;
    double y = 0.0;
    // A point that cannot be mapped leaves the last position text standing.
    if (m_pChart->MapToValues(point, x, y))
        m_pMousePosition->setText(ToQString(CChartPresentation::PositionText(x, y)));
}

CPrintLayout::dt_picture_page CViewChartData::PicturePage() const
{
    CPrintLayout::dt_picture_page page;
    page.title = m_Frame.windowTitle();
    page.size = QSizeF(m_pChart->size());
    // The chart is painted at the window's size, scaled onto the page as vectors.
    page.paint = [chart = QPointer<CChartCtrl>(m_pChart)](QPainter& painter, const QRectF& rect)
    {
        // The page can outlive the window; the QPointer turns null when the chart is deleted, and
        // the page then paints nothing.
        if (chart != nullptr)
            chart->Paint(painter, rect);
    };
    return page;
}

void CViewChartData::Print()
{
    if (!ModelStillLoaded())
        return;
    CDlgPrintLines dialog(GetApp().GetApplicationName(), PicturePage(), m_pForm);
    dialog.exec();
}
