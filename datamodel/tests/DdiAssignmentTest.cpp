// DDI assignments of the sample relay: the application state inputs that can take a DDI entry,
// which are free and which are assigned to it, and writing assignments and releases.
#include "SampleRelay.h"

#include "datamodel/CDataModelDDI.h"

#include <algorithm>
#include <map>

namespace
{

const std::string DDI_MENU = "/root/HMI/Menu";
const std::string ROUTING = "/root/MDM/Device/Routing/";
const std::string DDI_LIST = "/root/SelectionLists/DDI_Signals";
const std::string GENERAL_TRIP = "MDM/Device/Signals/GeneralTrip";

// The application state entry of an output relay or LED, e.g. "K1" or "LED3".
dt_value_entry Input(const std::string& name)
{
    return {"/root/MDM/Device/Outputs/" + name, ROUTING + name + "_Source", DDI_LIST};
}

std::vector<dt_value_entry> Inputs(const std::vector<std::string>& names)
{
    std::vector<dt_value_entry> entries;
    for (const std::string& name : names)
        entries.push_back(Input(name));
    return entries;
}

class DdiAssignmentTest : public SampleRelayTest
{
protected:
    // The descriptor of a DDI entry of the signals menu, e.g. "Device/GeneralTrip".
    dt_parameter_info Signal(const std::string& entry)
    {
        dt_parameter_info d;
        EXPECT_TRUE(Entry(DDI_MENU + "/Signals/" + entry, d)) << entry;
        return d;
    }
};

TEST_F(DdiAssignmentTest, ListsOfTheSampleDefaults)
{
    Load(SampleModel());
    const std::vector<std::string> unassigned = {"K2",   "K3",   "K4",   "K5",   "K6",   "LED1", "LED2",
                                                 "LED3", "LED4", "LED5", "LED6", "LED7", "LED8"};
    std::vector<std::string> everything = {"K1"};
    everything.insert(everything.end(), unassigned.begin(), unassigned.end());

    const dt_parameter_info trip = Signal("Device/GeneralTrip");
    EXPECT_EQ(trip.ddiAll, Inputs(everything));
    EXPECT_EQ(trip.ddiFree, Inputs(unassigned));
    EXPECT_EQ(trip.ddiAssigned, Inputs({"K1"}));

    // K1 holds another signal: neither free nor assigned for this one.
    const dt_parameter_info i1 = Signal("Prot_I1/I1_Trip");
    EXPECT_EQ(i1.ddiAll, Inputs(unassigned));
    EXPECT_EQ(i1.ddiFree, Inputs(unassigned));
    EXPECT_TRUE(i1.ddiAssigned.empty());
}

TEST_F(DdiAssignmentTest, InputsThatCannotTakeTheEntryAreLeftOut)
{
    std::string model = SampleModel();
    const std::pair<const char*, const char*> changes[] = {
        // K2's parameter has no menu entry.
        {R"(<K2_Source type="entry" entryRef="MDM/Device/Routing/K2_Source"/>)", ""},
        // An input of a module that is not projected, on K3's parameter.
        {R"(<F_Trip type="appStateOut" shortText="Frequency trip"/>)",
         R"(<F_Trip type="appStateOut" shortText="Frequency trip"/><F_Out type="appStateIn" relatedParameter="MDM/Device/Routing/K3_Source"/>)"},
        // An item without a text reference.
        {R"(<I1_Start type="item" textRef="MDM/Prot_I1/DDI/I1_Start"/>)", R"(<I1_Start type="item"/>)"},
    };
    for (const auto& [from, to] : changes)
        model = ModelFixture::Variant(model, from, to);
    const auto values = [](pug::xml_document& document)
    {
        // A value that names no item, the item without a text reference, and no value at all.
        document.select_node("/root/MDM/Device/Routing/LED3_Source").node().text().set("bogus");
        document.select_node("/root/MDM/Device/Routing/LED5_Source").node().text().set("I1_Start");
        pug::xml_node led6 = document.select_node("/root/MDM/Device/Routing/LED6_Source").node();
        led6.parent().remove_child(led6);
    };
    Load(model, "", SampleParameterDocument::BuildText(model, values));

    const std::vector<std::string> free = {"K3", "K4", "K5", "K6", "LED1", "LED2", "LED4", "LED7", "LED8"};
    std::vector<std::string> all = {"K1"};
    all.insert(all.end(), free.begin(), free.end());
    const dt_parameter_info trip = Signal("Device/GeneralTrip");
    EXPECT_EQ(trip.ddiAll, Inputs(all));
    EXPECT_EQ(trip.ddiFree, Inputs(free));
    EXPECT_EQ(trip.ddiAssigned, Inputs({"K1"}));
}

TEST_F(DdiAssignmentTest, AFirstItemNamingTheEntryCountsAsAssigned)
{
    Load(SampleVariant(R"(<none type="item" textRef="Texts/NotAssigned"/>)",
                       R"(<none type="item" textRef="MDM/Device/Signals/GeneralTrip"/>)"));
    const dt_parameter_info trip = Signal("Device/GeneralTrip");
    EXPECT_TRUE(trip.ddiFree.empty());
    // K1 holds the item GeneralTrip, whose text reference is the same entry too.
    EXPECT_EQ(trip.ddiAssigned.size(), 14u);
    EXPECT_EQ(trip.ddiAll, trip.ddiAssigned);
}

TEST_F(DdiAssignmentTest, TheListsOfferingAnEntryAreThoseASearchOfTheListsFinds)
{
    const std::string generalTrip = R"(<GeneralTrip type="item" textRef="MDM/Device/Signals/GeneralTrip"/>)";
    // A second list offers the entry and another, and K1 takes its signal from there.
    const std::vector<std::pair<std::string, std::string>> second = {
        {"</DDI_Signals>",
         R"(</DDI_Signals><More type="dynamicSelectionList"><none type="item" textRef="Texts/NotAssigned"/>)"
         R"(<I1_Start type="item" textRef="MDM/Prot_I1/DDI/I1_Start"/>)" +
             generalTrip + "</More>"},
        {R"(<K1_Source type="selection" ref="SelectionLists/DDI_Signals")",
         R"(<K1_Source type="selection" ref="SelectionLists/More")"}};
    // The entry's item below a group of the first list: the search of the lists ends in the group.
    std::vector<std::pair<std::string, std::string>> grouped = second;
    grouped.emplace(grouped.begin(), generalTrip, "<Group>" + generalTrip + "</Group>");
    for (const auto& changes : {std::vector<std::pair<std::string, std::string>>{}, second, grouped})
    {
        SCOPED_TRACE(changes.size());
        std::string model = SampleModel();
        for (const auto& [from, to] : changes)
            model = ModelFixture::Variant(model, from, to);
        Load(model);
        for (const char* entry :
             {"MDM/Device/Signals/GeneralTrip", "MDM/Prot_I1/DDI/I1_Start", "MDM/Nothing"})
        {
            SCOPED_TRACE(entry);
            std::vector<dt_value_entry> lists[2][3];
            CDataModelDDI indexed(&m_Model, m_Model.GetModelRoot(), m_Model.GetParameterRoot(), entry);
            CDataModelDDI searched(nullptr, m_Model.GetModelRoot(), m_Model.GetParameterRoot(), entry);
            std::vector<dt_value_entry> states;
            indexed.GetAssignmentLists(lists[0][0], lists[0][1], lists[0][2], states);
            states.clear();
            searched.GetAssignmentLists(lists[1][0], lists[1][1], lists[1][2], states);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(lists[0][i], lists[1][i]) << i;
            // With the second list, K1 is offered the entry through it.
            if (changes.size() == 2 && entry == std::string("MDM/Device/Signals/GeneralTrip"))
            {
                EXPECT_EQ(std::count_if(lists[0][0].begin(), lists[0][0].end(),
                                        [](const dt_value_entry& e)
                                        { return e.value == ROUTING + "K1_Source"; }),
                          1);
            }
        }
    }
}

TEST_F(DdiAssignmentTest, AssigningAndReleasingWriteTheRelatedParameters)
{
    // K2 written without a value: the assignment gives it its text.
    const auto empty = [](pug::xml_document& document)
    {
        pug::xml_node k2 = document.select_node("/root/MDM/Device/Routing/K2_Source").node();
        k2.remove_child(k2.first_child());
    };
    Load(SampleModel(), "", SampleParameterDocument::BuildText(SampleModel(), empty));
    ASSERT_EQ(m_Model.DocumentValue(ROUTING + "K2_Source", "0"), "");
    ASSERT_NE(m_Model.DocumentText().find("<K2_Source/>"), std::string::npos);
    Signal("Device/GeneralTrip");
    dt_parameter_info k1;
    ASSERT_TRUE(Entry(DDI_MENU + "/Routing/OutputRelays/K1_Source", k1));

    ASSERT_TRUE(m_Model.SetDdiAssignment(GENERAL_TRIP, Inputs({"K2", "LED1"}), Inputs({"K1"})));
    EXPECT_EQ(m_Model.DocumentValue(ROUTING + "K2_Source", "0"), "GeneralTrip");
    EXPECT_EQ(m_Model.DocumentValue(ROUTING + "LED1_Source", "0"), "GeneralTrip");
    EXPECT_EQ(m_Model.DocumentValue(ROUTING + "K1_Source", "0"), "none");

    const std::map<std::string, std::vector<std::string>> recorded = {
        {DDI_MENU + "/Routing/OutputRelays", {ROUTING + "K2_Source", ROUTING + "K1_Source"}},
        {DDI_MENU + "/Routing/LEDs", {ROUTING + "LED1_Source"}}};
    EXPECT_EQ(m_Model.GetEntryListIndex(), recorded);
    const auto keys = m_Model.GetKeyIndex();
    const auto k2 = keys.find(ROUTING + "K2_Source@Set#0");
    ASSERT_NE(k2, keys.end());
    EXPECT_EQ(k2->second, (std::vector<std::string>{DDI_MENU + "/Routing/OutputRelays"}));

    // The cached descriptors of the parameter and of the entry follow.
    ASSERT_TRUE(m_Model.GetCachedParameter(ROUTING + "K1_Source", "0", k1));
    EXPECT_EQ(k1.value, "none");
    EXPECT_TRUE(k1.changed);
    dt_parameter_info trip;
    ASSERT_TRUE(
        m_Model.GetCachedParameter(CDataModelToHMI::AppendDdiEntry("/root/" + GENERAL_TRIP), "0", trip));
    EXPECT_TRUE(trip.changed);
    EXPECT_EQ(trip.ddiAssigned, Inputs({"K2", "LED1"}));
    EXPECT_EQ(trip.ddiFree.front(), Input("K1"));
}

TEST_F(DdiAssignmentTest, ReleasingWithAListWithoutItemsWritesAnEmptyValue)
{
    Load(SampleModel());
    CChangeRecords records;
    CDataModelDDI ddi(&m_Model, m_Model.GetModelRoot(), m_Model.GetParameterRoot(), GENERAL_TRIP);
    dt_value_entry k3 = Input("K3");
    k3.set = "/root/Texts/NotAssigned";
    ddi.ApplyAssignments({}, {k3}, records);
    EXPECT_EQ(m_Model.DocumentValue(ROUTING + "K3_Source", "0"), "");
    EXPECT_EQ(records.GetEntryListIndex(),
              (std::map<std::string, std::vector<std::string>>{
                  {DDI_MENU + "/Routing/OutputRelays", {ROUTING + "K3_Source"}}}));
    // A parameter the document does not hold is not written and not recorded.
    ddi.SetParameterValue("GeneralTrip", "/root/MDM/Device/Routing/K9_Source", records);
    EXPECT_EQ(records.GetEntryListIndex().size(), 1u);
    EXPECT_EQ(records.GetKeyIndex().count("/root/MDM/Device/Routing/K9_Source@Set#0"), 0u);
}

TEST_F(DdiAssignmentTest, ApplicationStatesAreCollectedOnceUntilAScan)
{
    Load(SampleModel());
    dt_parameter_info trip = Signal("Device/GeneralTrip");
    ASSERT_EQ(trip.ddiAll.size(), 14u);
    // The model changes after the first collection: the entries already collected stay.
    m_Model.ModelElement("/root/MDM/Device/Outputs/K4").remove_attribute("relatedParameter");
    m_Model.RefreshDdiLists(trip);
    EXPECT_EQ(trip.ddiAll.size(), 14u);
    // A scan empties them: the next refresh collects afresh.
    std::map<std::string, std::vector<std::string>> implausible;
    m_Model.FindImplausibleValues(implausible, false, true);
    m_Model.RefreshDdiLists(trip);
    EXPECT_EQ(trip.ddiAll.size(), 13u);
    EXPECT_EQ(std::count(trip.ddiAll.begin(), trip.ddiAll.end(), Input("K4")), 0);
}

TEST_F(DdiAssignmentTest, AnotherModelHasItsApplicationStatesCollectedAfresh)
{
    Load(SampleModel());
    dt_parameter_info trip = Signal("Device/GeneralTrip");
    ASSERT_EQ(trip.ddiAll.size(), 14u);
    Load(SampleVariant(
        R"(<K4 type="appStateIn" relatedParameter="MDM/Device/Routing/K4_Source" shortText="Output relay K4"/>)",
        ""));
    trip = Signal("Device/GeneralTrip");
    EXPECT_EQ(trip.ddiAll.size(), 13u);
    EXPECT_EQ(std::count(trip.ddiAll.begin(), trip.ddiAll.end(), Input("K4")), 0);
}

} // namespace
