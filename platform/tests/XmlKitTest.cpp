/*
 * Checks the pug helpers for walking trees, finding nodes by path, matching names, reading
 * attributes, parsing and serializing. XML literals mostly go through Parse, which records a
 * failure if they don't parse; results are then flattened to text for comparison: Join for the
 * calls of a RecordingWalker, IdOf for a found node, the serialized string itself for layout.
 * LOOKUP_DOCUMENT is shared by the tests of path lookup, node paths and serializing, so a change
 * to its ids, order or nesting reaches all three.
 */
#include "platform/XmlKit.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// ASSERT_TRUE can't be used in a function that returns a value, hence EXPECT_TRUE. After a failed
// parse the test goes on with an empty document.
pug::xml_document Parse(std::string_view text)
{
    pug::xml_document document;
    std::string error;
    EXPECT_TRUE(pug::parse(document, text, &error)) << error << " in " << text;
    return document;
}

// Records every call the traversal makes; for_each answers false at the node named `stopAt`.
class RecordingWalker : public pug::xml_tree_walker
{
public:
    std::vector<std::string> calls;
    std::string stopAt;

    void push() override
    {
        calls.push_back("push");
        // The base class counts the depth in push and pop, so both overrides must pass the call
        // on, or depth() would never change.
        xml_tree_walker::push();
    }
    void pop() override
    {
        calls.push_back("pop");
        xml_tree_walker::pop();
    }
    bool begin(pug::xml_node node) override
    {
        calls.push_back("begin:" + Name(node));
        return true;
    }
    bool for_each(pug::xml_node node) override
    {
        calls.push_back(Name(node));
        return Name(node) != stopAt;
    }
    bool end(pug::xml_node node) override
    {
        calls.push_back("end:" + Name(node));
        return true;
    }

private:
    static std::string Name(pug::xml_node node)
    {
        if (node.type() == pug::node_pcdata)
            return "#" + std::string(node.value());
        return node.name();
    }
};

std::string Join(const std::vector<std::string>& calls)
{
    std::string text;
    for (const auto& call : calls)
        text += (text.empty() ? "" : " ") + call;
    return text;
}

TEST(XmlTreeWalker, CallsInPreOrderWithoutTheStartNode)
{
    const auto document = Parse("<r><a><b/>t</a><c/></r>");
    RecordingWalker walker;
    // Each visited node, even a leaf, gets a push and a pop around its children. For b that is
    // push pop; after #t comes push pop for the text itself and one more pop that leaves a. Five
    // pushes meet five pops, so the depth ends at 0.
    EXPECT_TRUE(pug::traverse(document.first_child(), walker));
    EXPECT_EQ(Join(walker.calls), "begin:r push a push b push pop #t push pop pop c push pop pop end:r");
    EXPECT_EQ(walker.depth(), 0);
}

TEST(XmlTreeWalker, FalseStopsTheWholeWalkAtOnce)
{
    const auto document = Parse("<r><a><b/><x/></a><c/></r>");
    RecordingWalker walker;
    walker.stopAt = "b";
    EXPECT_FALSE(pug::traverse(document.first_child(), walker));
    EXPECT_EQ(Join(walker.calls), "begin:r push a push b");
    // The pushes below r and below a have had no pop when b answers false, and end isn't called
    // either. Used again as it is, such a walker would get no begin or end, because its depth is
    // above 0.
    EXPECT_EQ(walker.depth(), 2) << "a stopped walk leaves the depth raised";
}

