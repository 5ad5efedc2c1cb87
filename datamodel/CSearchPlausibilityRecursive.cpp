/*
 * Walks menu entries and has the main model build a descriptor for each, for the sake of the check
 * this triggers. Unless type-code entries are included, the constructor first gathers their paths,
 * and entries referring to them are skipped.
 */
#include "datamodel/CSearchPlausibilityRecursive.h"

CSearchPlausibilityRecursive::CSearchPlausibilityRecursive(CDataModelToHMI* model,
                                                           bool includeTypeCodeEntries)
    : m_pModel(model), m_IncludeTypeCodeEntries(includeTypeCodeEntries)
{
    if (m_IncludeTypeCodeEntries)
        return;
    m_pModel->GetTypeCodeValues(m_TypeCodeValues);
    const pug::xml_node modelRoot = m_pModel->GetModelRoot();
    // The extra 1 covers the slash: with the parameter root "/P" the cut is 3, and "/P/A/B" leaves
    // "A/B".
    const std::size_t cut = pug::node_path(m_pModel->GetParameterRoot()).size() + 1;
    for (const dt_value_entry& value : m_TypeCodeValues)
    {
        if (value.path.size() <= cut)
            continue;
        // The value's path below the parameter root names the same element below the model root.
        std::string path = StripTrailingSlash(ResolvePath(modelRoot, value.path.substr(cut)));
        const std::size_t rootLength = pug::node_path(modelRoot).size();
        // Stores the path and its parents, excluding the root: under "/M", the path "/M/A/B" adds
        // "/M/A/B" and "/M/A".
        while (path.size() > rootLength)
        {
            m_TypeCodePaths.insert(path);
            path.erase(path.rfind('/'));
        }
    }
}

CSearchPlausibilityRecursive::~CSearchPlausibilityRecursive() = default;

bool CSearchPlausibilityRecursive::IsTypeCodeEntry(pug::xml_node entry) const
{
    std::string entryRef;
    if (!GetAttribute(entry, "entryRef", entryRef))
        return false;
    return m_TypeCodePaths.count(StripTrailingSlash(ResolvePath(m_pModel->GetModelRoot(), entryRef))) != 0;
}

bool CSearchPlausibilityRecursive::for_each(pug::xml_node node)
{
    if (!IsEntry(node))
        return true;
    if (!m_IncludeTypeCodeEntries && IsTypeCodeEntry(node))
        return true;
    // The descriptor itself is not needed: building it records or clears the value's verdict.
    dt_parameter_info descriptor;
    m_pModel->GetParameterProperties(node, true, pug::node_path(node.parent()), descriptor, "");
    return true;
}
