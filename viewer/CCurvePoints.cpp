#include "viewer/CCurvePoints.h"

#include "recorder_reader/AnalogChannelReader.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "viewer/SampleColumns.h"

#include <algorithm>
#include <cmath>

namespace
{

// A column split further than this is walked sample by sample.
constexpr std::uint32_t WALKED_SAMPLES = 64;
constexpr int MARK_RADIUS = 2;
// Where two neighbouring columns each hold at least this many samples, their border moves onto
// the nearest border of the envelope's blocks, so that the columns are made of whole blocks and no
// sample is read. A sample moves by at most half a block, a quarter of either column, and only to
// the neighbouring column.
constexpr std::uint32_t SNAPPED_COLUMN = 2 * CSampleEnvelope::BASE_BLOCK;

std::uint32_t SnapToBlock(std::uint32_t sample)
{
    constexpr std::uint32_t block = CSampleEnvelope::BASE_BLOCK;
    return static_cast<std::uint32_t>((std::uint64_t{sample} + block / 2) / block * block);
}

} // namespace

int CCurvePoints::X(std::uint32_t sample) const
{
    return ToCanvasCoordinate(m_Keys.plotLeft + m_Keys.skewShift +
                              (m_Reader->GetSampleTime(sample) - m_FirstTime) * m_Keys.pixelsPerMs);
}

int CCurvePoints::Y(double value) const
{
    return ToCanvasCoordinate(m_Keys.baseline -
                              (value * m_Keys.factor + m_Keys.offset) * m_Keys.pixelsPerUnit);
}

void CCurvePoints::AddPoint(dt_point point)
{
    if (!m_Connected)
    {
        m_PieceStarts.push_back(m_Points.size());
        m_Connected = true;
    }
    else if (m_Points.back() == point)
        return;
    m_Points.push_back(point);
}

void CCurvePoints::AddSample(int x, std::uint32_t sample)
{
    const double value = m_Channel->IsValid(sample) ? m_Channel->GetValue(sample) : NAN;
    if (!std::isfinite(value))
    {
        Break();
        return;
    }
    AddPoint({x, Y(value)});
}

void CCurvePoints::AddColumn(int x, std::uint32_t first, std::uint32_t last)
{
    CSampleEnvelope::dt_column column;
    if (!m_Envelope->Summarize(first, last, column) || !column.valid)
    {
        Break();
        return;
    }
    if (!column.gap)
    {
        // All on one column: the strokes between the samples cover the lowest to the highest.
        AddPoint({x, Y(column.first)});
        AddPoint({x, Y(column.minimum)});
        AddPoint({x, Y(column.maximum)});
        AddPoint({x, Y(column.last)});
        return;
    }
    // Valid and invalid samples: the halves, down to a few samples walked one by one.
    if (last - first < WALKED_SAMPLES)
    {
        for (std::uint32_t sample = first; sample <= last; ++sample)
            AddSample(x, sample);
        return;
    }
    const std::uint32_t middle = first + (last - first) / 2;
    AddColumn(x, first, middle);
    AddColumn(x, middle + 1, last);
}

void CCurvePoints::AddColumnOrSample(int x, std::uint32_t first, std::uint32_t last)
{
    if (first < last)
    {
        AddColumn(x, first, last);
        return;
    }
    AddSample(x, first);
    if (m_Connected)
        m_Marks.push_back(m_Points.back());
}

void CCurvePoints::Build(CSampleEnvelope& envelope, const AnalogChannelReader& channel,
                         const dt_curve_keys& keys)
{
    m_Points.clear();
    m_PieceStarts.clear();
    m_Marks.clear();
    m_Keys = keys;
    m_Valid = true;
    m_Reader = channel.GetReader();
    const std::uint32_t count = channel.GetSampleCount();
    if (m_Reader == nullptr || count == 0 || keys.firstVisible < 0 || keys.lastVisible < keys.firstVisible)
        return;
    m_Envelope = &envelope;
    m_Channel = &channel;
    m_Connected = false;
    // The visible range never passes the channel's samples here.
    const auto first = static_cast<std::uint32_t>(keys.firstVisible);
    const auto last = std::min(static_cast<std::uint32_t>(keys.lastVisible), count - 1);
    if (first > last)
        return;
    m_FirstTime = m_Reader->GetSampleTime(first);
    const auto columnOf = [this](std::uint32_t s) { return X(s); };
    // The column x covers the samples exactStart to exactEnd; it is drawn from start on, which a
    // snapped border may have moved off exactStart.
    std::uint32_t start = first;
    std::uint32_t exactStart = first;
    int x = X(first);
    std::uint32_t exactEnd = LastSampleOnColumn(first, last, x, columnOf);
    for (;;)
    {
        if (exactEnd == last)
        {
            AddColumnOrSample(x, start, last);
            break;
        }
        const std::uint32_t nextStart = exactEnd + 1;
        const int nextX = X(nextStart);
        const std::uint32_t nextEnd = LastSampleOnColumn(nextStart, last, nextX, columnOf);
        std::uint32_t border = nextStart;
        if (nextX == x + 1 && exactEnd - exactStart + 1 >= SNAPPED_COLUMN &&
            nextEnd - nextStart + 1 >= SNAPPED_COLUMN)
            border = SnapToBlock(nextStart);
        AddColumnOrSample(x, start, border - 1);
        start = border;
        exactStart = nextStart;
        exactEnd = nextEnd;
        x = nextX;
    }
    m_Envelope = nullptr;
    m_Channel = nullptr;
}

void CCurvePoints::Draw(CCanvas& canvas, COLORREF colour, bool marks) const
{
    canvas.Save();
    canvas.SetPen({PenStyle::solid, 1, colour});
    canvas.SetTransparentBackground();
    for (std::size_t piece = 0; piece < m_PieceStarts.size(); ++piece)
    {
        const std::size_t start = m_PieceStarts[piece];
        const std::size_t end = piece + 1 < m_PieceStarts.size() ? m_PieceStarts[piece + 1] : m_Points.size();
        canvas.Polyline(m_Points.data() + start, end - start);
    }
    if (marks)
        for (const dt_point& mark : m_Marks)
            canvas.Ellipse(
                {mark.x - MARK_RADIUS, mark.y - MARK_RADIUS, mark.x + MARK_RADIUS, mark.y + MARK_RADIUS},
                0x000000);
    canvas.Restore();
}
