/*
 * Checks the answers of CPathIndex against those of pugixml on documents with many repeated names.
 * PathOf turns an element into its path, while First, FirstWithin and Element turn a path into an
 * element; each call is handed the document as well. One index serves many calls, so later answers
 * can rest on what earlier ones gathered, and it has to be cleared when the document's elements
 * change.
 */
#include "datamodel/CPathIndex.h"
#include "platform/XmlKit.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace
{

// A document whose names repeat at every depth and between same-named siblings, so that many
// elements share a path and many paths share their last names. pugixml's own path search and
// node paths are the reference.
std::string RepeatedNamesText(int width)
{
    // Width 3 gives 37 elements and width 40 gives 4884. The A names repeat from width 8 and the B
    // names from width 6, but the A0 appended at the end makes /root/A0 occur twice even at width
    // 1. The text after each pair of C elements adds nodes that are not elements.
    std::string text = "<root>";
    for (int a = 0; a < width; ++a)
    {
        text += "<A" + std::to_string(a % 7) + ">";
        for (int b = 0; b < width; ++b)
            text += "<B" + std::to_string(b % 5) + "><C/><C x='1'/>text</B" + std::to_string(b % 5) + ">";
        text += "<C/></A" + std::to_string(a % 7) + ">";
    }
    return text + "<A0><B0><C/></B0></A0></root>";
}

std::vector<pugi::xml_node> ElementsOf(const pugi::xml_document& document)
{
    std::vector<pugi::xml_node> elements;
    // Walks in document order without recursion: down to the first child, otherwise up until a
    // node has a next sibling. Climbing past the document node leaves an empty handle, which ends
    // the loop.
    for (pugi::xml_node node = document.first_child(); node;)
    {
        if (node.type() == pugi::node_element)
            elements.push_back(node);
        if (node.first_child())
            node = node.first_child();
        else
        {
            while (node && !node.next_sibling())
                node = node.parent();
            if (node)
                node = node.next_sibling();
        }
    }
    return elements;
}

TEST(PathIndexTest, AnswersEveryElementAsPugixmlSearchesAndNamesIt)
{
    for (const int width : {1, 3, 40})
    {
        SCOPED_TRACE(width);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(RepeatedNamesText(width).c_str()));
        CPathIndex index;
        for (const pugi::xml_node element : ElementsOf(document))
        {
            const std::string path = element.path();
            EXPECT_EQ(index.PathOf(document, element), path);
            EXPECT_EQ(index.First(document, path), document.first_element_by_path(path.c_str())) << path;
            // Within each ancestor, the first element of that path in document order (searched
            // the slow way, so only in the smaller documents).
            for (pugi::xml_node within = element; within && width <= 3; within = within.parent())
            {
                // The answer depends on the ancestor. At width 1, for the C in the appended A0,
                // searching within that A0 gives this C, while searching within root gives the
                // first C of the earlier A0.
                pugi::xml_node expected;
                for (const pugi::xml_node candidate : ElementsOf(document))
                {
                    bool inside = false;
                    for (pugi::xml_node up = candidate; up && !inside; up = up.parent())
                        inside = up == within;
                    if (inside && candidate.path() == path)
                    {
                        expected = candidate;
                        break;
                    }
                }
                EXPECT_EQ(index.FirstWithin(document, path, within), expected) << path;
            }
        }
    }
}

TEST(PathIndexTest, FindsNothingForPathsAndNodesItDoesNotHold)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(RepeatedNamesText(3).c_str()));
    pugi::xml_document other;
    ASSERT_TRUE(other.load_string("<root><A0/></root>"));
    CPathIndex index;
    // Several of these are mere beginnings of real names, such as /roo and /root/A, so a match has
    // to cover whole names.
    for (const char* path : {"/root/A9", "/root/A0/B0/C/D", "/A0", "/root/A", "/root/A0/B", "/roo", "/"})
        EXPECT_FALSE(index.First(document, path)) << path;
    // The path /root/A0 exists in both documents, yet a node of the other one gets no path. The
    // next two cases are a text node and an empty handle.
    EXPECT_EQ(index.PathOf(document, other.child("root").child("A0")), "");
    EXPECT_EQ(index.PathOf(document, document.child("root").first_child().first_child().last_child()), "");
    EXPECT_EQ(index.PathOf(document, pugi::xml_node()), "");

    pugi::xml_document empty;
    CPathIndex emptyIndex;
    EXPECT_FALSE(emptyIndex.First(empty, "/root"));
    EXPECT_EQ(emptyIndex.PathOf(empty, document.child("root")), "");
}

TEST(PathIndexTest, TellsPlainPathsFromThoseThatNeedTheKitsSearch)
{
    struct dt_case
    {
        const char* path;
        bool plain;
        const char* normalised;
    };
    // A plain path gets one leading slash, single separators and no trailing slash. A dot matters
    // only when a step is exactly "." or "..", so "..B" stays plain, whereas wildcards, brackets
    // and paths without a step do not.
    const dt_case cases[] = {
        {"/A/B", true, "/A/B"},
        {"/A/B/", true, "/A/B"},
        {"A/B", true, "/A/B"},
        {"/A//B/", true, "/A/B"},
        {"/A/B//", true, "/A/B"},
        {"/A/.B", true, "/A/.B"},
        {"/A/..B", true, "/A/..B"},
        {"/A/B.", true, "/A/B."},
        {"/A.b/C", true, "/A.b/C"},
        {"/A/./B", false, ""},
        {"/A/../B", false, ""},
        {"/A/.", false, ""},
        {"/..", false, ""},
        {"/A/*", false, ""},
        {"/A/B[1]", false, ""},
        {"/A?", false, ""},
        {"/", false, ""},
        {"//", false, ""},
        {"", false, ""},
    };
    for (const dt_case& c : cases)
    {
        SCOPED_TRACE(c.path);
        std::string buffer;
        std::string_view plain;
        ASSERT_EQ(CPathIndex::PlainPath(c.path, buffer, plain), c.plain);
        if (c.plain)
        {
            EXPECT_EQ(plain, c.normalised);
        }
        std::string normalised;
        EXPECT_EQ(CPathIndex::NormalisePlainPath(c.path, normalised), c.plain);
    }
}

TEST(PathIndexTest, ElementAnswersRepeatedPathsAndForgetsThemWhenCleared)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<root><A><B/><B x='1'/></A><C/><D/><E/><F/></root>"));
    CPathIndex index;
    const char* paths[] = {"/root/A/B", "/root/C",   "/root/A/B/", "root/C",  "/root/D", "/root/E",
                           "/root/F",   "/root/A/B", "/root/A/*",  "/root/G", "/root/",  "/"};
    // The second round repeats questions already answered, including those that found nothing.
    for (int round = 0; round < 2; ++round)
    {
        for (const char* path : paths)
            EXPECT_EQ(index.Element(&document, path), pug::element_by_path(document, path)) << path;
    }

    // The document's elements change, and whoever changes them clears the index.
    ASSERT_TRUE(document.load_string("<root><C/><A><B/></A><G/></root>"));
    // Loading replaced the whole tree, so elements remembered from before no longer exist.
    // Afterwards D has to be gone and G, which was not found earlier, has to be found.
    index.Clear();
    for (const char* path : paths)
        EXPECT_EQ(index.Element(&document, path), pug::element_by_path(document, path)) << path;
}

} // namespace
