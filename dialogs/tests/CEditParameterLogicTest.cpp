// The value dialog without its window: the fill of every kind of value, the checks of the entered
// text, the change test, the store with the updates of the list, the adaptive sets, temperatures
// shown in Fahrenheit, direct control against a fake device client, and descriptors of a hostile
// model that never crash, loop or grow a text without bound.
#include "dialogs/CEditParameterLogic.h"
#include "DialogsFixture.h"

#include "CRecordingMessagePresenter.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace DialogsFixture;

// Each test gets its own model, host and message recorder. The usual path is Open() for a row,
// Shown() for the input the form would return, a change to one field of it, then OnOk() or
// OnNext(), with Value() reading the outcome back from the model.
class CEditParameterLogicTest : public ::testing::Test
{
protected:
    // A failed load is a fatal failure here, so the test body does not run on an empty model.
    void SetUp() override { ASSERT_TRUE(Load(m_Model)); }

    // The list of a node with the row of a name selected, and the dialog opened for an adaptive set.
    CEditParameterLogic& Open(const std::string& node, std::string_view name, int set = 0)
    {
        m_List = std::make_unique<CFakeValueList>(m_Model, node);
        m_List->Select(name);
        // Replacing m_Logic destroys the logic of an earlier Open(), so references to that logic
        // or to its form end here. Tests that open several rows finish with one form before they
        // open the next.
        m_Logic = std::make_unique<CEditParameterLogic>(*m_List, m_Host, set);
        m_Logic->FillFromSelectedRow();
        return *m_Logic;
    }

    // What the form shows, as the dialog would hand it back unchanged.
    dt_edit_input Shown() const
    {
        // The texts are copied, so a test may edit the input and hand it in while the form keeps
        // what it showed.
        const dt_edit_form& form = m_Logic->GetForm();
        dt_edit_input input;
        input.numericText = form.numericText;
        input.text = form.text;
        input.valueLabelText = form.valueLabelText;
        // A negative selectedItem means that no entry is chosen, and the combo text is then empty
        // instead of an access outside the items.
        input.comboText =
            form.selectedItem >= 0 ? form.items[static_cast<std::size_t>(form.selectedItem)] : "";
        input.numericDecimalsCount = form.decimals;
        return input;
    }

    // Reads from the model and not from the list row, so it proves that a value was really stored.
    // The check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    std::string Value(const std::string& path)
    {
        dt_parameter_info d;
        EXPECT_TRUE(m_Model.GetParameter(path, false, d, "0", ""));
        return d.value;
    }

    CDataModelToHMI m_Model;
    CFakeEditHost m_Host;
    CRecordingMessagePresenter m_Messages;
    std::unique_ptr<CFakeValueList> m_List;
    // Declared last and so destroyed first: ending the logic can still release the refresh hold on
    // m_Host, which must be alive at that point.
    std::unique_ptr<CEditParameterLogic> m_Logic;
};

