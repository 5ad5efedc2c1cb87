/*
 * Draws an analog channel's curve and value axis and gives the text of its value at a sample or a
 * pixel. CChannelBase::Draw sets m_PlotLeft, m_Baseline and m_HalfHeight and then calls DrawCurve,
 * which picks a scale step, derives the pixels per unit from it, draws the axis and then the
 * curve. The rows of the axis ticks are left in m_GridRows for the base class's grid. Setters only
 * mark cached data as stale; the envelope and the polyline are rebuilt when a drawing next needs
 * them.
 */
#include "viewer/CAnalogChannel.h"

#include "platform/Resources.h"
#include "recorder_reader/AnalogChannelReader.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "viewer/DisturbanceViewpane.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/dt_scale_step.h"

#include <algorithm>
#include <cmath>

CAnalogChannel::CAnalogChannel(AnalogChannelReader* channel, DisturbanceViewpane* pane)
    : CChannelBase(CHANNEL_ANALOG, channel != nullptr ? channel->GetMetadata() : nullptr, channel, pane,
                   false),
      m_Analog(channel)
{
}

std::string CAnalogChannel::GetUnit() const
{
    const char* unit = m_Analog != nullptr ? m_Analog->GetUnit() : nullptr;
    return unit != nullptr ? unit : "";
}

// The factor changes the largest value shown, so the scale index is dropped as well; -1 makes the
// next GetAxisWidth or DrawCurve choose a step again.
void CAnalogChannel::SetFactor(double factor)
{
    m_Factor = factor;
    m_ScaleIndex = -1;
    m_Points.Invalidate();
}

// The envelope summarises the samples as the reader delivers them, so the reader is shifted and
// the envelope marked stale together. The envelope may not exist yet, as it is created at first
// use.
void CAnalogChannel::SetSampleOffset(int offset)
{
    m_SampleOffset = offset;
    if (m_Analog != nullptr)
        m_Analog->SetSampleOffset(offset);
    if (m_Envelope)
        m_Envelope->Invalidate();
    m_Points.Invalidate();
}

// Needs a reader channel, because the envelope is built on *m_Analog; DrawCurve checks that before
// it calls. Building is put off to this point, so several offset changes in a row cost one
// rebuild.
CSampleEnvelope& CAnalogChannel::GetEnvelope()
{
    if (!m_Envelope)
        m_Envelope = std::make_unique<CSampleEnvelope>(*m_Analog);
    if (!m_Envelope->IsBuilt())
        m_Envelope->Build();
    return *m_Envelope;
}

// Takes the worst case in either direction, hence the absolute values: a peak of 120 with factor
// -2 and offset 10 gives a top of 250. The step must be strictly larger, so one of exactly 250 is
// passed over. If none is large enough the last one stays, and the curve may leave its band.
void CAnalogChannel::AutoScale()
{
    const double peak = m_Analog != nullptr ? m_Analog->GetPeakValue() : 0.0;
    const double top = std::fabs(m_Factor) * peak + std::fabs(m_Offset);
    const auto& steps = ScaleSteps();
    m_ScaleIndex = SCALE_STEP_COUNT - 1;
    for (int i = 0; i < SCALE_STEP_COUNT; ++i)
    {
        if (steps[static_cast<std::size_t>(i)].step > top)
        {
            m_ScaleIndex = i;
            break;
        }
    }
}

int CAnalogChannel::GetScaleIndex()
{
    AutoScale();
    return m_ScaleIndex;
}

// The index is not checked here; one outside the table is replaced by AutoScale at the next
// measuring or drawing.
void CAnalogChannel::SetScaleIndex(int index)
{
    if (index != m_ScaleIndex)
    {
        m_ScaleIndex = index;
        m_Points.Invalidate();
    }
}

// Measures the two label candidates for the widest: the zero label, which alone carries the unit,
// and the lowest one, which has the full step and a minus sign. The 12 added pixels are the gap
// DrawValueAxis leaves between label and axis.
int CAnalogChannel::GetAxisWidth(CCanvas* canvas)
{
    if (canvas == nullptr)
        return 0;
    if (m_ScaleIndex < 0 || m_ScaleIndex >= SCALE_STEP_COUNT)
        AutoScale();
    const dt_scale_step& step = ScaleSteps()[static_cast<std::size_t>(m_ScaleIndex)];
    canvas->Save();
    if (m_Font != nullptr)
        canvas->SetFont(m_Font);
    const int zero = canvas->GetTextExtent("0 " + GetUnit()).cx;
    const int lowest = canvas->GetTextExtent("-" + ValueText::Fixed(step.step, step.decimals)).cx;
    canvas->Restore();
    return std::max(zero, lowest) + 12;
}

