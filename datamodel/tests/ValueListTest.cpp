/*
 * Checks how the data model handles parameter values that exist once or in several numbered sets:
 * listing, dependency blocks, copying, saving and the way back to an entry list. Each test starts
 * from a small inline model and a parameter document generated from its defaults, so only the
 * test's own calls make a difference. A value is addressed by its path together with a set number,
 * "0" being the single set. Change records are shared state: SetParameter fills them,
 * SaveParameterFile takes them away, and RestoreUnsavedChanges brings back those taken by the last
 * save.
 */
#include "datamodel/CDataModelToHMI.h"

#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using ModelFixture::Checksummed;

// Both roots are named "root", so that a value's path is the same text in the model and the document.
constexpr std::string_view MODEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<root device="D" versionContent="1" multiSets="3" versionSyntax="9">
	<M type="sectionMDM">
		<Dev type="mdmDevice"/>
		<F type="mdm" installed="true" licenced="true">
			<Set type="sectionMultiSet" based="paraSet">
				<P type="integer" default="1" min="0" max="9">
					<Chk type="dependents" check="eq" with="1">
						<Then type="then">
							<A attRef="M/F/Set/Q@view" set="shown"/>
						</Then>
						<Else type="else">
							<A attRef="M/F/Set/Q@view" set="hidden"/>
						</Else>
					</Chk>
				</P>
				<Q type="integer" default="5" min="0" max="9"/>
				<Adapt type="float" localSet="true" default="1.00 2.00 3.00" min="0.00" max="9.00"/>
			</Set>
			<S type="sectionSingleSet" based="paraSet" setNo="0">
				<Both type="float" localSet="true" default="1.00 2.00" min="0.00" max="9.00">
					<Chk type="dependents" check="eq" with="1.00">
						<Then type="then">
							<A attRef="M/F/S/T@min" set="0.50"/>
						</Then>
					</Chk>
				</Both>
				<T type="float" default="1.00" min="0.00" max="9.00"/>
			</S>
		</F>
		<Off type="mdm" installed="false" licenced="true">
			<Set type="sectionMultiSet" based="paraSet">
				<Z type="integer" default="3"/>
			</Set>
		</Off>
		<Menu mode="menuTree">
			<Top type="root" setNo="0">
				<Common type="entryList">
					<ET type="entry" entryRef="M/F/S/T"/>
				</Common>
				<Set1 type="folder" setNo="1">
					<L type="entryList">
						<EQ type="entry" entryRef="M/F/Set/Q"/>
					</L>
				</Set1>
				<Set2 type="folder" setNo="2">
					<L type="entryList">
						<EQ type="entry" entryRef="M/F/Set/Q"/>
					</L>
				</Set2>
			</Top>
		</Menu>
	</M>
</root>
)";

// Derives from the model to reach its parameter document, which a test cannot change from outside.
class ValueListModel : public CDataModelToHMI
{
public:
    // Two comments after the root element leave no place for the checksum line.
    void SpoilDocumentEnd()
    {
        m_pParameterDocument->append_child(pug::node_comment).set_value("one");
        m_pParameterDocument->append_child(pug::node_comment).set_value("two");
    }
};

class ValueListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parameter document is generated from the loaded model, so the order is fixed. A
        // failed ASSERT in SetUp also keeps the test body from running on a half-prepared model.
        dt_load_result result;
        ASSERT_TRUE(m_Model.LoadDeviceModel(Checksummed(MODEL), result)) << result.text;
        ASSERT_TRUE(m_Model.GenerateParameterFile("test", "20240101 00:00:00", 1));
    }

    // The value of a path in one set, as the value list gives it.
    std::string Value(const std::string& path, int set)
    {
        std::vector<dt_value_entry> values;
        m_Model.GetAllValues(values, set);
        for (const dt_value_entry& entry : values)
            if (CDataModelToHMI::StripTrailingSlash(entry.path) == path)
                return entry.value;
        // A text that no value in these tests has, so that a path that is not found cannot pass
        // for an empty value.
        return "<missing>";
    }

    ValueListModel m_Model;
};

