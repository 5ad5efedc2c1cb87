/*
 * Shows the phasors of one tree node on a polar chart, with a text line below it for the position
 * under the mouse. The first fill sets up the axes, looks up the node's entries, draws, and then
 * goes through the same refresh as later updates, which reads the values and draws again. Series
 * and phasors live in the logic object; drawing only turns them into chart series. All widgets
 * hang on one form, which the view deletes.
 */
#include "views/ui/CViewVectorData.h"

#include "app/COmnivelApp.h"
#include "app/ui/UiText.h"
#include "platform/Log.h"
#include "views/ui/CMDIChildFrame.h"
#include "views/ui/CPlotWidget.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace
{

constexpr const char* VECTOR_INITIAL_UPDATE = "CViewVectorData::OnInitialUpdate";

} // namespace

// Members are initialised in the order of their declaration, so the form must stay declared before
// the chart and the label, which take it as parent.
CViewVectorData::CViewVectorData(CMDIChildFrame& frame)
    : CDiagramViewBase(frame), m_Logic(frame.GetTemplates().GetApp()), m_pForm(new QWidget()),
      m_pChart(new CPlotWidget(CPlotWidget::Mode::polar, m_pForm)), m_pMousePosition(new QLabel(m_pForm))
{
    m_pForm->setObjectName("VectorView");
    m_pChart->setObjectName("VectorChart");
    m_pMousePosition->setObjectName("MousePosition");
    auto* layout = new QVBoxLayout(m_pForm);
    layout->setContentsMargins(0, 0, 0, 4);
    m_pMousePosition->setContentsMargins(8, 0, 8, 0);
    // Stretch 1 gives the chart all spare height; the label keeps its own.
    layout->addWidget(m_pChart, 1);
    layout->addWidget(m_pMousePosition);
    m_pChart->SetMouseTracker([this](const QPoint& point) { OnChartMouseTrack(point); });
}

CViewVectorData::~CViewVectorData()
{
    // Chart and label are children of the form and go with it, so neither gets a delete of its
    // own.
    delete m_pForm;
}

bool CViewVectorData::HasDiagramData(CDataModelToHMI& model, const std::string& nodePath)
{
    return CVectorViewLogic::HasDiagramData(model, nodePath);
}

QWidget* CViewVectorData::GetWidget()
{
    return m_pForm;
}

QWidget* CViewVectorData::GetPicture()
{
    return m_pChart;
}

void CViewVectorData::SetupPolarChart()
{
    m_pChart->ClearSeries();
    CPlotWidget::dt_axis angle;
    // The angle always covers the full circle, with a grid line every 30 degrees, so twelve
    // sectors. For the magnitude only the lower end is fixed below.
    angle.fixedMin = angle.fixedMax = true;
    angle.min = 0.0;
    angle.max = 360.0;
    angle.step = 30.0;
    m_pChart->SetXAxis(angle);
    CPlotWidget::dt_axis magnitude;
    magnitude.fixedMin = true;
    m_pChart->SetYAxis(magnitude);
    m_pChart->SetLegendVisible(true);
}

void CViewVectorData::OnInitialUpdate()
{
    // Qt stacks override cursors, so this call needs its restore at the end, which both the normal
    // path and the caught exception reach.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try
    {
        SetupPolarChart();
        if (!FindEntries([this](const std::string& path) { return m_Logic.ReadDiagramEntries(path); }))
        {
            Log::Write(Log::Severity::error, this, VECTOR_INITIAL_UPDATE, "Diagram data not available !");
        }
        else
        {
            SetTitle();
            // Drawn once before the read, so that names and colours are already set while
            // RefreshValues waits for the device.
            DrawPhasors();
            RefreshValues();
            FitFrame(m_pChart->sizeHint());
        }
    }
    catch (const std::exception& e)
    {
        Log::Write(Log::Severity::error, this, VECTOR_INITIAL_UPDATE,
                   std::string("Exception thrown! ") + e.what());
    }
    QGuiApplication::restoreOverrideCursor();
}

void CViewVectorData::RefreshValues()
{
    if (!m_Logic.RefreshValues())
        return; // the view went while its read waited
    // The view can still exist while its window is closing; then the values are left undrawn.
    if (!IsClosing())
        DrawPhasors();
}

void CViewVectorData::DrawPhasors()
{
    std::vector<CPlotWidget::dt_series> series;
    const std::vector<CVectorViewLogic::dt_phasor>& phasors = m_Logic.GetPhasors();
    for (std::size_t i = 0; i < m_Logic.GetSeries().size(); ++i)
    {
        const CVectorViewLogic::dt_phase_series& phase = m_Logic.GetSeries()[i];
        CPlotWidget::dt_series one;
        one.name = ToQString(phase.name);
        one.colour = QColor::fromRgb(phase.colour);
        // Series and phasors belong together by index. A series without a phasor is still added
        // with its name and colour but has no point.
        if (i < phasors.size())
            one.points.emplace_back(phasors[i].angle, phasors[i].magnitude);
        series.push_back(std::move(one));
    }
    m_pChart->SetSeries(std::move(series));
    // A node with no keys to read is not greyed, since no read can have failed for it.
    m_pChart->SetGreyed(!m_Logic.GetValueKeys().empty() && !m_Logic.IsLive());
}

void CViewVectorData::OnChartMouseTrack(const QPoint& point)
{
    double magnitude = 0.0;
    double angle = 0.0;
    // A point that maps to no values leaves the last text standing. Magnitude 1.5 at 30 degrees
    // reads "1.500000 / 30.000000".
    if (m_pChart->MapToValues(point, magnitude, angle))
        m_pMousePosition->setText(QString::asprintf("%f / %f", magnitude, angle));
}
