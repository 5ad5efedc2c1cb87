/*
 * Exercises the record of changed list entries and values through its three ways of use: plain
 * recording, setting aside and putting back around a save, and snapshot with restore. The tests
 * compare the complete lists, so a stray or doubled record fails them too.
 */
#include "datamodel/CChangeRecords.h"

#include <gtest/gtest.h>

namespace
{

using Lists = CChangeRecords::dt_path_lists;
using Values = std::vector<dt_value_entry>;

TEST(ChangeRecords, EachPathOncePerListAndTheLastValuePerPathAndSet)
{
    CChangeRecords records;
    EXPECT_TRUE(records.HasNoChanges());
    records.RecordInEntryList("/M/List", "/M/A");
    records.RecordInEntryList("/M/List", "/M/A");
    records.RecordInEntryList("/M/Other", "/M/A");
    records.RecordValue("1", "/M/B", "1");
    records.RecordValue("2", "/M/B", "2");
    // Replaces the value of path and set "1" but leaves set "2" alone. RecordValue takes the value
    // first, while the entries compared below hold path, value, set.
    records.RecordValue("3", "/M/B", "1");
    EXPECT_FALSE(records.HasNoChanges());
    EXPECT_EQ(records.GetEntryListIndex(), (Lists{{"/M/List", {"/M/A"}}, {"/M/Other", {"/M/A"}}}));
    EXPECT_EQ(records.GetValueList(), (Values{{"/M/B", "3", "1"}, {"/M/B", "2", "2"}}));
}

TEST(ChangeRecords, PuttingBackKeepsWhatWasRecordedSinceTheSave)
{
    CChangeRecords records;
    records.RecordInEntryList("/M/List", "/M/A");
    records.RecordValue("old", "/M/B", "1");
    records.RecordValue("kept", "/M/C", "0");
    dt_parameter_info marked;
    marked.modelPath = "/M/A";
    records.SetAside({marked});
    EXPECT_TRUE(records.HasNoChanges());

    records.RecordInEntryList("/M/List", "/M/D");
    records.RecordInEntryList("/M/List", "/M/A");
    records.RecordValue("new", "/M/B", "1");
    // Merges what was set aside into the newer records: "/M/A" is in both and appears once, "new"
    // wins over "old", and "kept" returns because nothing replaced it. The marks come back to the
    // caller.
    const std::vector<dt_parameter_info> marks = records.PutBackSetAside();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front().modelPath, "/M/A");
    EXPECT_EQ(records.GetEntryListIndex(), (Lists{{"/M/List", {"/M/A", "/M/D"}}}));
    EXPECT_EQ(records.GetValueList(), (Values{{"/M/B", "new", "1"}, {"/M/C", "kept", "0"}}));

    // Nothing is set aside twice.
    EXPECT_TRUE(records.PutBackSetAside().empty());
    EXPECT_EQ(records.GetValueList().size(), 2u);
}

TEST(ChangeRecords, ASnapshotPutsTheValueRecordsBack)
{
    CChangeRecords records;
    records.RecordValue("1", "/M/B", "1");
    CChangeRecords::dt_snapshot snapshot = records.Snapshot();
    records.RecordValue("2", "/M/B", "1");
    records.RecordInEntryList("/M/List", "/M/A");
    // Restoring also drops the list entry recorded after the snapshot, not just the newer value.
    records.Restore(std::move(snapshot));
    EXPECT_TRUE(records.GetEntryListIndex().empty());
    EXPECT_EQ(records.GetValueList(), (Values{{"/M/B", "1", "1"}}));
}

} // namespace
