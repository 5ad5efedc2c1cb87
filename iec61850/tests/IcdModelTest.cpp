// The master ICD: the DOType patcher, the LN0 and type walkers, the logical devices and nodes with
// their instance keys and selectors, the reduction to the sample device model (the IID) and the
// example SCD.

#include "SclTestSupport.h"

#include "iec61850/IcdModel.h"
#include "iec61850/SclDoTypePatcher.h"
#include "iec61850/_LN0_AttributePatcher.h"
#include "iec61850/_LogicalNodeTypesRefFinder.h"

#include "ModelFixture.h"

#include <memory>

using namespace IEC61850;

namespace
{

// Each entry serves one expectation. MV1 and MV2 share a class, so the test can tell the first
// type of a class from a later one. The dupd="false" on MV1's mag and the dchg="false" on CMV1's
// dbAng are preset values that must survive. The other DAs start without trigger options, so any
// that appear were added by the patcher.
constexpr const char* ICD_TEMPLATES = R"(<SCL>
	<IED name="T" manufacturer="Kestrion"/>
	<DataTypeTemplates>
		<DOType id="MV1" cdc="MV">
			<DA name="mag" bType="Struct" type="AV" fc="MX" dupd="false"/>
			<DA name="q" bType="Quality" fc="MX"/>
			<DA name="db" bType="INT32U" fc="CF"/>
		</DOType>
		<DOType id="MV2" cdc="MV">
			<DA name="mag" bType="Struct" type="AV" fc="MX"/>
			<DA name="db" bType="INT32U" fc="CF"/>
		</DOType>
		<DOType id="CMV1" cdc="CMV">
			<DA name="cVal" bType="Struct" type="V" fc="MX"/>
			<DA name="db" bType="INT32U" fc="CF"/>
			<DA name="dbAng" bType="INT32U" fc="CF" dchg="false"/>
		</DOType>
		<DOType id="BCR1" cdc="BCR">
			<DA name="actVal" bType="INT32" fc="ST"/>
			<DA name="pulsQty" bType="INT32U" fc="CF"/>
		</DOType>
	</DataTypeTemplates>
</SCL>)";

// An attribute of a DA, read from the tree directly (the document may hold an error).
std::string AttributeOf(const SclXmlDocument& document, const std::string& type, const std::string& da,
                        const char* attribute)
{
    // The result is "(none)" when the attribute is absent, and equally when the type or the DA
    // isn't found. An attribute that exists but is empty gives an empty string instead. If
    // DataTypeTemplates is missing, pugixml hands back a null node and the loop simply doesn't
    // run.
    const pug::xml_node templates = document.Root().child("DataTypeTemplates");
    for (pug::xml_node doType = templates.child("DOType"); doType; doType = doType.next_sibling("DOType"))
        if (type == doType.attribute("id").value())
            for (pug::xml_node member = doType.child("DA"); member; member = member.next_sibling("DA"))
                if (da == member.attribute("name").value())
                {
                    // The handle is tested before its value is read, because value() on a null
                    // pugixml attribute returns an empty string and would look like an attribute
                    // that is present but empty.
                    const pug::xml_attribute found = member.attribute(attribute);
                    return found ? found.value() : "(none)";
                }
    return "(none)";
}

class SclDoTypePatcherTest : public SclTest::LogTest
{
protected:
    // GoogleTest builds a new fixture object for each test, so the status starts fresh there.
    // Within one test it is shared by all PatchDoTypes calls.
    SclResult m_Status{VC_DEVICE_CONFIG_INTERNAL, SclResult::Kind::internalHolder};
};

