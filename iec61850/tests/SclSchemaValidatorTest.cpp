// The schema and syntax stages: the verdict of xmllint on valid and broken SCDs of both editions,
// the warnings that are told by libxml2's code, the line and element of each message, the
// fragments of syntax messages, and hostile texts that must neither reach the network nor read a
// file outside the schema folder.

#include "SclTestSupport.h"

#include "iec61850/ScdFile.h"
#include "iec61850/SclSchemaValidator.h"

#include <libxml/xmlerror.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

using namespace IEC61850;

namespace
{

constexpr const char* SCL_OPEN_ED2 = R"(<SCL xmlns="http://www.iec.ch/61850/2003/SCL" )"
                                     R"(xmlns:scl="http://www.iec.ch/61850/2003/SCL" )"
                                     R"(xmlns:k="urn:kestrion" version="2007" revision="B">)";
// The older edition has no version or revision on the root element; apart from that both roots
// declare the same namespaces.
constexpr const char* SCL_OPEN_ED1 =
    R"(<SCL xmlns="http://www.iec.ch/61850/2003/SCL" )"
    R"(xmlns:scl="http://www.iec.ch/61850/2003/SCL" xmlns:k="urn:kestrion">)";

// A small SCD that is valid in both editions; line 4 is the SubNetwork.
std::string SmallScd(const std::string& version, const std::string& header = R"(<Header id="x"/>)",
                     const std::string& subNetwork = R"(<SubNetwork name="N">)",
                     const std::string& rest = R"(<IED name="A"><AccessPoint name="P1"/></IED>)")
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
           (version == "v3.3" ? SCL_OPEN_ED2 : SCL_OPEN_ED1) + "\n" + header + "\n<Communication>" +
           subNetwork +
           R"(<ConnectedAP iedName="A" apName="P1"><Address><P type="IP">10.0.0.1</P></Address></ConnectedAP>)"
           "</SubNetwork></Communication>\n" +
           rest + "\n</SCL>\n";
}

struct dt_case
{
    const char* m_name;
    std::string m_text;
    // What we expect beside xmllint: the same verdict, or a pass with warnings where xmllint fails.
    bool m_warningOnly;
};

// Each broken case departs from a valid text in one respect, so a wrong verdict points to one
// rule. The numbers in brackets are libxml2's error codes, which decide between warning and error.
std::vector<dt_case> Cases(const std::string& version)
{
    const std::string feeder = SclTest::Sample(version == "v3.3" ? "iec61850/KSR-F400_Feeder_Ed2.scd"
                                                                 : "iec61850/KSR-F400_Feeder_Ed1.scd");
    // Half of a real file ends with elements still open, so it fails as syntax before the schema
    // matters.
    std::string truncated = feeder.substr(0, feeder.size() / 2);
    std::string wrongNamespace = SmallScd(version);
    // The search includes the closing quote, but only the eight characters before it are replaced.
    // The first match is the default namespace, so the elements without a prefix move to an
    // unknown namespace while the text stays well-formed.
    wrongNamespace.replace(wrongNamespace.find("2003/SCL\""), 8, "2003/XYZ");
    return {
        {"valid", SmallScd(version), false},
        {"feeder", feeder, false},
        {"private element of another namespace",
         SmallScd(version, R"(<Header id="x"/>)", R"(<SubNetwork name="N">)",
                  R"(<IED name="A"><k:Note/><AccessPoint name="P1"/></IED>)"),
         false},
        {"attribute of another namespace",
         SmallScd(version, R"(<Header id="x"/>)", R"(<SubNetwork name="N" k:n="1">)"), false},
        {"undeclared attribute, no wildcard (1866)", SmallScd(version, R"(<Header id="x" foo="1"/>)"), false},
        {"undeclared attribute, wildcard (1867)",
         SmallScd(version, R"(<Header id="x"/>)", R"(<SubNetwork name="N" bar="2">)"), true},
        {"attribute of the own namespace (1867)",
         SmallScd(version, R"(<Header id="x"/>)", R"(<SubNetwork name="N" scl:foo="1">)"), true},
        {"required attribute missing (1868)", SmallScd(version, R"(<Header id="x"/>)", "<SubNetwork>"), true},
        {"Header without id", SmallScd(version, "<Header/>"), false},
        {"unknown element", SmallScd(version, R"(<Header id="x"/><Bogus/>)"), false},
        {"no Header", SmallScd(version, ""), false},
        {"ConnectedAP of no IED",
         SmallScd(version, R"(<Header id="x"/>)", R"(<SubNetwork name="N">)",
                  R"(<IED name="B"><AccessPoint name="P1"/></IED>)"),
         false},
        {"two IEDs of one name",
         SmallScd(
             version, R"(<Header id="x"/>)", R"(<SubNetwork name="N">)",
             R"(<IED name="A"><AccessPoint name="P1"/></IED><IED name="A"><AccessPoint name="P1"/></IED>)"),
         false},
        {"bad boolean",
         SmallScd(version, R"(<Header id="x"/>)", R"(<SubNetwork name="N">)",
                  R"(<IED name="A"><AccessPoint name="P1" router="maybe"/></IED>)"),
         false},
        {"number out of range",
         SmallScd(
             version, R"(<Header id="x"/>)", R"(<SubNetwork name="N">)",
             R"(<IED name="A" configVersion="1"><Services><ConfDataSet max="99999999999"/></Services><AccessPoint name="P1"/></IED>)"),
         false},
        {"wrong namespace", wrongNamespace, false},
        {"mismatched tags", SmallScd(version, R"(<Header id="x"></Heder>)"), false},
        {"truncated", truncated, false},
    };
}

