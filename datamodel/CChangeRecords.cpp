#include "datamodel/CChangeRecords.h"

#include <algorithm>
#include <utility>

void CChangeRecords::RecordInEntryList(std::string_view entryListPath, std::string_view path)
{
    std::vector<std::string>& paths = m_EntryListIndex[std::string(entryListPath)];
    if (std::find(paths.begin(), paths.end(), path) == paths.end())
        paths.emplace_back(path);
}

void CChangeRecords::RecordValue(std::string_view value, std::string_view path, std::string_view setNumber)
{
    const auto recorded = std::find_if(m_ValueList.begin(), m_ValueList.end(),
                                       [&](const dt_value_entry& entry)
                                       { return entry.path == path && entry.set == setNumber; });
    if (recorded != m_ValueList.end())
        recorded->value = value;
    else
        m_ValueList.push_back({std::string(path), std::string(value), std::string(setNumber)});
}

void CChangeRecords::Restore(dt_snapshot snapshot)
{
    m_EntryListIndex = std::move(snapshot.entryListIndex);
    m_ValueList = std::move(snapshot.valueList);
}

void CChangeRecords::SetAside(std::vector<dt_parameter_info> clearedMarks)
{
    m_SetAsideMarks = std::move(clearedMarks);
    m_SetAsideEntryListIndex = std::move(m_EntryListIndex);
    m_SetAsideValueList = std::move(m_ValueList);
    m_EntryListIndex.clear();
    m_ValueList.clear();
}

std::vector<dt_parameter_info> CChangeRecords::PutBackSetAside()
{
    for (auto& [viewPath, paths] : m_EntryListIndex)
    {
        std::vector<std::string>& restored = m_SetAsideEntryListIndex[viewPath];
        for (std::string& path : paths)
            if (std::find(restored.begin(), restored.end(), path) == restored.end())
                restored.push_back(std::move(path));
    }
    m_EntryListIndex = std::move(m_SetAsideEntryListIndex);
    for (dt_value_entry& entry : m_ValueList)
    {
        const auto same = std::find_if(m_SetAsideValueList.begin(), m_SetAsideValueList.end(),
                                       [&](const dt_value_entry& kept)
                                       { return kept.path == entry.path && kept.set == entry.set; });
        if (same == m_SetAsideValueList.end())
            m_SetAsideValueList.push_back(std::move(entry));
        else
            *same = std::move(entry);
    }
    m_ValueList = std::move(m_SetAsideValueList);
    m_SetAsideEntryListIndex.clear();
    m_SetAsideValueList.clear();
    return std::exchange(m_SetAsideMarks, {});
}
