/*
 * Edits the preferences in a tabbed dialog that works on copies. The constructor fills the pages
 * from the preferences, each page's Store moves its widgets' values into plain fields, and
 * WriteBack copies those fields into a preferences object. Accepting the dialog only stores the
 * pages, so the caller has to call WriteBack afterwards for anything to change. The language page
 * stands apart: it is built from the language manager, keeps the chosen row, and takes no part in
 * WriteBack.
 */
#include "viewer/ui/CPropPrefs.h"

#include "app/CLanguageDllManager.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/ui/CDlgEditFilters.h"
#include "viewer/ui/CQtCanvas.h"
#include "viewer/ui/ViewerUiText.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Viewer;

namespace
{

// The largest curve area, in pixels, of the zoom as of the sheet.
constexpr int PIXEL_LIMIT = 32000;

// A negative maximum is raised to 0 so the range is never reversed. Setting the range also pulls
// the spin's present value into it.
void SetUpSpin(QSpinBox& spin, int maximum, int step)
{
    spin.setRange(0, std::max(maximum, 0));
    spin.setSingleStep(step);
    spin.setMinimumWidth(90);
}

// The maximum of a size the display factor multiplies.
int MaximumFor(double factor)
{
    // The fraction is cut off: a factor of 2.0 gives 16000 and 1.5 gives 21333, so size times
    // factor stays within the limit. The factor must be greater than zero.
    return static_cast<int>(PIXEL_LIMIT / factor);
}

// The standard font dialog on screen fonts, without its effects (colour, underline, strike-out).
bool ChooseFont(QFont& font, QWidget* parent)
{
    QFontDialog dialog(font, parent);
    // Qt's own dialog is needed because the group boxes hidden below are found among its child
    // widgets, which a native dialog would not offer.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setOption(QFontDialog::ScalableFonts);
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
        group->hide(); // the effects and the writing system are not the viewer's to choose
    // On cancel the caller's font is left as it was.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
}

} // namespace

void CMyPropPage::hideEvent(QHideEvent* event)
{
    // Runs when another tab is chosen and when the dialog closes, so the fields follow the
    // widgets. Storing after Cancel does no harm, as the preferences change only in WriteBack.
    Store();
    QWidget::hideEvent(event);
}

// ---- Display ----

CPropPrefsDisplay::CPropPrefsDisplay(QWidget* parent)
    : CMyPropPage(parent), m_Automatic(Text(IDS_DISPLAY_AUTOMATIC)),
      m_Filters(Text(IDS_DISPLAY_EDIT_FILTERS)), m_Ansi(Text(IDS_DISPLAY_ANSI))
{
    auto* layout = new QVBoxLayout(this);
    auto* sizes = new QGroupBox(Text(IDS_DISPLAY_SIZES));
    auto* form = new QFormLayout(sizes);
    // The spins are members that the layout makes children of the group box. Members are destroyed
    // before the QWidget base deletes its remaining children, and they detach themselves then, so
    // none is deleted twice.
    form->addRow(Text(IDS_DISPLAY_HEIGHT), &m_HeightSpin);
    form->addRow(Text(IDS_DISPLAY_WIDTH), &m_WidthSpin);
    layout->addWidget(sizes);
    layout->addWidget(&m_Automatic);
    auto* filterRow = new QHBoxLayout;
    filterRow->addSpacing(20);
    filterRow->addWidget(&m_Filters);
    filterRow->addStretch(1);
    layout->addLayout(filterRow);
    auto* ansi = new QGroupBox(Text(IDS_DISPLAY_ANSI_GROUP));
    (new QVBoxLayout(ansi))->addWidget(&m_Ansi);
    layout->addWidget(ansi);
    layout->addStretch(1);

    connect(&m_Automatic, &QCheckBox::toggled, &m_Filters, &QPushButton::setEnabled);
    connect(&m_Filters, &QPushButton::clicked, this, &CPropPrefsDisplay::EditFilters);
    SetUpSpin(m_HeightSpin, heightMaximum, HEIGHT_STEP);
    SetUpSpin(m_WidthSpin, widthMaximum, WIDTH_STEP);
    // The range has to be set before the value, because setValue clamps to the range in force.
    m_HeightSpin.setValue(height);
    m_WidthSpin.setValue(width);
    // The check box starts unchecked and has sent no signal yet, so the button's matching state is
    // set by hand.
    m_Filters.setEnabled(false);
}

