// The device tree from a model's menu tree: which nodes are shown, where children of hidden nodes
// go, which first-level nodes get shortcut buttons and with which commands, and the removal of
// empty folders.
#include "app/CDeviceTreeBuilder.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ChecksummedXml.h"
#include "platform/StringIds.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Returns a model text with one example of each menu rule. Entry A can be shown, H is hidden by
// its view and B belongs to a device that is not projected, so the lists differ only in the entry
// they refer to. Several tests find their insertion points by searching this text, so a change to
// its tags or short texts can move or break them.
std::string Model()
{
    std::string services;
    // Each service is a folder with one list that refers to the visible A, so none is dropped as
    // empty. Twelve of them take the buttons past the tenth and bring the main menu to 19
    // children: 7 written out below and these 12.
    for (int i = 1; i <= 12; ++i)
        services += "<S" + std::to_string(i) +
                    " type=\"folder\" style=\"serviceParameter\" shortText=\"Service " + std::to_string(i) +
                    "\"><L type=\"entryList\" shortText=\"List " + std::to_string(i) +
                    "\"><E type=\"entry\" entryRef=\"MDM/Dev/Settings/A\"/></L></S" + std::to_string(i) + ">";
    // Under Operating data only Values and Chart survive: the other lists have no entry to show,
    // and Hidden chart shares the fate of the list it links to. Nested holds just the empty folder
    // Inner, so both go.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<root device="KSR-TREE" versionContent="1.00" multiSets="2" versionSyntax="12" productLine="KSR">
	<MDM type="sectionMDM">
		<Dev type="mdmDevice" installed="true" licenced="true" projected="true" shortText="Device">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<A type="integer" default="1" min="0" max="9" shortText="A"/>
				<H type="integer" default="1" min="0" max="9" view="hidden" shortText="Hidden"/>
			</Settings>
		</Dev>
		<Off type="mdm" installed="true" licenced="true" projected="false" shortText="Off">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<B type="integer" default="1" min="0" max="9" shortText="B"/>
			</Settings>
		</Off>
	</MDM>
	<HMI mode="menuTree">
		<Menu type="root" setNo="0" shortText="Main menu">
			<Data type="folder" style="operatingData" shortText="Operating data">
				<Values type="entryList" shortText="Values"><V type="entry" entryRef="MDM/Dev/Settings/A"/></Values>
				<HiddenList type="entryList" shortText="Hidden values"><H type="entry" entryRef="MDM/Dev/Settings/H"/></HiddenList>
				<OffList type="entryList" shortText="Not projected"><B type="entry" entryRef="MDM/Off/Settings/B"/></OffList>
				<EmptyList type="entryList" shortText="Empty list"/>
				<HiddenChart type="diagram" _link="HMI/Menu/Data/HiddenList" shortText="Hidden chart"/>
				<Chart type="diagram" _link="HMI/Menu/Data/Values" shortText="Chart"/>
			</Data>
			<OffFirst type="entryList" style="systemParameter" shortText="Off first"><B type="entry" entryRef="MDM/Off/Settings/B"/></OffFirst>
			<Params type="folder" style="deviceParameter" shortText="Parameters">
				<Nested type="folder" shortText="Nested"><Inner type="folder" shortText="Inner"/></Nested>
				<List2 type="entryList" shortText="Settings"><A type="entry" entryRef="MDM/Dev/Settings/A"/></List2>
			</Params>
			<Empty type="folder" style="systemAlarm" shortText="Empty"><Sub type="folder" shortText="Sub"/></Empty>
			<Access type="folder" mode="accessLevelEdit" shortText="Access levels">
				<Levels type="entryList" shortText="Levels"><A type="entry" entryRef="MDM/Dev/Settings/A"/></Levels>
			</Access>
			<Console type="viewObject" mode="controlPage" shortText="Remote console"/>
			<NoStyle type="folder" shortText="No style"><List3 type="entryList" shortText="List three"><A type="entry" entryRef="MDM/Dev/Settings/A"/></List3></NoStyle>
			)" +
           services + R"(
		</Menu>
	</HMI>
</root>
)";
}

