// The SCD walkers and records: external references with their internal addresses, data sets and
// their members, GSE entries, control blocks, access points, the device rows, the logical-node
// finder and the address validator, on small SCDs and on the sample feeder.

#include "SclTestSupport.h"

#include "iec61850/LogicalNodeFinder.h"
#include "iec61850/MetaDataCollector.h"
#include "iec61850/ScdDataWalker.h"
#include "iec61850/SclAddressValidator.h"

#include <memory>

using namespace IEC61850;

namespace
{

// An SCD of the IEDs REL1 (subscriber) and PUB1 (publisher) with the given extra content.
std::string TwoIeds(const std::string& relayInputs, const std::string& publisherLn0 = "",
                    const std::string& communication = "")
{
    // The first literal is wrapped in std::string because two raw literals can't be joined with +.
    // Each argument lands in a fixed place: communication after the ConnectedAP, relayInputs
    // inside the Inputs of REL1's GGIO2, and publisherLn0 at the end of PUB1's LN0. Several tests
    // edit the result by searching for exact text such as "</GSE>" or the first FCDA, so a change
    // of wording, spacing or order here can break them.
    return std::string(R"(<SCL xmlns="http://www.iec.ch/61850/2003/SCL">
	<Communication>
		<SubNetwork name="N1">
			<ConnectedAP iedName="PUB1" apName="AP1">
				<Address><P type="IP">10.0.0.2</P></Address>
				<GSE ldInst="LD0" cbName="GCB1">
					<Address><P type="MAC-Address">01-0C-CD-01-00-01</P><P type="APPID">0001</P></Address>
				</GSE>
			</ConnectedAP>)") +
           communication + R"(
		</SubNetwork>
	</Communication>
	<IED name="REL1">
		<AccessPoint name="S1">
			<Server>
				<LDevice inst="LD0">
					<LN0 lnClass="LLN0" inst="" lnType="T_LLN0"/>
					<LN prefix="" lnClass="GGIO" inst="2" lnType="T_GGIO">
						<Inputs>)" +
           relayInputs + R"(</Inputs>
					</LN>
				</LDevice>
			</Server>
		</AccessPoint>
	</IED>
	<IED name="PUB1">
		<AccessPoint name="AP1">
			<Server>
				<LDevice inst="LD0">
					<LN0 inst="" lnType="T_LLN0">
						<DataSet name="DS1">
							<FCDA ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" fc="ST"/>
							<FCDA ldInst="LD0" lnClass="LLN0" doName="Beh" daName="stVal" fc="ST"/>
							<FCDA ldInst="LD0" prefix="X" lnClass="GGIO" lnInst="1" doName="Ind2" fc="ST"/>
						</DataSet>
						<DataSet name="DS2">
							<FCDA ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" fc="ST"/>
						</DataSet>
						<GSEControl name="GCB0" datSet="DS9" appID="A0" confRev="0"/>
						<GSEControl name="GCB1" datSet="DS1" appID="PUB1_A1" confRev="7"/>
						<ReportControl name="RCB1" datSet="DS2"/>)" +
           publisherLn0 + R"(
					</LN0>
					<LN lnClass="GGIO" inst="1" lnType="T_GGIO"/>
				</LDevice>
			</Server>
		</AccessPoint>
	</IED>
</SCL>
)";
}

// The document is declared before the walker, so it is destroyed after it. Tests read the records
// from the walker and the error state from the document.
class ScdWalkersTest : public SclTest::LogTest
{
protected:
    // The constructor of ScdDataWalker does the whole walk, so the records and any error are ready
    // on return. The parse check is an EXPECT because an ASSERT can't be used in a function that
    // returns a value. A second call replaces the walker and leaves earlier references dangling.
    ScdDataWalker& Walk(const std::string& text)
    {
        EXPECT_TRUE(m_Document.ParseTree(text));
        m_Walker = std::make_unique<ScdDataWalker>(m_Document);
        return *m_Walker;
    }
    SclXmlDocument m_Document;
    std::unique_ptr<ScdDataWalker> m_Walker;
};