TEST_F(SclDoTypePatcherTest, AddsTheTriggerOptionsToTheFirstTypeOfEachClass)
{
    // The container number affects one expectation: with 1, the actVal of BCR1 goes from INT32 to
    // INT64, and with 0 it stays INT32. The trigger options are expected to come out the same in
    // both passes. The document is parsed anew in each pass, so the second doesn't see the first
    // one's changes.
    for (const int container : {0, 1})
    {
        SCOPED_TRACE(container);
        SclXmlDocument document;
        ASSERT_TRUE(document.ParseTree(ICD_TEMPLATES));
        EXPECT_TRUE(PatchDoTypes(document, container, m_Status, "T"));
        EXPECT_FALSE(document.HasError()) << document.GetErrorText();
        // An option that is already set is kept, while the missing one on the same DA is still
        // added: mag ends with dupd="false" and dchg="true". The cVal of CMV1 has neither at the
        // start and gets both as "true".
        EXPECT_EQ(AttributeOf(document, "MV1", "mag", "dupd"), "false");
        EXPECT_EQ(AttributeOf(document, "MV1", "mag", "dchg"), "true");
        // Not every DA of a patched type is touched: q stays without dchg although mag and db
        // beside it receive one.
        EXPECT_EQ(AttributeOf(document, "MV1", "q", "dchg"), "(none)");
        EXPECT_EQ(AttributeOf(document, "MV1", "db", "dchg"), "true");
        // MV2 is the second type of class MV, so it must stay exactly as parsed.
        EXPECT_EQ(AttributeOf(document, "MV2", "mag", "dchg"), "(none)");
        EXPECT_EQ(AttributeOf(document, "CMV1", "cVal", "dupd"), "true");
        EXPECT_EQ(AttributeOf(document, "CMV1", "cVal", "dchg"), "true");
        EXPECT_EQ(AttributeOf(document, "CMV1", "db", "dchg"), "true");
        EXPECT_EQ(AttributeOf(document, "CMV1", "dbAng", "dchg"), "false");
        EXPECT_EQ(AttributeOf(document, "BCR1", "actVal", "bType"), container == 1 ? "INT64" : "INT32");
        EXPECT_EQ(AttributeOf(document, "BCR1", "pulsQty", "dchg"), "true");
        EXPECT_EQ(document.Depth(), 0u);
    }
    // The status was passed to both container passes, so this one check covers them together.
    EXPECT_FALSE(m_Status.HasError());
}

TEST_F(SclDoTypePatcherTest, WithoutAMeasuredValueTypeNothingIsPatched)
{
    std::string text = ICD_TEMPLATES;
    // The search text and its replacement are both eight characters long, and the replacement
    // doesn't contain the search text, so the loop ends after the last match. The quote in front
    // of MV keeps cdc="CMV" from matching, which leaves CMV1 in place for the last check of this
    // test.
    for (std::size_t at; (at = text.find("cdc=\"MV\"")) != std::string::npos;)
        text.replace(at, 8, "cdc=\"XX\"");
    SclXmlDocument document;
    ASSERT_TRUE(document.ParseTree(text));
    EXPECT_FALSE(PatchDoTypes(document, 1, m_Status, "T"));
    // The failure shows in two places: the document holds the lookup error 119, and the status
    // gets 161 with the name passed as the last argument, here T.
    EXPECT_EQ(document.GetErrorCode(), 119);
    EXPECT_EQ(m_Status.Code(), 161);
    EXPECT_EQ(m_Status.ErrorText(), "  Unknown error in:T!");
    // CMV1 is present and could be patched, yet it stays untouched, because the failed lookup of
    // the MV type ends the whole run.
    EXPECT_EQ(AttributeOf(document, "CMV1", "cVal", "dchg"), "(none)");
}

TEST_F(SclDoTypePatcherTest, AnAttributeMissingInItsTypeIsNeverTakenFromTheNextType)
{
    std::string text = ICD_TEMPLATES;
    const std::size_t db = text.find("<DA name=\"db\"");
    // The first db in the text belongs to MV1. Its element is cut up to the line end, so the next
    // db in document order is MV2's, which a lookup not bounded by its type would find.
    text.erase(db, text.find('\n', db) - db);
    SclXmlDocument document;
    ASSERT_TRUE(document.ParseTree(text));
    PatchDoTypes(document, 1, m_Status, "T");
    // The lookup error stays in the document for the caller to report; nothing after it is patched.
    EXPECT_EQ(document.GetErrorCode(), 119);
    EXPECT_EQ(document.GetErrorText(),
              "  Couldn't find xpath node: 'DA' with attribute: 'name' and value: 'db'");
    // There is no rollback: mag was patched before the lookup of db failed, and its new dchg
    // remains.
    EXPECT_EQ(AttributeOf(document, "MV1", "mag", "dchg"), "true");
    // MV2's db is the one a search running past the end of MV1 would have changed. The two CMV1
    // checks below show that the classes after MV are skipped once the error is set.
    EXPECT_EQ(AttributeOf(document, "MV2", "db", "dchg"), "(none)");
    EXPECT_EQ(AttributeOf(document, "CMV1", "db", "dchg"), "(none)");
    EXPECT_EQ(AttributeOf(document, "CMV1", "cVal", "dchg"), "(none)");
}

