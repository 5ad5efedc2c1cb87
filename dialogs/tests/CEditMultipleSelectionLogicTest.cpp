// The multiple-assignment dialog without its window, on the DDI entry "General trip" of the sample
// relay: the lists at opening, sequences of Add and Remove with the selections they leave, and OK
// writing the difference once; and the difference found through hash sets.
#include "dialogs/CEditMultipleSelectionLogic.h"
#include "DialogsFixture.h"

#include "CRecordingMessagePresenter.h"
#include "SampleParameterDocument.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace DialogsFixture;

std::string Name(const dt_value_entry& entry)
{
    return entry.path.substr(entry.path.rfind('/') + 1);
}

// The sample model, refusing assignments when asked to.
class CRefusingModel : public CDataModelToHMI
{
public:
    bool SetDdiAssignment(std::string_view entryRef, const std::vector<dt_value_entry>& assign,
                          const std::vector<dt_value_entry>& release) override
    {
        ++writes;
        return !refuse && CDataModelToHMI::SetDdiAssignment(entryRef, assign, release);
    }

    bool refuse = false;
    int writes = 0;
};

class CEditMultipleSelectionLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string model = SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm");
        dt_load_result result;
        ASSERT_TRUE(m_Model.LoadDeviceModel(model, result)) << result.text;
        m_Model.LoadLanguageModel(SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm_L_ENG"));
        ASSERT_TRUE(m_Model.GenerateParameterFile("dialogs tests", "2026-12-17", 0));
        m_List = std::make_unique<CFakeValueList>(m_Model, "Signals/Device");
        m_List->Select("General trip");
        m_Logic = std::make_unique<CEditMultipleSelectionLogic>(*m_List, m_Host);
        m_Logic->Init();
    }

    std::vector<std::string> Available() const
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < m_Logic->GetAvailableCount(); ++i)
            names.push_back(Name(m_Logic->GetAvailable(i)));
        return names;
    }
    std::vector<std::string> Added() const
    {
        std::vector<std::string> names;
        for (const dt_value_entry& entry : m_Logic->GetAdded())
            names.push_back(Name(entry));
        return names;
    }
    std::string Source(const std::string& output)
    {
        std::string value;
        m_Model.GetParameterValue("Device/Routing/" + output + "_Source", false, value, "0");
        return value;
    }

    CRefusingModel m_Model;
    CFakeEditHost m_Host;
    CRecordingMessagePresenter m_Messages;
    std::unique_ptr<CFakeValueList> m_List;
    std::unique_ptr<CEditMultipleSelectionLogic> m_Logic;
};

TEST_F(CEditMultipleSelectionLogicTest, ListsAtOpening)
{
    EXPECT_EQ(m_Logic->GetValueName(), "General trip");
    EXPECT_EQ(Added(), std::vector<std::string>{"K1"});
    EXPECT_EQ(Available().size(), 13u);
    EXPECT_EQ(Available().front(), "K2");
    EXPECT_EQ(m_Logic->GetAvailableSelection(), 0);
    EXPECT_FALSE(m_Logic->CanConfirm());
    EXPECT_TRUE(m_Host.refreshHeld);
}

TEST_F(CEditMultipleSelectionLogicTest, AddAndRemoveSequences)
{
    // Add K2 and K3 (the selection stays at the first place), then remove K1.
    m_Logic->OnAdd();
    m_Logic->OnAdd();
    EXPECT_EQ(Added(), (std::vector<std::string>{"K1", "K2", "K3"}));
    EXPECT_EQ(Available().front(), "K4");
    EXPECT_TRUE(m_Logic->CanConfirm());
    // Removing the second of three selects the former third.
    m_Logic->SelectAdded(1);
    m_Logic->OnRemove();
    EXPECT_EQ(Added(), (std::vector<std::string>{"K1", "K3"}));
    EXPECT_EQ(m_Logic->GetAddedSelection(), 1);
    // K2 is back in its place of the model's order.
    EXPECT_EQ(Available().front(), "K2");
    // Removing the last entry selects the first.
    m_Logic->OnRemove();
    EXPECT_EQ(Added(), std::vector<std::string>{"K1"});
    EXPECT_EQ(m_Logic->GetAddedSelection(), 0);

    // Adding every available entry empties the list and disables Add.
    while (m_Logic->CanAdd())
        m_Logic->OnAdd();
    EXPECT_EQ(m_Logic->GetAvailableCount(), 0u);
    EXPECT_EQ(m_Logic->GetAvailableSelection(), -1);
    EXPECT_EQ(Added().size(), 14u);
}

