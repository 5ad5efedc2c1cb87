// Parameter descriptors of the sample relay: what each kind of entry describes, the cache, the
// adaptive values with their local-set switches, selection lists, value labels and module records.
#include "SampleRelay.h"

#include <algorithm>
#include <vector>

namespace
{

// Checks the descriptor that the model builds for a menu entry or a model path, together with the
// cache, the register of implausible values and the document values behind it. The tests load the
// sample or a textual variant into m_Model, fetch a descriptor into a local dt_parameter_info and
// compare its fields with literals. Several then change something, by SetParameter, by the cached
// copy or by a refresh, and look again to see what follows the change. Their order of steps
// matters: after SetParameter the descriptor is fetched again, since the copy in hand still shows
// the earlier state.
const std::string DESCRIPTOR_MENU = "/root/HMI/Menu";

// Reduces a selection list to its item values in list order, so that a test can compare it with a
// plain list of strings and ignore texts and module paths.
std::vector<std::string> Values(const std::vector<dt_selection_item>& items)
{
    std::vector<std::string> values;
    for (const dt_selection_item& item : items)
        values.push_back(item.value);
    return values;
}

struct DescriptorCase
{
    // Path below DESCRIPTOR_MENU; the loop puts the menu path in front to get the expected
    // nodePath.
    const char* entry;
    // Path below /root/MDM/. The expected modelPath, entryRef and elementName are all derived from
    // it.
    const char* modelPath;
    // Set number as text. In the table the entries of sectionMultiSet have 1 to 4, and entries of
    // other sections have 0.
    const char* set;
    const char* type;
    const char* mode;
    const char* defaultValue;
    // For a selection, min and max are item values that bound the selectable range, not numbers.
    const char* min;
    const char* max;
    // Zero for types other than float. A float with a max has as many decimals as the max has
    // digits after the point: 300.00 gives 2 and 70.0 gives 1.
    int decimals;
    const char* section;
    const char* valuePath; // empty: the model path
    bool implausible;
    bool moduleAvailable;
    // The items left after range and module state are applied, in list order; empty for a
    // parameter that shows no list.
    std::vector<std::string> items;
};

class ParameterDescriptorTest : public SampleRelayTest
{
};

TEST_F(ParameterDescriptorTest, EachKindOfEntryDescribesItsValue)
{
    Load(SampleModel());
    // The complete list in its own order. I1_Char runs from DT to ANSI_EI and so gets all eight,
    // IE_Char stops at IEC_LTI after five, and I2_Char has DT as both ends and keeps one.
    const std::vector<std::string> characteristics = {"DT",      "IEC_NI",  "IEC_VI",  "IEC_EI",
                                                      "IEC_LTI", "ANSI_MI", "ANSI_VI", "ANSI_EI"};
    const DescriptorCase cases[] = {
        {"DeviceSettings/Transformers/CT_Primary",
         "Device/Transformers/CT_Primary",
         "0",
         "integer",
         "",
         "400",
         "1",
         "50000",
         0,
         "sectionProjectSettings",
         "",
         false,
         true,
         {}},
        {"Protection/Set2/Ctrl_AR/AR_Shots",
         "Ctrl_AR/Set/AR_Shots",
         "2",
         "integer",
         "",
         "1",
         "1",
         "4",
         0,
         "sectionMultiSet",
         "",
         false,
         true,
         {}},
        {"Protection/Set1/Prot_I1/I1_Delay",
         "Prot_I1/Set/I1_Delay",
         "1",
         "float",
         "",
         "1.00",
         "0.00",
         "300.00",
         2,
         "sectionMultiSet",
         "",
         false,
         true,
         {}},
        {"Protection/Set4/Prot_IE/IE_Pickup",
         "Prot_IE/Set/IE_Pickup",
         "4",
         "float",
         "",
         "0.20",
         "0.02",
         "5.00",
         2,
         "sectionMultiSet",
         "",
         false,
         true,
         {}},
        {"Protection/Common/Prot_CBF/CBF_Delay",
         "Prot_CBF/Settings/CBF_Delay",
         "0",
         "float",
         "",
         "0.15",
         "0.05",
         "1.00",
         2,
         "sectionSingleSet",
         "",
         false,
         true,
         {}},
        // No max: the decimals come from _MaxDefaultFloat.
        {"DeviceSettings/General/LineLength",
         "Device/General/LineLength",
         "0",
         "float",
         "",
         "0.0",
         "0.0",
         "",
         1,
         "sectionProjectSettings",
         "",
         false,
         true,
         {}},
        {"DeviceSettings/General/DeviceName",
         "Device/General/DeviceName",
         "0",
         "string",
         "",
         "KSR-F400",
         "",
         "",
         0,
         "sectionProjectSettings",
         "",
         false,
         true,
         {}},
        {"Communication/Comm_IEC61850/IEC_IedName",
         "Comm_IEC61850/Settings/IEC_IedName",
         "0",
         "string",
         "",
         "KSRF400",
         "",
         "",
         0,
         "sectionSingleSet",
         "",
         false,
         false,
         {}},
        {"DeviceSettings/Identity/SerialNumber",
         "Device/Identity/SerialNumber",
         "0",
         "string",
         "noEdit",
         "KSR0000000",
         "",
         "",
         0,
         "sectionProjectSettings",
         "",
         false,
         true,
         {}},
        {"Protection/Set1/Prot_I1/I1_Char", "Prot_I1/Set/I1_Char", "1", "selection", "", "IEC_NI", "DT",
         "ANSI_EI", 0, "sectionMultiSet", "", false, true, characteristics},
        {"Protection/Set3/Prot_IE/IE_Char",
         "Prot_IE/Set/IE_Char",
         "3",
         "selection",
         "",
         "DT",
         "DT",
         "IEC_LTI",
         0,
         "sectionMultiSet",
         "",
         false,
         true,
         {"DT", "IEC_NI", "IEC_VI", "IEC_EI", "IEC_LTI"}},
        {"Protection/Set1/Prot_I2/I2_Char",
         "Prot_I2/Set/I2_Char",
         "1",
         "selection",
         "",
         "DT",
         "DT",
         "DT",
         0,
         "sectionMultiSet",
         "",
         false,
         true,
         {"DT"}},
        // The item of the unlicenced IEC 61850 module is left out.
        {"DeviceSettings/General/RearPortProtocol",
         "Device/General/RearPortProtocol",
         "0",
         "selection",
         "",
         "modbus",
         "none",
         "iec61850",
         0,
         "sectionProjectSettings",
         "",
         false,
         true,
         {"none", "modbus"}},
        {"Communication/Comm_Modbus/Modbus_Baudrate",
         "Comm_Modbus/Settings/Modbus_Baudrate",
         "0",
         "selection",
         "",
         "b19200",
         "b9600",
         "b115200",
         0,
         "sectionSingleSet",
         "",
         false,
         true,
         {"b9600", "b19200", "b38400", "b57600", "b115200"}},
        {"Routing/OutputRelays/K_Latched",
         "Device/Routing/K_Latched",
         "0",
         "bool",
         "",
         "false",
         "",
         "",
         0,
         "sectionSingleSet",
         "",
         false,
         true,
         {}},
        // A bool shown as a list takes the items of its list.
        {"Routing/LEDs/LED_Latched",
         "Device/Routing/LED_Latched",
         "0",
         "bool",
         "",
         "true",
         "false",
         "true",
         0,
         "sectionSingleSet",
         "",
         false,
         true,
         {"false", "true"}},
        {"Control/Ctrl_Q0/Q0_Interlocking",
         "Ctrl_Q0/Settings/Q0_Interlocking",
         "0",
         "bool",
         "",
         "true",
         "false",
         "true",
         0,
         "sectionSingleSet",
         "",
         false,
         true,
         {"false", "true"}},
        {"Protection/Set1/Prot_Theta/Theta_Ambient",
         "Prot_Theta/Set/Theta_Ambient",
         "1",
         "float",
         "edit",
         "40.0",
         "-20.0",
         "70.0",
         1,
         "sectionMultiSet",
         "",
         false,
         true,
         {}},
        // Measured, direct-control and application-state values keep their model path and are never judged.
        {"Measurement/Currents/IL1",
         "Meas/Values/IL1",
         "0",
         "float",
         "value",
         "",
         "",
         "99999.99",
         2,
         "sectionValues",
         "",
         false,
         true,
         {}},
        {"DeviceSettings/Commands/ResetLatched",
         "Device/Commands/ResetLatched",
         "0",
         "selection",
         "directCtrl",
         "idle",
         "idle",
         "execute",
         0,
         "sectionValues",
         "",
         false,
         true,
         {"idle", "execute"}},
        {"Routing/OutputStates/K1",
         "Device/Outputs/K1",
         "0",
         "appStateIn",
         "",
         "",
         "",
         "",
         0,
         "sectionDDI",
         "",
         false,
         true,
         {}},
        {"Signals/Device/GeneralTrip",
         "Device/Signals/GeneralTrip",
         "0",
         "appStateOut",
         "",
         "",
         "",
         "",
         0,
         "sectionDDI",
         "",
         false,
         true,
         {}},
        // A module that is not projected, in a multi-set section.
        {"Protection/Set2/Prot_F/F1_Pickup",
         "Prot_F/Set/F1_Pickup",
         "2",
         "float",
         "",
         "49.50",
         "45.00",
         "65.00",
         2,
         "sectionMultiSet",
         "",
         false,
         false,
         {}},
        // The default 0 of the slave address is below its minimum.
        {"Communication/Comm_Modbus/Modbus_Address",
         "Comm_Modbus/Settings/Modbus_Address",
         "0",
         "integer",
         "",
         "0",
         "1",
         "247",
         0,
         "sectionSingleSet",
         "",
         true,
         true,
         {}},
    };
    // The cases run on one loaded model without a write in between, so the register checked after
    // the loop reflects the sample's defaults.
    for (const DescriptorCase& c : cases)
    {
        SCOPED_TRACE(c.entry);
        const std::string entry = DESCRIPTOR_MENU + "/" + c.entry;
        dt_parameter_info d;
        ASSERT_TRUE(Entry(entry, d));
        const std::string modelPath = "/root/MDM/" + std::string(c.modelPath);
        EXPECT_EQ(d.modelPath, modelPath);
        EXPECT_EQ(d.nodePath, entry);
        // The reference stays as the menu writes it, starting at MDM, while modelPath is the full
        // path from the root.
        EXPECT_EQ(d.entryRef, "MDM/" + std::string(c.modelPath));
        // The view is the menu node directly around the entry: for
        // Protection/Set1/Prot_I1/I1_Delay it is the Prot_I1 node.
        EXPECT_EQ(d.viewPath, entry.substr(0, entry.rfind('/')));
        EXPECT_EQ(d.setNumber, c.set);
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.mode, c.mode);
        EXPECT_EQ(d.defaultValue, c.defaultValue);
        EXPECT_EQ(d.min, c.min);
        EXPECT_EQ(d.max, c.max);
        EXPECT_EQ(d.decimals, c.decimals);
        EXPECT_EQ(d.section, c.section);
        // The test looks at the first character, so a case must give an empty string and not a
        // null pointer when the value path equals the model path.
        EXPECT_EQ(d.valuePath, *c.valuePath ? c.valuePath : modelPath);
        EXPECT_EQ(d.implausible, c.implausible);
        EXPECT_EQ(d.moduleAvailable, c.moduleAvailable);
        EXPECT_EQ(Values(d.selection.items), c.items);
        EXPECT_EQ(d.elementName, modelPath.substr(modelPath.rfind('/') + 1));
        // This holds for F1_Pickup too, although its module is not projected; the state of the
        // module shows in moduleAvailable instead.
        EXPECT_TRUE(d.projected);
        // A new document holds every default, so each value reads as its default.
        EXPECT_EQ(d.value, c.defaultValue);
    }
    // The whole map is compared, so a second implausible value would fail as well. The key is the
    // view path and the list holds model paths: the slave address with its default 0 lies below
    // the minimum 1.
    EXPECT_EQ(m_Model.GetImplausibleValues(), (std::map<std::string, std::vector<std::string>>{
                                                  {DESCRIPTOR_MENU + "/Communication/Comm_Modbus",
                                                   {"/root/MDM/Comm_Modbus/Settings/Modbus_Address"}}}));
}