TEST(SclWalkersOfTheIcdTest, Ln0GetsItsClassAndTheUsedTypesAreCollected)
{
    SclXmlDocument document;
    // The four nodes cover an LN0 without lnClass, an LN0 that already has one, an LN that repeats
    // type A, and an LN without lnType.
    ASSERT_TRUE(
        document.ParseTree(R"(<SCL><IED><LDevice><LN0 inst="" lnType="A"/><LN0 lnClass="X" lnType="B"/>
        <LN lnClass="GGIO" lnType="A"/><LN lnClass="PTOC"/></LDevice></IED></SCL>)"));
    _LN0_AttributePatcher patcher;
    pug::traverse(document.Root(), patcher);
    _LogicalNodeTypesRefFinder finder;
    pug::traverse(document.Root(), finder);
    // Type A is used by an LN0 and an LN but appears once, since the types are kept in a set. The
    // PTOC node has no lnType and must not add an empty string.
    EXPECT_EQ(finder.m_types, (std::set<std::string>{"A", "B"}));
    const std::string text = document.DocumentText();
    // The added lnClass comes last among the attributes, so the exact text with its attribute
    // order is searched. The next two checks show that an existing lnClass, even X, isn't
    // overwritten and that a plain LN gets no second one.
    EXPECT_NE(text.find(R"(<LN0 inst="" lnType="A" lnClass="LLN0"/>)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(<LN0 lnClass="X" lnType="B"/>)"), std::string::npos) << text;
    EXPECT_EQ(text.find(R"(<LN lnClass="GGIO" lnType="A" lnClass)"), std::string::npos);
}

// An ICD with one logical device whose nodes carry the given Private elements.
std::string IcdWith(const std::string& nodes)
{
    // The nodes are inserted as given, without escaping. There is no DataTypeTemplates section, so
    // models built from this text have to load without one.
    return R"(<SCL><IED name="T" manufacturer="Kestrion"><AccessPoint name="S1"><Server><LDevice inst="LD1">)" +
           nodes + "</LDevice></Server></AccessPoint></IED></SCL>";
}

std::string Node(const std::string& privates, const std::string& inst = "1")
{
    // The lnType is G for each of these nodes, so inst alone sets their type keys apart: inst 1
    // gives G1, the name used in the expected error text below.
    return R"(<LN lnClass="GGIO" inst=")" + inst + R"(" lnType="G">)" + privates + "</LN>";
}

std::string Key(const std::string& key)
{
    return R"(<Private type="Kestrion-InstanceKey">)" + key + "</Private>";
}

std::string Selector(const std::string& text)
{
    return R"(<Private type="Kestrion-Selector">)" + text + "</Private>";
}

class IcdModelTest : public SclTest::LogTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the base SetUp has to be called explicitly.
        SclTest::LogTest::SetUp();
        ModelFixture::Load(m_Small, ModelFixture::MODEL);
    }
    CDataModelToHMI m_Small;
};

TEST_F(IcdModelTest, ReadsDevicesNodesKeysAndSelectors)
{
    // The device holds an LN0 with its own key, a node whose single Private has a different type,
    // and a node with a key and three selectors. The second GGIO takes inst 2 so that it differs
    // from the first.
    const IcdModel model(
        IcdWith(R"(<LN0 lnClass="LLN0" inst="" lnType="L0">)" + Key("/Device") + "</LN0>" +
                Node(R"(<Private type="Other">/First</Private>)") +
                Node(Key("/Prot_I1") + Selector("1|a|x") + Selector("||2|b||") + Selector("3|c"), "2")));
    ASSERT_FALSE(model.m_status.HasError()) << model.m_status.ErrorText();
    ASSERT_EQ(model.LogicalDevices().size(), 1u);
    const SclLDeviceNode& device = *model.LogicalDevices()[0];
    EXPECT_EQ(device.m_inst, "LD1");
    ASSERT_EQ(device.m_logicalNodes.size(), 3u);
    EXPECT_TRUE(device.m_logicalNodes[0]->IsLn0());
    // The type key reads as lnType followed by inst. The LN0 has an empty inst, so L0 stays L0,
    // while G with inst 1 becomes G1 below.
    EXPECT_EQ(device.m_logicalNodes[0]->m_typeKey, "L0");
    EXPECT_EQ(device.m_logicalNodes[0]->m_instanceKey, "/Device");
    // The first Private serves when none has the instance key's type.
    EXPECT_EQ(device.m_logicalNodes[1]->m_instanceKey, "/First");
    EXPECT_EQ(device.m_logicalNodes[1]->m_typeKey, "G1");
    const auto& selectors = device.m_logicalNodes[2]->m_selectors;
    ASSERT_EQ(selectors.size(), 3u);
    EXPECT_EQ(selectors[0]->m_group, 1);
    EXPECT_EQ(selectors[0]->m_path, "a");
    EXPECT_EQ(selectors[0]->m_value, "x");
    // Empty pieces are skipped.
    EXPECT_EQ(selectors[1]->m_group, 2);
    EXPECT_EQ(selectors[1]->m_path, "b");
    // Two pieces: a valid selector with an empty value.
    EXPECT_EQ(selectors[2]->m_path, "c");
    EXPECT_EQ(selectors[2]->m_value, "");
    EXPECT_TRUE(selectors[2]->IsValid());
}

