/*
 * Resolves a logical node name to its lnType in one walk run by the constructor, so m_found and
 * m_lnType are settled once the object exists. The first match ends the walk.
 */
#include "iec61850/LogicalNodeFinder.h"

#include "iec61850/SclXmlDocument.h"

#include <cstring>

LogicalNodeFinder::LogicalNodeFinder(std::string lnName, SclXmlDocument& document)
    : m_lnName(std::move(lnName)), m_document(document)
{
    pug::traverse(m_document.Current(), *this);
}

bool LogicalNodeFinder::for_each(pug::xml_node node)
{
    const bool ln0 = pug::is_element(node) && std::strcmp(node.name(), "LN0") == 0;
    if (!ln0 && !(pug::is_element(node) && std::strcmp(node.name(), "LN") == 0))
        return !m_document.HasError();
    m_document.Push(node);
    std::string prefix;
    std::string lnClass;
    std::string inst;
    m_document.GetAttribute("prefix", prefix, false);
    if (!m_document.GetAttribute("lnClass", lnClass, !ln0) && ln0)
        lnClass = "LLN0";
    m_document.GetAttribute("inst", inst, true);
    // The three parts are joined without separators: prefix "Q0", lnClass "CSWI" and inst "1"
    // match only the name "Q0CSWI1".
    if (!m_document.HasError() && prefix + lnClass + inst == m_lnName)
    {
        m_found = m_document.GetAttribute("lnType", m_lnType, true);
        // Undoes the Push before leaving, since the document must get its previous current element
        // back on this path too.
        m_document.Pop();
        return false;
    }
    m_document.Pop();
    return !m_document.HasError();
}
