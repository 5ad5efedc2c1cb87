#pragma once

// One channel of the opened recording as the viewer shows it: the wrapped reader channel (never
// owned; it belongs to the reader) with its display state, the layout of its band in the last
// drawing, the time axis every channel carries and the conversions between positions in the band,
// samples and times. The four kinds (analog, digital, logical and the time ruler) derive from it;
// the data manager owns them and reaches them through this class.

#include "viewer/CCanvas.h"

#include <cstdint>
#include <string>
#include <vector>

class ChannelMetadataReader;
class DisturbanceViewpane;
class GenericChannelReader;

// The kind codes a channel carries.
enum ChannelKind : int
{
    CHANNEL_RULER = 1,
    CHANNEL_ANALOG = 2,
    CHANNEL_DIGITAL = 3,
    CHANNEL_LOGICAL = 4,
};

class CChannelBase
{
public:
    CChannelBase(const CChannelBase&) = delete;
    CChannelBase& operator=(const CChannelBase&) = delete;
    virtual ~CChannelBase() = default;

    // Lays the band out and draws the curve and the time axis (and the grid when it is on).
    virtual void Draw(CCanvas* canvas, const dt_rect& band);
    // The metadata's name.
    virtual std::string GetName() const;
    virtual std::string GetUnit() const { return {}; }
    // The width the channel's value axis needs left of the plot; 0 for the kinds without one.
    virtual int GetAxisWidth(CCanvas* canvas) = 0;
    virtual int GetLabelHeight(CCanvas* canvas) = 0;
    // The text of the value at the sample for the views; false where the kind has none.
    virtual bool GetValueText(std::uint32_t sample, std::string& text) = 0;
    // The value text of the sample under x.
    virtual bool GetValueTextAtX(int x, int ignored, std::string& text) = 0;
    // The plain value text of the exports; false where the kind has none.
    virtual bool GetRawValueText(std::uint32_t sample, std::string& text);
    // Text lines the band keeps below its curve.
    virtual double GetLabelLines() const { return 1.0; }
    virtual void SetUseReferenceSkew(bool) {}
    virtual void SetReferenceSkew(double) {}
    virtual void DrawCurve(CCanvas* canvas, const dt_rect& band) = 0;
    virtual void DrawTimeAxis(CCanvas* canvas);

    void DrawGrid(CCanvas* canvas);

    // Conversions, valid once the channel was drawn in the current layout.
    bool SampleToX(int sample, int* x);
    bool XToSample(int x, int* sample, int* sample2);
    bool XToTimeText(int x, int ignored, std::string& text);
    bool GetSampleTimeText(int sample, std::string& text, bool withSkew);
    // How far, in ms, the nearest sample of this channel (its skew shift counted) lies from the
    // time under x; skew receives the channel's skew.
    double GetTimeOffsetAtX(int x, double* skew);

    int GetKind() const { return m_Kind; }
    // A negative colour takes the next automatic colour.
    void SetColour(std::int32_t colour);
    void SetColours(COLORREF colour) { m_DefaultColour = m_Colour = colour; }
    COLORREF GetColour() const { return m_Colour; }
    COLORREF GetDefaultColour() const { return m_DefaultColour; }
    void SetGrid(bool on) { m_Grid = on; }
    void SetSamplePoints(bool on) { m_SamplePoints = on; }
    void SetTickLabels(bool on) { m_TickLabels = on; }
    void SetFont(const dt_log_font* font) { m_Font = font; }
    const dt_log_font* GetFont() const { return m_Font; }
    void SetId(int id) { m_Id = id; }
    int GetId() const { return m_Id; }
    void SetPreferNextSample(int prefer) { m_PreferNextSample = prefer; }
    int GetPreferNextSample() const { return m_PreferNextSample; }
    GenericChannelReader* GetReaderChannel() const { return m_ReaderChannel; }
    // The reader's time of the sample in ms, relative to the trigger.
    double GetSampleTime(std::uint32_t sample) const;
    double GetSkew() const;
    std::uint32_t GetTriggerSample() const;

    // The layout of the last drawing.
    int GetPlotLeft() const { return m_PlotLeft; }
    int GetBaseline() const { return m_Baseline; }
    int GetHalfHeight() const { return m_HalfHeight; }
    int GetLabelLimit() const { return m_LabelLimit; }
    const std::vector<int>& GetTickPositions() const { return m_TickPositions; }
    const std::vector<int>& GetGridRows() const { return m_GridRows; }

    // The next colour of the table shared by all channels: blue, green, red, teal, olive, purple.
    static COLORREF NextAutomaticColour();

    static constexpr COLORREF INVALID_COLOUR = 0x0000FF;

protected:
    CChannelBase(int kind, ChannelMetadataReader* metadata, GenericChannelReader* channel,
                 DisturbanceViewpane* pane, bool halfTicks);

    // Where the channel's data lie in the last layout: the x of a sample, its skew shift counted.
    struct dt_sample_axis
    {
        const CChannelBase* channel = nullptr;
        double left = 0.0; // plot left with the skew shift
        double firstTime = 0.0;
        double pixelsPerMs = 0.0;

        double X(std::uint32_t sample) const
        {
            return left + (channel->GetSampleTime(sample) - firstTime) * pixelsPerMs;
        }
        int Column(std::uint32_t sample) const { return ToCanvasCoordinate(X(sample)); }
    };
    dt_sample_axis SampleAxis() const;
    // The name of a digital or logical channel below its baseline, on the window's colour; the
    // label limit moves right of it.
    void DrawNameLabel(CCanvas& canvas, const dt_rect& band, const std::string& name);

    // Pixels per ms of the visible range over the plot width; 0 when the range has no length.
    double PixelsPerMs() const;
    int PlotWidth() const;
    int FirstVisible() const;
    int LastVisible() const;

    int m_Kind;
    const dt_log_font* m_Font = nullptr;
    bool m_TickLabels = false;
    int m_PlotLeft = 0;
    int m_Baseline = 0;
    int m_HalfHeight = 0;
    dt_pen m_SolidPen;
    dt_pen m_DottedPen;
    DisturbanceViewpane* m_Pane;
    bool m_Grid = false;
    std::vector<int> m_TickPositions;
    std::vector<int> m_GridRows;
    bool m_SamplePoints = false;
    int m_LabelLimit = 0;
    bool m_HalfTicks;
    int m_PreferNextSample = 0;
    int m_Id = 0;
    ChannelMetadataReader* m_Metadata;
    GenericChannelReader* m_ReaderChannel;
    COLORREF m_Colour = 0;
    COLORREF m_DefaultColour = 0;
    COLORREF m_InvalidColour = INVALID_COLOUR;

private:
    void DrawBaseline(CCanvas* canvas);
    void DrawTicks(CCanvas* canvas, int rightLimit);
};