TEST_F(IcdModelTest, BadSelectorsAndMissingKeysStopTheModel)
{
    // The rows are a group that is not a number, a selector with four pieces, a node without any
    // Private, and a node without lnType. The last row leaves its text empty, which means that the
    // message isn't compared, just the code.
    for (const auto& [nodes, code, text] : std::vector<std::tuple<std::string, int, std::string>>{
             {Node(Key("/Device") + Selector("x|a|b")), 141, "  SyntaxError in Selector x|a|b"},
             {Node(Key("/Device") + Selector("1|a|b|c")), 141, "  SyntaxError in Selector 1|a|b|c"},
             {Node(""), 149, "  Couldn't find a Private node of type 'Kestrion-InstanceKey' in G1!"},
             {R"(<LN lnClass="GGIO" inst="1">)" + Key("/Device") + "</LN>", 121, ""}})
    {
        SCOPED_TRACE(nodes);
        const IcdModel model(IcdWith(nodes));
        EXPECT_TRUE(model.m_status.HasError());
        EXPECT_EQ(model.m_status.Code(), code);
        if (!text.empty())
        {
            EXPECT_EQ(model.m_status.ErrorText(), text);
        }
        // One bad node is enough to leave the model without any device, and a model in this state
        // returns an empty example instead of a partial one.
        EXPECT_TRUE(model.LogicalDevices().empty());
        EXPECT_EQ(model.CreateScdExample("1.2.3.4", "255.0.0.0", "1"), "");
    }
}

// Group 0 follows a rule of its own: one matching selector in it is enough, whereas the selectors
// of group 1 must all match. Between different groups, one satisfied group keeps the node.
TEST_F(IcdModelTest, SelectorsOfOneGroupMustAllMatchAndAnyGroupSuffices)
{
    // In the small model: Trip/Delay is 5, Settings/Set/Temp is celsius, Settings/Set/Counter is 0.
    const std::string a = "Trip/Delay|";
    const std::string b = "Settings/Set/Temp|";
    const std::string c = "Settings/Set/Counter|";
    struct dt_row
    {
        std::vector<std::string> m_selectors;
        bool m_keep;
    };
    // A node without selectors is kept. In the second row group 1 matches fully, so the failing
    // group 2 (9 against 0) doesn't matter; in the third, fahrenheit breaks group 1 but Counter 0
    // satisfies group 2. In the sixth, Delay 6 fails but celsius alone carries group 0. The last
    // two rows show that an unknown path and an empty expected value, compared with 5, don't
    // match.
    const std::vector<dt_row> rows = {
        {{}, true},
        {{"1|" + a + "5", "1|" + b + "celsius", "2|" + c + "9"}, true},
        {{"1|" + a + "5", "1|" + b + "fahrenheit", "2|" + c + "0"}, true},
        {{"1|" + a + "5", "1|" + b + "fahrenheit", "2|" + c + "9"}, false},
        {{"1|" + a + "6", "1|" + b + "celsius", "2|" + c + "9"}, false},
        {{"0|" + a + "6", "0|" + b + "celsius"}, true},
        {{"0|" + a + "5", "0|" + b + "fahrenheit"}, true},
        {{"0|" + a + "6", "0|" + b + "fahrenheit"}, false},
        {{"1|Nowhere/At/All|5"}, false},
        {{"1|" + a}, false},
    };
    for (const dt_row& row : rows)
    {
        // The key is needed even in the row without selectors, because a node with no Private at
        // all fails with code 149 and the model would have no device to ask.
        std::string privates = Key("/Device");
        for (const std::string& selector : row.m_selectors)
            privates += Selector(selector);
        SCOPED_TRACE(privates);
        const IcdModel model(IcdWith(Node(privates)));
        ASSERT_EQ(model.LogicalDevices().size(), 1u) << model.m_status.ErrorText();
        EXPECT_EQ(model.LogicalDevices()[0]->m_logicalNodes[0]->SelectorsKeep(m_Small), row.m_keep);
    }
}