TEST_F(ParameterDescriptorTest, DescriptorsOfAWholeListShareItsItemsAndAChangedCopyTakesItsOwn)
{
    Load(SampleModel());
    dt_parameter_info first;
    dt_parameter_info again;
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/DeviceSettings/Commands/ResetLatched", first));
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/DeviceSettings/Commands/ResetLatched", again));
    ASSERT_EQ(Values(first.selection.items), (std::vector<std::string>{"idle", "execute"}));
    // Equal data pointers prove that both descriptors use one stored list; equal values alone
    // would also hold for two copies.
    EXPECT_EQ(first.selection.items.Items().data(), again.selection.items.Items().data());

    dt_selection_items changed = again.selection.items;
    // The copy has to part from the shared storage before it grows. If it did not, maybe would
    // turn up in the source descriptor and in later ones.
    changed.push_back({"maybe", "", "", "", "", false});
    EXPECT_EQ(Values(changed), (std::vector<std::string>{"idle", "execute", "maybe"}));
    EXPECT_EQ(Values(again.selection.items), (std::vector<std::string>{"idle", "execute"}));
    // Fetching once more shows that the list kept by the model is untouched too, not only the
    // descriptor that was copied from.
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/DeviceSettings/Commands/ResetLatched", again));
    EXPECT_EQ(Values(again.selection.items), (std::vector<std::string>{"idle", "execute"}));
}

