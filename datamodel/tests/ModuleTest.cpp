// Modules of the sample relay: the module records and lists, projection, the start recorder's
// objects, the switchgear module and the module selections it implies.
#include "SampleRelay.h"

#include <algorithm>
#include <utility>

namespace
{

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Checks what the model reports about its modules: the records of a kind, the module around an
// element, the path lists and the switchgear. Each test loads the sample model, or a variant with
// one piece of its text replaced, into the fixture's m_Model and compares the answers with literal
// paths and values. The literals mirror the sample, so a change to its modules, their order or
// their flags must be carried over here. Result vectors are often reused between queries, which
// also shows that a call replaces their old content.
const std::string MDM = "/root/MDM";

class ModuleTest : public SampleRelayTest
{
};

TEST_F(ModuleTest, RecordsOfModulesOfAKind)
{
    Load(SampleModel());
    std::vector<dt_module_info> modules;
    ASSERT_TRUE(m_Model.GetModules("protection", modules));
    // Path and flag are compared as one ordered list, so a module in the wrong place fails just
    // like a wrong flag.
    std::vector<std::pair<std::string, bool>> listed;
    for (const dt_module_info& info : modules)
        listed.emplace_back(info.path, info.active);
    const std::vector<std::pair<std::string, bool>> expected = {
        {MDM + "/Prot_I1", true},
        {MDM + "/Prot_I2", true},
        {MDM + "/Prot_IE", true},
        {MDM + "/Prot_Theta", true},
        {MDM + "/Prot_CBF", true},
        // Not projected, not installed: listed, but not active.
        {MDM + "/Prot_F", false},
        {MDM + "/Prot_ARC", false},
        {MDM + "/Prot_U", true},
        {MDM + "/Prot_NPS", true}};
    EXPECT_EQ(listed, expected);
    // Prot_I2 belongs to Prot_I1: its text is the parent's, its path its own.
    EXPECT_EQ(modules[1].text, modules[0].text);
    // Without a language variant a text is the element name in brackets.
    EXPECT_EQ(modules[0].text, "[Prot_I1]");
    EXPECT_EQ(modules[0].versionDiagram, "2");
    EXPECT_EQ(modules[0].docGroup, "Protection");

    // The vector still holds the nine protection records here; a size of one afterwards shows that
    // the call does not append.
    ASSERT_TRUE(m_Model.GetModules("Modbus", modules));
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0].scadaProtocol, "Modbus");
    EXPECT_EQ(modules[0].scadaProtocolVersion, "1.1b3");
    EXPECT_EQ(modules[0].mdm, "Modbus");

    // An unknown kind returns false and also clears the Modbus record left by the call before.
    EXPECT_FALSE(m_Model.GetModules("nonexistent", modules));
    EXPECT_TRUE(modules.empty());
}