class IcdReductionTest : public SclTest::LogTest
{
protected:
    void SetUp() override
    {
        SclTest::LogTest::SetUp();
        dt_load_result loaded;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test of this fixture
        // runs on a model that didn't load.
        ASSERT_TRUE(m_Model.LoadDeviceModel(SclTest::Sample("devicemodels/KSR-F400_V1.20.dm"), loaded))
            << loaded.text;
    }
    static std::string MasterIcd(const std::string& version)
    {
        // The settings object is a single shared instance, and SelectFromContainer takes no
        // version argument, so the version must be set first. It stays set after the return, until
        // the next call changes it.
        SclSettings& settings = SclSettings::GetInstance();
        settings.SetVersion(version);
        return settings.SelectFromContainer(SclTest::Sample("iec61850/KSR-F400_V1.20_MasterICD.xml"));
    }
    static std::vector<std::string> Nodes(const IcdModel& model, const std::string& inst)
    {
        // Each name is prefix, lnClass and inst joined together. A missing attribute reads as an
        // empty string in pugixml, so an LN0 without prefix and with an empty inst gives LLN0. An
        // inst that no device has gives an empty list.
        std::vector<std::string> names;
        for (const auto& device : model.LogicalDevices())
            if (device->m_inst == inst)
                for (const auto& node : device->m_logicalNodes)
                    names.push_back(std::string(node->Element().attribute("prefix").value()) +
                                    node->Element().attribute("lnClass").value() +
                                    node->Element().attribute("inst").value());
        return names;
    }
    CDataModelToHMI m_Model;
};

TEST_F(IcdReductionTest, TheSampleModelDropsTheUnprojectedModuleAndTheUnselectedSwitch)
{
    const IcdModel master(MasterIcd("v3.3"));
    ASSERT_FALSE(master.m_status.HasError()) << master.m_status.ErrorText();
    ASSERT_EQ(master.LogicalDevices().size(), 5u);
    const std::unique_ptr<IcdModel> iid = master.ReduceToDeviceModel(m_Model);
    // The pointer must be checked with ASSERT, since the lines below dereference it.
    ASSERT_TRUE(iid);
    EXPECT_FALSE(iid->m_status.HasError());
    std::vector<std::string> devices;
    for (const auto& device : iid->LogicalDevices())
        devices.push_back(device->m_inst);
    // FREQ holds only the frequency protection, which the model does not project.
    EXPECT_EQ(devices, (std::vector<std::string>{"LD0", "PROT", "MEAS", "CTRL"}));
    // The text is searched as well as the device list, because the element has to be gone from the
    // XML too. The "<" after /Prot_F marks the end of the key, so a longer key that starts the
    // same way wouldn't count.
    EXPECT_EQ(iid->Text().find("<LDevice inst=\"FREQ\""), std::string::npos);
    EXPECT_EQ(iid->Text().find("/Prot_F<"), std::string::npos);
    // The breaker type selects XCBR1 over XSWI1; the earthing switch's group 1 matches.
    EXPECT_EQ(Nodes(*iid, "CTRL"), (std::vector<std::string>{"LLN0", "CSWI1", "XCBR1", "CSWI2", "XSWI2",
                                                             "CSWI3", "XSWI3", "RREC1"}));
    // The master stays as it was.
    EXPECT_EQ(master.LogicalDevices().size(), 5u);
    // The reduction must work on its own document: the master's text still contains the FREQ
    // device that the IID lost.
    EXPECT_NE(master.Text().find("<LDevice inst=\"FREQ\""), std::string::npos);
    // Positions count from the end and stay right while earlier siblings go.
    const SclLDeviceNode& ctrl = *iid->LogicalDevices().back();
    // RREC1 is the last of the eight nodes listed above, and the last position is 1, not 0.
    EXPECT_EQ(ctrl.m_logicalNodes.back()->Position(), 1);
}