// The " !" marks a curve that is not shown as recorded, be it by factor, sample offset or display
// offset. A factor of 2 on a channel named IL1 gives "2 * IL1 !".
std::string CAnalogChannel::GetLabelText() const
{
    std::string label = m_Factor == 1.0 ? GetName() : ValueText::Trimmed(m_Factor) + " * " + GetName();
    if (m_Factor != 1.0 || m_SampleOffset != 0 || m_Offset != 0.0)
        label += " !";
    return label;
}

int CAnalogChannel::GetLabelTextWidth(CCanvas* canvas)
{
    if (canvas == nullptr)
        return 0;
    canvas->Save();
    if (m_Font != nullptr)
        canvas->SetFont(m_Font);
    const int width = canvas->GetTextExtent(GetLabelText()).cx;
    canvas->Restore();
    return width + 6;
}

int CAnalogChannel::GetLabelHeight(CCanvas* canvas)
{
    if (canvas == nullptr)
        return 0;
    canvas->Save();
    if (m_Font != nullptr)
        canvas->SetFont(m_Font);
    const int height = canvas->GetTextExtent(GetLabelText()).cy;
    canvas->Restore();
    return height + 6;
}

bool CAnalogChannel::GetRawValueText(std::uint32_t sample, std::string& text)
{
    if (m_Analog == nullptr || sample >= m_Analog->GetSampleCount())
        return false;
    text = ValueText::Trimmed(m_Analog->GetValue(sample));
    return true;
}

// Interpolates linearly between the sample and one neighbour, at an instant set by d, the
// channel's skew less the reference. With a period of 1 ms, d = 0.2 reads 0.2 ms after the sample,
// so values 10 and 20 give 12; d = 0.8 reads 0.8 ms after the previous sample. A negative d
// mirrors this: -0.2 goes towards the previous sample, -0.8 towards the next. The first sample,
// and the last one when it would need a successor, stay uncompensated. The display offset is not
// added.
double CAnalogChannel::CompensatedValue(std::uint32_t sample)
{
    const double reference = m_UseReferenceSkew ? m_ReferenceSkew : m_DefaultReferenceSkew;
    const double d = GetSkew() - reference;
    auto value = [this](std::uint32_t s) { return m_Analog->GetValue(s); };
    double result = value(sample);
    if (d != 0.0 && sample > 0)
    {
        const double e = std::fabs(d);
        const DisturbanceDataReader* reader = m_Analog->GetReader();
        const double half = reader != nullptr ? reader->GetSamplePeriod() / 2.0 : 0.0;
        bool towardsPrevious = (d < 0 && e < half) || (d > 0 && e > half);
        // At exactly half a period both neighbours are equally near. The sign of d decides, unless
        // m_PreferNextSample is 1, which reverses the choice once and is then cleared.
        if (e == half)
        {
            towardsPrevious = d < 0;
            if (m_PreferNextSample == 1)
            {
                towardsPrevious = !towardsPrevious;
                m_PreferNextSample = 0;
            }
        }
        const std::uint32_t count = m_Analog->GetSampleCount();
        std::uint32_t a = sample, b = sample;
        double instant = GetSampleTime(sample);
        if (towardsPrevious)
        {
            a = sample - 1;
            instant = d < 0 ? GetSampleTime(sample) - e : GetSampleTime(sample - 1) + e;
        }
        else if (sample + 1 < count)
        {
            b = sample + 1;
            instant = d < 0 ? GetSampleTime(sample + 1) - e : GetSampleTime(sample) + e;
        }
        if (a != b)
        {
            const double ta = GetSampleTime(a);
            const double tb = GetSampleTime(b);
            // Equal times would divide by zero; the value at a is taken instead.
            const double f = tb != ta ? (instant - ta) / (tb - ta) : 0.0;
            result = value(a) + (value(b) - value(a)) * f;
        }
    }
    return m_Factor != 1.0 ? result * m_Factor : result;
}

bool CAnalogChannel::GetValueText(std::uint32_t sample, std::string& text)
{
    if (m_Analog == nullptr || sample >= m_Analog->GetSampleCount())
        return false;
    if (!m_Analog->IsValid(sample))
    {
        text = LoadString(Viewer::IDS_UNKNOWN);
        return true;
    }
    text = ValueText::Trimmed(CompensatedValue(sample)) + " " + GetUnit();
    return true;
}

