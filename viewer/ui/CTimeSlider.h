#pragma once

// The time slider's pane on the right of the main frame: the list of the sample, the remote
// delay, the time and each listed channel's value at the marker's sample.

#include "viewer/CTimeSliderRows.h"
#include "viewer/ui/TVisualListCtrl.h"

#include <QtWidgets/QWidget>

class CTimeSlider : public QWidget, public CTimeSliderRows
{
public:
    explicit CTimeSlider(QWidget* parent = nullptr);

    // Before the pane is shown: row text colours, the list shown, the display font.
    void Prepare(const dt_log_font& displayFont);
    void ApplyFont(const dt_log_font& font) override;
    TVisualListCtrl& GetList() { return m_List; }
    QSize sizeHint() const override { return {300, 100}; }

protected:
    void RowsChanged(bool layout) override;

private:
    TVisualListCtrl m_List;
};