TEST_F(ModuleTest, ModuleOfAnElementAndItsParent)
{
    Load(SampleModel());
    struct Case
    {
        std::string path;
        // Alone, this option swaps only the text for the parent's: Prot_I2 keeps its path but
        // reads [Prot_I1]. The path moves to Prot_I1 only when parentPathOption is set too.
        bool parentOption;
        bool parentPathOption;
        bool found;
        // Left empty where no module is found, since path and text are not compared then.
        std::string modulePath;
        std::string text;
    };
    const Case cases[] = {
        // Texts without a language variant: the element name in brackets.
        {MDM + "/Prot_I2/Set/I2_Pickup", false, false, true, MDM + "/Prot_I2", "[Prot_I2]"},
        {MDM + "/Prot_I2/Set/I2_Pickup", true, false, true, MDM + "/Prot_I2", "[Prot_I1]"},
        {MDM + "/Prot_I2/Set/I2_Pickup", true, true, true, MDM + "/Prot_I1", "[Prot_I1]"},
        // A parent path option alone changes nothing.
        {MDM + "/Prot_I2", false, true, true, MDM + "/Prot_I2", "[Prot_I2]"},
        {"/root/SelectionLists/OffOn", true, true, false, "", ""},
        {"/root/MDM/Nowhere", true, true, false, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        dt_module_info info;
        EXPECT_EQ(m_Model.GetModuleInfo(c.path, info, c.parentOption, c.parentPathOption), c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(info.path, c.modulePath);
        EXPECT_EQ(info.text, c.text);
    }
    // Menu nodes name their module through their text reference.
    EXPECT_TRUE(m_Model.IsModulePath("/root/HMI/Menu/Protection/Set1/Prot_I2"));
    // The set folder around the module's menu node is no module path itself; the search does not
    // look down into its children.
    EXPECT_FALSE(m_Model.IsModulePath("/root/HMI/Menu/Protection/Set1"));
    EXPECT_EQ(m_Model.GetModuleText("/root/HMI/Menu/Protection/Set1/Prot_I2", ""), "[Prot_I1]");
    EXPECT_EQ(m_Model.GetModuleText("/root/HMI/Menu/Routing", ""), "");
}

TEST_F(ModuleTest, FindingAModuleAsksTheFirstOfItsKind)
{
    Load(SampleModel());
    EXPECT_TRUE(m_Model.FindModule("IEC61850", false));
    // Not licenced.
    EXPECT_FALSE(m_Model.FindModule("IEC61850", true));
    EXPECT_TRUE(m_Model.FindModule("switchgear", true));
    EXPECT_FALSE(m_Model.FindModule("nonexistent", false));
    // Prot_I1 comes first among the protection modules and is active.
    EXPECT_TRUE(m_Model.FindModule("protection", true));
    // The first protection module not licenced: a later active one does not count.
    Load(SampleVariant(R"(<Prot_I1 type="mdm" mdm="protection" installed="true" licenced="true")",
                       R"(<Prot_I1 type="mdm" mdm="protection" installed="true" licenced="false")"));
    EXPECT_FALSE(m_Model.FindModule("protection", true));
    // With the flag off, the missing licence of Prot_I1 does not matter; it is enough that the
    // kind exists.
    EXPECT_TRUE(m_Model.FindModule("protection", false));
}

TEST_F(ModuleTest, PathListsParentsAndStartRecorderObjects)
{
    Load(SampleModel());
    std::vector<std::string> paths;
    ASSERT_TRUE(m_Model.GetAllProjectedModules(paths, true));
    EXPECT_EQ(std::count(paths.begin(), paths.end(), MDM + "/Prot_F"), 0);
    // Counting instead of finding also rules out a path that is listed twice.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), MDM + "/Prot_I1"), 1);
    // Not installed, but projected.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), MDM + "/Prot_ARC"), 1);
    // The total covers the entries that are not named here and has to follow the sample when its
    // modules change.
    EXPECT_EQ(paths.size(), 49u);
    // With false the paths are relative to the MDM element, so the first one reads Device without
    // a prefix.
    ASSERT_TRUE(m_Model.GetAllProjectedModules(paths, false));
    EXPECT_EQ(paths.front(), "Device");

    ASSERT_TRUE(m_Model.GetAllMdmPathes(paths, true));
    EXPECT_EQ(paths.front(), MDM);
    EXPECT_NE(std::find(paths.begin(), paths.end(), MDM + "/Prot_I1/Set/I1_Delay"), paths.end());
    std::vector<std::string> relative;
    ASSERT_TRUE(m_Model.GetAllMdmPathes(relative, false));
    ASSERT_EQ(relative.size(), paths.size());
    // The full list starts with the MDM element itself, so in the relative list of the same length
    // index 1 is the first element below it.
    EXPECT_EQ(relative[1], "Device");

    Pairs parents;
    ASSERT_TRUE(m_Model.GetModuleParents(parents));
    // Each pair holds the child first and its parent second, both relative to MDM but with a
    // leading slash.
    EXPECT_EQ(parents, (Pairs{{"/Prot_I2", "/Prot_I1"}}));

    Pairs objects;
    ASSERT_TRUE(m_Model.GetStartRecorderObjects(objects));
    EXPECT_EQ(objects, (Pairs{{"GeneralStart", MDM + "/Device/Signals/GeneralStart"},
                              {"GeneralTrip", MDM + "/Device/Signals/GeneralTrip"},
                              {"CBF_Trip", MDM + "/Prot_CBF/DDI/CBF_Trip"}}));
}

TEST_F(ModuleTest, SwitchgearModulesWithTheirTypeLists)
{
    Load(SampleModel());
    std::vector<dt_switchgear_data> switchgear;
    ASSERT_TRUE(m_Model.GetSwitchgearModules(switchgear));
    ASSERT_EQ(switchgear.size(), 3u);
    EXPECT_EQ(switchgear[0].typeParameterPath, MDM + "/Ctrl_Q0/Settings/Q0_Type");
    EXPECT_EQ(switchgear[0].moduleName, "Ctrl_Q0");
    EXPECT_EQ(switchgear[1].moduleName, "Ctrl_Q1");
    EXPECT_EQ(switchgear[2].typeParameterPath, MDM + "/Ctrl_Q8/Settings/Q8_Type");
    std::vector<std::string> items;
    for (const dt_selection_item& item : switchgear[0].typeList.items)
        items.push_back(item.value);
    EXPECT_EQ(items, (std::vector<std::string>{"circuitBreaker", "disconnector", "earthingSwitch"}));

    // A type parameter without a list gives an empty type list, not its check blocks.
    Load(SampleVariant(R"(<Q0_Type type="selection" ref="SelectionLists/SwitchgearTypes")",
                       R"(<Q0_Type type="selection")"));
    ASSERT_TRUE(m_Model.GetSwitchgearModules(switchgear));
    ASSERT_EQ(switchgear.size(), 3u);
    // The variant takes the list reference from Q0_Type alone, so Q1 must keep its three items.
    EXPECT_TRUE(switchgear[0].typeList.items.empty());
    EXPECT_EQ(switchgear[1].typeList.items.size(), 3u);
}

TEST_F(ModuleTest, ModuleSelectionsSetTheFirstItemOfParametersTheUserCannotSet)
{
    const std::string type = MDM + "/Ctrl_Q0/Settings/Q0_Type";
    const std::string interlocking = MDM + "/Ctrl_Q0/Settings/Q0_Interlocking";
    // Both values are moved off the first item of their lists: disconnector comes after
    // circuitBreaker and true after false. Otherwise a reset to the first item would go unnoticed.
    const auto changed = [](pug::xml_document& document)
    {
        document.select_node("/root/MDM/Ctrl_Q0/Settings/Q0_Type").node().text().set("disconnector");
        document.select_node("/root/MDM/Ctrl_Q0/Settings/Q0_Interlocking").node().text().set("true");
    };
    struct Case
    {
        const char* name;
        bool projected;
        // Expected value after the call: true means that the loaded value was kept, false that the
        // first item replaced it.
        const char* interlocking;
    };
    for (const Case& c : {Case{"projected: hidden parameters only", true, "true"},
                          Case{"not projected: every selection", false, "false"}})
    {
        SCOPED_TRACE(c.name);
        const std::string model =
            c.projected
                ? SampleModel()
                : SampleVariant(R"(mdm="switchgear" installed="true" licenced="true" projected="true")",
                                R"(mdm="switchgear" installed="true" licenced="true" projected="false")");
        Load(model, "", SampleParameterDocument::BuildText(model, changed));
        std::vector<dt_switchgear_data> switchgear;
        // This has to come before SetModuleSelections, because it also forgets the selections
        // recorded so far, as the end of the loop shows.
        ASSERT_TRUE(m_Model.GetSwitchgearModules(switchgear));
        m_Model.SetModuleSelections("Ctrl_Q0");
        EXPECT_EQ(m_Model.DocumentValue(type, "0"), "circuitBreaker");
        EXPECT_EQ(m_Model.DocumentValue(interlocking, "0"), c.interlocking);

        dt_parameter_info d;
        ASSERT_TRUE(m_Model.GetParameter(type, true, d, "0", ""));
        EXPECT_TRUE(m_Model.IsModuleSelectionValue(d));
        // The next page set starts over.
        ASSERT_TRUE(m_Model.GetSwitchgearModules(switchgear));
        // The descriptor is the same one as above, so the changed answer comes from the model's
        // own record and not from a field of d.
        EXPECT_FALSE(m_Model.IsModuleSelectionValue(d));
    }
}

} // namespace