// Runs one table over the rows of the node "General", so that the control, range text, shown
// value, enabling, icon and caption of a row are checked together.
TEST_F(CEditParameterLogicTest, FillOfEachKindOfValue)
{
    struct Case
    {
        const char* name;
        ValueControl control;
        const char* range;
        const char* shown; // numeric, text or value-label text; or the selected entry
        bool enabled;
        std::uint32_t icon;
    };
    const Case cases[] = {
        {"Delay", ValueControl::numeric, "Min/Max:\t0.00 ... 300.00 s\nStep:\t\t0.01 s", "1.00", true, 333},
        {"Offset", ValueControl::numeric, "-10.00 ... 10.00 A", "1.50", true, 333},
        {"Ratio", ValueControl::numeric, "0.000 ... 1.000 ", "0.500", true, 333},
        // The model finds a number without limits implausible.
        {"Free", ValueControl::numeric, "No range specified", "2.5", true, 336},
        {"Count", ValueControl::numeric, "No range specified", "16777217", true, 336},
        {"Name", ValueControl::text, "Max. text length: 20", "Feeder", true, 333},
        {"Note", ValueControl::text, "No text length limit", "", true, 333},
        {"Mode", ValueControl::selection, "Select a value from the drop down", "On", true, 333},
        {"Single", ValueControl::selection, "Select a value from the drop down", "Only", false, 333},
        {"Delay 2", ValueControl::valueLabel, "0.00 ... 60.00 s [Blocked]", "Blocked", true, 333},
        {"Switch", ValueControl::valueLabel, "0 ... 1  [Off; On; ]", "Off", true, 333},
        {"Locked", ValueControl::numeric, "0 ... 9 ", "3", false, 212},
        {"Spare", ValueControl::numeric, "0 ... 9 ", "2", false, 223},
    };
    for (const Case& c : cases)
    {
        const dt_edit_form& form = Open("General", c.name).GetForm();
        EXPECT_EQ(form.control, c.control) << c.name;
        EXPECT_EQ(form.rangeText, c.range) << c.name;
        // Picks the form field that belongs to the control. A selection reaches the last branch
        // and compares the text of the chosen entry, or an empty text if none is chosen.
        std::string shown = form.control == ValueControl::numeric      ? form.numericText
                            : form.control == ValueControl::text       ? form.text
                            : form.control == ValueControl::valueLabel ? form.valueLabelText
                            : form.selectedItem >= 0 ? form.items[static_cast<std::size_t>(form.selectedItem)]
                                                     : "";
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(form.controlEnabled, c.enabled) << c.name;
        EXPECT_EQ(form.icon, c.icon) << c.name;
        // Being disabled does not alone change the caption: "Single" is a disabled selection and
        // keeps "Edit Value", while the disabled numeric "Locked" gets "Display Details".
        EXPECT_EQ(form.caption,
                  c.enabled || c.control == ValueControl::selection ? "Edit Value" : "Display Details")
            << c.name;
    }
}

TEST_F(CEditParameterLogicTest, NumericLimitsStepsNotesAndNames)
{
    // The reference points into the logic of this Open(), so everything about "Delay" is checked
    // before "Offset" is opened.
    const dt_edit_form& delay = Open("General", "Delay").GetForm();
    EXPECT_EQ(delay.step, 0.01);
    EXPECT_FALSE(delay.allowNegative);
    EXPECT_EQ(delay.name, "Delay:");
    EXPECT_EQ(delay.help, "Delay of the stage.\r\nSecond line");
    EXPECT_TRUE(delay.accessShown);
    EXPECT_EQ(delay.accessName, "Level 2");
    EXPECT_TRUE(delay.note.empty());

    const dt_edit_form& offset = Open("General", "Offset").GetForm();
    // The step is 1 although the limits are written with two decimals; the step does not simply
    // follow the decimals here, unlike the 0.001 of "Ratio" with its three.
    EXPECT_EQ(offset.step, 1);
    EXPECT_TRUE(offset.allowNegative);
    EXPECT_EQ(offset.min, -10);
    EXPECT_FALSE(offset.accessShown);

    EXPECT_DOUBLE_EQ(Open("General", "Ratio").GetForm().step, 0.001);
    // "Count" has no limits of its own, so its lower bound is that of a signed 32-bit integer,
    // while "Free" below is bounded by FLOAT_SCALE.
    EXPECT_EQ(Open("General", "Count").GetForm().min, -2147483648.0);
    EXPECT_EQ(Open("General", "Free").GetForm().max, CNumEditRules::FLOAT_SCALE);
    EXPECT_EQ(Open("General", "Name").GetForm().maxLength, 20);
    EXPECT_EQ(Open("General", "Locked").GetForm().note, "Parameter value is locked.");
    EXPECT_EQ(Open("General", "Spare").GetForm().note, "Parameter is currently not relevant.");

    // The help of the chosen selection item follows the help of the value.
    CEditParameterLogic& mode = Open("General", "Mode");
    EXPECT_EQ(mode.FillHelpText("Off"),
              "(Mode)\r\n\r\nInformation on selected value:\r\nThe function is off.");
    // A text that matches no item adds nothing, not even the heading for the selected value.
    EXPECT_EQ(mode.FillHelpText("Maybe"), "(Mode)");
}

