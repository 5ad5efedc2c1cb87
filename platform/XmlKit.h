#pragma once

// The XML kit of the program, the one XML interface every caller uses: pugixml's object model,
// re-exported here under `pug`, with the old kit's walker, path lookup, node paths, parse options
// and byte-exact layout on top. Every digest of a checksummed document depends on serialize(), so
// all XML text the program stores is written here. Only this adapter names pugixml itself.

#include <pugixml.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace pug
{

using xml_node = pugi::xml_node;
using xml_document = pugi::xml_document;
using xml_attribute = pugi::xml_attribute;
using xml_text = pugi::xml_text;
using xpath_node = pugi::xpath_node;
using xml_node_type = pugi::xml_node_type;
using pugi::node_cdata;
using pugi::node_comment;
using pugi::node_declaration;
using pugi::node_doctype;
using pugi::node_document;
using pugi::node_element;
using pugi::node_null;
using pugi::node_pcdata;
using pugi::node_pi;

// Parsing straight from a buffer, for readers that need options of their own (XML-RPC keeps text
// made of white space only, which is a string value there).
using xml_parse_result = pugi::xml_parse_result;
using pugi::encoding_utf8;
using pugi::parse_default;
using pugi::parse_ws_pcdata;

// A depth-first walker. traverse() calls begin() when the walk starts at depth 0, for_each() on
// every descendant of the start node in pre-order (never on the start node itself) with push() and
// pop() around each level of children, and end() when the depth is back at 0. A false from
// for_each() ends the whole walk at once, without pop() or end().
class xml_tree_walker
{
public:
    xml_tree_walker() = default;
    xml_tree_walker(const xml_tree_walker&) = default;
    xml_tree_walker& operator=(const xml_tree_walker&) = default;
    virtual ~xml_tree_walker() = default;

    virtual void push() { ++m_Depth; }
    virtual void pop() { --m_Depth; }
    // The counter, or 0 while it is negative.
    virtual int depth() const { return m_Depth > 0 ? m_Depth : 0; }
    virtual bool begin(xml_node) { return true; }
    virtual bool for_each(xml_node node) = 0;
    virtual bool end(xml_node) { return true; }

private:
    int m_Depth = 0;
};

// Walks the subtree below start with the walker; the result is false when a callback stopped the
// walk. Iterative, so the depth of a document is bounded by memory, not by the stack.
bool traverse(xml_node start, xml_tree_walker& walker);

// The element reached from start by a path of element names split at delimiter. Empty segments are
// skipped, a leading delimiter starts at the document node, "." stays and ".." goes to the parent.
// A segment names the first matching child element; it may hold the wildcards "*" and "?" and sets
// such as [abc], [a-z] and [!x]. When a segment finds no child, the search backtracks: it retries
// the segment below the next sibling of the same name as the element last taken, then one level up
// with the segment before, back to the siblings of the start node itself; so a path through
// repeated names finds the first branch in which the rest exists. A path without segments gives
// the start (or document) node; a path that exists nowhere, or a ".." above the document node,
// gives a null handle.
xml_node first_element_by_path(xml_node start, std::string_view path, char delimiter = '/');

// first_element_by_path narrowed to elements: the element the path reaches, or a null handle where
// it reaches nothing or a node that is no element (the document node of an empty path).
xml_node element_by_path(xml_node start, std::string_view path, char delimiter = '/');

// Whether a handle is an element (a null handle is not).
inline bool is_element(xml_node node)
{
    return node.type() == node_element;
}

// Attribute names to read in one pass (read_attributes), with the names of each first letter at
// hand, so that each attribute of the node is compared only with the names it may be. Made of the
// first N of a list of names.
template <std::size_t N> class attribute_names
{
    static_assert(N > 0 && N <= 32, "a pass reads one to 32 names");

public:
    template <std::size_t M>
    requires(M >= N) constexpr explicit attribute_names(const char* const (&names)[M])
    {
        for (std::size_t i = 0; i < N; ++i)
        {
            m_Names[i] = names[i];
            m_ByFirstLetter[Bucket(names[i][0])] |= std::uint32_t(1) << i;
        }
    }

    // The names that may be name, as bits; a bit of a name stands for its index.
    constexpr std::uint32_t Candidates(const char* name) const { return m_ByFirstLetter[Bucket(*name)]; }
    constexpr const char* operator[](std::size_t i) const { return m_Names[i]; }

private:
    // Letters that share their low six bits share a bucket; the compare tells them apart.
    static constexpr std::size_t Bucket(char letter) { return static_cast<unsigned char>(letter) & 63u; }

    const char* m_Names[N] = {};
    std::uint32_t m_ByFirstLetter[64] = {};
};

template <std::size_t M> attribute_names(const char* const (&)[M]) -> attribute_names<M>;

// The values of several attributes of node in one pass over its attributes: values[i] is the value
// of the first attribute named names[i], as node.attribute(names[i]) gives it, or null where node
// has none; values past the names are null. The pass ends once every name is found. Cheaper than
// a lookup by name for each where the names are among the first attributes or absent, since each
// lookup compares every attribute it passes.
template <std::size_t N, std::size_t M>
requires(M >= N) void read_attributes(xml_node node, const attribute_names<N>& names,
                                      const char* (&values)[M])
{
    for (const char*& value : values)
        value = nullptr;
    std::uint32_t open = N == 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << N) - 1;
    for (xml_attribute attribute = node.first_attribute(); attribute && open != 0;
         attribute = attribute.next_attribute())
    {
        const char* name = attribute.name();
        for (std::uint32_t candidates = names.Candidates(name) & open; candidates != 0;
             candidates &= candidates - 1)
        {
            const int i = std::countr_zero(candidates);
            if (std::strcmp(name, names[i]) == 0)
            {
                values[i] = attribute.value();
                open &= ~(std::uint32_t(1) << i);
                break;
            }
        }
    }
}

