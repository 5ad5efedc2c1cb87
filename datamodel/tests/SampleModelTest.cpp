// The shipped sample relay loads through the same code as a real device model.
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CParserUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

// A file that cannot be opened gives an empty string and no error here, so callers have to notice
// the empty text themselves.
std::string ReadSampleModel(const std::string& name)
{
    // Binary mode keeps the bytes as they are on disk. The model is checksummed, and one
    // additional CR is already enough for a load to be refused, as the damage test below shows.
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/samples/devicemodels/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The two sample texts are read once for the whole suite and shared, while each test gets its own
// m_Model, loaded again in SetUp. A test may therefore change its model freely but has to copy
// s_Model before altering the text.
class SampleModelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Model = ReadSampleModel("KSR-F400_V1.20.dm");
        s_Language = ReadSampleModel("KSR-F400_V1.20.dm_L_DEU");
    }
    void SetUp() override
    {
        // Stops with a clear failure when the sample was not read, before the loader reports the
        // empty text as a parse error.
        ASSERT_FALSE(s_Model.empty());
        dt_load_result result;
        ASSERT_TRUE(m_Model.LoadDeviceModel(s_Model, result)) << result.text;
        ASSERT_EQ(result.code, LoadCode::ok);
    }
    static std::string s_Model;
    static std::string s_Language;
    CDataModelToHMI m_Model;
};

std::string SampleModelTest::s_Model;
std::string SampleModelTest::s_Language;

TEST_F(SampleModelTest, LoadsWithItsMainAttributesMenuAndMappings)
{
    EXPECT_EQ(m_Model.GetModelRootPath(), "/root/MDM");
    EXPECT_EQ(m_Model.GetModelRootName(), "MDM");
    EXPECT_EQ(m_Model.GetMenuTreeRoot(), "/root/HMI/Menu");
    // These are the four sets that appear in the menu as Protection/Set1 to Protection/Set4.
    EXPECT_EQ(m_Model.GetMultiSets(), 4);
    EXPECT_TRUE(m_Model.HasAnsiDeviceNumbers());
    EXPECT_TRUE(m_Model.GetTemperatureUnits().active);
    EXPECT_EQ(m_Model.GetTemperatureUnits().selectParameter, "/root/MDM/Device/General/TemperatureUnit");
    EXPECT_EQ(m_Model.GetTemperatureUnits().referenceC, "/root/Units/DegC");
    EXPECT_EQ(m_Model.GetMappedPath("pathTypeCode"), "/root/MDM/Device/TypeCode");
    EXPECT_EQ(m_Model.GetMappedPath("gridFaultCounter"), "/root/MDM/Rec_DR/Values/GridFaultNo");

    dt_main_attributes main;
    ASSERT_TRUE(m_Model.GetMainAttributes(main));
    EXPECT_EQ(main.device, "KSR-F400");
    EXPECT_EQ(main.versionContent, "1.20");
    EXPECT_EQ(main.versionSyntaxSLVP, "3");
    EXPECT_TRUE(main.newerSyntax);
}

TEST_F(SampleModelTest, LanguageVariantGivesGermanTexts)
{
    ASSERT_EQ(m_Model.LoadLanguageModel(s_Language).code, LoadCode::ok);
    dt_main_attributes main;
    ASSERT_TRUE(m_Model.GetMainAttributes(main));
    EXPECT_NE(main.shortText.front(), '[');
    EXPECT_NE(main.shortText.front(), '(');
    EXPECT_NE(main.shortText.front(), '{');

    std::string text;
    // The node comes from the device model, not from the language variant; GetLanguageText has to
    // find the German text that belongs to it.
    const pug::xml_node location =
        pug::first_element_by_path(m_Model.GetModelRoot(), "/root/MDM/Device/General/Location");
    ASSERT_TRUE(location);
    EXPECT_TRUE(m_Model.GetLanguageText(location, text, "shortText"));
    EXPECT_EQ(text, "Einbauort");
}

