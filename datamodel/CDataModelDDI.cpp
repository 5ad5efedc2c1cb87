/*
 * Finds the parameters that one entry, named by its text reference, is or could be assigned to,
 * and writes changed assignments back. GetAssignmentLists gathers application state entries,
 * narrows them to the lists offering the entry and sorts them by the current parameter value.
 * ApplyAssignments takes such entries and writes through SetParameterValue, which also updates the
 * main model's cache and the change records. In these entries value holds the parameter's path and
 * set the path of its selection list. The main model may be null; lookups then search the
 * documents directly.
 */
#include "datamodel/CDataModelDDI.h"

#include "datamodel/CParserUtilities.h"
#include "datamodel/CSearchAppStateIns.h"
#include "platform/Log.h"

#include <algorithm>

CDataModelDDI::CDataModelDDI(CDataModelToHMI* mainModel, pug::xml_node modelRoot, pug::xml_node parameterRoot,
                             std::string_view entryRef)
    : m_pMainModel(mainModel), m_ModelRoot(modelRoot), m_ParameterRoot(parameterRoot), m_EntryRef(entryRef)
{
}

CDataModelDDI::~CDataModelDDI() = default;

pug::xml_node CDataModelDDI::ModelElement(std::string_view path) const
{
    if (!m_ModelRoot || path.empty())
        return {};
    return ElementIn(m_ModelRoot, path);
}

pug::xml_node CDataModelDDI::ElementIn(pug::xml_node inDocument, std::string_view path) const
{
    // The main model's path indexes find what the kit's search finds, without scanning siblings.
    return m_pMainModel != nullptr ? m_pMainModel->FindElementInDocumentOf(inDocument, path)
                                   : pug::element_by_path(inDocument.root(), path);
}

void CDataModelDDI::GetAssignmentLists(std::vector<dt_value_entry>& all, std::vector<dt_value_entry>& free,
                                       std::vector<dt_value_entry>& assigned,
                                       std::vector<dt_value_entry>& appStateEntries)
{
    // The caller's vector serves as a cache: handed back filled, it spares the search. An empty
    // one is collected anew.
    if (appStateEntries.empty())
    {
        CSearchAppStateIns search(m_ModelRoot, m_ParameterRoot, m_pMainModel);
        appStateEntries = search.Collect();
    }

    // The lists that offer the entry, from the main model's lookup where it knows them.
    std::vector<std::string> searched;
    // A null result means the main model does not know the lists, and the document is then
    // scanned. A non-null pointer to an empty vector would be taken as the answer.
    const std::vector<std::string>* listPaths =
        m_pMainModel != nullptr ? m_pMainModel->FindDdiListPaths(m_ModelRoot, m_EntryRef) : nullptr;
    if (listPaths == nullptr)
    {
        for (pug::xml_node list = FirstSelectionList(m_ModelRoot); list; list = list.next_sibling())
        {
            if (const pug::xml_node item = FindElementByAttribute(list, "textRef", m_EntryRef))
            {
                // The path recorded is that of the item's parent, and the scan goes on from that
                // parent's siblings.
                list = item.parent();
                searched.push_back(pug::node_path(list));
            }
        }
        listPaths = &searched;
    }

    std::vector<dt_value_entry> candidates;
    for (const dt_value_entry& entry : appStateEntries)
    {
        for (const std::string& listPath : *listPaths)
        {
            if (entry.set == listPath)
                candidates.push_back(entry);
        }
    }
    ClassifyAssignments(candidates, all, free, assigned);
}

// Each candidate kept goes into all and into exactly one of the other two, in the order given; one
// whose parameter holds some other entry is dropped.
void CDataModelDDI::ClassifyAssignments(const std::vector<dt_value_entry>& candidates,
                                        std::vector<dt_value_entry>& all, std::vector<dt_value_entry>& free,
                                        std::vector<dt_value_entry>& assigned) const
{
    all.clear();
    free.clear();
    assigned.clear();
    for (const dt_value_entry& candidate : candidates)
    {
        bool isFree = false;
        bool isAssigned = false;
        GetParameterAssignmentInfo(candidate.value, isFree, isAssigned);
        if (!isFree && !isAssigned)
            continue;
        all.push_back(candidate);
        (isFree ? free : assigned).push_back(candidate);
    }
}

