/*
 * Tests three pieces of logic on parameter sets: comparing two sets of one model, copying a set to
 * others, and comparing a model with a second one that plays the file. MODEL is the device
 * description behind them; MakeModel turns it into a model with default values, and a test then
 * changes single values with Set or loads a whole parameter document when the order or presence of
 * elements matters. CompareLists::PairByKey, which matches entries by key and not by position, is
 * also tested on its own. Values taken over from a file are collected first and reach the model
 * with ApplyPending.
 */
#include "dialogs/CParameterCompareLogic.h"

#include "datamodel/CDataModelToHMI.h"

#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using ModelFixture::Checksummed;

// Four sets of a number, a two-number value, a text and a hidden number, and a single-set value;
// the menu reaches the set values through a folder per set.
constexpr std::string_view MODEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<root device="D" versionContent="1" multiSets="4" versionSyntax="9">
	<M type="sectionMDM">
		<Dev type="mdmDevice"/>
		<F type="mdm" installed="true" licenced="true" shortText="Stage">
			<Set type="sectionMultiSet" based="paraSet">
				<Pick type="float" default="5" min="0" max="9000" shortText="Pickup"/>
				<Pair type="float" default="1 2" shortText="Pair"/>
				<Name type="string" default="x" shortText="Name"/>
				<Secret type="integer" default="1" view="hidden" shortText="Secret"/>
			</Set>
			<S type="sectionSingleSet" based="paraSet" setNo="0">
				<T type="float" default="1.00" min="0.00" max="9.00" shortText="Time"/>
			</S>
		</F>
		<Menu mode="menuTree">
			<Top type="root" setNo="0" shortText="Top">
				<Common type="entryList" shortText="Common">
					<ET type="entry" entryRef="M/F/S/T"/>
				</Common>
				<Set1 type="folder" setNo="1" shortText="Set 1">
					<Prot type="folder" shortText="Protection">
						<L type="entryList" shortText="Stage values">
							<EP type="entry" entryRef="M/F/Set/Pick"/>
							<EA type="entry" entryRef="M/F/Set/Pair"/>
							<EN type="entry" entryRef="M/F/Set/Name"/>
							<ES type="entry" entryRef="M/F/Set/Secret"/>
						</L>
					</Prot>
				</Set1>
				<Set2 type="folder" setNo="2" shortText="Set 2">
					<Prot type="folder" shortText="Protection">
						<L type="entryList" shortText="Stage values">
							<EP type="entry" entryRef="M/F/Set/Pick"/>
							<EA type="entry" entryRef="M/F/Set/Pair"/>
							<EN type="entry" entryRef="M/F/Set/Name"/>
							<ES type="entry" entryRef="M/F/Set/Secret"/>
						</L>
					</Prot>
				</Set2>
				<Set3 type="folder" setNo="3" shortText="Set 3">
					<Prot type="folder" shortText="Protection">
						<L type="entryList" shortText="Stage values">
							<EP type="entry" entryRef="M/F/Set/Pick"/>
							<EA type="entry" entryRef="M/F/Set/Pair"/>
							<EN type="entry" entryRef="M/F/Set/Name"/>
							<ES type="entry" entryRef="M/F/Set/Secret"/>
						</L>
					</Prot>
				</Set3>
				<Set4 type="folder" setNo="4" shortText="Set 4">
					<Prot type="folder" shortText="Protection">
						<L type="entryList" shortText="Stage values">
							<EP type="entry" entryRef="M/F/Set/Pick"/>
							<EA type="entry" entryRef="M/F/Set/Pair"/>
							<EN type="entry" entryRef="M/F/Set/Name"/>
							<ES type="entry" entryRef="M/F/Set/Secret"/>
						</L>
					</Prot>
				</Set4>
			</Top>
		</Menu>
	</M>
</root>
)";

// One path stands for a value in all four sets, so it identifies a value just together with a set
// number.
constexpr const char* PICK = "/root/M/F/Set/Pick";
constexpr const char* PAIR = "/root/M/F/Set/Pair";
constexpr const char* NAME = "/root/M/F/Set/Name";
constexpr const char* SECRET = "/root/M/F/Set/Secret";
constexpr const char* TIME = "/root/M/F/S/T";

