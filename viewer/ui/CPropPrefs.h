#pragma once

// The preference sheet: five pages (display, printing, freeze view, fonts, language) filled from
// the preference record and written back to it only when the sheet is closed with OK. Each page
// keeps its own copy of the values; a page copies its controls into that copy when it is hidden
// and when it goes, so Cancel leaves the record as it was whatever the pages held.

#include "viewer/CPreferences.h"
#include "viewer/dt_log_font.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include <array>
#include <functional>
#include <string>

class CLanguageDllManager;

// A page of the sheet: Store copies the controls into the page's members.
class CMyPropPage : public QWidget
{
public:
    using QWidget::QWidget;
    virtual void Store() = 0;

protected:
    void hideEvent(QHideEvent* event) override;
};

// The automatic display's filter sets, as the display page hands them to the filter dialog.
struct dt_filter_sets
{
    int chosenSet = 0; // 1 the user set
    std::string defaultAnalog;
    std::string defaultDigital;
    std::string userAnalog;
    std::string userDigital;
};

class CPropPrefsDisplay : public CMyPropPage
{
public:
    static constexpr int HEIGHT_STEP = 10;
    static constexpr int WIDTH_STEP = 50;

    explicit CPropPrefsDisplay(QWidget* parent = nullptr);
    ~CPropPrefsDisplay() override { CPropPrefsDisplay::Store(); }

    // The spins' maxima follow the display factors: 32000 pixels at most on the screen.
    void Fill(const CPreferences& preferences);
    void Store() override;

    QSpinBox& GetHeightSpin() { return m_HeightSpin; }
    QSpinBox& GetWidthSpin() { return m_WidthSpin; }
    QCheckBox& GetAutomaticCheck() { return m_Automatic; }
    QPushButton& GetFiltersButton() { return m_Filters; }
    QCheckBox& GetAnsiCheck() { return m_Ansi; }

    int height = 100;
    int heightMaximum = 1000;
    int width = 1000;
    int widthMaximum = 32000;
    bool automaticDisplay = false;
    bool ansiDeviceNumbers = false;
    dt_filter_sets filters;

private:
    void EditFilters();

    QSpinBox m_HeightSpin;
    QSpinBox m_WidthSpin;
    QCheckBox m_Automatic;
    QPushButton m_Filters;
    QCheckBox m_Ansi;
};

class CPropPrefsPrint : public CMyPropPage
{
public:
    explicit CPropPrefsPrint(QWidget* parent = nullptr);
    ~CPropPrefsPrint() override { CPropPrefsPrint::Store(); }

    void Fill(const CPreferences& preferences);
    void Store() override;

    // Top, left, bottom, right.
    QSpinBox& GetMarginSpin(int index) { return m_MarginSpins[static_cast<std::size_t>(index)]; }
    QSpinBox& GetHeightSpin() { return m_HeightSpin; }

    std::array<int, 4> margins{};
    int analogHeight = 0;

private:
    std::array<QSpinBox, 4> m_MarginSpins;
    QSpinBox m_HeightSpin;
};

class CPropPrefsSnap : public CMyPropPage
{
public:
    explicit CPropPrefsSnap(QWidget* parent = nullptr);
    ~CPropPrefsSnap() override { CPropPrefsSnap::Store(); }

    // A mode other than 0 to 2 is shown as "Automatic".
    void Fill(const CPreferences& preferences);
    void Store() override;

    QComboBox& GetLoadCombo() { return m_Load; }
    QComboBox& GetSaveCombo() { return m_Save; }
    QCheckBox& GetOverwriteCheck() { return m_Overwrite; }

    int loadMode = CViewerPreferences::SN_AUTOMATIC;
    int saveMode = CViewerPreferences::SN_AUTOMATIC;
    bool askBeforeOverwrite = true;

private:
    QComboBox m_Load;
    QComboBox m_Save;
    QCheckBox m_Overwrite;
};

class CPropFonts : public CMyPropPage
{
public:
    enum Font
    {
        HEADER = 0,
        DISPLAY = 1,
        FOOTER = 2,
    };
    static constexpr int SMALLEST_POINTS = 6;
    static constexpr int LARGEST_POINTS = 32;
    // Asks for a font starting from the given one; false when the user cancelled.
    using FontChooser = std::function<bool(QFont& font, QWidget* parent)>;

    explicit CPropFonts(QWidget* parent = nullptr);

    void Fill(const CPreferences& preferences);
    void Store() override {}
    // The standard font dialog unless a test gives its own.
    void SetFontChooser(FontChooser chooser) { m_Chooser = std::move(chooser); }
    // The "Select..." button of a font: the chosen font, its size kept within 6 to 32 points,
    // becomes the page's copy and the sample's font.
    void SelectFont(Font which);

    QPushButton& GetSelectButton(Font which) { return m_Select[which]; }
    QLabel& GetSample(Font which) { return m_Samples[which]; }

    std::array<dt_log_font, 3> fonts;

private:
    void ShowSample(Font which);

    std::array<QPushButton, 3> m_Select;
    std::array<QLabel, 3> m_Samples;
    FontChooser m_Chooser;
};

class CPropPrefsLanguage : public CMyPropPage
{
public:
    // The names of the language libraries the manager finds, in its order.
    explicit CPropPrefsLanguage(CLanguageDllManager* languages, QWidget* parent = nullptr);
    ~CPropPrefsLanguage() override { CPropPrefsLanguage::Store(); }

    void Store() override;

    QListWidget& GetList() { return m_List; }
    QLabel& GetNote() { return m_Note; }

    // The index chosen, or -1.
    int selected = -1;

private:
    QListWidget m_List;
    QLabel m_Note;
};

class CPropPrefs : public QDialog
{
public:
    CPropPrefs(const CPreferences& preferences, CLanguageDllManager* languages, QWidget* parent = nullptr);

    // After OK: the pages' values into the record (the maxima are not part of it).
    void WriteBack(CPreferences& preferences);
    // The language index chosen on its page, or -1.
    int GetSelectedLanguage() const { return m_Language->selected; }

    QTabWidget& GetTabs() { return m_Tabs; }
    CPropPrefsDisplay& GetDisplayPage() { return *m_Display; }
    CPropPrefsPrint& GetPrintPage() { return *m_Print; }
    CPropPrefsSnap& GetSnapPage() { return *m_Snap; }
    CPropFonts& GetFontsPage() { return *m_Fonts; }
    CPropPrefsLanguage& GetLanguagePage() { return *m_Language; }

    void accept() override;

private:
    QTabWidget m_Tabs;
    CPropPrefsDisplay* m_Display;
    CPropPrefsPrint* m_Print;
    CPropPrefsSnap* m_Snap;
    CPropFonts* m_Fonts;
    CPropPrefsLanguage* m_Language;
};