TEST_F(ScdWalkersTest, OneWalkFindsDataSetsGseControlBlocksAndAccessPoints)
{
    const ScdDataWalker& walker = Walk(TwoIeds(""));
    EXPECT_FALSE(m_Document.HasError()) << m_Document.GetErrorText();
    // Depth counts the nested selections in the document. Zero means that the walk has undone each
    // selection it made, so later code starts from the root again.
    EXPECT_EQ(m_Document.Depth(), 0u);
    // The sizes are checked with ASSERT because the lines below index into the vectors, and a
    // wrong size would otherwise read out of range.
    ASSERT_EQ(walker.m_dataSets.size(), 2u);
    const ScdDataSet& ds1 = *walker.m_dataSets[0];
    EXPECT_EQ(ds1.m_name, "DS1");
    EXPECT_EQ(ds1.m_iedName, "PUB1");
    EXPECT_EQ(ds1.m_ldInst, "LD0");
    // PUB1's LN0 carries no lnClass attribute, so the name LLN0 can't have been copied from it.
    EXPECT_EQ(ds1.m_lnName, "LLN0");
    // The link runs from the control block to the data set through datSet: GCB1 names DS1 and
    // hands over its appID and confRev. GCB0 stands first but names DS9, so its values must not
    // show up here.
    EXPECT_EQ(ds1.m_gseControlName, "GCB1");
    EXPECT_EQ(ds1.m_appId, "PUB1_A1");
    EXPECT_EQ(ds1.m_confRev, "7");
    // The IED name and the device instance are joined without a separator: PUB1 and LD0 give
    // PUB1LD0, then come "/LLN0" and "$DS1".
    EXPECT_EQ(ds1.GetReference(), "PUB1LD0/LLN0$DS1");
    ASSERT_EQ(ds1.m_fcdas.size(), 3u);
    // The functional constraint moves to the front: fc is the last attribute in the XML, but ST
    // stands directly after the logical node. The node name is prefix, class and instance run
    // together, so X, GGIO and 1 give XGGIO1 in the third member. That member has no daName, and
    // its reference then ends at Ind2 without a trailing $.
    EXPECT_EQ(ds1.m_fcdas[0]->GetReference(), "PUB1LD0/GGIO1$ST$Ind1$stVal");
    EXPECT_EQ(ds1.m_fcdas[1]->GetReference(), "PUB1LD0/LLN0$ST$Beh$stVal");
    EXPECT_EQ(ds1.m_fcdas[2]->GetReference(), "PUB1LD0/XGGIO1$ST$Ind2");
    // The index counts from zero in document order within the data set.
    EXPECT_EQ(ds1.m_fcdas[2]->m_index, 2);
    // A data set that no GOOSE control block publishes has empty GOOSE fields.
    EXPECT_EQ(walker.m_dataSets[1]->m_gseControlName, "");
    EXPECT_EQ(walker.m_dataSets[1]->m_appId, "");
    ASSERT_EQ(walker.m_gses.size(), 1u);
    EXPECT_EQ(walker.m_gses[0]->m_iedName, "PUB1");
    EXPECT_EQ(walker.m_gses[0]->m_macAddress, "01-0C-CD-01-00-01");
    // The GSE has no MinTime element, so 2 is the value that applies when none is given.
    EXPECT_EQ(walker.m_gses[0]->m_minTime, 2u);
    // The logical device and node are passed in by the caller and combined with the record's own
    // IED and control block name. GO marks a GOOSE control block in the reference.
    EXPECT_EQ(walker.m_gses[0]->GetReference("LD0", "LLN0"), "PUB1LD0/LLN0$GO$GCB1");
    EXPECT_TRUE(walker.m_gses[0]->Matches("PUB1", "GCB1"));
    // The control block name alone isn't enough: the same name under another IED is a different
    // entry.
    EXPECT_FALSE(walker.m_gses[0]->Matches("REL1", "GCB1"));
    // FindGse returns a pointer to the walker's own record, not a copy, so it must not outlive the
    // walker. An unknown pair gives null, which callers have to check.
    EXPECT_EQ(walker.FindGse("PUB1", "GCB1"), walker.m_gses[0].get());
    EXPECT_EQ(walker.FindGse("REL1", "GCB1"), nullptr);
    // GCB0 is kept although its data set DS9 doesn't exist. The order is that of the document,
    // which puts GCB1 at index 1.
    ASSERT_EQ(walker.m_gseControls.size(), 2u);
    EXPECT_EQ(walker.m_gseControls[1]->m_iedName, "PUB1");
    ASSERT_EQ(walker.m_reportControls.size(), 1u);
    EXPECT_EQ(walker.m_reportControls[0]->m_datSet, "DS2");
    EXPECT_EQ(walker.GetAccessPointName("REL1"), "S1");
    EXPECT_EQ(walker.GetAccessPointName("PUB1"), "AP1");
    // An unknown IED gives an empty name, not an error.
    EXPECT_EQ(walker.GetAccessPointName("NONE"), "");
}