TEST_F(ParameterDescriptorTest, EntryDetailsTimeReferenceStyleDdiListAndAModuleThatIsNotProjected)
{
    Load(SampleModel());
    dt_parameter_info d;
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Recorder/LastFault/LastFaultCurrent", d));
    EXPECT_EQ(d.timeRef, "/root/MDM/Rec_DR/Values/LastFaultTime");
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Set2/Ctrl_AR/AR_StartByI1", d));
    EXPECT_EQ(d.style, "list");
    // The descriptor variable held the time reference of LastFaultCurrent before, so this also
    // shows that nothing is left over from the earlier entry.
    EXPECT_TRUE(d.timeRef.empty());

    // Every DDI signal from "none" to the close command, but those of modules that are not projected
    // or not installed.
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Routing/OutputRelays/K1_Source", d));
    EXPECT_EQ(d.selection.listPath, "/root/SelectionLists/DDI_Signals");
    const std::vector<std::string> items = Values(d.selection.items);
    // The size and both ends stand for the whole list; the two counts below name the signals that
    // must be missing, one from a module not projected and one from a module not installed.
    EXPECT_EQ(items.size(), 20u);
    EXPECT_EQ(items.front(), "none");
    EXPECT_EQ(items.back(), "Q0_Close");
    EXPECT_EQ(std::count(items.begin(), items.end(), "F_Trip"), 0);
    EXPECT_EQ(std::count(items.begin(), items.end(), "ARC_Trip"), 0);
    // An item of this list carries the path of the module its signal belongs to, which is what the
    // filtering by module state depends on.
    EXPECT_EQ(d.selection.items[2].modulePath, "/root/MDM/Device");

    // In its project settings a module that is not projected is still available.
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Common/Prot_F/F_Stages", d));
    EXPECT_TRUE(d.moduleInstalled && d.moduleLicenced);
    EXPECT_FALSE(d.moduleProjected);
    // The same module is unavailable for F1_Pickup in the multi-set section, so availability
    // depends on the section of the entry as well as on the module.
    EXPECT_TRUE(d.moduleAvailable);

    // A DDI entry is cached under its own key.
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Signals/Device/GeneralTrip", d));
    EXPECT_EQ(d.nodeType, "ddiEntry");
    dt_parameter_info cached;
    // The key is the model path with the node type appended directly, without a separator, which
    // gives the run-together ending GeneralTripddiEntry.
    EXPECT_TRUE(m_Model.GetCachedParameter("/root/MDM/Device/Signals/GeneralTripddiEntry", "0", cached));
}