// Every test starts with the standard model loaded. A test that needs another one edits the text
// from Model and calls Load again.
class DeviceTreeBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override { Load(Model()); }

    // An ASSERT leaves only this function. A failed load is reported, but a test that calls Load
    // itself carries on with whatever m_Model then holds.
    void Load(const std::string& model)
    {
        pug::xml_document document;
        ASSERT_TRUE(pug::parse(document, model));
        // Both loads take the text as ChecksummedXml writes it, not the literal that was passed
        // in.
        const std::string text = ChecksummedXml::WriteDocument(document);
        dt_load_result result;
        ASSERT_TRUE(m_Model.LoadDeviceModel(text, result)) << result.text;
        // The model carries its English texts: it is its own language variant.
        m_Model.LoadLanguageModel(text);
    }

    // Makes a new builder over the model loaded at that moment, so calls before and after a Load
    // can be compared. The default context leaves the control page out.
    dt_device_tree Build(dt_tree_context context = {})
    {
        return CDeviceTreeBuilder(m_Model, context).Build();
    }

    // Keeps the order of the nodes, so comparing two lists also compares the order of the walk.
    static std::vector<std::string> Texts(const dt_device_tree& tree)
    {
        std::vector<std::string> texts;
        for (const dt_tree_node& node : tree.nodes)
            texts.push_back(node.text);
        return texts;
    }

    // Gives the first node with that text, or -1 if there is none. A caller that uses the result
    // directly as an index must know that the text is in the tree.
    static int Find(const dt_device_tree& tree, const std::string& text)
    {
        for (std::size_t i = 0; i < tree.nodes.size(); ++i)
            if (tree.nodes[i].text == text)
                return static_cast<int>(i);
        return -1;
    }

    CDataModelToHMI m_Model;
};

TEST_F(DeviceTreeBuilderTest, ShowsTheMenuNodesByTheRulesOfHiddenListsDiagramsModesAndEmptyFolders)
{
    const dt_device_tree tree = Build();
    // The walk puts a node before its children and keeps the order of the menu. Levels appears
    // although its folder Access levels does not. Empty has gone together with its only child, and
    // Remote console is missing because of the default context.
    std::vector<std::string> expected = {"Main menu", "Operating data", "Values",   "Chart",     "Parameters",
                                         "Settings",  "Levels",         "No style", "List three"};
    // Adds two nodes for each service, which makes 9 + 24 = 33 in all.
    for (int i = 1; i <= 12; ++i)
    {
        expected.push_back("Service " + std::to_string(i));
        expected.push_back("List " + std::to_string(i));
    }
    EXPECT_EQ(Texts(tree), expected);

    // Returns "?" for a text that is not in the tree and "-" for a node at the top level, so a
    // missing node cannot pass as a top-level one.
    const auto parentOf = [&](const std::string& text)
    {
        const int node = Find(tree, text);
        return node < 0                      ? std::string("?")
               : tree.nodes[node].parent < 0 ? std::string("-")
                                             : tree.nodes[tree.nodes[node].parent].text;
    };
    EXPECT_EQ(parentOf("Main menu"), "-");
    EXPECT_EQ(parentOf("Operating data"), "Main menu");
    EXPECT_EQ(parentOf("Chart"), "Operating data");
    EXPECT_EQ(parentOf("Settings"), "Parameters");
    // The children of a node that is not shown stand at the top level.
    EXPECT_EQ(parentOf("Levels"), "-");
    EXPECT_EQ(parentOf("List 12"), "Service 12");

    // The images follow the type, then the style (views/CDeviceDataTreeRules).
    EXPECT_EQ(tree.nodes[0].image, 0);
    // A list and a diagram share an image, while the two folders below differ because only one of
    // them has a style.
    EXPECT_EQ(tree.nodes[Find(tree, "Values")].image, 2);
    EXPECT_EQ(tree.nodes[Find(tree, "Chart")].image, 2);
    EXPECT_EQ(tree.nodes[Find(tree, "Parameters")].image, 23);
    EXPECT_EQ(tree.nodes[Find(tree, "No style")].image, 0);
    // The path is made of element names and starts at the document's root element. The short text
    // "Operating data" appears in it as Data.
    EXPECT_EQ(tree.nodes[Find(tree, "Values")].path, "/root/HMI/Menu/Data/Values");
}

