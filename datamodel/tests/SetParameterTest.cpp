// Setting values of the sample relay: the document text of each set, the change records, the
// cached descriptors and the implausible-values map after each write.
#include "SampleRelay.h"

#include <map>

namespace
{

using ImplausibleMap = std::map<std::string, std::vector<std::string>>;

const std::string SET_MENU = "/root/HMI/Menu";
// The path names the Set element without a number. Which of the four copies is meant is decided by
// the set number passed beside it.
const std::string DELAY = "/root/MDM/Prot_I1/Set/I1_Delay";

// The menu view that shows Prot_I1 for one set: SetView(2) gives
// "/root/HMI/Menu/Protection/Set2/Prot_I1". Changes and implausible values are filed under such a
// view path.
std::string SetView(int set)
{
    return SET_MENU + "/Protection/Set" + std::to_string(set) + "/Prot_I1";
}

class SetParameterTest : public SampleRelayTest
{
protected:
    // The implausible-values map without the slave address, whose default is implausible.
    ImplausibleMap Implausible() const
    {
        // Works on a copy, so the erase leaves the model's own map alone. It removes the whole
        // Comm_Modbus view, so a test that judges values there has to read the full map instead.
        ImplausibleMap map = m_Model.GetImplausibleValues();
        map.erase(SET_MENU + "/Communication/Comm_Modbus");
        return map;
    }
};

TEST_F(SetParameterTest, EachSetIsWrittenIntoItsOwnCopyAndRecordedUnderItsView)
{
    Load(SampleModel());
    for (int set = 1; set <= 4; ++set)
    {
        dt_parameter_info d;
        // Building the entry puts the descriptor of this set into the cache, which the
        // GetCachedParameter checks after each write read from.
        ASSERT_TRUE(Entry(SetView(set) + "/I1_Delay", d));
    }
    struct Write
    {
        int set;
        const char* value;
        ImplausibleMap implausible;
    };
    // The rows build on each other: each one lists the complete map after all writes so far. After
    // set 3 takes "-1", for example, set 2 is still listed for its "400.00", and the plausible
    // "300.00" in set 4 adds nothing.
    const Write writes[] = {
        {1, "2.50", {}},
        {2, "400.00", {{SetView(2), {DELAY}}}},
        {3, "-1", {{SetView(2), {DELAY}}, {SetView(3), {DELAY}}}},
        {4, "300.00", {{SetView(2), {DELAY}}, {SetView(3), {DELAY}}}},
        // Plausible again: the entry goes, and with its last value the view.
        {2, "0.00", {{SetView(3), {DELAY}}}},
        {3, "1.00", {}},
    };
    // Each set starts with the default 1.00. All four are compared after each write, so a value
    // landing in the wrong copy is noticed at once.
    std::map<int, std::string> expected = {{1, "1.00"}, {2, "1.00"}, {3, "1.00"}, {4, "1.00"}};
    for (const Write& w : writes)
    {
        const std::string set = std::to_string(w.set);
        SCOPED_TRACE("set " + set + " = " + w.value);
        ASSERT_TRUE(m_Model.SetParameter(w.value, DELAY, set, SetView(w.set), ""));
        expected[w.set] = w.value;
        for (const auto& [number, value] : expected)
            EXPECT_EQ(m_Model.DocumentValue(DELAY, std::to_string(number)), value) << "set " << number;
        EXPECT_EQ(Implausible(), w.implausible);

        dt_parameter_info cached;
        ASSERT_TRUE(m_Model.GetCachedParameter(DELAY, set, cached));
        EXPECT_EQ(cached.value, w.value);
        EXPECT_TRUE(cached.changed);
        // Only I1_Delay is written in these views, so a view being listed at all means that this
        // value is implausible.
        EXPECT_EQ(cached.implausible, w.implausible.count(SetView(w.set)) == 1);

        // Building the descriptor again from the document must lead to the same value and verdict
        // as the update in the cache, and must leave the map as the write left it.
        dt_parameter_info built;
        ASSERT_TRUE(Entry(SetView(w.set) + "/I1_Delay", built));
        EXPECT_EQ(built.value, w.value);
        EXPECT_EQ(built.implausible, cached.implausible);
        EXPECT_EQ(Implausible(), w.implausible);
    }
    // Changes through an entry list are recorded under it, once per value.
    const ImplausibleMap recorded = {
        {SetView(1), {DELAY}}, {SetView(2), {DELAY}}, {SetView(3), {DELAY}}, {SetView(4), {DELAY}}};
    // Sets 2 and 3 were written twice but list the path once. They also stay recorded after their
    // values became plausible again, since this index tracks changes and not verdicts.
    EXPECT_EQ(m_Model.GetEntryListIndex(), recorded);
    EXPECT_TRUE(m_Model.GetValueList().empty());
    // The text is stored as it was passed, "0.00", and not shortened to "0".
    EXPECT_NE(m_Model.DocumentText().find("<I1_Delay>0.00</I1_Delay>"), std::string::npos);
}

TEST_F(SetParameterTest, ChangesWithoutAViewAreKeptInTheValueList)
{
    Load(SampleModel());
    const std::string timeout = "/root/MDM/Comm_Modbus/Settings/Modbus_Timeout";
    ASSERT_TRUE(m_Model.SetParameter("200", timeout, "0", "", ""));
    ASSERT_TRUE(m_Model.SetParameter("300", timeout, "0", "", ""));
    ASSERT_TRUE(m_Model.SetParameter("1.50", DELAY, "2", "", ""));
    // The second write to the timeout replaces the value in the existing entry: one record with
    // "300" remains, in its first position. The set number belongs to the record, "0" for a value
    // outside the sets.
    EXPECT_EQ(m_Model.GetValueList(),
              (std::vector<dt_value_entry>{{timeout, "300", "0"}, {DELAY, "1.50", "2"}}));
    EXPECT_TRUE(m_Model.GetEntryListIndex().empty());

    // An equal value is no change.
    dt_parameter_info d;
    ASSERT_TRUE(Entry(SET_MENU + "/Communication/Comm_Modbus/Modbus_Timeout", d));
    EXPECT_FALSE(d.changed);
    // A view is passed this time, so a real change would appear in the entry list index. The
    // document already holds "300", so neither a record nor a changed mark may result.
    ASSERT_TRUE(m_Model.SetParameter("300", timeout, "0", SET_MENU + "/Communication/Comm_Modbus", ""));
    EXPECT_TRUE(m_Model.GetEntryListIndex().empty());
    dt_parameter_info cached;
    ASSERT_TRUE(m_Model.GetCachedParameter(timeout, "0", cached));
    EXPECT_FALSE(cached.changed);

    // Values received from the device are neither recorded nor marked.
    m_Model.SetRecordChanges(false);
    ASSERT_TRUE(m_Model.SetParameter("400", timeout, "0", SET_MENU + "/Communication/Comm_Modbus", ""));
    EXPECT_EQ(m_Model.DocumentValue(timeout, "0"), "400");
    ASSERT_TRUE(m_Model.GetCachedParameter(timeout, "0", cached));
    EXPECT_EQ(cached.value, "400");
    EXPECT_FALSE(cached.changed);
    EXPECT_TRUE(m_Model.GetEntryListIndex().empty());
    // The two entries recorded earlier remain; switching the recording off does not clear them.
    EXPECT_EQ(m_Model.GetValueList().size(), 2u);
}

TEST_F(SetParameterTest, WhatCannotBeWrittenIsReportedAsNotWritten)
{
    Load(SampleModel());
    // The sample has sets 1 to 4, so there is no copy with the number 5 to write to.
    EXPECT_FALSE(m_Model.SetParameter("1", DELAY, "5", "", ""));
    EXPECT_FALSE(m_Model.SetParameter("1", "/root/MDM/Prot_I1/Set/Nowhere", "1", "", ""));
    // A set copy without the value: the next copy of the same name is not written instead.
    Load(SampleModel(), "",
         SampleParameterDocument::BuildText(
             SampleModel(), [](pug::xml_document& document)
             { document.select_node("/root/MDM/Prot_I1/Set[@setNo='2']").node().remove_child("I1_Delay"); }));
    EXPECT_FALSE(m_Model.SetParameter("9.00", DELAY, "2", "", ""));
    EXPECT_EQ(m_Model.DocumentValue(DELAY, "3"), "1.00");
    // A write that failed must not leave a change record behind either.
    EXPECT_TRUE(m_Model.GetValueList().empty());

    // Here only the device model is loaded. SetParameter has no parameter document to write into
    // and must return false.
    SampleRelayModel withoutDocument;
    dt_load_result result;
    ASSERT_TRUE(withoutDocument.LoadDeviceModel(SampleModel(), result));
    EXPECT_FALSE(withoutDocument.SetParameter("1", DELAY, "1", "", ""));
}

TEST_F(SetParameterTest, AnElementWithoutTextTakesTheValue)
{
    // A new document writes an empty element for a parameter whose default is empty.
    const std::string model = SampleVariant("default=\"Feeder 1\"", "default=\"\"");
    // The parameter document is built from the same changed model, so Location starts out empty
    // there too.
    Load(model);
    const std::string location = "/root/MDM/Device/General/Location";
    // The serialized form <Location/> shows that the element has no text node yet, so the write
    // has to create one instead of changing one.
    ASSERT_NE(m_Model.DocumentText().find("<Location/>"), std::string::npos);
    dt_parameter_info d;
    ASSERT_TRUE(Entry(SET_MENU + "/DeviceSettings/General/Location", d));
    EXPECT_EQ(d.value, "");

    ASSERT_TRUE(m_Model.SetParameter("Feeder 9", location, "0", "", ""));
    EXPECT_EQ(m_Model.DocumentValue(location, "0"), "Feeder 9");
    EXPECT_NE(m_Model.DocumentText().find("<Location>Feeder 9</Location>"), std::string::npos);
    std::string value;
    ASSERT_TRUE(m_Model.GetParameterValue(location, true, value, "0"));
    EXPECT_EQ(value, "Feeder 9");
    EXPECT_EQ(m_Model.GetValueList(), (std::vector<dt_value_entry>{{location, "Feeder 9", "0"}}));

    // A second write replaces the text instead of adding another.
    ASSERT_TRUE(m_Model.SetParameter("Feeder 10", location, "0", "", ""));
    // Searching for the whole element shows that the old text is gone: an appended text would read
    // "Feeder 9Feeder 10".
    EXPECT_NE(m_Model.DocumentText().find("<Location>Feeder 10</Location>"), std::string::npos);
}

TEST_F(SetParameterTest, DirectControlValuesLiveInTheModelAndAreNeverImplausible)
{
    Load(SampleModel());
    const std::string command = "/root/MDM/Device/Commands/ResetLatched";
    dt_parameter_info d;
    ASSERT_TRUE(Entry(SET_MENU + "/DeviceSettings/Commands/ResetLatched", d));
    // The last argument "directCtrl" sends the value to the text of the model element. The value
    // is made up on purpose: it must be taken over without being judged.
    ASSERT_TRUE(m_Model.SetParameter("bogus", command, "0", "", "directCtrl"));
    // Converted to std::string because EXPECT_EQ on two C strings would compare their addresses
    // and not their characters.
    EXPECT_EQ(std::string(m_Model.ModelElement(command).text().get()), "bogus");
    dt_parameter_info cached;
    ASSERT_TRUE(m_Model.GetCachedParameter(command, "0", cached));
    EXPECT_EQ(cached.value, "bogus");
    EXPECT_FALSE(cached.implausible);
    EXPECT_TRUE(Implausible().empty());
}

struct RangeCase
{
    // Path of the entry below SET_MENU. The view, the value path and the set number are all
    // derived from it.
    const char* entry;
    const char* value;
    bool implausible;
};

TEST_F(SetParameterTest, TheRangeCheckAfterAWriteJudgesByTheModel)
{
    Load(SampleModel());
    // All rows run on one loaded model, so neighbouring rows for the same entry also show the
    // verdict changing in both directions. Limits belong to the range: 1.50 is accepted for I1_TMS
    // while 1.51 is not.
    const RangeCase cases[] = {
        {"Protection/Set2/Ctrl_AR/AR_Shots", "4", false},
        {"Protection/Set2/Ctrl_AR/AR_Shots", "5", true},
        {"Protection/Set2/Ctrl_AR/AR_Shots", "0", true},
        {"Protection/Set1/Prot_I1/I1_TMS", "1.50", false},
        {"Protection/Set1/Prot_I1/I1_TMS", "1.51", true},
        {"Protection/Set1/Prot_I1/I1_TMS", "0.04", true},
        // Without a max every positive value is out of range.
        {"DeviceSettings/General/LineLength", "0.0", false},
        {"DeviceSettings/General/LineLength", "0.1", true},
        {"Protection/Set1/Prot_I2/I2_Char", "DT", false},
        {"Protection/Set1/Prot_I2/I2_Char", "IEC_NI", true},
        {"Protection/Set1/Prot_I1/I1_Char", "ANSI_EI", false},
        {"Protection/Set1/Prot_I1/I1_Char", "Nothing", true},
        {"Routing/LEDs/LED_Latched", "false", false},
        {"Routing/LEDs/LED_Latched", "maybe", true},
        // A labelled value is allowed outside the range, written either way.
        {"Protection/Set1/Prot_I2/I2_Delay", "999.00", false},
        {"Protection/Set1/Prot_I2/I2_Delay", "999", false},
        {"Protection/Set1/Prot_I2/I2_Delay", "998.00", true},
        {"Communication/Comm_Modbus/Modbus_Address", "1", false},
        {"Communication/Comm_Modbus/Modbus_Address", "248", true},
        // Strings have no range.
        {"DeviceSettings/General/DeviceName", "anything at all", false},
    };
    for (const RangeCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.entry) + " = " + c.value);
        const std::string entry = SET_MENU + "/" + c.entry;
        // The view is the entry path without its last step: ".../Routing/LEDs/LED_Latched" belongs
        // to ".../Routing/LEDs".
        const std::string view = entry.substr(0, entry.rfind('/'));
        dt_parameter_info d;
        // Supplies the value path and set number for the write and puts the descriptor into the
        // cache, where the verdict is read afterwards.
        ASSERT_TRUE(Entry(entry, d));
        ASSERT_TRUE(m_Model.SetParameter(c.value, d.valuePath, d.setNumber, view, ""));
        dt_parameter_info cached;
        ASSERT_TRUE(m_Model.GetCachedParameter(d.valuePath, d.setNumber, cached));
        EXPECT_EQ(cached.implausible, c.implausible);
        const ImplausibleMap map = m_Model.GetImplausibleValues();
        const auto listed = map.find(view);
        // Finding the view is not enough, because it may be listed for another value. I1_TMS is
        // left at "0.04", so when I1_Char becomes "ANSI_EI" the view Set1/Prot_I1 is still in the
        // map, but without I1_Char.
        const bool inMap = listed != map.end() && std::find(listed->second.begin(), listed->second.end(),
                                                            d.modelPath) != listed->second.end();
        EXPECT_EQ(inMap, c.implausible);
        // The direct query must agree with both the cached flag and the map.
        EXPECT_EQ(m_Model.IsValueImplausible(d.modelPath, d.setNumber, view), c.implausible);
    }
}