class SclSchemaValidatorTest : public SclTest::LogTest, public ::testing::WithParamInterface<std::string>
{
protected:
    // Our verdict: true when the stage failed.
    static bool Fails(const std::string& text, const std::string& version)
    {
        // Validate returns true on failure, the opposite of what its name suggests at a call.
        return SclSchemaValidator(text, SclTest::SchemaPath(version)).Validate();
    }
};

TEST_P(SclSchemaValidatorTest, GivesXmllintsVerdictButKeepsUndeclaredAndMissingAttributesAsWarnings)
{
    const std::string version = GetParam();
    CTempFolder folder("scl-schema");
    for (const dt_case& entry : Cases(version))
    {
        SCOPED_TRACE(entry.m_name);
        // The checks ask whether a code was logged at all, so entries of the previous case would
        // falsify the answer for this one.
        SclTest::LogTest::Reset();
        const std::filesystem::path file = folder.Path("case.scd");
        // xmllint needs a file, while the validator gets the same text from memory; both judge
        // identical bytes.
        WriteFile(file, entry.m_text);
        const bool xmllintFails = SclTest::Xmllint(file, version) != 0;
        const bool fails = Fails(entry.m_text, version);
        if (entry.m_warningOnly)
        {
            // xmllint must still fail here. If it passed, the case would no longer show a
            // difference between the two verdicts.
            EXPECT_TRUE(xmllintFails);
            EXPECT_FALSE(fails);
            ASSERT_FALSE(SclTest::EntriesWithCode(1).empty());
            for (const SclLogEntry& warning : SclTest::EntriesWithCode(1))
            {
                EXPECT_EQ(warning.m_level, ML_WARNING);
                EXPECT_EQ(warning.m_context, VC_XML_SCHEMA);
                // libxml2 writes names as {namespace}name, so a brace left over means that the
                // namespace was not removed.
                EXPECT_EQ(warning.m_text.find('{'), std::string::npos) << warning.m_text;
            }
        }
        else
        {
            EXPECT_EQ(fails, xmllintFails);
            // A failure always has its reason in the log: 185 for the schema or 186 for the
            // syntax.
            EXPECT_EQ(fails, SclTest::Logged(185) || SclTest::Logged(186));
        }
        // Code 301 goes with a failed stage and 204 with a passed one. This is checked for the
        // warning cases too, which count as passed.
        EXPECT_EQ(fails, SclTest::Logged(301));
        EXPECT_EQ(!fails, SclTest::Logged(204));
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, SclSchemaValidatorTest, ::testing::Values("v3.3", "v1.4"));

class SclSchemaMessageTest : public SclTest::LogTest
{
};

TEST_F(SclSchemaMessageTest, MessagesCarryLineAndElementAsXmllintPrintsThemWithoutNamespaces)
{
    // xmllint: "case.scd:4: element SubNetwork: Schemas validity error : Element
    // '{http://www.iec.ch/61850/2003/SCL}SubNetwork', attribute 'bar': The attribute 'bar' is not allowed."
    const std::string text =
        SmallScd("v3.3", R"(<Header id="x" foo="1"/>)", R"(<SubNetwork name="N" bar="2">)");
    // Two undeclared attributes in one text: foo on Header, which allows no foreign attributes, is
    // an error, and bar on SubNetwork, which has a wildcard, is a warning. The one error is enough
    // to fail the stage.
    EXPECT_TRUE(SclSchemaValidator(text, SclTest::SchemaPath("v3.3")).Validate());
    const std::vector<SclLogEntry> warnings = SclTest::EntriesWithCode(1);
    ASSERT_EQ(warnings.size(), 1u) << SclTest::DumpLog();
    EXPECT_EQ(warnings[0].m_text,
              "line 4: element SubNetwork: Schemas validity error : Element 'SubNetwork', "
              "attribute 'bar': The attribute 'bar' is not allowed.");
    const std::vector<SclLogEntry> errors = SclTest::EntriesWithCode(185);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].m_level, ML_ERROR);
    EXPECT_EQ(errors[0].m_text, "line 3: element Header: Schemas validity error : Element 'Header', "
                                "attribute 'foo': The attribute 'foo' is not allowed.");
}

