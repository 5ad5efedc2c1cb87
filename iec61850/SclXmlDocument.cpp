/*
 * Parses an SCL text into one tree and lets callers walk, query, prune and serialise it.
 * ParseTree() must come first: it sets the root, from which Find() resolves paths until Select()
 * pushes a found element. Lookups, attribute reads and pruning work on Current(), the top of that
 * stack, so a caller balances each successful Select() or Push() with a Pop(). Failures go through
 * SetError(), and the reading and pruning operations test HasError() before they touch the tree.
 */
#include "iec61850/SclXmlDocument.h"

#include "iec61850/SclMessageCatalogue.h"
#include "iec61850/SclText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace
{

// Shared by all documents of the process and read at each ParseTree(); starts at 256 << 20 =
// 268435456 bytes.
std::size_t g_textLimit = SclXmlDocument::DEFAULT_TEXT_LIMIT;

bool IsElementNamed(pug::xml_node node, std::string_view name)
{
    return pug::is_element(node) && name == node.name();
}

// Compares whole segments: "../LN0" has a parent step, a name such as "a..b" has none. Find() lets
// only paths with such a step leave the starting element.
bool HasParentStep(std::string_view path)
{
    std::vector<std::string> segments;
    SplitText(path, '/', segments);
    for (const std::string& segment : segments)
        if (segment == "..")
            return true;
    return false;
}

// Climbs the parents from node, which counts as inside itself, so the path "." passes.
bool IsInside(pug::xml_node node, pug::xml_node ancestor)
{
    for (; node; node = node.parent())
        if (node == ancestor)
            return true;
    return false;
}

// The leading number of a text: hexadecimal after "0x", else decimal. False when the text does not
// start with a number or the number lies outside [low, high].
bool ReadNumber(const std::string& text, long long low, long long high, bool allowHex, long long& number)
{
    // What follows the number is ignored: "12 ms" gives 12, "0x1F" gives 31. On failure number
    // stays untouched.
    const bool hex = allowHex && text.compare(0, 2, "0x") == 0;
    const char* begin = text.c_str() + (hex ? 2 : 0);
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    // strtoll would turn "-0" into 0, which the range check lets through, so the sign itself is
    // refused.
    if (!hex && low >= 0 && *begin == '-')
        return false;
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so a value left by
    // an earlier call must go first.
    errno = 0;
    const long long value = std::strtoll(begin, &end, hex ? 16 : 10);
    if (end == begin || errno == ERANGE || value < low || value > high)
        return false;
    number = value;
    return true;
}

} // namespace

void SclXmlDocument::SetTextLimit(std::size_t bytes)
{
    g_textLimit = bytes;
}

std::size_t SclXmlDocument::TextLimit()
{
    return g_textLimit;
}

void SclXmlDocument::SetError(int code, std::string text)
{
    // An empty text is ignored, since HasError() goes by the text and a code alone would not count
    // as an error.
    if (!HasError() && !text.empty())
    {
        m_errorCode = code;
        m_errorText = std::move(text);
    }
}

bool SclXmlDocument::ParseTree(std::string_view text)
{
    if (HasError())
        return false;
    if (m_root)
    {
        SetErrorText("Multiple calls of ParseTree()!?");
        return false;
    }
    // A text of exactly the limit is accepted. The test precedes the copy, so an oversized text is
    // never duplicated.
    if (text.size() > g_textLimit)
    {
        SetError(120, FormatText("  The SCL text of %s bytes is larger than the limit of %s bytes!",
                                 {static_cast<unsigned long>(text.size()),
                                  static_cast<unsigned long>(g_textLimit)}));
        return false;
    }
    // The schema check reads every byte; a NUL would end the text for the tree but not for it.
    if (text.find('\0') == std::string_view::npos)
    {
        // The parser works inside this buffer, so m_text must stay unchanged while the tree is in
        // use. It is declared before m_document and is therefore destroyed after it.
        m_text.assign(text);
        if (!m_text.empty() && pug::parse_in_place(m_document, m_text.data(), m_text.size()))
        {
            for (pug::xml_node child = m_document.first_child(); child && !m_root;
                 child = child.next_sibling())
                if (pug::is_element(child))
                    m_root = child;
        }
    }
    // One error covers a NUL, an empty text, malformed XML and a document without an element.
    if (!m_root)
        SetError(120, std::string(SclCatalogueText(120)));
    return !HasError();
}

