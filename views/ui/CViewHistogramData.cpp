/*
 * Draws a node's load bands as stepped bars. The logic object finds the entries, reads the points
 * and supplies the scale break, while the view turns them into one series with a label per band.
 * The first fill and each later refresh share RefreshValues, which reads first, then calls
 * DrawBands and SetupAxes.
 */
#include "views/ui/CViewHistogramData.h"

#include "app/COmnivelApp.h"
#include "app/ui/UiText.h"
#include "platform/Log.h"
#include "views/ui/CMDIChildFrame.h"
#include "views/ui/CPlotWidget.h"

#include <QtGui/QGuiApplication>

namespace
{

constexpr const char* HISTOGRAM_INITIAL_UPDATE = "CViewHistogramData::OnInitialUpdate";
const QColor BAR_COLOUR(0x40, 0x89, 0xBD);
constexpr char16_t ARROW = 0x2B95;

} // namespace

CViewHistogramData::CViewHistogramData(CMDIChildFrame& frame)
    : CDiagramViewBase(frame), m_Logic(frame.GetTemplates().GetApp()),
      m_pChart(new CPlotWidget(CPlotWidget::Mode::steppedBars))
{
    m_pChart->setObjectName("HistogramChart");
}

CViewHistogramData::~CViewHistogramData()
{
    // Chart and view are separate objects, so the chart is deleted here.
    delete m_pChart;
}

bool CViewHistogramData::HasDiagramData(CDataModelToHMI& model, const std::string& nodePath)
{
    return CHistogramViewLogic::HasDiagramData(model, nodePath);
}

QWidget* CViewHistogramData::GetWidget()
{
    return m_pChart;
}

QWidget* CViewHistogramData::GetPicture()
{
    return m_pChart;
}

void CViewHistogramData::OnInitialUpdate()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try
    {
        // When no entries are found this is only logged; the chart gets no series and the frame
        // keeps its title and size.
        if (!FindEntries([this](const std::string& path) { return m_Logic.ReadDiagramEntries(path); }))
        {
            Log::Write(Log::Severity::error, this, HISTOGRAM_INITIAL_UPDATE, "Diagram data not available !");
        }
        else
        {
            m_pChart->SetLegendVisible(false);
            SetTitle();
            RefreshValues();
            // Twice as wide as the other charts.
            FitFrame(m_pChart->sizeHint());
        }
    }
    catch (const std::exception& e)
    {
        Log::Write(Log::Severity::error, this, HISTOGRAM_INITIAL_UPDATE,
                   std::string("Exception thrown! ") + e.what());
    }
    QGuiApplication::restoreOverrideCursor();
}

void CViewHistogramData::RefreshValues()
{
    if (!m_Logic.RefreshValues())
        return; // the view went while its read waited
    // The view still exists here, but a window that is closing is not drawn again.
    if (IsClosing())
        return;
    DrawBands();
    SetupAxes();
}

void CViewHistogramData::DrawBands()
{
    const std::vector<CHistogramViewLogic::dt_point>& points = m_Logic.GetPoints();
    // With no points the last bars and their grey state stay as they are.
    if (points.empty())
        return;
    CPlotWidget::dt_series bars;
    bars.colour = BAR_COLOUR;
    bars.markers = false;
    std::vector<QString> labels;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // The x value is the band's index, not its current, and the label at the same index names
        // it: ten points lie at 0.0 to 9.0. Both lists must therefore grow together.
        bars.points.emplace_back(static_cast<double>(i), points[i].value);
        labels.push_back(ToQString(points[i].label));
    }
    m_pChart->SetCategories(std::move(labels));
    m_pChart->SetSeries({std::move(bars)});
    // Set at each drawing, so bars greyed after a failed read regain their colour with the next
    // live one.
    m_pChart->SetGreyed(!m_Logic.IsLive());
}

void CViewHistogramData::SetupAxes()
{
    CPlotWidget::dt_axis x;
    x.name = QString("I/In  ") + QChar(ARROW);
    m_pChart->SetXAxis(x);
    CPlotWidget::dt_axis y;
    y.name = QString("t/d  ") + QChar(ARROW);
    m_pChart->SetYAxis(y);
    double from = 0.0;
    double to = 0.0;
    // The break is worked out anew at each refresh, so one left from earlier values has to be
    // cleared when the logic gives none.
    if (m_Logic.GetScaleBreak(from, to))
        m_pChart->SetScaleBreak(from, to);
    else
        m_pChart->ClearScaleBreak();
}