TEST_F(ParameterDescriptorTest, AnEntryThatNamesNothingKeepsOnlyTheEntryFields)
{
    // One replacement breaks the entry reference and adds a time reference, so the test can tell
    // what is filled in without a model element.
    Load(SampleVariant("entryRef=\"MDM/Device/General/Location\"",
                       "entryRef=\"MDM/Device/General/Nowhere\" "
                       "timeRef=\"MDM/Rec_DR/Values/LastFaultTime\""));
    dt_parameter_info d;
    // The call reports failure but still leaves the entry's own fields in d, so a false result
    // does not mean an empty descriptor.
    EXPECT_FALSE(Entry(DESCRIPTOR_MENU + "/DeviceSettings/General/Location", d));
    EXPECT_EQ(d.nodeType, "entry");
    EXPECT_EQ(d.nodePath, DESCRIPTOR_MENU + "/DeviceSettings/General/Location");
    EXPECT_EQ(d.entryRef, "MDM/Device/General/Nowhere");
    // The time reference is turned into a full path from the root, while entryRef above keeps the
    // text as written, even though it leads nowhere.
    EXPECT_EQ(d.timeRef, "/root/MDM/Rec_DR/Values/LastFaultTime");
    EXPECT_TRUE(d.modelPath.empty());
    EXPECT_TRUE(d.type.empty());
}

TEST_F(ParameterDescriptorTest, EntryListsByTypeMappedValuesAndARefreshAfterNewLimits)
{
    Load(SampleModel());
    dt_parameter_info d;
    // The path names the list node and the call describes a parameter from it, here
    // Modbus_Address. The type argument must match the named node.
    ASSERT_TRUE(m_Model.GetParameterOfType(DESCRIPTOR_MENU + "/Communication/Comm_Modbus", d, "entryList"));
    EXPECT_EQ(d.modelPath, "/root/MDM/Comm_Modbus/Settings/Modbus_Address");
    // The view is the named list itself and not the folder above it.
    EXPECT_EQ(d.viewPath, DESCRIPTOR_MENU + "/Communication/Comm_Modbus");
    EXPECT_FALSE(m_Model.GetParameterOfType(DESCRIPTOR_MENU + "/Communication/Comm_Modbus", d, "folder"));
    // The path of a single entry is refused even when the type asked for is entry, and so is an
    // empty path below.
    EXPECT_FALSE(m_Model.GetParameterOfType(DESCRIPTOR_MENU + "/Communication/Comm_Modbus/Modbus_Address", d,
                                            "entry"));
    EXPECT_FALSE(m_Model.GetParameterOfType("", d, "entryList"));

    std::vector<dt_value_entry> values;
    ASSERT_TRUE(m_Model.GetMappedValues("pathTypeCode", values));
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values.front().value, "rack19");
    // An unknown mapping returns false and empties the vector, which still held six values.
    EXPECT_FALSE(m_Model.GetMappedValues("noSuchMapping", values));
    EXPECT_TRUE(values.empty());

    // New limits from the check blocks are judged at once.
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Set1/Prot_I1/I1_Delay", d));
    EXPECT_FALSE(d.implausible);
    // The value is the default 1.00, so a max of 0.50 puts it out of range. Only this local
    // descriptor is changed; the model still has 300.00.
    d.max = "0.50";
    m_Model.RefreshSelectionAndPlausibility(d);
    EXPECT_TRUE(d.implausible);
    dt_parameter_info cached;
    // The refresh also writes to the cache: the copy stored for set 1 is now marked, although the
    // test never stored it there.
    ASSERT_TRUE(m_Model.GetCachedParameter(d.modelPath, "1", cached));
    EXPECT_TRUE(cached.implausible);
    // The register gains an entry under the view path at the same time, so the menu view is known
    // to hold an implausible value.
    EXPECT_EQ(m_Model.GetImplausibleValues().count(DESCRIPTOR_MENU + "/Protection/Set1/Prot_I1"), 1u);
}

