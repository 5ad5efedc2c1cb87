/*
 * Keeps the change records in ordered lists and maps, each paired with a hashed lookup that
 * answers whether an entry is already there. The recording methods update both together, and
 * whatever replaces the lists as a whole must call RebuildLookups before anything more is
 * recorded.
 */
#include "datamodel/CChangeRecords.h"

#include <algorithm>
#include <utility>

// The line feed keeps the two parts apart, so that "ab" with "c" and "a" with "bc" give different
// keys.
std::string CChangeRecords::LookupKey(std::string_view first, std::string_view second)
{
    std::string key;
    key.reserve(first.size() + second.size() + 1);
    key.append(first).push_back('\n');
    key.append(second);
    return key;
}

void CChangeRecords::RecordInEntryList(std::string_view entryListPath, std::string_view path)
{
    if (m_EntryListPaths.insert(LookupKey(entryListPath, path)).second)
        m_EntryListIndex[std::string(entryListPath)].emplace_back(path);
}

void CChangeRecords::RecordValue(std::string_view value, std::string_view path, std::string_view setNumber)
{
    // The size before the push is the place the new entry will get, so the lookup must be filled
    // first.
    const auto [at, added] = m_ValueAt.try_emplace(LookupKey(path, setNumber), m_ValueList.size());
    if (added)
        m_ValueList.push_back({std::string(path), std::string(value), std::string(setNumber)});
    else
        m_ValueList[at->second].value = value;
}

void CChangeRecords::AddToKeyIndex(const std::string& key, std::string_view view)
{
    if (m_KeyViews.insert(LookupKey(key, view)).second)
        m_KeyIndex[key].emplace_back(view);
}

// The views are entered in m_KeyViews as well; otherwise AddToKeyIndex would list one of them a
// second time.
void CChangeRecords::AddKeyViews(const std::string& key, const std::vector<std::string>& views)
{
    if (!m_KeyIndex.emplace(key, views).second)
        return;
    for (const std::string& view : views)
        m_KeyViews.insert(LookupKey(key, view));
}

void CChangeRecords::ClearKeyIndex()
{
    m_KeyIndex.clear();
    m_KeyViews.clear();
}

void CChangeRecords::RebuildLookups()
{
    m_EntryListPaths.clear();
    for (const auto& [listPath, paths] : m_EntryListIndex)
        for (const std::string& path : paths)
            m_EntryListPaths.insert(LookupKey(listPath, path));
    m_ValueAt.clear();
    for (std::size_t i = 0; i < m_ValueList.size(); ++i)
        m_ValueAt.emplace(LookupKey(m_ValueList[i].path, m_ValueList[i].set), i);
}

void CChangeRecords::Restore(dt_snapshot snapshot)
{
    m_EntryListIndex = std::move(snapshot.entryListIndex);
    m_ValueList = std::move(snapshot.valueList);
    RebuildLookups();
}

void CChangeRecords::SetAside(std::vector<dt_parameter_info> clearedMarks)
{
    m_SetAsideMarks = std::move(clearedMarks);
    m_SetAsideEntryListIndex = std::move(m_EntryListIndex);
    m_SetAsideValueList = std::move(m_ValueList);
    // A moved-from container may still hold something, so both are cleared before the lookups are
    // rebuilt from them.
    m_EntryListIndex.clear();
    m_ValueList.clear();
    RebuildLookups();
}

std::vector<dt_parameter_info> CChangeRecords::PutBackSetAside()
{
    // The records set aside come first; a path or value recorded since is added to them (a value
    // recorded since replaces the one set aside).
    std::swap(m_EntryListIndex, m_SetAsideEntryListIndex);
    std::swap(m_ValueList, m_SetAsideValueList);
    // The swap left the lookups describing the newer records. They must match the restored ones
    // before the loops below record into them.
    RebuildLookups();
    for (auto& [listPath, paths] : m_SetAsideEntryListIndex)
        for (const std::string& path : paths)
            RecordInEntryList(listPath, path);
    for (const dt_value_entry& entry : m_SetAsideValueList)
        RecordValue(entry.value, entry.path, entry.set);
    m_SetAsideEntryListIndex.clear();
    m_SetAsideValueList.clear();
    return std::exchange(m_SetAsideMarks, {});
}