// Accepted input is normalised before it is stored: leading zeros go, missing digits are filled up
// to the decimals of the value, and a label becomes its number.
TEST_F(CEditParameterLogicTest, EnteredTextToStoredText)
{
    struct Case
    {
        const char* name;
        const char* entered;
        const char* stored;
        std::size_t messages; // the note on cut decimals
    };
    // For "Delay" with two decimals, ".5" becomes "0.50", and "1.23456" is cut to "1.23" with one
    // message. For "Switch", "oN" matches the label "On" whatever its case and is stored as "1",
    // the same as entering the number itself.
    const Case cases[] = {
        {"Delay", "0012.50", "12.50", 0}, {"Delay", ".5", "0.50", 0},
        {"Delay", "", "0.00", 0},         {"Delay", "000", "0.00", 0},
        {"Delay", "1.23456", "1.23", 1},  {"Turns", "0012", "12", 0},
        {"Switch", "oN", "1", 0},         {"Switch", "1", "1", 0},
        {"Name", "feeder", "feeder", 0},  {"Name", "", "", 0},
    };
    for (const Case& c : cases)
    {
        CEditParameterLogic& logic = Open("General", c.name);
        // The recorder lives for the whole test, so it is emptied to count only the messages of
        // this case.
        m_Messages.Clear();
        dt_edit_input input = Shown();
        // The text goes into the numeric, label and text fields alike, so the table needs no
        // column for the kind of control.
        input.numericText = input.valueLabelText = input.text = c.entered;
        ASSERT_TRUE(logic.OnOk(input)) << c.name << " " << c.entered;
        EXPECT_EQ(m_List->rows[static_cast<std::size_t>(m_List->selected)].value, c.stored) << c.name;
        EXPECT_EQ(m_Messages.Messages().size(), c.messages) << c.name << " " << c.entered;
        if (c.messages != 0)
        {
            EXPECT_EQ(m_Messages.Texts()[0], LoadString(IDS_TOO_MANY_DECIMALS));
        }
    }
    // The model is kept across the cases, so it now holds the result of the last one, the emptied
    // name.
    EXPECT_EQ(Value("Dev/Settings/Name"), "");
}

// A rejected input makes both OnOk and OnNext return false, names the field concerned, and leaves
// list, model and modified mark untouched.
TEST_F(CEditParameterLogicTest, RejectedInputKeepsTheDialogAndStoresNothing)
{
    struct Case
    {
        const char* name;
        const char* entered;
        const char* message;
    };
    // The cases cover text that is no number, numbers outside the range, and a fraction for an
    // integer. "Switch" refuses "5" as outside 0 to 1, and "maybe" because it is neither a label
    // nor a number.
    const Case cases[] = {
        {"Delay", "abc", "Please enter a number."},
        {"Delay", "301", "Please enter a number between 0.00 and 300.00."},
        {"Delay", "1.5-", "Please enter a number."},
        {"Turns", "12.5", "Please enter an integer."},
        {"Turns", "0", "Please enter an integer between 1 and 50000."},
        {"Switch", "5", "Please enter a number between 0 and 1."},
        {"Switch", "maybe", "Please enter a number."},
    };
    for (const Case& c : cases)
    {
        CEditParameterLogic& logic = Open("General", c.name);
        m_Messages.Clear();
        dt_edit_input input = Shown();
        input.numericText = input.valueLabelText = c.entered;
        EXPECT_FALSE(logic.OnOk(input)) << c.name << " " << c.entered;
        EXPECT_FALSE(logic.OnNext(input)) << c.name;
        // The message is expected twice, once from OnOk and once from OnNext, since each runs the
        // check itself.
        EXPECT_EQ(m_Messages.Texts(), (std::vector<std::string>{c.message, c.message})) << c.name;
        EXPECT_NE(logic.GetRejectedField(), EditField::none);
        EXPECT_TRUE(m_List->updatedRows.empty()) << c.name;
        EXPECT_EQ(m_Host.modifiedMarks, 0);
    }
    // Values without limits take any number (without a max text, without decimals).
    CEditParameterLogic& free = Open("General", "Free");
    dt_edit_input input = Shown();
    input.numericText = "-123456.7";
    EXPECT_TRUE(free.OnOk(input));
    // The decimals are cut and not rounded: -123456.7 is stored as -123456, where rounding would
    // give -123457.
    EXPECT_EQ(Value("Dev/Settings/Free"), "-123456");
}

