/*
 * Checks two promises of a store that keeps descriptors by key: an entry keeps its address while
 * other keys join or its own key is inserted again, and an entry made after the store was emptied
 * shows nothing of an earlier one. Insert returns a reference to the stored entry, and Find
 * returns the address of that same entry, or null for an unknown key.
 */
#include "datamodel/CDescriptorCache.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Keys differ by the setting number alone; function and set numbers repeat, so many keys are
// nearly alike. KeyOf(100) is /root/MDM/Function3/Setting100@Set#0.
std::string KeyOf(int i)
{
    return "/root/MDM/Function" + std::to_string(i % 97) + "/Setting" + std::to_string(i) + "@Set#" +
           std::to_string(i % 4);
}

dt_parameter_info WithLocalId(std::string localId)
{
    dt_parameter_info d;
    d.localId = std::move(localId);
    return d;
}

TEST(DescriptorCacheTest, EntriesStayWhereTheyAreWhileOthersJoin)
{
    CDescriptorCache cache;
    EXPECT_EQ(cache.Find(KeyOf(0)), nullptr);
    dt_parameter_info& first = cache.Insert(KeyOf(0), WithLocalId("first"));
    // Enough keys to grow the table several times; each keeps its own entry.
    for (int i = 1; i < 5000; ++i)
        cache.Insert(KeyOf(i), WithLocalId(std::to_string(i)));
    // Compares addresses, not contents: the reference taken before the other 4999 inserts must
    // still name the stored entry.
    EXPECT_EQ(cache.Find(KeyOf(0)), &first);
    EXPECT_EQ(first.localId, "first");
    // A key inserted again keeps its entry and takes the new descriptor.
    EXPECT_EQ(&cache.Insert(KeyOf(0), WithLocalId("again")), &first);
    EXPECT_EQ(first.localId, "again");
    for (int i = 1; i < 5000; ++i)
    {
        const dt_parameter_info* entry = cache.Find(KeyOf(i));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->localId, std::to_string(i));
    }
    // A key is found only whole.
    EXPECT_EQ(cache.Find("/root/MDM/Function1/Setting1@Set#"), nullptr);
    EXPECT_EQ(cache.Find(""), nullptr);
}

TEST(DescriptorCacheTest, AClearedCacheHoldsOnlyWhatIsInsertedAfter)
{
    CDescriptorCache cache;
    // Fills text, flag, number, list and map fields, so that a value left over in a reused entry
    // would show below.
    dt_parameter_info full;
    full.shortText = std::string(200, 'x');
    full.changed = true;
    full.decimals = 3;
    full.ddiAll.push_back({"/a", "1", "2"});
    full.selection.items.push_back({});
    full.dependentViews["/b"].push_back("view");
    for (int i = 0; i < 300; ++i)
    {
        full.modelPath = KeyOf(i);
        cache.Insert(KeyOf(i), full);
    }
    // The first round empties the full descriptors with Clear; the second empties with Release
    // what the first round inserted, keys 150 to 599.
    for (int round = 0; round < 2; ++round)
    {
        if (round == 0)
            cache.Clear();
        else
            cache.Release();
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ(cache.Find(KeyOf(i)), nullptr) << i;
        // New keys, some of them those of before: each entry is the copy it was given.
        for (int i = 150; i < 600; ++i)
        {
            SCOPED_TRACE(i);
            const dt_parameter_info& d = cache.Insert(KeyOf(i), WithLocalId(std::to_string(i)));
            EXPECT_EQ(d.localId, std::to_string(i));
            EXPECT_TRUE(d.shortText.empty());
            EXPECT_TRUE(d.modelPath.empty());
            EXPECT_FALSE(d.changed);
            EXPECT_EQ(d.decimals, 0);
            EXPECT_TRUE(d.ddiAll.empty());
            EXPECT_TRUE(d.selection.items.empty());
            EXPECT_TRUE(d.dependentViews.empty());
            EXPECT_EQ(cache.Find(KeyOf(i)), &d);
        }
        // Key 149 was stored before the first emptying and lies just below the new range, so it
        // must stay unknown.
        EXPECT_EQ(cache.Find(KeyOf(149)), nullptr);
    }
}

} // namespace