// Such an ExtRef is an input that isn't bound to a source yet. The walk goes on without an error,
// and callers of m_extRefs never see the entry.
TEST_F(ScdWalkersTest, AnExtRefWithOnlyAnInternalAddressIsReadButNotKept)
{
    const ScdDataWalker& walker = Walk(TwoIeds(R"(<ExtRef intAddr="Ind1$stVal"/>)"));
    EXPECT_FALSE(m_Document.HasError()) << m_Document.GetErrorText();
    EXPECT_TRUE(walker.m_extRefs.empty());
}

TEST_F(ScdWalkersTest, TheInternalAddressIsCompletedFromItsLogicalNodeAndDevice)
{
    // The four addresses differ in form. Two parts, as in Ind1$stVal, get the IED, device, logical
    // node and ST in front. One that already has a device path before a slash stays as it is, even
    // if it names another device. One part (TripIn) or three parts (a$b$c) get just the IED and
    // device.
    const ScdDataWalker& walker = Walk(TwoIeds(
        R"(<ExtRef iedName="PUB1" ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" intAddr="Ind1$stVal"/>
           <ExtRef iedName="PUB1" ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" intAddr="LD9/GGIO9$ST$Ind1$stVal"/>
           <ExtRef iedName="PUB1" ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" intAddr="TripIn"/>
           <ExtRef iedName="PUB1" ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" intAddr="a$b$c"/>)"));
    EXPECT_FALSE(m_Document.HasError()) << m_Document.GetErrorText();
    ASSERT_EQ(walker.m_extRefs.size(), 4u);
    EXPECT_EQ(walker.m_extRefs[0]->m_intAddr, "REL1LD0/GGIO2$ST$Ind1$stVal");
    EXPECT_EQ(walker.m_extRefs[1]->m_intAddr, "LD9/GGIO9$ST$Ind1$stVal");
    EXPECT_EQ(walker.m_extRefs[2]->m_intAddr, "REL1LD0/TripIn");
    EXPECT_EQ(walker.m_extRefs[3]->m_intAddr, "REL1LD0/a$b$c");
    // The owner is the IED that encloses the ExtRef, while the source is the one in its iedName
    // attribute. The source reference has the same form as ScdFcda::GetReference, with ST included
    // although the ExtRef has no fc attribute.
    EXPECT_EQ(walker.m_extRefs[0]->m_ownerIed, "REL1");
    EXPECT_EQ(walker.m_extRefs[0]->m_sourceIed, "PUB1");
    EXPECT_EQ(walker.m_extRefs[0]->m_sourceReference, "PUB1LD0/GGIO1$ST$Ind1$stVal");
}

