// The rules of the device tree: node images, window titles, what opening a node does, the context
// menu, the marks of the items and the walk of a branch.
#include "views/CDeviceDataTreeRules.h"
#include "views/CTreeItemMarks.h"
#include "views/tests/ViewsFixture.h"

#include "platform/StringIds.h"

#include <gtest/gtest.h>

namespace
{

// The style beats the type: a folder drawn with 0 becomes 2 once it has the style "list". For the
// type "diagram" the diagram style decides instead, even next to a set style: "relay" with
// "diagramAmmeter" gives 35, and an unknown diagram style ends at 2.
TEST(DeviceDataTreeRulesTest, NodeImageByTypeThenStyleThenDiagramStyle)
{
    struct
    {
        const char* type;
        const char* style;
        const char* diagramStyle;
        int image;
    } const cases[] = {
        {"", "", "", 0},
        {"root", "", "", 0},
        {"folder", "", "", 0},
        {"folder", "list", "", 2}, // any style replaces the type's image, an unknown one with 2
        {"entryList", "", "", 2},
        {"unknownType", "", "", 2},
        {"entryList", "measuredValues", "", 3},
        {"folder", "passWord", "", 26},
        {"folder", "projectEngineeringWithProjected", "", 19},
        {"viewObject", "securityRecorder", "", 32},
        {"diagram", "", "diagramVector_IA", 33},
        {"diagram", "", "diagramLCH", 34},
        {"diagram", "relay", "diagramAmmeter", 35},
        {"diagram", "", "diagramOdd", 2},
    };
    // The three keys are printed with a failure because many rows share an image, so the number
    // alone would not tell which row broke.
    for (const auto& c : cases)
        EXPECT_EQ(CDeviceDataTreeRules::GetNodeImage(c.type, c.style, c.diagramStyle), c.image)
            << c.type << "/" << c.style << "/" << c.diagramStyle;
    // The icon ids do not run in step with the image indexes (0 gives 166, 35 gives 598), so they
    // cannot be computed by an offset. The indexes 36 and -1 lie just outside the range on either
    // side and get the fallback 170.
    EXPECT_EQ(CDeviceDataTreeRules::GetImageIcon(0), 166u);
    EXPECT_EQ(CDeviceDataTreeRules::GetImageIcon(35), 598u);
    EXPECT_EQ(CDeviceDataTreeRules::GetImageIcon(36), 170u);
    EXPECT_EQ(CDeviceDataTreeRules::GetImageIcon(-1), 170u);
}

class DeviceTreeFixture : public ::testing::Test
{
protected:
    // The order matters: the tree is built from the loaded model and the structure from that tree.
    // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
    // model.
    void SetUp() override
    {
        ASSERT_TRUE(ViewsFixture::Load(m_Model));
        m_Tree = ViewsFixture::BuildTree(m_Model);
        m_Structure.Build(m_Tree);
    }
    // The result is an index into the node list of m_Tree. The structure and the marks are built
    // from the same tree, so one index serves all of them.
    int Node(std::string_view text) const { return ViewsFixture::FindNode(m_Tree, text); }
    // The open action and the marking calls go by model path instead of index; this turns a path
    // such as "Settings/General" into the full menu path.
    std::string Path(std::string_view below) const { return ViewsFixture::MenuPath(m_Model, below); }