TEST_F(CEditParameterLogicTest, UnchangedValuesAreNeitherStoredNorMarked)
{
    // Read and printed in double precision: 16777217 and 1234567.89 come back as they are.
    for (const char* name : {"Count", "Big", "Delay", "Mode", "Name", "Delay 2", "Ambient", "Level"})
    {
        CEditParameterLogic& logic = Open("General", name);
        dt_edit_input input = Shown();
        // OK succeeds on an unchanged value, so the dialog may close; only the store and the marks
        // are left out.
        ASSERT_TRUE(logic.OnOk(input)) << name;
        EXPECT_TRUE(m_List->updatedRows.empty()) << name;
    }
    // 1.50 for 1.5 is the same number; another case of a text is another text.
    CEditParameterLogic& offset = Open("General", "Offset");
    dt_edit_input input = Shown();
    input.numericText = "1.5";
    // Numbers are compared by value, so "1.5" against the stored "1.50" is no change and no row is
    // updated.
    offset.OnOk(input);
    EXPECT_TRUE(m_List->updatedRows.empty());
    EXPECT_EQ(m_Host.modifiedMarks, 0);

    CEditParameterLogic& name = Open("General", "Name");
    // The input has to be taken again after Open(), or it would still carry the fields of
    // "Offset".
    input = Shown();
    input.text = "FEEDER";
    name.OnOk(input);
    // Exactly one update, mark and refresh follow from one changed text. The list is new since
    // Open(), while the host has counted since the start of the test and so also covers the
    // unchanged values above.
    EXPECT_EQ(m_List->updatedRows.size(), 1u);
    EXPECT_EQ(m_Host.modifiedMarks, 1);
    EXPECT_EQ(m_List->otherWindowUpdates, 1);
    EXPECT_EQ(Value("Dev/Settings/Name"), "FEEDER");
}

TEST_F(CEditParameterLogicTest, TemperaturesAreShownCheckedAndStoredInOneUnit)
{
    // 40.0 °C shown as 104 °F, the range -20 to 70 °C as -4 to 158 °F.
    CEditParameterLogic& ambient = Open("General", "Ambient");
    EXPECT_EQ(ambient.GetForm().numericText, "104.0");
    EXPECT_EQ(ambient.GetForm().rangeText, "Min/Max:\t-4 ... 158 °F\nStep:\t\t0.1 °F");
    dt_edit_input input = Shown();
    // Just above the upper limit of 158 °F, so it is rejected; the same dialog then takes the next
    // input.
    input.numericText = "159";
    EXPECT_FALSE(ambient.OnOk(input));
    // 122 would exceed the limit of 70 if it were read as °C. It passes because it is checked as
    // °F, and (122 - 32) * 5 / 9 gives the stored 50.0.
    input.numericText = "122";
    EXPECT_TRUE(ambient.OnOk(input));
    EXPECT_EQ(Value("Dev/Settings/Ambient"), "50.0");

    // An integer temperature: 50 °C is 122 °F; 212 °F is stored as 100.
    CEditParameterLogic& level = Open("General", "Level");
    EXPECT_EQ(level.GetForm().numericText, "122");
    input = Shown();
    input.numericText = "212";
    EXPECT_TRUE(level.OnOk(input));
    EXPECT_EQ(Value("Dev/Settings/Level"), "100");
    // Two accepted changes give two marks; the rejected 159 added none.
    EXPECT_EQ(m_Host.modifiedMarks, 2);
}

