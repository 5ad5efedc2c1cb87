// The comparison of a configuration with the device's ICD and IID: the tables a tree reads, the
// messages of each level, the self check and the capacities of the Services element.

#include "SclTestSupport.h"

#include "iec61850/ICDTree.h"

#include <memory>

using namespace IEC61850;
using IEC61850_ICD_TREE_COMPARE::ICDTree;

namespace
{

// The tests expect these to become GSEControl.max 4, ReportControl.max 8, DataSet.max 10 and
// DataSet.maxAttributes 50. LogControl.max is expected to be 0 although ConfLogControl says 1, so
// a single log control is already too many.
constexpr const char* SERVICES =
    R"(<GOOSE max="4"/><ConfReportControl max="8"/><ConfDataSet max="10" maxAttributes="50"/><ConfLogControl max="1"/>)";
// One logical device with two nodes, which the trees key as "LLN0" and "GGIO1". The lnType values
// L0 and G1 must match LNodeType ids in Templates(), or the self check reports them.
constexpr const char* DEVICES = R"(<LDevice inst="LD1"><LN0 lnClass="LLN0" inst="" lnType="L0"/>)"
                                R"(<LN lnClass="GGIO" inst="1" lnType="G1"/></LDevice>)";

std::string Beh2(int values)
{
    std::string text = R"(<EnumType id="Beh2">)";
    for (int i = 1; i <= values; ++i)
        text += "<EnumVal ord=\"" + std::to_string(i) + "\">v" + std::to_string(i) + "</EnumVal>";
    return text + "</EnumType>";
}

// The references run from L0 over Beh and ENS to Beh2, and from G1 over Ind1 to SPS. Each type is
// used before it is defined, which the self check test relies on. spsStVal replaces the stVal of
// SPS alone, so a changed one affects only GGIO nodes.
std::string
Templates(const std::string& spsStVal = R"(<DA name="stVal" bType="BOOLEAN" fc="ST" dchg="true"/>)",
          int behValues = 5)
{
    return R"(<LNodeType id="L0" lnClass="LLN0"><DO name="Beh" type="ENS"/></LNodeType>)"
           R"(<LNodeType id="G1" lnClass="GGIO"><DO name="Ind1" type="SPS"/></LNodeType>)"
           R"(<DOType id="ENS" cdc="ENS"><DA name="stVal" bType="Enum" type="Beh2" fc="ST"/>)"
           R"(<DA name="q" bType="Quality" type="Quality" fc="ST"/></DOType>)"
           R"(<DOType id="SPS" cdc="SPS">)" +
           spsStVal + R"(<DA name="q" bType="Quality" fc="ST" qchg="true"/></DOType>)" + Beh2(behValues);
}

// An empty services text leaves the Services element out altogether instead of writing an empty
// one.
std::string Scl(const std::string& devices = DEVICES, const std::string& templates = Templates(),
                const std::string& services = SERVICES)
{
    return "<SCL><IED name=\"T\">" +
           (services.empty() ? std::string() : "<Services>" + services + "</Services>") +
           "<AccessPoint name=\"S1\"><Server>" + devices +
           "</Server></AccessPoint></IED><DataTypeTemplates>" + templates + "</DataTypeTemplates></SCL>";
}

// The members are all the same FCDA, so the capacity tests count entries and not distinct
// references. extra goes in front of them.
std::string DataSet(const std::string& name, int members, const std::string& extra = "")
{
    std::string text = "<DataSet name=\"" + name + "\">" + extra;
    for (int i = 0; i < members; ++i)
        text += R"(<FCDA ldInst="LD1" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" fc="ST"/>)";
    return text + "</DataSet>";
}

// The configuration's devices with the given LN0 content.
std::string Ln0Content(const std::string& content)
{
    return R"(<LDevice inst="LD1"><LN0 lnClass="LLN0" inst="" lnType="L0">)" + content +
           R"(</LN0><LN lnClass="GGIO" inst="1" lnType="G1"/></LDevice>)";
}

