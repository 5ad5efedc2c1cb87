/*
 * Records edits of a hive as a list and replays them onto a tree. The setters for texts check
 * these, Set checks path and name, and only what passes is appended, so ApplyTo needs no checks of
 * its own. Order counts: a value set before its key is deleted is gone afterwards, while one set
 * later brings the key back.
 */
#include "platform/RegistryChanges.h"

#include <algorithm>

bool CRegistryChanges::CreateKey(const std::string& path)
{
    if (!CRegistryTree::IsValidPath(path))
        return false;
    m_Changes.push_back({path, std::nullopt});
    return true;
}

// An empty path is accepted and recorded, but the tree then deletes nothing, as the root cannot be
// removed.
bool CRegistryChanges::DeleteKey(const std::string& path)
{
    if (!CRegistryTree::IsValidPath(path))
        return false;
    m_Changes.push_back({path, std::nullopt, true});
    return true;
}

bool CRegistryChanges::Set(const std::string& path, dt_registry_value value)
{
    if (!CRegistryTree::IsValidPath(path) || !CRegistryTree::IsValidValueName(value.name))
        return false;
    m_Changes.push_back({path, std::move(value)});
    return true;
}

bool CRegistryChanges::SetString(const std::string& path, const std::string& name, const std::string& text)
{
    if (!CRegistryTree::IsValidText(text))
        return false;
    dt_registry_value value;
    value.name = name;
    value.type = RegistryType::string;
    value.text = text;
    return Set(path, std::move(value));
}

bool CRegistryChanges::SetDword(const std::string& path, const std::string& name, std::uint32_t number)
{
    dt_registry_value value;
    value.name = name;
    value.type = RegistryType::dword;
    value.number = number;
    return Set(path, std::move(value));
}

bool CRegistryChanges::SetBinary(const std::string& path, const std::string& name,
                                 std::vector<std::uint8_t> bytes)
{
    dt_registry_value value;
    value.name = name;
    value.type = RegistryType::binary;
    value.bytes = std::move(bytes);
    return Set(path, std::move(value));
}

bool CRegistryChanges::SetMultiString(const std::string& path, const std::string& name,
                                      std::vector<std::string> strings)
{
    // One bad string refuses the whole list; an empty list passes and is stored as such.
    if (!std::all_of(strings.begin(), strings.end(), CRegistryTree::IsValidText))
        return false;
    dt_registry_value value;
    value.name = name;
    value.type = RegistryType::multi_string;
    value.strings = std::move(strings);
    return Set(path, std::move(value));
}

void CRegistryChanges::ApplyTo(CRegistryTree& tree) const
{
    for (const dt_change& change : m_Changes)
    {
        // Deletion is tested first because it carries no value either and would otherwise end up
        // in CreateKey.
        if (change.deleteKey)
            tree.DeleteKey(change.path);
        else if (change.value)
            tree.SetValue(change.path, *change.value);
        else
            tree.CreateKey(change.path);
    }
}
