#include "datamodel/CPathIndex.h"

#include <algorithm>
#include <utility>

void CPathIndex::Clear()
{
    m_Built = false;
    m_Elements.clear();
}

bool CPathIndex::NormalisePlainPath(std::string_view path, std::string& normalised)
{
    if (path.find_first_of("*?[") != std::string_view::npos)
        return false;
    normalised.clear();
    std::size_t start = 0;
    while (start <= path.size())
    {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..")
            return false;
        if (!segment.empty())
        {
            normalised += '/';
            normalised += segment;
        }
        start = end + 1;
    }
    return !normalised.empty();
}

const std::vector<pug::xml_node>* CPathIndex::Find(const pug::xml_document& document, std::string_view path)
{
    if (!m_Built)
    {
        m_Elements.clear();
        // Pre-order without recursion, so every list is in document order.
        std::vector<std::pair<pug::xml_node, std::string>> open;
        const auto pushChildren = [&open](pug::xml_node parent, const std::string& base)
        {
            for (pug::xml_node child = parent.last_child(); child; child = child.previous_sibling())
                if (child.type() == pug::node_element)
                    open.emplace_back(child, base + "/" + child.name());
        };
        pushChildren(document, "");
        while (!open.empty())
        {
            auto [node, nodePath] = std::move(open.back());
            open.pop_back();
            pushChildren(node, nodePath);
            m_Elements[std::move(nodePath)].push_back(node);
        }
        m_Built = true;
    }
    const auto found = m_Elements.find(std::string(path));
    return found == m_Elements.end() ? nullptr : &found->second;
}

pug::xml_node CPathIndex::First(const pug::xml_document& document, std::string_view path)
{
    const std::vector<pug::xml_node>* elements = Find(document, path);
    return elements ? elements->front() : pug::xml_node();
}

pug::xml_node CPathIndex::Element(const pug::xml_document* document, std::string_view path)
{
    if (document == nullptr || path.empty())
        return {};
    std::string plain;
    if (NormalisePlainPath(path, plain))
        return First(*document, plain);
    return pug::element_by_path(*document, path);
}

pug::xml_node CPathIndex::FirstWithin(const pug::xml_document& document, std::string_view path,
                                      pug::xml_node within)
{
    const std::vector<pug::xml_node>* elements = Find(document, path);
    if (!elements)
        return {};
    for (const pug::xml_node element : *elements)
    {
        for (pug::xml_node up = element; up; up = up.parent())
        {
            if (up == within)
                return element;
        }
    }
    return {};
}