TEST_F(SclSchemaMessageTest, WarningsAndErrorsAreToldByCodeNotByText)
{
    const std::string same = "Element 'Header', attribute 'foo': The attribute 'foo' is not allowed.\n";
    // The message handler is called directly. The first two calls pass the same text with
    // different codes, 1866 and 1867, so only the code can explain why one becomes error 185 and
    // the other warning 1.
    SclSchemaValidator::HandleSchemaMessage(XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1, XML_ERR_ERROR, "", same);
    SclSchemaValidator::HandleSchemaMessage(XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2, XML_ERR_ERROR, "", same);
    // The fourth argument lacks the line end that libxml2 usually adds, and the third is put in
    // front of the text. The result starts with "p: " and has lost the namespace.
    SclSchemaValidator::HandleSchemaMessage(XML_SCHEMAV_CVC_COMPLEX_TYPE_4, XML_ERR_ERROR, "p: ",
                                            "Element '{http://www.iec.ch/61850/2003/SCL}SubNetwork': The "
                                            "attribute 'name' is required but missing.");
    // A missing id on Header is the exception to code 1868: it stays an error, whether or not the
    // element name comes with its namespace. The case "Header without id" relies on the same rule.
    SclSchemaValidator::HandleSchemaMessage(XML_SCHEMAV_CVC_COMPLEX_TYPE_4, XML_ERR_ERROR, "",
                                            "Element 'Header': The attribute 'id' is required but missing.");
    SclSchemaValidator::HandleSchemaMessage(
        XML_SCHEMAV_CVC_COMPLEX_TYPE_4, XML_ERR_ERROR, "",
        "Element '{http://www.iec.ch/61850/2003/SCL}Header': The attribute "
        "'id' is required but missing.");
    // The level counts as well: what libxml2 itself calls a warning stays one, whatever its code.
    SclSchemaValidator::HandleSchemaMessage(XML_SCHEMAV_ELEMENT_CONTENT, XML_ERR_WARNING, "", "a warning");
    const std::vector<SclLogEntry>& entries = LoggerEngine::GetInstance().Entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].m_code, 185);
    EXPECT_EQ(entries[0].m_text, "Element 'Header', attribute 'foo': The attribute 'foo' is not allowed.");
    EXPECT_EQ(entries[1].m_code, 1);
    EXPECT_EQ(entries[1].m_level, ML_WARNING);
    EXPECT_EQ(entries[2].m_code, 1);
    EXPECT_EQ(entries[2].m_text, "p: Element 'SubNetwork': The attribute 'name' is required but missing.");
    EXPECT_EQ(entries[3].m_code, 185);
    EXPECT_EQ(entries[4].m_code, 185);
    EXPECT_EQ(entries[4].m_text, "Element 'Header': The attribute 'id' is required but missing.");
    EXPECT_EQ(entries[5].m_code, 1);
}

