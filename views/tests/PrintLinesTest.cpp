// The print lines of the device tree and of the value-list windows: titles, path lines, value
// tables with their states, the State column of parameter lists and the widest column count.
#include "views/CAllPagesPrint.h"
#include "views/CDeviceDataList.h"
#include "views/ListPrintLines.h"
#include "views/tests/ViewsFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using ViewsFixture::CFakeViewHost;

// A cut-down copy of a print line that keeps only its kind and cells, so the expected tables below
// stay short. Title, subtitle, column count and print flag are left out here, and the tests check
// those they need on the dt_print_data lines themselves.
struct dt_line
{
    std::int32_t kind;
    std::vector<std::string> cells;
    // Member-wise equality is what lets EXPECT_EQ compare whole vectors of lines at once.
    bool operator==(const dt_line&) const = default;
};

std::vector<dt_line> Lines(const std::vector<dt_print_data>& lines, std::size_t from = 1)
{
    std::vector<dt_line> result;
    for (std::size_t i = from; i < lines.size(); ++i)
    {
        std::vector<std::string> cells = lines[i].cells;
        // Empty cells are dropped from the end only: {"", "Text", "?", ""} becomes {"", "Text",
        // "?"}. Leading empty cells stay, since they hold the place of the State column. A
        // comparison through this function therefore cannot tell a missing last cell from an empty
        // one; tests that care read the cells directly.
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        result.push_back({lines[i].lineKind, cells});
    }
    return result;
}

class PrintLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running. The order matters: the tree
        // takes its texts from the loaded model, and the structure is built from the finished
        // tree.
        ASSERT_TRUE(ViewsFixture::Load(m_Model));
        m_Tree = ViewsFixture::BuildTree(m_Model);
        m_Structure.Build(m_Tree);
    }
    int Node(std::string_view text) const { return ViewsFixture::FindNode(m_Tree, text); }
    std::string Path(std::string_view below) const { return ViewsFixture::MenuPath(m_Model, below); }
    // The node is named by its element names, not by its display texts, so the list shown as
    // "Names only" is opened with "Values/Names". Lookups through Node() use the display text
    // instead.
    std::unique_ptr<CDeviceDataList> Open(std::string_view node)
    {
        auto list = std::make_unique<CDeviceDataList>(m_Host);
        const CDeviceData data(&m_Model, Path(node));
        list->FillList(&m_Model, data.GetPath(), &data);
        list->RefreshList(true);
        return list;
    }

    // Declared before the host, which keeps a plain pointer to it, so the model is destroyed after
    // the host.
    CDataModelToHMI m_Model;
    CFakeViewHost m_Host{&m_Model};
    dt_device_tree m_Tree;
    CTreeStructure m_Structure;
};