// A comment is no menu node: its path names the folder that holds it, which must not be walked again.
TEST_F(DeviceTreeBuilderTest, CommentsInTheMenuTreeAreNoNodes)
{
    // Taken before Load replaces the model, to serve as the expected result.
    const std::vector<std::string> plain = Texts(Build());
    std::string model = Model();
    // The text ends with the bracket that closes the start tag, so the position after it lies
    // inside the folder, in front of its first child.
    const std::string folder = R"(shortText="Operating data">)";
    model.insert(model.find(folder) + folder.size(), "<!-- operating data -->");
    // This comment stands between two first-level nodes. Together the insertions cover a comment
    // as first child and one between siblings.
    model.insert(model.find("<Params "), "<!-- parameters -->");
    Load(model);
    EXPECT_EQ(Texts(Build()), plain);
}

// A later child of a name already met stands for the first one, as its path does: on a narrow node
// and on one with more children than a short list of names holds (the main menu has 19).
TEST_F(DeviceTreeBuilderTest, ALaterChildOfTheSameNameStandsForTheFirst)
{
    std::string model = Model();
    // Added behind the first Nested, in a folder with few children.
    model.insert(model.find("</Params>"), R"(<Nested type="folder" shortText="Second nested"/>)");
    // These two go to the end of the main menu, the node with many children. S11 repeats a name
    // that stands well after the tenth child.
    model.insert(model.find("</Menu>"), R"(<Data type="folder" shortText="Second data"/>)"
                                        R"(<S11 type="folder" shortText="Second service 11"/>)");
    Load(model);
    const std::vector<std::string> texts = Texts(Build());
    const auto count = [&](const std::string& text) { return std::count(texts.begin(), texts.end(), text); };
    // The later Data brings the first one's whole subtree along, so the folder and its list both
    // appear twice.
    EXPECT_EQ(count("Operating data"), 2);
    EXPECT_EQ(count("Values"), 2);
    EXPECT_EQ(count("Service 11"), 2);
    EXPECT_EQ(count("List 11"), 2);
    // No count can be negative, so a sum of 0 means that none of the later short texts appears.
    // The second Nested leaves no node at all, because the first one holds only an empty folder.
    EXPECT_EQ(count("Second data") + count("Second service 11") + count("Second nested"), 0);
    // A neighbour whose name is not repeated still appears once.
    EXPECT_EQ(count("Service 10"), 1);
}

TEST_F(DeviceTreeBuilderTest, ShortcutButtonsBelongToShownFirstLevelNodesEachWithACommandOfItsOwn)
{
    const dt_device_tree tree = Build();
    // The unavailable first-level list gets no button, so no two buttons share a command; the
    // empty first-level folder loses the button it had; buttons go on beyond the tenth.
    std::vector<int> ids;
    std::vector<std::string> labels;
    for (const dt_shortcut_button& button : tree.shortcuts)
    {
        ids.push_back(button.commandId);
        labels.push_back(button.label);
    }
    // Ids are handed out in menu order from 32818. Operating data gets 32818 and Parameters 32819.
    // The folder Empty takes 32820 and is then removed, which leaves a gap, so Service 1 has 32821
    // and Service 12 has 32832. Off first uses up no id.
    std::vector<int> expectedIds = {32818, 32819};
    std::vector<std::string> expectedLabels = {"Operating data", "Parameters"};
    for (int i = 1; i <= 12; ++i)
    {
        expectedIds.push_back(32820 + i);
        expectedLabels.push_back("Service " + std::to_string(i));
    }
    EXPECT_EQ(ids, expectedIds);
    EXPECT_EQ(labels, expectedLabels);
    // The image follows the style of the node. The last button is that of Service 12, so images
    // are still chosen correctly beyond the tenth button.
    EXPECT_EQ(tree.shortcuts[0].image, IDB_SHORTCUT_OPERATING_DATA);
    EXPECT_EQ(tree.shortcuts[1].image, IDB_SHORTCUT_DEVICE_PARAMETER);
    EXPECT_EQ(tree.shortcuts.back().image, IDB_SHORTCUT_SERVICE_PARAMETER);

    // The node carries the id of its button; nodes without a button carry 0.
    for (const dt_shortcut_button& button : tree.shortcuts)
        EXPECT_EQ(tree.nodes[Find(tree, button.label)].shortcutId, button.commandId) << button.label;
    // No style is a shown first-level node, but without a style it gets no button. Values stands
    // below the first level.
    EXPECT_EQ(tree.nodes[Find(tree, "No style")].shortcutId, 0);
    EXPECT_EQ(tree.nodes[Find(tree, "Values")].shortcutId, 0);
}