TEST_F(SclSchemaMessageTest, SyntaxFragmentsAreJoinedSixAtATimeAndTheRestIsFlushed)
{
    // Fragments 0 to 5 fill the first message and are logged at once; fragments 6 and 7 wait for
    // the flush. In the joined text the tab has become four spaces and the line end a carriage
    // return with line feed.
    for (int i = 0; i < 8; ++i)
        SclSchemaValidator::HandleSyntaxFragment(i == 1 ? "a\tb\n" : "x");
    EXPECT_EQ(SclTest::EntriesWithCode(186).size(), 1u);
    SclSchemaValidator::FlushSyntaxFragments();
    // Flushing again with nothing waiting must not add an empty error, hence two entries below and
    // not three.
    SclSchemaValidator::FlushSyntaxFragments();
    const std::vector<SclLogEntry> errors = SclTest::EntriesWithCode(186);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].m_text, "xa    b\r\nxxxx");
    EXPECT_EQ(errors[1].m_text, "xx");
}

TEST_F(SclSchemaMessageTest, ASyntaxErrorFailsTheStageWithItsLine)
{
    const std::string text = SmallScd("v3.3", R"(<Header id="x"></Heder>)");
    EXPECT_TRUE(SclSchemaValidator(text, SclTest::SchemaPath("v3.3")).Validate());
    ASSERT_TRUE(SclTest::Logged(186));
    EXPECT_NE(SclTest::EntriesWithCode(186)[0].m_text.find("line 3"), std::string::npos);
    EXPECT_EQ(SclTest::EntriesWithCode(186)[0].m_context, VC_XML_SYNTAX);
    EXPECT_FALSE(SclTest::Logged(203));
    // The stage files its messages under its own context and gives the former one back even when
    // it fails.
    EXPECT_EQ(LoggerEngine::GetInstance().Context(), VC_DEFAULT);
}

TEST_F(SclSchemaMessageTest, AnEmptyTextAndATextWithoutDocumentFail)
{
    EXPECT_TRUE(SclSchemaValidator("", SclTest::SchemaPath("v3.3")).Validate());
    EXPECT_TRUE(SclTest::Logged(200));
    EXPECT_TRUE(SclTest::Logged(186));
    SclTest::LogTest::Reset();
    // A declaration alone has no root element, so it is not a document and fails as syntax just
    // like the empty text.
    EXPECT_TRUE(SclSchemaValidator("<?xml version=\"1.0\"?>", SclTest::SchemaPath("v3.3")).Validate());
    EXPECT_TRUE(SclTest::Logged(186));
}

TEST_F(SclSchemaMessageTest, AnUnreadableSchemaIsAnErrorNeverAPass)
{
    CTempFolder folder("scl-schema");
    // The schema breaks off inside a tag, so the file can be opened but not parsed. Together with
    // the missing file and the remote address this covers three ways in which no schema is
    // available.
    WriteFile(folder.Path("SCL.xsd"), "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><broken");
    for (const std::string& location : {folder.Path("missing.xsd").string(), folder.Path("SCL.xsd").string(),
                                        std::string("http://127.0.3.45/SCL.xsd")})
    {
        SCOPED_TRACE(location);
        SclTest::LogTest::Reset();
        EXPECT_TRUE(SclSchemaValidator(SmallScd("v3.3"), location).Validate());
        // Without a schema nothing can be checked, and finding no errors must not be taken for
        // validity. The stage reports 185 and fails.
        EXPECT_TRUE(SclTest::Logged(185));
        EXPECT_TRUE(SclTest::Logged(301));
    }
}

