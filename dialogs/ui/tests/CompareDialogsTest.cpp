// The comparison and copy of parameter sets and the comparison with a second parameter file, on
// a copy of the sample parameter file in Quarrow: the combos, buttons and rows as a person uses
// them, the copy's message, the values taken over and what Close writes. Pictures go to shots/.
#include "CPeerProcess.h"
#include "CRecordingMessagePresenter.h"
#include "ModelFixture.h"
#include "UiTestSupport.h"
#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDlgPrintLines.h"
#include "datamodel/CDataModelToHMI.h"
#include "dialogs/ui/CDlgCompareParameterSets.h"
#include "dialogs/ui/CDlgCompareParameterWithFile.h"
#include "platform/MessageBox.h"

#include <QtCore/QTimer>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <fstream>

namespace
{

// Read where it lies instead of being copied, so the tests must use it only as the file to compare
// with. It has the device type and version of the sample, KSR-F400 and 1.20, which a comparison
// requires.
const std::filesystem::path BAY2 =
    std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/parameterfiles/KSR-F400_V1.20_Bay2.KsnPara";

// Reads in binary mode, so two results are equal only if the files agree byte for byte. A file
// that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every test starts the application afresh on its own copy of the sample. Message boxes end up in
// m_Messages, which also hands out the answers; a test has to queue an answer before the call that
// asks the question.
class CompareDialogsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_File = CopyOfSample();
        ASSERT_TRUE(Start({"/file:" + m_File.string()}));
        ASSERT_NE(m_App->GetModel(), nullptr);
        // Drops what the start may have reported, so that a test counts only its own messages.
        m_Messages.Clear();
    }

    // Reads from the open model, not from the file. The set is given as its number, "1" to "4";
    // for a value outside the sets, such as the location, the tests pass "0". The result of the
    // call is not checked here.
    std::string Value(const char* path, const char* set) const
    {
        std::string value;
        m_App->GetModel()->GetParameterValue(path, true, value, set);
        return value;
    }

    // Clicks the cell of the list.
    static void ClickCell(CDefaultListCtrl& list, int row, int column)
    {
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the list around it.
        const QRect cell = list.visualRect(list.model()->index(row, column));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Print... of a compare dialog: the print window's preview, a picture of it, its PDF (the
    // pages python counts) and its export, saved where the save dialog that proposes
    // "PrintExport.txt" is pointed; the export's lines.
    std::vector<std::string> PrintAndExport(QPushButton& print, const std::string& shot)
    {
        const std::filesystem::path exported = Path(shot + ".txt");
        const std::filesystem::path pdf = Path(shot + ".pdf");
        // The steps stand in the order in which the windows appear: print window, save dialog,
        // print window again. They must be registered before the click on Print, because that
        // click returns only after the last step has closed the print window.
        CModalScript script;
        script.OnDialog<CDlgPrintLines>(
            [&](CDlgPrintLines& window)
            {
                EXPECT_GE(window.GetPreviewPageCount(), 1);
                EXPECT_TRUE(window.WritePdf(QString::fromStdString(pdf.string())));
                SaveShot(window, shot);
                // The export button opens the save dialog, which would block inside this step. Put
                // off to the event loop, the click happens after the step has returned, and the
                // next step can take the save dialog.
                QTimer::singleShot(0, window.GetExportButton(), &QPushButton::click);
            });
        script.OnDialog<QFileDialog>(
            [&](QFileDialog& files)
            {
                // Only the file name is compared, since the proposed folder may differ from
                // machine to machine.
                EXPECT_EQ(files.selectedFiles().value(0).section('/', -1).toStdString(), "PrintExport.txt");
                ChooseFile(files, QString::fromStdString(exported.string()));
            });
        // Closing the print window ends the click on Print that started all this.
        script.OnDialog<CDlgPrintLines>([](CDlgPrintLines& window) { window.reject(); });
        QTest::mouseClick(&print, Qt::LeftButton);
        EXPECT_TRUE(script.Done()) << script.Left() << " steps left";
        CPeerProcess pages("pdf_pages.py", {pdf.string()});
        const std::string counted = pages.ReadLine();
        // Only the part from the first blank on is compared: of "2 True True" that is " True
        // True", so the number itself is not fixed here.
        EXPECT_EQ(counted.substr(counted.find(' ')), " True True") << counted;
        std::vector<std::string> lines;
        std::ifstream in(exported);
        // getline strips the line ends, so a blank line of the export arrives as an empty string
        // and still counts as a line.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // The copy the application has open. Comparing its bytes before and after an action shows
    // whether that action wrote to it.
    std::filesystem::path m_File;
    CRecordingMessagePresenter m_Messages;
};

TEST_F(CompareDialogsTest, CompareSetsListsTheDifferingValuesOfTheChosenSets)
{
    ASSERT_TRUE(m_App->GetModel()->SetParameter("0.50", "/root/MDM/Prot_I1/Set/I1_Reset", "2", "", ""));
    CDlgCompareParameterSets dialog(*m_App->GetModel(), 2, false, "Quarrow");
    dialog.show();
    ASSERT_EQ(dialog.GetFirstCombo()->count(), 4);
    EXPECT_EQ(dialog.GetFirstCombo()->itemText(3).toStdString(), "Parameter Set 4");
    // The dialog was opened for set 2, and the combo counts from 0, so set 2 is index 1.
    EXPECT_EQ(dialog.GetFirstCombo()->currentIndex(), 1);
    // The second set starts without a choice, which is why Compare is still disabled.
    EXPECT_EQ(dialog.GetSecondCombo()->currentIndex(), -1);
    EXPECT_FALSE(dialog.GetCompareButton()->isEnabled());
    // Index 1 is the set already chosen on the left; a set cannot be compared with itself, so the
    // button stays off until index 0 is chosen.
    dialog.GetSecondCombo()->setCurrentIndex(1);
    EXPECT_FALSE(dialog.GetCompareButton()->isEnabled());
    dialog.GetSecondCombo()->setCurrentIndex(0);
    ASSERT_TRUE(dialog.GetCompareButton()->isEnabled());
    QTest::mouseClick(dialog.GetCompareButton(), Qt::LeftButton);

    const QStandardItemModel& rows = *dialog.GetRows();
    // The headings name the sets actually compared, the first combo's set on the left.
    EXPECT_EQ(rows.horizontalHeaderItem(1)->text().toStdString(), "Value (Parameter Set 2)");
    EXPECT_EQ(rows.horizontalHeaderItem(2)->text().toStdString(), "Value (Parameter Set 1)");
    // The sample's set 2 differs in its overcurrent and distance settings.
    EXPECT_EQ(rows.rowCount(), 20);
    // The field is filled separately from the rows, so the two are held against each other.
    EXPECT_EQ(dialog.GetCountField()->text().toInt(), rows.rowCount());
    EXPECT_TRUE(dialog.GetPrintButton()->isEnabled());
    // Names of values the menu shows carry the folders between the set and the value.
    bool prefixed = false;
    // One such name is enough, because values the menu does not show need not carry folders.
    for (int row = 0; row < rows.rowCount(); ++row)
        prefixed = prefixed || rows.item(row, 0)->text().startsWith("I> - ANSI 50/51/");
    EXPECT_TRUE(prefixed);
    SaveShot(dialog, "compare_parameter_sets");

    // Sets 3 and 4 are equal.
    dialog.GetFirstCombo()->setCurrentIndex(2);
    dialog.GetSecondCombo()->setCurrentIndex(3);
    QTest::mouseClick(dialog.GetCompareButton(), Qt::LeftButton);
    // The second comparison replaces the 20 rows of the first instead of adding to them, and an
    // empty list leaves nothing to print.
    EXPECT_EQ(dialog.GetRows()->rowCount(), 0);
    EXPECT_EQ(dialog.GetCountField()->text().toStdString(), "0");
    EXPECT_FALSE(dialog.GetPrintButton()->isEnabled());
}

TEST_F(CompareDialogsTest, CopySetsCopiesTheSourceIntoTheTickedSets)
{
    CDlgCopyParameterSets dialog(*m_App->GetModel(), 2);
    dialog.show();
    QListWidget& targets = *dialog.GetTargets();
    // The source, set 2, is not offered as a target. The three entries are therefore sets 1, 3 and
    // 4, so that item 0 is set 1 and item 2 is set 4.
    ASSERT_EQ(targets.count(), 3);
    EXPECT_EQ(targets.item(0)->text().toStdString(), "Parameter Set 1");
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    targets.item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
    // Taking the only tick away must disable OK again, not just leave it as it was.
    targets.item(2)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    targets.item(0)->setCheckState(Qt::Checked);
    SaveShot(dialog, "copy_parameter_sets");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_GT(dialog.GetCopiedCount(), 0);
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    // The message has to give the same number as the dialog's own count, whatever that number is
    // for the sample.
    EXPECT_EQ(m_Messages.Texts()[0], "Copy parameter set successfully.\n\nTotally modified values: " +
                                         std::to_string(dialog.GetCopiedCount()));
    // Read from target set 1 through the model: the copy shows in the open data without the file
    // being saved.
    EXPECT_EQ(Value("/root/MDM/Pdoc1/MultiSet/Fct/I", "1"), "1.20");

    // The same copy again changes nothing.
    CDlgCopyParameterSets again(*m_App->GetModel(), 2);
    // Set 1 already equals set 2 after the first copy, so this run finds no value to modify.
    again.GetTargets()->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(again.GetOkButton(), Qt::LeftButton);
    EXPECT_EQ(again.GetCopiedCount(), 0);
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    // A result of 0 from rfind with start position 0 means that the text begins with the phrase;
    // what follows it is left open.
    EXPECT_EQ(m_Messages.Texts()[1].rfind("No parameter sets modified!", 0), 0u);
}

// Checks the copy by way of a saved file and a separate Python script, so an error shared by the
// program's own reading and writing would not go unnoticed.
TEST_F(CompareDialogsTest, CopiedSetsAreSavedEqualToTheSourceAsAnIndependentReaderFindsThem)
{
    // The keys in which a target set of the saved file differs from the source set; the last
    // line gives the source set's number of values.
    const auto differing = [](const std::filesystem::path& file)
    {
        // Source set 2 is held against sets 1 and 4, the two that are ticked below. An empty line
        // or "end" finishes the answer.
        CPeerProcess peer("compare_oracle.py", {"--sets", file.string(), "2", "1", "4"});
        std::vector<std::string> lines;
        for (std::string line = peer.ReadLine(); !line.empty() && line != "end"; line = peer.ReadLine())
            lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> before = differing(m_File);
    // More than the closing line means that there are differences to begin with; without them the
    // test would pass even if the copy did nothing.
    ASSERT_GT(before.size(), 1u);
    ASSERT_NE(before.back(), "values 0");

    CDlgCopyParameterSets dialog(*m_App->GetModel(), 2);
    dialog.show();
    dialog.GetTargets()->item(0)->setCheckState(Qt::Checked);
    dialog.GetTargets()->item(2)->setCheckState(Qt::Checked);
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    ASSERT_GT(dialog.GetCopiedCount(), 0);
    const std::filesystem::path saved = Path("copied.KsnPara");
    // Saved under a new name, while m_File stays as the state before the copy.
    ASSERT_TRUE(m_App->GetParameterfileUtilities().SaveFileTo(saved));
    // Only the closing line may be left: no key differs any more, and the source set still has as
    // many values as before.
    EXPECT_EQ(differing(saved), std::vector<std::string>{before.back()});
}

// Follows a value from the comparison file through the list of pending values into the model.
// Clicking only collects; the model changes when the dialog is closed and the question is answered
// with yes, and the parameter file on disk is not touched even then.
TEST_F(CompareDialogsTest, CompareWithFileTakesValuesOverAndWritesThemOnYes)
{
    const std::string saved = Bytes(m_File);
    const QString title = m_Frame->windowTitle();
    const std::string before = Value("/root/MDM/Prot_I1/Set/I1_TMS", "4");
    CDlgCompareParameterWithFile dialog(*m_App->GetModel(), m_App->GetParameterfileUtilities(), *m_App,
                                        *m_App, false, "Quarrow");
    dialog.show();
    EXPECT_FALSE(dialog.GetPrintButton()->isEnabled());
    dialog.LoadAndCompare(BAY2.string());
    EXPECT_TRUE(m_Messages.Texts().empty()) << testing::PrintToString(m_Messages.Texts());
    const QStandardItemModel& rows = *dialog.GetRows();
    // The adaptive pickup, the time multiplier and the reset time; neither the notation nor the hidden type.
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(dialog.GetCountField()->text().toStdString(), "3");
    EXPECT_TRUE(dialog.GetPrintButton()->isEnabled());
    EXPECT_EQ(rows.horizontalHeaderItem(1)->text().toStdString(), "Current Value");
    EXPECT_EQ(rows.horizontalHeaderItem(3)->text().toStdString(), "Value from File");
    // With the service information switched off the hidden type is not listed, and every row that
    // remains can be taken over.
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(dialog.GetLogic().GetRows()[static_cast<std::size_t>(row)].selectable) << row;

    // The row is looked up by path and set, so the test does not depend on the order of the list.
    // Paths in the rows end with a slash, unlike those given to the model.
    int pickup = -1;
    for (int row = 0; row < 3; ++row)
        if (dialog.GetLogic().GetRows()[static_cast<std::size_t>(row)].fileEntry.path ==
                "/root/MDM/Prot_I1/Set/I1_TMS/" &&
            dialog.GetLogic().GetRows()[static_cast<std::size_t>(row)].fileEntry.set == "4")
            pickup = row;
    ASSERT_GE(pickup, 0);
    dialog.GetList()->selectRow(pickup);
    // Column 2, between the current value and the value from the file, is the one that takes a
    // value over.
    ClickCell(*dialog.GetList(), pickup, 1); // another column takes nothing over
    EXPECT_TRUE(dialog.GetLogic().GetPending().empty());
    ClickCell(*dialog.GetList(), pickup, 2);
    ASSERT_EQ(dialog.GetLogic().GetPending().size(), 1u);
    EXPECT_TRUE(dialog.GetLogic().GetRows()[static_cast<std::size_t>(pickup)].takenOver);
    // The current value's cell shows the new number at once. Only the first four characters are
    // compared, as more text may follow the number.
    EXPECT_EQ(rows.item(pickup, 1)->text().left(4).toStdString(), "0.40");
    // Alt+Left on the same row takes it over a second time.
    dialog.activateWindow();
    // Key shortcuts reach a window only while it is active, so the test waits for that before it
    // sends Alt+Left.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.GetList()->setFocus();
    QTest::keyClick(dialog.GetList(), Qt::Key_Left, Qt::AltModifier);
    // Pending values are collected action by action: taking the same row over twice gives two
    // entries, not one.
    EXPECT_EQ(dialog.GetLogic().GetPending().size(), 2u);
    // Although the list shows 0.40 already, the model must still hold the old value here.
    EXPECT_EQ(Value("/root/MDM/Prot_I1/Set/I1_TMS", "4"), before);
    SaveShot(dialog, "compare_with_file");

    // Closing asks the question at once, so the answer has to be waiting before reject is called.
    m_Messages.QueueAnswer(MessageAnswer::yes);
    dialog.reject();
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Messages.Texts()[0].rfind("Values of the comparison file were taken over.", 0), 0u);
    EXPECT_TRUE(dialog.IsApplied());
    EXPECT_EQ(Value("/root/MDM/Prot_I1/Set/I1_TMS", "4"), "0.40");
    // The pickup also differs in the other file, but its row was not clicked and so it must keep
    // its value.
    EXPECT_EQ(Value("/root/MDM/Prot_I1/Set/I1_Pickup", "1"), "1.00 1.20 1.50");
    // Yes changes the open data only; writing the file stays a separate step, and the window title
    // does not change.
    EXPECT_EQ(Bytes(m_File), saved);
    EXPECT_EQ(m_Frame->windowTitle(), title);
}

TEST_F(CompareDialogsTest, CompareWithFileShowsHiddenValuesWithServiceInformationAndNoDropsTheValues)
{
    CDlgCompareParameterWithFile dialog(*m_App->GetModel(), m_App->GetParameterfileUtilities(), *m_App,
                                        *m_App, true, "Quarrow");
    dialog.show();
    dialog.LoadAndCompare(BAY2.string());
    const CCompareParameterWithFileLogic& logic = dialog.GetLogic();
    // One row more than without the service information: the type of Q1, which otherwise stays
    // hidden.
    ASSERT_EQ(logic.GetCount(), 4);
    // Finds the service row and the first ordinary row by their flag instead of by position.
    int hidden = -1, selectable = -1;
    for (int row = 0; row < 4; ++row)
    {
        const dt_compare_row& data = logic.GetRows()[static_cast<std::size_t>(row)];
        if (data.serviceOnly)
            hidden = row;
        else if (selectable < 0)
            selectable = row;
    }
    ASSERT_GE(hidden, 0);
    EXPECT_EQ(logic.GetRows()[static_cast<std::size_t>(hidden)].fileEntry.path,
              "/root/MDM/Ctrl_Q1/Settings/Q1_Type/");
    dialog.GetList()->selectRow(hidden);
    ClickCell(*dialog.GetList(), hidden, 2);
    // A hidden value is listed for information only, so a click in the column that works for other
    // rows must collect nothing.
    EXPECT_TRUE(logic.GetPending().empty());
    dialog.GetList()->selectRow(selectable);
    ClickCell(*dialog.GetList(), selectable, 2);
    EXPECT_EQ(logic.GetPending().size(), 1u);
    SaveShot(dialog, "compare_with_file_service");

    // A second file keeps what was taken over; a file that is none lists nothing.
    const std::filesystem::path junk = Path("junk.KsnPara");
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // file is loaded.
    std::ofstream(junk) << "no parameter file";
    dialog.LoadAndCompare(junk.string());
    EXPECT_EQ(dialog.GetRows()->rowCount(), 0);
    EXPECT_FALSE(dialog.GetPrintButton()->isEnabled());
    // The failed load empties the list but not the pending values, so the earlier choice still
    // counts when the dialog is closed.
    EXPECT_EQ(logic.GetPending().size(), 1u);

    const std::string before = Value("/root/MDM/Prot_I1/Set/I1_TMS", "4");
    // Removes anything the unreadable file reported, so that the one message expected below is the
    // question on closing.
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::no);
    dialog.reject();
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_FALSE(dialog.IsApplied());
    // After No the model must hold exactly what it held before, although a value was pending.
    EXPECT_EQ(Value("/root/MDM/Prot_I1/Set/I1_TMS", "4"), before);
    EXPECT_EQ(Value("/root/MDM/Prot_I1/Set/I1_Pickup", "1"), "1.00 1.20 1.50");
}

