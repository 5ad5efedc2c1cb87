// The viewer's preference sheet, filter dialog, page dialog and About box as a person uses them
// from the main window: values shown from the preference record and written back only on OK,
// Cancel changing nothing, the page breaks before printing, the program's name, release and logo.
#include "ViewerWindowFixture.h"

#include "platform/RegistryHive.h"
#include "recorder_reader/GenericChannelReader.h"
#include "viewer/COemBranding.h"
#include "viewer/app/ViewerCommands.h"
#include "viewer/ui/CAboutDlg.h"
#include "viewer/ui/CDlgChannelColor.h"
#include "viewer/ui/CDlgChannelInfo.h"
#include "viewer/ui/CDlgEditFilters.h"
#include "viewer/ui/CDlgExportAscii.h"
#include "viewer/ui/CDlgFaktor.h"
#include "viewer/ui/CDlgPrintPages.h"
#include "viewer/ui/CPropPrefs.h"

#include <QtGui/QAction>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>

namespace
{

using namespace ViewerCommand;

class DialogsTest : public MainFrameTest
{
protected:
    // Runs the preference sheet through its command; the action gets the sheet and closes it.
    void EditPreferences(std::function<void(CPropPrefs&)> action)
    {
        CModalScript script;
        script.OnDialog<CPropPrefs>(std::move(action));
        m_Frame->Action(EDIT_PREFERENCES)->trigger();
        EXPECT_TRUE(script.Done());
    }
};

TEST_F(DialogsTest, ThePreferenceSheetShowsTheRecordAndCancelChangesNothing)
{
    Start(SampleRecording().string(), "*");
    CPreferences& preferences = m_App->GetPreferences();
    preferences.SetAnalogHeight(20000);
    preferences.SetLoadViewSettings(7); // no mode of the sheet
    preferences.SetPrintMargin(1, 17);
    preferences.SetDisplayFactors(1.0, 3.0);
    const CPreferences before = preferences;

    EditPreferences(
        [](CPropPrefs& sheet)
        {
            // The height's maximum follows the vertical factor: 32000 / 3; the height beyond it
            // is shown at the spin's end.
            CPropPrefsDisplay& display = sheet.GetDisplayPage();
            EXPECT_EQ(display.GetHeightSpin().maximum(), 10666);
            EXPECT_EQ(display.GetHeightSpin().value(), 10666);
            EXPECT_EQ(display.GetHeightSpin().singleStep(), CPropPrefsDisplay::HEIGHT_STEP);
            EXPECT_EQ(display.GetWidthSpin().maximum(), 32000);
            EXPECT_EQ(display.GetWidthSpin().singleStep(), CPropPrefsDisplay::WIDTH_STEP);
            // The filter button follows the automatic display's check.
            EXPECT_TRUE(display.GetAutomaticCheck().isChecked());
            EXPECT_TRUE(display.GetFiltersButton().isEnabled());
            display.GetAutomaticCheck().click();
            EXPECT_FALSE(display.GetFiltersButton().isEnabled());
            SaveShot(sheet, "viewer_preferences_display");

            sheet.GetTabs().setCurrentIndex(1);
            EXPECT_EQ(sheet.GetPrintPage().GetMarginSpin(1).value(), 17);
            EXPECT_EQ(sheet.GetPrintPage().GetMarginSpin(0).maximum(), 100);
            EXPECT_EQ(sheet.GetPrintPage().GetHeightSpin().maximum(), 300);
            SaveShot(sheet, "viewer_preferences_printing");

            // An unknown freeze-view mode is offered as "Automatic".
            sheet.GetTabs().setCurrentIndex(2);
            CPropPrefsSnap& snap = sheet.GetSnapPage();
            EXPECT_EQ(snap.GetLoadCombo().currentText().toStdString(), "Automatic");
            EXPECT_EQ(snap.GetLoadCombo().count(), 3);
            snap.GetSaveCombo().setCurrentIndex(0);
            SaveShot(sheet, "viewer_preferences_freeze_view");

            // A font confirmed on its page is still no change of the record.
            sheet.GetTabs().setCurrentIndex(3);
            CPropFonts& fonts = sheet.GetFontsPage();
            fonts.SetFontChooser(
                [](QFont& font, QWidget*)
                {
                    font.setFamily("DejaVu Serif");
                    font.setPointSize(72);
                    return true;
                });
            fonts.GetSelectButton(CPropFonts::DISPLAY).click();
            EXPECT_EQ(fonts.fonts[CPropFonts::DISPLAY].faceName, "DejaVu Serif");
            // 72 points are more than the 32 the page lets through: 32 points, 43 pixels.
            EXPECT_EQ(fonts.fonts[CPropFonts::DISPLAY].height, -43);
            EXPECT_EQ(fonts.GetSample(CPropFonts::DISPLAY).font().family().toStdString(), "DejaVu Serif");
            SaveShot(sheet, "viewer_preferences_fonts");

            // No language library beside the program: the page says so instead of a list.
            sheet.GetTabs().setCurrentIndex(4);
            EXPECT_TRUE(sheet.GetLanguagePage().GetList().isHidden());
            EXPECT_NE(sheet.GetLanguagePage().GetNote().text().toStdString().find("could not find"),
                      std::string::npos);
            SaveShot(sheet, "viewer_preferences_language");
            sheet.reject();
        });
    EXPECT_EQ(preferences.GetAnalogHeight(), before.GetAnalogHeight());
    EXPECT_EQ(preferences.GetLoadViewSettings(), 7);
    EXPECT_EQ(preferences.GetSaveViewSettings(), before.GetSaveViewSettings());
    EXPECT_TRUE(preferences.GetAutomaticDisplay());
    EXPECT_EQ(preferences.GetDisplayFont(), before.GetDisplayFont());
    EXPECT_EQ(preferences.GetPrintMargin(1), 17);
}

TEST_F(DialogsTest, OkWritesThePagesBackAndTheCurvesFollow)
{
    Start(SampleRecording().string(), "*");
    CPreferences& preferences = m_App->GetPreferences();
    const int rowHeight = m_Manager->GetRowRectangles().at(0).bottom - m_Manager->GetRowRectangles()[0].top;
    EditPreferences(
        [](CPropPrefs& sheet)
        {
            CPropPrefsDisplay& display = sheet.GetDisplayPage();
            display.GetHeightSpin().setValue(12); // raised to the least height, 28
            display.GetWidthSpin().setValue(0);   // a curve area needs a pixel
            display.GetAnsiCheck().setChecked(true);
            sheet.GetTabs().setCurrentIndex(1);
            sheet.GetPrintPage().GetMarginSpin(3).setValue(42);
            sheet.GetPrintPage().GetHeightSpin().setValue(75);
            sheet.GetTabs().setCurrentIndex(2);
            sheet.GetSnapPage().GetLoadCombo().setCurrentIndex(2);
            sheet.GetSnapPage().GetOverwriteCheck().setChecked(false);
            sheet.accept();
        });
    EXPECT_EQ(preferences.GetAnalogHeight(), CPreferences::MINIMUM_ANALOG_HEIGHT);
    EXPECT_EQ(preferences.GetChannelWidth(), 1);
    EXPECT_TRUE(preferences.GetDisplayAnsiDeviceNumbers());
    EXPECT_EQ(preferences.GetPrintMargin(3), 42);
    EXPECT_EQ(preferences.GetPrintAnalogHeight(), 75);
    EXPECT_EQ(preferences.GetLoadViewSettings(), CViewerPreferences::SN_ASK);
    EXPECT_FALSE(preferences.GetAskBeforeOverwrite());
    // The rows are laid out again at the new height.
    QApplication::processEvents();
    m_Frame->GetCurveView().viewport()->repaint();
    const int newHeight = m_Manager->GetRowRectangles().at(0).bottom - m_Manager->GetRowRectangles()[0].top;
    EXPECT_LT(newHeight, rowHeight);

    // Saved at exit, read back by the next run's record.
    EXPECT_TRUE(preferences.Save());
    CPreferences next;
    EXPECT_EQ(next.GetPrintMargin(3), 42);
    EXPECT_EQ(next.GetLoadViewSettings(), CViewerPreferences::SN_ASK);
}

TEST_F(DialogsTest, TheLanguageChosenOnItsPageIsStoredForTheNextStart)
{
    std::filesystem::copy_file(VIEWER_LIBRARY_DEU, m_Program.parent_path() / "Tracent_L_DEU.so");
    Start("");
    std::string listed;
    EditPreferences(
        [&listed](CPropPrefs& sheet)
        {
            sheet.GetTabs().setCurrentIndex(4);
            QListWidget& list = sheet.GetLanguagePage().GetList();
            ASSERT_EQ(list.count(), 1);
            EXPECT_FALSE(list.isHidden());
            listed = list.item(0)->text().toStdString();
            list.setCurrentRow(0);
            SaveShot(sheet, "viewer_preferences_language_list");
            sheet.accept();
        });
    EXPECT_FALSE(listed.empty());
    const CRegistryTree tree = CRegistryHive::User().Read();
    const dt_registry_value* stored = tree.FindValue(CFenwoldApp::SETTINGS_KEY, "Language");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->text, "DEU");
    EXPECT_FALSE(m_App->IsLanguageFromCommandLine());
}

