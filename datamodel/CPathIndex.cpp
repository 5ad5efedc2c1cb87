/*
 * Answers path and element lookups on an XML document from hash tables that are built in one pass
 * on first use. Elements with the same path form a group, whose nodes lie side by side in document
 * order; a second table leads from an element back to its path. Element puts a small ring of
 * recent answers in front of the tables and leaves paths with wildcards or dot steps to pugixml.
 * Once built, the tables do not follow changes to the document, nor a switch to another one, so
 * Clear has to come before the next lookup then.
 */
#include "datamodel/CPathIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

void CPathIndex::Clear()
{
    // The next lookup builds again. The recent answers must go too, since they hold nodes and are
    // consulted before the tables.
    m_Built = false;
    m_Groups = {};
    m_PathOf = {};
    m_Nodes = {};
    m_Paths = {};
    m_Root = {};
    for (dt_recent_element& recent : m_Recent)
        recent = {};
}

namespace
{

// Element handles are aligned addresses, often of neighbouring nodes: mixed, they spread over the
// whole table.
std::size_t ElementHash(const void* element)
{
    // Aligned addresses have zeros in their low bits, the ones the table mask keeps. The product
    // carries the differences upwards and the shift below brings them down again.
    std::size_t hash = reinterpret_cast<std::uintptr_t>(element) * 0x9E3779B97F4A7C15ULL;
    return hash ^ (hash >> 32);
}

bool IsDotStep(std::string_view segment)
{
    return !segment.empty() && segment.front() == '.' && (segment == "." || segment == "..");
}

// The last eight characters of a path (fewer, padded with zeros, for a shorter one), compared
// before the whole path: neighbouring paths mostly differ only there.
std::uint64_t TailOf(std::string_view path)
{
    // Different tails prove the paths different, but equal tails do not prove them equal.
    // "/Dev/Par1" and "/Dev/Par2" already differ here, as "Dev/Par1" and "Dev/Par2".
    std::uint64_t tail = 0;
    const std::size_t length = std::min<std::size_t>(path.size(), sizeof tail);
    std::memcpy(&tail, path.data() + path.size() - length, length);
    return tail;
}

// What a character means to a path: most are part of a name.
enum dt_path_char : unsigned char
{
    NAME_CHAR,
    STEP_MARK,
    WILDCARD_CHAR,
};

constexpr std::array<unsigned char, 256> PATH_CHARS = []
{
    // The zero fill means NAME_CHAR, so that enumerator has to keep the value 0.
    std::array<unsigned char, 256> kinds{};
    kinds[static_cast<unsigned char>('/')] = STEP_MARK;
    for (const char c : {'*', '?', '['})
        kinds[static_cast<unsigned char>(c)] = WILDCARD_CHAR;
    return kinds;
}();

bool IsWildcard(char c)
{
    return PATH_CHARS[static_cast<unsigned char>(c)] == WILDCARD_CHAR;
}

// Whether a path is written as the index keeps it: "/A/B", each step a name without wildcards.
bool IsWrittenPlain(std::string_view written)
{
    if (written.size() < 2 || written.front() != '/')
        return false;
    const char* step = written.data() + 1;
    const char* const end = written.data() + written.size();
    for (const char* c = step; c != end; ++c)
    {
        const unsigned char kind = PATH_CHARS[static_cast<unsigned char>(*c)];
        if (kind == NAME_CHAR)
            continue;
        // An empty step, as in "/A//B", shows as a slash right where a step begins.
        if (kind == WILDCARD_CHAR || c == step ||
            IsDotStep(std::string_view(step, static_cast<std::size_t>(c - step))))
            return false;
        step = c + 1;
    }
    return step != end && !IsDotStep(std::string_view(step, static_cast<std::size_t>(end - step)));
}

} // namespace

bool CPathIndex::NormalisePlainPath(std::string_view path, std::string& normalised)
{
    normalised.clear();
    normalised.reserve(path.size() + 1);
    std::size_t start = 0;
    // Runs one past the end so that the last segment is closed like the others. "A//B/" becomes
    // "/A/B": empty segments are dropped and a missing first slash is added. On false the output
    // may hold part of a path.
    for (std::size_t i = 0; i <= path.size(); ++i)
    {
        if (i < path.size() && path[i] != '/')
        {
            if (IsWildcard(path[i]))
                return false;
            continue;
        }
        const std::string_view segment = path.substr(start, i - start);
        if (IsDotStep(segment))
            return false;
        if (!segment.empty())
        {
            normalised += '/';
            normalised += segment;
        }
        start = i + 1;
    }
    return !normalised.empty();
}

