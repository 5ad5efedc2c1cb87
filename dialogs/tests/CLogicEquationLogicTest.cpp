/*
 * Tests the logic behind an equation dialog against a real data model loaded from fixture text,
 * with a fake list and a fake host around it. Open builds model, list and logic in that order and
 * reads the equation; a test then edits the fields directly, as controls would, and calls
 * GetDrawing, ValidateDelay or Write. Results are checked in the fields, in the list of written
 * fields, and in the model, which Value reads without going through Write. Open may be called
 * again within one test and then replaces the three objects.
 */
#include "dialogs/CLogicEquationLogic.h"

#include "CRecordingMessagePresenter.h"
#include "DialogsFixture.h"
#include "EquationFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DialogsFixture;

namespace
{

class LogicEquationTest : public ::testing::Test
{
protected:
    // False means either that the model did not load, and then no list or logic is built, or that
    // ReadEquation refused the equation.
    bool Open(const std::string& model = EquationFixture::Model())
    {
        m_Model = std::make_unique<CDataModelToHMI>();
        if (!Load(*m_Model, model))
            return false;
        m_List = std::make_unique<CFakeValueList>(*m_Model, std::string(EquationFixture::NODE));
        m_Logic = std::make_unique<CLogicEquationLogic>(
            *m_List, m_Host, m_Model->GetMenuTreeRoot() + "/" + std::string(EquationFixture::NODE));
        return m_Logic->ReadEquation();
    }
    // Finds a parameter next to the gate: the gate's path is cut at its last slash and the name
    // appended, so "GateInputs/Gate_In3" reaches one level further down. It needs a successful
    // Open, because the path comes from the field.
    std::string Value(const std::string& name)
    {
        std::string value;
        m_Model->GetParameterValue(
            m_Logic->Field(EQ_GATE).path.substr(0, m_Logic->Field(EQ_GATE).path.rfind('/')) + "/" + name,
            true, value, "0");
        return value;
    }

    // Members are destroyed in reverse order, so the logic goes first, while the host whose
    // refreshHeld it resets still exists.
    CFakeEditHost m_Host;
    std::unique_ptr<CDataModelToHMI> m_Model;
    std::unique_ptr<CFakeValueList> m_List;
    std::unique_ptr<CLogicEquationLogic> m_Logic;
};

} // namespace

TEST_F(LogicEquationTest, ReadsEveryControlFromTheListRows)
{
    ASSERT_TRUE(Open());
    EXPECT_TRUE(m_Host.refreshHeld);
    const dt_equation_field& gate = m_Logic->Field(EQ_GATE);
    EXPECT_EQ(gate.itemValues, (std::vector<std::string>{"and", "or", "nand", "nor"}));
    EXPECT_EQ(gate.index, 0);
    EXPECT_EQ(m_Logic->Field(EQ_INPUT1).label, "Input 1");
    EXPECT_EQ(m_Logic->Field(EQ_INPUT1).index, 1);
    // Index 0 means that nothing is assigned to the input; the drawing test relies on the same
    // meaning.
    EXPECT_EQ(m_Logic->Field(EQ_INPUT3).index, 0);
    EXPECT_TRUE(m_Logic->Field(EQ_INVERTER2).checkBox);
    EXPECT_TRUE(m_Logic->Field(EQ_INVERTER2).checked);
    EXPECT_FALSE(m_Logic->Field(EQ_INVERTER1).checked);
    const dt_equation_field& on = m_Logic->Field(EQ_DELAY_ON);
    EXPECT_EQ(on.decimals, 2);
    EXPECT_DOUBLE_EQ(on.spinMax, 60.0);
    EXPECT_DOUBLE_EQ(on.step, 0.01);
    EXPECT_FALSE(on.allowNegative);
    EXPECT_EQ(m_Logic->GetOutputNames()[0], "LE1 gate");
    EXPECT_EQ(m_Logic->GetOutputNames()[3], "LE1 not Q");
    // The logic holds the refresh for as long as it lives, so destroying it has to release it.
    m_Logic.reset();
    EXPECT_FALSE(m_Host.refreshHeld);
}

