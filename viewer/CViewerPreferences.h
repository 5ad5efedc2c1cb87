#pragma once

// The preference values the data manager reads. This class answers the preferences' defaults; the
// viewer's preference record overrides it with what the user chose.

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
    // Both display factors back to 1.0.
    virtual void ResetDisplayFactors() {}
    virtual dt_log_font GetDisplayFont() const { return dt_log_font(); }
    virtual dt_log_font GetPrintHeadFont() const
    {
        dt_log_font font;
        font.pitchAndFamily = 0x22;
        return font;
    }
};