// Whether an element name matches a path segment with the wildcards of first_element_by_path.
bool name_matches(std::string_view name, std::string_view pattern);

// The node after node in document order (pre-order) that still lies below root, or a null handle
// when the subtree of root is done: a walk over a subtree without recursion.
xml_node next_in_subtree(xml_node node, xml_node root);

// "/" and the element names from the root element down to node, joined by "/". A node that is not
// an element (text, comment...) has no name: its path is its element's path followed by "/". The
// document node's path is "/"; a null handle gives an empty text.
std::string node_path(xml_node node);

// Parses text into document, keeping the declaration, processing instructions and comments, with no
// text nodes made of white space only and no trimming (a DOCTYPE is read but not kept). The bytes
// are taken as UTF-8 whatever the declaration says, so names and values hold the file's own bytes
// and a text in the stored layout serializes back to itself. On failure document is left as it was
// and error (when given) holds the parser's message with the line, e.g.
// "Start-end tags mismatch at line 3".
bool parse(xml_document& document, std::string_view text, std::string* error = nullptr);

// parse() on a buffer the document then uses and changes instead of a copy of it: the buffer must
// live, unmoved, as long as the document. For large texts read only once.
bool parse_in_place(xml_document& document, char* buffer, std::size_t size, std::string* error = nullptr);

// The stored text of a whole document: one tab per nesting level, a line feed after every node,
// `<a x="1"/>` for an element without children, `<a>text</a>` for an element whose only child is
// text. Text escapes & < > (and a carriage return as &#13;), attribute values & < > " and tab, line
// feed and carriage return as &#9; &#10; &#13;, so that every value reads back unchanged.
std::string serialize(const xml_document& document);

// One node with its subtree exactly as it appears in serialize() of its document (indented by its
// depth, followed by its line feed); a text that is its element's only child, written inline there,
// gets a line of its own. A null handle gives an empty text.
std::string serialize_node(xml_node node);

} // namespace pug