TEST_F(SclSchemaMessageTest, AnEntityReferenceThatLeavesTheValidationUnfinishedIsAnError)
{
    const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE SCL [<!ENTITY name \"A\">]>\n" +
                             SmallScd("v3.3", R"(<Header id="x"><Text>&name;</Text></Header>)")
                                 .substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size());
    EXPECT_TRUE(SclSchemaValidator(text, SclTest::SchemaPath("v3.3")).Validate());
    ASSERT_EQ(SclTest::EntriesWithCode(185).size(), 1u) << SclTest::DumpLog();
    EXPECT_EQ(SclTest::EntriesWithCode(185)[0].m_text,
              "line 4: The schema validation cannot follow an entity reference");
    // In an attribute value the reference is no hindrance.
    SclTest::LogTest::Reset();
    // The parser resolves a reference inside an attribute value, so the schema sees the plain
    // value A and the validation can run to its end.
    const std::string inAttribute =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE SCL [<!ENTITY name \"A\">]>\n" +
        SmallScd("v3.3", R"(<Header id="&name;"/>)")
            .substr(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n").size());
    EXPECT_FALSE(SclSchemaValidator(inAttribute, SclTest::SchemaPath("v3.3")).Validate())
        << SclTest::DumpLog();
}

// Both handlers only count their calls through the context pointer, so any message that reaches
// them leaves a trace.
void CountingHandler(void* context, const char*, ...)
{
    ++*static_cast<int*>(context);
}

void CountingStructured(void* context, xmlErrorPtr)
{
    ++*static_cast<int*>(context);
}

TEST_F(SclSchemaMessageTest, TheCallersHandlersAreGivenBack)
{
    int generic = 0;
    int structured = 0;
    // libxml2 keeps its error handlers in state shared with the rest of the program. The validator
    // may replace them while it works but has to restore the function and its context, or later
    // messages would go to the wrong place.
    xmlSetGenericErrorFunc(&generic, CountingHandler);
    xmlSetStructuredErrorFunc(&structured, CountingStructured);
    // The two runs leave the validator on different ways, one after a schema error and one after a
    // syntax error; both must restore the handlers.
    EXPECT_TRUE(SclSchemaValidator(SmallScd("v3.3", "<Header/>"), SclTest::SchemaPath("v3.3")).Validate());
    EXPECT_TRUE(
        SclSchemaValidator(SmallScd("v3.3", "<Header></Heder>"), SclTest::SchemaPath("v3.3")).Validate());
    EXPECT_EQ(xmlGenericError, CountingHandler);
    EXPECT_EQ(xmlGenericErrorContext, &generic);
    EXPECT_EQ(xmlStructuredError, CountingStructured);
    EXPECT_EQ(xmlStructuredErrorContext, &structured);
    // Counts of zero show that the validator's own messages did not leak to the caller while it
    // ran.
    EXPECT_EQ(generic, 0);
    EXPECT_EQ(structured, 0);
    // The contexts point to local variables, so the handlers must be removed before the test
    // returns.
    xmlSetGenericErrorFunc(nullptr, nullptr);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // And a run after that still works.
    EXPECT_FALSE(SclSchemaValidator(SmallScd("v3.3"), SclTest::SchemaPath("v3.3")).Validate());
}

TEST(SclSchemaLoadTest, OnlyLocalFilesInsideTheSchemaFolderMayBeLoaded)
{
    // The folder is resolved first, so links or dots in the configured path do not make the rows
    // differ from the root they are compared with.
    const std::filesystem::path root =
        std::filesystem::weakly_canonical(SclTest::SchemaPath("v3.3")).parent_path();
    const std::string folder = root.string();
    struct dt_row
    {
        std::string m_url;
        bool m_allowed;
    };
    // The allowed rows name one file in several spellings: plain path, file URL with and without
    // localhost, upper-case scheme, and %5F for the underscore. The refused ones leave the folder
    // by "..", also written as %2e%2e, by a sibling whose name merely begins like the folder, by
    // another host or by another scheme. A bare comparison of prefixes would let some of these
    // through.
    const std::vector<dt_row> rows = {
        {folder + "/SCL_Enums.xsd", true},
        {"file://" + folder + "/SCL_Enums.xsd", true},
        {"file://localhost" + folder + "/SCL_Enums.xsd", true},
        {"FILE://" + folder + "/SCL_Enums.xsd", true},
        {"file://" + folder + "/SCL%5FEnums.xsd", true},
        {folder + "/../v1.4/SCL.xsd", false},
        {"file://" + folder + "/%2e%2e/v1.4/SCL.xsd", false},
        {folder + "x/SCL.xsd", false},
        {"file://otherhost" + folder + "/SCL_Enums.xsd", false},
        {"http://127.0.3.45/SCL_Enums.xsd", false},
        {"https://www.iec.ch/SCL.xsd", false},
        {"ftp://127.0.3.45" + folder + "/SCL.xsd", false},
        {"/etc/passwd", false},
        {"", false},
    };
    for (const dt_row& row : rows)
        EXPECT_EQ(SclSchemaValidator::IsLoadAllowed(row.m_url, root), row.m_allowed) << row.m_url;
    // An empty root allows nothing, rather than matching every path.
    EXPECT_FALSE(SclSchemaValidator::IsLoadAllowed(folder + "/SCL_Enums.xsd", std::filesystem::path()));
}

// A listener on a loopback address of its own, to tell whether anything connected.
class CListener
{
public:
    CListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // Port 0 lets the system choose a free one, so parallel runs do not collide; getsockname
        // then reads the chosen port back for the URLs.
        address.sin_port = 0;
        ::inet_pton(AF_INET, "127.0.3.45", &address.sin_addr);
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(m_fd, 8), 0);
        socklen_t size = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
    }
    ~CListener() { ::close(m_fd); }
    // The object owns its descriptor, and a copy would close it a second time.
    CListener(const CListener&) = delete;
    CListener& operator=(const CListener&) = delete;

    std::string Url(const std::string& name) const
    {
        return "http://127.0.3.45:" + std::to_string(m_port) + "/" + name;
    }
    // A listening socket becomes readable once a connection waits in its queue, so nothing has to
    // be accepted or read. The wait of 200 ms leaves time for a late one, and a connection stays
    // queued, so an earlier attempt is still seen.
    bool Connected() const
    {
        pollfd waiting{m_fd, POLLIN, 0};
        return ::poll(&waiting, 1, 200) > 0;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Watches a folder for any file being opened.
class COpenWatch
{
public:
    // The watch reports opens and reads from this moment on, for the folder and the files directly
    // in it, not for subfolders.
    explicit COpenWatch(const std::filesystem::path& folder)
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(::inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_ACCESS), 0);
    }
    ~COpenWatch() { ::close(m_fd); }
    COpenWatch(const COpenWatch&) = delete;
    COpenWatch& operator=(const COpenWatch&) = delete;

    bool Opened() const
    {
        // The descriptor does not block, so with no event waiting the read returns -1 at once and
        // the answer is false. Reading uses the events up, so a second call tells only what
        // happened since the first.
        char buffer[4096];
        return ::read(m_fd, buffer, sizeof buffer) > 0;
    }

private:
    int m_fd = -1;
};