TEST_F(ParameterDescriptorTest, TheCacheWinsButEachEntryKeepsItsOwnPlace)
{
    Load(SampleModel());
    dt_parameter_info first;
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Set1/Prot_I1/I1_Delay", first));
    // What another part changed in the cached copy is what the next build shows.
    dt_parameter_info cached;
    // Cached descriptors are found by model path and set number together. The entry fetched above
    // has put this one there.
    ASSERT_TRUE(m_Model.GetCachedParameter("/root/MDM/Prot_I1/Set/I1_Delay", "1", cached));
    cached.max = "100.00";
    cached.view = "hidden";
    ASSERT_TRUE(m_Model.SetCachedParameter("/root/MDM/Prot_I1/Set/I1_Delay", "1", cached));

    dt_parameter_info direct;
    // With false the path is relative to MDM. The calls that pass true give the full path from the
    // root.
    ASSERT_TRUE(m_Model.GetParameter("Prot_I1/Set/I1_Delay", false, direct, "1", ""));
    EXPECT_EQ(direct.max, "100.00");
    EXPECT_EQ(direct.view, "hidden");
    // Asked for by model path, the descriptor has the model element as its node and the element's
    // type as node type, instead of the menu entry and entry.
    EXPECT_EQ(direct.nodePath, "/root/MDM/Prot_I1/Set/I1_Delay");
    EXPECT_EQ(direct.nodeType, "float");
    EXPECT_TRUE(direct.entryRef.empty() || direct.entryRef == first.entryRef);
    // The menu view survives this way of asking, so a parameter fetched by model path still knows
    // where it is shown.
    EXPECT_EQ(direct.viewPath, "/root/HMI/Menu/Protection/Set1/Prot_I1");

    dt_parameter_info again;
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Set1/Prot_I1/I1_Delay", again));
    // The changed limit comes from the cache, but the node path below belongs to the entry again.
    // The direct request in between must not leave its own place behind.
    EXPECT_EQ(again.max, "100.00");
    EXPECT_EQ(again.nodePath, DESCRIPTOR_MENU + "/Protection/Set1/Prot_I1/I1_Delay");
    EXPECT_EQ(again.viewPath, first.viewPath);

    dt_parameter_info none;
    EXPECT_FALSE(m_Model.GetCachedParameter("/root/MDM/Prot_I1/Set/I1_Delay", "7", none));
    // Storing only replaces a descriptor that is already cached. For set 7 there is none, so the
    // call fails and the lookup below shows that nothing was added.
    EXPECT_FALSE(m_Model.SetCachedParameter("/root/MDM/Prot_I1/Set/I1_Delay", "7", first));
    EXPECT_FALSE(m_Model.GetCachedParameter("/root/MDM/Prot_I1/Set/I1_Delay", "7", none));
}

TEST_F(ParameterDescriptorTest, ValuesAreFoundInTheirSetCopyOrFallBackToTheDefault)
{
    // Set 3 of the delay holds its own value; set 5 exists nowhere.
    Load(SampleModel(), "",
         SampleParameterDocument::BuildText(
             SampleModel(),
             [](pug::xml_document& document) {
                 // Only set 3 is changed, so a lookup that mixes up the set copies shows either
                 // 7.25 for another set or 1.00 for this one.
                 document.select_node("/root/MDM/Prot_I1/Set[@setNo='3']/I1_Delay").node().text().set("7.25");
             }));
    std::string value;
    struct Case
    {
        const char* set;
        const char* value;
    };
    // Set 5 has no copy in the document and gives the default 1.00 without an error; only an
    // unknown parameter path makes the call fail.
    for (const Case c : {Case{"1", "1.00"}, Case{"3", "7.25"}, Case{"4", "1.00"}, Case{"5", "1.00"}})
    {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(m_Model.GetParameterValue("Prot_I1/Set/I1_Delay", false, value, c.set));
        EXPECT_EQ(value, c.value);
        dt_parameter_info d;
        // The descriptor must show the same value as the direct lookup above, here asked for with
        // the full path.
        ASSERT_TRUE(m_Model.GetParameter("/root/MDM/Prot_I1/Set/I1_Delay", true, d, c.set, ""));
        EXPECT_EQ(d.value, c.value);
    }
    EXPECT_FALSE(m_Model.GetParameterValue("Prot_I1/Set/Nowhere", false, value, "1"));

    // A value the document lacks in its set is not taken from the next set copy.
    Load(SampleModel(), "",
         SampleParameterDocument::BuildText(
             SampleModel(),
             [](pug::xml_document& document)
             {
                 pug::xml_node set2 = document.select_node("/root/MDM/Prot_I1/Set[@setNo='2']").node();
                 // The copy of set 2 remains but lacks the delay. Set 3 is given 7.25, so a search
                 // that slipped on to the next copy would return that instead of the default 1.00.
                 set2.remove_child("I1_Delay");
                 document.select_node("/root/MDM/Prot_I1/Set[@setNo='3']/I1_Delay").node().text().set("7.25");
             }));
    ASSERT_TRUE(m_Model.GetParameterValue("Prot_I1/Set/I1_Delay", false, value, "2"));
    EXPECT_EQ(value, "1.00");
}