void CPropPrefsDisplay::Fill(const CPreferences& preferences)
{
    double horizontal = 1.0, vertical = 1.0;
    preferences.GetDisplayFactors(horizontal, vertical);
    height = preferences.GetAnalogHeight();
    // The vertical factor limits the height and the horizontal one the width; swapping them would
    // let one size outgrow the pixel limit.
    heightMaximum = MaximumFor(vertical);
    width = preferences.GetChannelWidth();
    widthMaximum = MaximumFor(horizontal);
    automaticDisplay = preferences.GetAutomaticDisplay();
    ansiDeviceNumbers = preferences.GetDisplayAnsiDeviceNumbers();
    // The order is set, default analog, default digital, user analog, user digital, the same five
    // values WriteBack takes out by name.
    filters = {preferences.GetFilterSet(), preferences.GetDefaultAnalogFilter(),
               preferences.GetDefaultDigitalFilter(), preferences.GetUserAnalogFilter(),
               preferences.GetUserDigitalFilter()};
    // A size beyond what the zoom allows is shown at the spin's end.
    SetUpSpin(m_HeightSpin, heightMaximum, HEIGHT_STEP);
    SetUpSpin(m_WidthSpin, widthMaximum, WIDTH_STEP);
    // Store reads the spin back, so the clamped value is what OK keeps: with a vertical factor of
    // 2.0, a height of 20000 shows as 16000 and is stored as 16000.
    m_HeightSpin.setValue(height);
    m_WidthSpin.setValue(width);
    m_Automatic.setChecked(automaticDisplay);
    // Set directly because toggled is sent only on a change; a box that was already unchecked
    // would send nothing.
    m_Filters.setEnabled(automaticDisplay);
    m_Ansi.setChecked(ansiDeviceNumbers);
}

void CPropPrefsDisplay::Store()
{
    // The spin goes down to 0, so a smaller entry is raised to the minimum here and not while the
    // user is typing.
    height = std::max(m_HeightSpin.value(), CPreferences::MINIMUM_ANALOG_HEIGHT);
    // A curve area of no pixels is no width: the record's least is one pixel.
    width = std::max(m_WidthSpin.value(), 1);
    automaticDisplay = m_Automatic.isChecked();
    ansiDeviceNumbers = m_Ansi.isChecked();
}

void CPropPrefsDisplay::EditFilters()
{
    // The dialog is given the page's current sets, and only its OK replaces them. They change
    // right here, which is why Store does not deal with the filters.
    CDlgEditFilters dialog(filters, this);
    if (dialog.exec() == QDialog::Accepted)
        filters = dialog.GetSets();
}

// ---- Printing ----

CPropPrefsPrint::CPropPrefsPrint(QWidget* parent) : CMyPropPage(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* marginGroup = new QGroupBox(Text(IDS_PRINT_MARGINS));
    auto* grid = new QGridLayout(marginGroup);
    const std::uint32_t labels[4] = {IDS_PRINT_TOP, IDS_PRINT_LEFT, IDS_PRINT_BOTTOM, IDS_PRINT_RIGHT};
    // The index gives both the place and the margin's number: 0 and 1 fill the first row, 2 and 3
    // the second, each label in an even column with its spin to the right. Fill and WriteBack pass
    // the same index to the preferences, so the labels cannot be reordered alone.
    for (int i = 0; i < 4; ++i)
    {
        SetUpSpin(m_MarginSpins[static_cast<std::size_t>(i)], 100, 1);
        grid->addWidget(new QLabel(Text(labels[i])), i / 2, 2 * (i % 2));
        grid->addWidget(&m_MarginSpins[static_cast<std::size_t>(i)], i / 2, 2 * (i % 2) + 1);
    }
    layout->addWidget(marginGroup);
    auto* heightGroup = new QGroupBox(Text(IDS_PRINT_ANALOG_HEIGHT));
    SetUpSpin(m_HeightSpin, 300, 25);
    auto* heightRow = new QHBoxLayout(heightGroup);
    heightRow->addWidget(&m_HeightSpin);
    heightRow->addStretch(1);
    layout->addWidget(heightGroup);
    layout->addStretch(1);
}

void CPropPrefsPrint::Fill(const CPreferences& preferences)
{
    for (int i = 0; i < 4; ++i)
    {
        margins[static_cast<std::size_t>(i)] = preferences.GetPrintMargin(i);
        // The spin holds 0 to 100, so a margin of 120 shows as 100, and Store then keeps 100.
        m_MarginSpins[static_cast<std::size_t>(i)].setValue(margins[static_cast<std::size_t>(i)]);
    }
    analogHeight = preferences.GetPrintAnalogHeight();
    m_HeightSpin.setValue(analogHeight);
}

void CPropPrefsPrint::Store()
{
    for (std::size_t i = 0; i < 4; ++i)
        margins[i] = m_MarginSpins[i].value();
    analogHeight = m_HeightSpin.value();
}

// ---- Freeze view ----

