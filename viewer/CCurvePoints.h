#pragma once

// The polyline of an analog channel's visible samples, kept between drawings. Samples that fall on
// the same pixel column are taken from the channel's envelope as one vertical stroke through their
// first, lowest, highest and last value, so the line sets the same pixels as one point per sample
// would, at a cost set by the columns and not by the samples; a sample alone in its column is a
// point of its own and gets its mark. Invalid samples break the line.
//
// Where neighbouring columns each hold many samples (two envelope blocks or more), their border
// lies on the nearest block border instead: every column is then made of whole blocks and a
// redraw reads no sample, whatever the samples per column. A sample that moves lies within half a
// block of the border, less than a quarter of a column, and is drawn on the neighbouring column:
// the picture is the same within a pixel, and the same exactly where a column holds fewer.

#include "viewer/CCanvas.h"
#include "viewer/CSampleEnvelope.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class AnalogChannelReader;
class DisturbanceDataReader;

// Everything the points depend on; a change of any builds them again.
struct dt_curve_keys
{
    int plotLeft = 0;
    int baseline = 0;
    int firstVisible = 0;
    int lastVisible = -1;
    double factor = 1.0;
    double offset = 0.0;
    int sampleOffset = 0;
    int scaleIndex = -1;
    int plotWidth = 0;
    double pixelsPerUnit = 0.0;
    double pixelsPerMs = 0.0;
    double skewShift = 0.0;

    bool operator==(const dt_curve_keys&) const = default;
};

class CCurvePoints
{
public:
    bool Matches(const dt_curve_keys& keys) const { return m_Valid && keys == m_Keys; }
    void Invalidate() { m_Valid = false; }

    // The points of the channel's visible samples for the keys, the times from its reader.
    void Build(CSampleEnvelope& envelope, const AnalogChannelReader& channel, const dt_curve_keys& keys);
    // The lines in a one-pixel pen of the colour; with marks, a circle on every point that stands
    // alone in its column.
    void Draw(CCanvas& canvas, COLORREF colour, bool marks) const;

    std::size_t GetPointCount() const { return m_Points.size(); }
    const std::vector<dt_point>& GetMarks() const { return m_Marks; }

private:
    int X(std::uint32_t sample) const;
    int Y(double value) const;
    void AddPoint(dt_point point);
    void Break() { m_Connected = false; }
    void AddSample(int x, std::uint32_t sample);
    // The samples first to last, all on column x.
    void AddColumn(int x, std::uint32_t first, std::uint32_t last);
    // The samples first to last on column x: a column, or a point with its mark when alone.
    void AddColumnOrSample(int x, std::uint32_t first, std::uint32_t last);

    std::vector<dt_point> m_Points;
    std::vector<std::size_t> m_PieceStarts; // the index of the first point of each line
    std::vector<dt_point> m_Marks;
    dt_curve_keys m_Keys;
    bool m_Valid = false;

    // While building.
    CSampleEnvelope* m_Envelope = nullptr;
    const AnalogChannelReader* m_Channel = nullptr;
    const DisturbanceDataReader* m_Reader = nullptr;
    double m_FirstTime = 0.0;
    bool m_Connected = false;
};
