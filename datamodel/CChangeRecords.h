#pragma once

// What changed in the parameter document since it was last saved, as the model records it while
// values are written: the value paths written through each menu entry list, the values written
// otherwise, and the index from value keys to the views that show them. Between a save and the
// caller's outcome the records the save cleared are kept aside, so that a save that could not be
// stored can put them back.

#include "datamodel/DataModelTypes.h"

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CChangeRecords
{
public:
    using dt_path_lists = std::map<std::string, std::vector<std::string>>;

    // A value path written through an entry list; each path is listed once per list.
    void RecordInEntryList(std::string_view entryListPath, std::string_view path);
    // A value written outside an entry list: one record per path and set, with the last value.
    void RecordValue(std::string_view value, std::string_view path, std::string_view setNumber);
    // No value recorded, through an entry list or otherwise.
    bool HasNoChanges() const { return m_EntryListIndex.empty() && m_ValueList.empty(); }

    const dt_path_lists& GetEntryListIndex() const { return m_EntryListIndex; }
    const std::vector<dt_value_entry>& GetValueList() const { return m_ValueList; }
    const dt_path_lists& GetKeyIndex() const { return m_KeyIndex; }
    // A view of a value key, listed once per key.
    void AddToKeyIndex(const std::string& key, std::string_view view);
    // The views of a key not yet in the index; a key already there keeps its own.
    void AddKeyViews(const std::string& key, const std::vector<std::string>& views);
    void ClearKeyIndex();

    // The value records as they stand, and putting them back, for an operation that undoes itself.
    struct dt_snapshot
    {
        dt_path_lists entryListIndex;
        std::vector<dt_value_entry> valueList;
    };
    dt_snapshot Snapshot() const { return {m_EntryListIndex, m_ValueList}; }
    void Restore(dt_snapshot snapshot);

    // A save clears the value records; they and the descriptors whose change marks it cleared stay
    // aside until the next save or PutBackSetAside.
    void SetAside(std::vector<dt_parameter_info> clearedMarks);
    // The records set aside come back in front of those made since (a value recorded since wins);
    // the descriptors whose marks the caller must set again are handed back.
    std::vector<dt_parameter_info> PutBackSetAside();

private:
    // The lookups behind the two records, so that recording stays linear in the changes made.
    void RebuildLookups();
    static std::string LookupKey(std::string_view first, std::string_view second);

    std::unordered_set<std::string> m_EntryListPaths;       // list path and value path
    std::unordered_map<std::string, std::size_t> m_ValueAt; // path and set: place in m_ValueList
    std::unordered_set<std::string> m_KeyViews;             // value key and view listed in m_KeyIndex
    dt_path_lists m_EntryListIndex;
    std::vector<dt_value_entry> m_ValueList;
    dt_path_lists m_KeyIndex;
    dt_path_lists m_SetAsideEntryListIndex;
    std::vector<dt_value_entry> m_SetAsideValueList;
    std::vector<dt_parameter_info> m_SetAsideMarks;
};