CPropPrefsSnap::CPropPrefsSnap(QWidget* parent) : CMyPropPage(parent), m_Overwrite(Text(IDS_SNAP_OVERWRITE))
{
    auto* layout = new QVBoxLayout(this);
    // Fill and Store use the entry's index as the mode itself, so the order of these entries must
    // match the values of the mode constants.
    for (QComboBox* combo : {&m_Load, &m_Save})
        for (const std::uint32_t id : {IDS_MODE_NEVER, IDS_MODE_AUTOMATIC, IDS_MODE_ASK})
            combo->addItem(Text(id));
    auto* form = new QFormLayout;
    form->addRow(Text(IDS_SNAP_LOAD), &m_Load);
    form->addRow(Text(IDS_SNAP_SAVE), &m_Save);
    layout->addLayout(form);
    layout->addWidget(&m_Overwrite);
    layout->addStretch(1);
}

void CPropPrefsSnap::Fill(const CPreferences& preferences)
{
    // A mode outside the known range becomes automatic, so the boxes get a valid index and the bad
    // value is not written back.
    auto known = [](int mode)
    {
        return mode >= CViewerPreferences::SN_NEVER && mode <= CViewerPreferences::SN_ASK
                   ? mode
                   : CViewerPreferences::SN_AUTOMATIC;
    };
    loadMode = known(preferences.GetLoadViewSettings());
    saveMode = known(preferences.GetSaveViewSettings());
    askBeforeOverwrite = preferences.GetAskBeforeOverwrite();
    m_Load.setCurrentIndex(loadMode);
    m_Save.setCurrentIndex(saveMode);
    m_Overwrite.setChecked(askBeforeOverwrite);
}

void CPropPrefsSnap::Store()
{
    loadMode = m_Load.currentIndex();
    saveMode = m_Save.currentIndex();
    askBeforeOverwrite = m_Overwrite.isChecked();
}

// ---- Fonts ----

CPropFonts::CPropFonts(QWidget* parent) : CMyPropPage(parent), m_Chooser(ChooseFont)
{
    auto* grid = new QGridLayout(this);
    const std::uint32_t names[3] = {IDS_FONT_HEADER, IDS_FONT_DISPLAY, IDS_FONT_FOOTER};
    for (int i = 0; i < 3; ++i)
    {
        QLabel& sample = m_Samples[static_cast<std::size_t>(i)];
        sample.setText(Text(names[i]));
        sample.setFrameShape(QFrame::StyledPanel);
        sample.setMinimumSize(200, 44);
        sample.setAlignment(Qt::AlignCenter);
        QPushButton& button = m_Select[static_cast<std::size_t>(i)];
        button.setText(Text(IDS_FONT_SELECT));
        grid->addWidget(&button, i, 0, Qt::AlignTop);
        grid->addWidget(&sample, i, 1);
        // The row number is captured by value, since the loop variable is gone by the time the
        // button is clicked. It doubles as the Font index, so the captions must keep the order of
        // that enumeration.
        connect(&button, &QPushButton::clicked, this, [this, i] { SelectFont(static_cast<Font>(i)); });
    }
    grid->setColumnStretch(1, 1);
    // Row 3 is empty and takes the spare height, keeping the three font rows at the top.
    grid->setRowStretch(3, 1);
}

void CPropFonts::Fill(const CPreferences& preferences)
{
    fonts[HEADER] = preferences.GetPrintHeadFont();
    fonts[DISPLAY] = preferences.GetDisplayFont();
    fonts[FOOTER] = preferences.GetPrintFootFont();
    for (const Font which : {HEADER, DISPLAY, FOOTER})
        ShowSample(which);
}

void CPropFonts::ShowSample(Font which)
{
    m_Samples[which].setFont(ToQFont(fonts[which]));
}

void CPropFonts::SelectFont(Font which)
{
    // The chooser works on a copy, so a cancelled choice, or no chooser at all, leaves the stored
    // font and its sample alone.
    QFont font = ToQFont(fonts[which]);
    if (!m_Chooser || !m_Chooser(font, this))
        return;
    font.setUnderline(false);
    font.setStrikeOut(false);
    // A font sized in pixels reports a point size of -1, so its size is converted at 96 pixels and
    // 72 points to the inch: 16 pixels become 12 points.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    // Rounds to whole points first and clamps afterwards, so 10.5 becomes 11 if the bounds allow
    // it. Sizes outside the bounds end at the nearer one.
    font.setPointSizeF(std::clamp(std::round(points), double(SMALLEST_POINTS), double(LARGEST_POINTS)));
    fonts[which] = FromQFont(font);
    ShowSample(which);
}

// ---- Language ----

