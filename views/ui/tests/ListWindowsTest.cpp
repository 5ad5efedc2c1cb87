// The value-list windows of the sample parameter file without a device: opening a node from the
// tree and activating its open window, the columns of an adaptive list, the marks a modified value
// gives the rows and the tree, a save with a list active, and the nodes that open no list.
#include "ViewsUiTestSupport.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolBar>

#include <algorithm>

namespace
{

const char* const PICKUP = "I> - ANSI 50/51";

class ListWindowsTest : public ViewsFrameTest
{
protected:
    void StartWithSample()
    {
        m_File = CopyOfSample();
        ASSERT_TRUE(Start({"/file:" + m_File.string()}));
        // The sample holds implausible values on purpose: the program says so at the start.
        m_Messages.Clear();
    }

    // The images of every cell of a list, row by row.
    static std::vector<int> Images(const CDeviceDataList& list)
    {
        std::vector<int> images;
        for (int row = 0; row < list.GetRowCount(); ++row)
            for (int column = 0; column < list.GetColumnCount(); ++column)
                images.push_back(list.GetCell(row, column).image);
        return images;
    }
    static bool HasModifiedImage(const CDeviceDataList& list)
    {
        const std::vector<int> images = Images(list);
        return std::find(images.begin(), images.end(), CDeviceDataList::IMAGE_MODIFIED) != images.end();
    }

    // Changes the time multiplier of I> in the first set through the list node of the tree.
    int ModifyPickup()
    {
        const int pickup = FindItem({PROTECTION, "Parameter set 1", PICKUP});
        EXPECT_TRUE(m_App->GetModel()->SetParameter("0.20", "/root/MDM/Prot_I1/Set/I1_TMS", "1",
                                                    Tree().GetItemData(pickup)->GetPath(), ""));
        m_App->SetParametersModified();
        return pickup;
    }

    std::uint8_t Mark(int item) const { return m_Frame->GetTreeBar()->GetModel().GetMarks().GetState(item); }

    std::filesystem::path m_File;
};

TEST_F(ListWindowsTest, ADoubleClickOpensTheListOfANodeAndASecondActivatesIt)
{
    StartWithSample();
    const int pickup = FindItem({PROTECTION, "Parameter set 1", PICKUP});
    DoubleClick(pickup);
    ASSERT_EQ(m_Templates->GetDocumentCount(), 1u);
    CViewListCtrlData* view = ActiveList();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTreeItem(), pickup);
    CMDIChildFrame* frame = m_Templates->GetActiveFrame();
    EXPECT_EQ(frame->windowTitle().toStdString(),
              "Protection - Protection functions and parameter sets/Parameter set 1/I> - ANSI 50/51");
    EXPECT_FALSE(frame->windowIcon().isNull());

    // Both adaptive sets are in use: a column each after the default set's.
    const CDeviceDataList& list = view->GetList();
    const std::vector<std::string> titles = ColumnTitles(list);
    ASSERT_GE(titles.size(), 4u);
    EXPECT_EQ(titles[0], "Name");
    EXPECT_EQ(titles[1], "DefaultSet");
    EXPECT_EQ(titles[2].rfind("1: ", 0), 0u) << titles[2];
    EXPECT_EQ(titles[3].rfind("2: ", 0), 0u) << titles[3];
    EXPECT_EQ(titles.back(), "Unit");
    EXPECT_GT(list.GetRowCount(), 0);
    EXPECT_EQ(view->GetListCtrl().GetSelectedRow(), 0);
    // The list shows what it holds: every row and column, fitted widths, grid lines.
    const CDeviceDataListCtrl& control = view->GetListCtrl();
    EXPECT_EQ(control.model()->rowCount(), list.GetRowCount());
    EXPECT_EQ(control.model()->columnCount(), list.GetColumnCount());
    EXPECT_TRUE(control.showGrid());
    for (int column = 0; column < list.GetColumnCount(); ++column)
        EXPECT_EQ(control.columnWidth(column), list.GetColumn(column).width) << column;

    // The toolbar of a parameter list: Modify Parameters and the print.
    std::vector<std::uint32_t> buttons;
    for (QAction* action : frame->GetToolBar()->actions())
        if (!action->isSeparator())
            buttons.push_back(action->data().toUInt());
    EXPECT_EQ(buttons, (std::vector<std::uint32_t>{ID_MODIFY_PARAMETERS, ID_FILE_PRINT}));