// GenerateParameterFile fills in the defaults, so each set starts with Pick 5, Pair "1 2", Name x
// and Secret 1. The return type is void because gtest's ASSERT macros return from the function; a
// failure here does not by itself stop the calling test.
void MakeModel(CDataModelToHMI& model, std::string_view text = MODEL)
{
    dt_load_result result;
    ASSERT_TRUE(model.LoadDeviceModel(Checksummed(text), result)) << result.text;
    ASSERT_TRUE(model.GenerateParameterFile("test", "20240101 00:00:00", 1));
}

// Takes path, set, value, while SetParameter wants the value first; all are strings, so a swap
// would compile.
void Set(CDataModelToHMI& model, const char* path, const char* set, const char* value)
{
    ASSERT_TRUE(model.SetParameter(value, path, set, "", "")) << path << " " << set << " " << value;
}

class ParameterCompareTest : public ::testing::Test
{
protected:
    void SetUp() override { MakeModel(m_Model); }

    CDataModelToHMI m_Model;
};

TEST_F(ParameterCompareTest, SetsAreComparedByTheValueType)
{
    struct dt_case
    {
        const char* path;
        const char* first;
        const char* second;
        bool serviceInfo;
        bool listed;
    };
    // Numbers are equal by value, so 5 and 5.000 are listed just with the service information,
    // when the notation counts too. A pair is compared number by number, and a third number makes
    // a difference even when it is 0. Text is compared as it stands: 1.0 and 1.00 differ in Name.
    const dt_case cases[] = {
        {PICK, "5", "5.000", false, false},     {PICK, "5", "5.000", true, true},
        {PAIR, "1 2", "1.0 2.0", false, false}, {PAIR, "1 2", "1 2 0", false, true},
        {NAME, "", "x", false, true},           {NAME, "1.0", "1.00", false, true},
        {PICK, "5", "5", true, false},
    };
    for (const dt_case& c : cases)
    {
        // A model per case, so a value set by one case cannot add a row to the next.
        CDataModelToHMI model;
        MakeModel(model);
        Set(model, c.path, "1", c.first);
        Set(model, c.path, "2", c.second);
        CCompareParameterSetsLogic logic(model, 0);
        logic.Compare(1, 2, c.serviceInfo);
        SCOPED_TRACE(std::string(c.path) + " " + c.first + " / " + c.second);
        ASSERT_EQ(logic.GetCount(), c.listed ? 1 : 0);
        if (c.listed)
        {
            // The expected name is picked by comparing pointers, which works because the cases
            // hold the very constants named here.
            EXPECT_NE(logic.GetRows()[0].name.find(c.path == NAME   ? "Name]"
                                                   : c.path == PAIR ? "Pair]"
                                                                    : "Pick]"),
                      std::string::npos)
                << logic.GetRows()[0].name;
        }
    }
}

TEST_F(ParameterCompareTest, HeadingsNameTheSetsInTheirOrder)
{
    Set(m_Model, PICK, "2", "7");
    // The constructor takes a set number and the preselection is an index from 0, so set 3 gives
    // 2; with 0, as further below, nothing is preselected and the index is -1.
    CCompareParameterSetsLogic logic(m_Model, 3);
    EXPECT_EQ(logic.GetPreselectedIndex(), 2);
    EXPECT_EQ(logic.GetSetCount(), 4);
    // Compared backwards to show that the columns follow the arguments: the 7 of set 2 comes
    // first, the default 5 of set 1 second.
    logic.Compare(2, 1, false);
    EXPECT_EQ(logic.GetHeadings(),
              (std::vector<std::string>{"Name", "Value (Parameter Set 2)", "Value (Parameter Set 1)"}));
    ASSERT_EQ(logic.GetCount(), 1);
    // The elements between the set's folder and the value, then the value's name.
    EXPECT_EQ(logic.GetRows()[0].name, "[Prot]/[L]/[Pick]");
    // Checking just the first character leaves open what follows the number in the displayed text.
    EXPECT_EQ(logic.GetRows()[0].first.substr(0, 1), "7");
    EXPECT_EQ(logic.GetRows()[0].second.substr(0, 1), "5");

    const std::vector<dt_print_data> lines = logic.GetPrintLines("Compare Parameter Sets");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].lineKind, dt_print_data::LINE_COLUMN_TITLES);
    EXPECT_EQ(lines[0].columnCount, 3);
    EXPECT_EQ(lines[0].title, "Compare Parameter Sets");
    EXPECT_EQ(lines[0].cells, logic.GetHeadings());
    EXPECT_EQ(lines[1].lineKind, dt_print_data::LINE_DATA);
    EXPECT_EQ(lines[1].cells[0], logic.GetRows()[0].name);

    EXPECT_EQ(CCompareParameterSetsLogic(m_Model, 0).GetPreselectedIndex(), -1);
    // CanCompare needs two different indices from 0 up; -1 means no selection.
    EXPECT_FALSE(CCompareParameterSetsLogic::CanCompare(1, 1));
    EXPECT_FALSE(CCompareParameterSetsLogic::CanCompare(0, -1));
    EXPECT_TRUE(CCompareParameterSetsLogic::CanCompare(0, 3));
    EXPECT_EQ(CompareLists::GetSetNames(2), (std::vector<std::string>{"Parameter Set 1", "Parameter Set 2"}));
}