// Holds one device and one configuration. A document parses only one text, so Build() runs once
// per test and further pairs are local variables. Members are destroyed in reverse order, so the
// trees go before the documents they were built from.
class ICDTreeTest : public SclTest::LogTest
{
protected:
    // Builds the device tree and the configuration tree from the texts.
    void Build(const std::string& device, const std::string& configuration, bool deviceSide = true)
    {
        ASSERT_TRUE(m_DeviceDocument.ParseTree(device));
        ASSERT_TRUE(m_ConfigurationDocument.ParseTree(configuration));
        // With deviceSide true the tree reads the Services capacities and is called "ICD" in
        // messages; with false it is called "IID" and Services is ignored. The configuration is
        // built with false.
        m_Device = std::make_unique<ICDTree>(m_DeviceDocument, deviceSide);
        m_Configuration = std::make_unique<ICDTree>(m_ConfigurationDocument, false);
        // Building an ICDTree reports structure errors in its document, so this is tested once the
        // trees exist.
        ASSERT_FALSE(m_DeviceDocument.HasError()) << m_DeviceDocument.GetErrorText();
        ASSERT_FALSE(m_ConfigurationDocument.HasError()) << m_ConfigurationDocument.GetErrorText();
    }
    // For tests that expect a difference. gtest's ASSERT_ macros need a void function, so this one
    // uses EXPECT_ and returns the text either way.
    std::string Compared()
    {
        std::string text;
        EXPECT_FALSE(m_Device->Compare(*m_Configuration, text));
        return text;
    }
    SclXmlDocument m_DeviceDocument;
    SclXmlDocument m_ConfigurationDocument;
    std::unique_ptr<ICDTree> m_Device;
    std::unique_ptr<ICDTree> m_Configuration;
};

TEST_F(ICDTreeTest, EqualModelsPassEveryCheck)
{
    Build(Scl(), Scl());
    // The stale text shows that a successful Compare() clears what the caller passed in.
    std::string text = "left over";
    EXPECT_TRUE(m_Device->Compare(*m_Configuration, text));
    EXPECT_EQ(text, "");
    int code = 0;
    EXPECT_TRUE(m_Configuration->CheckReferences(code, text));
    EXPECT_TRUE(m_Device->CheckCapacities(*m_Configuration, text));
    EXPECT_EQ(m_Device->Capacities().at("DataSet.max"), 10);
    EXPECT_EQ(m_Device->Capacities().at("DataSet.maxAttributes"), 50);
    EXPECT_EQ(m_Device->Capacities().at("GSEControl.max"), 4);
    EXPECT_EQ(m_Device->Capacities().at("ReportControl.max"), 8);
    EXPECT_EQ(m_Device->Capacities().at("LogControl.max"), 0);
    EXPECT_TRUE(m_Configuration->Capacities().empty());
    EXPECT_EQ(m_Device->LogicalDevices().at("LD1").m_logicalNodes.at("LLN0"), "L0");
    EXPECT_EQ(m_Device->LogicalDevices().at("LD1").m_logicalNodes.at("GGIO1"), "G1");
    // Both trees hold LLN0 and GGIO1, yet the count is 2, so a pair of nodes counts once.
    EXPECT_EQ(LoggerEngine::GetInstance().GetGroupCount(SG_LOGICAL_NODES), 2);
    EXPECT_TRUE(SclTest::Logged(209));
}

TEST_F(ICDTreeTest, UnresolvedReferencesAreFoundByTheSelfCheck)
{
    const std::string unknownLnType =
        R"(<LDevice inst="LD1"><LN lnClass="GGIO" inst="1" lnType="NONE"/></LDevice>)";
    // No logical node uses G2, yet its NODO is reported, so a template is checked whether or not a
    // device refers to it.
    const std::string unknownDoType =
        Templates() + R"(<LNodeType id="G2" lnClass="GGIO"><DO name="Ind1" type="NODO"/></LNodeType>)";
    const std::string unknownDaType = Templates(R"(<DA name="stVal" bType="Struct" type="NODA" fc="ST"/>)");
    struct dt_row
    {
        std::string m_configuration;
        int m_code;
        std::string m_text;
    };
    // The code follows the kind of reference: 115 for a node's lnType, 116 for a data object's
    // type, 117 for a data attribute's type. In the last row two kinds fail: their texts are
    // joined without a separator and the code is that of the later one, 117.
    const std::vector<dt_row> rows = {
        {Scl(unknownLnType), 115, "  Found unresolved references:\r\n LogicalNodes: NONE"},
        {Scl(DEVICES, unknownDoType), 116, "  Found unresolved references:\r\n DataObjects: NODO"},
        {Scl(DEVICES, unknownDaType), 117, "  Found unresolved references:\r\n DataAttributes: NODA"},
        {Scl(unknownLnType, unknownDaType), 117,
         "  Found unresolved references:\r\n LogicalNodes: NONE  Found unresolved references:\r\n "
         "DataAttributes: NODA"},
    };
    for (const dt_row& row : rows)
    {
        SclXmlDocument document;
        ASSERT_TRUE(document.ParseTree(row.m_configuration));
        const ICDTree tree(document, false);
        int code = 0;
        std::string text;
        EXPECT_FALSE(tree.CheckReferences(code, text));
        EXPECT_EQ(code, row.m_code);
        EXPECT_EQ(text, row.m_text);
    }
    // A type defined after its use is resolved; Quality is a basic type.
    SclXmlDocument later;
    ASSERT_TRUE(later.ParseTree(Scl()));
    const ICDTree tree(later, false);
    int code = 0;
    std::string text;
    EXPECT_TRUE(tree.CheckReferences(code, text)) << text;
}

