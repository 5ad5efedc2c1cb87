#pragma once

// The rows of the time slider's measured-values list: the sample, the remote delay when the
// recording has one, the time, a separator, then one row per listed channel with its name in the
// channel's colour and its value at the slider's sample. The list window shows these rows; they
// are rebuilt at every filling of the list.

#include "viewer/CViewerViews.h"

#include <string>
#include <vector>

class CTimeSliderRows : public CMeasuredValuesList
{
public:
    // The texts of the two kinds of separator row.
    static constexpr const char* SINGLE_SEPARATOR = "--------";
    static constexpr const char* DOUBLE_SEPARATOR = "========";

    struct dt_row
    {
        std::string label;
        std::string value;
        COLORREF colour = 0;
        bool separator = false;
    };

    // CMeasuredValuesList: the default offset of the recording is the remote delay.
    void SetDefaultOffset(int samples) override { m_RemoteDelay = samples; }
    void Clear() override;
    // Nothing for a channel already listed.
    void AddChannel(CChannelBase* channel) override;
    // The channel's row takes its current colour.
    void UpdateChannel(CChannelBase* channel) override;
    void RefreshValues() override { ShowValuesAt(m_Sample); }
    void ShowValuesAt(int sample) override;
    int GetChannelCount() const override { return static_cast<int>(m_Channels.size()); }

    const std::vector<dt_row>& GetRows() const { return m_Rows; }
    int GetFixedRows() const { return m_FixedRows; }
    int GetRemoteDelay() const { return m_RemoteDelay; }
    int GetSample() const { return m_Sample; }
    bool IsSeparator(int row) const;
    // Where a selection that a key left on row goes: the nearest ordinary row in the key's
    // direction, else the nearest one in the other; row itself when it is no separator.
    int SkipSeparators(int row, bool downwards) const;

protected:
    // The rows changed: all of them, or only the values and colours.
    virtual void RowsChanged(bool layout) { (void)layout; }

private:
    std::vector<CChannelBase*> m_Channels;
    std::vector<dt_row> m_Rows;
    int m_FixedRows = 0;
    int m_RemoteDelay = 0;
    int m_Sample = 0;
};