TEST_F(LogicEquationTest, DrawingFollowsGateInputsTimerAndLatch)
{
    ASSERT_TRUE(Open());
    struct Case
    {
        int gate;
        std::array<int, 4> inputs;
        const char* on;
        int reset;
        std::uint32_t symbol, output;
        const char* marker; // the text at unassigned inputs
        bool timer, latch;
    };
    // Gates 0 and 2 share the AND symbol, 1 and 3 the OR symbol, and the negated ones differ in
    // the output picture. An unassigned input shows the value that leaves the gate's result alone,
    // "1" for AND and "0" for OR, but the AND with no input assigned expects "0". A delay of 0.5
    // activates the timer with reset index 0; with reset index 1 the latch is expected instead.
    const Case cases[] = {
        {0,
         {1, 2, 0, 0},
         "0",
         0,
         CLogicEquationLogic::ICON_AND,
         CLogicEquationLogic::ICON_STUB,
         "1",
         false,
         false},
        {1,
         {1, 2, 0, 0},
         "0.5",
         0,
         CLogicEquationLogic::ICON_OR,
         CLogicEquationLogic::ICON_STUB,
         "0",
         true,
         false},
        {0,
         {0, 0, 0, 0},
         "0.5",
         1,
         CLogicEquationLogic::ICON_AND,
         CLogicEquationLogic::ICON_STUB,
         "0",
         false,
         true},
        {2,
         {3, 0, 0, 0},
         "abc",
         2,
         CLogicEquationLogic::ICON_AND,
         CLogicEquationLogic::ICON_NEGATION,
         "1",
         false,
         true},
        {3,
         {0, 1, 0, 0},
         "1",
         0,
         CLogicEquationLogic::ICON_OR,
         CLogicEquationLogic::ICON_NEGATION,
         "0",
         true,
         false},
        // A gate index beyond 3 leaves the pictures as they are.
        {7, {1, 0, 0, 0}, "0", 0, 0, 0, "0", false, false},
    };
    for (const Case& c : cases)
    {
        // Each case overwrites all the fields it names, so none depends on the one before.
        // GetDrawing works from the fields as they stand, without a Write.
        m_Logic->Field(EQ_GATE).index = c.gate;
        // The addition relies on the four input ids being consecutive.
        for (int i = 0; i < 4; ++i)
            m_Logic->Field(EQ_INPUT1 + i).index = c.inputs[static_cast<std::size_t>(i)];
        m_Logic->Field(EQ_DELAY_ON).text = c.on;
        m_Logic->Field(EQ_RESET).index = c.reset;
        const dt_equation_drawing d = m_Logic->GetDrawing();
        SCOPED_TRACE(testing::Message() << "gate " << c.gate << " delay " << c.on);
        EXPECT_EQ(d.gateSymbol, c.symbol);
        EXPECT_EQ(d.gateOutput, c.output);
        for (std::size_t i = 0; i < 4; ++i)
        {
            EXPECT_EQ(d.markerShown[i], c.inputs[i] == 0);
            EXPECT_EQ(d.inputActive[i], c.inputs[i] != 0);
            EXPECT_EQ(d.inverterEnabled[i], c.inputs[i] != 0);
            if (c.inputs[i] == 0)
            {
                EXPECT_EQ(d.markerText[i], c.marker);
            }
        }
        EXPECT_EQ(d.timerActive, c.timer);
        EXPECT_EQ(d.latchActive, c.latch);
    }
}