bool CPathIndex::PlainPath(std::string_view path, std::string& buffer, std::string_view& plain)
{
    // Most paths are written as the index keeps them: "/A/B", or "/A/B/" for a value.
    std::string_view written = path;
    if (written.size() > 1 && written.back() == '/')
        written.remove_suffix(1);
    if (IsWrittenPlain(written))
    {
        plain = written;
        return true;
    }
    // From here the result views the buffer, otherwise the caller's own text; both must outlive
    // it.
    if (!NormalisePlainPath(path, buffer))
        return false;
    plain = buffer;
    return true;
}

void CPathIndex::Build(const pug::xml_document& document)
{
    Clear();
    // Pre-order without recursion, so every element comes in document order.
    std::vector<std::pair<pug::xml_node, std::string>> elements;
    std::vector<std::pair<pug::xml_node, std::string>> open;
    const auto pushChildren = [&open](pug::xml_node parent, const std::string& base)
    {
        // Pushed last to first, so the first child is popped first, and its whole subtree comes
        // before its next sibling.
        for (pug::xml_node child = parent.last_child(); child; child = child.previous_sibling())
            if (child.type() == pug::node_element)
                open.emplace_back(child, base + "/" + child.name());
    };
    pushChildren(document, "");
    while (!open.empty())
    {
        auto element = std::move(open.back());
        open.pop_back();
        pushChildren(element.first, element.second);
        elements.push_back(std::move(element));
    }

    std::size_t length = 0;
    for (const auto& element : elements)
        length += element.second.size();
    // Offsets into the path text are 32 bits wide. The sum is an upper bound, as a path shared by
    // several elements is stored once.
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("the element paths of the document exceed 4 GiB");
    m_Paths.reserve(length);
    // A power of two lets a mask replace the modulo, and at least half the slots stay empty, so
    // every probe ends. 100 elements give 256 slots, 5 give the minimum of 16.
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(2 * elements.size(), 16));
    m_Groups.assign(slots, dt_group_slot());
    m_PathOf.assign(slots, dt_element_slot());
    const auto addPathOf = [this](pug::xml_node element, std::uint32_t offset, std::uint32_t pathLength)
    {
        const std::size_t mask = m_PathOf.size() - 1;
        std::size_t i = ElementHash(element.internal_object()) & mask;
        while (m_PathOf[i].element != nullptr)
            i = (i + 1) & mask;
        m_PathOf[i] = {element.internal_object(), offset, pathLength};
    };
    std::vector<std::size_t> groupOf(elements.size());
    // The table does not grow while it is filled, so these stay valid.
    std::vector<dt_group_slot*> groups;
    // Counts first and places later. For /A, /A/B, /A/C, /A/B the group numbers are 0, 1, 2, 1 and
    // the counts 1, 2, 1, so the groups begin at 0, 1 and 3, with both B nodes at 1 and 2.
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        const std::string& path = elements[i].second;
        const std::size_t hash = std::hash<std::string_view>()(path);
        dt_group_slot& slot = GroupSlot(path, hash);
        if (slot.group.count != 0)
        {
            groupOf[i] = slot.group.begin;
            ++slot.group.count;
            addPathOf(elements[i].first, slot.pathOffset, slot.pathLength);
            continue;
        }
        slot.hashTag = static_cast<std::uint32_t>(hash >> 32);
        slot.pathOffset = static_cast<std::uint32_t>(m_Paths.size());
        slot.pathLength = static_cast<std::uint32_t>(path.size());
        m_Paths += path;
        addPathOf(elements[i].first, slot.pathOffset, slot.pathLength);
        // Until the nodes are placed, a group's begin is its number.
        slot.group.begin = static_cast<std::uint32_t>(groups.size());
        slot.group.count = 1;
        slot.group.first = elements[i].first;
        groupOf[i] = groups.size();
        groups.push_back(&slot);
    }
    std::vector<std::uint32_t> next(groups.size());
    std::uint32_t begin = 0;
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        next[g] = begin;
        groups[g]->group.begin = begin;
        begin += groups[g]->group.count;
    }
    m_Nodes.resize(elements.size());
    // Going through the elements in document order keeps that order inside each group, which
    // FirstWithin relies on.
    for (std::size_t i = 0; i < elements.size(); ++i)
        m_Nodes[next[groupOf[i]]++] = elements[i].first;
    // Set last, so a build that throws leaves the index unbuilt and the next lookup tries again.
    m_Built = true;
}

