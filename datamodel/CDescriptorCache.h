#pragma once

// The descriptors the model has built, by value key (CDataModelToHMI::MakeValueKey). An entry stays
// where it is until the cache is cleared, so that a descriptor being built may hold its entry while
// the descriptors of its check blocks and switches join the cache.
//
// A cleared cache keeps its entries for the descriptors that follow: the model clears it after each
// load and fills it again at once, and a kept entry takes a copy into the room its texts had.

#include "datamodel/DataModelTypes.h"

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

class CDescriptorCache
{
public:
    CDescriptorCache() = default;
    CDescriptorCache(const CDescriptorCache&) = delete;
    CDescriptorCache& operator=(const CDescriptorCache&) = delete;
    ~CDescriptorCache();

    // The entry of a key; null when there is none.
    dt_parameter_info* Find(std::string_view key);
    const dt_parameter_info* Find(std::string_view key) const;
    // A copy of descriptor as the entry of a key, in place of any entry the key has.
    dt_parameter_info& Insert(std::string_view key, const dt_parameter_info& descriptor);
    // Drops every descriptor; their entries are kept for the next ones.
    void Clear();
    // Drops every descriptor and frees their entries, for a model that goes.
    void Release();

private:
    struct dt_entry
    {
        std::string key;
        dt_parameter_info descriptor;
    };
    // An open-addressed table of a power of two slots, at most half of them used. The hash in the
    // slot spares a lookup the entry itself, which lies elsewhere, for every key it is not.
    struct dt_slot
    {
        std::size_t hash = 0;
        dt_entry* entry = nullptr;
    };

    std::size_t SlotOf(std::string_view key, std::size_t hash) const;
    void Grow();

    std::vector<dt_slot> m_Slots;
    std::size_t m_Used = 0;
    // Every entry in the order it was made: the first m_Used hold the descriptors, the rest are
    // kept from before the last Clear and are taken again in that order.
    std::vector<dt_entry*> m_Entries;
    // A descriptor is over a kilobyte: the entries come from a pool of their own, where the general
    // heap would tidy its small free blocks for each one. Made with the first entry, since the
    // short-lived helper models never fill their caches.
    std::unique_ptr<std::pmr::unsynchronized_pool_resource> m_Pool;
};