TEST_F(CEditMultipleSelectionLogicTest, OkWritesTheDifferenceOnce)
{
    m_Logic->SelectAvailable(1); // K3
    m_Logic->OnAdd();
    m_Logic->SelectAdded(0); // K1
    m_Logic->OnRemove();
    m_Logic->OnOk();
    m_Logic->AfterClose();
    EXPECT_EQ(Source("K3"), "GeneralTrip");
    EXPECT_EQ(Source("K1"), "none");
    EXPECT_EQ(Source("K2"), "none");
    EXPECT_EQ(m_Host.modifiedMarks, 1);
    EXPECT_EQ(m_List->nodeMarks, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(m_List->updatedRows, std::vector<int>{m_List->selected});
    EXPECT_EQ(m_List->otherWindowUpdates, 1);
    // The row shows the new assignment.
    const dt_parameter_info& row = m_List->rows[static_cast<std::size_t>(m_List->selected)];
    ASSERT_EQ(row.ddiAssigned.size(), 1u);
    EXPECT_EQ(Name(row.ddiAssigned[0]), "K3");
}

TEST_F(CEditMultipleSelectionLogicTest, RefusedAssignmentIsReportedAndMarksNothing)
{
    m_Model.refuse = true;
    m_Logic->OnAdd(); // K2
    m_Logic->OnOk();
    m_Logic->AfterClose();
    EXPECT_EQ(m_Model.writes, 1);
    ASSERT_EQ(m_Messages.Messages().size(), 1u);
    EXPECT_EQ(m_Messages.Texts()[0], "The device model did not take the assignments of \"General trip\". The "
                                     "list shows the ones it holds.");
    EXPECT_EQ(m_Messages.Messages()[0].icon, MessageIcon::error);
    EXPECT_EQ(m_Host.modifiedMarks, 0);
    EXPECT_TRUE(m_List->nodeMarks.empty());
    // The row shows what the model holds; the other windows are refreshed as after any OK.
    EXPECT_EQ(m_List->updatedRows, std::vector<int>{m_List->selected});
    const dt_parameter_info& row = m_List->rows[static_cast<std::size_t>(m_List->selected)];
    ASSERT_EQ(row.ddiAssigned.size(), 1u);
    EXPECT_EQ(Name(row.ddiAssigned[0]), "K1");
    EXPECT_EQ(Source("K2"), "none");
    EXPECT_EQ(m_List->otherWindowUpdates, 1);
}

TEST_F(CEditMultipleSelectionLogicTest, AddThenRemoveWritesNothing)
{
    m_Logic->OnAdd();
    m_Logic->SelectAdded(1);
    m_Logic->OnRemove();
    ASSERT_TRUE(m_Logic->CanConfirm());
    m_Logic->OnOk();
    m_Logic->AfterClose();
    EXPECT_EQ(m_Host.modifiedMarks, 0);
    EXPECT_TRUE(m_List->updatedRows.empty());
    EXPECT_EQ(m_List->otherWindowUpdates, 1);
    EXPECT_EQ(Source("K1"), "GeneralTrip");
}

TEST_F(CEditMultipleSelectionLogicTest, RemovingEveryAssignmentReleasesThemAll)
{
    m_Logic->SelectAdded(0);
    m_Logic->OnRemove();
    m_Logic->OnOk();
    EXPECT_EQ(Source("K1"), "none");
    EXPECT_EQ(m_Host.modifiedMarks, 1);
}

TEST_F(CEditMultipleSelectionLogicTest, DifferenceOfSequences)
{
    const auto entry = [](const char* name) { return dt_value_entry{name, "v", "0"}; };
    using Places = std::vector<std::size_t>;
    struct Case
    {
        std::vector<dt_value_entry> added, addable, assigned;
        Places assign, release;
    };
    const Case cases[] = {
        // An entry assigned before, removed and added again, is neither added nor removed.
        {{entry("a"), entry("b")}, {entry("b"), entry("c")}, {entry("a")}, {1}, {}},
        {{}, {entry("b")}, {entry("a"), entry("c")}, {}, {0, 1}},
        {{entry("c"), entry("b")}, {entry("b"), entry("c")}, {}, {0, 1}, {}},
        // The same path with another value or list text is another entry.
        {{dt_value_entry{"a", "w", "0"}}, {}, {entry("a")}, {}, {0}},
        {{dt_value_entry{"a", "v", "1"}}, {entry("a")}, {}, {}, {}},
        // Both copies of an entry the added list still holds are kept.
        {{entry("a")}, {}, {entry("a"), entry("b"), entry("a")}, {}, {1}},
    };
    for (const Case& c : cases)
    {
        dt_assignment_difference difference;
        CEditMultipleSelectionLogic::GetDifference(c.added, c.addable, c.assigned, difference);
        EXPECT_EQ(difference.assign, c.assign);
        EXPECT_EQ(difference.release, c.release);
    }

    // Lists long enough that the index wraps around its table and entries share slots.
    std::vector<dt_value_entry> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back({"/root/Out" + std::to_string(i), "v", "0"});
    const std::vector<dt_value_entry> addable(many.begin() + 1000, many.end());
    const std::vector<dt_value_entry> assigned(many.begin(), many.begin() + 1000);
    std::vector<dt_value_entry> added(many.begin() + 500, many.begin() + 1500);
    dt_assignment_difference difference;
    CEditMultipleSelectionLogic::GetDifference(added, addable, assigned, difference);
    ASSERT_EQ(difference.assign.size(), 500u);
    EXPECT_EQ(difference.assign.front(), 500u);
    EXPECT_EQ(difference.assign.back(), 999u);
    ASSERT_EQ(difference.release.size(), 500u);
    EXPECT_EQ(difference.release.back(), 499u);
}

} // namespace
