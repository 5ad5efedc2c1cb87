#pragma once

// The viewer's preference record: display sizes, view switches, print margins and heights, the
// three fonts, the freeze-view behaviour, the automatic channel display with its filter sets and the
// ANSI device-number switch. It lives in the machine hive under "Software\Vok\Fenwold\Settings",
// is loaded when it is made and again at start-up, and saved at exit. The display factors of the
// zoom are kept for the run only.

#include "viewer/CViewerPreferences.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CPreferences : public CViewerPreferences
{
public:
    static constexpr const char* KEY = "Software\\Vok\\Fenwold\\Settings";
    // The size of a stored font: the wide-character Windows logical font.
    static constexpr std::size_t LOGFONT_SIZE = 92;

    // Loads the stored values.
    CPreferences();
    CPreferences(const CPreferences&) = default;
    CPreferences& operator=(const CPreferences&) = default;

    // Reads every value present; a value outside what the preference sheet can give takes its
    // default.
    void Load();
    // Writes every value in one change of the hive; false when it could not be written.
    bool Save() const;

    // CViewerPreferences
    int GetLoadViewSettings() const override { return m_LoadMode; }
    int GetSaveViewSettings() const override { return m_SaveMode; }
    bool GetAskBeforeOverwrite() const override { return m_AskBeforeOverwrite != 0; }
    bool GetAutomaticDisplay() const override { return m_AutomaticDisplay != 0; }
    int GetFilterSet() const override { return m_FilterSet; }
    std::string GetDefaultAnalogFilter() const override { return m_DefaultAnalogFilter; }
    std::string GetDefaultDigitalFilter() const override { return m_DefaultDigitalFilter; }
    std::string GetUserAnalogFilter() const override { return m_UserAnalogFilter; }
    std::string GetUserDigitalFilter() const override { return m_UserDigitalFilter; }
    bool GetDisplayAnsiDeviceNumbers() const override { return m_AnsiDeviceNumbers != 0; }
    int GetChannelWidthPixels() const override;
    int GetAnalogHeightPixels() const override;
    int GetFitWidth() const override { return m_FitWidth; }
    void SetFitWidth(int width) override { m_FitWidth = width; }
    void GetDisplayFactors(double& horizontal, double& vertical) const override;
    void SetDisplayFactors(double horizontal, double vertical) override;
    void MultiplyDisplayFactors(double horizontal, double vertical) override;
    void ResetDisplayFactors() override;
    int GetPrintMargin(int index) const override;
    int GetPrintAnalogHeight() const override { return m_PrintAnalogHeight; }
    dt_log_font GetDisplayFont() const override { return m_DisplayFont; }
    dt_log_font GetPrintHeadFont() const override { return m_HeadFont; }
    dt_log_font GetPrintFootFont() const override { return m_FootFont; }

    // The sheet's setters.
    int GetChannelWidth() const { return m_ChannelWidth; }
    void SetChannelWidth(int width) { m_ChannelWidth = width; }
    int GetAnalogHeight() const { return m_AnalogHeight; }
    void SetAnalogHeight(int height) { m_AnalogHeight = height; }
    bool GetAdjustXAxis() const { return m_AdjustXAxis != 0; }
    void SetAdjustXAxis(bool on) { m_AdjustXAxis = on ? 1 : 0; }
    bool GetMeasuredValues() const { return m_MeasuredValues != 0; }
    void SetMeasuredValues(bool on) { m_MeasuredValues = on ? 1 : 0; }
    bool GetTimeAxis() const { return m_TimeAxis != 0; }
    void SetTimeAxis(bool on) { m_TimeAxis = on ? 1 : 0; }
    const std::string& GetFilterExtension() const { return m_FilterExtension; }
    void SetFilterExtension(const std::string& extension) { m_FilterExtension = extension; }
    void SetLoadViewSettings(int mode) { m_LoadMode = mode; }
    void SetSaveViewSettings(int mode) { m_SaveMode = mode; }
    void SetAskBeforeOverwrite(bool on) { m_AskBeforeOverwrite = on ? 1 : 0; }
    // Any other index writes nothing.
    void SetPrintMargin(int index, int millimetres);
    void SetPrintAnalogHeight(int millimetres) { m_PrintAnalogHeight = millimetres; }
    void SetDisplayAnsiDeviceNumbers(bool on) { m_AnsiDeviceNumbers = on ? 1 : 0; }
    void SetAutomaticDisplay(bool on) { m_AutomaticDisplay = on ? 1 : 0; }
    void SetFilterSet(int set) { m_FilterSet = set; }
    void SetDefaultAnalogFilter(const std::string& text) { m_DefaultAnalogFilter = text; }
    void SetDefaultDigitalFilter(const std::string& text) { m_DefaultDigitalFilter = text; }
    void SetUserAnalogFilter(const std::string& text) { m_UserAnalogFilter = text; }
    void SetUserDigitalFilter(const std::string& text) { m_UserDigitalFilter = text; }
    void SetDisplayFont(const dt_log_font& font) { m_DisplayFont = font; }
    void SetPrintHeadFont(const dt_log_font& font) { m_HeadFont = font; }
    void SetPrintFootFont(const dt_log_font& font) { m_FootFont = font; }

    // A font as the registry keeps it, and back; false for bytes of another size, a height of 0 or
    // beyond 200, or an empty face.
    static std::vector<std::uint8_t> EncodeFont(const dt_log_font& font);
    static bool DecodeFont(const std::vector<std::uint8_t>& bytes, dt_log_font& font);

    // The least analog row height the sheet lets through.
    static constexpr int MINIMUM_ANALOG_HEIGHT = 28;

private:
    struct dt_number
    {
        const char* name;
        std::int32_t CPreferences::*member;
        std::int32_t minimum;
        std::int32_t maximum;
        std::int32_t fallback; // taken for a stored value outside the range
    };
    struct dt_switch
    {
        const char* name;
        std::int32_t CPreferences::*member;
    };
    static std::vector<dt_number> Numbers();
    static std::vector<dt_switch> Switches();

    std::int32_t m_ChannelWidth = DEFAULT_CHANNEL_WIDTH;
    std::int32_t m_FitWidth = DEFAULT_CHANNEL_WIDTH;
    std::int32_t m_AnalogHeight = DEFAULT_ANALOG_HEIGHT;
    std::int32_t m_AdjustXAxis = 0;
    std::int32_t m_MeasuredValues = 0;
    std::int32_t m_TimeAxis = 0;
    std::string m_FilterExtension;
    mutable double m_HorizontalFactor = 1.0;
    mutable double m_VerticalFactor = 1.0;
    std::int32_t m_LoadMode = SN_AUTOMATIC;
    std::int32_t m_SaveMode = SN_AUTOMATIC;
    std::array<std::int32_t, 4> m_PrintMargins{DEFAULT_PRINT_MARGINS[0], DEFAULT_PRINT_MARGINS[1],
                                               DEFAULT_PRINT_MARGINS[2], DEFAULT_PRINT_MARGINS[3]};
    std::int32_t m_AskBeforeOverwrite = 1;
    std::int32_t m_PrintAnalogHeight = DEFAULT_PRINT_ANALOG_HEIGHT;
    dt_log_font m_DisplayFont = CViewerPreferences().GetDisplayFont();
    dt_log_font m_HeadFont = CViewerPreferences().GetPrintHeadFont();
    dt_log_font m_FootFont = CViewerPreferences().GetPrintFootFont();
    std::int32_t m_AutomaticDisplay = 0;
    std::int32_t m_FilterSet = 0;
    std::string m_DefaultAnalogFilter;
    std::string m_DefaultDigitalFilter;
    std::string m_UserAnalogFilter;
    std::string m_UserDigitalFilter;
    std::int32_t m_AnsiDeviceNumbers = 0;
};