TEST_F(LogicEquationTest, ValidateDelayCutsDecimalsAndChecksTheRange)
{
    struct Case
    {
        const char* attributes;
        const char* typed;
        bool accepted;
        const char* text;    // the field afterwards
        const char* message; // empty: none
    };
    // The way the limits are written sets the number of decimals: "0.00" cuts 0.125 to 0.12 with a
    // message, while "0" lets all three digits through. An accepted text is tidied, .5 to 0.5, 007
    // to 7 and an empty one to 0; a refused one stays as typed. Integers refuse a fraction instead
    // of cutting it.
    const Case cases[] = {
        {R"(type="float" min="0.00" max="60.00")", ".5", true, "0.5", ""},
        {R"(type="float" min="0.00" max="60.00")", "007", true, "7", ""},
        {R"(type="float" min="0.00" max="60.00")", "", true, "0", ""},
        {R"(type="float" min="0.00" max="60.00")", "0.125", true, "0.12",
         "Too many decimal places. Some decimal places were cut!"},
        {R"(type="float" min="0" max="60")", "0.125", true, "0.125", ""},
        {R"(type="float" min="0.00" max="60.00")", "61", false, "61",
         "Please enter a number between 0.00 and 60.00."},
        {R"(type="float" min="0.00" max="60.00")", "abc", false, "abc", "Please enter a number."},
        // Without limits there is no range: any number passes, not only 0.
        {R"(type="float")", "12.5", true, "12.5", ""},
        {R"(type="integer" min="0" max="100")", "101", false, "101",
         "Please enter an integer between 0 and 100."},
        {R"(type="integer" min="0" max="100")", "1.5", false, "1.5", "Please enter an integer."},
        {R"(type="integer")", "5000", true, "5000", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.attributes) + " " + c.typed);
        ASSERT_TRUE(Open(EquationFixture::Model(c.attributes)));
        // A new presenter per case keeps the texts compared below to this case's own.
        CRecordingMessagePresenter messages;
        m_Logic->Field(EQ_DELAY_ON).text = c.typed;
        EXPECT_EQ(m_Logic->ValidateDelay(EQ_DELAY_ON), c.accepted);
        EXPECT_EQ(m_Logic->Field(EQ_DELAY_ON).text, c.text);
        if (*c.message != 0)
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(messages.Texts().empty());
    }
}

TEST_F(LogicEquationTest, OkWritesTheChangedValuesInOrder)
{
    ASSERT_TRUE(Open());
    // Nothing changed: nothing written, nothing marked.
    ASSERT_TRUE(m_Logic->Write());
    EXPECT_TRUE(m_Logic->GetWrittenFields().empty());
    EXPECT_EQ(m_Host.modifiedMarks, 0);

    // Edited from the last field to the first, while the expected list runs in field order, so the
    // order of writing cannot come from the order of editing.
    m_Logic->Field(EQ_DELAY_OFF).text = ".25";
    m_Logic->Field(EQ_RESET).index = 3;
    m_Logic->Field(EQ_INVERTER4).checked = true;
    m_Logic->Field(EQ_INPUT3).index = 3;
    m_Logic->Field(EQ_GATE).index = 1;
    ASSERT_TRUE(m_Logic->Write());
    EXPECT_EQ(m_Logic->GetWrittenFields(),
              (std::vector<int>{EQ_GATE, EQ_INPUT3, EQ_INVERTER4, EQ_RESET, EQ_DELAY_OFF}));
    // Five values are written, but the host is marked once for the whole Write.
    EXPECT_EQ(m_Host.modifiedMarks, 1);
    EXPECT_EQ(Value("LogicGate"), "or");
    EXPECT_EQ(Value("GateInputs/Gate_In3"), "trip");
    EXPECT_EQ(Value("GateInputs/Inverter_In4"), "true");
    EXPECT_EQ(Value("Latch_ResetIn"), "trip");
    EXPECT_EQ(Value("TimerDelayOFF"), "0.25");
}

