// The plausibility scan over the sample relay: its verdicts against a hand-made list of
// implausible values, the type-code entries, the reset of unavailable modules, and availability.
#include "SampleRelay.h"

#include "datamodel/CDataModelPlausibility.h"

#include <map>

namespace
{

using ImplausibleMap = std::map<std::string, std::vector<std::string>>;

const std::string MENU = "/root/HMI/Menu";
const std::string MODBUS_ADDRESS = "/root/MDM/Comm_Modbus/Settings/Modbus_Address";

// Sets the text of a value element of the parameter document (XPath), for hand-made values.
void SetText(pug::xml_document& document, const char* query, const char* value)
{
    const pug::xpath_node found = document.select_node(query);
    ASSERT_TRUE(found) << query;
    found.node().text().set(value);
}

class PlausibilityScanTest : public SampleRelayTest
{
};

TEST_F(PlausibilityScanTest, DefaultsHaveTheSlaveAddressAsTheirOnlyImplausibleValue)
{
    Load(SampleModel());
    ImplausibleMap found = {{"untouched", {}}};
    ASSERT_TRUE(m_Model.FindImplausibleValues(found, false, true));
    const ImplausibleMap expected = {{MENU + "/Communication/Comm_Modbus", {MODBUS_ADDRESS}}};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(m_Model.GetImplausibleValues(), expected);
}

// The hand-made values: four out of range, one allowed by its label, two in modules that are not
// available (not projected, not licenced).
void HandMadeValues(pug::xml_document& document)
{
    SetText(document, "/root/MDM/Prot_I1/Set[@setNo='2']/I1_Delay", "400.00");
    SetText(document, "/root/MDM/Prot_IE/Set[@setNo='3']/IE_Char", "ANSI_EI");
    SetText(document, "/root/MDM/Device/Transformers/CT_Primary", "0");
    SetText(document, "/root/MDM/Device/TypeCode/TC_Housing", "rack23");
    SetText(document, "/root/MDM/Prot_I2/Set[@setNo='1']/I2_Delay", "999.00");
    SetText(document, "/root/MDM/Prot_F/Set[@setNo='1']/F1_Pickup", "10.00");
    SetText(document, "/root/MDM/Comm_IEC61850/Settings/IEC_GooseAppId", "20000");
}

const ImplausibleMap HAND_MADE = {
    {MENU + "/Communication/Comm_Modbus", {MODBUS_ADDRESS}},
    {MENU + "/DeviceSettings/Transformers", {"/root/MDM/Device/Transformers/CT_Primary"}},
    {MENU + "/Protection/Set2/Prot_I1", {"/root/MDM/Prot_I1/Set/I1_Delay"}},
    {MENU + "/Protection/Set3/Prot_IE", {"/root/MDM/Prot_IE/Set/IE_Char"}},
};
const std::string TYPE_CODE_PAGE = MENU + "/DeviceSettings/DeviceType/TypeCode/Positions";

TEST_F(PlausibilityScanTest, HandMadeImplausibleValuesAreFoundWithAndWithoutTypeCodeEntries)
{
    Load(SampleModel(), "", SampleParameterDocument::BuildText(SampleModel(), HandMadeValues));
    ImplausibleMap found;
    ASSERT_TRUE(m_Model.FindImplausibleValues(found, false, false));
    EXPECT_EQ(found, HAND_MADE);

    ImplausibleMap withTypeCode = HAND_MADE;
    withTypeCode[TYPE_CODE_PAGE] = {"/root/MDM/Device/TypeCode/TC_Housing"};
    ASSERT_TRUE(m_Model.FindImplausibleValues(found, false, true));
    EXPECT_EQ(found, withTypeCode);
    // A scan starts afresh: the type-code verdict of the scan before is gone.
    ASSERT_TRUE(m_Model.FindImplausibleValues(found, false, false));
    EXPECT_EQ(m_Model.GetImplausibleValues(), HAND_MADE);
    EXPECT_EQ(found, HAND_MADE);

    // Without recording, the values of unavailable modules stay as they are.
    EXPECT_EQ(m_Model.DocumentValue("/root/MDM/Prot_F/Set/F1_Pickup", "1"), "10.00");
    EXPECT_EQ(m_Model.DocumentValue("/root/MDM/Comm_IEC61850/Settings/IEC_GooseAppId", "0"), "20000");
}

TEST_F(PlausibilityScanTest, RecordingSetsValuesOfUnavailableModulesBackToTheirDefaults)
{
    Load(SampleModel(), "", SampleParameterDocument::BuildText(SampleModel(), HandMadeValues));
    ImplausibleMap found;
    ASSERT_TRUE(m_Model.FindImplausibleValues(found, true, false));
    EXPECT_EQ(found, HAND_MADE);
    EXPECT_EQ(m_Model.DocumentValue("/root/MDM/Prot_F/Set/F1_Pickup", "1"), "49.50");
    EXPECT_EQ(m_Model.DocumentValue("/root/MDM/Comm_IEC61850/Settings/IEC_GooseAppId", "0"), "1");
    // Values of available modules are only judged.
    EXPECT_EQ(m_Model.DocumentValue("/root/MDM/Prot_I1/Set/I1_Delay", "2"), "400.00");
    // The flag lasts for the scan only: a later check resets nothing.
    ASSERT_TRUE(m_Model.SetParameter("11.00", "/root/MDM/Prot_F/Set/F1_Pickup", "2", "", ""));
    dt_parameter_info d;
    ASSERT_TRUE(Entry(MENU + "/Protection/Set2/Prot_F/F1_Pickup", d));
    EXPECT_EQ(m_Model.DocumentValue("/root/MDM/Prot_F/Set/F1_Pickup", "2"), "11.00");
}

TEST_F(PlausibilityScanTest, AScanThatFindsNothingLeavesTheOutMapAlone)
{
    const auto plausible = [](pug::xml_document& document)
    { SetText(document, "/root/MDM/Comm_Modbus/Settings/Modbus_Address", "17"); };
    Load(SampleModel(), "", SampleParameterDocument::BuildText(SampleModel(), plausible));
    const ImplausibleMap before = {{"kept", {"as it was"}}};
    ImplausibleMap found = before;
    EXPECT_FALSE(m_Model.FindImplausibleValues(found, false, true));
    EXPECT_EQ(found, before);
    EXPECT_TRUE(m_Model.GetImplausibleValues().empty());

    // Without a model there is nothing to scan and nothing is cleared.
    SampleRelayModel empty;
    EXPECT_FALSE(empty.FindImplausibleValues(found, false, true));
    EXPECT_EQ(found, before);
}

TEST_F(PlausibilityScanTest, ParametersWhosePathOnlySharesTextWithATypeCodePathAreChecked)
{
    // A section outside the modules whose parameter's path is a part of a type-code value's path
    // (/root/MDM/Device/TypeCode/TC_Housing), shown in a menu list of its own.
    const std::string model = ModelFixture::Variant(
        SampleVariant(R"(<SelectionLists type="sectionSelectionLists">)",
                      "<TypeCode type=\"sectionProjectSettings\" based=\"paraSet\" setNo=\"0\">\n"
                      "<TC_Housing type=\"integer\" min=\"1\" max=\"9\" default=\"0\"/>\n"
                      "</TypeCode>\n<SelectionLists type=\"sectionSelectionLists\">"),
        R"(<Commands type="entryList" mode="parameter" shortText="Commands">)",
        "<Spare type=\"entryList\" mode=\"parameter\" shortText=\"Spare\">\n"
        "<TC_Housing type=\"entry\" entryRef=\"TypeCode/TC_Housing\"/>\n"
        "</Spare>\n<Commands type=\"entryList\" mode=\"parameter\" shortText=\"Commands\">");
    Load(model);
    ImplausibleMap found;
    ASSERT_TRUE(m_Model.FindImplausibleValues(found, false, false));
    const ImplausibleMap expected = {{MENU + "/Communication/Comm_Modbus", {MODBUS_ADDRESS}},
                                     {MENU + "/DeviceSettings/Spare", {"/root/TypeCode/TC_Housing"}}};
    EXPECT_EQ(found, expected);
}

TEST_F(PlausibilityScanTest, AvailabilityFollowsModulesAndReferences)
{
    // Two start-recorder objects pointed at a hidden parameter and into a module not projected.
    const std::string model = ModelFixture::Variant(
        SampleVariant(R"(<GeneralTrip type="viewObjectData" ref="MDM/Device/Signals/GeneralTrip"/>)",
                      R"(<GeneralTrip type="viewObjectData" ref="MDM/Ctrl_Q0/Settings/Q0_Type"/>)"),
        R"(<CBF_Trip type="viewObjectData" ref="MDM/Prot_CBF/DDI/CBF_Trip"/>)",
        R"(<CBF_Trip type="viewObjectData" ref="MDM/Prot_F/DDI/F_Trip"/><Lost type="viewObjectData" ref="MDM/Nowhere"/>)");
    Load(model);
    const std::string recorder = "/root/MDM/Rec_DR/StartRecorder";
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"/root/MDM/Nowhere", false},
        {"/root/MDM/Prot_I1/Set/I1_Delay", true},
        {"/root/MDM/Prot_I1/LocalSets/LocalSet1", true},
        {recorder + "/GeneralStart", true},
        {recorder + "/GeneralTrip", false},
        {recorder + "/CBF_Trip", false},
        {recorder + "/Lost", false},
        // A selection's list lies outside every module.
        {"/root/MDM/Device/General/NominalFrequency", false},
        {"/root/MDM/Prot_F", false},
        {"/root/MDM/Prot_ARC", false},
        {MENU + "/Protection/Set1/Prot_I1", true},
        {MENU + "/Protection/Set1/Prot_F", false},
        {MENU + "/Communication/Comm_IEC61850", false},
    };
    for (const auto& [path, available] : cases)
        EXPECT_EQ(m_Model.IsAvailable(path), available) << path;
}

} // namespace