// LD2 exists only in the configuration, so looking it up in the device tree fails. The first half
// builds the device side with true and expects "ICD", the second with false and expects "IID"; the
// rest of the text is the same.
TEST_F(ICDTreeTest, ALogicalDeviceMissingInTheDeviceIsNamedOnBothSides)
{
    const std::string more =
        std::string(DEVICES) + R"(<LDevice inst="LD2"><LN lnClass="GGIO" inst="1" lnType="G1"/></LDevice>)";
    Build(Scl(), Scl(more));
    EXPECT_EQ(
        Compared(),
        "Comparing users CID with device ICD failed!\r\n  Couldn't find LDevice(inst:LD2) in device!\r\n");
    SclTest::LogTest::Reset();
    SclXmlDocument iid;
    SclXmlDocument configuration;
    ASSERT_TRUE(iid.ParseTree(Scl()));
    ASSERT_TRUE(configuration.ParseTree(Scl(more)));
    const ICDTree iidTree(iid, false);
    const ICDTree configurationTree(configuration, false);
    std::string text;
    EXPECT_FALSE(iidTree.Compare(configurationTree, text));
    EXPECT_EQ(
        text,
        "Comparing users CID with device IID failed!\r\n  Couldn't find LDevice(inst:LD2) in device!\r\n");
}