TEST_F(ScdWalkersTest, AnExtRefOutsideALogicalNodeOrDeviceEndsTheWalk)
{
    // Errors are reported through the document, not by an exception, so the walker is still
    // constructed and the caller must check the document. Parents are counted upwards from the
    // ExtRef: Inputs is the first, the logical node the second and the device the third.
    SclXmlDocument ln0;
    ASSERT_TRUE(ln0.ParseTree(
        R"(<SCL><IED name="R"><AccessPoint name="S"><Server><LDevice inst="LD0"><LN0 lnClass="LLN0" inst="">
        <Inputs><ExtRef iedName="P" ldInst="L" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" intAddr="Ind1$stVal"/></Inputs>
        <DataSet name="DS"/></LN0></LDevice></Server></AccessPoint></IED></SCL>)"));
    const ScdDataWalker first(ln0);
    EXPECT_EQ(ln0.GetErrorText(),
              "Unexpected node name <LN0> found as second parent for <ExtRef>. Expected <LN> instead!");
    EXPECT_NE(ln0.GetErrorCode(), 0);
    // The LN0 also holds the data set DS, but it isn't kept once the ExtRef has failed.
    EXPECT_TRUE(first.m_dataSets.empty());

    // Here the logical node is right, but it stands directly below Server, so the check of the
    // third parent fails instead.
    SclXmlDocument noDevice;
    ASSERT_TRUE(
        noDevice.ParseTree(R"(<SCL><IED name="R"><AccessPoint name="S"><Server><LN lnClass="GGIO" inst="1">
        <Inputs><ExtRef iedName="P" ldInst="L" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" intAddr="x"/></Inputs>
        </LN></Server></AccessPoint></IED></SCL>)"));
    const ScdDataWalker second(noDevice);
    EXPECT_EQ(noDevice.GetErrorCode(), 160);
    EXPECT_EQ(
        noDevice.GetErrorText(),
        "  Unexpected node name <'Server'> found as third parent for <ExtRef>. Expected <LDevice> instead!");
}

TEST_F(ScdWalkersTest, AnEmptyReferenceAttributeEndsTheWalk)
{
    // An attribute that is present but empty is an error, unlike one that is absent. PUB1's data
    // sets are well formed, yet they are missing from the result too, so a caller can't use the
    // rest of the walk after such an error.
    const ScdDataWalker& walker = Walk(TwoIeds(
        R"(<ExtRef iedName="PUB1" ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind1" daName="" intAddr="Ind1$stVal"/>)"));
    EXPECT_EQ(m_Document.GetErrorText(), "ExtRef attribute 'daName' is empty!");
    EXPECT_EQ(m_Document.GetErrorCode(), 127);
    EXPECT_TRUE(walker.m_dataSets.empty());
    EXPECT_TRUE(walker.m_extRefs.empty());

    SclXmlDocument without;
    // This ExtRef lacks iedName, ldInst and lnInst, and the empty lnClass is what gets reported.
    // Having no source IED doesn't spare an ExtRef from the check for empty attributes.
    ASSERT_TRUE(without.ParseTree(TwoIeds(R"(<ExtRef lnClass="" doName="Ind1" intAddr="Ind1$stVal"/>)")));
    const ScdDataWalker second(without);
    EXPECT_EQ(without.GetErrorText(), "ExtRef attribute 'lnClass' is empty!");
}

TEST_F(ScdWalkersTest, AGseOutsideAConnectedApOrARoutableGooseEndsTheWalk)
{
    struct dt_row
    {
        const char* m_before;
        const char* m_inserted;
        int m_code;
        const char* m_text;
    };
    // The first row puts a GSE directly below SubNetwork, beside the ConnectedAP. The second adds
    // IP entries to the address of the GSE itself. An IP in the address of the ConnectedAP is
    // normal and is present in the unmodified text.
    const dt_row rows[] = {
        {"</SubNetwork>", R"(<GSE cbName="X"><Address><P type="MAC-Address">1</P></Address></GSE>)", 159,
         "  The parent of a GSE node has to be a ConnectedAP node!"},
        {"<P type=\"APPID\">", R"(<P type="IP">10.0.0.9</P><P type="IP-SUBNET">255.0.0.0</P>)", 186,
         "RGoose feature is not supported in Kestrion devices!"},
    };
    for (const dt_row& row : rows)
    {
        SCOPED_TRACE(row.m_code);
        std::string text = TwoIeds("");
        // Replacing zero characters inserts the text before the match. If m_before weren't found,
        // find would return npos and replace would throw std::out_of_range.
        text.replace(text.find(row.m_before), 0, row.m_inserted);
        SclXmlDocument document;
        ASSERT_TRUE(document.ParseTree(text));
        const ScdDataWalker walker(document);
        EXPECT_EQ(document.GetErrorCode(), row.m_code);
        EXPECT_EQ(document.GetErrorText(), row.m_text);
        // The failure lies in the Communication section, yet the data sets of the IEDs are missing
        // as well.
        EXPECT_TRUE(walker.m_dataSets.empty());
    }
}

TEST_F(ScdWalkersTest, MinTimeIsReadAsAnUnsignedNumber)
{
    // Leading blanks are skipped and reading stops at the first character that isn't a digit, so
    // "1x" gives 1. Text without a leading number, a negative number and a value too large for 32
    // bits (99999999999 is above 4294967295) give error 122.
    for (const auto& [text, minTime, code] :
         std::vector<std::tuple<std::string, unsigned, int>>{{"5", 5u, 0},
                                                             {" 7 ", 7u, 0},
                                                             {"1x", 1u, 0},
                                                             {"abc", 2u, 122},
                                                             {"-3", 2u, 122},
                                                             {"99999999999", 2u, 122}})
    {
        SCOPED_TRACE(text);
        std::string scd = TwoIeds("");
        scd.replace(scd.find("</GSE>"), 0, "<MinTime unit=\"s\" multiplier=\"m\">" + text + "</MinTime>");
        SclXmlDocument document;
        ASSERT_TRUE(document.ParseTree(scd));
        const ScdDataWalker walker(document);
        EXPECT_EQ(document.GetErrorCode(), code) << document.GetErrorText();
        // The entry is indexed just for the good rows, because a walk that ended with an error
        // need not have kept any GSE.
        if (code == 0)
        {
            EXPECT_EQ(walker.m_gses[0]->m_minTime, minTime);
        }
    }
}

TEST_F(ScdWalkersTest, AnFcdaNeedsItsInstanceUnlessItIsLln0)
{
    std::string text = TwoIeds("");
    // The search text runs on to doName, but the length replaced is that of the part up to lnInst.
    // This drops lnInst from the first member of DS1 and leaves its doName, daName and fc in
    // place. The second member, of class LLN0, has no lnInst in the unmodified text either and is
    // accepted there.
    text.replace(text.find("<FCDA ldInst=\"LD0\" lnClass=\"GGIO\" lnInst=\"1\" doName=\"Ind1\""),
                 std::string("<FCDA ldInst=\"LD0\" lnClass=\"GGIO\" lnInst=\"1\"").size(),
                 "<FCDA ldInst=\"LD0\" lnClass=\"GGIO\"");
    // The returned walker isn't needed, since the error is read from the document.
    Walk(text);
    EXPECT_EQ(m_Document.GetErrorCode(), 121);
    EXPECT_NE(m_Document.GetErrorText().find("lnInst"), std::string::npos);
}

TEST_F(ScdWalkersTest, AnExtRefMatchesTheFirstEqualFcdaByTextOnly)
{
    // The reference isn't const because MatchExtRef changes the walker's data: a match adds a
    // subscription to the FCDA found. The walk alone adds none, so the two matching calls below
    // account for exactly two entries.
    ScdDataWalker& walker = Walk(TwoIeds(
        R"(<ExtRef iedName="PUB1" ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" intAddr="Ind1$stVal"/>
           <ExtRef iedName="PUB1" ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" intAddr="Ind3$stVal"/>
           <ExtRef iedName="PUB1" ldInst="LD0" prefix="X" lnClass="GGIO" lnInst="1" doName="Ind2" daName="q" intAddr="Ind2$q"/>
           <ExtRef iedName="REL1" ldInst="LD0" lnClass="GGIO" lnInst="1" doName="Ind1" daName="stVal" intAddr="Ind4$stVal"/>)"));
    ASSERT_EQ(walker.m_extRefs.size(), 4u);
    EXPECT_TRUE(walker.MatchExtRef(*walker.m_extRefs[0]));
    EXPECT_TRUE(walker.MatchExtRef(*walker.m_extRefs[1]));
    // The FCDA has no daName: an ExtRef with one is another member.
    EXPECT_FALSE(walker.MatchExtRef(*walker.m_extRefs[2]));
    // The same member of an IED that publishes nothing.
    EXPECT_FALSE(walker.MatchExtRef(*walker.m_extRefs[3]));
    const ScdFcda& first = *walker.m_dataSets[0]->m_fcdas[0];
    // Subscriptions are stored under the name of the subscribing IED, in the order of the
    // MatchExtRef calls. Entry 1 therefore belongs to the second ExtRef, with its internal address
    // already completed. Asking with the publisher's name gives an empty list.
    const std::vector<dt_subscription>& subscriptions = first.GetSubscriptions("REL1");
    ASSERT_EQ(subscriptions.size(), 2u);
    EXPECT_EQ(subscriptions[1].m_intAddr, "REL1LD0/GGIO2$ST$Ind3$stVal");
    EXPECT_EQ(subscriptions[1].m_sourceIed, "PUB1");
    EXPECT_EQ(subscriptions[1].m_sourceReference, "PUB1LD0/GGIO1$ST$Ind1$stVal");
    EXPECT_TRUE(first.GetSubscriptions("PUB1").empty());
    // DS2 holds the same member, but the first match wins.
    EXPECT_TRUE(walker.m_dataSets[1]->m_fcdas[0]->GetSubscriptions("REL1").empty());
}

TEST_F(ScdWalkersTest, TheDeviceRowsComeFromTheTargetIedOnly)
{
    SclRows rows = MetaDataCollector::EmptyRows();
    SclXmlDocument document;
    ASSERT_TRUE(document.ParseTree(SclTest::Sample("iec61850/KSR-F400_Feeder_Ed2.scd")));
    // The constructor of this temporary does all the work and writes into rows, which has to be
    // prepared with EmptyRows first. The order of the rows is fixed, and the checks further down
    // rely on it when they use an index.
    MetaDataCollector("KSR_Q1", document, rows);
    const SclRows expected = {{"Name", "KSR_Q1"},           {"Type", "KSR-F400"},
                              {"Manufacturer", "Kestrion"}, {"IP-Address", "192.168.0.10"},
                              {"Config Version", "1.20"},   {"Substation", "Vellmoor"},
                              {"SCL-Revision", "B"},        {"SCL-Version", "2007"}};
    EXPECT_EQ(rows, expected);

    SclRows edition1 = MetaDataCollector::EmptyRows();
    SclXmlDocument old;
    ASSERT_TRUE(old.ParseTree(SclTest::Sample("iec61850/KSR-F400_Feeder_Ed1.scd")));
    MetaDataCollector("BCU_Q1", old, edition1);
    EXPECT_EQ(edition1[0].second, "BCU_Q1");
    EXPECT_EQ(edition1[3].second, "192.168.0.20");
    // Rows 6 and 7 are SCL-Revision and SCL-Version. For the Edition 1 sample they stay empty,
    // while the name and the IP address are still filled.
    EXPECT_EQ(edition1[6].second, "");
    EXPECT_EQ(edition1[7].second, "");

    SclRows none = MetaDataCollector::EmptyRows();
    SclXmlDocument two;
    // No IED is called X, so the name stays empty, but the substation is read regardless of the
    // target. With two of them the later one overwrites the first. The version row stays empty
    // although the root element has version 2007.
    ASSERT_TRUE(two.ParseTree(R"(<SCL version="2007"><Substation name="S1"/><Substation name="S2"/></SCL>)"));
    MetaDataCollector("X", two, none);
    EXPECT_EQ(none[0].second, "");
    EXPECT_EQ(none[5].second, "S2");
    EXPECT_EQ(none[7].second, "");
}

class SclAddressValidatorTest : public SclTest::LogTest
{
protected:
    void SetUp() override
    {
        // This override replaces the one in LogTest, so the base has to be called explicitly. If
        // the parse below fails, the ASSERT ends SetUp and the test body doesn't run.
        SclTest::LogTest::SetUp();
        ASSERT_TRUE(m_Document.ParseTree(SclTest::Sample("iec61850/KSR-F400_Feeder_Ed2.scd")));
    }
    SclXmlDocument m_Document;
};

TEST_F(SclAddressValidatorTest, FollowsAReferenceThroughTheTemplatesOfItsOwnDevice)
{
    struct dt_row
    {
        const char* m_reference;
        // An empty error text marks a row that must succeed, and m_basicType is then the expected
        // result.
        const char* m_error;
        const char* m_basicType;
    };
    // In the first row, taking KSR_Q1 off the front leaves the device LD0. PTRC1 then gives the
    // logical node, Tr the data object and general the attribute whose basic type is returned,
    // with ST checked against the fc. Parts of a nested data object may be joined by a dot or a $,
    // as A.phsA and A$phsB show. A path must end at a basic type: mag is a structure and stops too
    // early, while q has nothing below it for x to name.
    const std::vector<dt_row> rows = {
        {"KSR_Q1LD0/PTRC1$ST$Tr$general", "", "BOOLEAN"},
        {"KSR_Q1LD0/LLN0$ST$Mod$stVal", "", "Enum"},
        {"KSR_Q1CTRL/XCBR1$ST$Pos$stVal", "", "Dbpos"},
        {"KSR_Q1MEAS/MMXU1$MX$TotW$mag$f", "", "FLOAT32"},
        {"KSR_Q1MEAS/MMXU1$MX$A.phsA$cVal$mag$f", "", "FLOAT32"},
        {"KSR_Q1MEAS/MMXU1$MX$A$phsB$cVal$ang$f", "", "FLOAT32"},
        {"KSR_Q1LD0/GOSINGGIO1$ST$Ind3$stVal", "", "BOOLEAN"},
        {"BCU_Q1CTRL/GGIO1$ST$Ind1$stVal",
         "P:   BCU_Q1CTRL/GGIO1$ST$Ind1$stVal doesn't match IED name: KSR_Q1", ""},
        {"KSR_Q1/PTRC1$ST$Tr$general",
         "P:   Couldn't extract lDeviceName from path: 'KSR_Q1/PTRC1$ST$Tr$general'", ""},
        {"KSR_Q1LD0/PTRC1$ST$Tr", "P:   KSR_Q1LD0/PTRC1$ST$Tr: Expected at least 4 parts separated by $", ""},
        // PTOC1 stands in PROT, not in LD0.
        {"KSR_Q1LD0/PTOC1$ST$Op$general", "P:   Couldn't find lnName:'PTOC1'!", ""},
        {"KSR_Q1PROT/PTOC1$ST$Op$general", "", "BOOLEAN"},
        {"KSR_Q1LD0/PTRC1$MX$Tr$general",
         "P:   KSR_Q1LD0/PTRC1$MX$Tr$general: The fc value: ST doesn't match MX", ""},
        {"KSR_Q1MEAS/MMXU1$MX$TotW$mag",
         "P:   KSR_Q1MEAS/MMXU1$MX$TotW$mag: Path is incomplete at: mag - KSR_AnalogueValue", ""},
        {"KSR_Q1MEAS/MMXU1$MX$TotW$q$x", "P:   KSR_Q1MEAS/MMXU1$MX$TotW$q$x: Couldn't follow up path at: x",
         ""},
        {"KSR_Q1MEAS/MMXU1$MX$A$phsA", "P:   KSR_Q1MEAS/MMXU1$MX$A$phsA: Couldn't follow up path at: KSR_CMV",
         ""},
        {"KSR_Q1NOPE/PTRC1$ST$Tr$general",
         "P:   Couldn't find xpath node: 'AccessPoint/Server/LDevice' with attribute: 'inst' and value: "
         "'NOPE'",
         ""},
        {"KSR_Q1LD0/PTRC1$ST$Xx$general",
         "P:   Couldn't find xpath node: 'DO' with attribute: 'name' and value: 'Xx'", ""},
    };
    for (const dt_row& row : rows)
    {
        SCOPED_TRACE(row.m_reference);
        // A fresh document for each row keeps an error or a selection of one row from affecting
        // the next.
        SclXmlDocument document;
        ASSERT_TRUE(document.ParseTree(SclTest::Sample("iec61850/KSR-F400_Feeder_Ed2.scd")));
        // The validator expects the IED to be the current element, since it searches for devices
        // with the relative path AccessPoint/Server/LDevice.
        ASSERT_TRUE(document.SelectWhere("/SCL/IED", "name", "KSR_Q1", true));
        const SclAddressValidator validator(document, row.m_reference, "P: ", 139);
        // The one selection left is the IED chosen above. The validator has to restore it on
        // success and on failure, or the caller's next relative search would start in the wrong
        // place.
        EXPECT_EQ(document.Depth(), 1u);
        if (*row.m_error == '\0')
        {
            EXPECT_FALSE(validator.m_status.HasError()) << validator.m_status.ErrorText();
            EXPECT_EQ(validator.m_basicType, row.m_basicType);
        }
        else
        {
            EXPECT_TRUE(validator.m_status.HasError());
            // Whichever step fails, the status carries the code passed in by the caller, and its
            // text starts with the caller's prefix.
            EXPECT_EQ(validator.m_status.Code(), 139);
            EXPECT_EQ(validator.m_status.ErrorText(), row.m_error);
            EXPECT_EQ(validator.m_basicType, "");
        }
    }
    // The log has its own code, 208, separate from the 139 in the status. The entries of the whole
    // loop are looked at together here, not row by row.
    EXPECT_FALSE(SclTest::EntriesWithCode(208).empty());
    EXPECT_EQ(SclTest::EntriesWithCode(208)[0].m_context, VC_ADDRESS_VALIDATOR);
}

TEST_F(SclAddressValidatorTest, TheFinderLooksOnlyBelowTheCurrentElement)
{
    ASSERT_TRUE(m_Document.SelectWhere("/SCL/IED", "name", "KSR_Q1", true));
    // This path is relative, so it depends on the IED having been selected just before. The device
    // CTRL is then the current element for the finders below.
    ASSERT_TRUE(m_Document.SelectWhere("AccessPoint/Server/LDevice", "inst", "CTRL", true));
    const LogicalNodeFinder here("XCBR1", m_Document);
    EXPECT_TRUE(here.m_found);
    EXPECT_EQ(here.m_lnType, "KSR_XCBR");
    // PTRC1 exists in LD0 of the same IED, and so does GOSINGGIO1 further down. Neither may be
    // found from CTRL.
    const LogicalNodeFinder elsewhere("PTRC1", m_Document);
    EXPECT_FALSE(elsewhere.m_found);
    // LLN0 is an LN0 element, not an LN, and the finder covers both kinds.
    const LogicalNodeFinder ln0("LLN0", m_Document);
    EXPECT_TRUE(ln0.m_found);
    EXPECT_EQ(ln0.m_lnType, "KSR_LLN0_LD");
    const LogicalNodeFinder prefixed("GOSINGGIO1", m_Document);
    EXPECT_FALSE(prefixed.m_found);
    // A node that isn't found is reported through m_found alone. The document stays free of
    // errors, so the caller decides whether this is a failure.
    EXPECT_FALSE(m_Document.HasError());
}

TEST(SclSplitTest, SplitsAtEachDelimiter)
{
    std::vector<std::string> parts{"kept"};
    // The parts are appended, so what the vector already holds is kept. Three delimiters give four
    // parts: a, an empty one between the two $, b, and an empty one after the last $. Empty parts
    // count towards the number of parts, so a caller that checks it must allow for them.
    SplitText("a$$b$", '$', parts);
    EXPECT_EQ(parts, (std::vector<std::string>{"kept", "a", "", "b", ""}));
    std::vector<std::string> one;
    // Without a delimiter the whole text is the one part.
    SplitText("abc", '$', one);
    EXPECT_EQ(one, (std::vector<std::string>{"abc"}));
}

} // namespace