TEST_F(ParameterDescriptorTest, AnEntryTakesTheSetOfItsMenuFolderAsTheFolderHasItNow)
{
    // Set 3 of the delay holds its own value, and a check block of the menu timeout can move the
    // folder of set 2 to set 3.
    const std::string model = SampleVariant(
        R"(unitRef="Units/s" localId="1084" shortText="Return to main display after"/>)",
        R"(unitRef="Units/s" localId="1084" shortText="Return to main display after">)"
        R"(<ChkSet type="dependents" check="gt" with="300"><Then type="then">)"
        R"(<S attRef="HMI/Menu/Protection/Set2@setNo" set="3"/></Then></ChkSet></MenuTimeout>)");
    // The parameter document is built from the variant and not from the plain sample, so that it
    // belongs to the model it is loaded with.
    Load(model, "",
         SampleParameterDocument::BuildText(
             model,
             [](pug::xml_document& document) {
                 document.select_node("/root/MDM/Prot_I1/Set[@setNo='3']/I1_Delay").node().text().set("7.25");
             }));
    const std::string list = "/root/HMI/Menu/Protection/Set2/Prot_I1/";
    dt_parameter_info d;
    // Entries of this list are read before the folder changes. A set number remembered from these
    // reads would show as 2 further down.
    ASSERT_TRUE(Entry(list + "I1_Pickup", d));
    EXPECT_EQ(d.setNumber, "2");
    ASSERT_TRUE(Entry(list + "I1_Delay", d));
    EXPECT_EQ(d.setNumber, "2");
    EXPECT_EQ(d.value, "1.00");

    // 600 is above the limit of 300, so setting the timeout runs the check block. The next line
    // makes sure that it did before the entry is judged.
    ASSERT_TRUE(m_Model.SetParameter("600", "/root/MDM/Device/Panel/MenuTimeout", "0", "", ""));
    ASSERT_EQ(m_Model.GetAttributeOfPath("/root/HMI/Menu/Protection/Set2", "setNo"), "3");
    ASSERT_TRUE(Entry(list + "I1_Delay", d));
    EXPECT_EQ(d.setNumber, "3");
    // The menu path still says Set2, but the value comes from set 3, because the folder's setNo
    // attribute decides and not its name.
    EXPECT_EQ(d.value, "7.25");
}

TEST_F(ParameterDescriptorTest, AdaptiveValuesAreTiedToTheirLocalSetSwitches)
{
    Load(SampleModel());
    dt_parameter_info d;
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Set1/Prot_I1/I1_Pickup", d));
    EXPECT_TRUE(d.adaptive);
    ASSERT_EQ(d.adaptiveValues.size(), 3u);
    // Index 0 is the basic value, while 1 and 2 belong to local sets 1 and 2. The three arrays
    // below are read with the same index.
    const char* values[] = {"1.00", "1.20", "1.50"};
    const char* switches[] = {"", "/root/MDM/Prot_I1/Adaptive/I1_LocalSet1",
                              "/root/MDM/Prot_I1/Adaptive/I1_LocalSet2"};
    // The basic value has no switch, so its flag is false; that means no active switch, not an
    // unusable value.
    const bool active[] = {false, true, true};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.adaptiveValues[i].value, values[i]);
        // The limits are those of the parameter and apply to each of the three values separately.
        EXPECT_EQ(d.adaptiveValues[i].min, "0.05");
        EXPECT_EQ(d.adaptiveValues[i].max, "20.00");
        EXPECT_EQ(d.adaptiveValues[i].switchPath, switches[i]);
        EXPECT_EQ(d.adaptiveValues[i].switchActive, active[i]);
        EXPECT_FALSE(d.adaptiveValues[i].implausible);
    }
    // A change of a switch is known to concern the view of the adaptive value.
    const auto index = m_Model.GetKeyIndex();
    // The key is the path of the switch followed by @Set# and the set number. Its entry lists the
    // views to be updated when the switch changes.
    const auto registered = index.find("/root/MDM/Prot_I1/Adaptive/I1_LocalSet1@Set#1");
    ASSERT_NE(registered, index.end());
    EXPECT_EQ(registered->second, std::vector<std::string>{DESCRIPTOR_MENU + "/Protection/Set1/Prot_I1"});

    // Switching set 1 off makes its value inactive at the next build.
    ASSERT_TRUE(m_Model.SetParameter("none", "/root/MDM/Prot_I1/Adaptive/I1_LocalSet1", "0", "", ""));
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Set1/Prot_I1/I1_Pickup", d));
    EXPECT_FALSE(d.adaptiveValues[1].switchActive);
    EXPECT_TRUE(d.adaptiveValues[2].switchActive);

    struct SplitCase
    {
        const char* text;
        std::vector<std::string> pieces;
    };
    // Each single space ends a piece. Two spaces in a row therefore give an empty piece between 10
    // and 20, and a leading space gives an empty first piece. A trailing space adds nothing, and
    // an empty text gives no pieces.
    for (const SplitCase& c :
         {SplitCase{"10 20 30", {"10", "20", "30"}}, SplitCase{"10  20", {"10", "", "20"}},
          SplitCase{" 10", {"", "10"}}, SplitCase{"10 ", {"10"}}, SplitCase{"", {}}})
    {
        SCOPED_TRACE(c.text);
        dt_parameter_info adaptive;
        adaptive.value = c.text;
        // Called directly with a descriptor that has only its value filled in, so the splitting is
        // tested apart from the rest of the build.
        CDataModelToHMI::FillAdaptiveValues(m_Model.ModelElement("/root/MDM/Prot_I1/Set/I1_Pickup"),
                                            adaptive);
        std::vector<std::string> pieces;
        for (const dt_adaptive_value& value : adaptive.adaptiveValues)
            pieces.push_back(value.value);
        EXPECT_EQ(pieces, c.pieces);
    }
}