// Compares the rows of the logic, without its dialog, with the keys a separate Python script finds
// in the files. Both sides are brought to the form path#set.
TEST_F(CompareDialogsTest, ServiceInformationRowsNameTheKeysAnIndependentReaderFinds)
{
    // The keys of the rows (with the service information, so every difference) of the open data
    // against another file, and those the reader finds between the open data's file and it.
    const auto check = [&](const std::filesystem::path& current, const std::filesystem::path& other)
    {
        CCompareParameterWithFileLogic logic(*m_App->GetModel());
        std::string message;
        // A failed ASSERT leaves only this lambda, so the second check further down still runs.
        ASSERT_EQ(logic.LoadAndCompare(other, *m_App, *m_App, true, message),
                  CCompareParameterWithFileLogic::Outcome::compared)
            << message;
        std::vector<std::string> ours;
        // The list of implausible values is the document's bookkeeping, not a value of the relay.
        const auto bookkeeping = [](const std::string& key)
        { return key.rfind("/root/ImplausibleValues/", 0) == 0; };
        for (const dt_compare_row& row : logic.GetRows())
        {
            // A value that only the open data has leaves the file's side without a path; its key
            // then comes from the current side.
            const dt_value_entry& entry = row.fileEntry.path.empty() ? row.currentEntry : row.fileEntry;
            if (!bookkeeping(entry.path))
                ours.push_back(entry.path + "#" + entry.set);
        }
        // The lists are compared element by element, so ours is sorted to match the order the
        // script is expected to print.
        std::sort(ours.begin(), ours.end());
        CPeerProcess peer("compare_oracle.py", {current.string(), other.string()});
        std::vector<std::string> oracle;
        for (std::string line = peer.ReadLine(); !line.empty() && line != "end"; line = peer.ReadLine())
            if (!bookkeeping(line))
                oracle.push_back(line);
        EXPECT_EQ(ours, oracle) << other;
        // Two empty lists would be equal as well, so at least one difference is demanded.
        EXPECT_FALSE(oracle.empty());
    };
    check(m_File, BAY2);

    // Values changed through the model and saved, against the file as it was opened.
    const std::filesystem::path original = Path("original.KsnPara");
    // Keeps the state as opened, to serve as the other file once the model has been changed.
    std::filesystem::copy_file(m_File, original);
    CDataModelToHMI& model = *m_App->GetModel();
    // The three changes lie in three different sets, so the keys must also name the right set.
    ASSERT_TRUE(model.SetParameter("3.50 4.00 4.50", "/root/MDM/Prot_I1/Set/I1_Pickup", "3", "", ""));
    ASSERT_TRUE(model.SetParameter("0.500", "/root/MDM/Prot_I1/Set/I1_Reset", "1", "", ""));
    ASSERT_TRUE(model.SetParameter("0.7", "/root/MDM/Prot_I1/Set/I1_TMS", "2", "", ""));
    const std::filesystem::path changed = Path("changed.KsnPara");
    // The script can read only files. Saving gives it the same state that the logic sees in the
    // model.
    ASSERT_TRUE(m_App->GetParameterfileUtilities().SaveFileTo(changed));
    check(changed, original);
}