TEST_F(ParameterCompareTest, SetsWithAnotherOrderOrAnExtraValueArePairedByPath)
{
    // Set 2 holds its values in another order, one less and one more: by position every value
    // would be listed, or a read would run past set 2.
    const std::string document = Checksummed(R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="parameterFile" versionSyntax="9" device="D" versionContent="1">
	<M>
		<F>
			<Set setNo="1"><Pick>5</Pick><Pair>1 2</Pair><Name>x</Name><Secret>1</Secret></Set>
			<Set setNo="2"><Name>x</Name><Pick>6</Pick><Extra>e</Extra></Set>
			<Set setNo="3"><Pick>5</Pick><Pair>1 2</Pair><Name>x</Name><Secret>1</Secret></Set>
			<Set setNo="4"><Pick>5</Pick><Pair>1 2</Pair><Name>x</Name><Secret>1</Secret></Set>
		</F>
	</M>
</root>
)");
    std::string device;
    ASSERT_EQ(m_Model.LoadParameterFile(document, device).code, LoadCode::document_of_device);
    CCompareParameterSetsLogic logic(m_Model, 1);
    // Rows follow set 1: Pick 5 against 6, then Pair and Secret without a partner. Name is equal
    // in both and yields no row, although it stands at another position.
    logic.Compare(1, 2, true);
    // Pick differs; Pair and Secret only set 1 holds (against empty), then what only set 2 holds.
    ASSERT_GE(logic.GetCount(), 3);
    EXPECT_EQ(logic.GetRows()[0].first.substr(0, 1), "5");
    EXPECT_EQ(logic.GetRows()[0].second.substr(0, 1), "6");
    EXPECT_TRUE(logic.GetRows()[1].second.empty());
    EXPECT_TRUE(logic.GetRows()[2].second.empty());
}

// The result has one place for each entry of the first list, holding the index of its partner in
// the second or NO_PARTNER. For {a, b, a, a} against {b, a, a}, the first a takes index 1, b index
// 0, the second a index 2, and the third finds none left.
TEST(ParameterComparePairing, EntriesPairByKeyTheNthWithTheNth)
{
    struct dt_case
    {
        const char* name;
        std::vector<dt_value_entry> first;
        std::vector<dt_value_entry> second;
        // When true the set belongs to the key; when false, a of set 1 pairs with a2 of set 2, as
        // comparing two sets requires.
        bool bySet;
        std::vector<std::size_t> partners;
    };
    constexpr std::size_t NONE = CompareLists::NO_PARTNER;
    const dt_value_entry a{"/r/A/", "1", "1"}, b{"/r/B/", "1", "1"}, c{"/r/C/", "1", "1"};
    // An element without text has no slash at the end of its path, and the pairing must not depend
    // on that.
    const dt_value_entry emptyA{"/r/A", "", "1"}, a2{"/r/A/", "1", "2"};
    const dt_case cases[] = {
        {"same order", {a, b, c}, {a, b, c}, true, {0, 1, 2}},
        {"an empty element pairs with its text", {emptyA, b}, {a, b}, true, {0, 1}},
        {"reordered", {a, b, c}, {c, a, b}, true, {1, 2, 0}},
        {"one missing", {a, b, c}, {a, c}, true, {0, NONE, 1}},
        {"one extra", {a, c}, {a, b, c}, true, {0, 2}},
        {"repeated keys pair in their order", {a, b, a, a}, {b, a, a}, true, {1, 0, 2, NONE}},
        {"repeated keys after the lists part", {c, a, a}, {a, a, c}, true, {2, 0, 1}},
        {"the set tells values apart", {a, a2}, {a2, a}, true, {1, 0}},
        {"or not, between two sets", {a}, {a2}, false, {0}},
        {"the second list empty", {a, b}, {}, true, {NONE, NONE}},
        {"the first list empty", {}, {a}, true, {}},
    };
    for (const dt_case& test : cases)
        EXPECT_EQ(CompareLists::PairByKey(test.first, test.second, test.bySet), test.partners) << test.name;
}

