// The SCL document wrapper: parsing once, path lookups that stay where they were asked, the sticky
// error, numbers, filtering children and the serialised texts.

#include "SclTestSupport.h"

namespace
{

// The gaps are deliberate: the ConnectedAP of A has no Address while that of B has one, CMV occurs
// twice, and the first IED carries the number texts. The tab indentation counts as well, because
// the serialised texts are compared with it.
constexpr const char* TEMPLATES = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a comment before the root -->
<SCL>
	<Communication>
		<SubNetwork name="N1">
			<ConnectedAP iedName="A"/>
			<ConnectedAP iedName="B">
				<Address>
					<P type="IP">10.0.0.2</P>
				</Address>
			</ConnectedAP>
		</SubNetwork>
	</Communication>
	<IED name="A" number="0x1F" plain="31" capital="0X1F" word="abc" mixed="12abc" huge="99999999999" minus="-5" hex="0x"/>
	<IED name="B"/>
	<DataTypeTemplates>
		<DOType id="T1" cdc="MV"/>
		<DAType id="D1"/>
		<DOType id="T2" cdc="CMV"/>
		<EnumType id="E1"/>
		<DOType id="T3" cdc="CMV"/>
	</DataTypeTemplates>
</SCL>
)";

class SclXmlDocumentTest : public SclTest::LogTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it restores the text limit that the parse below has to stay
        // under.
        SclTest::LogTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running on an empty document.
        ASSERT_TRUE(m_Document.ParseTree(TEMPLATES)) << m_Document.GetErrorText();
    }
    SclXmlDocument m_Document;
};

TEST_F(SclXmlDocumentTest, TheRootIsTheFirstElementAfterDeclarationAndComments)
{
    EXPECT_EQ(m_Document.RootName(), "SCL");
    SclXmlDocument empty;
    // A declaration and a comment are legal XML parts, but without a root element the text is
    // refused.
    EXPECT_FALSE(empty.ParseTree("<?xml version=\"1.0\"?><!-- only a comment -->"));
    EXPECT_EQ(empty.GetErrorCode(), 120);
    EXPECT_EQ(empty.GetErrorText(), "  Data is no valid XML!");
    EXPECT_EQ(empty.RootName(), "");
}

TEST_F(SclXmlDocumentTest, ASecondParseLeavesTheFirstTreeAndIsAnErrorWithACode)
{
    // SetUp has already parsed once, so this is the second call on the same document.
    EXPECT_FALSE(m_Document.ParseTree("<Other/>"));
    EXPECT_EQ(m_Document.GetErrorText(), "Multiple calls of ParseTree()!?");
    // Only a non-zero code is required here; the text above identifies the error.
    EXPECT_NE(m_Document.GetErrorCode(), 0);
    EXPECT_EQ(m_Document.RootName(), "SCL");
    EXPECT_EQ(m_Document.Root().child("IED").attribute("name").value(), std::string("A"));
}

TEST_F(SclXmlDocumentTest, AfterAnErrorNothingWorks)
{
    // The last argument says whether a missing node is an error; with false the lookup merely
    // returns false.
    EXPECT_FALSE(m_Document.Select("/SCL/Missing", true));
    EXPECT_EQ(m_Document.GetErrorText(), "  Couldn't find node: '/SCL/Missing'");
    // This path exists, so its failure shows that the earlier error blocks the lookup. The code of
    // that first error, 118, stays.
    EXPECT_FALSE(m_Document.Select("/SCL/IED", true));
    EXPECT_EQ(m_Document.DocumentText(), "");
    EXPECT_EQ(m_Document.GetErrorCode(), 118);
}

TEST_F(SclXmlDocumentTest, TextsThatAreNoSclDocumentAreRefused)
{
    struct dt_case
    {
        std::string text;
        const char* what;
    };
    // The NUL case needs the explicit length of 12 (5 + 1 + 6 bytes); built from the bare literal,
    // the string would end after the opening tag.
    const dt_case cases[] = {{"", "empty"},
                             {std::string("<SCL>\0</SCL>", 12), "a NUL byte"},
                             {"<SCL><IED></SCL>", "mismatched tags"},
                             {"<SCL", "truncated"}};
    for (const dt_case& c : cases)
    {
        SclXmlDocument document;
        EXPECT_FALSE(document.ParseTree(c.text)) << c.what;
        EXPECT_EQ(document.GetErrorCode(), 120) << c.what;
    }
    // The limit is shared by all documents, and the 13 bytes below exceed it. The fixture's
    // TearDown puts the default back, without which later parses would fail.
    SclXmlDocument::SetTextLimit(8);
    SclXmlDocument large;
    EXPECT_FALSE(large.ParseTree("<SCL>  </SCL>"));
    EXPECT_EQ(large.GetErrorCode(), 120);
    EXPECT_NE(large.GetErrorText().find("larger than the limit of 8 bytes"), std::string::npos);
}