TEST_F(SetParameterTest, AdaptiveValuesAreWrittenOneAtATime)
{
    Load(SampleModel());
    const std::string pickup = "/root/MDM/Prot_I1/Set/I1_Pickup";
    const std::string view = SetView(3);
    dt_parameter_info d;
    // Without a cached descriptor nothing is written.
    EXPECT_FALSE(m_Model.SetParameterAt("2.00", 0, pickup, "3", view));
    ASSERT_TRUE(Entry(view + "/I1_Pickup", d));

    // The index counts from zero, so 1 means the middle value: the default "1.00 1.20 1.50"
    // becomes "1.00 25.00 1.50".
    ASSERT_TRUE(m_Model.SetParameterAt("25.00", 1, pickup, "3", view));
    EXPECT_EQ(m_Model.DocumentValue(pickup, "3"), "1.00 25.00 1.50");
    dt_parameter_info cached;
    ASSERT_TRUE(m_Model.GetCachedParameter(pickup, "3", cached));
    // One implausible value makes the whole parameter implausible, while the flags of the single
    // values show which one it is. The map names only the parameter path, without the index.
    EXPECT_TRUE(cached.implausible);
    ASSERT_EQ(cached.adaptiveValues.size(), 3u);
    EXPECT_FALSE(cached.adaptiveValues[0].implausible);
    EXPECT_TRUE(cached.adaptiveValues[1].implausible);
    EXPECT_TRUE(cached.adaptiveValues[1].changed);
    EXPECT_FALSE(cached.adaptiveValues[2].implausible);
    EXPECT_EQ(Implausible(), (ImplausibleMap{{view, {pickup}}}));

    // The last index replaces the last value of the text.
    ASSERT_TRUE(m_Model.SetParameterAt("2.50", 2, pickup, "3", view));
    EXPECT_EQ(m_Model.DocumentValue(pickup, "3"), "1.00 25.00 2.50");
    ASSERT_TRUE(m_Model.SetParameterAt("2.00", 1, pickup, "3", view));
    EXPECT_EQ(m_Model.DocumentValue(pickup, "3"), "1.00 2.00 2.50");
    // Index 1 was the only value out of range, so bringing it back to 2.00 removes the parameter
    // and its view from the map.
    EXPECT_TRUE(Implausible().empty());

    // An index past the last value writes nothing.
    EXPECT_FALSE(m_Model.SetParameterAt("9.00", 3, pickup, "3", view));
    EXPECT_EQ(m_Model.DocumentValue(pickup, "3"), "1.00 2.00 2.50");
    ASSERT_TRUE(m_Model.GetCachedParameter(pickup, "3", cached));
    EXPECT_EQ(cached.adaptiveValues.size(), 3u);
    // Set 1 still has its three defaults, so the writes to set 3 stayed within their own copy.
    EXPECT_EQ(m_Model.DocumentValue(pickup, "1"), "1.00 1.20 1.50");
}