TEST(XmlTreeWalker, BeginAndEndDecideTheResult)
{
    struct Answering : RecordingWalker
    {
        bool beginAnswer = true;
        bool endAnswer = true;
        // The base call stands left of the && so that the call is recorded even when the answer is
        // false.
        bool begin(pug::xml_node node) override { return RecordingWalker::begin(node) && beginAnswer; }
        bool end(pug::xml_node node) override { return RecordingWalker::end(node) && endAnswer; }
    };
    const auto document = Parse("<r><a/></r>");

    Answering refusing;
    refusing.beginAnswer = false;
    EXPECT_FALSE(pug::traverse(document.first_child(), refusing));
    EXPECT_EQ(Join(refusing.calls), "begin:r");

    Answering failingEnd;
    failingEnd.endAnswer = false;
    EXPECT_FALSE(pug::traverse(document.first_child(), failingEnd));
    EXPECT_EQ(Join(failingEnd.calls), "begin:r push a push pop pop end:r");

    // A walker already below depth 0 is not begun or ended: it continues an outer walk.
    RecordingWalker inner;
    inner.push();
    inner.calls.clear();
    EXPECT_TRUE(pug::traverse(document.first_child(), inner));
    EXPECT_EQ(Join(inner.calls), "push a push pop pop");

    // A null start node still gets begin and end, with an empty name, but no push or pop.
    RecordingWalker onNull;
    EXPECT_TRUE(pug::traverse(pug::xml_node(), onNull));
    EXPECT_EQ(Join(onNull.calls), "begin: end:");
}

TEST(XmlTreeWalker, WalksAHostilelyDeepDocumentWithoutRecursion)
{
    // Deep enough that one stack frame per level could exhaust the stack. Each level needs 7
    // characters, so the reserve of 8 covers the text.
    constexpr std::size_t DEPTH = 200'000;
    std::string text;
    text.reserve(DEPTH * 8);
    for (std::size_t i = 0; i < DEPTH; ++i)
        text += "<n>";
    for (std::size_t i = 0; i < DEPTH; ++i)
        text += "</n>";
    const auto document = Parse(text);

    struct Counting : pug::xml_tree_walker
    {
        std::size_t visits = 0;
        int deepest = 0;
        bool for_each(pug::xml_node) override
        {
            ++visits;
            // The walk starts at the document, so the outermost n is already seen at depth 1 and
            // the innermost at DEPTH.
            deepest = std::max(deepest, depth());
            return true;
        }
    } walker;
    EXPECT_TRUE(pug::traverse(document, walker));
    EXPECT_EQ(walker.visits, DEPTH);
    EXPECT_EQ(walker.deepest, static_cast<int>(DEPTH));
    EXPECT_EQ(walker.depth(), 0);

    pug::xml_node deepest = document.first_child();
    while (deepest.first_child())
        deepest = deepest.first_child();
    const std::string path = pug::node_path(deepest);
    EXPECT_EQ(path.size(), DEPTH * 2);
    EXPECT_EQ(pug::first_element_by_path(document, path), deepest);
}

// Ids are unique, so an id names one node in the expectations. B stands twice under the first A
// and once under the second, each time with a different child, which forces lookups to try further
// siblings.
constexpr std::string_view LOOKUP_DOCUMENT = R"(<?xml version="1.0"?>
<root>
  <A id="a1"><B id="b1"><C id="c1"/></B><B id="b2"><D id="d1"/></B></A>
  <A id="a2"><B id="b3"><E id="e1"/></B></A>
  <items><item1 id="i1"/><item2 id="i2"/><xa id="xa"/><xb id="xb"/><other id="o"/></items>
  <text id="t">value</text>
</root>
)";

std::string IdOf(pug::xml_node node)
{
    if (!node)
        return "null";
    if (node.type() == pug::node_document)
        return "document";
    return node.attribute("id").value();
}

