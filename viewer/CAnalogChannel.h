#pragma once

// An analog channel: the reader's values with the viewer's display factor, offset and sample
// offset, the value texts (compensated for the skew between channels where a measured value is
// asked at a reference skew), the label and the automatic value scale. In place of a list of
// points per sample it keeps the min/max envelope of its samples, built at first use and again
// after a change of the sample offset, and the polyline of the last drawing.

#include "viewer/CChannelBase.h"
#include "viewer/CCurvePoints.h"
#include "viewer/CSampleEnvelope.h"

#include <memory>

class AnalogChannelReader;
struct dt_scale_step;

class CAnalogChannel : public CChannelBase
{
public:
    CAnalogChannel(AnalogChannelReader* channel, DisturbanceViewpane* pane);

    std::string GetUnit() const override;
    int GetAxisWidth(CCanvas* canvas) override;
    int GetLabelHeight(CCanvas* canvas) override;
    // The compensated value and the unit; "Unknown" for an invalid sample.
    bool GetValueText(std::uint32_t sample, std::string& text) override;
    bool GetValueTextAtX(int x, int ignored, std::string& text) override;
    // The reader's value without factor and unit.
    bool GetRawValueText(std::uint32_t sample, std::string& text) override;
    double GetLabelLines() const override { return 2.0; }
    void SetUseReferenceSkew(bool use) override { m_UseReferenceSkew = use; }
    void SetReferenceSkew(double skew) override { m_ReferenceSkew = skew; }
    void DrawCurve(CCanvas* canvas, const dt_rect& band) override;

    AnalogChannelReader* GetAnalogReader() const { return m_Analog; }
    double GetFactor() const { return m_Factor; }
    void SetFactor(double factor);
    double GetOffset() const { return m_Offset; }
    void SetOffset(double offset) { m_Offset = offset; }
    int GetSampleOffset() const { return m_SampleOffset; }
    // Shifts the reader's samples; the envelope follows at its next use.
    void SetSampleOffset(int offset);
    // Chooses the index automatically first when it is not set.
    int GetScaleIndex();
    void SetScaleIndex(int index);
    // The first step of the table above the largest value shown.
    void AutoScale();
    void SetDefaultReferenceSkew(double skew) { m_DefaultReferenceSkew = skew; }
    double GetDefaultReferenceSkew() const { return m_DefaultReferenceSkew; }
    double GetReferenceSkew() const { return m_ReferenceSkew; }
    bool GetUseReferenceSkew() const { return m_UseReferenceSkew; }
    void SetLabelX(int x) { m_LabelX = x; }
    int GetLabelX() const { return m_LabelX; }
    std::string GetLabelText() const;
    int GetLabelTextWidth(CCanvas* canvas);
    double GetPixelsPerUnit() const { return m_PixelsPerUnit; }

    // The envelope of the samples as the reader shows them now.
    CSampleEnvelope& GetEnvelope();
    const CCurvePoints& GetCurvePoints() const { return m_Points; }

private:
    void DrawValueAxis(CCanvas& canvas, const dt_scale_step& step);
    // The value at the sample as a measured value: at the reference skew, times the factor.
    double CompensatedValue(std::uint32_t sample);

    AnalogChannelReader* m_Analog;
    double m_PixelsPerUnit = 0.0;
    int m_ScaleIndex = -1;
    double m_Factor = 1.0;
    double m_Offset = 0.0;
    int m_SampleOffset = 0;
    int m_LabelX = 0;
    std::unique_ptr<CSampleEnvelope> m_Envelope;
    CCurvePoints m_Points;
    double m_DefaultReferenceSkew = 0.0;
    bool m_UseReferenceSkew = false;
    double m_ReferenceSkew = 0.0;
};