// Refused files must leave an empty list, and neither the open file, the window title nor the
// modified flag may change.
TEST_F(CompareDialogsTest, FilesOfAnotherVersionOrNoneListNothingAndLeaveTheOpenDataAlone)
{
    // The sample's parameter document as a plain file, its version changed and checksummed again.
    const std::filesystem::path plain = Path("plain.xml");
    // Takes the entry named Parameter out of the container with the unzip command, which must
    // therefore be installed. The single quotes keep blanks in the paths together.
    ASSERT_EQ(
        std::system(("unzip -p '" + m_File.string() + "' Parameter > '" + plain.string() + "'").c_str()), 0);
    const std::string document = Bytes(plain);
    // Makes sure the text to be replaced is there, so that a changed sample fails here and not
    // later with a puzzling result.
    ASSERT_NE(document.find("versionContent=\"1.20\""), std::string::npos);
    const std::filesystem::path other = Path("other.xml");
    std::ofstream(other, std::ios::binary)
        << ModelFixture::Variant(document, "versionContent=\"1.20\"", "versionContent=\"1.30\"");
    const std::string saved = Bytes(m_File);
    const QString title = m_Frame->windowTitle();
    CCompareParameterWithFileLogic logic(*m_App->GetModel());
    std::string message;
    // There is no device model for version 1.30, so the comparison stops before it can look at any
    // values.
    EXPECT_EQ(logic.LoadAndCompare(other, *m_App, *m_App, true, message),
              CCompareParameterWithFileLogic::Outcome::no_model);
    EXPECT_EQ(message, "Can not find DeviceModel for Device KSR-F400 1.30!");
    EXPECT_EQ(logic.GetCount(), 0);
    // A checksum that no longer fits, and no file at all.
    std::string spoiled = document;
    spoiled.replace(spoiled.find("versionContent=\"1.20\""), 22, "versionContent=\"1.21\"");
    std::ofstream(Path("spoiled.xml"), std::ios::binary) << spoiled;
    // A damaged file and one that does not exist end in the same outcome. The logic object is used
    // again, so its count must be 0 after each attempt.
    for (const std::filesystem::path& bad : {Path("spoiled.xml"), Path("missing.KsnPara")})
    {
        EXPECT_EQ(logic.LoadAndCompare(bad, *m_App, *m_App, true, message),
                  CCompareParameterWithFileLogic::Outcome::syntax_failed)
            << bad;
        EXPECT_EQ(logic.GetCount(), 0);
    }
    EXPECT_EQ(Bytes(m_File), saved);
    EXPECT_EQ(m_Frame->windowTitle(), title);
    EXPECT_FALSE(m_App->IsParametersModified());
}

