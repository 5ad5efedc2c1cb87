/*
 * Shows a node's average and maximum values as needles on a gauge. The logic object finds the
 * entries, reads the values and decides on range, step and greying; the view only carries the
 * results to the widget. OnInitialUpdate puts up an empty meter, looks for the entries and then
 * runs the same RefreshValues as every later refresh, which ends in UpdateGauge.
 */
#include "views/ui/CViewGaugeData.h"

#include "app/COmnivelApp.h"
#include "app/ui/UiText.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "views/ui/CGaugeWidget.h"
#include "views/ui/CMDIChildFrame.h"

#include <QtGui/QGuiApplication>

namespace
{

constexpr const char* GAUGE_INITIAL_UPDATE = "CViewGaugeData::OnInitialUpdate";
const QColor AVERAGE_COLOUR(Qt::black);
const QColor MAXIMUM_COLOUR(0xCD, 0x5C, 0x5C); // IndianRed
const QColor GREYED_COLOUR(0xD3, 0xD3, 0xD3);  // LightGray

} // namespace

CViewGaugeData::CViewGaugeData(CMDIChildFrame& frame)
    : CDiagramViewBase(frame), m_Logic(frame.GetTemplates().GetApp()), m_pGauge(new CGaugeWidget())
{
    m_pGauge->setObjectName("GaugeView");
}

CViewGaugeData::~CViewGaugeData()
{
    delete m_pGauge;
}

bool CViewGaugeData::HasDiagramData(CDataModelToHMI& model, const std::string& nodePath)
{
    return CGaugeViewLogic::HasDiagramData(model, nodePath);
}

QWidget* CViewGaugeData::GetWidget()
{
    return m_pGauge;
}

QWidget* CViewGaugeData::GetPicture()
{
    return m_pGauge;
}

void CViewGaugeData::OnInitialUpdate()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try
    {
        // An empty meter is on screen whatever follows.
        m_pGauge->SetRange(m_Logic.GetRangeMaximum(), m_Logic.GetStep());
        // This needle at zero uses index 0, which UpdateGauge sets again once there are values.
        m_pGauge->SetPointer(0, {0.0, AVERAGE_COLOUR, 0.87, 5.0});
        if (!FindEntries([this](const std::string& path) { return m_Logic.ReadDiagramEntries(path); }))
        {
            Log::Write(Log::Severity::error, this, GAUGE_INITIAL_UPDATE, "Diagram data not available !");
            // Restored before the message so that the box does not open under the wait cursor; the
            // return skips the call at the end, which keeps the pair balanced.
            QGuiApplication::restoreOverrideCursor();
            ShowMessage(
                "Can't display Ammeter correctly. Just display an empty default view, because expected "
                "data in DM aren't available.",
                MessageButtons::ok, MessageIcon::none);
            return;
        }
        SetTitle();
        // Stands last in the block because the view may be gone when it returns; on the normal
        // path only a static cursor call follows.
        RefreshValues();
    }
    catch (const std::exception& e)
    {
        Log::Write(Log::Severity::error, this, GAUGE_INITIAL_UPDATE,
                   std::string("Exception thrown! ") + e.what());
    }
    QGuiApplication::restoreOverrideCursor();
}

void CViewGaugeData::RefreshValues()
{
    if (!m_Logic.RefreshValues())
        return; // the view went while its read waited
    if (!IsClosing())
        UpdateGauge();
}

void CViewGaugeData::UpdateGauge()
{
    m_pGauge->SetRange(m_Logic.GetRangeMaximum(), m_Logic.GetStep());
    // Without keys only the range is renewed, and needles and labels keep their last state.
    if (m_Logic.GetValueKeys().empty())
        return;
    const bool grey = m_Logic.IsGreyed();
    const QColor average = grey ? GREYED_COLOUR : AVERAGE_COLOUR;
    const QColor maximum = grey ? GREYED_COLOUR : MAXIMUM_COLOUR;
    // Each value drives two pointers of one colour, 0 and 1 for the average, 2 and 3 for the
    // maximum, so both of a pair must get the same value.
    m_pGauge->SetPointer(0, {m_Logic.GetAverage().value, average, 1.0, 1.0});
    m_pGauge->SetPointer(1, {m_Logic.GetAverage().value, average, 0.87, 5.0});
    m_pGauge->SetPointer(2, {m_Logic.GetMaximum().value, maximum, 1.0, 1.0});
    m_pGauge->SetPointer(3, {m_Logic.GetMaximum().value, maximum, 0.84, 3.0});
    m_pGauge->SetLabel(0, {ToQString(m_Logic.GetAverageLabel()), average});
    m_pGauge->SetLabel(1, {ToQString(m_Logic.GetMaximumLabel()), maximum});
}
