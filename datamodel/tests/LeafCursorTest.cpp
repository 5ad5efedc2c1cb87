// The leaf cursor and the value walker carry a leaf's path and set down the walk; both must give
// exactly what the kit's path and the set lookup give for each leaf found on its own.
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CLeafCursor.h"
#include "datamodel/CParserUtilities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Every leaf below start in document order, each found on its own: its path from the kit, its
// set by the search up the parents.
std::vector<dt_value_entry> LeavesOneByOne(pug::xml_node start)
{
    std::vector<dt_value_entry> leaves;
    for (pug::xml_node node = start.first_child(); node; node = pug::next_in_subtree(node, start))
    {
        if (node.first_child())
            continue;
        pug::xml_node setNode;
        std::string set;
        CDataModelToHMI::FindSetNode(node, setNode, set);
        leaves.push_back({pug::node_path(node), pug::is_element(node) ? "" : node.value(), set});
    }
    return leaves;
}

std::vector<dt_value_entry> LeavesOfCursor(pug::xml_node start)
{
    std::vector<dt_value_entry> leaves;
    CLeafCursor cursor(start);
    while (cursor.Next())
    {
        leaves.push_back(cursor.Entry());
        EXPECT_EQ(cursor.Node().first_child(), pug::xml_node());
    }
    EXPECT_FALSE(cursor.Next()); // stays at the end
    return leaves;
}

// Mixed content, an empty element, a comment, a set number on a leaf itself, sets inside sets
// and a value after a deep branch.
constexpr std::string_view LEAF_DOCUMENT = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- before the root -->
<Para>
	<Top>top text<Empty/></Top>
	<Set setNo="1">
		<A>1</A>
		<!-- a remark -->
		<Deep><Deeper><Deepest>d</Deepest></Deeper></Deep>
		<Inner setNo="7"><B>2</B><C/></Inner>
		<Own setNo="3">x</Own>
		<After>a</After>
	</Set>
	<Set setNo="2"><A><![CDATA[<1>]]></A></Set>
	<Tail/>
</Para>
)";

TEST(LeafCursorTest, PathsSetsAndTextsAreTheKitsForEveryStart)
{
    pug::xml_document document;
    ASSERT_TRUE(pug::parse(document, LEAF_DOCUMENT));
    const pug::xml_node root = document.document_element();
    const pug::xml_node starts[] = {document,           root,
                                    root.child("Set"),  root.child("Set").child("Inner"),
                                    root.child("Tail"), pug::xml_node()};
    for (const pug::xml_node start : starts)
    {
        SCOPED_TRACE(pug::node_path(start));
        const std::vector<dt_value_entry> expected =
            start ? LeavesOneByOne(start) : std::vector<dt_value_entry>{};
        EXPECT_EQ(LeavesOfCursor(start), expected);
        // The walker that the value lists use, without its filters.
        CParserUtilities search({}, nullptr);
        EXPECT_EQ(search.GetAllElements(start, {}, false, ""), expected);
        // Used a second time, the walker starts afresh.
        EXPECT_EQ(search.GetAllElements(start, {}, false, ""), expected);
    }
    const std::vector<dt_value_entry> fromRoot = LeavesOneByOne(root);
    ASSERT_EQ(fromRoot.size(), 11u);
    EXPECT_EQ(fromRoot[0], (dt_value_entry{"/Para/Top/", "top text", ""}));
    EXPECT_EQ(fromRoot[5], (dt_value_entry{"/Para/Set/Inner/B/", "2", "7"}));
    EXPECT_EQ(fromRoot[7], (dt_value_entry{"/Para/Set/Own/", "x", "3"}));

    CLeafCursor cursor(root);
    ASSERT_TRUE(cursor.Next());
    EXPECT_EQ(cursor.Key(), "/Para/Top");
    ASSERT_TRUE(cursor.Next());
    EXPECT_EQ(cursor.Key(), "/Para/Top/Empty");
    EXPECT_STREQ(cursor.Text(), "");
}

TEST(LeafCursorTest, TheSampleRelaysDocumentWalksAsTheKitFindsIt)
{
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/samples/devicemodels/KSR-F400_V1.20.dm",
                     std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    CDataModelToHMI model;
    dt_load_result result;
    ASSERT_TRUE(model.LoadDeviceModel(text, result)) << result.text;
    ASSERT_TRUE(model.GenerateParameterFile("test", "20240101 00:00:00", 1));
    const pug::xml_node root = model.GetParameterRoot();
    const std::vector<dt_value_entry> expected = LeavesOneByOne(root);
    ASSERT_GT(expected.size(), 100u);
    EXPECT_EQ(LeavesOfCursor(root), expected);
    std::vector<dt_value_entry> all;
    ASSERT_TRUE(model.GetAllValuesWithoutSignature(all, false));
    EXPECT_EQ(all, expected);
}

} // namespace