TEST_F(SampleModelTest, SetNumbersAndLocalIds)
{
    std::string path;
    // The path found by a local id is relative to the model root: it lacks the leading
    // "/root/MDM/".
    ASSERT_TRUE(m_Model.GetPathByLocalId("1002", path));
    EXPECT_EQ(path, "Device/General/Location");

    for (const char* set : {"1", "2", "3", "4"})
    {
        std::string found;
        ASSERT_TRUE(
            m_Model.GetSetNumber(std::string("/root/HMI/Menu/Protection/Set") + set + "/Prot_I1", found));
        EXPECT_EQ(found, set);
    }
    // All sets share one value path, so the key appends "@Set#" and the set number to tell the
    // copies apart.
    const std::string key = CDataModelToHMI::MakeValueKey("/root/MDM/Prot_I1/Set/I1_Delay", "3");
    EXPECT_EQ(key, "/root/MDM/Prot_I1/Set/I1_Delay@Set#3");
}

TEST_F(SampleModelTest, WalkersOverTheSample)
{
    const pug::xml_node root = m_Model.GetModelRoot();
    CParserUtilities utilities(root, &m_Model);
    const auto modules = utilities.GetAllProjectedModules(root, false);
    // The result holds bare module names, not paths. Prot_F is in the sample but not projected, so
    // it must be absent.
    EXPECT_NE(std::find(modules.begin(), modules.end(), "Prot_I1"), modules.end());
    EXPECT_EQ(std::find(modules.begin(), modules.end(), "Prot_F"), modules.end());

    // Every node below the module section, paths relative to the model root.
    const pug::xml_node section = pug::first_element_by_path(root, "/root/MDM");
    const auto paths = CParserUtilities(root, &m_Model).GetAllMdmPathes(section, false);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Prot_I1/Set/I1_Delay"), paths.end());

    // The leaves of a module with their (empty) values and no set.
    const pug::xml_node general = pug::first_element_by_path(root, "/root/MDM/Device/General");
    const auto leaves = utilities.GetAllElements(general, general, false, "");
    ASSERT_FALSE(leaves.empty());
    // Unlike the paths of the walk above, those of the leaves are absolute. The first leaf is the
    // first one below General.
    EXPECT_EQ(leaves.front().path, "/root/MDM/Device/General/DeviceName");

    dt_parameter_info entry;
    ASSERT_TRUE(m_Model.GetFirstListEntry("/root/HMI/Menu/Protection/Set2/Prot_I1", entry));
    // Starts at 1 for the entry that GetFirstListEntry has already delivered; the loop ends when
    // GetNextListEntry returns false.
    int count = 1;
    while (m_Model.GetNextListEntry("/root/HMI/Menu/Protection/Set2/Prot_I1", entry))
        ++count;
    EXPECT_GT(count, 1);
}

TEST_F(SampleModelTest, DamagedCopiesOfTheSampleAreRefused)
{
    struct Damage
    {
        const char* name;
        std::string text;
        LoadCode code;
    };
    std::string flipped = s_Model;
    // Only the case of one letter changes, so the text keeps its length and stays well-formed XML.
    // Nothing but the checksum can tell the difference.
    flipped[flipped.find("Feeder 1")] = 'f';
    std::string crlf = s_Model;
    // Inserting at size() - 1 puts the CR in front of the last character, the final line feed.
    crlf.insert(crlf.size() - 1, "\r");
    // Half of the text leaves elements unclosed, so parsing fails and the result is a parse error
    // instead of a checksum error.
    std::string truncated = s_Model.substr(0, s_Model.size() / 2);
    const Damage cases[] = {
        {"one byte changed", flipped, LoadCode::invalid_checksum},
        {"CR before the last line feed", crlf, LoadCode::invalid_checksum},
        {"cut in half", truncated, LoadCode::parse_error},
        {"empty", "", LoadCode::parse_error},
    };
    for (const auto& damage : cases)
    {
        // A new object for each case, so that HasDeviceModel cannot report a model left over from
        // an earlier load.
        CDataModelToHMI model;
        dt_load_result result;
        EXPECT_FALSE(model.LoadDeviceModel(damage.text, result)) << damage.name;
        EXPECT_EQ(result.code, damage.code) << damage.name;
        EXPECT_FALSE(model.HasDeviceModel()) << damage.name;
    }
}

} // namespace