// A float value and its limits are read as strtod reads them in the C locale, in every form a file
// may hold, not only the plain decimals that are read without copying the text.
TEST(PlausibilityRangeTest, FloatTextsAreReadAsStrtodReadsThem)
{
    pug::xml_document document;
    pug::xml_node parameter = document.append_child("P");
    parameter.append_attribute("type") = "float";
    struct Row
    {
        const char* value;
        const char* min;
        const char* max;
        bool outOfRange;
    };
    const Row rows[] = {
        {"5", "1", "10", false},
        {"10.5", "1", "10", true},
        {"-0.25", "-0.5", "0", false},
        {"0.1", "0.1", "0.3", false},
        {"0.30000000000000001", "0.1", "0.3", false},
        {" 12", "1", "10", true},
        {"+12", "1", "10", true},
        {"1e1", "1", "10", false},
        {"1.1e1", "1", "10", true},
        {"0x10", "0", "15", true},
        {"5.", "5", "5", false},
        {".5", "1", "10", true},
        {"abc", "1", "10", true},
        {"", "-1", "1", false},
        {"7kV", "1", "6.5", true},
        {"-", "0", "1", false},
        {"1.5", "1.50000000000000001", "2", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CDataModelPlausibility::IsOutOfRange(row.value, parameter, true, row.min, row.max, {}),
                  row.outOfRange)
            << '"' << row.value << "\" in [" << row.min << ", " << row.max << ']';
}