pug::xml_node SclXmlDocument::Current() const
{
    return m_stack.empty() ? m_root : m_stack.back();
}

pug::xml_node SclXmlDocument::Find(std::string_view path) const
{
    if (!m_root)
        return {};
    if (!path.empty() && path.front() == '/')
        return pug::element_by_path(m_root, path);
    const pug::xml_node start = Current();
    if (path.find('/') == std::string_view::npos && path != "." && path != ".." && !path.empty())
    {
        for (pug::xml_node child = start.first_child(); child; child = child.next_sibling())
            if (IsElementNamed(child, path))
                return child;
        return {};
    }
    const pug::xml_node found = pug::element_by_path(start, path);
    // The kit goes on to the start's own siblings; a relative lookup stays inside its element.
    if (found && !HasParentStep(path) && !IsInside(found, start))
        return {};
    return found;
}

// On success the caller owes one Pop(). With required false a miss stores no error, so optional
// elements can be probed.
bool SclXmlDocument::Select(std::string_view path, bool required)
{
    if (HasError())
        return false;
    const pug::xml_node found = Find(path);
    if (!found)
    {
        if (required)
            SetError(118, FormatText(SclCatalogueText(118), {path}));
        return false;
    }
    m_stack.push_back(found);
    return true;
}

// Select() pushes the first match and the loop replaces that top entry, so a hit raises the depth
// by one. For LDevice with inst "LD2" it starts at the first LDevice, passes LD1 and stops at LD2.
// When required, a missing path gives error 118 and a missing value 119.
bool SclXmlDocument::SelectWhere(std::string_view path, std::string_view attribute, std::string_view value,
                                 bool required)
{
    if (!Select(path, required))
        return false;
    const std::string name = m_stack.back().name();
    const std::string wanted(attribute);
    for (pug::xml_node node = m_stack.back(); node; node = node.next_sibling())
    {
        if (!IsElementNamed(node, name))
            continue;
        if (const pug::xml_attribute found = node.attribute(wanted.c_str()); found && value == found.value())
        {
            m_stack.back() = node;
            return true;
        }
    }
    m_stack.pop_back();
    if (required)
        SetError(119, FormatText(SclCatalogueText(119), {path, attribute, value}));
    return false;
}

bool SclXmlDocument::Pop()
{
    if (m_stack.empty())
        return false;
    m_stack.pop_back();
    return true;
}

void SclXmlDocument::Push(pug::xml_node node)
{
    m_stack.push_back(node);
}

std::string SclXmlDocument::CurrentName() const
{
    return m_stack.empty() ? std::string() : std::string(m_stack.back().name());
}

std::string SclXmlDocument::RootName() const
{
    return m_root ? std::string(m_root.name()) : std::string();
}

// On failure value keeps what it held, so a caller may preset a default.
bool SclXmlDocument::GetAttribute(std::string_view name, std::string& value, bool required)
{
    if (HasError())
        return false;
    const std::string key(name);
    if (const pug::xml_attribute attribute = Current().attribute(key.c_str()))
    {
        value = attribute.value();
        return true;
    }
    if (required)
        SetError(121, FormatText(SclCatalogueText(121), {name, CurrentName()}));
    return false;
}

// An attribute that is there but empty counts as success and leaves value unchanged. An unreadable
// number is an error even when required is false. Hexadecimal is not taken as a bit pattern:
// "0xFFFFFFFF" is 4294967295, above INT_MAX, and gives error 122.
bool SclXmlDocument::GetAttributeInt(std::string_view name, int& value, bool required)
{
    std::string text;
    if (!GetAttribute(name, text, required))
        return false;
    long long number = 0;
    if (!text.empty())
    {
        if (ReadNumber(text, INT_MIN, INT_MAX, true, number))
            value = static_cast<int>(number);
        else
            SetError(122, FormatText(SclCatalogueText(122), {text}));
    }
    return !HasError();
}

std::string SclXmlDocument::GetText()
{
    if (HasError())
        return {};
    // Only the first child is looked at, so an element that starts with a child element has no
    // text here.
    const pug::xml_node child = Current().first_child();
    if (!child || *child.value() == '\0')
    {
        SetError(124, FormatText(SclCatalogueText(124), {CurrentName()}));
        return {};
    }
    return child.value();
}

bool SclXmlDocument::GetTextUInt(unsigned& value)
{
    const std::string text = GetText();
    if (HasError())
        return false;
    long long number = 0;
    if (ReadNumber(text, 0, UINT_MAX, false, number))
        value = static_cast<unsigned>(number);
    else
        SetError(122, FormatText(SclCatalogueText(122), {text}));
    return !HasError();
}