// The one difference is the bType of stVal in SPS, BOOLEAN against INT32. It surfaces through LD1,
// node type G1, data object Ind1 and type SPS, and each level puts its own heading in front.
TEST_F(ICDTreeTest, EachLevelEmbedsTheDetailOfTheLevelBelow)
{
    Build(Scl(), Scl(DEVICES, Templates(R"(<DA name="stVal" bType="INT32" fc="ST" dchg="true"/>)")));
    const std::string text = Compared();
    // rfind with position 0 can match only at the start, so this is a prefix test; what follows
    // "LnType(id:G1" is left open.
    EXPECT_EQ(
        text.rfind(
            "Comparing users CID with device ICD failed!\r\nCompare of LogicalDevices with name = 'LD1':\r\n "
            "LDevice(inst:LD1)\r\n LDevice(inst:LD1)\r\nCompare of LogicalNodeTypes:\r\n LnType(id:G1",
            0),
        0u)
        << text;
    for (const char* part : {"Compare of DataObjects:\r\n DataObject(name:Ind1, type:SPS)",
                             "Compare of DoTypes:\r\n DoType(id:SPS, cdc:SPS",
                             "Compare of DataAttributes:\r\n", "bType:BOOLEAN", "bType:INT32"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_F(ICDTreeTest, AMissingLogicalNodeOrTypeIsNamed)
{
    // The second GGIO has inst 2, and a node's key is its class and instance, hence GGIO2 in the
    // message.
    const std::string extraNode =
        R"(<LDevice inst="LD1"><LN0 lnClass="LLN0" inst="" lnType="L0"/>)"
        R"(<LN lnClass="GGIO" inst="1" lnType="G1"/><LN lnClass="GGIO" inst="2" lnType="G1"/></LDevice>)";
    Build(Scl(), Scl(extraNode));
    EXPECT_NE(Compared().find("  Couldn't find GGIO2 in device!\r\n"), std::string::npos);

    // The configuration names a type it does not define.
    const std::string undefined = R"(<LDevice inst="LD1"><LN0 lnClass="LLN0" inst="" lnType="L0"/>)"
                                  R"(<LN lnClass="GGIO" inst="1" lnType="G9"/></LDevice>)";
    // Both sides refer to G9 but only the device defines it, so the message names the users CID as
    // the side that lacks it.
    const std::string deviceG9 =
        Templates() + R"(<LNodeType id="G9" lnClass="GGIO"><DO name="Ind1" type="SPS"/></LNodeType>)";
    SclXmlDocument device;
    SclXmlDocument configuration;
    ASSERT_TRUE(device.ParseTree(Scl(undefined, deviceG9)));
    ASSERT_TRUE(configuration.ParseTree(Scl(undefined)));
    const ICDTree deviceTree(device, true);
    const ICDTree configurationTree(configuration, false);
    std::string text;
    EXPECT_FALSE(deviceTree.Compare(configurationTree, text));
    EXPECT_NE(text.find("  Couldn't find G9 in users CID!\r\n"), std::string::npos) << text;
}

// The tolerance goes one way. Five values in the device against six in the configuration pass; six
// in the device against the default five of Scl() fail, and the message names Beh2.
TEST_F(ICDTreeTest, Beh2MayHaveFewerValuesInTheDevice)
{
    Build(Scl(DEVICES, Templates(R"(<DA name="stVal" bType="BOOLEAN" fc="ST" dchg="true"/>)", 5)),
          Scl(DEVICES, Templates(R"(<DA name="stVal" bType="BOOLEAN" fc="ST" dchg="true"/>)", 6)));
    std::string text;
    EXPECT_TRUE(m_Device->Compare(*m_Configuration, text)) << text;

    SclXmlDocument device;
    SclXmlDocument configuration;
    ASSERT_TRUE(device.ParseTree(
        Scl(DEVICES, Templates(R"(<DA name="stVal" bType="BOOLEAN" fc="ST" dchg="true"/>)", 6))));
    ASSERT_TRUE(configuration.ParseTree(Scl()));
    const ICDTree deviceTree(device, true);
    const ICDTree configurationTree(configuration, false);
    EXPECT_FALSE(deviceTree.Compare(configurationTree, text));
    EXPECT_NE(text.find("Compare of DaTypes:\r\n DaType(id:Beh2"), std::string::npos) << text;
}

TEST_F(ICDTreeTest, AQualityAttributeIsComparedByItsOwnAttributes)
{
    // Neither side defines a DAType "Quality"; the attribute's qchg differs.
    const std::string configuration = Templates(R"(<DA name="stVal" bType="BOOLEAN" fc="ST" dchg="true"/>)");
    std::string changed = configuration;
    // The searched text must be spelled exactly as in Templates(): if it is not found, find gives
    // npos and replace throws std::out_of_range. It matches the q of SPS only, since that of ENS
    // has no qchg.
    changed.replace(changed.find(R"(<DA name="q" bType="Quality" fc="ST" qchg="true"/>)"),
                    std::string(R"(<DA name="q" bType="Quality" fc="ST" qchg="true"/>)").size(),
                    R"(<DA name="q" bType="Quality" type="Quality" fc="ST" qchg="false"/>)");
    Build(Scl(), Scl(DEVICES, changed));
    const std::string text = Compared();
    // The difference must show at the attribute level. No DaType level and no missing type may
    // appear, although the changed q names a type "Quality" that neither side defines.
    EXPECT_NE(text.find("Compare of DataAttributes:"), std::string::npos);
    EXPECT_EQ(text.find("Compare of DaTypes"), std::string::npos);
    EXPECT_EQ(text.find("in users CID!"), std::string::npos);
}

TEST_F(ICDTreeTest, CapacitiesLimitControlBlocksDataSetsAndMembers)
{
    std::string eleven;
    for (int i = 0; i < 11; ++i)
        eleven += DataSet("DS" + std::to_string(i), 1);
    // The device's DS1 has 2 members, but the limit is maxAttributes, 50, and not that count: DS1
    // and DSX with 51 members fail alike.
    const std::string deviceWithDataSet = Scl(Ln0Content(DataSet("DS1", 2)));
    struct dt_row
    {
        const char* m_name;
        std::string m_configuration;
        std::string m_text;
    };
    // Each failing row exceeds one limit by one. The row with 50 FCDA entries and a Private
    // element has 51 children and still passes, because only the FCDA entries count. An empty
    // expected text means that the check must succeed.
    const std::vector<dt_row> rows = {
        {"eleven data sets", Scl(Ln0Content(eleven)),
         "  Element: DataSet.max exceedes max value: 10. Total number: 11."},
        {"a log control", Scl(Ln0Content(R"(<LogControl name="L1" datSet="DS1"/>)")),
         "  Element: LogControl.max exceedes max value: 0. Total number: 1."},
        {"51 members of a data set the device names", Scl(Ln0Content(DataSet("DS1", 51))),
         "  Element: DS1.maxAttributes exceedes max value: 50. Total number: 51."},
        {"51 members of a data set the device does not name", Scl(Ln0Content(DataSet("DSX", 51))),
         "  Element: DSX.maxAttributes exceedes max value: 50. Total number: 51."},
        {"50 members and a description",
         Scl(Ln0Content(DataSet("DS1", 50, "<Private type=\"x\">y</Private>"))), ""},
        {"five GOOSE control blocks",
         Scl(Ln0Content(DataSet("DS1", 1) +
                        SclTest::Repeat(R"(<GSEControl name="G" datSet="DS1" appID="A"/>)", 5))),
         "  Element: GSEControl.max exceedes max value: 4. Total number: 5."},
    };
    for (const dt_row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        SclXmlDocument device;
        SclXmlDocument configuration;
        ASSERT_TRUE(device.ParseTree(deviceWithDataSet));
        ASSERT_TRUE(configuration.ParseTree(row.m_configuration));
        const ICDTree deviceTree(device, true);
        const ICDTree configurationTree(configuration, false);
        ASSERT_FALSE(configuration.HasError()) << configuration.GetErrorText();
        std::string text;
        EXPECT_EQ(deviceTree.CheckCapacities(configurationTree, text), row.m_text.empty());
        EXPECT_EQ(text, row.m_text);
    }
}

TEST_F(ICDTreeTest, ServicesMustHoldEveryCapacity)
{
    SclXmlDocument none;
    ASSERT_TRUE(none.ParseTree(Scl(DEVICES, Templates(), "")));
    const ICDTree withoutServices(none, true);
    SclXmlDocument configuration;
    ASSERT_TRUE(configuration.ParseTree(Scl()));
    const ICDTree configurationTree(configuration, false);
    std::string text;
    // The check fails for want of a limit, although the configuration holds no data set at all.
    EXPECT_FALSE(withoutServices.CheckCapacities(configurationTree, text));
    EXPECT_EQ(text, "  No DataSet.maxAttributes defined!");

    SclXmlDocument noGoose;
    // Services is there but lacks GOOSE. The error arises while the tree is built, with code 118,
    // which a required Select() stores for a path it does not find.
    ASSERT_TRUE(noGoose.ParseTree(Scl(DEVICES, Templates(), R"(<ConfDataSet max="1" maxAttributes="2"/>)")));
    const ICDTree incomplete(noGoose, true);
    EXPECT_EQ(noGoose.GetErrorCode(), 118);
    EXPECT_EQ(noGoose.GetErrorText(), "  Couldn't find node: 'GOOSE'");

    // The configuration's Services are not read.
    SclXmlDocument other;
    // Services lacks GOOSE and maxAttributes here, yet a tree built with false reports no error.
    ASSERT_TRUE(other.ParseTree(Scl(DEVICES, Templates(), R"(<ConfDataSet max="1"/>)")));
    const ICDTree configurationSide(other, false);
    EXPECT_FALSE(other.HasError());
}

// Each text is well-formed, so ParseTree() succeeds, but its one element sits directly under SCL
// without the parent it depends on. The error comes from building the tree, which stores it in the
// document with the code for texts outside the catalogue.
TEST_F(ICDTreeTest, AnElementOutsideItsContextIsADocumentErrorWithACode)
{
    for (const auto& [text, message] : std::vector<std::pair<std::string, std::string>>{
             {"<SCL><LN lnClass=\"GGIO\" inst=\"1\" lnType=\"G\"/></SCL>",
              "Found LN/LN0 node out of LDevice context!"},
             {"<SCL><DO name=\"A\" type=\"B\"/></SCL>", "Found DO node out of LNodeType context!"},
             {"<SCL><SDO name=\"A\" type=\"B\"/></SCL>", "Found SDO node out of DataObjectType context!"},
             {"<SCL><DA name=\"A\" bType=\"B\" fc=\"ST\"/></SCL>", "Found DA node out of DoType context!"},
             {"<SCL><BDA name=\"A\" bType=\"B\"/></SCL>", "Found BDA node out of DaType context!"},
             {"<SCL><EnumVal ord=\"1\"/></SCL>", "Found EnumVal node out of EnumType context!"}})
    {
        SclXmlDocument document;
        ASSERT_TRUE(document.ParseTree(text));
        const ICDTree tree(document, false);
        EXPECT_EQ(document.GetErrorText(), message);
        EXPECT_EQ(document.GetErrorCode(), SclXmlDocument::TEXT_ERROR_CODE);
    }
}

} // namespace