class SclHostileTest : public SclTest::LogTest
{
};

TEST_F(SclHostileTest, NoTextReachesTheNetworkOrAFileOutsideTheSchemaFolder)
{
    CListener listener;
    CTempFolder folder("scl-hostile");
    WriteFile(folder.Path("secret.txt"), "s3cr3t-content");
    WriteFile(folder.Path("secret.dtd"), "<!ENTITY leak \"s3cr3t-content\">");
    const std::string secret = "file://" + folder.Path("secret.txt").string();
    const std::string secretDtd = "file://" + folder.Path("secret.dtd").string();
    // This must equal the first line of SmallScd character for character, because its length is
    // used to cut that line off before a DOCTYPE is put in.
    const std::string prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string body = SmallScd("v3.3").substr(prolog.size());
    auto withHeader = [&](const std::string& header)
    { return SmallScd("v3.3", header).substr(prolog.size()); };
    std::string schemaLocation = SmallScd("v3.3");
    // A replacement of length 0 inserts the attributes in front of version="2007". The value is
    // part of the search because the XML declaration also has a version.
    schemaLocation.replace(schemaLocation.find("version=\"2007\""), 0,
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\""
                           "http://www.iec.ch/61850/2003/SCL " +
                               listener.Url("SCL.xsd") + "\" ");
    // Each text gives a parser one reason to fetch something: entities, an external DTD, parameter
    // entities, a schema hint or an inclusion, mostly once over HTTP and once from a file.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"external entity over http", prolog + "<!DOCTYPE SCL [<!ENTITY x SYSTEM \"" + listener.Url("x") +
                                          "\">]>\n" + withHeader(R"(<Header id="&x;"/>)")},
        {"external entity of a file", prolog + "<!DOCTYPE SCL [<!ENTITY x SYSTEM \"" + secret + "\">]>\n" +
                                          withHeader(R"(<Header id="&x;"/>)")},
        {"external DTD over http",
         prolog + "<!DOCTYPE SCL SYSTEM \"" + listener.Url("scl.dtd") + "\">\n" + body},
        {"external DTD of a file", prolog + "<!DOCTYPE SCL SYSTEM \"" + secretDtd + "\">\n" + body},
        {"parameter entity over http",
         prolog + "<!DOCTYPE SCL [<!ENTITY % p SYSTEM \"" + listener.Url("p.dtd") + "\"> %p;]>\n" + body},
        {"parameter entity of a file",
         prolog + "<!DOCTYPE SCL [<!ENTITY % p SYSTEM \"" + secretDtd + "\"> %p;]>\n" + body},
        {"xsi:schemaLocation over http", schemaLocation},
        {"XInclude",
         withHeader(
             std::string(R"(<Header id="x"/><xi:include xmlns:xi="http://www.w3.org/2001/XInclude" href=")") +
             secret + "\"/>")},
    };
    // The watch starts only after the two files were written, since writing them opens them too
    // and would count as an access.
    COpenWatch watch(folder.Get());
    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE(name);
        SclTest::LogTest::Reset();
        // The verdict is not checked here, as some of these texts may be valid; what matters is
        // that nothing is fetched on any of the three ways through the parsers.
        SclSchemaValidator(text, SclTest::SchemaPath("v3.3")).Validate();
        ScdFile scd(text, true, SclTest::SchemaPath("v3.3"));
        // Without the schema check the text goes straight to the document parser, which has to
        // hold back external content by itself.
        ScdFile unchecked(text, false, SclTest::SchemaPath("v3.3"));
        EXPECT_EQ(scd.GetDocumentText().find("s3cr3t"), std::string::npos);
        EXPECT_EQ(unchecked.GetDocumentText().find("s3cr3t"), std::string::npos);
    }
    // Asking once after the loop is enough, because connections stay queued and events stay unread
    // until then. A failure here therefore does not name the case that caused it.
    EXPECT_FALSE(listener.Connected());
    EXPECT_FALSE(watch.Opened());

    // A schema location that names the listener is refused before any request.
    SclTest::LogTest::Reset();
    EXPECT_TRUE(SclSchemaValidator(SmallScd("v3.3"), listener.Url("SCL.xsd")).Validate());
    EXPECT_TRUE(SclTest::Logged(185));
    EXPECT_FALSE(listener.Connected());
}