TEST_F(DialogsTest, TheFilterDialogKeepsTheUserEditsAcrossTheDefaultSetUntilCancel)
{
    dt_filter_sets sets{1, "IL*", "Trip*", "UL1,UL2", "Start"};
    {
        CDlgEditFilters dialog(sets);
        EXPECT_TRUE(dialog.GetUserRadio().isChecked());
        EXPECT_FALSE(dialog.GetAnalogEdit().isReadOnly());
        EXPECT_EQ(dialog.GetAnalogEdit().toPlainText().toStdString(), "UL1,UL2");
        dialog.GetAnalogEdit().setPlainText("UL*\nIL1");
        dialog.GetDefaultRadio().click();
        EXPECT_TRUE(dialog.GetAnalogEdit().isReadOnly());
        EXPECT_EQ(dialog.GetAnalogEdit().toPlainText().toStdString(), "IL*");
        SaveShot(dialog, "viewer_edit_filters_default");
        dialog.GetUserRadio().click();
        EXPECT_EQ(dialog.GetAnalogEdit().toPlainText().toStdString(), "UL*\nIL1");
        SaveShot(dialog, "viewer_edit_filters_user");
        dialog.GetDefaultRadio().click();
        dialog.accept();
        EXPECT_EQ(dialog.GetSets().chosenSet, 0);
        EXPECT_EQ(dialog.GetSets().userAnalog, "UL*\nIL1");
        EXPECT_EQ(dialog.GetSets().defaultAnalog, "IL*");
    }
    // Through the display page: Cancel keeps the page's sets.
    CPropPrefsDisplay page;
    page.filters = sets;
    page.GetAutomaticCheck().setChecked(true);
    CModalScript script;
    script.OnDialog<CDlgEditFilters>(
        [](CDlgEditFilters& dialog)
        {
            dialog.GetAnalogEdit().setPlainText("changed");
            dialog.reject();
        });
    page.GetFiltersButton().click();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(page.filters.userAnalog, "UL1,UL2");
}