// The value of an adaptive parameter is one text with its elements separated by spaces, and an
// edit must replace only the element of the opened set.
TEST_F(CEditParameterLogicTest, AdaptiveSetOnlyChangesItsElement)
{
    CEditParameterLogic& logic = Open("Protection", "Pickup", 2);
    m_List->editColumn = 3;
    const dt_edit_form& form = logic.GetForm();
    EXPECT_TRUE(form.adaptiveShown);
    EXPECT_EQ(form.adaptiveLabel, "AdaptSet 2:");
    EXPECT_EQ(form.adaptiveValue, "Cold load");
    EXPECT_EQ(form.numericText, "1.50");
    dt_edit_input input = Shown();
    input.numericText = "1.75";
    EXPECT_TRUE(logic.OnOk(input));
    // Set 2 is the third element, so 1.50 becomes 1.75 while 1.00 and 1.20 stay as they were.
    EXPECT_EQ(Value("Prot/Set/Pickup"), "1.00 1.20 1.75");

    // Opened from the default column: no adaptive label, element 0 changes.
    CEditParameterLogic& first = Open("Protection", "Pickup", 0);
    EXPECT_FALSE(first.GetForm().adaptiveShown);
    input = Shown();
    input.numericText = "0.90";
    EXPECT_TRUE(first.OnOk(input));
    // The 1.75 of the first edit is still there, so writing element 0 kept the rest of the text as
    // stored before.
    EXPECT_EQ(Value("Prot/Set/Pickup"), "0.90 1.20 1.75");
}

// Moves through the three rows of the node. The set given at opening stays in force for the whole
// dialog, but applies only to rows that have such an element.
TEST_F(CEditParameterLogicTest, NavigationWithoutWrapAndRowsWithFewerSets)
{
    CEditParameterLogic& logic = Open("Protection", "Pickup", 2);
    dt_edit_buttons buttons = logic.UpdateButtons("");
    EXPECT_FALSE(buttons.previous);
    EXPECT_TRUE(buttons.next);
    dt_edit_input input = Shown();
    // At the first row OnPrevious refuses instead of wrapping to the last one, in line with its
    // disabled button.
    EXPECT_FALSE(logic.OnPrevious(input));

    // The next row has no adaptive values: its own value is shown and stored.
    ASSERT_TRUE(logic.OnNext(input));
    EXPECT_EQ(m_List->selected, 1);
    EXPECT_FALSE(logic.GetForm().adaptiveShown);
    EXPECT_EQ(logic.GetForm().numericText, "2.00");
    input = Shown();
    input.numericText = "2.50";
    // OnNext stores the changed value of the current row before it moves on, so 2.50 is in the
    // model although OK was never pressed.
    ASSERT_TRUE(logic.OnNext(input));
    EXPECT_EQ(Value("Prot/Set/Plain"), "2.50");
    // Storing the plain row with set 2 open must not touch the adaptive value of its neighbour.
    EXPECT_EQ(Value("Prot/Set/Pickup"), "1.00 1.20 1.50");

    // The last row is the adaptive one again, with the set it was opened for.
    EXPECT_EQ(logic.GetForm().numericText, "1.50");
    buttons = logic.UpdateButtons("");
    EXPECT_TRUE(buttons.previous);
    EXPECT_FALSE(buttons.next);
    input = Shown();
    EXPECT_FALSE(logic.OnNext(input));
    EXPECT_EQ(m_List->selected, 2);

    // A row with fewer adaptive values than the opened set is shown with its default set.
    m_List->rows[2].adaptiveValues.resize(2);
    // The row was changed directly in the list, so the form has to be filled again to follow it.
    logic.FillFromSelectedRow();
    EXPECT_EQ(logic.GetRowSet(m_List->rows[2]), 0u);
    input = Shown();
    input.numericText = "1.10";
    EXPECT_TRUE(logic.OnOk(input));
    // Element 0 was written, and the third element survives in the model although the row listed
    // only two values.
    EXPECT_EQ(Value("Prot/Set/Pickup"), "1.10 1.20 1.50");
}