TEST_F(PrintLinesTest, TreeBranchPrintsPathLinesThenTheValueTableOfEachLeaf)
{
    CAllPagesPrint print(m_Host, m_Tree, m_Structure);
    // The path joins the display texts from the menu root down.
    EXPECT_EQ(print.GetSelectedItemPath(Node("Measured")), "Main menu/Values/Measured");
    const std::vector<dt_print_data> lines = print.GetTreeItemLines(Node("Values"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].title, "Selected parameter");
    EXPECT_EQ(lines[0].subTitle, "KSR-V100, 1.00 (new)");
    // The count is the same on each line, the title and the one-cell path lines included; it is
    // the width of the State, Name, Value and Unit table.
    for (const dt_print_data& line : lines)
    {
        EXPECT_EQ(line.columnCount, 4);
        EXPECT_EQ(line.printFlag, 1);
    }
    // Each of the three lists below "Values" repeats the same block: one path line per level with
    // one more "../" each time, the column titles between two lines of kind 3, the rows, and a
    // closing line of kind 1. "Level" is not relevant because the model disables it while "Lamp"
    // has its default, off. "Names only" gets a State column here, although its own list print has
    // none.
    const std::vector<dt_line> expected = {
        {0, {"Main menu"}},
        {0, {"../Values"}},
        {0, {"../../Measured"}},
        {3, {}},
        {0, {"State", "Name", "Value", "Unit"}},
        {3, {}},
        // A parameter file holds no measured values.
        {0, {"", "Current IL1", "?", "A"}},
        {0, {"", "Text", "?"}},
        {0, {"", "State", "?"}},
        {0, {"", "Button", "?"}},
        {1, {}},
        {0, {"Main menu"}},
        {0, {"../Values"}},
        {0, {"../../Control"}},
        {3, {}},
        {0, {"State", "Name", "Value", "Unit"}},
        {3, {}},
        {0, {"", "Lamp", "?"}},
        {0, {"not relevant", "Level", "?"}},
        {1, {}},
        {0, {"Main menu"}},
        {0, {"../Values"}},
        {0, {"../../Names only"}},
        {3, {}},
        {0, {"State", "Name", "Value", "Unit"}},
        {3, {}},
        {0, {"", "Current IL1", "?", "A"}},
        {0, {"", "Text", "?"}},
        {1, {}},
    };
    EXPECT_EQ(Lines(lines), expected);
}

TEST_F(PrintLinesTest, TreeStatesRankNotRelevantLockedImplausibleModified)
{
    // The length modified through its list; a value of its list marked implausible.
    ASSERT_TRUE(
        m_Model.SetParameter("2.5", "/root/MDM/Dev/Settings/Length", "0", Path("Settings/General"), ""));
    // The default is 3 and the parameter is marked noEdit, so after this call it is both changed
    // and locked. Its row below must show "locked", which proves that this state outranks
    // "modified".
    ASSERT_TRUE(
        m_Model.SetParameter("4", "/root/MDM/Dev/Settings/Locked", "0", Path("Settings/General"), ""));
    CAllPagesPrint print(m_Host, m_Tree, m_Structure);
    dt_parameter_info length;
    ASSERT_TRUE(
        m_Model.GetParameter("/root/MDM/Dev/Settings/Length", true, length, "0", Path("Settings/General")));
    EXPECT_EQ(print.GetModifiedState(length), "modified");
    EXPECT_EQ(print.GetImplausibleState(length), ""); // the application reports none

    // The root gives another title than a branch below it, which prints "Selected parameter".
    EXPECT_EQ(print.GetTreeItemLines(m_Structure.GetRoot())[0].title, "All parameters");
    const std::vector<dt_line> general = Lines(print.GetTreeItemLines(Node("General")));
    // Cuts the block down to its rows. The first six lines are three path lines, a spacer, the
    // column titles and a second spacer; the last one closes the table. A list at another menu
    // depth would need another offset than 6.
    const std::vector<dt_line> rows(general.begin() + 6, general.end() - 1);
    // Six rows come from seven entries, as the hidden first entry is not printed. Selections show
    // their display text, "On" rather than "on".
    const std::vector<dt_line> expected = {
        {0, {"", "Name", "Feeder"}},         {0, {"", "Mode", "On"}},
        {0, {"", "Single", "Only"}},         {0, {"locked", "Locked", "4"}}, // locked although modified
        {0, {"not relevant", "Spare", "2"}}, {0, {"modified", "Length", "2.5", "km"}},
    };
    EXPECT_EQ(rows, expected);

    // A dialog node prints its path lines and one spacer only.
    const std::vector<dt_line> clock = Lines(print.GetTreeItemLines(Node("Clock")));
    EXPECT_EQ(clock,
              (std::vector<dt_line>{{0, {"Main menu"}}, {0, {"../Device"}}, {0, {"../../Clock"}}, {3, {}}}));
}

