// Type codes of the sample relay: building the text from the positions, applying a text to the
// positions (with the roll-back of a refused one) and the identity values.
#include "SampleRelay.h"

#include <array>

namespace
{

const std::string TYPE_CODE = "/root/MDM/Device/TypeCode";
// The order is that of the characters behind the device name. The value arrays and the loops below
// pair their entries with it by index, so a change of order has to be made in all of them.
const std::array<std::string, 6> POSITIONS = {"TC_Housing",  "TC_CurrentInputs", "TC_VoltageInputs",
                                              "TC_BinaryIO", "TC_ArcSensors",    "TC_Communication"};
using Values = std::array<const char*, 6>;
// These give "A1VA0R" behind the device name: A for rack19, 1 for in1A, V for withVT, A for
// bio8x6, 0 for withoutArc and R for rs485.
const Values DEFAULTS = {"rack19", "in1A", "withVT", "bio8x6", "withoutArc", "rs485"};

class TypeCodeTest : public SampleRelayTest
{
protected:
    // The returned pointers refer to the strings in m_Values. They hold until the next call, which
    // overwrites those strings, and no longer than the fixture itself.
    Values ReadBack() const
    {
        Values values{};
        for (std::size_t i = 0; i < POSITIONS.size(); ++i)
        {
            m_Values[i] = m_Model.DocumentValue(TYPE_CODE + "/" + POSITIONS[i], "0");
            values[i] = m_Values[i].c_str();
        }
        return values;
    }
    void ExpectValues(const Values& expected) const
    {
        // Compared as C strings, since comparing the arrays directly would compare addresses.
        const Values actual = ReadBack();
        for (std::size_t i = 0; i < POSITIONS.size(); ++i)
            EXPECT_STREQ(actual[i], expected[i]) << POSITIONS[i];
    }
    // Owns the text behind the pointers of ReadBack; mutable because that method is const and
    // still fills it.
    mutable std::array<std::string, 6> m_Values;
};

TEST_F(TypeCodeTest, DefaultsGiveTheSampleTypeCodeAndItsPage)
{
    Load(SampleModel());
    EXPECT_EQ(m_Model.GetDevice(), "KSR-F400");
    EXPECT_EQ(m_Model.GetTypeCode(), "KSR-F400A1VA0R");
    EXPECT_EQ(m_Model.GetTypeCodePath(), "/root/HMI/Menu/DeviceSettings/DeviceType/TypeCode/Positions/");
    EXPECT_EQ(m_Model.GetFirstChildPath(TYPE_CODE), TYPE_CODE + "/TC_Housing");
    EXPECT_EQ(m_Model.GetNextSiblingPath(TYPE_CODE + "/TC_ArcSensors"), TYPE_CODE + "/TC_Communication");
    // An empty path marks the end in both directions: no further sibling after the last position,
    // and no child below a position.
    EXPECT_EQ(m_Model.GetNextSiblingPath(TYPE_CODE + "/TC_Communication"), "");
    EXPECT_EQ(m_Model.GetFirstChildPath(TYPE_CODE + "/TC_Housing"), "");

    std::vector<dt_value_entry> values;
    ASSERT_TRUE(m_Model.GetTypeCodeValues(values));
    ASSERT_EQ(values.size(), POSITIONS.size());
    for (std::size_t i = 0; i < POSITIONS.size(); ++i)
    {
        // The listed paths may end in a slash, which the paths built here do not have.
        EXPECT_EQ(CDataModelToHMI::StripTrailingSlash(values[i].path), TYPE_CODE + "/" + POSITIONS[i]);
        EXPECT_EQ(values[i].value, DEFAULTS[i]);
        EXPECT_EQ(values[i].set, "0");
    }
}

TEST_F(TypeCodeTest, BuildingPutsAQuestionMarkWhereNoCodeIsFound)
{
    Load(SampleModel());
    // With no values there is nothing to append, so the device name stands alone.
    EXPECT_EQ(m_Model.BuildTypeCode({}), "KSR-F400");
    // Each entry adds its part in the order given, whether or not its path is a type code
    // position: panel12 gives B, the next two give a question mark each, and ethernet gives E. The
    // last path has no trailing slash and is found all the same.
    const std::vector<dt_value_entry> values = {
        {TYPE_CODE + "/TC_Housing/", "panel12", "0"},
        // A value that names no item of the list.
        {TYPE_CODE + "/TC_CurrentInputs/", "in2A", "0"},
        // A parameter without a list.
        {"/root/MDM/Device/General/DeviceName/", "KSR-F400", "0"},
        {TYPE_CODE + "/TC_Communication", "ethernet", "0"},
    };
    EXPECT_EQ(m_Model.BuildTypeCode(values), "KSR-F400B??E");

    // The whole code text of an item is appended.
    Load(SampleVariant(R"(<panel12 code="B")", R"(<panel12 code="B2")"));
    EXPECT_EQ(m_Model.BuildTypeCode({values.front()}), "KSR-F400B2");
}

TEST_F(TypeCodeTest, ApplyingATypeCodeSetsThePositionsOrLeavesThemAsTheyWere)
{
    // In the type code these read B, 5, 0, B, 3 and E, one character for each position.
    const Values applied = {"panel12", "in5A", "withoutVT", "bio16x10", "withArc", "ethernet"};
    struct Case
    {
        const char* name;
        const char* typeCode;
        bool result;
        Values values;
        const char* readBack;
    };
    // A refused code has to leave the defaults at whichever position the refusal comes, since the
    // positions before it may already be set. A code may be longer or shorter than the six
    // positions, but at least one character must follow the matching device name: "KSR-F400" alone
    // is refused, while "KSR-F400B5" sets two positions and keeps four.
    const Case cases[] = {
        {"valid", "KSR-F400B50B3E", true, applied, "KSR-F400B50B3E"},
        {"unknown character at the first position", "KSR-F400X50B3E", false, DEFAULTS, "KSR-F400A1VA0R"},
        {"refused mid-way", "KSR-F400B50BXE", false, DEFAULTS, "KSR-F400A1VA0R"},
        {"refused at the last position", "KSR-F400B50B3X", false, DEFAULTS, "KSR-F400A1VA0R"},
        {"too long: the rest is ignored", "KSR-F400B50B3EXYZ", true, applied, "KSR-F400B50B3E"},
        {"too short: the rest stays",
         "KSR-F400B5",
         true,
         {"panel12", "in5A", "withVT", "bio8x6", "withoutArc", "rs485"},
         "KSR-F400B5VA0R"},
        {"the device name alone", "KSR-F400", false, DEFAULTS, "KSR-F400A1VA0R"},
        {"shorter than the device name", "KSR-F4", false, DEFAULTS, "KSR-F400A1VA0R"},
        {"another device", "KSR-F500B50B3E", false, DEFAULTS, "KSR-F400A1VA0R"},
        {"empty", "", false, DEFAULTS, "KSR-F400A1VA0R"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from the default values again; without this the positions set by the
        // first valid code would still be there when a refused one is compared with the defaults.
        Load(SampleModel());
        // Loading keeps the change records of the cases before: compare with what it holds now.
        const auto entryListIndex = m_Model.GetEntryListIndex();
        const auto valueList = m_Model.GetValueList();
        EXPECT_EQ(m_Model.ApplyTypeCode(c.typeCode), c.result);
        ExpectValues(c.values);
        EXPECT_EQ(m_Model.GetTypeCode(), c.readBack);
        if (!c.result)
        {
            // Nothing is left recorded as changed by a refused type code.
            EXPECT_EQ(m_Model.GetEntryListIndex(), entryListIndex);
            EXPECT_EQ(m_Model.GetValueList(), valueList);
        }
    }
}

TEST_F(TypeCodeTest, AnAppliedTypeCodeRunsTheTypeCodeBlocks)
{
    Load(SampleModel());
    // The handle refers to the node in the model, not to a copy, so the same handle shows the new
    // attribute value after the type code is applied.
    const pug::xml_node arc = m_Model.ModelElement("/root/MDM/Prot_ARC");
    ASSERT_STREQ(arc.attribute("installed").value(), "false");
    // This differs from the default code only in the fifth character, 3 for 0, which sets withArc.
    // The other five positions keep their values and so leave no change record.
    ASSERT_TRUE(m_Model.ApplyTypeCode("KSR-F400A1VA3R"));
    EXPECT_STREQ(arc.attribute("installed").value(), "true");
    // Recorded under the type-code page, as a change made there.
    const std::map<std::string, std::vector<std::string>> recorded = {
        {"/root/HMI/Menu/DeviceSettings/DeviceType/TypeCode/Positions/", {TYPE_CODE + "/TC_ArcSensors"}}};
    EXPECT_EQ(m_Model.GetEntryListIndex(), recorded);
}

TEST_F(TypeCodeTest, AnImplausiblePositionRollsBackThoseSetBeforeIt)
{
    // Ethernet is outside what the communication position allows.
    Load(SampleVariant(R"(min="rs485" max="ethernet")", R"(min="rs485" max="rs485")"));
    dt_parameter_info before;
    // Reading the position first puts its descriptor into the cache, so that the cached copy can
    // be checked after the roll-back as well as the document.
    ASSERT_TRUE(m_Model.GetParameter(TYPE_CODE + "/TC_Housing", true, before, "0", ""));
    EXPECT_FALSE(m_Model.ApplyTypeCode("KSR-F400B50B3E"));
    ExpectValues(DEFAULTS);
    // The refused value went back too, and with it its verdict.
    EXPECT_EQ(m_Model.GetImplausibleValues().count(m_Model.GetTypeCodePath()), 0u);
    EXPECT_TRUE(m_Model.GetEntryListIndex().empty());
    dt_parameter_info cached;
    ASSERT_TRUE(m_Model.GetCachedParameter(TYPE_CODE + "/TC_Housing", "0", cached));
    EXPECT_EQ(cached.value, "rack19");
    EXPECT_FALSE(cached.changed);
    // The check block of the arc position ran back to its first state.
    EXPECT_STREQ(m_Model.ModelElement("/root/MDM/Prot_ARC").attribute("installed").value(), "false");
    // Within its range the same code is taken.
    EXPECT_TRUE(m_Model.ApplyTypeCode("KSR-F400B50B3R"));
}

TEST_F(TypeCodeTest, IdentityValuesAreLeftOutOfAValueList)
{
    Load(SampleModel());
    std::vector<dt_value_entry> signature;
    ASSERT_TRUE(m_Model.GetSignatureValues(signature));
    std::vector<std::string> paths;
    for (const dt_value_entry& entry : signature)
        paths.push_back(CDataModelToHMI::StripTrailingSlash(entry.path));
    EXPECT_EQ(paths, (std::vector<std::string>{"/root/MDM/Device/Identity/SerialNumber",
                                               "/root/MDM/Device/Identity/FirmwareVersion",
                                               "/root/MDM/Device/Identity/HardwareVersion"}));

    std::vector<dt_value_entry> all;
    // The identity values are still expected in this list, as the count below subtracts them.
    ASSERT_TRUE(m_Model.GetAllValuesWithoutSignature(all, false));
    // The same path without its trailing slash counts as the same value.
    all.push_back({TYPE_CODE + "/TC_Housing", "rack19", "0"});
    const std::vector<dt_value_entry> rest = m_Model.GetValuesWithoutIdentity(all);
    // Ten entries go: the one added above, the six positions and the three identity values. If
    // paths were compared with their slashes, the added entry would stay and the count would be
    // one too high.
    EXPECT_EQ(rest.size(), all.size() - 1 - POSITIONS.size() - signature.size());
    for (const dt_value_entry& entry : rest)
    {
        EXPECT_EQ(entry.path.find(TYPE_CODE + "/"), std::string::npos) << entry.path;
        EXPECT_EQ(entry.path.find("/Identity/"), std::string::npos) << entry.path;
    }
    // The given order is kept.
    std::vector<dt_value_entry> expected;
    // Filtering the same list by path text gives the expected result independently of the method,
    // and comparing whole vectors checks the order along with the content.
    for (const dt_value_entry& entry : all)
    {
        if (entry.path.find(TYPE_CODE + "/") == std::string::npos &&
            entry.path.find("/Identity/") == std::string::npos)
            expected.push_back(entry);
    }
    EXPECT_EQ(rest, expected);
}

} // namespace
