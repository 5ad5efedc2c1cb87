#pragma once

// The preference values the data manager reads. This class answers the preferences' defaults; the
// viewer's preference record (CPreferences) overrides it with what the user chose and keeps the
// display factors of the zoom.

#include "viewer/dt_log_font.h"

#include <string>

class CViewerPreferences
{
public:
    // Loading and saving the view settings: 0 never, 1 automatic, 2 ask.
    enum ViewSettingsMode : int
    {
        SN_NEVER = 0,
        SN_AUTOMATIC = 1,
        SN_ASK = 2,
    };

    static constexpr int DEFAULT_CHANNEL_WIDTH = 400;
    static constexpr int DEFAULT_ANALOG_HEIGHT = 200;
    static constexpr int DEFAULT_PRINT_ANALOG_HEIGHT = 50;
    // Top, left, bottom, right in millimetres.
    static constexpr int DEFAULT_PRINT_MARGINS[4] = {10, 20, 10, 10};

    virtual ~CViewerPreferences() = default;

    virtual int GetLoadViewSettings() const { return SN_AUTOMATIC; }  // "SN_LOAD"
    virtual int GetSaveViewSettings() const { return SN_AUTOMATIC; }  // "SN_WRITE"
    virtual bool GetAskBeforeOverwrite() const { return true; }       // "OVERWRITE_SN"
    virtual bool GetAutomaticDisplay() const { return false; }        // "AA_ENABLED"
    virtual int GetFilterSet() const { return 0; }                    // "AA_FILTER_SET": 1 the user set
    virtual std::string GetDefaultAnalogFilter() const { return {}; } // "AA_FILTER_DEF_ANALOG"
    virtual std::string GetDefaultDigitalFilter() const { return {}; }
    virtual std::string GetUserAnalogFilter() const { return {}; }
    virtual std::string GetUserDigitalFilter() const { return {}; }
    virtual bool GetDisplayAnsiDeviceNumbers() const { return false; } // "DisplayAnsiDeviceNumbers"

    // The curve width and the analog row height in pixels, the display factors applied.
    virtual int GetChannelWidthPixels() const { return DEFAULT_CHANNEL_WIDTH; }
    virtual int GetAnalogHeightPixels() const { return DEFAULT_ANALOG_HEIGHT; }
    // The curve width while "Adjust X-axis" is on: the curve view's width less 20.
    virtual int GetFitWidth() const { return DEFAULT_CHANNEL_WIDTH; }
    virtual void SetFitWidth(int) {}
    // The display factors of the zoom; below 1.0 both become 1.0.
    virtual void GetDisplayFactors(double& horizontal, double& vertical) const
    {
        horizontal = vertical = 1.0;
    }
    virtual void SetDisplayFactors(double, double) {}
    virtual void MultiplyDisplayFactors(double, double) {}
    // Both display factors back to 1.0.
    virtual void ResetDisplayFactors() {}

    // Printing: a margin in millimetres (0 top, 1 left, 2 bottom, 3 right), the printed height of
    // an analog row in millimetres.
    virtual int GetPrintMargin(int index) const
    {
        return index >= 0 && index < 4 ? DEFAULT_PRINT_MARGINS[index] : 0;
    }
    virtual int GetPrintAnalogHeight() const { return DEFAULT_PRINT_ANALOG_HEIGHT; }

    virtual dt_log_font GetDisplayFont() const { return dt_log_font(); }
    virtual dt_log_font GetPrintHeadFont() const
    {
        dt_log_font font;
        font.pitchAndFamily = 0x22;
        return font;
    }
    virtual dt_log_font GetPrintFootFont() const
    {
        dt_log_font font = GetPrintHeadFont();
        font.height = -8;
        return font;
    }
};
