// The device index of an SCD, the extraction of one device's configuration and extension document,
// and the consistency checks, on the sample feeder and on changed copies of it.

#include "SclTestSupport.h"

#include "iec61850/ScdConfigurator.h"
#include "iec61850/ScdFile.h"

#include <algorithm>
#include <memory>
#include <set>

using namespace IEC61850;

namespace
{

// This address is the key under which the relay KSR_Q1 is found, and the default device for
// Configure.
constexpr const char* RELAY = "192.168.0.10";
// The templates of the feeder hold this member, so repeating it fills a data set to a given size
// without causing other findings.
constexpr const char* RELAY_DATA_SET_MEMBER =
    R"(<FCDA ldInst="LD0" lnClass="PTRC" lnInst="1" doName="Tr" daName="general" fc="ST"/>)";

std::string Feeder()
{
    return SclTest::Sample("iec61850/KSR-F400_Feeder_Ed2.scd");
}

// The text with the first occurrence of from replaced.
std::string Change(std::string text, const std::string& from, const std::string& to)
{
    // A missing search text fails the test at once; otherwise a changed sample would leave the
    // text as it was and the test would check the wrong thing. EXPECT is used because ASSERT can't
    // be used in a function that returns a value.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

std::string ChangeAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text. With KSR_Q1 replaced by 1abc at position p, it
    // resumes at p + 4, so a replacement that contains the search text can't cause an endless
    // loop. Unlike Change, this doesn't complain when nothing is found.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The relay's GOOSE data set DS_Trip with the members given.
std::string WithTripMembers(const std::string& members)
{
    std::string text = Feeder();
    // The content begins after the ">" that closes the opening tag and ends before the next
    // closing tag. Everything between is replaced, including the original members and white space,
    // so an empty argument gives a data set without members.
    const std::size_t begin = text.find('>', text.find("<DataSet name=\"DS_Trip\"")) + 1;
    const std::size_t end = text.find("</DataSet>", begin);
    return text.replace(begin, end - begin, members);
}

class ScdConfiguratorTest : public SclTest::LogTest
{
protected:
    // The returned reference is valid until the next call, which replaces the object behind it. A
    // test that compares two runs has to copy what it needs from the first.
    ScdConfigurator& Configure(const std::string& text, const std::string& key = RELAY)
    {
        // The file is built before the configurator, which is constructed from it. The key selects
        // the device and defaults to the relay's address.
        m_Scd = std::make_unique<ScdFile>(text, false, SclTest::SchemaPath("v3.3"));
        m_Configurator = std::make_unique<ScdConfigurator>(*m_Scd, key, "", "", 1);
        return *m_Configurator;
    }
    // The codes at Warning and above that the configurator recorded, in order.
    static std::vector<int> Findings()
    {
        // Entries of the SCD file itself have a different context and are left out. The log keeps
        // growing over several Configure calls, so tests with more than one run reset it in
        // between. A code logged twice appears twice.
        std::vector<int> codes;
        for (const SclLogEntry& entry : LoggerEngine::GetInstance().Entries())
            if (entry.m_context == VC_DEVICE_CONFIG_INTERNAL && entry.m_level >= ML_WARNING)
                codes.push_back(entry.m_code);
        return codes;
    }
    static std::string TextOf(int code)
    {
        // The first entry with this code is used, whatever its context or level. The placeholder
        // makes a failed comparison readable when the code was not logged.
        const std::vector<SclLogEntry> entries = SclTest::EntriesWithCode(code);
        return entries.empty() ? std::string("(not logged)") : entries.front().m_text;
    }
    // Members are destroyed in reverse order of declaration, so the configurator goes before the
    // file it was built from. This order should be kept.
    std::unique_ptr<ScdFile> m_Scd;
    std::unique_ptr<ScdConfigurator> m_Configurator;
};

TEST_F(ScdConfiguratorTest, TheDeviceIndexMapsEachIpAddressToItsIed)
{
    const ScdFile scd(Feeder(), true, SclTest::SchemaPath("v3.3"));
    EXPECT_EQ(scd.m_status.Code(), 0) << SclTest::DumpLog();
    EXPECT_EQ(scd.GetIedName(RELAY), "KSR_Q1");
    EXPECT_EQ(scd.GetIedName("192.168.0.20"), "BCU_Q1");
    EXPECT_TRUE(scd.Contains(RELAY));
    EXPECT_FALSE(scd.Contains("192.168.0.30"));
    // An address that isn't in the index gives an empty name, not an error.
    EXPECT_EQ(scd.GetIedName("192.168.0.30"), "");
}

TEST_F(ScdConfiguratorTest, AnIpAddressUsedTwiceKeepsTheFirstIed)
{
    // After this change both ConnectedAPs have the address 192.168.0.10. The entry of BCU_Q1 is
    // the one rejected, so the relay's name stays in the index.
    const ScdFile scd(Change(Feeder(), "192.168.0.20", RELAY), false, "");
    EXPECT_TRUE(scd.m_status.HasError());
    EXPECT_EQ(scd.m_status.Code(), 128);
    EXPECT_EQ(TextOf(128), "  ConnectedAP: Multiple existence of deviceKey: 192.168.0.10");
    EXPECT_EQ(SclTest::EntriesWithCode(128)[0].m_context, VC_SCD_FILE_INTERNAL);
    EXPECT_EQ(scd.GetIedName(RELAY), "KSR_Q1");
}

TEST_F(ScdConfiguratorTest, AConnectedApWithoutAddressIsReportedAndTheScanGoesOn)
{
    // The relay's ConnectedAP loses its own Address; the IP of its GSE must not stand in for it.
    std::string text = Feeder();
    // The search starts at the relay's ConnectedAP, so the first Address found is its own, which
    // stands before those of its GSE elements. The 10 below is the length of the closing tag,
    // which is erased as well.
    const std::size_t begin = text.find("<Address>", text.find("<ConnectedAP iedName=\"KSR_Q1\""));
    text.erase(begin, text.find("</Address>", begin) + 10 - begin);
    text = Change(text, "<P type=\"APPID\">0010</P>",
                  "<P type=\"APPID\">0010</P><P type=\"IP\">192.168.0.99</P>");
    const ScdFile scd(text, false, "");
    EXPECT_EQ(scd.m_status.Code(), 129);
    EXPECT_EQ(TextOf(129), "  Couldn't find an IP Address for iedName: KSR_Q1");
    EXPECT_FALSE(scd.Contains(RELAY));
    EXPECT_FALSE(scd.Contains("192.168.0.99"));
    // The other ConnectedAP is still indexed, so one faulty entry doesn't end the scan.
    EXPECT_EQ(scd.GetIedName("192.168.0.20"), "BCU_Q1");
}

TEST_F(ScdConfiguratorTest, AnEmptyIedNameOfAConnectedApIsReported)
{
    const ScdFile scd(Change(Feeder(), "<ConnectedAP iedName=\"BCU_Q1\"", "<ConnectedAP iedName=\"\""), false,
                      "");
    EXPECT_EQ(scd.m_status.Code(), 127);
    EXPECT_EQ(TextOf(127), "  Attribute 'iedName' shouldn't be empty!");
    // The error concerns the entry of BCU_Q1, and the relay can still be found.
    EXPECT_TRUE(scd.Contains(RELAY));
}

TEST_F(ScdConfiguratorTest, AnUnknownDeviceGivesOnlyItsMessage)
{
    const ScdConfigurator& configurator = Configure(Feeder(), "192.168.0.30");
    // All levels are collected here, unlike in Findings, so that the progress code 210 is seen
    // too. After it comes the error 100 and nothing else, which shows that the run ends at the
    // lookup.
    std::vector<int> codes;
    for (const SclLogEntry& entry : LoggerEngine::GetInstance().Entries())
        if (entry.m_context == VC_DEVICE_CONFIG_INTERNAL)
            codes.push_back(entry.m_code);
    EXPECT_EQ(codes, (std::vector<int>{210, 100}));
    EXPECT_EQ(TextOf(100), "  Couldn't find an IED entry for device key: 192.168.0.30");
    EXPECT_EQ(configurator.m_configurationText, "");
    EXPECT_EQ(configurator.m_extensionText, "");
    EXPECT_EQ(configurator.m_iedName, "");
}

TEST_F(ScdConfiguratorTest, TheFeederGivesTheRelaysConfigurationAndExtension)
{
    const ScdConfigurator& configurator = Configure(Feeder());
    EXPECT_FALSE(configurator.m_status.HasError()) << SclTest::DumpLog();
    EXPECT_EQ(Findings(), std::vector<int>{});
    EXPECT_EQ(configurator.m_iedName, "KSR_Q1");
    EXPECT_EQ(configurator.m_rows[0], (std::pair<std::string, std::string>("Name", "KSR_Q1")));
    EXPECT_EQ(configurator.m_rows[3], (std::pair<std::string, std::string>("IP-Address", RELAY)));
    // The position is the zero-based index of a member in the publisher's data set. Position 2
    // appears twice because that member feeds both Ind2 and Ind3, and positions 1 and 3 have no
    // entry. The numFCDA_Entries value still counts all four members of the data set, not the
    // three entries.
    EXPECT_EQ(configurator.m_extensionText,
              "<KsnExt>\n"
              "\t<version versionSyntax=\"1\"/>\n"
              "\t<iedInfo IedName=\"KSR_Q1\" AccessPoint=\"S1\"/>\n"
              "\t<gooseMessage MAC-Address=\"01-0C-CD-01-00-20\" appID=\"BCU_Q1_STATUS\" confRev=\"3\" "
              "datSet=\"BCU_Q1CTRL/LLN0$DS_Status\" cbName=\"BCU_Q1CTRL/LLN0$GO$GCB_Status\" "
              "numFCDA_Entries=\"4\">\n"
              "\t\t<entry position=\"0\" destination=\"KSR_Q1LD0/GOSINGGIO1$ST$Ind1$stVal\"/>\n"
              "\t\t<entry position=\"2\" destination=\"KSR_Q1LD0/GOSINGGIO1$ST$Ind2$stVal\"/>\n"
              "\t\t<entry position=\"2\" destination=\"KSR_Q1LD0/GOSINGGIO1$ST$Ind3$stVal\"/>\n"
              "\t</gooseMessage>\n"
              "</KsnExt>\n");
    // The progress of the run, in order.
    std::vector<int> progress;
    for (const SclLogEntry& entry : LoggerEngine::GetInstance().Entries())
        if (entry.m_context == VC_DEVICE_CONFIG_INTERNAL && entry.m_code >= 210 && entry.m_code <= 222)
            progress.push_back(entry.m_code);
    // The codes are not in numerical order: the comparison fixes the order in which the steps run,
    // so moving a step changes this list.
    EXPECT_EQ(progress, (std::vector<int>{210, 216, 212, 219, 217, 213, 221, 222, 220}));
    LoggerEngine& log = LoggerEngine::GetInstance();
    // These totals cover the whole feeder, not just the relay: the two GSE control blocks are
    // GCB_Trip of the relay and GCB_Status of BCU_Q1. Changing the sample file means adapting
    // them.
    EXPECT_EQ(log.GetGroupCount(SG_FCDA_REFERENCES), 5);
    EXPECT_EQ(log.GetGroupCount(SG_EXTREF_ENTRIES), 5);
    EXPECT_EQ(log.GetGroupCount(SG_DATA_SETS), 4);
    EXPECT_EQ(log.GetGroupCount(SG_REPORT_CONTROL), 2);
    EXPECT_EQ(log.GetGroupCount(SG_GSE_CONTROL), 2);
}

TEST_F(ScdConfiguratorTest, TheConfigurationHoldsOnlyTheRelay)
{
    // The LN0 elements lose their lnClass here, so the class found in the configuration further
    // down must have been added during the run.
    std::string text = ChangeAll(Feeder(), "<LN0 lnClass=\"LLN0\" inst=\"\"", "<LN0 inst=\"\"");
    const ScdConfigurator& configurator = Configure(text);
    EXPECT_FALSE(configurator.m_status.HasError()) << SclTest::DumpLog();
    SclXmlDocument cid;
    ASSERT_TRUE(cid.ParseTree(configurator.m_configurationText));
    const pug::xml_node scl = cid.Root();
    EXPECT_FALSE(scl.child("Substation"));
    int ieds = 0;
    for (pug::xml_node ied = scl.child("IED"); ied; ied = ied.next_sibling("IED"))
    {
        ++ieds;
        EXPECT_STREQ(ied.attribute("name").value(), "KSR_Q1");
    }
    EXPECT_EQ(ieds, 1);
    int connected = 0;
    for (pug::xml_node ap = scl.child("Communication").child("SubNetwork").child("ConnectedAP"); ap;
         ap = ap.next_sibling("ConnectedAP"))
    {
        ++connected;
        EXPECT_STREQ(ap.attribute("iedName").value(), "KSR_Q1");
    }
    EXPECT_EQ(connected, 1);
    std::set<std::string> used;
    std::set<std::string> kept;
    // The IED is walked with an explicit stack instead of recursion. Each node is taken from the
    // end and its element children are pushed, while text nodes are skipped. The visiting order
    // doesn't matter, as the types go into a set.
    std::vector<pug::xml_node> pending{scl.child("IED")};
    while (!pending.empty())
    {
        const pug::xml_node node = pending.back();
        pending.pop_back();
        if (node.attribute("lnType"))
            used.insert(node.attribute("lnType").value());
        if (std::string_view(node.name()) == "LN0")
        {
            EXPECT_STREQ(node.attribute("lnClass").value(), "LLN0");
        }
        for (pug::xml_node child = node.first_child(); child; child = child.next_sibling())
            if (pug::is_element(child))
                pending.push_back(child);
    }
    for (pug::xml_node type = scl.child("DataTypeTemplates").child("LNodeType"); type;
         type = type.next_sibling("LNodeType"))
        kept.insert(type.attribute("id").value());
    // Equality checks both directions: no unused LNodeType is left behind, and none that a node
    // still refers to has been removed.
    EXPECT_EQ(kept, used);
    EXPECT_EQ(kept.count("KSR_PTUF"), 0u);
    EXPECT_EQ(kept.count("OBC_GGIO"), 0u);
    // The other template kinds stay.
    EXPECT_TRUE(cid.SelectWhere("/SCL/DataTypeTemplates/DOType", "id", "OBC_SPS", false));
}

TEST_F(ScdConfiguratorTest, TwoIedsOfTheRelaysNameAreReportedAndBothStay)
{
    const ScdConfigurator& configurator =
        Configure(Change(Feeder(), "<IED name=\"BCU_Q1\"", "<IED name=\"KSR_Q1\""));
    EXPECT_EQ(TextOf(125), "  Expected a single IED node with name: KSR_Q1");
    EXPECT_EQ(SclTest::Count(configurator.m_configurationText, "<IED name=\"KSR_Q1\""), 2);
}

TEST_F(ScdConfiguratorTest, TheIedNameMustBeginWithALetterAndHoldOnlyAllowedCharacters)
{
    // A digit or an underscore at the start gives 107, and a blank or a hyphen further on gives
    // 106. The third name passes with "!", "?", "." and an underscore inside, so the underscore is
    // refused just as the first character.
    for (const auto& [name, codes] : std::vector<std::pair<std::string, std::vector<int>>>{
             {"1abc", {107}}, {"KSR Q1", {106}}, {"K!S?R.Q_1", {}}, {"KSR-Q1", {106}}, {"_KSR", {107}}})
    {
        SCOPED_TRACE(name);
        SclTest::LogTest::Reset();
        // The name is replaced everywhere, so that references to the IED still agree with it.
        // Other findings are filtered out below, as this test is about the two name codes.
        Configure(ChangeAll(Feeder(), "KSR_Q1", name));
        std::vector<int> found;
        for (const int code : Findings())
            if (code == 106 || code == 107)
                found.push_back(code);
        EXPECT_EQ(found, codes);
    }
}

TEST_F(ScdConfiguratorTest, ARelayThatSubscribesToNothingGetsVersionAndIedInfoOnly)
{
    std::string text = Feeder();
    // The first Inputs element in the feeder belongs to the relay. The 9 is the length of its
    // closing tag. Without subscriptions no gooseMessage is written, and the run still counts as
    // free of errors.
    const std::size_t begin = text.find("<Inputs>");
    text.erase(begin, text.find("</Inputs>", begin) + 9 - begin);
    const ScdConfigurator& configurator = Configure(text);
    EXPECT_FALSE(configurator.m_status.HasError()) << SclTest::DumpLog();
    EXPECT_EQ(configurator.m_extensionText, "<KsnExt>\n"
                                            "\t<version versionSyntax=\"1\"/>\n"
                                            "\t<iedInfo IedName=\"KSR_Q1\" AccessPoint=\"S1\"/>\n"
                                            "</KsnExt>\n");
}

TEST_F(ScdConfiguratorTest, ASubscribedDataSetThatNoControlBlockPublishesGivesNoExtension)
{
    // The relay still subscribes to members of DS_Status, but the control block now names
    // DS_Other. No control block is found for the data set, which is why the name at the end of
    // the message is empty. The configuration text is still produced.
    const ScdConfigurator& configurator = Configure(Change(
        Feeder(), "name=\"GCB_Status\" datSet=\"DS_Status\"", "name=\"GCB_Status\" datSet=\"DS_Other\""));
    EXPECT_EQ(TextOf(131), "  Couldn't find a GSE node with cbName: ");
    EXPECT_EQ(configurator.m_extensionText, "");
    EXPECT_NE(configurator.m_configurationText, "");
}

TEST_F(ScdConfiguratorTest, NoAccessPointGivesNoExtension)
{
    // An access point with an empty name is treated like a missing one.
    const ScdConfigurator& configurator =
        Configure(Change(Feeder(), "<AccessPoint name=\"S1\">", "<AccessPoint name=\"\">"));
    EXPECT_EQ(TextOf(130), "  Couldn't find an AccessPoint name for IED KSR_Q1");
    EXPECT_EQ(configurator.m_extensionText, "");
}

TEST_F(ScdConfiguratorTest, AGooseDataSetMayHoldSixtyMembers)
{
    // The breaker-failure member stays, BCU_Q1 subscribes to it.
    const std::string breakerFailure =
        R"(<FCDA ldInst="PROT" lnClass="RBRF" lnInst="1" doName="OpEx" daName="general" fc="ST"/>)";
    // One breaker-failure member and 59 copies make 60, the largest size accepted. The second run
    // adds one copy, and 61 members give code 109. The repeated copies are no finding in
    // themselves.
    Configure(WithTripMembers(breakerFailure + SclTest::Repeat(RELAY_DATA_SET_MEMBER, 59)));
    EXPECT_EQ(Findings(), std::vector<int>{});
    EXPECT_EQ(LoggerEngine::GetInstance().GetGroupCount(SG_FCDA_REFERENCES), 60);
    SclTest::LogTest::Reset();
    Configure(WithTripMembers(breakerFailure + SclTest::Repeat(RELAY_DATA_SET_MEMBER, 60)));
    EXPECT_EQ(Findings(), std::vector<int>{109});
    EXPECT_EQ(TextOf(109), "  Too many FCDA Nodes in a goose block: 'DS_Trip' !");
}

TEST_F(ScdConfiguratorTest, AGooseDataSetWithoutMembersOrWithABlankInItsNameIsReported)
{
    // BCU_Q1's subscriptions to the members lost match nothing any more.
    Configure(WithTripMembers(""));
    EXPECT_EQ(Findings(), (std::vector<int>{108, 137}));
    SclTest::LogTest::Reset();
    // The blank is put into each use of the name, so the control block still finds its data set
    // and 110 is the sole finding.
    Configure(ChangeAll(Feeder(), "DS_Trip", "DS Trip"));
    EXPECT_EQ(Findings(), std::vector<int>{110});
    EXPECT_EQ(TextOf(110), "  Found not allowed whitespace in DataSet block name: 'DS Trip' !");
}

TEST_F(ScdConfiguratorTest, AnFcdaThatTheTemplatesDoNotHoldIsReportedWithItsPrefix)
{
    Configure(WithTripMembers(
        R"(<FCDA ldInst="LD0" lnClass="PTRC" lnInst="1" doName="Tr" daName="general" fc="MX"/>)"));
    // The other members of DS_Trip are gone too, which may cause further findings, so the test
    // asks for this code instead of comparing the whole list. In the reference the fc stands
    // between the logical node and the data object, as in PTRC1$MX$Tr$general.
    ASSERT_TRUE(SclTest::Logged(108));
    EXPECT_EQ(TextOf(108), "Invalid FCDA:'KSR_Q1LD0/PTRC1$MX$Tr$general' :   KSR_Q1LD0/PTRC1$MX$Tr$general: "
                           "The fc value: ST doesn't match MX");
}

TEST_F(ScdConfiguratorTest, MinTimeBelowTwoMillisecondsIsReported)
{
    // The text includes the MaxTime line and its indentation, to hit the relay's GSE and no other
    // MinTime. It must match the white space of the sample exactly.
    const std::string relayMinTime =
        "<MinTime unit=\"s\" multiplier=\"m\">4</MinTime>\n\t\t\t\t\t<MaxTime unit=\"s\" "
        "multiplier=\"m\">1000</MaxTime>";
    // The inner Change edits the search text itself, turning 4 into 1 and leaving the 1000 alone;
    // the outer one puts the result into the feeder. A value of 1 is refused, 2 is the smallest
    // accepted, and abc fails as a number with code 122.
    Configure(Change(Feeder(), relayMinTime, Change(relayMinTime, ">4<", ">1<")));
    EXPECT_EQ(Findings(), std::vector<int>{183});
    EXPECT_EQ(TextOf(183),
              "  The GOOSE MinTime for 'KSR_Q1' is not allowed to be less than 2 milliseconds! 1 defined.");
    SclTest::LogTest::Reset();
    Configure(Change(Feeder(), relayMinTime, Change(relayMinTime, ">4<", ">2<")));
    EXPECT_EQ(Findings(), std::vector<int>{});
    SclTest::LogTest::Reset();
    Configure(Change(Feeder(), relayMinTime, Change(relayMinTime, ">4<", ">abc<")));
    EXPECT_EQ(TextOf(122), "  Invalid integer value: abc");
}

TEST_F(ScdConfiguratorTest, SecurityMayOnlyBeNone)
{
    const std::string control = "<GSEControl name=\"GCB_Trip\"";
    // A missing attribute is accepted like an explicit None. The rows bring their own leading
    // blank, as they are appended directly after the name attribute.
    for (const auto& [attribute, codes] : std::vector<std::pair<std::string, std::vector<int>>>{
             {"", {}}, {" securityEnable=\"None\"", {}}, {" securityEnable=\"Signature\"", {184}}})
    {
        SCOPED_TRACE(attribute);
        SclTest::LogTest::Reset();
        Configure(Change(Feeder(), control, control + attribute));
        EXPECT_EQ(Findings(), codes);
    }
    // The log is reset at the start of each pass, so after the loop it still holds the entries of
    // the last row, Signature.
    EXPECT_EQ(TextOf(184),
              "GSEControl node: SecurityEnable value is invalid. Only 'None' allowed not Signature");
}

TEST_F(ScdConfiguratorTest, AGooseControlBlockNeedsAGseOfItsOwnIed)
{
    // BCU_Q1 has a GSE called GCB_Status; the relay's control block of that name has none.
    Configure(ChangeAll(Feeder(), "name=\"GCB_Trip\"", "name=\"GCB_Status\""));
    EXPECT_EQ(Findings(), std::vector<int>{162});
    EXPECT_EQ(TextOf(162), "  GSE node: GCB_Status is missing for the corresponding GSEControl node");
    SclTest::LogTest::Reset();
    // Here the bare name is replaced, cbName included, so the pair still matches and the blank in
    // the name is the one thing reported.
    Configure(ChangeAll(Feeder(), "GCB_Trip", "GCB Trip"));
    EXPECT_EQ(Findings(), std::vector<int>{133});
}

TEST_F(ScdConfiguratorTest, TheRelaysOwnExtRefsMustNameAGooseInput)
{
    struct dt_row
    {
        std::string m_intAddr;
        std::vector<int> m_codes;
    };
    // The rows replace the whole attribute. Ind1$q names a quality attribute and gives 182, a
    // missing attribute gives 135, and an empty one or an address in OUTGGIO1 gives 136.
    const std::vector<dt_row> rows = {
        {"intAddr=\"Ind1$q\"", {182}},
        // Without the attribute; an empty one is completed to the logical device and is no input.
        {"", {135}},
        {"intAddr=\"\"", {136}},
        {"intAddr=\"LD0/OUTGGIO1$ST$Ind1$stVal\"", {136}},
    };
    for (const dt_row& row : rows)
    {
        SCOPED_TRACE(row.m_intAddr);
        SclTest::LogTest::Reset();
        Configure(Change(Feeder(), "intAddr=\"Ind1$stVal\"", row.m_intAddr));
        EXPECT_EQ(Findings(), row.m_codes);
    }
    EXPECT_EQ(TextOf(136),
              "  ExtRef: LD0/OUTGGIO1$ST$Ind1$stVal in KSR_Q1 must refer to an intAddress of type "
              "GOSINGGIO or InGGIO!");
    // InGGIO passes this test whatever its attribute.
    SclTest::LogTest::Reset();
    Configure(Change(Feeder(), "intAddr=\"Ind1$stVal\"", "intAddr=\"LD0/InGGIO1$ST$Ind1$q\""));
    // The three codes of the input test are checked one by one, so other findings about this
    // address don't fail the test.
    for (const int code : {135, 136, 182})
        EXPECT_FALSE(SclTest::Logged(code)) << code;
}

TEST_F(ScdConfiguratorTest, AnExtRefOfAnyIedMustMatchAPublishedMember)
{
    // The search text includes intAddr="BfTripIn", so it changes the subscription in BCU_Q1 and
    // not the FCDA that the relay publishes. The finding shows that the subscriptions of the other
    // IEDs are checked too.
    Configure(Change(Feeder(), "doName=\"OpEx\" daName=\"general\" intAddr=\"BfTripIn\"",
                     "doName=\"OpXx\" daName=\"general\" intAddr=\"BfTripIn\""));
    EXPECT_EQ(Findings(), std::vector<int>{137});
    EXPECT_EQ(TextOf(137), "  ExtRef: KSR_Q1PROT/RBRF1$ST$OpXx$general doesn't match a specific FCDA node!");
}

TEST_F(ScdConfiguratorTest, TwoSubscriptionsOfOneInternalAddressAreReportedAlone)
{
    // The input Ind2 now has two sources. The exact list of findings shows that the clash isn't
    // reported a second time under another code.
    Configure(Change(Feeder(), "intAddr=\"Ind3$stVal\"", "intAddr=\"Ind2$stVal\""));
    EXPECT_EQ(Findings(), std::vector<int>{134});
    EXPECT_EQ(TextOf(134), "  Multiple use of the same intAddr in iedNode: KSR_Q1");
}

TEST_F(ScdConfiguratorTest, AnInternalAddressAndItsSourceMustHaveOneType)
{
    // Ind1's quality goes to a boolean input.
    Configure(Change(Feeder(), "doName=\"Ind1\" daName=\"stVal\" intAddr=\"Ind1$stVal\"",
                     "doName=\"Ind1\" daName=\"q\" intAddr=\"Ind1$stVal\""));
    EXPECT_EQ(Findings(), std::vector<int>{140});
    EXPECT_EQ(TextOf(140),
              "  Invalid IntAddr/ExtRef combination: KSR_Q1LD0/GOSINGGIO1$ST$Ind1$stVal with different "
              "DATypes: 'BOOLEAN' != 'Quality'");
    SclTest::LogTest::Reset();
    Configure(Change(Feeder(), "intAddr=\"Ind1$stVal\"", "intAddr=\"Ind9$stVal\""));
    ASSERT_TRUE(SclTest::Logged(139));
    // Calling rfind with position 0 tests whether the text starts with these words. The rest of
    // the message is left open.
    EXPECT_EQ(TextOf(139).rfind("Invalid IntAddr: ", 0), 0u);
}

TEST_F(ScdConfiguratorTest, AReportControlBlockMustNameADataSetOfItsIed)
{
    // DS_Status does exist in the feeder, but in BCU_Q1, as the extension text above shows. The
    // lookup must therefore be limited to the IED that holds the report control block.
    Configure(Change(Feeder(), "datSet=\"DS_Meas\"", "datSet=\"DS_Status\""));
    EXPECT_EQ(Findings(), std::vector<int>{112});
    EXPECT_EQ(TextOf(112), "  Invalid dataset name:'DS_Status' in Report Control Block 'RCB_Meas'");
    SclTest::LogTest::Reset();
    Configure(Change(Feeder(), "<ReportControl name=\"RCB_Meas\"", "<ReportControl name=\"RCB Meas\""));
    EXPECT_EQ(Findings(), std::vector<int>{111});
}

TEST_F(ScdConfiguratorTest, ARoutableGooseStopsTheWalkWithItsCode)
{
    // The IP and IP-SUBNET entries beside the APPID mark the GSE as a routable GOOSE. The code
    // ends up in the status of the configurator as well as in the log, and no extension is
    // produced.
    const ScdConfigurator& configurator = Configure(Change(
        Feeder(), "<P type=\"APPID\">0020</P>",
        "<P type=\"APPID\">0020</P><P type=\"IP\">192.168.1.20</P><P type=\"IP-SUBNET\">255.255.255.0</P>"));
    EXPECT_TRUE(configurator.m_status.HasError());
    EXPECT_EQ(configurator.m_status.Code(), 186);
    EXPECT_EQ(TextOf(186), "RGoose feature is not supported in Kestrion devices!");
    EXPECT_EQ(configurator.m_extensionText, "");
}

TEST_F(ScdConfiguratorTest, TheFirstEditionFeederGivesTheSameExtension)
{
    const ScdConfigurator& edition2 = Configure(Feeder());
    // The text is copied because the next Configure call destroys the object that edition2 refers
    // to.
    const std::string extension = edition2.m_extensionText;
    SclTest::LogTest::Reset();
    const ScdConfigurator& edition1 = Configure(SclTest::Sample("iec61850/KSR-F400_Feeder_Ed1.scd"));
    EXPECT_FALSE(edition1.m_status.HasError()) << SclTest::DumpLog();
    EXPECT_EQ(edition1.m_extensionText, extension);
}

} // namespace