TEST_F(ParameterDescriptorTest, ASwitchThatLeadsBackToItsParameterOrHasNoItemsEndsTheWalk)
{
    // Local set 1 is switched by the adaptive parameter itself (another spelling of its path),
    // local set 2 by a float without selectable items.
    Load(ModelFixture::Variant(ModelFixture::Variant(SampleModel(),
                                                     "<LocalSet1 ref=\"MDM/Prot_I1/Adaptive/I1_LocalSet1\"/>",
                                                     "<LocalSet1 ref=\"MDM/Prot_I1/Set/./I1_Pickup\"/>"),
                               "<LocalSet2 ref=\"MDM/Prot_I1/Adaptive/I1_LocalSet2\"/>",
                               "<LocalSet2 ref=\"MDM/Prot_I1/Set/I1_TMS\"/>"));
    dt_parameter_info d;
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Set1/Prot_I1/I1_Pickup", d));
    ASSERT_EQ(d.adaptiveValues.size(), 3u);
    // The path keeps the spelling of the reference. Compared as plain text, Set/./I1_Pickup and
    // Set/I1_Pickup differ, so text alone would not reveal that the switch is the parameter
    // itself.
    EXPECT_EQ(d.adaptiveValues[1].switchPath, "/root/MDM/Prot_I1/Set/./I1_Pickup");
    // The build has to come to an end here and report the switch as inactive, instead of
    // describing the parameter again to find its own switch state.
    EXPECT_FALSE(d.adaptiveValues[1].switchActive);
    EXPECT_EQ(d.adaptiveValues[2].switchPath, "/root/MDM/Prot_I1/Set/I1_TMS");
    EXPECT_FALSE(d.adaptiveValues[2].switchActive);
}