TEST_F(PrintLinesTest, ListPrintsLeadParameterListsWithAStateColumn)
{
    const auto general = Open("Settings/General");
    const auto names = Open("Values/Names");
    // The last member, the path levels, is left empty, so a print of all windows has to take the
    // levels from the title.
    const ListPrintLines::dt_list_print generalView{
        general.get(), ListPrintLines::GetPrintTitle(true, "Settings/General"), {}};
    const std::vector<dt_print_data> lines = ListPrintLines::GetViewLines(generalView, "KSR-V100");
    // One line of column titles, six visible rows and the end line.
    ASSERT_EQ(lines.size(), 1u + 6 + 1);
    EXPECT_EQ(lines[0].lineKind, dt_print_data::LINE_COLUMN_TITLES);
    EXPECT_EQ(lines[0].title, " Settings/General");
    EXPECT_EQ(lines[0].columnCount, 4);
    EXPECT_EQ(lines[0].cells, (std::vector<std::string>{"State", "Name", "Value", "Unit"}));
    // Row lines start at index 1, so Name, Mode and Single come before this one. The empty unit
    // cell is still there, because these cells do not pass through Lines().
    EXPECT_EQ(lines[4].cells, (std::vector<std::string>{"locked", "Locked", "3", ""}));
    EXPECT_EQ(lines[5].cells, (std::vector<std::string>{"not relevant", "Spare", "2", ""}));
    EXPECT_EQ(lines.back().lineKind, dt_print_data::LINE_TABLE_END);

    const ListPrintLines::dt_list_print namesView{
        names.get(), ListPrintLines::GetPrintTitle(true, "Values/Names only"), {}};
    const std::vector<dt_print_data> nameLines = ListPrintLines::GetViewLines(namesView, "KSR-V100");
    // A list of names has its columns, but no State column.
    EXPECT_EQ(nameLines[0].columnCount, 3);
    // Value and unit are empty in this print, while the tree print gives "?" and "A" for the same
    // entry.
    EXPECT_EQ(nameLines[1].cells, (std::vector<std::string>{"Current IL1", "", ""}));

    // All windows: the list that first reaches the most columns decides whether a State column
    // counts.
    const std::vector<dt_print_data> all =
        ListPrintLines::GetAllViewsLines({namesView, generalView}, "KSR-V100");
    EXPECT_EQ(all[0].title, "Contents of all active windows");
    EXPECT_EQ(all[0].columnCount, 3);
    // Both lists have three columns of their own, so the first one given wins the tie. With the
    // names list first the count stays 3; with the parameter list first its State column is added,
    // 3 + 1 = 4.
    EXPECT_EQ(ListPrintLines::GetWidestColumnCount({generalView, namesView}), 4);
    const std::vector<dt_line> printed = Lines(all);
    const std::vector<dt_line> head = {
        {0, {" Values"}}, {0, {"../Names only"}}, {3, {}}, {0, {"Name", "Value", "Unit"}}, {3, {}}};
    // With no levels given, the title " Values/Names only" is split at the "/" into two path
    // lines, and the leading blank stays with the first.
    EXPECT_EQ(std::vector<dt_line>(printed.begin(), printed.begin() + 5), head);
    // The levels the tree gives stay whole where a node's text holds a "/".
    const ListPrintLines::dt_list_print slashView{
        names.get(), ListPrintLines::GetPrintTitle(true, "Values/I> 50/51"), {" Values", "I> 50/51"}};
    const std::vector<dt_line> slashed = Lines(ListPrintLines::GetAllViewsLines({slashView}, ""));
    // Splitting the title would have cut "I> 50/51" in two and made a third level; the given
    // levels keep it on one line.
    EXPECT_EQ(std::vector<dt_line>(slashed.begin(), slashed.begin() + 3),
              (std::vector<dt_line>{{0, {" Values"}}, {0, {"../I> 50/51"}}, {3, {}}}));

    // An empty list: its title only in its own print, its end line among all windows.
    CDeviceDataList empty(m_Host);
    const ListPrintLines::dt_list_print emptyView{&empty, ListPrintLines::GetPrintTitle(false, ""), {}};
    EXPECT_EQ(ListPrintLines::GetViewLines(emptyView, "").size(), 1u);
    EXPECT_EQ(ListPrintLines::GetAllViewsLines({emptyView}, "").back().lineKind,
              dt_print_data::LINE_TABLE_END);
    EXPECT_EQ(emptyView.title, " ---");
}