TEST_F(CEditParameterLogicTest, SelectionNamingNoItemBlocksTheButtons)
{
    CEditParameterLogic& logic = Open("General", "Mode");
    EXPECT_TRUE(logic.UpdateButtons("On").ok);
    // Leaving a row could store its value, so a text that names no item disables previous and next
    // as well as OK.
    const dt_edit_buttons blocked = logic.UpdateButtons("Maybe");
    EXPECT_FALSE(blocked.ok);
    EXPECT_FALSE(blocked.next);
    EXPECT_FALSE(blocked.previous);
    dt_edit_input input = Shown();
    input.comboText = "Off";
    EXPECT_TRUE(logic.OnOk(input));
    // What is stored is the value of the item, "off", and not its displayed text "Off".
    EXPECT_EQ(Value("Dev/Settings/Mode"), "off");
}

TEST_F(CEditParameterLogicTest, RefusedWriteIsReportedAndMarksNothing)
{
    CEditParameterLogic& logic = Open("General", "Delay");
    // A value the parameter document does not hold cannot be written.
    m_List->rows[0].valuePath += "Gone";
    dt_edit_input input = Shown();
    input.numericText = "2.00";
    m_Messages.Clear();
    // A refused write still returns true: the input itself was valid, so the dialog is not kept
    // open, and the user learns of the refusal from the message.
    EXPECT_TRUE(logic.OnOk(input));
    EXPECT_EQ(m_Host.modifiedMarks, 0);
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find("did not take"), std::string::npos);
    // The row shows the value it had.
    EXPECT_EQ(m_List->rows[0].value, "1.00");
    EXPECT_EQ(Value("Dev/Settings/Delay"), "1.00");
}

TEST_F(CEditParameterLogicTest, RefreshHoldEndsOnlyWhenTheDialogBeganIt)
{
    Open("General", "Delay");
    EXPECT_TRUE(m_Host.refreshHeld);
    // Destroying the logic is what ends the hold.
    m_Logic.reset();
    EXPECT_FALSE(m_Host.refreshHeld);
    EXPECT_EQ(m_Host.refreshEnds, 1);

    // The hold now exists before the dialog opens, so the dialog does not own it. Ending it on
    // close would resume refreshing while another holder still relies on it, hence the end count
    // stays at 1.
    m_Host.refreshHeld = true;
    Open("General", "Delay");
    m_Logic.reset();
    EXPECT_TRUE(m_Host.refreshHeld);
    EXPECT_EQ(m_Host.refreshEnds, 1);
}