// Compares the parameter's current value with the item names of its selection list. Take items N,
// A and B, with the entry's reference at B: value "B" means assigned, "N", the first item, means
// free, and "A" leaves both flags false. Both also stay false when the value element or the "ref"
// attribute is missing.
void CDataModelDDI::GetParameterAssignmentInfo(std::string_view path, bool& free, bool& assigned) const
{
    free = false;
    assigned = false;
    const pug::xml_node parameter = ModelElement(path);
    const std::string firstValue = GetAttribute(parameter, "default");
    const std::string valuePath = ResolvePath(m_ParameterRoot, path);
    pug::xml_node value;
    if (m_ParameterRoot)
        value = ElementIn(m_ParameterRoot, valuePath);
    LOG_DEBUG << "DDI: " << valuePath << " " << firstValue;
    if (!value)
        return;
    const std::string text = ValueNodeOf(value).value();

    std::string ref;
    if (!GetAttribute(parameter, "ref", ref))
        return;
    const pug::xml_node list = ModelElement(ResolvePath(m_ModelRoot, ref));
    for (pug::xml_node item = list.first_child(); item; item = item.next_sibling())
    {
        std::string textRef;
        if (text != item.name() || !GetAttribute(item, "textRef", textRef))
            continue;
        // Tested before the position, so an entry that is itself the first item counts as
        // assigned, not free.
        if (textRef == m_EntryRef)
        {
            assigned = true;
            return;
        }
        if (item == list.first_child())
        {
            free = true;
            return;
        }
    }
}

// Assigning writes the name of the item that carries the entry's reference; releasing writes the
// name of the first item, which GetParameterAssignmentInfo reads as free. Releases come second, so
// a parameter given in both ends up released.
void CDataModelDDI::ApplyAssignments(const std::vector<dt_value_entry>& assign,
                                     const std::vector<dt_value_entry>& release, CChangeRecords& records)
{
    for (const dt_value_entry& entry : assign)
    {
        const pug::xml_node list = ModelElement(entry.set);
        for (pug::xml_node item = list.first_child(); item; item = item.next_sibling())
        {
            if (HasAttributeValue(item, "textRef", m_EntryRef))
                SetParameterValue(item.name(), entry.value, records);
        }
    }
    for (const dt_value_entry& entry : release)
    {
        const pug::xml_node list = ModelElement(entry.set);
        SetParameterValue(list.first_child().name(), entry.value, records);
    }
}

void CDataModelDDI::SetParameterValue(std::string_view value, std::string_view path, CChangeRecords& records)
{
    if (!m_ParameterRoot)
        return;
    const pug::xml_node element = ElementIn(m_ParameterRoot, ResolvePath(m_ParameterRoot, path));
    // Leaves before anything is touched, so a path without an element in the parameter document
    // changes neither the cache nor the records.
    if (!element)
        return;
    LOG_DEBUG << "Set setting value: " << path << "Value: " << value;
    WriteValueText(element, value);

    // Only a parameter already cached is updated; without this the cache would go on holding the
    // old value and no change mark.
    if (dt_parameter_info cached;
        m_pMainModel != nullptr && m_pMainModel->GetCachedParameter(path, "0", cached))
    {
        cached.value = value;
        cached.changed = true;
        m_pMainModel->SetCachedParameter(path, "0", cached);
    }
    std::string entryList;
    // Without a main model this object does the lookup itself, through the base it shares with the
    // main model.
    const CDataModelToHMI& lookup = m_pMainModel != nullptr ? *m_pMainModel : *this;
    lookup.FindEntryListPath(entryList, m_ModelRoot, m_ParameterRoot, path, "0");
    if (!entryList.empty())
        records.RecordInEntryList(entryList, path);
    AddToKeyIndex(path, entryList, "0", records);
}