bool SclXmlDocument::RemoveAttribute(std::string_view name)
{
    if (HasError())
        return false;
    return Current().remove_attribute(std::string(name).c_str());
}

// Needs a selected element: the root does not stand in here as it does in Current(). An existing
// attribute keeps its value and still yields true.
bool SclXmlDocument::EnsureAttribute(std::string_view element, std::string_view attribute,
                                     std::string_view value)
{
    if (HasError() || m_stack.empty() || !IsElementNamed(m_stack.back(), element))
        return false;
    pug::xml_node node = m_stack.back();
    const std::string name(attribute);
    if (!node.attribute(name.c_str()))
        node.append_attribute(name.c_str()).set_value(std::string(value).c_str());
    return static_cast<bool>(node.attribute(name.c_str()));
}

bool SclXmlDocument::HasChild(std::string_view name) const
{
    if (HasError())
        return false;
    for (pug::xml_node child = Current().first_child(); child; child = child.next_sibling())
        if (IsElementNamed(child, name))
            return true;
    return false;
}

// Serves both public variants: with a set, membership decides; without one, equality with value.
// Children of other names are neither touched nor counted.
int SclXmlDocument::Keep(std::string_view element, std::string_view attribute,
                         const std::set<std::string>* values, std::string_view value)
{
    pug::xml_node parent = Current();
    int kept = 0;
    for (pug::xml_node child = parent.first_child(); child && !HasError();)
    {
        // Taken before the child may be removed, since a removed node no longer leads to its
        // siblings.
        const pug::xml_node next = child.next_sibling();
        if (IsElementNamed(child, element))
        {
            bool keep = false;
            if (!attribute.empty())
            {
                // GetAttribute() reads the current element, so the child is selected for this one
                // call, which also lets the error text name it.
                Push(child);
                std::string text;
                const bool found = GetAttribute(attribute, text, true);
                Pop();
                // The missing attribute is now the document's error; removals already made stay,
                // and the count so far is returned.
                if (!found)
                    break;
                keep = values != nullptr ? values->count(text) != 0 : text == value;
            }
            if (keep)
                ++kept;
            else
                parent.remove_child(child);
        }
        child = next;
    }
    return kept;
}

int SclXmlDocument::KeepChildren(std::string_view path, std::string_view element, std::string_view attribute,
                                 std::string_view value)
{
    if (HasError())
        return 0;
    // Without a Select() there must be no Pop() either, or the caller's own selection would be
    // lost.
    const bool selected = !path.empty();
    if (selected && !Select(path, true))
        return 0;
    const int kept = Keep(element, attribute, nullptr, value);
    if (selected)
        Pop();
    return kept;
}

int SclXmlDocument::KeepChildrenInSet(std::string_view path, std::string_view element,
                                      std::string_view attribute, const std::set<std::string>& values)
{
    if (!Select(path, true))
        return 0;
    const int kept = Keep(element, attribute, &values, {});
    Pop();
    return kept;
}

std::string SclXmlDocument::DocumentText() const
{
    return HasError() || !m_root ? std::string() : pug::serialize_node(m_root);
}

std::string SclXmlDocument::CurrentNodeText() const
{
    if (HasError() || !m_root)
        return {};
    // Written as a document of its own, whatever its depth here.
    pug::xml_document copy;
    copy.append_copy(Current());
    return pug::serialize_node(copy.first_child());
}

pug::xml_node SclXmlDocument::AppendElement(pug::xml_node parent, std::string_view name)
{
    pug::xml_node child = parent.append_child(pug::node_element);
    if (!child)
        return {};
    // A nameless element must not stay in the tree, so the new child is taken out again when its
    // name is empty or cannot be set.
    if (name.empty() || !child.set_name(std::string(name).c_str()))
    {
        parent.remove_child(child);
        return {};
    }
    return child;
}

void SclXmlDocument::SetAttributeInt(pug::xml_node node, std::string_view name, long value)
{
    if (name.empty() || !node)
        return;
    const std::string key(name);
    // An existing attribute is overwritten, so no second one of the same name is added.
    pug::xml_attribute attribute = node.attribute(key.c_str());
    if (!attribute)
        attribute = node.append_attribute(key.c_str());
    attribute.set_value(std::to_string(value).c_str());
}