TEST_F(ParameterDescriptorTest, TheSelectableRangeRunsFromMinToMaxInTheListsOrder)
{
    struct Case
    {
        // Attribute text that takes the place of the limits of I1_Char in the model.
        const char* limits;
        std::vector<std::string> items;
        bool implausible; // of the default IEC_NI
    };
    // The range opens at the item equal to min and closes after the one equal to max. An unknown
    // min never opens it, so the list is empty; an unknown max lets it run to the end. The default
    // IEC_NI is plausible only in the first case, where it is among the items.
    const Case cases[] = {
        {"min=\"DT\" max=\"IEC_NI\"", {"DT", "IEC_NI"}, false},
        {"min=\"IEC_VI\" max=\"IEC_EI\"", {"IEC_VI", "IEC_EI"}, true},
        {"min=\"Nothing\" max=\"IEC_EI\"", {}, true},
        {"min=\"ANSI_MI\" max=\"Nothing\"", {"ANSI_MI", "ANSI_VI", "ANSI_EI"}, true},
        // A max before the min in the list ends the walk before the range starts.
        {"min=\"IEC_EI\" max=\"IEC_VI\"", {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.limits);
        // The model is loaded again for each case, so the new limits are in place before the
        // descriptor is built.
        Load(SampleVariant("min=\"DT\" max=\"ANSI_EI\"", c.limits));
        dt_parameter_info d;
        ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Set1/Prot_I1/I1_Char", d));
        EXPECT_EQ(Values(d.selection.items), c.items);
        // The path of the list is given even when the range leaves no items, so an empty selection
        // still tells which list it came from.
        EXPECT_EQ(d.selection.listPath, "/root/SelectionLists/OcCharacteristics");
        EXPECT_EQ(d.implausible, c.implausible);
    }
}

TEST_F(ParameterDescriptorTest, SelectionTextsAndValueLabels)
{
    // The second argument supplies the language variant. With the sample itself in that place,
    // texts such as I> appear instead of element names in brackets.
    Load(SampleModel(), SampleModel());
    const pug::xml_node characteristic = m_Model.ModelElement("/root/MDM/Prot_I1/Set/I1_Char");
    EXPECT_EQ(m_Model.GetSelectionText(characteristic, "IEC_VI"), "IEC very inverse");
    // A value that is not in the list gives an empty text and not the value itself.
    EXPECT_EQ(m_Model.GetSelectionText(characteristic, "Nothing"), "");
    // A dynamic list takes the item's text from the element it refers to.
    const pug::xml_node source = m_Model.ModelElement("/root/MDM/Device/Routing/K1_Source");
    EXPECT_EQ(m_Model.GetSelectionText(source, "GeneralTrip"), "General trip");
    EXPECT_EQ(m_Model.GetSelectionText(source, "none"), "Not assigned");

    dt_parameter_info d;
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Set1/Prot_I2/I2_Delay", d));
    ASSERT_EQ(d.valueLabels.size(), 1u);
    // The label is tied to a value written with the parameter's own decimals; a delay of 999.00 is
    // the one labelled Blocked.
    EXPECT_EQ(d.valueLabels[0].value, "999.00");
    EXPECT_EQ(d.valueLabels[0].text, "Blocked");
    EXPECT_EQ(d.shortText, "I>> delay");
    EXPECT_EQ(d.unit, "s");

    // A value-label block beside a second child is no value-label block.
    Load(SampleVariant("<Blocked valueRef=\"999.00\" shortText=\"Blocked\"/>\n\t\t\t\t\t</Labels>",
                       "<Blocked valueRef=\"999.00\" shortText=\"Blocked\"/>\n\t\t\t\t\t</Labels><Other/>"));
    ASSERT_TRUE(Entry(DESCRIPTOR_MENU + "/Protection/Set1/Prot_I2/I2_Delay", d));
    EXPECT_TRUE(d.valueLabels.empty());
}

TEST_F(ParameterDescriptorTest, AModuleStateThatACheckBlockChangesReachesTheNextDescriptorOfItsSection)
{
    // The arc sensor card of the type code installs the arc protection.
    Load(SampleModel());
    const std::string list = DESCRIPTOR_MENU + "/Protection/Set1/Prot_ARC/";
    dt_parameter_info d;
    // This first read describes the section while the module is not installed, so a state
    // remembered for the section would be the old one.
    ASSERT_TRUE(Entry(list + "ARC_Mode", d));
    EXPECT_FALSE(d.moduleInstalled);
    EXPECT_FALSE(d.moduleAvailable);
    EXPECT_EQ(d.section, "sectionMultiSet");

    ASSERT_TRUE(m_Model.SetParameter("withArc", "/root/MDM/Device/TypeCode/TC_ArcSensors", "0", "", ""));
    // Confirms that the check block has changed the model, so that a failure further down points
    // to the descriptor and not to the type code.
    ASSERT_EQ(m_Model.GetAttributeOfPath("/root/MDM/Prot_ARC", "installed"), "true");
    // A different entry of the same section is asked for on purpose: it has not been described
    // before, so a stale answer could only come from state kept for the section.
    ASSERT_TRUE(Entry(list + "ARC_CurrentThreshold", d));
    EXPECT_TRUE(d.moduleInstalled);
    EXPECT_TRUE(d.moduleLicenced);
    // The module was already projected in the sample; being installed was what it lacked, so it
    // becomes available now.
    EXPECT_TRUE(d.moduleAvailable);
    EXPECT_EQ(d.section, "sectionMultiSet");
}

TEST_F(ParameterDescriptorTest, ModuleRecordsAndAvailability)
{
    Load(SampleModel(), SampleModel());
    dt_module_info info;
    // The element lies two levels below its module, and the record is that of the module found on
    // the way up.
    ASSERT_TRUE(m_Model.FillModuleInfo(m_Model.ModelElement("/root/MDM/Prot_I1/Set/I1_Delay"), info, "",
                                       false, false));
    EXPECT_EQ(info.path, "/root/MDM/Prot_I1");
    EXPECT_EQ(info.text, "I>");
    EXPECT_EQ(info.mdm, "protection");
    EXPECT_TRUE(info.active);
    EXPECT_EQ(info.versionDiagram, "2");
    EXPECT_EQ(info.docGroup, "Protection");
    // An element outside the modules has nothing to find on the way up, so the call fails even
    // with both parent options set.
    EXPECT_FALSE(m_Model.FillModuleInfo(m_Model.ModelElement("/root/Units/A"), info, "", true, true));

    // The parent option gives the parent's text; only the parent path option its path.
    ASSERT_TRUE(m_Model.FillModuleInfo(m_Model.ModelElement("/root/MDM/Prot_I2"), info, "", true, false));
    EXPECT_EQ(info.path, "/root/MDM/Prot_I2");
    EXPECT_EQ(info.text, "I>");
    ASSERT_TRUE(m_Model.FillModuleInfo(m_Model.ModelElement("/root/MDM/Prot_I2"), info, "", true, true));
    EXPECT_EQ(info.path, "/root/MDM/Prot_I1");

    ASSERT_TRUE(
        m_Model.FillModuleInfo(m_Model.ModelElement("/root/MDM/Comm_IEC61850"), info, "", true, true));
    // The record is still filled in for a module without a licence, including its protocol fields;
    // only the active flag is false.
    EXPECT_FALSE(info.active);
    EXPECT_EQ(info.scadaProtocol, "IEC61850");
    EXPECT_EQ(info.scadaProtocolVersion, "Ed2");

    struct Case
    {
        const char* path;
        bool available;
    };
    // Menu paths and model paths are mixed, as the call accepts both. The three modules that are
    // not available each lack something else: Prot_F is not projected, Prot_ARC is not installed
    // and Comm_IEC61850 has no licence. Unknown and empty paths give false.
    for (const Case c :
         {Case{"/root/HMI/Menu/Protection/Set1/Prot_I1", true},
          Case{"/root/HMI/Menu/Protection/Set1/Prot_F", false},
          Case{"/root/HMI/Menu/Protection/Set1/Prot_ARC", false},
          Case{"/root/HMI/Menu/Communication/Comm_IEC61850", false}, Case{"/root/MDM/Comm_Modbus", true},
          // A reference into the selection lists lies in no module.
          Case{"/root/MDM/Device/General/RearPortProtocol", false}, Case{"/root/MDM/Nowhere", false},
          Case{"", false}})
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(m_Model.IsAvailable(c.path), c.available);
    }
}

} // namespace
