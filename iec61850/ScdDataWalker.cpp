/*
 * Turns one walk over the SCD into flat record lists and then builds lookup indexes over them. The
 * walk depends on document order: an IED element sets m_currentIed, and the records created after
 * it take that name as their owner. The lists own the records while the indexes hold plain
 * pointers to them, so a record must not be removed while the walker is in use.
 */
#include "iec61850/ScdDataWalker.h"

#include "iec61850/SclXmlDocument.h"

#include <cstring>

ScdDataWalker::ScdDataWalker(SclXmlDocument& document) : m_document(document)
{
    if (m_document.Select("/SCL", false))
    {
        pug::traverse(m_document.Current(), *this);
        m_document.Pop();
    }
    // Built after the walk, when the member lists are complete. Members with the same five names
    // share one key and keep their walk order.
    for (const auto& dataSet : m_dataSets)
        for (const auto& fcda : dataSet->m_fcdas)
            m_members[{fcda->m_iedName, fcda->m_ldInst, fcda->m_lnName, fcda->m_doName, fcda->m_daName}]
                .push_back(fcda.get());
    // emplace leaves an existing key alone, so the first GSE of a control block wins.
    for (const auto& gse : m_gses)
        m_gseIndex.emplace(std::make_pair(gse->m_iedName, gse->m_cbName), gse.get());
}

ScdDataWalker::~ScdDataWalker() = default;

bool ScdDataWalker::for_each(pug::xml_node node)
{
    if (!pug::is_element(node))
        return !m_document.HasError();
    m_document.Push(node);
    const char* name = node.name();
    if (std::strcmp(name, "IED") == 0)
        m_document.GetAttribute("name", m_currentIed, true);
    else if (std::strcmp(name, "DataSet") == 0)
        m_dataSets.push_back(std::make_unique<ScdDataSet>(m_document, m_currentIed));
    else if (std::strcmp(name, "ExtRef") == 0)
    {
        auto extRef = std::make_unique<ScdExtRef>(m_document, m_currentIed);
        // An incomplete ExtRef is dropped without a finding, so later checks never see it.
        if (extRef->IsComplete())
            m_extRefs.push_back(std::move(extRef));
    }
    else if (std::strcmp(name, "GSE") == 0)
        m_gses.push_back(std::make_unique<ScdGse>(m_document));
    else if (std::strcmp(name, "AccessPoint") == 0)
    {
        std::string accessPoint;
        std::string ied;
        m_document.GetAttribute("name", accessPoint, true);
        // The IED name is read from the parent element, which is pushed for that one read and
        // popped to return to the access point.
        m_document.Push(node.parent());
        m_document.GetAttribute("name", ied, true);
        m_document.Pop();
        // Assignment overwrites: if an IED has the access points P1 and G1 in this order, G1 is
        // kept.
        if (!m_document.HasError())
            m_accessPoints[ied] = accessPoint;
    }
    else if (std::strcmp(name, "ReportControl") == 0)
        m_reportControls.push_back(std::make_unique<ScdReportControl>(m_document, m_currentIed));
    else if (std::strcmp(name, "GSEControl") == 0)
        m_gseControls.push_back(std::make_unique<ScdGseControl>(m_document, m_currentIed));
    m_document.Pop();
    return !m_document.HasError();
}

std::string ScdDataWalker::GetAccessPointName(const std::string& iedName) const
{
    const auto found = m_accessPoints.find(iedName);
    return found == m_accessPoints.end() ? std::string() : found->second;
}

bool ScdDataWalker::MatchExtRef(const ScdExtRef& extRef)
{
    const auto found = m_members.find(
        {extRef.m_iedName, extRef.m_ldInst, extRef.m_lnName, extRef.m_doName, extRef.m_daName});
    return found != m_members.end() && !found->second.empty() && found->second.front()->MatchExtRef(extRef);
}

const ScdGse* ScdDataWalker::FindGse(const std::string& iedName, const std::string& cbName) const
{
    const auto found = m_gseIndex.find({iedName, cbName});
    return found == m_gseIndex.end() ? nullptr : found->second;
}