TEST(ParameterCompareModules, ValuesOfAModuleNotInstalledAreNotCompared)
{
    // Set 2's pickup differs from set 1's, in sets of the same order and, after an extra value,
    // in sets that part; only the model whose module is installed lists it.
    const char* const sets[] = {
        R"(<Set setNo="2"><Pick>6</Pick><Pair>1 2</Pair><Name>x</Name><Secret>1</Secret></Set>)",
        R"(<Set setNo="2"><Extra>e</Extra><Pick>6</Pick><Pair>1 2</Pair><Name>x</Name><Secret>1</Secret></Set>)",
    };
    // Four runs: both documents with the module installed and not. In the second one Extra moves
    // the values of set 2 by one place, so they have to be found by key.
    for (const bool installed : {true, false})
        for (const char* set2 : sets)
        {
            SCOPED_TRACE(std::string(installed ? "installed " : "not installed ") + set2);
            std::string text(MODEL);
            // 16 is the length of installed="true" itself; the one element carrying it is F, the
            // parent of the sets.
            if (!installed)
                text.replace(text.find(R"(installed="true")"), 16, R"(installed="false")");
            CDataModelToHMI model;
            MakeModel(model, text);
            const std::string document = Checksummed(std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="parameterFile" versionSyntax="9" device="D" versionContent="1">
	<M>
		<F>
			<Set setNo="1"><Pick>5</Pick><Pair>1 2</Pair><Name>x</Name><Secret>1</Secret></Set>
			)") + set2 + R"(
		</F>
	</M>
</root>
)");
            std::string device;
            ASSERT_EQ(model.LoadParameterFile(document, device).code, LoadCode::document_of_device);
            CCompareParameterSetsLogic logic(model, 1);
            logic.Compare(1, 2, false);
            // (A value the model does not know, such as Extra, belongs to no module and is kept.)
            int pickups = 0;
            // Counts the row of 5 against 6 by its values instead of using the row count, as Extra
            // may add a row of its own.
            for (const dt_compare_row& row : logic.GetRows())
                pickups += row.first.substr(0, 1) == "5" && row.second.substr(0, 1) == "6" ? 1 : 0;
            EXPECT_EQ(pickups, installed ? 1 : 0);
        }
}