// Ten adaptive sets in use give a list of thirteen columns; its print carries every one.
TEST_F(PrintLinesTest, ThirteenColumnListPrintsEveryColumn)
{
    // Collects eleven pickup values: 1.00 for the default set, then 1.11 to 1.20 for sets 1 to 10.
    std::string localSets, switches, values = "1.00";
    for (int i = 1; i <= 10; ++i)
    {
        const std::string n = std::to_string(i);
        localSets += "<LocalSet" + n + " ref=\"MDM/Prot/Adaptive/Switch" + n + "\"/>";
        // Each switch defaults to coldLoad instead of none, so all ten sets count as in use and
        // each gets a column.
        switches += "<Switch" + n +
                    " type=\"selection\" ref=\"SelectionLists/Sources\" min=\"none\" max=\"coldLoad\" "
                    "default=\"coldLoad\" shortText=\"Set " +
                    n + "\"/>";
        values += " 1." + std::to_string(10 + i);
    }
    std::string text(ViewsFixture::MODEL);
    // Replaces what stands between two tags and keeps the tags. The opening text must match the
    // model literally, attributes included, and the closing tag is searched only from there on.
    // Editing those tags in MODEL means editing the calls below too.
    const auto replaceBetween =
        [&](const std::string& open, const std::string& close, const std::string& with)
    {
        const std::size_t from = text.find(open) + open.size();
        text.replace(from, text.find(close, from) - from, with);
    };
    replaceBetween("<LocalSets type=\"sectionLocalSet\">", "</LocalSets>", localSets);
    replaceBetween("<Adaptive type=\"sectionSingleSet\" based=\"paraSet\" setNo=\"0\">", "</Adaptive>",
                   switches);
    // 19 is the length of the replaced text: four values of four characters and three blanks.
    text.replace(text.find("1.00 1.20 1.50 1.80"), 19, values);
    // The edited text needs its own model and host, since the fixture has already loaded the
    // unedited one.
    CDataModelToHMI model;
    ASSERT_TRUE(ViewsFixture::Load(model, text));
    CFakeViewHost host(&model);
    CDeviceDataList list(host);
    const CDeviceData data(&model, ViewsFixture::MenuPath(model, "Settings/Protection"));
    list.FillList(&model, data.GetPath(), &data);
    list.RefreshList(true);
    // Name, the default set, ten adaptive sets and the unit: 1 + 1 + 10 + 1. Set i therefore
    // stands in column i + 1, which puts set 10 in column 11.
    ASSERT_EQ(list.GetColumnCount(), 13);
    EXPECT_EQ(list.GetColumn(11).title, "10: Cold load");
    EXPECT_EQ(list.GetCell(0, 11).text, "1.20");
    EXPECT_EQ(list.GetCell(0, 12).text, "A");

    const std::vector<dt_print_data> lines = ListPrintLines::GetViewLines({&list, " Protection", {}}, "");
    // Column titles, the rows for Pickup and Delay, and the end line.
    ASSERT_EQ(lines.size(), 4u);
    for (const dt_print_data& line : lines)
        EXPECT_EQ(line.columnCount, 14);
    EXPECT_EQ(lines[0].cells.size(), 14u);
    EXPECT_EQ(lines[1].cells.size(), 14u);
    // The State column moves each list column one to the right, so column 11 of the list is cell
    // 12 here. Asking for cell 14, one past the last, gives an empty text.
    EXPECT_EQ(lines[1].Cell(12), "1.20");
    EXPECT_EQ(lines[1].Cell(13), "A");
    EXPECT_EQ(lines[1].Cell(14), "");
}

} // namespace