TEST_F(IcdReductionTest, TheIidOfBothEditionsPassesTheSchema)
{
    // Both passes write to the same two file names. That works because each file is checked right
    // after it is written, against the schema of the version it was built for.
    CTempFolder folder("scl-iid");
    for (const std::string& version : {std::string("v3.3"), std::string("v1.4")})
    {
        SCOPED_TRACE(version);
        const IcdModel master(MasterIcd(version));
        ASSERT_FALSE(master.m_status.HasError()) << master.m_status.ErrorText();
        const std::unique_ptr<IcdModel> iid = master.ReduceToDeviceModel(m_Model);
        WriteFile(folder.Path("device.iid"), iid->Text());
        EXPECT_EQ(SclTest::Xmllint(folder.Path("device.iid"), version), 0);
        // The master is written after the reduction, so this also checks that its text is still
        // valid at that point.
        WriteFile(folder.Path("master.icd"), master.Text());
        EXPECT_EQ(SclTest::Xmllint(folder.Path("master.icd"), version), 0);
    }
}

TEST_F(IcdReductionTest, ADeviceKeepsItsLn0WhileAnyNodeStaysAndGoesWithTheLast)
{
    const std::string ln0 = R"(<LN0 lnClass="LLN0" inst="" lnType="L0">)";
    const std::string text =
        R"(<SCL><IED name="T" manufacturer="Kestrion"><AccessPoint name="S1"><Server>)"
        R"(<LDevice inst="A">)" +
        ln0 + Key("/Unprojected") + "</LN0>" + Node(Key("/Prot_I1")) + R"(</LDevice><LDevice inst="B">)" +
        ln0 + Key("/Prot_F") + "</LN0>" + Node(Key("/Prot_F")) + R"(</LDevice><LDevice inst="C">)" + ln0 +
        Key("/Device") + "</LN0>" + Node(Key("/Prot_F")) + "</LDevice></Server></AccessPoint></IED></SCL>";
    // Device A has an unprojected LN0 and a projected node, B has nothing that is projected, and C
    // has an LN0 with the key /Device beside an unprojected node.
    const IcdModel master(text);
    ASSERT_FALSE(master.m_status.HasError()) << master.m_status.ErrorText();
    const std::unique_ptr<IcdModel> reduced = master.ReduceToDeviceModel(m_Model);
    std::vector<std::string> devices;
    for (const auto& device : reduced->LogicalDevices())
        devices.push_back(device->m_inst);
    // A keeps its LN0 for its remaining node; B goes; C keeps its LN0.
    EXPECT_EQ(devices, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Nodes(*reduced, "A"), (std::vector<std::string>{"LLN0", "GGIO1"}));
    // C has lost its GGIO, yet the device remains, because the key of its LN0 is itself found in
    // the model.
    EXPECT_EQ(Nodes(*reduced, "C"), (std::vector<std::string>{"LLN0"}));
    EXPECT_EQ(reduced->Text().find("<LDevice inst=\"B\""), std::string::npos);
}

TEST_F(IcdReductionTest, TheExampleScdNamesTheRelayAfterItsSerialNumber)
{
    const IcdModel master(MasterIcd("v3.3"));
    const std::unique_ptr<IcdModel> iid = master.ReduceToDeviceModel(m_Model);
    const std::string example = iid->CreateScdExample("10.1.2.3", "255.255.0.0", "12345678");
    ASSERT_NE(example, "");
    SclXmlDocument document;
    ASSERT_TRUE(document.ParseTree(example));
    const pug::xml_node scl = document.Root();
    // The children are checked by position: Substation must directly follow Header, as the SCL
    // schema fixes the order of these elements. The schema check at the end of the test covers the
    // rest of the order.
    pug::xml_node first = scl.first_child();
    EXPECT_STREQ(first.name(), "Header");
    const pug::xml_node substation = first.next_sibling();
    EXPECT_STREQ(substation.name(), "Substation");
    EXPECT_STREQ(substation.attribute("name").value(), "Example Substation");
    EXPECT_STREQ(substation.child("VoltageLevel").attribute("name").value(), "Voltage Level 1");
    EXPECT_STREQ(substation.child("VoltageLevel").child("Bay").attribute("name").value(), "Bay 1");
    EXPECT_EQ(SclTest::Count(example, "<Substation"), 1);
    EXPECT_EQ(SclTest::Count(example, "<VoltageLevel"), 1);
    EXPECT_NE(example.find("<P type=\"IP\">10.1.2.3</P>"), std::string::npos);
    EXPECT_NE(example.find("<P type=\"IP-SUBNET\">255.255.0.0</P>"), std::string::npos);
    // The serial number 12345678 becomes SN12345678_. The iedName of the ConnectedAP refers to the
    // IED by name, so both have to change together or the address would point to no device.
    EXPECT_NE(example.find("<ConnectedAP iedName=\"SN12345678_\""), std::string::npos);
    EXPECT_NE(example.find("<IED name=\"SN12345678_\""), std::string::npos);
    // The model is not changed.
    EXPECT_EQ(iid->Text().find("Example Substation"), std::string::npos);
    CTempFolder folder("scl-example");
    WriteFile(folder.Path("example.scd"), example);
    EXPECT_EQ(SclTest::Xmllint(folder.Path("example.scd"), "v3.3"), 0);
}