TEST_F(LogicEquationTest, AFloatOfTheSameValueIsNoChangeAndARefusedWriteMarksNothing)
{
    ASSERT_TRUE(Open());
    // Floats are compared with the stored value as numbers, so another notation of zero is no
    // change.
    m_Logic->Field(EQ_DELAY_ON).text = "0.0";
    ASSERT_TRUE(m_Logic->Write());
    EXPECT_TRUE(m_Logic->GetWrittenFields().empty());
    // A value the parameter document has no place for is refused by the model.
    m_Logic->Field(EQ_INPUT1).index = 2;
    // The altered path names no parameter, so the model turns the write down.
    m_List->rows[static_cast<std::size_t>(m_Logic->Field(EQ_INPUT1).row)].valuePath += "_Gone";
    // Write still returns true and lists the field, so neither shows that a value arrived; the old
    // value in the model and the absent mark tell that it did not.
    ASSERT_TRUE(m_Logic->Write());
    EXPECT_EQ(m_Logic->GetWrittenFields(), std::vector<int>{EQ_INPUT1});
    EXPECT_EQ(Value("GateInputs/Gate_In1"), "bi1");
    EXPECT_EQ(m_Host.modifiedMarks, 0);
}

TEST_F(LogicEquationTest, HostileDescriptorsAreRefusedOrBounded)
{
    // The list runs from the parameter's min item to its max item.
    std::string manyItems = "<and shortText=\"AND\"/>";
    for (int i = 0; i < 10'000; ++i)
        manyItems += "<g" + std::to_string(i) + " shortText=\"G\"/>";
    // Together with "and" and "nor" this makes 10,002 items, and the case using them expects the
    // equation to be refused.
    manyItems += "<nor shortText=\"NOR\"/>";
    // Ten thousand nines serve twice: behind "0." they ask for far more decimals than the bound of
    // 20, and as a step they exceed what a double can hold.
    const std::string digits(10'000, '9');
    struct Case
    {
        std::string model;
        bool read;
    };
    const Case cases[] = {
        {EquationFixture::Model(R"(type="float" min="0.00" max="60.00")", "<and shortText=\"AND\"/>", false),
         false},
        {EquationFixture::Model(R"(type="string")"), false},
        {EquationFixture::Model(R"(type="selection" ref="SelectionLists/Bool")"), false},
        {EquationFixture::Model(R"(type="float" min="0.00" max="60.00")", ""), true},
        {EquationFixture::Model(R"(type="float" min="0.00" max="60.00")", manyItems), false},
        {EquationFixture::Model(R"(type="float" min="abc" max="1e999" step="nan")"), true},
        {EquationFixture::Model(R"(type="float" min="" max="" step="")"), true},
        {EquationFixture::Model(R"(type="float" min="-1" max="0.)" + digits + R"(" step=")" + digits + "\""),
         true},
    };
    for (const Case& c : cases)
    {
        // The trace shows 80 characters from the delay's descriptor, as a whole model may hold
        // thousands of items. The name must occur in the text, or substr throws.
        SCOPED_TRACE(c.model.substr(c.model.find("TimerDelayON"), 80));
        CRecordingMessagePresenter messages;
        ASSERT_EQ(Open(c.model), c.read);
        if (!c.read)
            continue;
        const dt_equation_field& on = m_Logic->Field(EQ_DELAY_ON);
        // Limits such as nan, 1e999 or an empty text must still end as finite numbers, since
        // comparisons with NaN are false whatever the value.
        EXPECT_TRUE(std::isfinite(on.spinMin));
        EXPECT_TRUE(std::isfinite(on.spinMax));
        EXPECT_TRUE(std::isfinite(on.step));
        EXPECT_LE(on.decimals, 20);
        // Called just to run through with these descriptors; no particular picture is expected.
        const dt_equation_drawing d = m_Logic->GetDrawing();
        (void)d;
        m_Logic->Field(EQ_DELAY_ON).text = "1";
        m_Logic->Write();
    }
}