TEST_F(SclXmlDocumentTest, NumbersAreReadAsTheTextsBegin)
{
    struct dt_case
    {
        const char* attribute;
        int value;
        bool error;
    };
    // Reading stops at the first character that does not fit: "0x1F" is hexadecimal 31, "0X1F"
    // gives only its leading 0, and "12abc" gives 12. No digit at all ("abc", "0x") or a value
    // beyond int is an error.
    const dt_case cases[] = {{"number", 31, false}, {"plain", 31, false}, {"capital", 0, false},
                             {"mixed", 12, false},  {"minus", -5, false}, {"word", 0, true},
                             {"huge", 0, true},     {"hex", 0, true}};
    for (const dt_case& c : cases)
    {
        // An error sticks to its document, so each case gets a new one.
        SclXmlDocument document;
        document.ParseTree(TEMPLATES);
        ASSERT_TRUE(document.SelectWhere("/SCL/IED", "name", "A", true));
        // No case expects 77, so a value that was never written shows up.
        int value = 77;
        EXPECT_EQ(document.GetAttributeInt(c.attribute, value, true), !c.error) << c.attribute;
        if (c.error)
            EXPECT_EQ(document.GetErrorCode(), 122) << c.attribute;
        else
            EXPECT_EQ(value, c.value) << c.attribute;
    }
    // A minus sign must not wrap round to a large number, and 4294967296 is one more than 32
    // unsigned bits hold.
    for (const char* text : {"-1", "4294967296", "x"})
    {
        SclXmlDocument document;
        document.ParseTree(std::string("<MinTime>") + text + "</MinTime>");
        unsigned value = 0;
        EXPECT_FALSE(document.GetTextUInt(value)) << text;
        EXPECT_EQ(document.GetErrorCode(), 122) << text;
    }
}

TEST_F(SclXmlDocumentTest, SelectWhereFindsAmongSiblingsOfTheSameName)
{
    // T1 is MV, and both T2 and T3 are CMV, so the first match in document order wins. The DAType
    // and EnumType in between are passed over.
    ASSERT_TRUE(m_Document.SelectWhere("/SCL/DataTypeTemplates/DOType", "cdc", "CMV", true));
    std::string id;
    m_Document.GetAttribute("id", id, true);
    EXPECT_EQ(id, "T2");
    EXPECT_EQ(m_Document.Depth(), 1u);
    // DOType elements exist but none is BCR. The failed search has to leave the depth at 1, with
    // the earlier selection still in place.
    EXPECT_FALSE(m_Document.SelectWhere("/SCL/DataTypeTemplates/DOType", "cdc", "BCR", false));
    EXPECT_FALSE(m_Document.HasError());
    EXPECT_EQ(m_Document.Depth(), 1u);
    // A lookup that finds no element pushes nothing, so it pops nothing either.
    EXPECT_FALSE(m_Document.SelectWhere("DA", "name", "mag", false));
    EXPECT_EQ(m_Document.Depth(), 1u);
    // The same search as a required one sets the sticky error, so it comes last.
    EXPECT_FALSE(m_Document.SelectWhere("/SCL/DataTypeTemplates/DOType", "cdc", "BCR", true));
    EXPECT_EQ(
        m_Document.GetErrorText(),
        "  Couldn't find xpath node: '/SCL/DataTypeTemplates/DOType' with attribute: 'cdc' and value: 'BCR'");
}

