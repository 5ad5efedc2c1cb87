/*
 * Stores descriptors in a hash table whose slots point to entries that never move. Insert is the
 * only way in: it grows the table first, then takes the slot that SlotOf finds and fills a kept or
 * a new entry. Clear empties the slots but keeps the entries for later inserts, while Release,
 * also run by the destructor, destroys them.
 */
#include "datamodel/CDescriptorCache.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <utility>

CDescriptorCache::~CDescriptorCache()
{
    Release();
}

std::size_t CDescriptorCache::SlotOf(std::string_view key, std::size_t hash) const
{
    // The table must not be empty, and its size is a power of two, so the mask replaces a
    // division: with 16 slots, hash 35 starts at slot 3, goes on to 4 if another key is there, and
    // wraps from 15 to 0. At least one free slot is needed for the search to end.
    const std::size_t mask = m_Slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_Slots[i].entry != nullptr && (m_Slots[i].hash != hash || m_Slots[i].entry->key != key))
        i = (i + 1) & mask;
    return i;
}

dt_parameter_info* CDescriptorCache::Find(std::string_view key)
{
    return const_cast<dt_parameter_info*>(std::as_const(*this).Find(key));
}

const dt_parameter_info* CDescriptorCache::Find(std::string_view key) const
{
    if (m_Used == 0)
        return nullptr;
    const dt_entry* entry = m_Slots[SlotOf(key, std::hash<std::string_view>()(key))].entry;
    return entry == nullptr ? nullptr : &entry->descriptor;
}

dt_parameter_info& CDescriptorCache::Insert(std::string_view key, const dt_parameter_info& descriptor)
{
    // Eight entries fit into 16 slots; the ninth gives 18 > 16 and doubles the table. This must
    // come before the slot reference is taken, since growing replaces the slots.
    if (2 * (m_Used + 1) > m_Slots.size())
        Grow();
    const std::size_t hash = std::hash<std::string_view>()(key);
    dt_slot& slot = m_Slots[SlotOf(key, hash)];
    if (slot.entry != nullptr)
    {
        slot.entry->descriptor = descriptor;
        return slot.entry->descriptor;
    }
    dt_entry* entry = nullptr;
    if (m_Used < m_Entries.size())
    {
        // A kept entry takes the copy into the room of its texts. Whatever it held before is
        // overwritten whole, even by a copy that failed halfway.
        entry = m_Entries[m_Used];
        entry->key.assign(key);
        entry->descriptor = descriptor;
    }
    else
    {
        if (!m_Pool)
            m_Pool = std::make_unique<std::pmr::unsynchronized_pool_resource>();
        // Room for the entry first, so that it is listed once it is made.
        if (m_Entries.size() == m_Entries.capacity())
            m_Entries.reserve(std::max<std::size_t>(64, 2 * m_Entries.size()));
        std::pmr::polymorphic_allocator<dt_entry> allocator(m_Pool.get());
        entry = allocator.allocate(1);
        try
        {
            ::new (static_cast<void*>(entry)) dt_entry{std::string(key), descriptor};
        }
        catch (...)
        {
            allocator.deallocate(entry, 1);
            throw;
        }
        m_Entries.push_back(entry);
    }
    // Set only after the copy has succeeded, so a copy that throws leaves no slot pointing to a
    // half-filled entry.
    slot = {hash, entry};
    ++m_Used;
    return slot.entry->descriptor;
}

void CDescriptorCache::Grow()
{
    std::vector<dt_slot> old(std::max<std::size_t>(16, 2 * m_Slots.size()));
    old.swap(m_Slots);
    const std::size_t mask = m_Slots.size() - 1;
    for (const dt_slot& slot : old)
    {
        if (slot.entry == nullptr)
            continue;
        // The keys are known to differ, so a free slot is all that is searched for.
        std::size_t i = slot.hash & mask;
        while (m_Slots[i].entry != nullptr)
            i = (i + 1) & mask;
        m_Slots[i] = slot;
    }
}

void CDescriptorCache::Clear()
{
    if (m_Used == 0)
        return;
    std::fill(m_Slots.begin(), m_Slots.end(), dt_slot());
    m_Used = 0;
}

void CDescriptorCache::Release()
{
    Clear();
    if (m_Entries.empty())
        return;
    std::pmr::polymorphic_allocator<dt_entry> allocator(m_Pool.get());
    for (dt_entry* entry : m_Entries)
    {
        std::destroy_at(entry);
        allocator.deallocate(entry, 1);
    }
    m_Entries.clear();
    m_Entries.shrink_to_fit();
}