// Runs one altered document after another through the comparison, with the outcome, message and
// number of rows expected for each. Three of them are then loaded again to look at the rows
// themselves.
TEST_F(CompareDialogsTest, HostileFilesGiveTheirMessageListWhatTheyHoldAndLeaveTheOpenDataAlone)
{
    const std::filesystem::path plain = Path("plain.xml");
    ASSERT_EQ(
        std::system(("unzip -p '" + m_File.string() + "' Parameter > '" + plain.string() + "'").c_str()), 0);
    const std::string document = Bytes(plain);
    const std::string location = "<Location>Feeder 1</Location>";
    // Repeats the sample's line break and tabs exactly, because the two elements are searched for
    // and swapped as plain text.
    const std::string firstTwo = "<DeviceName>KSR-F400</DeviceName>\n\t\t\t\t" + location;
    ASSERT_NE(document.find(firstTwo), std::string::npos);
    // Every variant starts from the unchanged document, so the cases do not build on each other.
    const auto changed = [&](const std::string& from, const std::string& to)
    { return ModelFixture::Variant(document, from, to); };

    // The model folder holds the sample's model, as plain files need it, and those of another
    // device type and of another version.
    const std::filesystem::path models = m_App->GetParameterfileUtilities().GetDeviceModelFolder();
    const std::filesystem::path samples = std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/devicemodels";
    // With a model present for the other device, the load gets as far as comparing device types.
    // Without one it would end with no_model, as version 1.30 does in the test before.
    std::ofstream(models / "KSR-F500_V1.20.dm", std::ios::binary) << ModelFixture::Variant(
        Bytes(samples / "KSR-F400_V1.20.dm"), "device=\"KSR-F400\"", "device=\"KSR-F500\"");
    // Overwriting is allowed because the folder may already hold a model of that name; a plain
    // copy would then throw.
    for (const char* name : {"KSR-F400_V1.20.dm", "KSR-F400_V1.21.dm"})
        std::filesystem::copy_file(samples / name, models / name,
                                   std::filesystem::copy_options::overwrite_existing);
    // Only the last part varies: the open data is KSR-F400 1.20 throughout, so its half of the
    // message is fixed.
    const auto wrongFile = [](const char* device, const char* version)
    {
        return "Invalid parameter file for compare!\nIt is only possible to compare parameter\nfrom the same "
               "devicetype and version.\n\nInformation about current loaded parameter data:\nDevicetype: "
               "KSR-F400 Version: 1.20\n\nInformation about selected parameter file:\nDevicetype: " +
               std::string(device) + " Version: " + version;
    };
    const std::string syntax = "Not supported parameter file syntax format!\nParameter syntax format of "
                               "selected file: ";

    using Outcome = CCompareParameterWithFileLogic::Outcome;
    struct dt_case
    {
        const char* name;
        std::string bytes;
        Outcome outcome;
        // The logic's message, or the one the check shows itself.
        std::string message;
        // Rows with the service information: the values one side only holds.
        int rows;
    };
    // The positions matter. After the loop, entry 5 (a value less), entry 6 (a value more) and
    // entry 8 (the long value) are used again by index, so a new case belongs at the end.
    const dt_case cases[] = {
        {"not a container nor XML", "PK\x03\x04 no parameter file", Outcome::syntax_failed,
         "Internal Error from ParameterContainer!", 0},
        {"syntax 1", changed("versionSyntax=\"12\"", "versionSyntax=\"1\""), Outcome::syntax_failed,
         syntax + "1", 0},
        {"syntax 18", changed("versionSyntax=\"12\"", "versionSyntax=\"18\""), Outcome::syntax_failed,
         syntax + "18", 0},
        {"another device", changed("device=\"KSR-F400\"", "device=\"KSR-F500\""), Outcome::other_device,
         wrongFile("KSR-F500", "1.20"), 0},
        {"another version", changed("versionContent=\"1.20\"", "versionContent=\"1.21\""),
         Outcome::other_device, wrongFile("KSR-F400", "1.21"), 0},
        {"a value less", changed(location, ""), Outcome::compared, "", 1},
        {"a value more", changed(location, location + "<Spare>1</Spare>"), Outcome::compared, "", 1},
        {"two values swapped", changed(firstTwo, location + "\n\t\t\t\t<DeviceName>KSR-F400</DeviceName>"),
         Outcome::compared, "", 0},
        {"a value of 1 MiB", changed("Feeder 1", std::string(1 << 20, 'L')), Outcome::compared, "", 1},
    };

    const std::string saved = Bytes(m_File);
    const QString title = m_Frame->windowTitle();
    for (const dt_case& test : cases)
    {
        // Adds the name of the case to a failure, since all cases share the same checks.
        SCOPED_TRACE(test.name);
        const std::filesystem::path file = Path("hostile.xml");
        // All cases use one file name, and truncating removes the rest of a longer predecessor.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << test.bytes;
        m_Messages.Clear();
        // A new logic for each case, so rows cannot be carried over from the one before.
        CCompareParameterWithFileLogic logic(*m_App->GetModel());
        std::string message;
        ASSERT_EQ(logic.LoadAndCompare(file, *m_App, *m_App, true, message), test.outcome)
            << message << testing::PrintToString(m_Messages.Texts());
        // Files that cannot be read are reported in a message box, the other outcomes through the
        // message parameter. The branches check one place each; only the second also checks that
        // no box appeared.
        if (test.outcome == Outcome::syntax_failed)
        {
            ASSERT_EQ(m_Messages.Texts().size(), 1u);
            // Cut to the expected length, because the box may say more after that.
            EXPECT_EQ(m_Messages.Texts()[0].substr(0, test.message.size()), test.message);
        }
        else
        {
            EXPECT_EQ(message, test.message);
            EXPECT_TRUE(m_Messages.Texts().empty()) << testing::PrintToString(m_Messages.Texts());
        }
        EXPECT_EQ(logic.GetCount(), test.rows);
    }
    // The value only the file holds is named by its path; the one it lacks is listed against
    // nothing; the long one whole.
    CCompareParameterWithFileLogic logic(*m_App->GetModel());
    std::string message;
    std::ofstream(Path("more.xml"), std::ios::binary) << cases[6].bytes;
    ASSERT_EQ(logic.LoadAndCompare(Path("more.xml"), *m_App, *m_App, true, message), Outcome::compared);
    ASSERT_EQ(logic.GetCount(), 1);
    // A value added to the file only is shown by its path, here without the slash at the end.
    EXPECT_EQ(logic.GetRows()[0].name, "/root/MDM/Device/General/Spare");
    EXPECT_EQ(logic.GetRows()[0].second, "1");
    std::ofstream(Path("less.xml"), std::ios::binary) << cases[5].bytes;
    ASSERT_EQ(logic.LoadAndCompare(Path("less.xml"), *m_App, *m_App, true, message), Outcome::compared);
    ASSERT_EQ(logic.GetCount(), 1);
    // The open data's value stands on the first side, the file's on the second, which is empty
    // when the file lacks it.
    EXPECT_EQ(logic.GetRows()[0].first, "Feeder 1");
    EXPECT_TRUE(logic.GetRows()[0].second.empty());
    // There is nothing in the file to take over, so the call must refuse.
    EXPECT_FALSE(logic.TakeOver(0));
    std::ofstream(Path("long.xml"), std::ios::binary) << cases[8].bytes;
    ASSERT_EQ(logic.LoadAndCompare(Path("long.xml"), *m_App, *m_App, false, message), Outcome::compared);
    ASSERT_EQ(logic.GetCount(), 1);
    // 1 << 20 is 1,048,576 characters: the value is listed uncut. This load runs without the
    // service information, and the row must appear all the same.
    EXPECT_EQ(logic.GetRows()[0].second.size(), std::size_t{1} << 20);
    EXPECT_EQ(Bytes(m_File), saved);
    EXPECT_EQ(m_Frame->windowTitle(), title);
    EXPECT_FALSE(m_App->IsParametersModified());
    // Three of the files altered or removed the location, yet the open data must still have its
    // own.
    EXPECT_EQ(Value("/root/MDM/Device/General/Location", "0"), "Feeder 1");
}

