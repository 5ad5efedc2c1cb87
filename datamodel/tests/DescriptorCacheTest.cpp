#include "datamodel/CDescriptorCache.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string KeyOf(int i)
{
    return "/root/MDM/Function" + std::to_string(i % 97) + "/Setting" + std::to_string(i) + "@Set#" +
           std::to_string(i % 4);
}

TEST(DescriptorCacheTest, EntriesStayWhereTheyAreWhileOthersJoin)
{
    CDescriptorCache cache;
    EXPECT_EQ(cache.Find(KeyOf(0)), nullptr);
    dt_parameter_info& first = cache.Emplace(KeyOf(0));
    first.shortText = "first";
    // Enough keys to grow the table several times; each keeps its own entry.
    for (int i = 1; i < 5000; ++i)
        cache.Emplace(KeyOf(i)).localId = std::to_string(i);
    EXPECT_EQ(cache.Find(KeyOf(0)), &first);
    EXPECT_EQ(first.shortText, "first");
    EXPECT_EQ(&cache.Emplace(KeyOf(0)), &first);
    for (int i = 1; i < 5000; ++i)
    {
        const dt_parameter_info* entry = cache.Find(KeyOf(i));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->localId, std::to_string(i));
    }
    // A key is found only whole.
    EXPECT_EQ(cache.Find("/root/MDM/Function1/Setting1@Set#"), nullptr);
    EXPECT_EQ(cache.Find(""), nullptr);

    cache.Clear();
    EXPECT_EQ(cache.Find(KeyOf(0)), nullptr);
    EXPECT_EQ(cache.Find(KeyOf(4999)), nullptr);
    EXPECT_TRUE(cache.Emplace(KeyOf(7)).localId.empty());
    EXPECT_NE(cache.Find(KeyOf(7)), nullptr);
}

TEST(DescriptorCacheTest, AClearedCacheHandsOutItsEntriesEmptyForOtherKeys)
{
    CDescriptorCache cache;
    const std::string longText(200, 'x');
    for (int i = 0; i < 300; ++i)
    {
        dt_parameter_info& d = cache.Emplace(KeyOf(i));
        d.shortText = longText;
        d.modelPath = KeyOf(i);
        d.changed = true;
        d.decimals = 3;
        d.ddiAll.push_back({"/a", "1", "2"});
        d.selection.items.push_back({});
        d.dependentViews["/b"].push_back("view");
    }
    for (int round = 0; round < 2; ++round)
    {
        if (round == 0)
            cache.Clear();
        else
            cache.Release();
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ(cache.Find(KeyOf(i)), nullptr) << i;
        // New keys, some of them those of before.
        for (int i = 150; i < 600; ++i)
        {
            SCOPED_TRACE(i);
            const dt_parameter_info& d = cache.Emplace(KeyOf(i));
            EXPECT_TRUE(d.shortText.empty());
            EXPECT_TRUE(d.modelPath.empty());
            EXPECT_FALSE(d.changed);
            EXPECT_EQ(d.decimals, 0);
            EXPECT_TRUE(d.ddiAll.empty());
            EXPECT_TRUE(d.selection.items.empty());
            EXPECT_TRUE(d.dependentViews.empty());
            EXPECT_EQ(cache.Find(KeyOf(i)), &d);
        }
        EXPECT_EQ(cache.Find(KeyOf(149)), nullptr);
    }
}

} // namespace