TEST_F(ValueListTest, AllValuesByModuleAndSet)
{
    std::vector<dt_value_entry> values;
    ASSERT_TRUE(m_Model.GetAllValues(values, 0));
    // Three sets of three values and the two single-set values; the module that is not installed is left out.
    EXPECT_EQ(values.size(), 11u);
    ASSERT_TRUE(m_Model.GetAllValues(values, 2));
    // These are P, Q and Adapt in document order; the single-set values are not part of set 2.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0], (dt_value_entry{"/root/M/F/Set/P/", "1", "2"}));
    EXPECT_EQ(values[2], (dt_value_entry{"/root/M/F/Set/Adapt/", "1.00 2.00 3.00", "2"}));
    // The model has three sets, so a request for the seventh fails.
    EXPECT_FALSE(m_Model.GetAllValues(values, 7));

    ASSERT_TRUE(m_Model.GetAllValuesWithoutSignature(values, true));
    // The three more than above are Z of the module that is not installed, once for each set.
    EXPECT_EQ(values.size(), 14u); // no signature mapping: everything, modules not checked
}

TEST_F(ValueListTest, AdaptiveOwnerUsesItsOwnSetNumber)
{
    // The multi-set owner P is evaluated first and ends on set 3; the adaptive owner that follows
    // changes the descriptor of its own set 0.
    dt_parameter_info descriptor;
    // Puts the descriptor of T into the cache before the blocks run, so that there is an entry
    // whose limit can change.
    ASSERT_TRUE(m_Model.GetParameter("/root/M/F/S/T", true, descriptor, "0", ""));
    m_Model.ApplyDependencies(false);
    ASSERT_TRUE(m_Model.GetCachedParameter("/root/M/F/S/T", "0", descriptor));
    // The owner holds "1.00 2.00" and its block compares with 1.00, so the first of its values
    // decides and the minimum goes from 0.00 to 0.50. With the set number left over from P, the
    // change would miss the descriptor of set 0. The model's own attribute keeps 0.00.
    EXPECT_EQ(descriptor.min, "0.50");
    EXPECT_EQ(m_Model.GetAttributeOfPath("/root/M/F/S/T", "min"), "0.00");
}

TEST_F(ValueListTest, MultiSetOwnerChangesEachSetWithItsOwnValue)
{
    // Evaluated with the defaults at loading, the block showed Q in the model itself.
    EXPECT_EQ(m_Model.GetAttributeOfPath("/root/M/F/Set/Q", "view"), "shown");
    // P is now 2 in set 2 only, so the comparison with 1 fails there and the else branch hides Q.
    // Sets 1 and 3 still hold the default 1 and show it.
    ASSERT_TRUE(m_Model.SetParameter("2", "/root/M/F/Set/P", "2", "", ""));
    m_Model.ApplyDependencies(false);
    for (const char* set : {"1", "2", "3"})
    {
        dt_parameter_info descriptor;
        ASSERT_TRUE(m_Model.GetCachedParameter("/root/M/F/Set/Q", set, descriptor)) << set;
        EXPECT_EQ(descriptor.view, std::string(set) == "2" ? "hidden" : "shown") << set;
    }
    // The attribute in the model is common to all sets; writing the result of set 2 there would
    // hide Q in the other two as well.
    EXPECT_EQ(m_Model.GetAttributeOfPath("/root/M/F/Set/Q", "view"), "shown");
}

TEST_F(ValueListTest, DescriptorRegistersTheViewsItsBlocksChange)
{
    dt_parameter_info descriptor;
    ASSERT_TRUE(m_Model.GetParameter("/root/M/F/Set/P", true, descriptor, "2", ""));
    // The key joins the path and the set number, and the view is the entry list below the menu
    // folder of that same set. The list of set 1 also refers to Q but must not appear here.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"/root/M/F/Set/Q@Set#2", {"/root/M/Menu/Top/Set2/L"}}};
    EXPECT_EQ(descriptor.dependentViews, expected);
    EXPECT_EQ(m_Model.GetKeyIndex().count("/root/M/F/Set/Q@Set#2"), 1u);
    // Q was never asked for itself: reading the descriptor of P also brought that of Q into the
    // cache, with the block's result already applied.
    ASSERT_TRUE(m_Model.GetCachedParameter("/root/M/F/Set/Q", "2", descriptor));
    EXPECT_EQ(descriptor.view, "shown");
}