namespace
{

// The using declarations make the two lookups public, so the tests can call the index directly.
class ModelLookup : public CDataModelToHMI
{
public:
    using CDataModelToHMI::FindLanguageElement;
    using CDataModelToHMI::FindModelElement;
};

// Every element path of a document, with a trailing "/" and a missing child, and some paths the
// index cannot answer itself.
std::vector<std::string> LookupPaths(pug::xml_node document)
{
    std::vector<std::string> paths;
    // The walk begins at the first child, so the document node itself contributes no path.
    for (pug::xml_node node = document.first_child(); node; node = pug::next_in_subtree(node, document))
    {
        // Text, comments and declarations are passed over. An element such as /root/MDM gives
        // three paths: itself, "/root/MDM/" and "/root/MDM/Missing".
        if (node.type() == pug::node_element)
        {
            const std::string path = pug::node_path(node);
            paths.push_back(path);
            paths.push_back(path + "/");
            paths.push_back(path + "/Missing");
        }
    }
    // In order: a doubled slash, a path without the leading slash, an unknown root, a "." step, a
    // wildcard and the empty path.
    paths.insert(paths.end(), {"/root//MDM/Prot_I1", "root/MDM", "/nothing", "/root/MDM/./Prot_I1",
                               "/root/MDM/Prot_*", ""});
    return paths;
}

// A hit that is not an element, such as the document node, is turned into the null node, because
// the index is expected to answer with elements or nothing.
pug::xml_node KitsElement(pug::xml_node document, const std::string& path)
{
    const pug::xml_node found = pug::first_element_by_path(document, path);
    return found.type() == pug::node_element ? found : pug::xml_node();
}

// The model's path index must find exactly what the kit's search finds.
TEST(ModelPathIndex, FindsWhatTheKitsSearchFinds)
{
    ModelLookup model;
    dt_load_result result;
    ASSERT_TRUE(model.LoadDeviceModel(ReadSampleModel("KSR-F400_V1.20.dm"), result));
    const pug::xml_node document = model.GetModelDocumentNode();
    const std::vector<std::string> paths = LookupPaths(document);
    // Guards against a pass without substance: with an almost empty path list the loop below would
    // compare next to nothing.
    ASSERT_GT(paths.size(), 1000u);
    // Comparing two xml_node handles tests whether they refer to the same node, so an
    // equal-looking element elsewhere in the document would fail.
    for (const auto& path : paths)
        EXPECT_EQ(model.FindModelElement(path), KitsElement(document, path)) << path;
}

// So must the language variant's, also after another variant replaced the first.
TEST(ModelPathIndex, TheLanguageVariantFindsWhatTheKitsSearchFinds)
{
    ModelLookup model;
    dt_load_result result;
    ASSERT_TRUE(model.LoadDeviceModel(ReadSampleModel("KSR-F400_V1.20.dm"), result));
    // With only the device model loaded, the language lookup has to return a null node and must
    // not fall back to the model.
    EXPECT_FALSE(model.FindLanguageElement("/root/MDM"));
    // The second pass loads over the first variant. The expected nodes then belong to the new
    // document, so an index still holding nodes of the old one would fail.
    for (const char* variant : {"KSR-F400_V1.20.dm_L_DEU", "KSR-F400_V1.20.dm_L_ENG"})
    {
        SCOPED_TRACE(variant);
        ASSERT_EQ(model.LoadLanguageModel(ReadSampleModel(variant)).code, LoadCode::ok);
        const pug::xml_node document = model.GetLanguageRoot().root();
        const std::vector<std::string> paths = LookupPaths(document);
        ASSERT_GT(paths.size(), 1000u);
        for (const auto& path : paths)
            EXPECT_EQ(model.FindLanguageElement(path), KitsElement(document, path)) << path;
    }
    // A failed load also drops the variant that was in place, so the path found a moment ago must
    // now give nothing.
    EXPECT_NE(model.LoadLanguageModel("damaged").code, LoadCode::ok);
    EXPECT_FALSE(model.FindLanguageElement("/root/MDM"));
}

} // namespace