    // The same node again: its window comes to the front, no second one opens.
    DoubleClick(FindItem({PROTECTION, "Parameter set 2", PICKUP}));
    ASSERT_EQ(m_Templates->GetDocumentCount(), 2u);
    DoubleClick(pickup);
    EXPECT_EQ(m_Templates->GetDocumentCount(), 2u);
    EXPECT_EQ(m_Templates->GetActiveFrame(), frame);
    SaveShot(*m_Frame, "adaptive_list");
}

TEST_F(ListWindowsTest, ASaveWithAListActiveReturnsItsModifiedRowsAndTheTreeMarksToNormal)
{
    StartWithSample();
    const int pickup = ModifyPickup();
    const int found = FindItem({PROTECTION, "Parameter set 2", PICKUP});
    m_Frame->GetTreeBar()->GetModel().GetMarks().SetItemMark(found, false, true);
    DoubleClick(pickup);
    const CDeviceDataList& list = ActiveList()->GetList();
    ASSERT_TRUE(HasModifiedImage(list));
    ASSERT_EQ(Mark(pickup), CTreeItemMarks::STATE_MODIFIED);

    // Ctrl+S goes to the program while the list window is active.
    QTest::keyClick(&ActiveList()->GetListCtrl(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(m_App->IsParametersModified());
    EXPECT_FALSE(HasModifiedImage(list));
    EXPECT_EQ(Mark(pickup), CTreeItemMarks::STATE_NONE);
    // A found value keeps its mark.
    EXPECT_EQ(Mark(found), CTreeItemMarks::STATE_MARKED);
    EXPECT_EQ(m_Templates->GetDocumentCount(), 1u);
}

TEST_F(ListWindowsTest, ClosingOneWindowAsksNothingAndClosingTheFileAsksOnceForEveryWindow)
{
    StartWithSample();
    ModifyPickup();
    DoubleClick(FindItem({PROTECTION, "Parameter set 1", PICKUP}));
    DoubleClick(FindItem({PROTECTION, "Parameter set 2", PICKUP}));
    DoubleClick(FindItem({PROTECTION, "Parameter set 3", PICKUP}));
    ASSERT_EQ(m_Templates->GetDocumentCount(), 3u);

    m_Templates->GetActiveFrame()->close();
    QApplication::processEvents();
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_EQ(m_Templates->GetDocumentCount(), 2u);
    EXPECT_TRUE(m_App->IsParametersModified());

    // The file's own question, once, from a list window; cancel keeps all.
    m_Messages.QueueAnswer(MessageAnswer::cancel);
    Command(ID_FILE_CLOSE);
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Templates->GetDocumentCount(), 2u);
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::no);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Templates->GetDocumentCount(), 0u);
    EXPECT_EQ(m_App->GetModel(), nullptr);
}

TEST_F(ListWindowsTest, NodesWithoutAValueListOpenTheirOwnWindowsOrSaySoOffline)
{
    StartWithSample();

    // The recorder lists open offline, with their recorder toolbar.
    DoubleClick(FindItem({RECORDER, "Start recorder"}));
    ASSERT_EQ(m_Templates->GetDocumentCount(), 1u);
    std::vector<std::uint32_t> buttons;
    for (QAction* action : m_Templates->GetActiveFrame()->GetToolBar()->actions())
        if (!action->isSeparator())
            buttons.push_back(action->data().toUInt());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), ID_RECEIVE_START_RECORDER), buttons.end());
    EXPECT_TRUE(m_Messages.Texts().empty());

    // A statistics list opens; the statistics node of the recorder has nothing to show here.
    DoubleClick(FindItem({"Control", "Circuit breaker monitoring - CBM"}));
    EXPECT_EQ(m_Templates->GetDocumentCount(), 2u);
    DoubleClick(FindItem({RECORDER, "Fault statistics"}));
    EXPECT_EQ(m_Messages.Texts(),
              std::vector<std::string>{"Values currently not available in this application!"});
    EXPECT_EQ(m_Templates->GetDocumentCount(), 2u);

    // A diagram needs the device; without an answer of yes nothing opens.
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::no);
    DoubleClick(FindItem({"Measurement - Measured values and demand", "Ammeter with drag pointer"}));
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{LoadString(IDS_ONLY_FROM_CONNECTED_DEVICE)});
    EXPECT_EQ(m_Templates->GetDocumentCount(), 2u);
    EXPECT_FALSE(m_App->IsConnected());
}

} // namespace