TEST_F(ParameterCompareTest, CopyCountsOnlyTheValuesItChanged)
{
    Set(m_Model, PICK, "1", "7");
    Set(m_Model, NAME, "1", "feeder");
    Set(m_Model, PICK, "2", "7");
    Set(m_Model, NAME, "2", "feeder");
    // With 0 as the current set the source is index 0, which is set 1. Targets are set numbers,
    // not indices, and leave the source out.
    CCopyParameterSetsLogic logic(m_Model, 0);
    EXPECT_EQ(logic.GetSourceIndex(), 0);
    EXPECT_EQ(logic.GetTargetSets(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(logic.Copy({}), 0);
    // Set 2 already holds the 7 and "feeder" of set 1 and adds nothing; set 3 still has its
    // defaults, so Pick and Name change there, which makes 2.
    const int count = logic.Copy({2, 3});
    EXPECT_EQ(count, 2);
    EXPECT_EQ(CCopyParameterSetsLogic::GetResultText(count),
              "Copy parameter set successfully.\n\nTotally modified values: 2");
    EXPECT_EQ(logic.Copy({2, 3}), 0);
    EXPECT_EQ(CCopyParameterSetsLogic::GetResultText(0).substr(0, 27), "No parameter sets modified!");
    CCompareParameterSetsLogic compare(m_Model, 1);
    // With the service information a difference in notation would be listed too, so no row means
    // that the values match in their writing as well.
    compare.Compare(1, 3, true);
    EXPECT_EQ(compare.GetCount(), 0);

    CCopyParameterSetsLogic third(m_Model, 3);
    EXPECT_EQ(third.GetTargetSets(), (std::vector<int>{1, 2, 4}));
}

TEST(ParameterCompareOneSet, NothingToCompareOrCopy)
{
    CDataModelToHMI model;
    // The menu still has four set folders; the count comes from multiSets, so one name and no
    // target remain.
    const std::string text = ModelFixture::Replace(std::string(MODEL), "multiSets=\"4\"", "multiSets=\"1\"");
    MakeModel(model, text);
    EXPECT_EQ(CompareLists::GetSetNames(CompareLists::GetSetCount(model)),
              (std::vector<std::string>{"Parameter Set 1"}));
    EXPECT_TRUE(CCopyParameterSetsLogic(model, 0).GetTargetSets().empty());
}

// ---- The comparison with a file ----

class FileCompareTest : public ParameterCompareTest
{
protected:
    // Both models start with the same defaults, so a difference comes from what a test sets or
    // loads. The base call is needed, since it fills m_Model.
    void SetUp() override
    {
        ParameterCompareTest::SetUp();
        MakeModel(m_File);
    }

    // Gives the rows as path#set for the message of a failed assertion.
    std::vector<std::string> Names(const CCompareParameterWithFileLogic& logic) const
    {
        std::vector<std::string> names;
        for (const dt_compare_row& row : logic.GetRows())
            names.push_back(row.fileEntry.path + "#" + row.fileEntry.set);
        return names;
    }

    // Reads the current model and not the file, which shows whether a taken-over value has been
    // written.
    std::string Value(const char* path, const char* set)
    {
        std::string value;
        m_Model.GetParameterValue(path, true, value, set);
        return value;
    }

    CDataModelToHMI m_File;
};

TEST_F(FileCompareTest, HiddenValuesOnlyWithServiceInformationAndNeverTakenOver)
{
    Set(m_File, PICK, "2", "8");
    Set(m_File, SECRET, "3", "4");
    Set(m_File, TIME, "0", "1.0"); // only the notation differs
    CCompareParameterWithFileLogic logic(m_Model);
    logic.FillDifferences(m_File, false);
    ASSERT_EQ(logic.GetCount(), 1) << testing::PrintToString(Names(logic));
    EXPECT_TRUE(logic.GetRows()[0].selectable);
    EXPECT_FALSE(logic.GetRows()[0].serviceOnly);
    EXPECT_EQ(logic.GetRows()[0].fileEntry.set, "2");

    // The notation of T is not listed even with the service information.
    logic.FillDifferences(m_File, true);
    // FillDifferences starts the rows anew: Pick and Secret make 2, not 3. Comparing two sets
    // lists 5 against 5.000 with the service information, but the comparison with a file leaves
    // notation out.
    ASSERT_EQ(logic.GetCount(), 2) << testing::PrintToString(Names(logic));
    int serviceOnly = 0;
    for (std::size_t row = 0; row < logic.GetRows().size(); ++row)
        if (logic.GetRows()[row].serviceOnly)
        {
            ++serviceOnly;
            // A service-only row can be seen but not taken over, and the refusal must leave the
            // pending list empty.
            EXPECT_FALSE(logic.TakeOver(row));
        }
    EXPECT_EQ(serviceOnly, 1); // the hidden value
    EXPECT_TRUE(logic.GetPending().empty());
    EXPECT_EQ(CCompareParameterWithFileLogic::GetHeadings(),
              (std::vector<std::string>{"Name", "Current Value", "", "Value from File"}));
    const std::vector<dt_print_data> lines = logic.GetPrintLines("Compare");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].columnCount, 4);
}