TEST_F(SclHostileTest, ANulByteIsAnErrorOfBothStages)
{
    std::string text = SmallScd("v3.3");
    // The length 9 is given explicitly, one NUL and the eight characters of <Bogus/>. Without it
    // the literal would end at the NUL and nothing would be inserted.
    text.insert(text.find("<Communication>"), std::string("\0<Bogus/>", 9));
    EXPECT_TRUE(SclSchemaValidator(text, SclTest::SchemaPath("v3.3")).Validate());
    EXPECT_TRUE(SclTest::Logged(186));
    SclXmlDocument document;
    EXPECT_FALSE(document.ParseTree(text));
    // The document parser refuses the NUL as well, with code 120, so a text cannot be cut short
    // there and pass for a complete one.
    EXPECT_EQ(document.GetErrorCode(), 120);
}

TEST_F(SclHostileTest, DeepNestingIsRefusedByTheSyntaxStageAndParsedWithoutSchema)
{
    std::string deep;
    // 400 levels lie above the depth of 256 that libxml2 permits by default, so xmllint and the
    // syntax stage both give up.
    for (int i = 0; i < 400; ++i)
        deep += "<k:Note>";
    for (int i = 0; i < 400; ++i)
        deep += "</k:Note>";
    const std::string text = SmallScd("v3.3", R"(<Header id="x"/>)", R"(<SubNetwork name="N">)",
                                      "<IED name=\"A\">" + deep + "<AccessPoint name=\"P1\"/></IED>");
    CTempFolder folder("scl-deep");
    WriteFile(folder.Path("deep.scd"), text);
    EXPECT_NE(SclTest::Xmllint(folder.Path("deep.scd"), "v3.3"), 0);
    EXPECT_TRUE(SclSchemaValidator(text, SclTest::SchemaPath("v3.3")).Validate());
    EXPECT_TRUE(SclTest::Logged(186)) << SclTest::DumpLog();
    ScdFile unchecked(text, false, SclTest::SchemaPath("v3.3"));
    // Without the schema the same text is read in full: the address in the Communication section
    // still leads to IED A, whose element holds the deep nesting.
    EXPECT_EQ(unchecked.m_status.Code(), 0);
    EXPECT_EQ(unchecked.GetIedName("10.0.0.1"), "A");
}