TEST_F(ValueListTest, CopyWritesOnlyDifferingValuesOfTheSameSetPath)
{
    ASSERT_TRUE(m_Model.SetParameter("8", "/root/M/F/Set/Q", "2", "", ""));
    ASSERT_TRUE(m_Model.SetParameter("1.00 7.50 3.00", "/root/M/F/Set/Adapt", "2", "", ""));
    ASSERT_TRUE(m_Model.SetParameter("4", "/root/M/F/Set/P", "3", "", ""));
    // Three values differ: Q and Adapt in set 2, P in set 3. The source set may stand among the
    // targets and adds nothing to the count.
    EXPECT_EQ(m_Model.CopyParameterSet(1, {1, 2, 3}), 3);
    for (int set : {2, 3})
    {
        EXPECT_EQ(Value("/root/M/F/Set/P", set), "1") << set;
        EXPECT_EQ(Value("/root/M/F/Set/Q", set), "5") << set;
        EXPECT_EQ(Value("/root/M/F/Set/Adapt", set), "1.00 2.00 3.00") << set;
    }
    // After the first copy the sets are equal, so a second one writes nothing.
    EXPECT_EQ(m_Model.CopyParameterSet(1, {2, 3}), 0);
}

TEST_F(ValueListTest, CopyPairsValuesByPathWhenTheSetsDiffer)
{
    // Set 2 holds its values in another order and an extra one: by position P would be compared with
    // Q, found equal and left as it is.
    const std::string document = Checksummed(R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="parameterFile" versionSyntax="9" device="D" versionContent="1">
	<M>
		<F>
			<Set setNo="1">
				<P>1</P>
				<Q>5</Q>
			</Set>
			<Set setNo="2">
				<Q>1</Q>
				<P>9</P>
				<Extra>x</Extra>
			</Set>
		</F>
	</M>
</root>
)");
    std::string device;
    // The loaded document takes the place of the one generated in SetUp, so the values below are
    // those written out here.
    ASSERT_EQ(m_Model.LoadParameterFile(document, device).code, LoadCode::document_of_device);
    // P goes from 9 to 1 and Q from 1 to 5. Extra has no counterpart in set 1, so it is neither
    // counted nor removed.
    EXPECT_EQ(m_Model.CopyParameterSet(1, {2}), 2);
    EXPECT_EQ(Value("/root/M/F/Set/P", 2), "1");
    EXPECT_EQ(Value("/root/M/F/Set/Q", 2), "5");
    EXPECT_EQ(Value("/root/M/F/Set/Extra", 2), "x");
    EXPECT_EQ(Value("/root/M/F/Set/P", 1), "1");
}