// The sign is tested before the cast, as a negative sample would turn into a huge unsigned one.
bool CAnalogChannel::GetValueTextAtX(int x, int, std::string& text)
{
    int sample = 0;
    if (!XToSample(x, &sample, nullptr) || sample < 0)
        return false;
    return GetValueText(static_cast<std::uint32_t>(sample), text);
}

void CAnalogChannel::DrawValueAxis(CCanvas& canvas, const dt_scale_step& step)
{
    m_GridRows.clear();
    canvas.SetPen(m_SolidPen);
    canvas.SetTransparentBackground();
    if (m_Font != nullptr)
        canvas.SetFont(m_Font);
    canvas.MoveTo(m_PlotLeft, m_Baseline - m_HalfHeight);
    canvas.LineTo(m_PlotLeft, m_Baseline + m_HalfHeight);
    // Each label ends 12 pixels left of the axis, centred on its tick.
    auto label = [&](const std::string& text, int y)
    {
        const dt_size size = canvas.GetTextExtent(text);
        canvas.DrawText(m_PlotLeft - 12 - size.cx, y - size.cy / 2, text);
    };
    auto tick = [&](int y)
    {
        canvas.MoveTo(m_PlotLeft - 6, y);
        canvas.LineTo(m_PlotLeft, y);
    };
    label("0 " + GetUnit(), m_Baseline);
    tick(m_Baseline);
    for (const int sign : {1, -1})
    {
        for (int k = 1; k <= step.subdivisions; ++k)
        {
            // A step of 100 with 4 subdivisions gives labels at 25, 50, 75 and 100 on both sides
            // of zero. The last one lies at the edge of the band, because m_PixelsPerUnit maps a
            // full step to m_HalfHeight.
            const double value = step.step * k / step.subdivisions;
            const int y = ToCanvasCoordinate(m_Baseline - sign * value * m_PixelsPerUnit);
            tick(y);
            m_GridRows.push_back(y);
            label((sign < 0 ? "-" : "") + ValueText::Fixed(value, step.decimals), y);
        }
    }
}

// The scale must be settled before anything is drawn, since axis and curve both use
// m_PixelsPerUnit. The axis appears even when there are no samples.
void CAnalogChannel::DrawCurve(CCanvas* canvas, const dt_rect& band)
{
    if (canvas == nullptr)
        return;
    if (m_ScaleIndex < 0 || m_ScaleIndex >= SCALE_STEP_COUNT)
        AutoScale();
    const dt_scale_step& step = ScaleSteps()[static_cast<std::size_t>(m_ScaleIndex)];
    m_PixelsPerUnit = m_HalfHeight < 0 ? 0.0 : m_HalfHeight / step.step;
    canvas->Save();
    DrawValueAxis(*canvas, step);
    if (m_Analog != nullptr && m_Analog->GetSampleCount() > 0 && m_Analog->GetReader() != nullptr)
    {
        // The keys hold what the polyline's geometry depends on, so a repaint with nothing changed
        // reuses the points. A new setting that moves the curve must be added here, or old points
        // would be drawn. The colour is missing because Draw takes it separately.
        dt_curve_keys keys;
        keys.plotLeft = m_PlotLeft;
        keys.baseline = m_Baseline;
        keys.firstVisible = FirstVisible();
        keys.lastVisible = LastVisible();
        keys.factor = m_Factor;
        keys.offset = m_Offset;
        keys.sampleOffset = m_SampleOffset;
        keys.scaleIndex = m_ScaleIndex;
        keys.plotWidth = PlotWidth();
        keys.pixelsPerUnit = m_PixelsPerUnit;
        keys.pixelsPerMs = PixelsPerMs();
        keys.skewShift = -(GetSkew() * keys.pixelsPerMs);
        if (!m_Points.Matches(keys))
            m_Points.Build(GetEnvelope(), *m_Analog, keys);
        m_Points.Draw(*canvas, m_Colour, m_SamplePoints);
    }
    if (m_Font != nullptr)
        canvas->SetFont(m_Font);
    canvas->SetTextColour(m_Colour);
    // The label is drawn last and on an opaque background, so it stays readable where the curve
    // runs behind it.
    canvas->SetOpaqueBackground(canvas->GetSystemColour(COLOR_WINDOW));
    canvas->DrawText(m_LabelX, band.top, GetLabelText());
    canvas->Restore();
}
