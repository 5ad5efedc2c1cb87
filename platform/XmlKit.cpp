/*
 * Walks, searches, parses and writes pugixml trees, with loops over parent and sibling links in
 * place of recursion. Path lookup splits the path into segments, matches child elements by name or
 * wildcard, and backtracks through same-named siblings when a branch fails. Both parse functions
 * build a separate document and move it into the caller's only on success. Writing runs from
 * Serialize through AppendSubtree, which pairs Open and Close around each block of children and
 * appends to one Output buffer. The depth passed in must fit the node's place in its document for
 * the indentation to agree.
 */
#include "platform/XmlKit.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <utility>
#include <vector>

namespace pug
{

bool traverse(xml_node start, xml_tree_walker& walker)
{
    // begin() is skipped when the walker arrives with a depth above 0. A null start at depth 0
    // still gets begin() and then end(), with nothing between them.
    if (walker.depth() == 0 && !walker.begin(start))
        return false;
    if (start)
    {
        walker.push();
        // Parent and sibling links replace the call stack; `level` counts the open nodes below start,
        // so the walk returns to start whatever the walker does with its depth.
        xml_node parent = start;
        xml_node child = start.first_child();
        std::size_t level = 0;
        for (;;)
        {
            if (child)
            {
                if (!walker.for_each(child))
                    return false;
                if (walker.depth() == 0 && !walker.begin(child))
                    return false;
                // A leaf gets its push() and pop() too: its null first child sends the next round
                // straight to the pop.
                walker.push();
                parent = child;
                child = child.first_child();
                ++level;
                continue;
            }
            walker.pop();
            if (level == 0)
                break;
            if (walker.depth() == 0 && !walker.end(parent))
                return false;
            // parent is the node whose children are done, so its sibling must be read before
            // parent moves up a level.
            child = parent.next_sibling();
            parent = parent.parent();
            --level;
        }
    }
    return walker.depth() == 0 ? walker.end(start) : true;
}

namespace
{

// The code point at text[i] and its length in bytes; a byte that starts no valid UTF-8 sequence
// counts as one character of its own.
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    char32_t value = lead;
    // Lead bytes C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so
    // they stay single bytes. For the bytes C3 A9 the lead leaves 3, and 3 << 6 | 0x29 gives E9.
    if (lead >= 0xC2 && lead <= 0xDF)
    {
        length = 2;
        value = lead & 0x1F;
    }
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        value = lead & 0x0F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        value = lead & 0x07;
    }
    // A sequence cut off by the end of the text counts as its lead byte alone, so the loop below
    // never reads past the end.
    if (length == 1 || i + length > text.size())
        return {lead, 1};
    for (std::size_t k = 1; k < length; ++k)
    {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return {lead, 1};
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

// Matches one character against the set that opens at pattern[open] ("[abc]", "[a-z]", "[!x]"; a
// "]" right after the opening is a member). Returns the position after the closing "]", or npos
// when the set is never closed (the "[" is then an ordinary character).
std::size_t MatchSet(std::string_view pattern, std::size_t open, char32_t c, bool& matched)
{
    std::size_t i = open + 1;
    bool negate = false;
    if (i < pattern.size() && pattern[i] == '!')
    {
        negate = true;
        ++i;
    }
    matched = false;
    bool first = true;
    while (i < pattern.size())
    {
        // For [!a-c] and the character d, the range leaves matched false, and the comparison with
        // negate turns it into true.
        if (pattern[i] == ']' && !first)
        {
            matched = matched != negate;
            return i + 1;
        }
        first = false;
        const auto [low, lowLength] = DecodeAt(pattern, i);
        i += lowLength;
        char32_t high = low;
        // A "-" just before the closing "]" is a plain member, so [a-] holds the letter a and the
        // hyphen.
        if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']')
        {
            const auto [value, highLength] = DecodeAt(pattern, i + 1);
            high = value;
            i += 1 + highLength;
        }
        if (low <= c && c <= high)
            matched = true;
    }
    return std::string_view::npos;
}

bool HasWildcards(std::string_view pattern)
{
    return pattern.find_first_of("*?[") != std::string_view::npos;
}

bool IsElementNamed(xml_node node, const char* name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

xml_node FirstMatchingChild(xml_node parent, std::string_view segment)
{
    const bool plain = !HasWildcards(segment);
    for (xml_node child = parent.first_child(); child; child = child.next_sibling())
    {
        if (child.type() != pugi::node_element)
            continue;
        if (plain ? segment == child.name() : name_matches(child.name(), segment))
            return child;
    }
    return {};
}

// Compares with the name of the element taken, not with the path segment: after x* took x1, only
// further x1 siblings are offered, not x2.
xml_node NextSameNamedSibling(xml_node node)
{
    for (xml_node sibling = node.next_sibling(); sibling; sibling = sibling.next_sibling())
        if (IsElementNamed(sibling, node.name()))
            return sibling;
    return {};
}

// The segments are views into path and must not outlive its text. Empty pieces are dropped, so
// "/a//b" yields a and b, and an empty path or a lone delimiter yields none.
std::vector<std::string_view> SplitPath(std::string_view path, char delimiter)
{
    std::vector<std::string_view> segments;
    std::size_t begin = 0;
    while (begin <= path.size())
    {
        std::size_t end = path.find(delimiter, begin);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > begin)
            segments.push_back(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return segments;
}

} // namespace

bool name_matches(std::string_view name, std::string_view pattern)
{
    // Greedy matching that remembers only the last "*": every other token matches exactly one
    // character, so this is exact and costs at most name length times pattern length steps.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starPattern = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size())
    {
        if (p < pattern.size())
        {
            const char token = pattern[p];
            if (token == '*')
            {
                // The star takes nothing at first. These two positions say where to resume when a
                // later token fails.
                starPattern = ++p;
                starName = n;
                continue;
            }
            if (token == '?')
            {
                n += DecodeAt(name, n).second;
                ++p;
                continue;
            }
            if (token == '[')
            {
                const auto [c, length] = DecodeAt(name, n);
                bool matched = false;
                const std::size_t after = MatchSet(pattern, p, c, matched);
                if (after != std::string_view::npos)
                {
                    if (matched)
                    {
                        n += length;
                        p = after;
                        continue;
                    }
                }
                else if (name[n] == '[')
                {
                    ++n;
                    ++p;
                    continue;
                }
            }
            else if (token == name[n])
            {
                ++n;
                ++p;
                continue;
            }
        }
        // Without a star a mismatch is final. With one, the star takes one more character and the
        // rest is tried again: a*bd against abcbd fails at c, until the star holds bc and the last
        // bd fits.
        if (starPattern == std::string_view::npos)
            return false;
        starName += DecodeAt(name, starName).second;
        n = starName;
        p = starPattern;
    }
    // The name is used up here, so the pattern matches only if nothing but stars, which may stand
    // for no characters, is left.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

xml_node first_element_by_path(xml_node start, std::string_view path, char delimiter)
{
    if (!start)
        return {};
    const std::vector<std::string_view> segments = SplitPath(path, delimiter);
    xml_node current = !path.empty() && path.front() == delimiter ? start.root() : start;

    // One frame per name segment matched so far: the node searched, the segment and the child taken.
    // Backtracking moves the newest frame to the next sibling of the same name, or drops it. The
    // first frame holds the start node itself, which gives way to its own same-named siblings.
    struct Frame
    {
        xml_node parent;
        std::size_t segment;
        xml_node choice;
    };
    std::vector<Frame> frames{{xml_node(), 0, current}};
    // Searches (node, segment) known to fail. The rest of a search depends only on that pair, so
    // remembering them keeps paths with ".." over repeated names from taking exponential time.
    std::set<std::pair<const void*, std::size_t>> failed;

    std::size_t k = 0;
    for (;;)
    {
        while (k < segments.size() && (segments[k] == "." || segments[k] == ".."))
        {
            if (segments[k] == "..")
            {
                // The branches tried for one segment all lie at the same depth, so a step above
                // the document node would fail in each of them and ends the whole search.
                current = current.parent();
                if (!current)
                    return {};
            }
            ++k;
        }
        if (k == segments.size())
            return current;

        const std::pair<const void*, std::size_t> state(current.internal_object(), k);
        // A pair already known to fail skips the search and goes straight to the backtracking
        // below.
        xml_node child = failed.count(state) != 0 ? xml_node() : FirstMatchingChild(current, segments[k]);
        if (child)
        {
            frames.push_back({current, k, child});
            current = child;
            ++k;
            continue;
        }
        failed.insert(state);
        for (;;)
        {
            if (frames.empty())
                return {};
            Frame& frame = frames.back();
            // Take the path b/c and two b children, of which only the second has a c. The search
            // for c fails under the first b, the frame moves to the second, and k returns to 1,
            // the segment after b.
            if (xml_node sibling = NextSameNamedSibling(frame.choice))
            {
                frame.choice = sibling;
                current = sibling;
                // The start frame has no parent: its sibling reads the path again from the first
                // segment.
                k = frame.parent ? frame.segment + 1 : 0;
                break;
            }
            // Every choice of this frame is spent, so its own search is recorded as failed before
            // the frame beneath gets its turn.
            if (frame.parent)
                failed.insert({frame.parent.internal_object(), frame.segment});
            frames.pop_back();
        }
    }
}

xml_node element_by_path(xml_node start, std::string_view path, char delimiter)
{
    const xml_node found = first_element_by_path(start, path, delimiter);
    return is_element(found) ? found : xml_node();
}

xml_node next_in_subtree(xml_node node, xml_node root)
{
    if (!node)
        return {};
    if (const xml_node child = node.first_child())
        return child;
    // root is compared before any sibling is read, so the walk cannot pass on to what follows the
    // subtree. A root without children ends it at once.
    while (node && node != root)
    {
        if (const xml_node sibling = node.next_sibling())
            return sibling;
        node = node.parent();
    }
    return {};
}

std::string node_path(xml_node node)
{
    if (!node)
        return {};
    const bool nameless = node.type() != pugi::node_element;
    const xml_node last = nameless ? node.parent() : node;
    std::size_t length = 0;
    for (xml_node p = last; p && p.type() == pugi::node_element; p = p.parent())
        length += 1 + std::strlen(p.name());
    // The text starts as slashes only, and the names are copied in from the back, leaving one
    // slash before each. For b inside a the length is 4: b lands at index 3 and a at 1, which
    // gives /a/b. The document node has no parent to take names from, so just the extra slash
    // remains.
    std::string path(length + (nameless ? 1 : 0), '/');
    std::size_t position = length;
    for (xml_node p = last; p && p.type() == pugi::node_element; p = p.parent())
    {
        const std::size_t size = std::strlen(p.name());
        position -= size;
        std::memcpy(path.data() + position, p.name(), size);
        --position;
    }
    return path;
}

namespace
{

// The added flags make nodes of parts that parse_default drops. What gets no node here cannot be
// written back by serialize().
constexpr unsigned PARSE_OPTIONS =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_pi | pugi::parse_comments;

// The kit's message with the line of the offset it names.
std::string ParseError(const pugi::xml_parse_result& result, std::string_view text)
{
    std::size_t offset = result.offset < 0 ? 0 : static_cast<std::size_t>(result.offset);
    if (offset > text.size())
        offset = text.size();
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset; ++i)
        line += text[i] == '\n' ? 1 : 0;
    return std::string(result.description()) + " at line " + std::to_string(line);
}

} // namespace

bool parse(xml_document& document, std::string_view text, std::string* error)
{
    xml_document parsed;
    // An empty view may carry a null pointer, so the parser gets an empty literal instead.
    const pugi::xml_parse_result result =
        parsed.load_buffer(text.empty() ? "" : text.data(), text.size(), PARSE_OPTIONS, pugi::encoding_utf8);
    if (!result)
    {
        if (error != nullptr)
            *error = ParseError(result, text);
        return false;
    }
    // The move discards the tree document held before, so handles into that tree must not be used
    // afterwards.
    document = std::move(parsed);
    return true;
}

bool parse_in_place(xml_document& document, char* buffer, std::size_t size, std::string* error)
{
    // The text of the message is taken before the parse changes the buffer.
    xml_document parsed;
    const pugi::xml_parse_result result =
        parsed.load_buffer_inplace(buffer, size, PARSE_OPTIONS, pugi::encoding_utf8);
    if (!result)
    {
        // Parsing in place rewrites the buffer, so line feeds could not be counted reliably any
        // more; the message gives the byte offset instead.
        if (error != nullptr)
            *error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
        return false;
    }
    document = std::move(parsed);
    return true;
}

namespace
{

enum class Context
{
    text,
    attribute
};

using EscapeTable = std::array<const char*, 256>;

// An entry left null means that the byte is written as it is, which also carries UTF-8 sequences
// through unchanged. The double quote is escaped only in attributes, because it is what delimits
// their values.
constexpr EscapeTable MakeEscapes(Context context)
{
    EscapeTable table{};
    table['&'] = "&amp;";
    table['<'] = "&lt;";
    table['>'] = "&gt;";
    // A raw carriage return would be turned into a line feed by any reader; a raw tab or line feed
    // in an attribute into a blank.
    table['\r'] = "&#13;";
    if (context == Context::attribute)
    {
        table['"'] = "&quot;";
        table['\t'] = "&#9;";
        table['\n'] = "&#10;";
    }
    return table;
}

constexpr EscapeTable TEXT_ESCAPES = MakeEscapes(Context::text);
constexpr EscapeTable ATTRIBUTE_ESCAPES = MakeEscapes(Context::attribute);

// The text being written. A plain buffer grown with realloc: appending through std::string costs
// twice as much on models of tens of thousands of parameters (a size check per piece, copies and
// zero-filling on growth).
class Output
{
public:
    // A failed allocation leaves the capacity at 0, so the first byte written goes through Grow,
    // where realloc of a null pointer allocates afresh or the failure is thrown.
    Output() : m_Data(static_cast<char*>(std::malloc(4096))), m_Capacity(m_Data ? 4096 : 0) {}
    ~Output() { std::free(m_Data); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    void Put(char c)
    {
        if (m_Size == m_Capacity)
            Grow(1);
        m_Data[m_Size++] = c;
    }
    void Put(std::string_view text)
    {
        if (m_Size + text.size() > m_Capacity)
            Grow(text.size());
        std::memcpy(m_Data + m_Size, text.data(), text.size());
        m_Size += text.size();
    }
    void PutTabs(std::size_t count)
    {
        if (m_Size + count > m_Capacity)
            Grow(count);
        std::memset(m_Data + m_Size, '\t', count);
        m_Size += count;
    }
    void PutText(const char* text)
    {
        for (; *text != '\0'; ++text)
        {
            if (m_Size == m_Capacity)
                Grow(1);
            m_Data[m_Size++] = *text;
        }
    }
    void PutEscaped(const char* text, const EscapeTable& escapes)
    {
        for (; *text != '\0'; ++text)
        {
            // The longest escape, &quot;, has six characters, so eight free bytes are enough for
            // one input character and the inner copy needs no check of its own.
            if (m_Capacity - m_Size < 8)
                Grow(8);
            const char* escape = escapes[static_cast<unsigned char>(*text)];
            if (escape == nullptr)
                m_Data[m_Size++] = *text;
            else
                while (*escape != '\0')
                    m_Data[m_Size++] = *escape++;
        }
    }
    std::string Take() { return std::string(m_Data, m_Size); }

private:
    void Grow(std::size_t needed)
    {
        // Doubling keeps reallocations rare, and the second bound covers a single large piece:
        // 10000 bytes added to a full buffer of 4096 give 14096.
        const std::size_t capacity = std::max(m_Capacity * 2, m_Size + needed);
        char* data = static_cast<char*>(std::realloc(m_Data, capacity));
        // After a failed realloc the old block is still valid and still held by m_Data, so the
        // destructor frees it.
        if (data == nullptr)
            throw std::bad_alloc();
        m_Data = data;
        m_Capacity = capacity;
    }

    char* m_Data;
    std::size_t m_Capacity;
    std::size_t m_Size = 0;
};

void AppendCdata(Output& out, const char* text)
{
    // "]]>" cannot stand inside a section: it is split over two sections.
    out.Put("<![CDATA[");
    const char* run = text;
    while (const char* end = std::strstr(run, "]]>"))
    {
        // For a]]>b the first section receives a]] and the second >b, so neither contains the
        // closing mark and together they spell the same text.
        out.Put(std::string_view(run, static_cast<std::size_t>(end - run) + 2));
        out.Put("]]><![CDATA[");
        run = end + 2;
    }
    out.PutText(run);
    out.Put("]]>");
}

void AppendAttributes(Output& out, xml_node node)
{
    for (xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
    {
        out.Put(' ');
        out.PutText(attribute.name());
        out.Put("=\"");
        out.PutEscaped(attribute.value(), ATTRIBUTE_ESCAPES);
        out.Put('"');
    }
}

bool IsText(xml_node node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

void AppendText(Output& out, xml_node node)
{
    if (node.type() == pugi::node_cdata)
        AppendCdata(out, node.value());
    else
        out.PutEscaped(node.value(), TEXT_ESCAPES);
}

// Writes the node's own line (or the opening of its block); true when its children follow on
// lines of their own.
bool Open(Output& out, xml_node node, std::size_t depth)
{
    switch (node.type())
    {
    case pugi::node_document:
        // The document node writes nothing itself; its children are the top-level lines.
        return static_cast<bool>(node.first_child());
    case pugi::node_element:
    {
        out.PutTabs(depth);
        out.Put('<');
        out.PutText(node.name());
        AppendAttributes(out, node);
        const xml_node first = node.first_child();
        if (!first)
        {
            out.Put("/>\n");
            return false;
        }
        out.Put('>');
        // A lone text stays on the line of its element, because a line feed and tabs around it
        // would become part of its value when read back.
        if (IsText(first) && !first.next_sibling())
        {
            AppendText(out, first);
            out.Put("</");
            out.PutText(node.name());
            out.Put(">\n");
            return false;
        }
        out.Put('\n');
        return true;
    }
    case pugi::node_pcdata:
    case pugi::node_cdata:
        out.PutTabs(depth);
        AppendText(out, node);
        break;
    case pugi::node_comment:
        out.PutTabs(depth);
        out.Put("<!--");
        out.PutText(node.value());
        out.Put("-->");
        break;
    case pugi::node_pi:
        out.PutTabs(depth);
        out.Put("<?");
        out.PutText(node.name());
        if (*node.value() != '\0')
        {
            out.Put(' ');
            out.PutText(node.value());
        }
        out.Put("?>");
        break;
    case pugi::node_declaration:
        out.PutTabs(depth);
        out.Put("<?");
        out.PutText(node.name());
        AppendAttributes(out, node);
        out.Put("?>");
        break;
    case pugi::node_doctype:
        out.PutTabs(depth);
        out.Put("<!DOCTYPE ");
        out.PutText(node.value());
        out.Put('>');
        break;
    case pugi::node_null:
        return false;
    }
    out.Put('\n');
    return false;
}

void Close(Output& out, xml_node node, std::size_t depth)
{
    // Open also returns true for a document node with children, which has no closing tag.
    if (node.type() != pugi::node_element)
        return;
    out.PutTabs(depth);
    out.Put("</");
    out.PutText(node.name());
    out.Put(">\n");
}

void AppendSubtree(Output& out, xml_node top, std::size_t depth)
{
    xml_node node = top;
    for (;;)
    {
        if (Open(out, node, depth))
        {
            // The document node adds no level, so the root element stands at depth 0. The climb
            // below has to make the same exception, or the two would drift apart.
            depth += node.type() == pugi::node_document ? 0 : 1;
            node = node.first_child();
            continue;
        }
        for (;;)
        {
            // top is compared before its siblings are looked at, so nothing after the subtree is
            // written. The test runs again after each climb, by which time top has been closed.
            if (node == top)
                return;
            if (xml_node next = node.next_sibling())
            {
                node = next;
                break;
            }
            node = node.parent();
            // The depth drops before Close, so the closing tag stands in the column of its opening
            // tag.
            depth -= node.type() == pugi::node_document ? 0 : 1;
            Close(out, node, depth);
        }
    }
}

std::string Serialize(xml_node top, std::size_t depth)
{
    if (!top)
        return {};
    Output out;
    AppendSubtree(out, top, depth);
    return out.Take();
}

} // namespace

std::string serialize(const xml_document& document)
{
    return Serialize(document, 0);
}

std::string serialize_node(xml_node node)
{
    // Counts the ancestors below the document node, the depth AppendSubtree would reach here from
    // the top: 1 for b inside the root element a. A null node counts 0, and Serialize then returns
    // an empty text.
    std::size_t depth = 0;
    for (xml_node p = node.parent(); p && p.type() != pugi::node_document; p = p.parent())
        ++depth;
    return Serialize(node, depth);
}

} // namespace pug
