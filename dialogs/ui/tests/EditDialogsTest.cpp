// The value edit dialogs in Quarrow on a copy of the sample parameter file: a double click, Enter
// or "Modify Parameters" opens the dialog of the row; numbers typed, spun, cut and checked; the
// kinds of values with their controls, ranges, notes and tips; Previous, Next and the page keys;
// the multiple-assignment dialog; the list's context menu; and what a save then holds, which a
// python peer reads from the file on its own. Pictures of the dialogs go to shots/.
#include "CPeerProcess.h"
#include "ViewsUiTestSupport.h"
#include "datamodel/CDataModelToHMI.h"
#include "dialogs/ui/CDlgEditMultipleSelection.h"
#include "dialogs/ui/CDlgEditParameter.h"
#include "dialogs/ui/CMyDlgComboBox.h"
#include "dialogs/ui/CMyNumEdit.h"
#include "dialogs/ui/CValueEditDialogsUi.h"
#include "platform/StringIds.h"

#include <QtGui/QClipboard>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <set>

namespace
{

// The tests look tree nodes up by these texts, so they must match the sample's node texts.
// FindItemStarting compares beginnings, and "I>" also begins "I>>", so a shorter text than PICKUP
// could stop at a different stage.
const char* const PROTECTION = "Protection - Protection functions and parameter sets";
const char* const PICKUP = "I> - ANSI 50/51";

// Looks through all levels of child widgets for the object name and the type. A base type works
// too: Child<QWidget> finds the numeric edit when a test needs nothing but its visibility. A
// missing control is recorded with its name and gives null; the test is not stopped here, so
// callers that use the result at once depend on the control being there.
template <typename T> T* Child(QWidget& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Tries a label, then a line edit, then a combo box, so one call reads the shown text whatever
// control carries the name. An unknown name is a failure of its own: without it, a check for an
// empty text would pass on a misspelt name.
std::string Text(QWidget& dialog, const char* name)
{
    if (auto* label = dialog.findChild<QLabel*>(name))
        return label->text().toStdString();
    if (auto* edit = dialog.findChild<QLineEdit*>(name))
        return edit->text().toStdString();
    if (auto* combo = dialog.findChild<QComboBox*>(name))
        return combo->currentText().toStdString();
    ADD_FAILURE() << "no control " << name;
    return {};
}

// Sends a real mouse click instead of calling click(), and the button's handler has run by the
// time this returns. That is why the tests can check the dialog's texts or visibility on the next
// line.
void Click(QWidget& dialog, const char* button)
{
    if (auto* found = Child<QAbstractButton>(dialog, button))
        QTest::mouseClick(found, Qt::LeftButton);
}

// Empties the edit and types the text key by key, so that the edit's own handling sees each
// character. Setting the text directly would go round the key filter that turns "0x,5." into
// "0.5".
void Retype(QWidget& dialog, const char* edit, const QString& text)
{
    auto* line = Child<QLineEdit>(dialog, edit);
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
}

// The tip over an entry of a list; empty when none shows.
QString TipOver(QListWidget& list, int row)
{
    // A tip fades out: the last one is gone before the next is asked for.
    QToolTip::hideText();
    // A tip still fading out would count as visible at the end of this function and be taken for
    // the answer of the new entry.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
    // A point ten pixels from the left edge and halfway down the row, in the coordinates of the
    // viewport, which is the widget that receives the events.
    const QPoint at(10, list.visualRect(list.model()->index(row, 0)).center().y());
    // The help event is made by hand and sent directly, so the list answers at once and the test
    // needs no resting mouse pointer and no delay.
    QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void DoubleClickEntry(QListWidget& list, int row)
{
    const QPoint at(10, list.visualRect(list.model()->index(row, 0)).center().y());
    // The view takes a double click on the entry its press chose.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// Runs the program's main frame with the real edit dialogs. A test starts with StartWithSample,
// opens a node's list, answers the row's dialog in a step given to m_Script, and then compares the
// list, the model or the saved file.
class EditDialogsTest : public ViewsFrameTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the next two lines use the application and the
        // templates it sets up.
        ViewsFrameTest::SetUp();
        m_Dialogs = std::make_unique<CValueEditDialogsUi>(*m_App);
        m_Templates->SetEditDialogs(m_Dialogs.get());
    }

    // Works on a copy, since the tests change and save the file. The messages of the start are
    // dropped so that a test counts its own from zero. A failed assertion leaves this function but
    // not the test that called it.
    void StartWithSample()
    {
        m_File = CopyOfSample();
        ASSERT_TRUE(Start({"/file:" + m_File.string()}));
        m_Messages.Clear();
    }

    // The first child item, level by level, whose text begins with the text given.
    int FindItemStarting(std::initializer_list<std::string> texts) const
    {
        const CDeviceTreeModel& model = m_Frame->GetTreeBar()->GetModel();
        const CTreeStructure& structure = model.GetMarks().GetStructure();
        int item = structure.GetRoot();
        for (const std::string& text : texts)
        {
            // The first matching child wins; the search runs on through the siblings, but later
            // matches no longer replace it. The text has to stand at position 0, so "KSR-F400"
            // finds a node with a longer text that begins so.
            int found = -1;
            for (const int child : structure.GetChildren(item))
                if (found < 0 &&
                    model.GetTree().nodes[static_cast<std::size_t>(child)].text.rfind(text, 0) == 0)
                    found = child;
            if (found < 0)
            {
                // The failure lists the texts of the siblings, so that a changed sample shows at
                // once what the search should have matched.
                std::string names;
                for (const int child : structure.GetChildren(item))
                    names += " [" + model.GetTree().nodes[static_cast<std::size_t>(child)].text + "]";
                ADD_FAILURE() << "no item \"" << text << "\" among" << names;
                return -1;
            }
            item = found;
        }
        return item;
    }

    // Opens the node's list window; its control.
    CDeviceDataListCtrl& OpenList(int item)
    {
        // The control is taken from whichever list window is active after the double click.
        // Opening another node's list makes that one active, so a test finishes with one control
        // before it opens the next.
        DoubleClick(item);
        EXPECT_NE(ActiveList(), nullptr);
        return ActiveList()->GetListCtrl();
    }

    // Compares the whole text of the first column, and the first of several equal rows is taken.
    // Without a match the failure is recorded and -1 comes back.
    static int RowOf(const CDeviceDataList& list, const std::string& name)
    {
        for (int row = 0; row < list.GetRowCount(); ++row)
            if (list.GetCell(row, 0).text == name)
                return row;
        ADD_FAILURE() << "no row " << name;
        return -1;
    }

    // Selects the row, puts the current cell in the column and presses Enter; the step answers the
    // dialog that opens (and must close it).
    void EditRow(CDeviceDataListCtrl& control, int row, int column,
                 std::function<void(CDlgEditParameter&)> step)
    {
        // The row alone is not enough: the column chooses the part of the value to edit. Column 1
        // opens the plain value, while column 3 of an adaptive parameter opens its element for
        // AdaptSet 2.
        control.SelectRow(row);
        control.setCurrentIndex(control.model()->index(row, column));
        bool answered = false;
        // The step is handed over before the key is sent, because the dialog has to be answered
        // while the key is being handled. The flag can be a local captured by reference as the
        // step is due before this function returns.
        m_Script.OnDialog<CDlgEditParameter>(
            [&answered, step](CDlgEditParameter& dialog)
            {
                answered = true;
                step(dialog);
            });
        control.setFocus();
        QTest::keyClick(&control, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(answered);
        EXPECT_TRUE(m_Script.Done());
    }

    // The values that differ between the sample and the saved copy, read by the python peer.
    std::vector<std::string> SavedChanges()
    {
        // The save must come first because the peer reads the file and not the model. The cleared
        // modified state confirms that the save went through.
        Command(ID_FILE_SAVE);
        EXPECT_FALSE(m_App->IsParametersModified());
        CPeerProcess peer("parameter_changes.py", {SampleParameterFile().string(), m_File.string()});
        std::vector<std::string> changes;
        // The first line may take up to 20 seconds because the peer has to start; the others get
        // 5. An empty line ends the reading. A line holds path@set, the old and the new value,
        // parted by tabs, and a file without changes gives an empty list.
        for (std::string line = peer.ReadLine(std::chrono::seconds(20)); !line.empty();
             line = peer.ReadLine(std::chrono::seconds(5)))
            changes.push_back(line);
        return changes;
    }

    // The path goes without the "/root/MDM/" that SetParameter is given in these tests. Set "0" is
    // used for values outside the numbered parameter sets. The call's result is not checked: a
    // value that was not filled in stays empty and fails the comparison.
    std::string ModelValue(const std::string& path, const std::string& set)
    {
        std::string value;
        m_App->GetModel()->GetParameterValue(path, false, value, set);
        return value;
    }

    // Owned here; the templates get the bare pointer, so the object has to live as long as a list
    // can open a dialog.
    std::unique_ptr<CValueEditDialogsUi> m_Dialogs;
    CModalScript m_Script;
    // The copy that a test edits and saves, and that SavedChanges compares with the untouched
    // sample.
    std::filesystem::path m_File;
};

TEST_F(EditDialogsTest, NumberIsTypedSpunCheckedAndStored)
{
    StartWithSample();
    CDeviceDataListCtrl& control = OpenList(FindItem({PROTECTION, "Parameter set 1", PICKUP}));
    const int row = RowOf(control.GetList(), "I> time multiplier");
    EditRow(control, row, 1,
            [this](CDlgEditParameter& dialog)
            {
                EXPECT_EQ(dialog.windowTitle(), "Edit Value");
                EXPECT_EQ(Text(dialog, "ValueName"), "I> time multiplier:");
                // The range text carries the limits for the later steps: 4 is above 1.50, and the
                // step of 0.01 gives both the spin width and the two decimals that are kept.
                EXPECT_EQ(Text(dialog, "RangeText"), "Min/Max:\t0.05 ... 1.50 \nStep:\t\t0.01 ");
                EXPECT_EQ(Text(dialog, "NumericEdit"), "0.10");
                // Letters are not taken, a comma is a point, a second point is not taken.
                Retype(dialog, "NumericEdit", "0x,5.");
                EXPECT_EQ(Text(dialog, "NumericEdit"), "0.5");
                Click(dialog, "SpinUp");
                // One click adds one step: 0.5 + 0.01 = 0.51.
                EXPECT_EQ(Text(dialog, "NumericEdit"), "0.51");
                SaveShot(dialog, "edit_number");
                // Outside the range: the message, and the dialog stays.
                Retype(dialog, "NumericEdit", "4");
                Click(dialog, "OkButton");
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(m_Messages.Texts(),
                          std::vector<std::string>{"Please enter a number between 0.05 and 1.50."});
                // Surplus decimals are cut with a note, then stored.
                Retype(dialog, "NumericEdit", "0.519");
                // 0.519 has a third decimal, which is cut and not rounded: 0.51 is stored, where
                // rounding would give 0.52. Unlike the range message, this note does not keep the
                // dialog open.
                Click(dialog, "OkButton");
                EXPECT_FALSE(dialog.isVisible());
            });
    // The first message is the range error and the second the note about decimals. Asserting the
    // size first keeps the access to index 1 within bounds.
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    EXPECT_EQ(m_Messages.Texts()[1], "Too many decimal places. Some decimal places were cut!");
    EXPECT_EQ(control.GetList().GetCell(row, 1).text, "0.51");
    EXPECT_TRUE(m_App->IsParametersModified());
    // The single line shows that the refused 4 and the spun value left no trace: in set 1 the
    // value went from the sample's 0.10 straight to 0.51.
    EXPECT_EQ(SavedChanges(), std::vector<std::string>{"MDM/Prot_I1/Set/I1_TMS@1\t0.10\t0.51"});
}

TEST_F(EditDialogsTest, AdaptiveColumnChangesOnlyItsElement)
{
    StartWithSample();
    CDeviceDataListCtrl& control = OpenList(FindItem({PROTECTION, "Parameter set 2", PICKUP}));
    const int row = RowOf(control.GetList(), "I> pickup current");
    // Column 3 stands for the third element of the stored value "1.00 1.20 1.50", so the dialog
    // has to show 1.50 and name AdaptSet 2.
    EditRow(control, row, 3,
            [](CDlgEditParameter& dialog)
            {
                EXPECT_EQ(Text(dialog, "AdaptiveSet"), "AdaptSet 2:");
                EXPECT_EQ(Text(dialog, "AdaptiveValue"), "Cold load pickup");
                EXPECT_EQ(Text(dialog, "NumericEdit"), "1.50");
                Retype(dialog, "NumericEdit", "1.75");
                SaveShot(dialog, "edit_adaptive");
                Click(dialog, "OkButton");
            });
    // The elements share one string in the file, so a change to one rewrites the whole string. The
    // first two must come back as they were, and the @2 shows that parameter set 2 was written.
    EXPECT_EQ(SavedChanges(),
              std::vector<std::string>{"MDM/Prot_I1/Set/I1_Pickup@2\t1.00 1.20 1.50\t1.00 1.20 1.75"});
}

TEST_F(EditDialogsTest, KindsOfValuesShowTheirControls)
{
    StartWithSample();
    // A selection with the help of its item and tips on its items.
    CDeviceDataListCtrl& pickup = OpenList(FindItem({PROTECTION, "Parameter set 1", PICKUP}));
    EditRow(pickup, RowOf(pickup.GetList(), "I> characteristic"), 1,
            [](CDlgEditParameter& dialog)
            {
                auto* combo = Child<CMyDlgComboBox>(dialog, "SelectionCombo");
                EXPECT_TRUE(combo->isVisible());
                // The dialog also holds the controls of other kinds of values. They exist but are
                // hidden, so finding one says nothing about whether it is in use.
                EXPECT_FALSE(Child<QWidget>(dialog, "NumericEdit")->isVisible());
                EXPECT_GT(combo->count(), 2);
                EXPECT_EQ(Text(dialog, "RangeText"), "Select a value from the drop down");
                EXPECT_FALSE(combo->GetListBox()->GetTip(0).isEmpty());
                SaveShot(dialog, "edit_selection");
                // A text that names no item blocks OK, Previous and Next.
                combo->setEditText("nothing");
                EXPECT_FALSE(Child<QPushButton>(dialog, "OkButton")->isEnabled());
                EXPECT_FALSE(Child<QPushButton>(dialog, "NextButton")->isEnabled());
                Click(dialog, "CancelButton");
            });

    // A text with its length.
    CDeviceDataListCtrl& general = OpenList(FindItemStarting({"KSR-F400", "General settings"}));
    EditRow(general, RowOf(general.GetList(), "Device name"), 1,
            [](CDlgEditParameter& dialog)
            {
                EXPECT_EQ(Text(dialog, "RangeText"), "Max. text length: 32");
                // The same limit appears twice: as text for the user and as the edit's own
                // maximum, which stops longer input while typing.
                EXPECT_EQ(Child<QLineEdit>(dialog, "TextEdit")->maxLength(), 32);
                EXPECT_FALSE(Child<QPlainTextEdit>(dialog, "HelpText")->toPlainText().isEmpty());
                // Offline the relay's access levels are not known: no level name.
                EXPECT_TRUE(Text(dialog, "AccessName").empty());
                SaveShot(dialog, "edit_text");
                Click(dialog, "CancelButton");
            });

    // A value label: 999.00 is "Blocked".
    ASSERT_TRUE(m_App->GetModel()->SetParameter("on", "/root/MDM/Prot_I2/Set/I2_Mode", "1", "", ""));
    // Setting values directly in the model does not count as a user's change, which is why the
    // check at the end of the test still expects unmodified parameters. Both values are set before
    // the list is opened.
    ASSERT_TRUE(m_App->GetModel()->SetParameter("999.00", "/root/MDM/Prot_I2/Set/I2_Delay", "1", "", ""));
    CDeviceDataListCtrl& i2 = OpenList(FindItemStarting({PROTECTION, "Parameter set 1", "I>>"}));
    EditRow(i2, RowOf(i2.GetList(), "I>> delay"), 1,
            [](CDlgEditParameter& dialog)
            {
                EXPECT_EQ(Text(dialog, "ValueLabelCombo"), "Blocked");
                // The value 999.00 lies outside 0.00 ... 60.00 and is still valid, because its
                // label stands for it. The range text therefore names the label in brackets behind
                // the limits.
                EXPECT_EQ(Text(dialog, "RangeText"), "0.00 ... 60.00 s [Blocked]");
                SaveShot(dialog, "edit_value_label");
                Click(dialog, "CancelButton");
            });

    // A measured value while not connected.
    CDeviceDataListCtrl& measured = OpenList(FindItemStarting({"Measurement", "Currents"}));
    // The first row will do, since the checks concern the state of a measured value and not a
    // particular current.
    EditRow(measured, 0, 1,
            [](CDlgEditParameter& dialog)
            {
                EXPECT_EQ(dialog.windowTitle(), "Display Details");
                EXPECT_EQ(Text(dialog, "StateNote"), "Value enabled when connected to a device!");
                EXPECT_TRUE(Text(dialog, "RangeText").empty());
                // With OK disabled there is nothing to store, so the step has to leave by Cancel.
                EXPECT_FALSE(Child<QPushButton>(dialog, "OkButton")->isEnabled());
                SaveShot(dialog, "edit_measured");
                Click(dialog, "CancelButton");
            });
    EXPECT_FALSE(m_App->IsParametersModified());
}

TEST_F(EditDialogsTest, TemperaturesInFahrenheit)
{
    StartWithSample();
    // The unit is changed in the model before the list is opened, so the dialogs below convert a
    // value whose stored number stays as it was.
    ASSERT_TRUE(m_App->GetModel()->SetParameter("fahrenheit", "/root/MDM/Device/General/TemperatureUnit", "0",
                                                "", ""));
    CDeviceDataListCtrl& control =
        OpenList(FindItemStarting({PROTECTION, "Settings common", "Temperature supervision"}));
    EditRow(control, RowOf(control.GetList(), "RTD 1 alarm temperature"), 1,
            [](CDlgEditParameter& dialog)
            {
                // The stored 90.0 degrees Celsius are shown as 90 * 9 / 5 + 32 = 194.0.
                EXPECT_EQ(Text(dialog, "NumericEdit"), "194.0");
                EXPECT_EQ(Text(dialog, "Unit"), "°F");
                SaveShot(dialog, "edit_temperature");
                // Unchanged: nothing is stored.
                Click(dialog, "OkButton");
            });
    // Converting to Fahrenheit and back must not look like an edit when OK is pressed on an
    // untouched value.
    EXPECT_FALSE(m_App->IsParametersModified());
    EditRow(control, RowOf(control.GetList(), "RTD 1 alarm temperature"), 1,
            [](CDlgEditParameter& dialog)
            {
                Retype(dialog, "NumericEdit", "212.0");
                Click(dialog, "OkButton");
            });
    // The model keeps Celsius whatever unit is shown: (212 - 32) * 5 / 9 = 100.0.
    EXPECT_EQ(ModelValue("Sup_RTD/Settings/RTD1_Alarm", "0"), "100.0");
}

TEST_F(EditDialogsTest, PagesWalkTheRowsWithoutWrapAndCancelStoresNothing)
{
    StartWithSample();
    CDeviceDataListCtrl& control = OpenList(FindItem({PROTECTION, "Parameter set 1", PICKUP}));
    // Rows count from 0, so a list of seven rows ends at 6.
    const int last = control.GetList().GetRowCount() - 1;
    EditRow(control, 0, 1,
            [&control, last](CDlgEditParameter& dialog)
            {
                EXPECT_FALSE(Child<QPushButton>(dialog, "PreviousButton")->isEnabled());
                // The page keys are shortcuts of the dialog's window.
                dialog.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
                // Page Up on the first row must do nothing; a wrap would select the last row.
                QTest::keyClick(&dialog, Qt::Key_PageUp);
                EXPECT_EQ(control.GetSelectedRow(), 0);
                QTest::keyClick(&dialog, Qt::Key_PageDown);
                EXPECT_EQ(control.GetSelectedRow(), 1);
                Click(dialog, "NextButton");
                EXPECT_EQ(control.GetSelectedRow(), 2);
                // The walk goes on from row 2 with more presses than there are rows left. The
                // surplus ones must stay on the last row instead of starting again at the top.
                for (int i = 0; i < last + 2; ++i)
                    QTest::keyClick(&dialog, Qt::Key_PageDown);
                EXPECT_EQ(control.GetSelectedRow(), last);
                EXPECT_FALSE(Child<QPushButton>(dialog, "NextButton")->isEnabled());
                Click(dialog, "PreviousButton");
                EXPECT_EQ(control.GetSelectedRow(), last - 1);
                // The row reached here may hold another kind of value, and its numeric edit may
                // exist but be hidden. Where it shows, a number is typed so that Cancel has an
                // edit to throw away.
                if (auto* edit = dialog.findChild<QLineEdit*>("NumericEdit");
                    edit != nullptr && edit->isVisible())
                    Retype(dialog, "NumericEdit", "0.5");
                Click(dialog, "CancelButton");
            });
    EXPECT_FALSE(m_App->IsParametersModified());
    // Saves in spite of the unmodified state and lets the peer confirm that the file holds the
    // sample's values.
    EXPECT_EQ(SavedChanges(), std::vector<std::string>{});
}

TEST_F(EditDialogsTest, AssignmentThroughModifyParametersWritesTheDifferenceOnce)
{
    StartWithSample();
    CDeviceDataListCtrl& control = OpenList(FindItemStarting({"Device data items", "KSR-F400"}));
    // The command below carries no row of its own and works on the selected one, so the selection
    // has to come first.
    control.SelectRow(RowOf(control.GetList(), "General trip"));
    bool answered = false;
    // EditRow waits for CDlgEditParameter, while this row opens the dialog for multiple
    // assignments, so the step is registered here by hand, before the command.
    m_Script.OnDialog<CDlgEditMultipleSelection>(
        [&answered](CDlgEditMultipleSelection& dialog)
        {
            answered = true;
            EXPECT_EQ(dialog.windowTitle(), "Edit Multiple Assignment Value: General trip");
            auto* available = Child<QListWidget>(dialog, "AvailableList");
            auto* added = Child<QListWidget>(dialog, "AddedList");
            EXPECT_FALSE(Child<QPushButton>(dialog, "OkButton")->isEnabled());
            // The sample assigns the signal to K1 alone. The later row numbers build on this
            // single entry.
            ASSERT_EQ(added->count(), 1);
            // The entries tell themselves apart by their ends: a narrow list cuts them in the
            // middle and tips the whole text; a list wide enough tips nothing.
            const QString entry = available->item(1)->text();
            EXPECT_TRUE(entry.endsWith("K3")) << entry.toStdString();
            const int width = dialog.width();
            // The layout follows the new width when the events are processed; a tip asked for
            // earlier would still be judged by the old width.
            dialog.resize(360, dialog.height());
            QApplication::processEvents();
            EXPECT_EQ(TipOver(*available, 1), entry);
            SaveShot(dialog, "edit_assignment_narrow");
            dialog.resize(2400, dialog.height());
            QApplication::processEvents();
            EXPECT_EQ(TipOver(*available, 1), QString());
            dialog.resize(width, dialog.height());
            QApplication::processEvents();
            // Counted before anything moves, so that the two entries added next must leave exactly
            // free - 2 here.
            const int free = available->count();
            // A double click adds the second entry (K3); Add the first (K2); K1 goes.
            DoubleClickEntry(*available, 1);
            available->setCurrentRow(0);
            Click(dialog, "AddButton");
            EXPECT_EQ(added->count(), 3);
            EXPECT_EQ(available->count(), free - 2);
            // Row 0 of the added list is still K1, because the new entries were put behind it.
            // Removing it leaves K3 and K2.
            added->setCurrentRow(0);
            Click(dialog, "RemoveButton");
            EXPECT_EQ(added->count(), 2);
            // K4 added and taken out again by a double click changes nothing.
            const QList<QListWidgetItem*> k4 = available->findItems("Output relay K4", Qt::MatchEndsWith);
            // Exactly one match is required before front() is used, and the same search later
            // shows that K4 is back.
            ASSERT_EQ(k4.size(), 1);
            available->setCurrentItem(k4.front());
            Click(dialog, "AddButton");
            ASSERT_EQ(added->count(), 3);
            // K4 was added last and so stands at index 2 of the three entries.
            DoubleClickEntry(*added, 2);
            EXPECT_EQ(added->count(), 2);
            EXPECT_EQ(available->findItems("Output relay K4", Qt::MatchEndsWith).size(), 1);
            SaveShot(dialog, "edit_assignment");
            Click(dialog, "OkButton");
        });
    Command(ID_MODIFY_PARAMETERS);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(m_App->IsParametersModified());
    const std::vector<std::string> changes = SavedChanges();
    // The assignment is stored at the outputs, as the source of each relay, and not at the signal:
    // K1 loses GeneralTrip while K2 and K3 gain it. K4 must not appear. A set is compared, so the
    // order of the peer's lines does not matter.
    EXPECT_EQ(std::set<std::string>(changes.begin(), changes.end()),
              (std::set<std::string>{"MDM/Device/Routing/K1_Source@0\tGeneralTrip\tnone",
                                     "MDM/Device/Routing/K2_Source@0\tnone\tGeneralTrip",
                                     "MDM/Device/Routing/K3_Source@0\tnone\tGeneralTrip"}));
}

// The texts of a row's context menu, separators left out.
std::vector<std::string> MenuTexts(CDeviceDataListCtrl& control, QMenu& menu, int row)
{
    // One menu is filled several times within a test, so the entries of the last filling have to
    // go first. As separators are left out, an index into the texts is not an index into the
    // menu's actions.
    menu.clear();
    EXPECT_TRUE(control.FillContextMenu(menu, row));
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts.push_back(action->text().toStdString());
    return texts;
}

// The text must match in full, with the "&" of the mnemonic and a shortcut after a tab. A missing
// item gives null, for which indexOf returns -1, and the caller's check for an index above 0 then
// stops the test.
QAction* Action(QMenu& menu, const std::string& text)
{
    for (QAction* action : menu.actions())
        if (action->text().toStdString() == text)
            return action;
    ADD_FAILURE() << "no menu item " << text;
    return nullptr;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(EditDialogsTest, ContextMenuOfARow)
{
    StartWithSample();
    // The protection stage has curves to show; the chart window itself is not opened here.
    const int stage = FindItem({PROTECTION, "Parameter set 1", PICKUP});
    // Kept as a string because the function below captures it by value and is called later, when a
    // menu is filled.
    const std::string stagePath = Tree().GetItemData(stage)->GetPath();
    // The first function would create the chart's view and gives none here. The second decides
    // whether a node has curves, and accepts this stage's path alone. Both have to be registered
    // before the menu is filled.
    m_Templates->SetViewFactory(DocumentKind::chart,
                                {[](CMDIChildFrame&) { return std::unique_ptr<CDocumentView>(); },
                                 [stagePath](CDataModelToHMI&, const std::string& path)
                                 { return path == stagePath; }});
    CDeviceDataListCtrl& control = OpenList(stage);
    const int row = RowOf(control.GetList(), "I> time multiplier");
    control.SelectRow(row);
    QMenu menu;
    std::vector<std::string> texts = MenuTexts(control, menu, row);
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts[0], "&Edit Value \"I> time multiplier\"...");
    EXPECT_EQ(menu.defaultAction(), menu.actions().front());
    EXPECT_EQ(texts[4], "&Save \"" + m_File.filename().string() + "\"");
    // The characteristic follows Print, after a separator.
    EXPECT_EQ(texts[6], "&View Characteristic");
    // The position is looked up among the actions, which include the separators; the index 6 in
    // the texts would point to another entry.
    const qsizetype characteristic = menu.actions().indexOf(Action(menu, "&View Characteristic"));
    ASSERT_GT(characteristic, 0);
    EXPECT_TRUE(menu.actions()[characteristic - 1]->isSeparator());
    EXPECT_FALSE(Contains(texts, "&Copy Service Info into Clipboard\tCtrl+C"));
    // popup() returns at once, unlike exec(), so the test can take the picture and close the menu
    // itself.
    menu.popup(control.mapToGlobal(QPoint(30, 30)));
    QApplication::processEvents();
    SaveShot(menu, "list_context_menu");
    menu.close();

    // With the service information on, the copy item follows the characteristic, and the copy
    // puts the row's information on the clipboard.
    Command(ID_SERVICE_INFO_MODE);
    // The menu is filled anew because the service item is put in at filling time, according to the
    // mode just switched on.
    texts = MenuTexts(control, menu, row);
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(texts[7], "&Copy Service Info into Clipboard\tCtrl+C");
    // Emptied first, so that a text left from earlier cannot pass for the copied one.
    QApplication::clipboard()->clear();
    control.SelectRow(row);
    m_Templates->GetActiveFrame()->OnCommand(ID_EDIT_COPY);
    const std::string copied = QApplication::clipboard()->text().toStdString();
    // The list's seven rows and the selected row as the sample holds it.
    for (const char* expected : {"Number of Items     = 7", "PARAMETER INFO FOR SELECTED ITEM:",
                                 "View Entry          = /root/HMI/Menu/Protection/Set1/Prot_I1/I1_TMS",
                                 "Value Path          = /root/MDM/Prot_I1/Set/I1_TMS",
                                 "Set Number          = 1", "Value               = 0.10"})
        EXPECT_NE(copied.find(expected), std::string::npos) << expected << " in:\n" << copied;
    // Clearing takes the rows out of the open window, and the same control then reports an empty
    // list.
    m_Templates->GetActiveFrame()->OnCommand(ID_CLEAR_DISPLAYED_LIST);
    EXPECT_EQ(control.GetList().GetRowCount(), 0);
}

TEST_F(EditDialogsTest, ContextMenuOfANodeWithoutCurves)
{
    StartWithSample();
    // No chart view is registered in this test, so the menu has to end with Print, behind which
    // the other test finds the characteristic.
    CDeviceDataListCtrl& control = OpenList(FindItemStarting({"Device data items", "KSR-F400"}));
    const int row = RowOf(control.GetList(), "General trip");
    control.SelectRow(row);
    QMenu menu;
    const std::vector<std::string> texts = MenuTexts(control, menu, row);
    EXPECT_FALSE(Contains(texts, "&View Characteristic"));
    EXPECT_FALSE(Contains(texts, "View P&hase Vector"));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "&Print...");
}

} // namespace