TEST_F(DialogsTest, ThePageDialogInsertsAndRemovesManualBreaks)
{
    Start(SampleRecording().string(), "*");
    ASSERT_GE(m_Manager->GetViews().size(), 3U);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(Path("pages.pdf").string()));
    CModalScript script;
    int pagesBefore = 0, pagesAfter = 0;
    script.OnDialog<CDlgPrintPages>(
        [&](CDlgPrintPages& dialog)
        {
            QListWidget& list = dialog.GetList();
            pagesBefore = dialog.GetPageCount();
            // The list: an automatic break before the first row, then the rows.
            ASSERT_GE(list.count(), 2);
            EXPECT_EQ(list.item(0)->text().toStdString(), "(Automatic page break)");
            EXPECT_EQ(list.item(0)->data(CDlgPrintPages::ITEM_VALUE_ROLE).toInt(), 0);
            list.setCurrentRow(0);
            EXPECT_FALSE(dialog.GetInsertButton().isEnabled());
            EXPECT_FALSE(dialog.GetRemoveButton().isEnabled());
            // The second row: only "Insert page break".
            list.setCurrentRow(2);
            EXPECT_EQ(list.item(2)->data(CDlgPrintPages::ITEM_VALUE_ROLE).toInt(), 2);
            EXPECT_TRUE(dialog.GetInsertButton().isEnabled());
            EXPECT_FALSE(dialog.GetRemoveButton().isEnabled());
            dialog.GetInsertButton().click();
            EXPECT_EQ(list.item(2)->text().toStdString(), "Manual page break");
            EXPECT_EQ(list.item(2)->data(CDlgPrintPages::ITEM_VALUE_ROLE).toInt(), -2);
            pagesAfter = dialog.GetPageCount();
            EXPECT_EQ(dialog.GetCountText().text().toStdString(),
                      std::to_string(pagesAfter) + " pages to print");
            SaveShot(dialog, "viewer_print_pages");
            // The count is the number of breaks in the list.
            int breaks = 0;
            for (int i = 0; i < list.count(); ++i)
                breaks += list.item(i)->data(CDlgPrintPages::ITEM_VALUE_ROLE).toInt() <= 0 ? 1 : 0;
            EXPECT_EQ(breaks, pagesAfter);
            list.setCurrentRow(2);
            EXPECT_TRUE(dialog.GetRemoveButton().isEnabled());
            dialog.GetRemoveButton().click();
            EXPECT_EQ(dialog.GetPageCount(), pagesBefore);
            list.setCurrentRow(2);
            dialog.GetInsertButton().click();
            dialog.GetContinueButton().click();
        });
    ASSERT_TRUE(m_Frame->PrintTo(printer));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(pagesAfter, pagesBefore + 1);
    EXPECT_EQ(m_Manager->GetManualPageBreaks(), std::vector<int>{1});
    EXPECT_EQ(static_cast<int>(m_Manager->GetPrintAreas().size()), pagesAfter);

    // Escape cancels the print job.
    script.OnDialog<CDlgPrintPages>([](CDlgPrintPages& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    EXPECT_FALSE(m_Frame->PrintTo(printer));
    EXPECT_TRUE(script.Done());
}

TEST_F(DialogsTest, ChannelInformationHasARowPerSampleMadeWhenShown)
{
    Start(SampleRecording().string());
    CAnalogChannel& channel = *m_Manager->GetAnalogChannels().at(0);
    const int samples = static_cast<int>(channel.GetReaderChannel()->GetSampleCount());
    ASSERT_GT(samples, 100);
    CDlgChannelInfo dialog(channel);
    QAbstractItemModel& rows = *dialog.GetList().model();
    EXPECT_EQ(rows.rowCount(), samples);
    EXPECT_EQ(rows.headerData(0, Qt::Horizontal).toString().toStdString(), "Sample");
    EXPECT_EQ(rows.headerData(2, Qt::Horizontal).toString().toStdString(), "Value");
    // A row far down is asked of the channel as it is shown.
    std::string value, time;
    ASSERT_TRUE(channel.GetValueText(static_cast<std::uint32_t>(samples - 1), value));
    ASSERT_TRUE(channel.GetSampleTimeText(samples - 1, time, true));
    EXPECT_EQ(rows.data(rows.index(samples - 1, 0)).toString().toStdString(), std::to_string(samples - 1));
    EXPECT_EQ(rows.data(rows.index(samples - 1, 1)).toString().toStdString(), time);
    EXPECT_EQ(rows.data(rows.index(samples - 1, 2)).toString().toStdString(), value);
    dialog.show();
    SaveShot(dialog, "viewer_channel_info");
}

TEST_F(DialogsTest, TheFactorExportAndColourDialogsCheckWhatIsEntered)
{
    // The display factor: each value within its own range, whatever the label says.
    CDlgFaktor factor;
    factor.SetValues(1.0, 0.0, 0);
    struct dt_case
    {
        const char* factor;
        const char* delay;
        bool accepted;
    };
    for (const dt_case& entry : {dt_case{"150000", "0", false}, dt_case{"2.5", "20000", false},
                                 dt_case{"2.5", "1.5", false}, dt_case{"-2.5", "-300", true}})
    {
        SCOPED_TRACE(entry.factor + std::string(" ") + entry.delay);
        factor.GetFactorEdit().setText(entry.factor);
        factor.GetDelayEdit().setText(entry.delay);
        factor.setResult(QDialog::Rejected);
        factor.accept();
        EXPECT_EQ(factor.result() == QDialog::Accepted, entry.accepted);
    }
    EXPECT_EQ(factor.GetFactor(), -2.5);
    EXPECT_EQ(factor.GetDelay(), -300);
    EXPECT_EQ(m_Messages.Texts(),
              (std::vector<std::string>{"Please enter a number between -100000 and 100000.",
                                        "Please enter an integer between -10000 and 10000.",
                                        "Please enter an integer between -10000 and 10000."}));
    SaveShot(factor, "viewer_display_factor");

    // The export: names beyond the preset states start unchecked, OK needs a name (blanks are one)
    // and gives a state for every name.
    dt_export_dialog data;
    data.caption = "Export ASCII values";
    data.names = {"I L1", "I L2", "U L1"};
    data.presetStates = {1};
    CDlgExportAscii exportDialog(data);
    ASSERT_EQ(exportDialog.GetList().count(), 3);
    EXPECT_EQ(exportDialog.GetList().item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(exportDialog.GetList().item(2)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(exportDialog.GetOk()->isEnabled());
    exportDialog.GetFileEdit().setText("x");
    EXPECT_TRUE(exportDialog.GetOk()->isEnabled());
    exportDialog.GetFileEdit().clear();
    EXPECT_FALSE(exportDialog.GetOk()->isEnabled());
    exportDialog.GetFileEdit().setText("   ");
    exportDialog.GetList().item(2)->setCheckState(Qt::Checked);
    SaveShot(exportDialog, "viewer_export_ascii");
    exportDialog.accept();
    EXPECT_EQ(exportDialog.result(), QDialog::Accepted);
    EXPECT_EQ(data.chosenStates, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(data.fileName, "   ");

    CDlgChannelColor colour("I L1", QColor(0, 128, 0));
    EXPECT_EQ(colour.GetColour(), QColor(0, 128, 0));
    EXPECT_NE(colour.GetButton().text().toStdString().find("I L1"), std::string::npos);
    SaveShot(colour, "viewer_channel_colour");
}

TEST_F(DialogsTest, TheAboutBoxShowsNameReleaseCopyrightIconAndLogo)
{
    Start("");
    CModalScript script;
    script.OnDialog<CAboutDlg>(
        [](CAboutDlg& dialog)
        {
            EXPECT_EQ(dialog.GetNameText().text().toStdString(), "Tracent");
            EXPECT_EQ(dialog.GetReleaseEdit().text().toStdString(), "Release 5.40 (Build 59291)");
            EXPECT_TRUE(dialog.GetReleaseEdit().isReadOnly());
            EXPECT_FALSE(dialog.GetCopyrightText().text().isEmpty());
            EXPECT_FALSE(dialog.GetIcon().pixmap().isNull());
            EXPECT_FALSE(dialog.GetLogo().pixmap().isNull());
            SaveShot(dialog, "viewer_about");
            dialog.accept();
        });
    m_Frame->Action(ABOUT)->trigger();
    EXPECT_TRUE(script.Done());
}

} // namespace