TEST_F(FileCompareTest, TakingOverIsPendingUntilApplied)
{
    Set(m_File, PICK, "2", "8");
    Set(m_File, NAME, "4", "bay2");
    CCompareParameterWithFileLogic logic(m_Model);
    logic.FillDifferences(m_File, false);
    ASSERT_EQ(logic.GetCount(), 2);
    // An index past the last row is refused instead of reading outside the rows.
    EXPECT_FALSE(logic.TakeOver(7));
    ASSERT_TRUE(logic.TakeOver(0));
    ASSERT_TRUE(logic.TakeOver(0));
    EXPECT_TRUE(logic.GetRows()[0].takenOver);
    // The row shows the new value at once, though the model keeps 5 until ApplyPending.
    EXPECT_EQ(logic.GetRows()[0].first.substr(0, 1), "8");
    EXPECT_EQ(logic.GetPending().size(), 2u); // the same row twice is written twice
    EXPECT_EQ(Value(PICK, "2"), "5");         // the model is not changed yet

    // A second file keeps what was taken over from the first.
    CDataModelToHMI second;
    MakeModel(second);
    Set(second, NAME, "1", "other");
    logic.FillDifferences(second, false);
    // Pick of set 2 yields no row although its 8 is pending: the comparison is made with the
    // model, where it is still 5 as in the second file.
    ASSERT_EQ(logic.GetCount(), 1);
    ASSERT_TRUE(logic.TakeOver(0));
    ASSERT_EQ(logic.GetPending().size(), 3u);

    // Writes what was collected from both files and empties the list, so a second call would have
    // nothing to write.
    logic.ApplyPending();
    EXPECT_EQ(Value(PICK, "2"), "8");
    EXPECT_EQ(Value(NAME, "1"), "other");
    // Only the taken-over keys are written.
    EXPECT_EQ(Value(NAME, "4"), "x");
    EXPECT_EQ(Value(PICK, "1"), "5");
    EXPECT_TRUE(logic.GetPending().empty());
}

TEST_F(FileCompareTest, FilesWithAMissingExtraOrReorderedValueArePairedByKey)
{
    // The sets stand in falling order and their values in different orders; set 1 lacks Pick, and
    // set 2 has an Extra that the device description does not know.
    const std::string document = Checksummed(R"(<?xml version="1.0" encoding="UTF-8"?>
<root type="parameterFile" versionSyntax="9" device="D" versionContent="1">
	<M>
		<F>
			<S setNo="0"><T>1.00</T></S>
			<Set setNo="4"><Pick>5</Pick><Pair>1 2</Pair><Name>x</Name><Secret>1</Secret></Set>
			<Set setNo="3"><Pick>5</Pick><Pair>1 2</Pair><Name>x</Name><Secret>1</Secret></Set>
			<Set setNo="2"><Name>x</Name><Pick>6</Pick><Pair>1 2</Pair><Secret>1</Secret><Extra>e</Extra></Set>
			<Set setNo="1"><Pair>1 2</Pair><Name>x</Name><Secret>1</Secret></Set>
		</F>
	</M>
</root>
)");
    std::string device;
    ASSERT_EQ(m_File.LoadParameterFile(document, device).code, LoadCode::document_of_device);
    CCompareParameterWithFileLogic logic(m_Model);
    logic.FillDifferences(m_File, false);
    // Set 2's Pick differs; set 1's Pick is missing in the file and cannot be taken over.
    ASSERT_EQ(logic.GetCount(), 1) << testing::PrintToString(Names(logic));
    EXPECT_EQ(logic.GetRows()[0].fileEntry.set, "2");
    EXPECT_EQ(logic.GetRows()[0].second.substr(0, 1), "6");

    logic.FillDifferences(m_File, true);
    bool missingListed = false, extraListed = false;
    // A value missing in the file is known by its empty fileEntry path, the extra one by its own
    // path, which ends in a slash because Extra has text. Neither can be taken over: the first has
    // no value to bring, the second no place in the model.
    for (std::size_t row = 0; row < logic.GetRows().size(); ++row)
        if (logic.GetRows()[row].fileEntry.path.empty())
        {
            missingListed = true;
            EXPECT_TRUE(logic.GetRows()[row].second.empty());
            EXPECT_FALSE(logic.TakeOver(row));
        }
        else if (logic.GetRows()[row].fileEntry.path == "/root/M/F/Set/Extra/")
        {
            extraListed = true;
            EXPECT_TRUE(logic.GetRows()[row].first.empty());
            EXPECT_FALSE(logic.TakeOver(row));
        }
    // Without these flags the loop would pass even if neither row had been listed.
    EXPECT_TRUE(missingListed);
    EXPECT_TRUE(extraListed);
}

} // namespace