TEST_F(DeviceTreeBuilderTest, TheControlPageNeedsServiceModeAConnectionAndTheDevicesRemoteControl)
{
    struct dt_case
    {
        dt_tree_context context;
        bool shown;
    };
    // The three cases with exactly two flags set show that no flag can be left out. Only the last
    // case, with all three, shows the page.
    const dt_case cases[] = {
        {{false, false, false}, false}, {{true, false, false}, false}, {{true, true, false}, false},
        {{false, true, true}, false},   {{true, false, true}, false},  {{true, true, true}, true},
    };
    for (const dt_case& c : cases)
    {
        const dt_device_tree tree = Build(c.context);
        const int node = Find(tree, "Remote console");
        EXPECT_EQ(node >= 0, c.shown)
            << c.context.serviceInfo << c.context.connected << c.context.remoteControl;
        // Guards the index, since node is -1 whenever the page is hidden. Parent 0 is the main
        // menu.
        if (node >= 0)
        {
            EXPECT_EQ(tree.nodes[node].parent, 0);
        }
    }
}

TEST_F(DeviceTreeBuilderTest, EntryListsAreHiddenUnlessOneEntryIsShown)
{
    // Asks the rule directly by path, without building a tree first.
    CDeviceTreeBuilder builder(m_Model, {});
    EXPECT_FALSE(builder.IsEntryListHidden("/root/HMI/Menu/Data/Values"));
    // Three different reasons hide a list: its only entry has the hidden view, its entry belongs
    // to a device that is not projected, or it has no entries.
    EXPECT_TRUE(builder.IsEntryListHidden("/root/HMI/Menu/Data/HiddenList"));
    EXPECT_TRUE(builder.IsEntryListHidden("/root/HMI/Menu/Data/OffList"));
    EXPECT_TRUE(builder.IsEntryListHidden("/root/HMI/Menu/Data/EmptyList"));
}

TEST(DeviceTreeFolders, EmptyFoldersGoEvenWhenTheyHeldOnlyEmptyFoldersAndTakeTheirButtonsWithThem)
{
    // root > A(folder, button 1) > B(folder) > C(folder); root > D(folder, button 2) > E(list);
    // root > F(list); a top-level folder G outside the root stays.
    dt_device_tree tree;
    // The first value of a node is the index of its parent in this same vector, with -1 for the
    // top level. The fourth is the id of its button, or 0.
    tree.nodes = {{-1, "root", 1, 0, "/r", "root"},     {0, "A", 2, 32818, "/r/A", "folder"},
                  {1, "B", 2, 0, "/r/A/B", "folder"},   {2, "C", 2, 0, "/r/A/B/C", "folder"},
                  {0, "D", 2, 32819, "/r/D", "folder"}, {4, "E", 3, 0, "/r/D/E", "entryList"},
                  {0, "F", 3, 0, "/r/F", "entryList"},  {-1, "G", 2, 0, "/G", "folder"}};
    tree.shortcuts = {{32818, 198, "A"}, {32819, 239, "D"}};
    // Removing C empties B, and removing B empties A, so one pass that looked only at the original
    // children would not be enough.
    CDeviceTreeBuilder::RemoveEmptyFolders(tree);
    std::vector<std::string> texts, parents;
    for (const dt_tree_node& node : tree.nodes)
    {
        texts.push_back(node.text);
        // Looking parents up by text shows that the indices were adjusted. D moves from 4 to 1, so
        // the parent of E has to become 1. An old 4 would now name G.
        parents.push_back(node.parent < 0 ? "-" : tree.nodes[node.parent].text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"root", "D", "E", "F", "G"}));
    EXPECT_EQ(parents, (std::vector<std::string>{"-", "root", "D", "root", "-"}));
    // Has to stop the test on failure, because the next line reads the first button.
    ASSERT_EQ(tree.shortcuts.size(), 1u);
    EXPECT_EQ(tree.shortcuts[0].commandId, 32819);
}

TEST(DeviceTreeFolders, AModelWithoutMenuRootOrNoModelGivesAnEmptyTree)
{
    // Nothing is loaded into this model, so the builder finds no menu to walk and returns a tree
    // without nodes.
    CDataModelToHMI model;
    EXPECT_TRUE(CDeviceTreeBuilder(model, {}).Build().nodes.empty());
    // Removing folders from a tree without nodes has to leave it empty and must not read a first
    // node.
    dt_device_tree empty;
    CDeviceTreeBuilder::RemoveEmptyFolders(empty);
    EXPECT_TRUE(empty.nodes.empty());
}

} // namespace