TEST_F(SclHostileTest, TextsOverTheSizeLimitAreRefusedWithAMessage)
{
    const std::string text = SmallScd("v3.3");
    // One byte below the size of the text, so it is just too large. The limit belongs to the
    // shared settings and applies to the validator and the document parser alike.
    SclSettings::GetInstance().SetTextLimit(text.size() - 1);
    EXPECT_TRUE(SclSchemaValidator(text, SclTest::SchemaPath("v3.3")).Validate());
    ASSERT_TRUE(SclTest::Logged(186));
    EXPECT_NE(SclTest::EntriesWithCode(186)[0].m_text.find("larger than the limit"), std::string::npos);
    SclXmlDocument document;
    EXPECT_FALSE(document.ParseTree(text));
    EXPECT_EQ(document.GetErrorCode(), 120);
    EXPECT_NE(document.GetErrorText().find("larger than the limit"), std::string::npos);
    SclSettings::GetInstance().SetTextLimit(text.size());
    SclTest::LogTest::Reset();
    // The limit is set again after the reset, so the case holds whatever the reset does to the
    // settings. A text of exactly the limit is accepted; only a longer one is refused.
    SclSettings::GetInstance().SetTextLimit(text.size());
    EXPECT_FALSE(SclSchemaValidator(text, SclTest::SchemaPath("v3.3")).Validate());
}

TEST_F(SclHostileTest, FormatCharactersInTheTextStayText)
{
    // A percent sign is not allowed in an attribute name, so the parser fails and may quote the
    // name in its message. If that message were used as a format, %s and %n would read or write
    // through arguments that do not exist.
    const std::string text = SmallScd("v3.3", R"(<Header id="x" f%s%n%d="1"/>)");
    EXPECT_TRUE(SclSchemaValidator(text, SclTest::SchemaPath("v3.3")).Validate());
    EXPECT_TRUE(SclTest::Logged(186));
    SclTest::LogTest::Reset();
    // In the id value the percent signs are legal; it is again the attribute name x%n that makes
    // the text fail.
    const std::string named =
        SmallScd("v3.3", R"(<Header id="%s%n%s%n"/>)", R"(<SubNetwork name="N" x%n="1">)");
    EXPECT_TRUE(SclSchemaValidator(named, SclTest::SchemaPath("v3.3")).Validate());
}

} // namespace