TEST_F(CEditParameterLogicTest, MeasuredValueWhileNotConnected)
{
    CEditParameterLogic& logic = Open("Measured", "Current IL1");
    // The cell is written after Open() and the form filled again, which shows that a measured
    // value is taken from the text of the list cell.
    m_List->cells[{0, 1}] = "12.34";
    const dt_edit_form& form = logic.FillFromSelectedRow();
    EXPECT_EQ(form.numericText, "12.34");
    EXPECT_EQ(form.note, "Value enabled when connected to a device!");
    EXPECT_EQ(form.icon, CEditParameterLogic::ICON_MEASURED);
    EXPECT_EQ(form.caption, "Display Details");
    EXPECT_TRUE(form.rangeText.empty());
    EXPECT_FALSE(logic.UpdateButtons("").ok);
    dt_edit_input input = Shown();
    input.numericText = "abc";
    // A measured value is only displayed, so even "abc" is neither checked nor reported, and OK
    // just closes.
    EXPECT_TRUE(logic.OnOk(input));
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// A direct control passes three gates in order: the question to the user, the access request, and
// the device taking the value. The model changes only after all of them.
TEST_F(CEditParameterLogicTest, DirectControlGoesToTheDeviceAfterQuestionAndAccess)
{
    m_Host.connected = true;
    struct Case
    {
        std::vector<MessageAnswer> answers;
        bool grant;
        bool accept;
        std::size_t sent;
        const char* stored;
    };
    // The rows fail at no gate, the question, the access and the device in turn. In the last one
    // the value is sent once, yet the model keeps "idle" because the device did not accept it.
    const Case cases[] = {
        {{MessageAnswer::yes}, true, true, 1, "execute"},
        {{MessageAnswer::no}, true, true, 0, "idle"},
        {{MessageAnswer::yes}, false, true, 0, "idle"},
        {{MessageAnswer::yes}, true, false, 1, "idle"},
    };
    for (const Case& c : cases)
    {
        // The first case leaves "execute" in the model; loading again restores "idle" for the next
        // one.
        ASSERT_TRUE(Load(m_Model));
        m_Host.sentValues.clear();
        m_Host.accessRequests.clear();
        m_Host.grantAccess = c.grant;
        m_Host.acceptValue = c.accept;
        CEditParameterLogic& logic = Open("Measured", "Reset");
        EXPECT_EQ(logic.GetForm().icon, CEditParameterLogic::ICON_DIRECT_CONNECTED);
        EXPECT_EQ(logic.GetForm().caption, "Edit Value");
        for (const MessageAnswer answer : c.answers)
            m_Messages.QueueAnswer(answer);
        // Clear() has to drop the recorded messages but not the answer just queued, since OnOk()
        // below needs it for its question.
        m_Messages.Clear();
        dt_edit_input input = Shown();
        input.comboText = "Execute";
        EXPECT_TRUE(logic.OnOk(input));
        EXPECT_EQ(m_Messages.Texts().front(), "Execute this modification on the connected device?");
        ASSERT_EQ(m_Host.sentValues.size(), c.sent);
        if (c.sent != 0)
        {
            EXPECT_EQ(m_Host.sentValues[0],
                      (std::pair<std::string, std::string>{"Meas/Commands/Reset", "execute"}));
        }
        if (c.answers[0] == MessageAnswer::yes)
        {
            EXPECT_EQ(m_Host.accessRequests, std::vector<std::string>{"2"});
        }
        dt_parameter_info d;
        ASSERT_TRUE(m_Model.GetParameter("Meas/Commands/Reset", false, d, "0", ""));
        EXPECT_EQ(d.value, c.stored);
        // A command sent to the device is no edit of the parameter file, so nothing is marked as
        // modified even when it succeeds.
        EXPECT_EQ(m_Host.modifiedMarks, 0);
    }
}

TEST_F(CEditParameterLogicTest, PushButtonSendsTrueOnlyByExecuteImmediately)
{
    m_Host.connected = true;
    CEditParameterLogic& logic = Open("Measured", "Button");
    EXPECT_EQ(logic.GetForm().control, ValueControl::pushButton);
    EXPECT_TRUE(logic.GetForm().executeEnabled);
    dt_edit_input input = Shown();
    input.comboText = "Execute";
    EXPECT_TRUE(logic.OnOk(input));
    // OK must not trigger a push button, even with "Execute" as the combo text; only
    // OnExecuteImmediately() sends, and it sends "true" after the question is answered with yes.
    EXPECT_TRUE(m_Host.sentValues.empty());
    m_Messages.QueueAnswer(MessageAnswer::yes);
    logic.OnExecuteImmediately();
    EXPECT_EQ(m_Host.sentValues,
              (std::vector<std::pair<std::string, std::string>>{{"Meas/Commands/Button", "true"}}));

    // Not connected: shown only, and the button is disabled.
    m_Host.connected = false;
    CEditParameterLogic& offline = Open("Measured", "Reset");
    EXPECT_EQ(offline.GetForm().icon, CEditParameterLogic::ICON_DIRECT_NOT_CONNECTED);
    EXPECT_EQ(offline.GetForm().caption, "Display Details");
    EXPECT_FALSE(offline.UpdateButtons("Idle").ok);
    EXPECT_FALSE(Open("Measured", "Button").GetForm().executeEnabled);
}

TEST_F(CEditParameterLogicTest, OlderLineAndTml3slRules)
{
    // Set before Open(), because the decimals are worked out while the form is filled.
    m_Host.olderLine = true;
    // Four decimals for any max text with a point.
    EXPECT_EQ(Open("General", "Delay").GetForm().decimals, 4);
    // The maximum of "Turns", 50000, has no point, so the older line gives it no decimals, while
    // "Delay" with 300.00 gets four instead of two.
    EXPECT_EQ(Open("General", "Turns").GetForm().decimals, 0);

    m_Host.olderLine = false;
    m_Host.connected = true;
    m_Host.tml3sl = true;
    CEditParameterLogic& logic = Open("Measured", "Reset");
    m_Messages.QueueAnswer(MessageAnswer::yes);
    dt_edit_input input = Shown();
    input.comboText = "Execute";
    logic.OnOk(input);
    // With this flag set, a confirmed direct control also makes the list refresh its values, once.
    EXPECT_EQ(m_List->valueRefreshes, 1);
}

// Each case damages the descriptor in the row and runs fill and OK on it. The test asks for
// bounded sizes and a return from every call, not for particular results.
TEST_F(CEditParameterLogicTest, HostileDescriptorsStayBounded)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(dt_parameter_info&);
    };
    const Case cases[] = {
        {"huge max", [](dt_parameter_info& d) { d.max = "1" + std::string(5000, '0'); }},
        {"overflowing max",
         [](dt_parameter_info& d)
         {
             d.max = "1e999";
             d.min = "-1e999";
         }},
        {"names",
         [](dt_parameter_info& d)
         {
             d.max = "inf";
             d.min = "nan";
             d.step = "nan";
         }},
        {"zero step", [](dt_parameter_info& d) { d.step = "0"; }},
        {"negative step", [](dt_parameter_info& d) { d.step = "-1e308"; }},
        {"decimals", [](dt_parameter_info& d) { d.decimals = 1'000'000; }},
        {"negative decimals", [](dt_parameter_info& d) { d.decimals = -7; }},
        {"length",
         [](dt_parameter_info& d)
         {
             d.type = "string";
             d.length = "99999999999999";
         }},
        {"negative length",
         [](dt_parameter_info& d)
         {
             d.type = "string";
             d.length = "-5";
         }},
        {"labels",
         [](dt_parameter_info& d) {
             // Listing all 10000 labels of 100 characters would take over a million characters, so
             // the limit of 20000 on the range text below fails unless the list is cut short.
             d.valueLabels.assign(10000, {"1e400", std::string(100, 'x')});
         }},
        {"selection",
         [](dt_parameter_info& d)
         {
             d.type = "selection";
             d.selection.items.assign(2000, {"v", "", "", "", "", false});
             d.adaptiveValues.clear();
         }},
        {"adaptive without sets",
         [](dt_parameter_info& d)
         {
             d.adaptiveValues.clear();
             d.adaptive = true;
         }},
        {"value", [](dt_parameter_info& d) { d.value = std::string(100000, '9'); }},
    };
    for (const Case& c : cases)
    {
        // "Pickup" has the elements 0 to 2, so set 7 lies beyond them and also tests the fallback
        // for a set the row does not have.
        for (const int set : {0, 2, 7})
        {
            CEditParameterLogic& logic = Open("Protection", "Pickup", set);
            // The change is made to the row after Open(), so the descriptor reaches the logic
            // directly, without the model checking it; the fill below then works on it.
            c.change(m_List->rows[0]);
            const dt_edit_form& form = logic.FillFromSelectedRow();
            EXPECT_LT(form.rangeText.size(), 20000u) << c.name;
            EXPECT_LT(form.numericText.size(), 400u) << c.name;
            EXPECT_LE(form.maxLength, CEditParameterLogic::UNLIMITED_TEXT) << c.name;
            EXPECT_LE(form.decimals, CNumEditRules::MAX_DECIMALS) << c.name;
            for (const char* entered :
                 {"1e999", "-", "12345678901234567890123", "0.000000000000000000000001"})
            {
                dt_edit_input input = Shown();
                input.numericText = input.valueLabelText = input.text = entered;
                // The result is ignored, as either acceptance or rejection is fine. The inputs are
                // a number beyond the range of a double, a lone sign, many digits and many
                // decimals.
                logic.OnOk(input);
                // The bound leaves room for the case "value", whose row already holds 100000
                // characters and may keep them when the input is rejected.
                EXPECT_LT(m_List->rows[0].value.size(), 100001u) << c.name;
            }
        }
    }
}

} // namespace