TEST_F(SclXmlDocumentTest, ARelativeLookupStaysInsideTheCurrentElement)
{
    ASSERT_TRUE(m_Document.SelectWhere("/SCL/Communication/SubNetwork/ConnectedAP", "iedName", "A", true));
    // A search that strayed to the sibling ConnectedAP would find the Address of B here.
    EXPECT_FALSE(m_Document.Select("Address", false));
    EXPECT_FALSE(m_Document.SelectWhere("Address/P", "type", "IP", false));
    EXPECT_EQ(m_Document.Depth(), 1u);
    EXPECT_TRUE(m_Document.Select("..", true));
    EXPECT_EQ(m_Document.CurrentName(), "SubNetwork");
    // From the SubNetwork the first ConnectedAP leads nowhere, so the search has to go on to the
    // second one to reach the P.
    EXPECT_TRUE(m_Document.SelectWhere("ConnectedAP/Address/P", "type", "IP", true));
    EXPECT_EQ(m_Document.GetText(), "10.0.0.2");
}

TEST_F(SclXmlDocumentTest, KeepChildrenFiltersByAttribute)
{
    // The result is the number of children kept, not of those removed.
    EXPECT_EQ(m_Document.KeepChildren("/SCL", "IED", "name", "A"), 1);
    EXPECT_EQ(SclTest::Count(m_Document.DocumentText(), "<IED "), 1);
    // Filtering leaves the selection as it found it.
    EXPECT_EQ(m_Document.Depth(), 0u);
    // Only DOType children are filtered; T2 goes, while elements of other names such as the
    // EnumType stay.
    EXPECT_EQ(m_Document.KeepChildrenInSet("/SCL/DataTypeTemplates", "DOType", "id", {"T1", "T3"}), 2);
    EXPECT_EQ(m_Document.DocumentText().find("id=\"T2\""), std::string::npos);
    EXPECT_NE(m_Document.DocumentText().find("<EnumType id=\"E1\"/>"), std::string::npos);
    // With an empty attribute name and value no IED is kept.
    EXPECT_EQ(m_Document.KeepChildren("/SCL", "IED", "", ""), 0);
    EXPECT_EQ(m_Document.DocumentText().find("<IED"), std::string::npos);
    // A child without the attribute is an error.
    EXPECT_EQ(m_Document.KeepChildren("/SCL/DataTypeTemplates", "DOType", "missing", "x"), 0);
    // A result of 0 also occurs without an error, as with the IEDs above, so only the code tells
    // the two apart.
    EXPECT_EQ(m_Document.GetErrorCode(), 121);
}

TEST_F(SclXmlDocumentTest, TextsAreWrittenFromTheRootAndFromTheCurrentNodeAsADocument)
{
    // Finding the text at position 0 means it begins so: the declaration and the comment before
    // the root are not written.
    EXPECT_EQ(m_Document.DocumentText().rfind("<SCL>\n\t<Communication>", 0), 0u);
    ASSERT_TRUE(m_Document.Select("/SCL/DataTypeTemplates", true));
    // The indentation starts anew at the current node, so the DOType lines have one tab here
    // instead of the two in the source.
    EXPECT_EQ(m_Document.CurrentNodeText().rfind("<DataTypeTemplates>\n\t<DOType id=\"T1\" cdc=\"MV\"/>", 0),
              0u);
    EXPECT_TRUE(m_Document.EnsureAttribute("DataTypeTemplates", "x", "1"));
    // An attribute that is already there counts as success and keeps its value "1".
    EXPECT_TRUE(m_Document.EnsureAttribute("DataTypeTemplates", "x", "2"));
    // The name has to be that of the current element. A mismatch only returns false; the document
    // stays usable, as the calls below show.
    EXPECT_FALSE(m_Document.EnsureAttribute("DA", "x", "2"));
    EXPECT_EQ(m_Document.Current().attribute("x").value(), std::string("1"));
    pug::xml_node added = SclXmlDocument::AppendElement(m_Document.Current(), "LNodeType");
    SclXmlDocument::SetAttributeInt(added, "count", -12);
    // An empty name writes nothing, so the text below shows count alone.
    SclXmlDocument::SetAttributeInt(added, "", 3);
    EXPECT_NE(m_Document.DocumentText().find("<LNodeType count=\"-12\"/>\n\t</DataTypeTemplates>"),
              std::string::npos);
    // An empty element name yields a null node, which converts to false.
    EXPECT_FALSE(SclXmlDocument::AppendElement(m_Document.Current(), ""));
    EXPECT_TRUE(m_Document.Pop());
    // One Select was made, so one Pop succeeds and the next has nothing left to take.
    EXPECT_FALSE(m_Document.Pop());
}

} // namespace