TEST_F(ValueListTest, ChangedValuesAreListedAndKeptWhenTheSaveIsNotStored)
{
    dt_parameter_info descriptor;
    ASSERT_TRUE(m_Model.GetParameter("/root/M/F/Set/Q", true, descriptor, "2", ""));
    ASSERT_TRUE(m_Model.SetParameter("7", "/root/M/F/Set/Q", "2", "/root/M/Menu/Top/Set2/L", ""));
    // This change names no entry list, and it is listed among the changed values all the same.
    ASSERT_TRUE(m_Model.SetParameter("2.50", "/root/M/F/S/T", "0", "", ""));

    std::vector<dt_parameter_info> changed;
    ASSERT_TRUE(m_Model.GetParameterInfos(changed));
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].valuePath, "/root/M/F/Set/Q");
    EXPECT_EQ(changed[0].setNumber, "2");
    EXPECT_EQ(changed[0].value, "7");
    EXPECT_EQ(changed[1].valuePath, "/root/M/F/S/T");
    std::vector<dt_value_entry> keys;
    ASSERT_TRUE(m_Model.GetAllParameterKeys(keys));
    EXPECT_EQ(keys[0], (dt_value_entry{"/root/M/F/Set/Q", "7", "2"}));

    // Copies taken before the save, since saving empties both records; the restored ones are
    // compared with them.
    const auto entryLists = m_Model.GetEntryListIndex();
    const auto valueList = m_Model.GetValueList();
    std::string text;
    // The records and marks go as soon as the text is produced, before the caller has stored it.
    // That is why a caller whose write fails needs the restore below.
    ASSERT_TRUE(m_Model.SaveParameterFile(text, "Q", "T"));
    EXPECT_TRUE(m_Model.GetEntryListIndex().empty());
    EXPECT_TRUE(m_Model.GetValueList().empty());
    ASSERT_TRUE(m_Model.GetCachedParameter("/root/M/F/Set/Q", "2", descriptor));
    EXPECT_FALSE(descriptor.changed);

    // The caller could not store the text: the records and marks come back.
    m_Model.RestoreUnsavedChanges();
    EXPECT_EQ(m_Model.GetEntryListIndex(), entryLists);
    EXPECT_EQ(m_Model.GetValueList(), valueList);
    ASSERT_TRUE(m_Model.GetCachedParameter("/root/M/F/Set/Q", "2", descriptor));
    EXPECT_TRUE(descriptor.changed);
    ASSERT_TRUE(m_Model.GetParameterInfos(changed));
    EXPECT_EQ(changed.size(), 2u);

    // Stored: a later restore has nothing to put back.
    ASSERT_TRUE(m_Model.SaveParameterFile(text, "Q", "T"));
    // Each save keeps only the records it took itself. This one finds nothing changed, so what the
    // save before it had kept is replaced by empty records.
    ASSERT_TRUE(m_Model.SaveParameterFile(text, "Q", "T"));
    m_Model.RestoreUnsavedChanges();
    EXPECT_TRUE(m_Model.GetEntryListIndex().empty());
    EXPECT_TRUE(m_Model.GetValueList().empty());
}

TEST_F(ValueListTest, ASaveThatCannotWriteItsTextKeepsTheChanges)
{
    dt_parameter_info descriptor;
    ASSERT_TRUE(m_Model.GetParameter("/root/M/F/Set/Q", true, descriptor, "2", ""));
    ASSERT_TRUE(m_Model.SetParameter("7", "/root/M/F/Set/Q", "2", "/root/M/Menu/Top/Set2/L", ""));
    const auto entryLists = m_Model.GetEntryListIndex();
    m_Model.SpoilDocumentEnd();
    // A failed save has to empty the output, so that a caller who misses the result does not store
    // an older text as the new one.
    std::string text = "old";
    EXPECT_FALSE(m_Model.SaveParameterFile(text, "Q", "T"));
    EXPECT_TRUE(text.empty());
    // Here the records stay without a restore: they may only be taken away once the text has been
    // written.
    EXPECT_EQ(m_Model.GetEntryListIndex(), entryLists);
    ASSERT_TRUE(m_Model.GetCachedParameter("/root/M/F/Set/Q", "2", descriptor));
    EXPECT_TRUE(descriptor.changed);
}

TEST_F(ValueListTest, EntryListOfAValuePerSet)
{
    const pug::xml_node modelRoot = m_Model.GetModelRoot();
    const pug::xml_node parameterRoot = m_Model.GetParameterRoot();
    std::string path;
    // The set number picks the menu folder, and a trailing slash on the path makes no difference.
    EXPECT_EQ(m_Model.FindEntryListPath(path, modelRoot, parameterRoot, "/root/M/F/Set/Q/", "2"),
              "/root/M/Menu/Top/Set2/L");
    // Set "0" does not match a folder of this multi-set value; the first list that refers to it is
    // given, here that of set 1.
    EXPECT_EQ(m_Model.FindEntryListPath(path, modelRoot, parameterRoot, "/root/M/F/Set/Q", "0"),
              "/root/M/Menu/Top/Set1/L");
    // No folder belongs to set 5, and the root is no value with an entry; both give an empty path.
    EXPECT_EQ(m_Model.FindEntryListPath(path, modelRoot, parameterRoot, "/root/M/F/Set/Q", "5"), "");
    EXPECT_EQ(m_Model.FindEntryListPath(path, modelRoot, parameterRoot, "/root/", "0"), "");

    // The failed call clears the text it was given, so a caller cannot take the old content for a
    // result.
    std::string text = "unchanged";
    EXPECT_FALSE(m_Model.GetConvertOnceNA("/root/M/F/S/T", text));
    EXPECT_EQ(text, "");
}

} // namespace