TEST_F(IcdReductionTest, TheExampleKeepsAnEmptyAddressEmptyAndRenamesOnlyTheFirstIed)
{
    // Two ConnectedAPs and two IEDs share the name T, so a rename that goes too far would show in
    // the counts. The IP entry is present but empty, while IP-SUBNET has a value to replace.
    const std::string text =
        R"(<SCL><Header id="h"/><Communication><SubNetwork name="N">)"
        R"(<ConnectedAP iedName="T" apName="S1"><Address><P type="IP"/>)"
        R"(<P type="IP-SUBNET">0.0.0.0</P></Address></ConnectedAP>)"
        R"(<ConnectedAP iedName="T" apName="S2"/></SubNetwork></Communication>)"
        R"(<IED name="T" manufacturer="Kestrion"><AccessPoint name="S1"><Server/></AccessPoint></IED>)"
        R"(<IED name="T"/></SCL>)";
    const IcdModel model(text);
    ASSERT_FALSE(model.m_status.HasError()) << model.m_status.ErrorText();
    const std::string example = model.CreateScdExample("10.1.2.3", "255.0.0.0", "");
    EXPECT_NE(example.find("<P type=\"IP\"/>"), std::string::npos) << example;
    EXPECT_NE(example.find("<P type=\"IP-SUBNET\">255.0.0.0</P>"), std::string::npos);
    // An empty serial number still gives a name, SN_. One of the two ConnectedAPs and one of the
    // two IEDs take it, and the other IED is still T.
    EXPECT_EQ(SclTest::Count(example, "iedName=\"SN_\""), 1);
    EXPECT_EQ(SclTest::Count(example, "<IED name=\"SN_\""), 1);
    EXPECT_EQ(SclTest::Count(example, "<IED name=\"T\""), 1);

    // Without an IP-SUBNET address there is no example, and the log stays as it was.
    const std::size_t before = LoggerEngine::GetInstance().Entries().size();
    std::string noSubnet = text;
    // The whole element is removed, not just its value. The length is taken from the same literal
    // text that stands in the document above.
    noSubnet.erase(noSubnet.find("<P type=\"IP-SUBNET\">"),
                   std::string("<P type=\"IP-SUBNET\">0.0.0.0</P>").size());
    const IcdModel incomplete(noSubnet);
    // Building the model may itself add log entries, so the count is taken again here. Comparing
    // with this value isolates what CreateScdExample logs.
    const std::size_t built = LoggerEngine::GetInstance().Entries().size();
    EXPECT_EQ(incomplete.CreateScdExample("10.1.2.3", "255.0.0.0", "1"), "");
    EXPECT_EQ(LoggerEngine::GetInstance().Entries().size(), built);
    EXPECT_GE(built, before);
}

TEST_F(IcdReductionTest, ACopyIsBuiltFromTheOthersText)
{
    const IcdModel master(MasterIcd("v1.4"));
    const IcdModel copy(master);
    EXPECT_EQ(copy.Text(), master.Text());
    EXPECT_EQ(copy.LogicalDevices().size(), master.LogicalDevices().size());
    // Comparing pugixml nodes compares the handles, not the content. Different handles with equal
    // text show that the copy has its own tree and doesn't point into the master's.
    EXPECT_NE(copy.LogicalDevices()[0]->Element(), master.LogicalDevices()[0]->Element());
}

} // namespace