TEST(FirstElementByPath, FollowsTheLookupRules)
{
    const auto document = Parse(LOOKUP_DOCUMENT);
    const pug::xml_node a1 = document.child("root").child("A");
    const pug::xml_node b1 = a1.child("B");
    struct Case
    {
        pug::xml_node start;
        std::string_view path;
        std::string_view found;
    };
    // A leading separator starts at the document whatever the start node is; repeated and trailing
    // ones are skipped. For /root/A/B/E the search finds no E under b1 or b2 of a1, goes on to a2
    // and finds e1 under b3. From b1 the path D fails in b1 itself and succeeds in b2, its next
    // sibling named B. Among several matches document order decides: [ox]* gives xa although other
    // matches too.
    const Case cases[] = {
        {document, "/root/A/B/C", "c1"},
        {document, "root/A/B/C", "c1"},
        {document, "//root//A/B/C/", "c1"},
        {document, "/root/./A/./B/C", "c1"},
        {document, "/root/A/B/../B/C", "c1"},
        {document, "/root/A/B/C/..", "b1"},
        {document, "/root/text", "t"},
        {document, "/", "document"},
        {document, "", "document"},
        {b1, "", "b1"},
        {b1, "/root/items/other", "o"},
        // Backtracking: the next B of the same A, then the B of the next A.
        {document, "/root/A/B/D", "d1"},
        {document, "/root/A/B/E", "e1"},
        {document, "/root/A/B/F", "null"},
        {document, "/nothing/A", "null"},
        {document, "/nothing", "null"},
        {document, "/..", "null"},
        {document, "/root/../..", "null"},
        {document, "/root/A/B/C/D/..", "null"},
        // Relative to an element, including the following siblings of its own name.
        {a1, "B/D", "d1"},
        {a1, "B/E", "e1"},
        {a1, "../items/item2", "i2"},
        {b1, "C", "c1"},
        {b1, "D", "d1"},
        // Wildcards and sets.
        {document, "/root/items/item?", "i1"},
        {document, "/root/items/item[2]", "i2"},
        {document, "/root/items/x[b-z]", "xb"},
        {document, "/root/items/x[!a]", "xb"},
        {document, "/root/items/*", "i1"},
        {document, "/root/i*s/o*", "o"},
        {document, "/root/items/[ox]*", "xa"},
        {document, "/root/*/B/D", "d1"},
        // Wildcards backtrack only over siblings of the name they matched first (A, not items).
        {document, "/root/*/item2", "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IdOf(pug::first_element_by_path(c.start, c.path)), c.found)
            << "from " << IdOf(c.start) << ": " << c.path;

    EXPECT_EQ(IdOf(pug::first_element_by_path(document, "|root|A|B|D", '|')), "d1");
    EXPECT_EQ(IdOf(pug::first_element_by_path(pug::xml_node(), "/root")), "null");
}

TEST(FirstElementByPath, ParentStepsOverRepeatedNamesDoNotExplode)
{
    // Without remembering failed searches this path takes 40^6 steps.
    std::string text = "<r>";
    for (int i = 0; i < 40; ++i)
        text += "<a><b/></a>";
    text += "</r>";
    const auto document = Parse(text);
    // Six steps named a with 40 choices each make about 4.1 billion tries before x is known to be
    // missing. No time is measured: a lookup that repeats failed searches shows itself by hanging
    // here.
    EXPECT_FALSE(pug::first_element_by_path(document, "/r/a/../a/../a/../a/../a/../a/x"));
    EXPECT_EQ(pug::first_element_by_path(document, "/r/a/../a/../a/../a/../a/../a/b"),
              document.first_child().first_child().first_child());
}

TEST(ElementByPath, GivesOnlyElements)
{
    const auto document = Parse("<r><a>text</a><b/></r>");
    const pug::xml_node r = document.first_child();
    EXPECT_EQ(pug::element_by_path(document, "/r/b"), r.child("b"));
    EXPECT_EQ(pug::element_by_path(r, "a"), r.child("a"));
    // An empty path reaches the document node, which is no element.
    EXPECT_TRUE(pug::first_element_by_path(document, ""));
    EXPECT_FALSE(pug::element_by_path(document, ""));
    EXPECT_FALSE(pug::element_by_path(document, "/r/missing"));
    EXPECT_FALSE(pug::element_by_path(pug::xml_node(), "/r"));
}

// The pattern has to cover the whole name, so ab does not match abc. A ] right after the opening [
// belongs to the set, and a [ that is never closed is an ordinary character.
TEST(NameMatches, WildcardsAndSets)
{
    struct Case
    {
        std::string_view name;
        std::string_view pattern;
        bool matches;
    };
    // Characters count, not bytes: one ? covers a two-byte UTF-8 character, and C3 BC lies outside
    // the range C3 A4 to C3 B6. One row uses octal because a hex escape would swallow the b after
    // it. In the last row the name has no c, so trying each way of sharing the a's among the stars
    // would take far too long.
    const Case cases[] = {
        {"abc", "abc", true},
        {"abc", "abd", false},
        {"abc", "ab", false},
        {"abc", "a?c", true},
        {"abc", "a*", true},
        {"abc", "*c", true},
        {"abc", "*b*", true},
        {"abc", "*d", false},
        {"", "*", true},
        {"a", "", false},
        {"b", "[abc]", true},
        {"d", "[abc]", false},
        {"m", "[a-z]", true},
        {"M", "[a-z]", false},
        {"x", "[!x]", false},
        {"y", "[!x]", true},
        {"]", "[]a]", true},
        {"a[b", "a[b", true},
        {"\xC3\xA4", "?", true},
        {"\303\244b", "?b", true},
        {"\xC3\xA4", "[\xC3\xA4\xC3\xB6]", true},
        {"\xC3\xBC", "[\xC3\xA4-\xC3\xB6]", false},
        {std::string_view("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab"),
         "*a*a*a*a*a*a*a*a*a*c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pug::name_matches(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(NodePath, ElementsTextAndDocument)
{
    const auto document = Parse(LOOKUP_DOCUMENT);
    const pug::xml_node text = document.child("root").child("text");
    // The path holds names without positions, so it needn't lead back to the same node: b2 has the
    // path /root/A/B, and looking that up gives b1.
    EXPECT_EQ(pug::node_path(pug::first_element_by_path(document, "/root/A/B/C")), "/root/A/B/C");
    EXPECT_EQ(pug::node_path(text), "/root/text");
    EXPECT_EQ(pug::node_path(text.first_child()), "/root/text/");
    EXPECT_EQ(pug::node_path(document.child("root")), "/root");
    EXPECT_EQ(pug::node_path(document), "/");
    EXPECT_EQ(pug::node_path(pug::xml_node()), "");
    EXPECT_EQ(pug::node_path(document.first_child()), "/") << "the declaration has no element above it";
}

TEST(ReadAttributes, GivesWhatALookupByNameGivesForEachName)
{
    // Names that share their first letter, a repeated name, an empty value, and a node without
    // attributes; pugixml's own lookup by name is the reference.
    const auto document =
        Parse(R"(<root><e type="a" timeRef="t" type="b" style="" unitRef="u" typo="x"/><bare/></root>)");
    // A name's position here is the position of its value: type goes to values[0], typo to
    // values[1]. As type stands twice on e, the first one, a, must win.
    static constexpr const char* NAMES[] = {"type", "typo", "timeRef", "style", "unitRef", "missing", "t"};
    static constexpr pug::attribute_names ATTRIBUTE_NAMES(NAMES);
    for (const char* node : {"e", "bare", "absent"})
    {
        SCOPED_TRACE(node);
        const pug::xml_node element = document.child("root").child(node);
        // Uninitialized, so read_attributes must write every slot, also for names it doesn't find
        // and for the null node that absent gives.
        const char* values[std::size(NAMES)];
        pug::read_attributes(element, ATTRIBUTE_NAMES, values);
        for (std::size_t i = 0; i < std::size(NAMES); ++i)
        {
            const pug::xml_attribute expected = element.attribute(NAMES[i]);
            // pugixml gives an empty string as the value of a missing attribute, so only the
            // attribute's own truth value tells missing, expected as null, from style, present but
            // empty.
            if (expected)
                EXPECT_STREQ(values[i], expected.value()) << NAMES[i];
            else
                EXPECT_EQ(values[i], nullptr) << NAMES[i];
        }
    }
    // Names made of the first two of the list: the values past them are null.
    static constexpr pug::attribute_names<2> FIRST_TWO(NAMES);
    const char* values[std::size(NAMES)];
    pug::read_attributes(document.child("root").child("e"), FIRST_TWO, values);
    EXPECT_STREQ(values[0], "a");
    EXPECT_STREQ(values[1], "x");
    for (std::size_t i = 2; i < std::size(NAMES); ++i)
        EXPECT_EQ(values[i], nullptr) << NAMES[i];
}

TEST(Parse, KeepsDeclarationCommentsAndInstructionsButNoBlankText)
{
    const auto document = Parse("<?xml version=\"1.0\"?>\n<!--c-->\n  <?p x?>\n<r>\n  <a> </a>\n</r>\n");
    std::vector<pug::xml_node_type> kinds;
    for (const auto node : document.children())
        kinds.push_back(node.type());
    const std::vector<pug::xml_node_type> expected = {pug::node_declaration, pug::node_comment, pug::node_pi,
                                                      pug::node_element};
    EXPECT_EQ(kinds, expected);
    EXPECT_FALSE(document.child("r").child("a").first_child());
    // The temporary document lives until the comparison is done; the pointer from get() must not
    // be kept beyond this statement.
    EXPECT_STREQ(Parse("<t>  x  </t>").child("t").text().get(), "  x  ") << "no trimming";
}

TEST(Parse, ErrorsNameTheLineAndLeaveTheDocumentAsItWas)
{
    struct Case
    {
        std::string_view text;
        std::string_view error;
    };
    const Case cases[] = {
        {"<a>\n<b>\n</a>", "Start-end tags mismatch at line 3"},
        {"", "No document element found at line 1"},
        {"<?xml version=\"1.0\"?>\n\n<a x=1/>", "Error parsing element attribute at line 3"},
        {"<a>\r\n<b\r\n", "Error parsing start element tag at line 2"},
        {"<a>\n\n<b></c>\n</a>", "Start-end tags mismatch at line 3"},
    };
    for (const auto& c : cases)
    {
        auto document = Parse("<kept/>");
        std::string error;
        EXPECT_FALSE(pug::parse(document, c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_TRUE(document.child("kept")) << c.text;
        EXPECT_FALSE(pug::parse(document, c.text)) << "the error text is optional";
    }
}

// An element without children closes itself; a single text or CDATA child stays on the line of its
// element; otherwise each child gets its own line, one tab per level. Mixed content thus gains
// line breaks and tabs, which become part of its text when read again.
TEST(Serialize, WritesTheStoredLayoutByteForByte)
{
    struct Case
    {
        std::string_view input;
        std::string_view output;
    };
    // A literal tab or line break in an attribute becomes a space while parsing, \r\n a single
    // one, whereas a character reference survives and is written as a reference again. Double
    // quotes are escaped in attributes but not in text, and the doctype is dropped.
    const Case cases[] = {
        {"<a/>", "<a/>\n"},
        {"<a></a>", "<a/>\n"},
        {"<?xml version='1.0' encoding='UTF-8'?><r x='1' y=\"2\"><e/><t>text</t></r><!--c-->",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r x=\"1\" "
         "y=\"2\">\n\t<e/>\n\t<t>text</t>\n</r>\n<!--c-->\n"},
        {"<a><b><c><d k=\"v\"/></c></b></a>",
         "<a>\n\t<b>\n\t\t<c>\n\t\t\t<d k=\"v\"/>\n\t\t</c>\n\t</b>\n</a>\n"},
        {"<m>before<b/>after</m>", "<m>\n\tbefore\n\t<b/>\n\tafter\n</m>\n"},
        {"<c><![CDATA[a<b&]]></c>", "<c><![CDATA[a<b&]]></c>\n"},
        {"<c>x<![CDATA[y]]></c>", "<c>\n\tx\n\t<![CDATA[y]]>\n</c>\n"},
        {"<r><?p v w?><?q?></r>", "<r>\n\t<?p v w?>\n\t<?q?>\n</r>\n"},
        {"<r><!--x--></r>", "<r>\n\t<!--x-->\n</r>\n"},
        {"<t>&amp;&lt;&gt;\"'</t>", "<t>&amp;&lt;&gt;\"'</t>\n"},
        {"<t a=\"&amp;&lt;&gt;&quot;'\" b='\"'/>", "<t a=\"&amp;&lt;&gt;&quot;'\" b=\"&quot;\"/>\n"},
        {"<t a=\"1&#9;2&#10;3&#13;4\"/>", "<t a=\"1&#9;2&#10;3&#13;4\"/>\n"},
        {"<t a=\"1\t2\n3\r\n4\"/>", "<t a=\"1 2 3 4\"/>\n"},
        {"<t>a&#13;b\r\nc\td</t>", "<t>a&#13;b\nc\td</t>\n"},
        {"<r>  <a> </a>\n\t<b>\n</b>\n</r>", "<r>\n\t<a/>\n\t<b/>\n</r>\n"},
        {"<t>  x  </t>", "<t>  x  </t>\n"},
        {"<\xC3\xA4 b=\"\xC3\xBC\">\xC3\xB6&#x20AC;</\xC3\xA4>",
         "<\xC3\xA4 b=\"\xC3\xBC\">\xC3\xB6\xE2\x82\xAC</\xC3\xA4>\n"},
        {"<!DOCTYPE r><r/>", "<r/>\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pug::serialize(Parse(c.input)), c.output) << c.input;
}

TEST(Serialize, EveryCharacterReadsBackUnchanged)
{
    std::string value;
    // Starts at 1 because a zero byte would end the C string passed on below.
    for (int c = 1; c < 128; ++c)
        value.push_back(static_cast<char>(c));
    value += "\xC3\xA4\xE2\x82\xAC]]>--";
    pug::xml_document document;
    pug::xml_node root = document.append_child("r");
    root.append_attribute("all") = value.c_str();
    root.append_child("text").text() = value.c_str();
    root.append_child("c").append_child(pug::node_cdata).set_value("a]]>b]]]>");
    root.append_child("crlf").text() = "line\r\nnext\r";

    pug::xml_document again;
    std::string error;
    ASSERT_TRUE(pug::parse(again, pug::serialize(document), &error)) << error;
    const pug::xml_node r = again.child("r");
    EXPECT_EQ(std::string(r.attribute("all").value()), value);
    EXPECT_EQ(std::string(r.child("text").text().get()), value);
    // This holds only if carriage returns are written as references, since the parser turns a
    // literal \r\n into \n.
    EXPECT_EQ(std::string(r.child("crlf").text().get()), "line\r\nnext\r");
    // "]]>" splits a section; the sections read back join to the original text.
    std::string sections;
    for (const auto section : r.child("c").children())
        sections += section.value();
    EXPECT_EQ(sections, "a]]>b]]]>");
}

TEST(Serialize, NodesAppearAsInTheWholeDocument)
{
    const auto document = Parse(LOOKUP_DOCUMENT);
    const std::string whole = pug::serialize(document);
    std::string joined;
    for (const auto node : document.children())
        joined += pug::serialize_node(node);
    EXPECT_EQ(joined, whole);

    // The parent of D is b2, two levels deep. It keeps its two tabs, so its text is found
    // unchanged inside the whole.
    const std::string b2 = pug::serialize_node(pug::first_element_by_path(document, "/root/A/B/D").parent());
    EXPECT_EQ(b2, "\t\t<B id=\"b2\">\n\t\t\t<D id=\"d1\"/>\n\t\t</B>\n");
    EXPECT_NE(whole.find(b2), std::string::npos);
    EXPECT_EQ(pug::serialize_node(document), whole);
    EXPECT_EQ(pug::serialize_node(pug::xml_node()), "");
    EXPECT_EQ(pug::serialize(pug::xml_document()), "");
}

} // namespace

namespace
{

TEST(NextInSubtree, VisitsTheSubtreeInDocumentOrderAndStopsAtItsEnd)
{
    pug::xml_document document;
    ASSERT_TRUE(pug::parse(document, "<r><a><b><c/></b><d/></a><e/></r>"));
    const pug::xml_node a = document.child("r").child("a");
    std::string order;
    // Starting at the first child leaves a itself out. After c, a leaf, the step climbs to b and
    // takes its sibling d.
    for (pug::xml_node node = a.first_child(); node; node = pug::next_in_subtree(node, a))
        order += node.name();
    EXPECT_EQ(order, "bcd");
    // d is the last node below a, so the step must end at a and not climb on to e.
    EXPECT_FALSE(pug::next_in_subtree(a.child("d"), a));
    EXPECT_FALSE(pug::next_in_subtree(document.child("r").child("e"), document.child("r").child("e")));
}

} // namespace