TEST_F(SetParameterTest, DuringAScanAValueOfAMissingModuleGoesBackToItsDefault)
{
    // F1_Mode of the module that is not projected, with an empty default to show the reset ends.
    const std::string model = SampleVariant("default=\"underfrequency\"", "default=\"\"");
    const std::string mode = "/root/MDM/Prot_F/Set/F1_Mode";
    const std::string pickup = "/root/MDM/Prot_F/Set/F1_Pickup";
    Load(
        model, "",
        SampleParameterDocument::BuildText(
            model,
            [&](pug::xml_document& document)
            {
                document.select_node("/root/MDM/Prot_F/Set[@setNo='1']/F1_Mode").node().text().set("off");
                document.select_node("/root/MDM/Prot_F/Set[@setNo='1']/F1_Pickup").node().text().set("50.00");
                document.select_node("/root/MDM/Prot_F/Set[@setNo='2']/F1_Pickup").node().text().set("51.00");
            }));
    // The record is path, value and set. It exempts the pickup of set 2 only: set 1 has the same
    // path and is still reset below. Its empty value does not matter here, since the document
    // holds "51.00".
    m_Model.AddModuleSelectionValue({pickup, "", "2"});
    // The reset takes place while a descriptor is built, and only with this flag set. Each Entry
    // call below therefore changes the document as well as filling d.
    m_Model.SetScanFlag(true);
    dt_parameter_info d;
    ASSERT_TRUE(Entry(SET_MENU + "/Protection/Set1/Prot_F/F1_Mode", d));
    // The default is empty in this model, so "off" has to become an empty text both in the
    // descriptor and in the document.
    EXPECT_EQ(d.value, "");
    EXPECT_EQ(m_Model.DocumentValue(mode, "1"), "");
    ASSERT_TRUE(Entry(SET_MENU + "/Protection/Set1/Prot_F/F1_Pickup", d));
    EXPECT_EQ(d.value, "49.50");
    EXPECT_EQ(m_Model.DocumentValue(pickup, "1"), "49.50");
    // A module selection value stays.
    ASSERT_TRUE(Entry(SET_MENU + "/Protection/Set2/Prot_F/F1_Pickup", d));
    EXPECT_EQ(d.value, "51.00");
    // With the flag still set, building the entry of set 3 below would replace "52.00" by the
    // default "49.50".
    m_Model.SetScanFlag(false);

    // Outside a scan nothing is reset.
    ASSERT_TRUE(m_Model.SetParameter("52.00", pickup, "3", "", ""));
    ASSERT_TRUE(Entry(SET_MENU + "/Protection/Set3/Prot_F/F1_Pickup", d));
    EXPECT_EQ(d.value, "52.00");
}

// The texts are split at blanks and compared piece by piece, as numbers for "float" and as plain
// text for the other types used here.
TEST(CompareValues, BlankSeparatedTextsComparedByType)
{
    struct Case
    {
        const char* first;
        const char* second;
        const char* type;
        bool equal;
    };
    // "1.0 2" equals "1 2.00" as float because both pairs match numerically, whereas "1 2" and "1
    // 2 3" differ in their number of pieces. Two empty texts do not count as equal, so a caller
    // cannot take false as proof of a difference.
    const Case cases[] = {
        {"1.0", "1", "float", true},
        {"1.0", "1", "integer", false},
        {"1.50", "1.5", "float", true},
        {"1.50", "1.5", "", false},
        {"", "", "float", false},
        {"", "", "", false},
        {"1 2", "1 2 3", "", false},
        {"1 2", "1 2", "", true},
        {"1.0 2", "1 2.00", "float", true},
        {"DT", "DT", "selection", true},
        {"DT", "IEC_NI", "selection", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second + " / " + c.type);
        EXPECT_EQ(CDataModelToHMI::CompareValues(c.first, c.second, c.type), c.equal);
    }
}

} // namespace