// Linear probing: returns the slot of the path, or the empty slot where it would go, which Build
// fills and Find takes as not found. The upper hash half is compared first to spare most text
// comparisons.
CPathIndex::dt_group_slot& CPathIndex::GroupSlot(std::string_view path, std::size_t hash)
{
    const std::size_t mask = m_Groups.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
    {
        dt_group_slot& slot = m_Groups[i];
        if (slot.group.count == 0 || (slot.hashTag == static_cast<std::uint32_t>(hash >> 32) &&
                                      PathAt(slot.pathOffset, slot.pathLength) == path))
            return slot;
    }
}

// The path must be in the form the index keeps, without a trailing slash. The group pointer holds
// until the next Clear or Build.
const CPathIndex::dt_path_group* CPathIndex::Find(const pug::xml_document& document, std::string_view path)
{
    if (!m_Built)
        Build(document);
    const dt_group_slot& slot = GroupSlot(path, std::hash<std::string_view>()(path));
    return slot.group.count == 0 ? nullptr : &slot.group;
}

pug::xml_node CPathIndex::First(const pug::xml_document& document, std::string_view path)
{
    const dt_path_group* group = Find(document, path);
    return group ? group->first : pug::xml_node();
}

pug::xml_node CPathIndex::Element(const pug::xml_document* document, std::string_view path)
{
    if (document == nullptr || path.empty())
        return {};
    std::string buffer;
    std::string_view plain;
    // "/A/B/" names the element of "/A/B", and both are asked for: they share a slot. The key is
    // never empty (a lone "/" keeps its slash), so no empty slot matches it.
    const std::string_view key =
        path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
    const std::uint64_t tail = TailOf(key);
    for (const dt_recent_element& recent : m_Recent)
    {
        if (recent.tail == tail && recent.path == key)
            return recent.element;
    }
    // Such paths are searched in the document on each call and are not remembered.
    if (!PlainPath(path, buffer, plain))
        return pug::element_by_path(*document, path);
    // First builds the index on first use, which forgets what was recent before.
    const pug::xml_node element = First(*document, plain);
    // Overwrites the entries in turn. A path without an element is remembered as well, with a null
    // node, so repeated misses are quick too.
    dt_recent_element& recent = m_Recent[m_RecentNext];
    m_RecentNext = (m_RecentNext + 1) % m_Recent.size();
    recent.path.assign(key);
    recent.tail = tail;
    recent.element = element;
    return element;
}

// Gives empty text for a null node or one that is not an indexed element: the probe then ends at
// an empty slot.
std::string_view CPathIndex::PathOf(const pug::xml_document& document, pug::xml_node element)
{
    if (!m_Built)
        Build(document);
    const std::size_t mask = m_PathOf.size() - 1;
    for (std::size_t i = ElementHash(element.internal_object()) & mask;; i = (i + 1) & mask)
    {
        const dt_element_slot& slot = m_PathOf[i];
        if (slot.element == nullptr)
            return {};
        if (slot.element == element.internal_object())
            return PathAt(slot.pathOffset, slot.pathLength);
    }
}

pug::xml_node CPathIndex::FirstWithin(const pug::xml_document& document, std::string_view path,
                                      pug::xml_node within)
{
    const dt_path_group* group = Find(document, path);
    if (!group)
        return {};
    for (std::size_t i = group->begin; i < group->begin + group->count; ++i)
    {
        const pug::xml_node element = m_Nodes[i];
        // The climb begins at the element itself, so `within` is returned when it has the path
        // itself. With two B elements under /A, asking for /A/B/C within the second passes over
        // the C of the first.
        for (pug::xml_node up = element; up; up = up.parent())
        {
            if (up == within)
                return element;
        }
    }
    return {};
}