// Prints from both compare dialogs and holds the exported text file against the rows on screen,
// line by line.
TEST_F(CompareDialogsTest, PrintShowsTheListUnderItsHeadingsAndExportsItAsPrintExportTxt)
{
    // The rows of a list as the export writes them: the cells joined by tabs.
    const auto rowsOf = [](const QStandardItemModel& rows, bool headings)
    {
        std::vector<std::string> lines;
        // Row -1 stands for the headings; when they are wanted the loop starts there, and so they
        // come first.
        for (int row = headings ? -1 : 0; row < rows.rowCount(); ++row)
        {
            std::string line;
            for (int column = 0; column < rows.columnCount(); ++column)
            {
                if (column > 0)
                    line += '\t';
                // A cell without an item counts as empty text. Its tab is written all the same,
                // which keeps the columns in step.
                const QStandardItem* item =
                    row < 0 ? rows.horizontalHeaderItem(column) : rows.item(row, column);
                line += item != nullptr ? item->text().toStdString() : std::string();
            }
            lines.push_back(line);
        }
        return lines;
    };

    // Serves both halves of the test: it sets set 2's reset time in the open data, and that
    // removes one of the three differences from Bay2, so the file comparison lists two rows.
    ASSERT_TRUE(m_App->GetModel()->SetParameter("0.50", "/root/MDM/Prot_I1/Set/I1_Reset", "2", "", ""));
    CDlgCompareParameterSets sets(*m_App->GetModel(), 2, false, "Quarrow");
    sets.show();
    sets.GetSecondCombo()->setCurrentIndex(0);
    QTest::mouseClick(sets.GetCompareButton(), Qt::LeftButton);
    // A disabled button would ignore the click and no print window would open for the script, so
    // the test stops here instead.
    ASSERT_TRUE(sets.GetPrintButton()->isEnabled());
    std::vector<std::string> lines = PrintAndExport(*sets.GetPrintButton(), "compare_parameter_sets_print");
    // The caption as title and subtitle, a blank line, the headings, the rows in their order.
    std::vector<std::string> expected = {"Compare Parameter Sets", "Compare Parameter Sets", ""};
    for (const std::string& row : rowsOf(*sets.GetRows(), true))
        expected.push_back(row);
    // The expected lines are built from the same model that is printed. Writing the headings out
    // once makes sure that they are right and not merely the same on both sides.
    EXPECT_EQ(expected[3], "Name\tValue (Parameter Set 2)\tValue (Parameter Set 1)");
    EXPECT_EQ(lines, expected);

    CDlgCompareParameterWithFile file(*m_App->GetModel(), m_App->GetParameterfileUtilities(), *m_App, *m_App,
                                      false, "Quarrow");
    file.show();
    file.LoadAndCompare(BAY2.string());
    // (Set 2's reset time now equals Bay2's.)
    ASSERT_EQ(file.GetRows()->rowCount(), 2);
    ASSERT_TRUE(file.GetPrintButton()->isEnabled());
    lines = PrintAndExport(*file.GetPrintButton(), "compare_with_file_print");
    const std::string caption = "Compare current Parameter Data with a Parameter File";
    expected = {caption, caption, ""};
    for (const std::string& row : rowsOf(*file.GetRows(), true))
        expected.push_back(row);
    // The column that takes values over has no heading, hence the two tabs in a row.
    EXPECT_EQ(expected[3], "Name\tCurrent Value\t\tValue from File");
    EXPECT_EQ(lines, expected);
    // Neither comparing nor printing nor exporting may bring up a message box.
    EXPECT_TRUE(m_Messages.Texts().empty()) << testing::PrintToString(m_Messages.Texts());
}

} // namespace