    CDataModelToHMI m_Model;
    dt_device_tree m_Tree;
    CTreeStructure m_Structure;
};

// "General" lies below "Settings" and "Main menu"; the root is dropped, which leaves
// "Settings/General". The root has nothing below itself to show and keeps its own text. With the
// style "startRecorder" the parents are left out.
TEST_F(DeviceTreeFixture, WindowTitleIsThePathBelowTheRootUnlessARecorder)
{
    EXPECT_EQ(CDeviceDataTreeRules::GetItemPathText(m_Tree, m_Structure, Node("General"), ""),
              "Settings/General");
    EXPECT_EQ(CDeviceDataTreeRules::GetItemPathText(m_Tree, m_Structure, Node("Settings"), ""), "Settings");
    EXPECT_EQ(CDeviceDataTreeRules::GetItemPathText(m_Tree, m_Structure, Node("Main menu"), ""), "Main menu");
    EXPECT_EQ(
        CDeviceDataTreeRules::GetItemPathText(m_Tree, m_Structure, Node("Start recorder"), "startRecorder"),
        "Start recorder");
}

TEST_F(DeviceTreeFixture, OpeningANodeDispatchesByTypeAndStyle)
{
    struct
    {
        const char* node;
        TreeOpenKind kind;
        bool needsConnection;
        // Filled only where a diagram window opens. An unknown diagram leaves it empty but still
        // asks for the connection.
        const char* documentName;
    } const cases[] = {
        // Entry lists are the parameters of a file: they open offline.
        {"Settings/General", TreeOpenKind::listWindow, false, ""},
        {"Values/Measured", TreeOpenKind::listWindow, false, ""},
        {"Device/Statistics", TreeOpenKind::valuesNotAvailable, false, ""},
        {"Device/Starts", TreeOpenKind::listWindow, false, ""},
        {"Device/Clock", TreeOpenKind::dateTime, true, ""},
        {"Device/Password", TreeOpenKind::password, true, ""},
        {"Device/Meter", TreeOpenKind::diagramWindow, true, "Gauge view"},
        {"Device/Odd", TreeOpenKind::unknownDiagram, true, ""},
    };
    for (const auto& c : cases)
    {
        // The action is read from the model by path, so this check does not depend on the built
        // tree.
        const dt_tree_open action = CDeviceDataTreeRules::GetOpenAction(m_Model, Path(c.node));
        EXPECT_EQ(action.kind, c.kind) << c.node;
        EXPECT_EQ(action.needsConnection, c.needsConnection) << c.node;
        EXPECT_EQ(action.documentName, c.documentName) << c.node;
    }
    // The table above reaches only the gauge name through a node; these two styles are asked for
    // directly.
    EXPECT_EQ(CDeviceDataTreeRules::GetDiagramDocumentName("diagramLCH"), "Histogram view");
    EXPECT_EQ(CDeviceDataTreeRules::GetDiagramDocumentName("diagramVector_IA"), "Vector view");
}

TEST(DeviceDataTreeRulesTest, ContextMenuFollowsItemFileSetAndServiceMode)
{
    // A null result tells a missing item from a disabled one. The pointer leads into the given
    // vector, so it must not be kept once items is assigned again.
    const auto find = [](const std::vector<dt_menu_item>& items, std::uint32_t id) -> const dt_menu_item*
    {
        for (const dt_menu_item& item : items)
            if (item.id == id)
                return &item;
        return nullptr;
    };
    dt_tree_menu_state plain;
    plain.modelLoaded = true;
    std::vector<dt_menu_item> items = CDeviceDataTreeRules::BuildContextMenu(plain);
    // Fatal, because the next lines dereference the same lookup.
    ASSERT_NE(find(items, ID_DISPLAY_VALUES), nullptr);
    EXPECT_TRUE(find(items, ID_DISPLAY_VALUES)->isDefault);
    EXPECT_FALSE(find(items, ID_DISPLAY_VALUES)->enabled); // a folder shows no values
    EXPECT_EQ(find(items, ID_FILE_SAVE)->text, "&Save\tCtrl+S");
    EXPECT_EQ(find(items, ID_EDIT_COPY), nullptr);

    // The copy keeps modelLoaded set, so the differences below come from the fields changed here.
    dt_tree_menu_state leaf = plain;
    leaf.leaf = true;
    leaf.leafText = "General";
    leaf.fileName = "KSR.KsnPara";
    leaf.selectedSet = 2;
    leaf.serviceInfo = true;
    items = CDeviceDataTreeRules::BuildContextMenu(leaf);
    EXPECT_EQ(find(items, ID_DISPLAY_VALUES)->text, "&Display Values of \"General\"");
    EXPECT_TRUE(find(items, ID_DISPLAY_VALUES)->enabled);
    EXPECT_FALSE(find(items, ID_DISPLAY_VALUES)->isDefault);
    EXPECT_EQ(find(items, ID_FILE_SAVE)->text, "&Save \"KSR.KsnPara\"");
    EXPECT_EQ(find(items, ID_COMPARE_SELECTED_SET)->text, "&Compare Parameter Set 2...");
    // With set 2 selected on a leaf the default action moves from displaying the values to
    // comparing the set, and the display item loses its default flag.
    EXPECT_TRUE(find(items, ID_COMPARE_SELECTED_SET)->isDefault);
    EXPECT_EQ(find(items, ID_COPY_SELECTED_SET)->text, "Cop&y Parameter Set 2...");
    ASSERT_NE(find(items, ID_EDIT_COPY), nullptr);
}

TEST_F(DeviceTreeFixture, BranchWalkIsPreOrderFromTheStartItem)
{
    EXPECT_EQ(m_Structure.GetBranch(Node("General")), std::vector<int>{Node("General")});
    const std::vector<int> settings = {Node("Settings"), Node("General"), Node("Protection")};
    // The parent comes first, then its children in document order.
    EXPECT_EQ(m_Structure.GetBranch(Node("Settings")), settings);
    // Equal sizes mean that the walk from the root reaches the whole node list; a second node at
    // the top level would make the branch shorter than the list.
    EXPECT_EQ(m_Structure.GetBranch(m_Structure.GetRoot()).size(), m_Tree.nodes.size());
}

TEST_F(DeviceTreeFixture, MarksSaveClearsModifiedKeepsMarkedAndCollapseShowsTheHighest)
{
    CTreeItemMarks marks;
    marks.SetTree(m_Tree);
    const int general = Node("General");
    const int protection = Node("Protection");
    const int settings = Node("Settings");

    // A modified value of a list marks its item; the search marks the first item of a path.
    const std::vector<int> modified =
        marks.MarkModifiedItems({{Path("Settings/General"), {"/root/MDM/Dev/Settings/Name"}}});
    // The entry pairs the menu path of a list with the paths of its changed values; the result
    // holds the index of the list's item, not one per value.
    EXPECT_EQ(modified, std::vector<int>{general});
    EXPECT_EQ(marks.GetState(general), CTreeItemMarks::STATE_MODIFIED);
    // Two paths go in and one index comes out: a path without an item is skipped and leaves no
    // placeholder.
    EXPECT_EQ(marks.MarkItems({Path("Settings/Protection"), "/no/such/path"}), std::vector<int>{protection});
    EXPECT_EQ(marks.GetState(protection), CTreeItemMarks::STATE_MARKED);

    marks.OnCollapse(settings);
    // One child is modified and the other marked, so the collapsed parent shows which state ranks
    // higher: marked.
    EXPECT_EQ(marks.GetState(settings), CTreeItemMarks::STATE_MARKED);
    marks.OnExpand(settings);
    // The state shown while collapsed is borrowed from the children; expanding gives the parent
    // back its own, here none.
    EXPECT_EQ(marks.GetState(settings), CTreeItemMarks::STATE_NONE);

    // A save takes the modified marks away; the marked items keep theirs.
    marks.ClearItemMarks();
    EXPECT_EQ(marks.GetState(general), CTreeItemMarks::STATE_NONE);
    EXPECT_EQ(marks.GetState(protection), CTreeItemMarks::STATE_MARKED);

    // The last argument chooses the state: false sets modified, true sets marked, which also
    // replaces a modified mark already there.
    marks.SetItemMark(general, true, false);
    EXPECT_EQ(marks.GetState(general), CTreeItemMarks::STATE_MODIFIED);
    marks.SetItemMark(general, true, true);
    EXPECT_EQ(marks.GetState(general), CTreeItemMarks::STATE_MARKED);
    // A collapsed branch without marks below keeps its own.
    marks.SetItemMark(settings, true, false);
    // Both children are cleared first, so the highest state below the branch is none. Collapsing
    // must not write that over the parent's own modified mark.
    marks.SetState(general, CTreeItemMarks::STATE_NONE);
    marks.SetState(protection, CTreeItemMarks::STATE_NONE);
    marks.OnCollapse(settings);
    EXPECT_EQ(marks.GetState(settings), CTreeItemMarks::STATE_MODIFIED);
}

} // namespace
