// The DDI lists of a descriptor and the DDI assignment entry point.
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CDataModelDDI.h"

// Fills a descriptor's full, free and assigned DDI lists, and applies assignment changes, after
// which the cached descriptor of set "0" has its lists made again.
void CDataModelToHMI::RefreshDdiLists(dt_parameter_info& descriptor)
{
    CDataModelDDI ddi(this, GetModelRoot(), GetParameterRoot(), descriptor.entryRef);
    ddi.GetAssignmentLists(descriptor.ddiAll, descriptor.ddiFree, descriptor.ddiAssigned, m_AppStateEntries);
}

bool CDataModelToHMI::SetDdiAssignment(std::string_view entryRef, const std::vector<dt_value_entry>& assign,
                                       const std::vector<dt_value_entry>& release)
{
    CDataModelDDI ddi(this, GetModelRoot(), GetParameterRoot(), entryRef);
    ddi.ApplyAssignments(assign, release, m_EntryListIndex, m_KeyIndex);
    // GetParameterProperties builds its key for a "ddiEntry" node with the same AppendDdiEntry.
    const std::string key = AppendDdiEntry(ResolvePath(GetModelRoot(), entryRef));
    // Without a cached copy there is nothing to renew: GetParameterProperties makes the lists when
    // it first describes the entry.
    if (dt_parameter_info cached; GetCachedParameter(key, "0", cached))
    {
        cached.changed = true;
        RefreshDdiLists(cached);
        SetCachedParameter(key, "0", cached);
    }
    return true;
}