CPropPrefsLanguage::CPropPrefsLanguage(CLanguageDllManager* languages, QWidget* parent) : CMyPropPage(parent)
{
    auto* layout = new QVBoxLayout(this);
    // A null manager counts as having no languages, and the page then shows only the note.
    const int count = languages != nullptr ? languages->EnumerateLanguages() : 0;
    for (int i = 0; i < count; ++i)
        m_List.addItem(ToQString(languages->GetLanguageName(i)));
    m_Note.setWordWrap(true);
    if (count == 0)
    {
        m_Note.setText(Text(IDS_NO_LANGUAGE_LIBRARY));
        m_List.hide();
    }
    else
        m_Note.setText(Text(IDS_LANGUAGE_RESTART));
    layout->addWidget(&m_List, 1);
    layout->addWidget(&m_Note);
    connect(&m_List, &QListWidget::currentRowChanged, this, [this](int row) { selected = row; });
}

void CPropPrefsLanguage::Store()
{
    // With no current row, which Qt reports as -1, the earlier value of selected stays.
    if (m_List.currentRow() >= 0)
        selected = m_List.currentRow();
}

// ---- The sheet ----

CPropPrefs::CPropPrefs(const CPreferences& preferences, CLanguageDllManager* languages, QWidget* parent)
    : QDialog(parent), m_Display(new CPropPrefsDisplay), m_Print(new CPropPrefsPrint),
      m_Snap(new CPropPrefsSnap), m_Fonts(new CPropFonts), m_Language(new CPropPrefsLanguage(languages))
{
    setObjectName("CPropPrefs");
    setWindowTitle(Text(IDS_PREFERENCES));
    // The pages were created without a parent; addTab makes them children of the tab widget, which
    // then deletes them.
    m_Tabs.addTab(m_Display, Text(IDS_PAGE_DISPLAY));
    m_Tabs.addTab(m_Print, Text(IDS_PAGE_PRINTING));
    m_Tabs.addTab(m_Snap, Text(IDS_PAGE_FREEZE_VIEW));
    m_Tabs.addTab(m_Fonts, Text(IDS_PAGE_FONTS));
    m_Tabs.addTab(m_Language, Text(IDS_PAGE_LANGUAGE));
    // Filling comes before the dialog can be shown or accepted, so pages the user never opens
    // still store the values they were given.
    m_Display->Fill(preferences);
    m_Print->Fill(preferences);
    m_Snap->Fill(preferences);
    m_Fonts->Fill(preferences);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&m_Tabs);
    // No Apply: the sheet changes nothing before OK.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(Text(IDS_OK));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text(IDS_CANCEL));
    // OK goes to this class's accept, which stores the pages first, while Cancel goes straight to
    // the base class.
    connect(buttons, &QDialogButtonBox::accepted, this, &CPropPrefs::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CPropPrefs::accept()
{
    // The list's type is spelled out because the pages are pointers to different classes and no
    // common type would be deduced.
    for (CMyPropPage* page :
         std::initializer_list<CMyPropPage*>{m_Display, m_Print, m_Snap, m_Fonts, m_Language})
        page->Store();
    QDialog::accept();
}

// Reads the pages' fields, not their widgets, so it is meant to be called after the dialog was
// accepted. Before that the fields may lag behind what the visible page shows.
void CPropPrefs::WriteBack(CPreferences& preferences)
{
    preferences.SetAnalogHeight(m_Display->height);
    preferences.SetChannelWidth(m_Display->width);
    preferences.SetAutomaticDisplay(m_Display->automaticDisplay);
    preferences.SetFilterSet(m_Display->filters.chosenSet);
    preferences.SetDefaultAnalogFilter(m_Display->filters.defaultAnalog);
    preferences.SetDefaultDigitalFilter(m_Display->filters.defaultDigital);
    preferences.SetUserAnalogFilter(m_Display->filters.userAnalog);
    preferences.SetUserDigitalFilter(m_Display->filters.userDigital);
    preferences.SetDisplayAnsiDeviceNumbers(m_Display->ansiDeviceNumbers);
    // Uses the same index as the print page's Fill, so each margin returns to the place it was
    // read from.
    for (int i = 0; i < 4; ++i)
        preferences.SetPrintMargin(i, m_Print->margins[static_cast<std::size_t>(i)]);
    preferences.SetPrintAnalogHeight(m_Print->analogHeight);
    preferences.SetLoadViewSettings(m_Snap->loadMode);
    preferences.SetSaveViewSettings(m_Snap->saveMode);
    preferences.SetAskBeforeOverwrite(m_Snap->askBeforeOverwrite);
    preferences.SetPrintHeadFont(m_Fonts->fonts[CPropFonts::HEADER]);
    preferences.SetDisplayFont(m_Fonts->fonts[CPropFonts::DISPLAY]);
    preferences.SetPrintFootFont(m_Fonts->fonts[CPropFonts::FOOTER]);
}
