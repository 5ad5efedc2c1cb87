/*
 * Tests the device model from loading to saving, against small documents that the fixture supplies
 * as text. Most tests start from a loaded model and then ask for paths, attributes, module states
 * or list entries; those about parameter and language files load a second document beside it.
 * Malformed texts are made by editing the good ones, and their result codes and messages are
 * compared exactly in the device model table. The cursor for entry lists is shared between model
 * objects, so the order of calls matters there.
 */
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CParserUtilities.h"
#include "objectid/AppObjectId.h"

#include "ModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using ModelFixture::Checksummed;
using ModelFixture::MODEL;
using ModelFixture::PARAMETERS;
using ModelFixture::Variant;

// The paths of the model start with this; the tests build their absolute paths from it.
const std::string ROOT = "/KSR/Model";

// Gives every test its own freshly loaded model, since GoogleTest creates the fixture object anew
// for each. A failed assertion in SetUp keeps the test body from running on an empty model.
class ModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dt_load_result result;
        ASSERT_TRUE(m_Model.LoadDeviceModel(Checksummed(MODEL), result)) << result.text;
        ASSERT_EQ(result.code, LoadCode::ok);
    }
    CDataModelToHMI m_Model;
};

// One text to load, with the code and the complete message expected from it. An empty message goes
// with a successful load.
struct LoadCase
{
    const char* name;
    std::string text;
    LoadCode code;
    std::string message;
};

// Callers, messages and stored batch results know the codes by these numbers.
TEST(LoadCode, KeepsItsNumbers)
{
    const std::pair<LoadCode, int> cases[] = {
        {LoadCode::ok, 0},
        {LoadCode::invalid_checksum, 1},
        {LoadCode::unsupported_syntax, 2},
        {LoadCode::missing_main_attributes, 3},
        {LoadCode::no_menu_tree, 4},
        {LoadCode::no_menu_root, 5},
        {LoadCode::parse_error, 6},
        {LoadCode::document_of_device, 7},
        {LoadCode::document_without_device, 8},
        {LoadCode::document_invalid_checksum, 9},
    };
    for (const auto& [code, number] : cases)
        EXPECT_EQ(static_cast<int>(code), number) << code;
}

TEST(LoadDeviceModel, EachCheckGivesItsCodeAndMessage)
{
    std::string upper = Checksummed(MODEL);
    // The 32 digits of the checksum start 52 characters before the end of the text, which leaves
    // 20 characters after them. Only these digits are raised to upper case, so the case shows that
    // their comparison is case-sensitive.
    const std::size_t digest = upper.size() - 52;
    for (std::size_t i = digest; i < digest + 32; ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    std::string flipped = Checksummed(MODEL);
    // Turns KSR-T100 into KSR-T101 after the checksum was added, so the text stays well formed and
    // just the checksum no longer fits.
    flipped[flipped.find("KSR-T100") + 7] = '1';
    // 3000 nested elements, closed properly. The text gets a fitting checksum in the table, so the
    // depth alone is left as the cause of the parse error.
    std::string deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<D device=\"x\">";
    for (int i = 0; i < 3000; ++i)
        deep += "<n>";
    for (int i = 0; i < 3000; ++i)
        deep += "</n>";
    deep += "</D>\n";

    const std::string prefix = "Invalid device model!\n";
    // The order of the checks shows in the codes: 66 characters that are no XML give parse_error
    // although they carry no checksum, while the four characters of <a/> give invalid_checksum.
    // Syntax 2 and 17 are the outermost accepted numbers, with 1 and 18 just outside. In the menu
    // root case a root element does exist, but outside the menu tree, and it must not be found.
    const LoadCase cases[] = {
        {"lowest syntax", Variant(MODEL, "versionSyntax=\"9\"", "versionSyntax=\"2\""), LoadCode::ok, ""},
        {"highest syntax", Variant(MODEL, "versionSyntax=\"9\"", "versionSyntax=\"17\""), LoadCode::ok, ""},
        {"syntax too old", Variant(MODEL, "versionSyntax=\"9\"", "versionSyntax=\"1\""),
         LoadCode::unsupported_syntax,
         prefix + "Device model syntax format '1' not supported with this application."},
        {"syntax too new", Variant(MODEL, "versionSyntax=\"9\"", "versionSyntax=\"18\""),
         LoadCode::unsupported_syntax,
         prefix + "Device model syntax format '18' not supported with this application."},
        {"syntax no number", Variant(MODEL, "versionSyntax=\"9\"", "versionSyntax=\"x9\""),
         LoadCode::unsupported_syntax,
         prefix + "Device model syntax format 'x9' not supported with this application."},
        {"digest in upper case", upper, LoadCode::invalid_checksum, prefix + "Missing or invalid checksum"},
        {"changed byte", flipped, LoadCode::invalid_checksum, prefix + "Missing or invalid checksum"},
        {"no checksum comment", std::string(MODEL), LoadCode::invalid_checksum,
         prefix + "Missing or invalid checksum"},
        {"shorter than the tail", "<a/>", LoadCode::invalid_checksum, prefix + "Missing or invalid checksum"},
        {"checksum before content", std::string(MODEL).replace(std::string(MODEL).find(" device="), 1, "  "),
         LoadCode::invalid_checksum, prefix + "Missing or invalid checksum"},
        {"no device", Variant(MODEL, "device=\"KSR-T100\"", "device=\"\""), LoadCode::missing_main_attributes,
         prefix + "Missing necessary main attributes"},
        {"no multiSets", Variant(MODEL, "multiSets=\"2\"", ""), LoadCode::missing_main_attributes,
         prefix + "Missing necessary main attributes"},
        {"no menu tree", Variant(MODEL, "mode=\"menuTree\"", "mode=\"other\""), LoadCode::no_menu_tree,
         prefix + "None necessary element found with attribute name 'mode' and value = 'menuTree'"},
        {"root outside the menu tree",
         Variant(Variant(MODEL, "<Top type=\"root\">", "<Top type=\"folder\">"),
                 "<Device type=\"mdmDevice\"/>", "<Device type=\"root\"/>"),
         LoadCode::no_menu_root, prefix + "None attribute value 'root' in HMI menu tree found!"},
        {"not XML", std::string(65, 'x') + "<", LoadCode::parse_error, prefix + "Any other parsing error"},
        {"hostile nesting", Checksummed(deep), LoadCode::parse_error, prefix + "Any other parsing error"},
    };
    for (const auto& c : cases)
    {
        // A new model for each case, so that nothing from the case before can influence the
        // result.
        CDataModelToHMI model;
        dt_load_result result;
        const bool loaded = model.LoadDeviceModel(c.text, result);
        EXPECT_EQ(loaded, c.code == LoadCode::ok) << c.name;
        EXPECT_EQ(result.code, c.code) << c.name;
        EXPECT_EQ(result.text, c.message) << c.name;
        // A model that failed is never left in use.
        EXPECT_EQ(model.HasDeviceModel(), loaded) << c.name;
        if (!loaded)
        {
            EXPECT_EQ(model.GetModelRootPath(), "") << c.name;
            EXPECT_EQ(model.GetMenuTreeRoot(), "") << c.name;
        }
    }
}

// Follows one model object through a good load, a failed reload and another good load. The number
// of sets goes 2, 0, 4 on the way, which shows that neither failure nor success keeps the earlier
// value.
TEST_F(ModelTest, LoadingFillsTheModelMembersAndAReloadReplacesThem)
{
    EXPECT_EQ(m_Model.GetModelRootPath(), ROOT);
    EXPECT_EQ(m_Model.GetModelRootName(), "Model");
    EXPECT_EQ(m_Model.GetMenuTreeRoot(), ROOT + "/Menu/Top");
    EXPECT_EQ(m_Model.GetMultiSets(), 2);
    EXPECT_TRUE(m_Model.GetTemperatureUnits().active);
    EXPECT_EQ(m_Model.GetTemperatureUnits().referenceF, ROOT + "/Units/F");
    EXPECT_TRUE(m_Model.IsGridFaultCounterHidden());
    EXPECT_FALSE(m_Model.HasAnsiDeviceNumbers());

    dt_main_attributes main;
    ASSERT_TRUE(m_Model.GetMainAttributes(main));
    EXPECT_EQ(main.device, "KSR-T100");
    EXPECT_EQ(main.productLine, "Tormalyn");
    EXPECT_TRUE(main.newerSyntax);
    // No language variant: the bracketed element name.
    EXPECT_EQ(main.shortText, "[Device]");

    dt_load_result result;
    EXPECT_FALSE(m_Model.LoadDeviceModel(Variant(MODEL, "mode=\"menuTree\"", ""), result));
    // A reload that fails leaves no model behind, not the previous one.
    EXPECT_FALSE(m_Model.HasDeviceModel());
    EXPECT_EQ(m_Model.GetMultiSets(), 0);
    // Clears the code and text of the failed load before the result is used again.
    result = {};
    ASSERT_TRUE(m_Model.LoadDeviceModel(Variant(MODEL, "multiSets=\"2\"", "multiSets=\"4\""), result));
    EXPECT_EQ(m_Model.GetMultiSets(), 4);
}

// A leading slash makes no difference to MakeModelPath. StripRootPath gives an empty string for a
// path that does not start with the whole root, as "/KSR/Mod" does not.
TEST_F(ModelTest, PathsAndKeys)
{
    EXPECT_EQ(m_Model.MakeModelPath("x/y"), ROOT + "/x/y");
    EXPECT_EQ(m_Model.MakeModelPath("/x/y"), ROOT + "/x/y");
    EXPECT_EQ(m_Model.StripRootPath(ROOT + "/Trip/Delay"), "Trip/Delay");
    EXPECT_EQ(m_Model.StripRootPath("/KSR/Mod"), "");

    const pug::xml_node root = m_Model.GetModelRoot();
    // An empty path resolves to the document root with a closing slash, an absolute one stays as
    // it is and a relative one is put behind "/KSR/". The link target of an element that yields no
    // link is therefore "/KSR/" and not empty, so callers cannot test it for emptiness.
    EXPECT_EQ(CDataModelToHMI::ResolvePath(root, ""), "/KSR/");
    EXPECT_EQ(CDataModelToHMI::ResolvePath(root, "/KSR/Model/Trip"), "/KSR/Model/Trip");
    EXPECT_EQ(CDataModelToHMI::ResolvePath(root, "Model/Trip"), "/KSR/Model/Trip");
    EXPECT_EQ(m_Model.GetLinkTarget(ROOT + "/Trip"), "/KSR/");

    // A closing slash of the path is dropped before the set is added, so "/A/P/" and "3" give
    // "/A/P@Set#3". Splitting that key gives the path without the slash.
    EXPECT_EQ(CDataModelToHMI::MakeValueKey("/A/P/", "3"), "/A/P@Set#3");
    std::string path, set;
    CDataModelToHMI::SplitValueKey("/A/P@Set#3", path, set);
    EXPECT_EQ(path, "/A/P");
    EXPECT_EQ(set, "3");
    CDataModelToHMI::SplitValueKey("/A/P", path, set);
    EXPECT_EQ(path, "/A/P");
    EXPECT_EQ(set, "");
    // A key that breaks off before the # names no set.
    CDataModelToHMI::SplitValueKey("/A/P@Set", path, set);
    EXPECT_EQ(set, "");
    // The suffix is added without a separator, so the caller has to supply the slash if one is
    // wanted.
    EXPECT_EQ(CDataModelToHMI::AppendDdiEntry("/A/P"), "/A/PddiEntry");
}

TEST_F(ModelTest, PathHashIgnoresOnlyALeadingModelRoot)
{
    const std::int32_t id = Ostrel::CalculateAppObjectIdHash("/Trip/Delay");
    // The three spellings, with the root, with just a slash and with neither, must give the same
    // number, or one parameter would be known under several ids.
    EXPECT_EQ(m_Model.GetPathHash(ROOT + "/Trip/Delay"), id);
    EXPECT_EQ(m_Model.GetPathHash("/Trip/Delay"), id);
    EXPECT_EQ(m_Model.GetPathHash("Trip/Delay"), id);
    // The root text further on is part of the path and cuts nothing off.
    EXPECT_EQ(m_Model.GetPathHash("/Values" + ROOT + "/X"),
              Ostrel::CalculateAppObjectIdHash("/Values" + ROOT + "/X"));
    // A sibling whose name merely starts like the root is not the root.
    EXPECT_EQ(m_Model.GetPathHash(ROOT + "X/Y"), Ostrel::CalculateAppObjectIdHash(ROOT + "X/Y"));
}

TEST_F(ModelTest, AttributesAndLookups)
{
    std::string value;
    EXPECT_FALSE(CDataModelToHMI::GetAttribute(m_Model.GetModelRoot(), "missing", value));
    EXPECT_TRUE(CDataModelToHMI::GetAttribute(m_Model.GetModelRoot(), "device", value));
    EXPECT_EQ(m_Model.GetType(ROOT + "/Settings"), "sectionMultiSet");
    EXPECT_EQ(m_Model.GetSetNo(ROOT + "/Settings/Set"), 1);
    EXPECT_TRUE(m_Model.IsMenuNode(ROOT + "/Menu/Top/List"));
    EXPECT_FALSE(m_Model.IsMenuNode(ROOT + "/Trip"));

    // The name is that of a mapping and the answer is the complete path of the parameter it refers
    // to. An unknown name gives an empty string, so the result alone does not tell it from a
    // mapping without a ref.
    EXPECT_EQ(m_Model.GetMappedPath("temperatureUnitSelectParameter"), ROOT + "/Settings/Set/Temp");
    EXPECT_EQ(m_Model.GetMappedPath("gridFaultCounter"), ROOT + "/Settings/Set/Counter");
    // The search stops at the first mapping without a ref, although a later one would match.
    EXPECT_EQ(m_Model.GetMappedPath("late"), "");
    EXPECT_EQ(m_Model.GetMappedPath("unknown"), "");

    std::string path;
    ASSERT_TRUE(m_Model.GetPathByLocalId("T1", path));
    // This path comes back without the model root, unlike that of GetMappedPath; MakeModelPath
    // puts the root in front.
    EXPECT_EQ(path, "Settings/Set/Temp");
    EXPECT_FALSE(m_Model.GetPathByLocalId("T9", path));

    std::string set;
    EXPECT_TRUE(m_Model.GetSetNumber(ROOT + "/Settings/Set/IPick", set));
    EXPECT_EQ(set, "1");
    // The variable still holds "1" from the lookup above, so the empty string shows that a failed
    // lookup clears it.
    EXPECT_FALSE(m_Model.GetSetNumber(ROOT + "/Trip/Delay", set));
    EXPECT_EQ(set, "");

    std::string section;
    // Expects a path that starts with the name of the root element and has no slash in front, the
    // form that entry references use too.
    EXPECT_TRUE(m_Model.GetSectionOfPath("Model/Settings/Set/IPick", section));
    EXPECT_EQ(section, "sectionMultiSet");
    EXPECT_FALSE(m_Model.GetSectionOfPath("Model/Trip/Delay", section));
}

TEST_F(ModelTest, ModuleStatesAndTheStateTest)
{
    const pug::xml_node trip = pug::first_element_by_path(m_Model.GetModelRoot(), "/KSR/Model/Trip");
    EXPECT_TRUE(m_Model.IsInstalled(trip));
    EXPECT_FALSE(m_Model.IsLicenced(trip));
    EXPECT_TRUE(m_Model.IsProjected(trip));
    // An empty node counts as installed, so callers that found no element are not stopped by this
    // test.
    EXPECT_TRUE(m_Model.IsInstalled(pug::xml_node()));
    // Each flag starts with the opposite of its expected value, so the checks below prove that the
    // call has written all three.
    bool installed = false, licenced = true, projected = true;
    ASSERT_TRUE(CDataModelToHMI::GetModuleState(trip.first_child(), installed, licenced, projected));
    EXPECT_TRUE(installed);
    EXPECT_FALSE(licenced);
    // The state test passes an absent attribute; the module state wants "true".
    EXPECT_FALSE(projected);
    // One state that is not met is enough to disable the module: Trip is installed but not
    // licenced.
    EXPECT_FALSE(m_Model.IsModuleEnabled(trip, true));

    // A menu node is judged by the modules of its entries.
    const pug::xml_node list = pug::first_element_by_path(trip.root(), ROOT + "/Menu/Top/List");
    EXPECT_FALSE(m_Model.IsLicenced(list));
    EXPECT_TRUE(m_Model.IsInstalled(list));
}

// Loads parameter files without a device model. Code 7 stands for success with a device name and
// code 8 for a document that names none, so a caller must not compare with ok here.
TEST(LoadParameterFile, CodesAndImplausibleValues)
{
    CDataModelToHMI model;
    std::string device;
    dt_load_result result = model.LoadParameterFile(Checksummed(PARAMETERS), device);
    EXPECT_EQ(result.code, LoadCode::document_of_device);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(device, "KSR-T100");
    EXPECT_EQ(model.GetParameterOrigin(), 1u);
    EXPECT_EQ(model.GetProductLine(), "Tormalyn");
    // The result maps the path of a menu list to the parameters under it. Both implausible values
    // belong to the same list, and their order is part of the expectation.
    const auto implausible = model.GetImplausibleValues();
    ASSERT_EQ(implausible.size(), 2u);
    const std::vector<std::string> listed = {ROOT + "/Settings/Set/IPick", ROOT + "/Settings/Set/Counter"};
    EXPECT_EQ(implausible.at(ROOT + "/Menu/Top/List"), listed);

    std::string content, syntax;
    EXPECT_TRUE(model.GetParameterFileHeader(device, content, syntax));
    EXPECT_EQ(content, "1.00");
    // The next document's header is its own, not that of the one it replaced.
    result = model.LoadParameterFile(
        Variant(PARAMETERS, "versionContent=\"1.00\"", "versionContent=\"2.10\""), device);
    EXPECT_EQ(result.code, LoadCode::document_of_device);
    EXPECT_TRUE(model.GetParameterFileHeader(device, content, syntax));
    EXPECT_EQ(content, "2.10");

    CDataModelToHMI noDevice;
    result = noDevice.LoadParameterFile(Variant(PARAMETERS, "device=\"KSR-T100\"", ""), device);
    EXPECT_EQ(result.code, LoadCode::document_without_device);
    EXPECT_EQ(result.text, "");
    // The variable still held KSR-T100 from the file before, so a missing name has to be written
    // as empty rather than left alone.
    EXPECT_EQ(device, "");
    // A document without a device name is kept and evaluated all the same; only the code tells the
    // difference.
    EXPECT_EQ(noDevice.GetImplausibleValues().size(), 2u);

    CDataModelToHMI damaged;
    std::string text = Checksummed(PARAMETERS);
    // Changes one character after the checksum was added. The message has no "Invalid device
    // model!" line in front, which the device model's messages do have.
    text[50] = 'X';
    result = damaged.LoadParameterFile(text, device);
    EXPECT_EQ(result.code, LoadCode::document_invalid_checksum);
    EXPECT_EQ(result.text, "Missing or invalid checksum");
    EXPECT_FALSE(damaged.HasParameterDocument());

    // Text that cannot be parsed is also reported as document_without_device and not as
    // parse_error. HasParameterDocument separates it from a readable file without a name.
    result = damaged.LoadParameterFile("<not xml", device);
    EXPECT_EQ(result.code, LoadCode::document_without_device);
    EXPECT_FALSE(damaged.HasParameterDocument());
}

// The bracket tells how far the search for a text got: round brackets when the element exists in
// the language model but lacks the attribute, braces when the element itself is missing there, and
// square brackets when no language model is loaded.
TEST_F(ModelTest, LanguageTextsAndTheirFallbacks)
{
    // Adds a German short text to Device and renames Delay, so that the path of Delay leads
    // nowhere in the language model.
    const std::string language =
        Variant(Variant(MODEL, "<Device type=\"mdmDevice\"/>",
                        "<Device type=\"mdmDevice\" shortText=\"Schutzger\xC3\xA4t\"/>"),
                "<Delay ", "<Verz ");
    ASSERT_EQ(m_Model.LoadLanguageModel(language).code, LoadCode::ok);
    const pug::xml_node root = m_Model.GetModelRoot();
    std::string text;
    EXPECT_TRUE(
        m_Model.GetLanguageText(pug::first_element_by_path(root, ROOT + "/Device"), text, "shortText"));
    EXPECT_EQ(text, "Schutzger\xC3\xA4t");
    EXPECT_FALSE(
        m_Model.GetLanguageText(pug::first_element_by_path(root, ROOT + "/Device"), text, "helpText"));
    EXPECT_EQ(text, "(Device)");
    EXPECT_FALSE(
        m_Model.GetLanguageText(pug::first_element_by_path(root, ROOT + "/Trip/Delay"), text, "shortText"));
    EXPECT_EQ(text, "{Delay}");

    std::string damaged = language;
    damaged[70] = '#';
    // Just the failure is fixed here, not its code. A damaged reload also removes the language
    // model loaded before, as the following checks show.
    EXPECT_NE(m_Model.LoadLanguageModel(damaged).code, LoadCode::ok);
    EXPECT_FALSE(m_Model.HasLanguageModel());
    EXPECT_FALSE(
        m_Model.GetLanguageText(pug::first_element_by_path(root, ROOT + "/Device"), text, "shortText"));
    EXPECT_EQ(text, "[Device]");
}

// The answer is the path of the menu list whose entry refers to the parameter, not the path of the
// parameter itself. The first call has a closing slash on its path, as the paths collected by
// GetAllElements do.
TEST_F(ModelTest, ParameterFilePathFindsTheModelParameterOfADocumentValue)
{
    std::string device;
    ASSERT_EQ(m_Model.LoadParameterFile(Checksummed(PARAMETERS), device).code, LoadCode::document_of_device);
    // Set "0" searches the whole model; the entry refers to the first copy.
    EXPECT_EQ(m_Model.GetParameterFilePath("/Para/Model/Settings/Set/IPick/", "0"), ROOT + "/Menu/Top/List");
    EXPECT_EQ(m_Model.GetParameterFilePath("/Para/Model/Settings/Set/IPick", "1"), "");
    EXPECT_EQ(m_Model.GetParameterFilePath("/Para/Model/Settings/Set/IPick", "9"), "");
    EXPECT_EQ(m_Model.GetParameterFilePath("/Para", "0"), "");
}

// The handle is the whole state of the walk. It becomes empty together with the first empty path,
// and a further call with the empty handle gives an empty path again instead of starting over.
TEST_F(ModelTest, ChildWalkReleasesItsHandleAtTheEnd)
{
    m_Model.SetCurrentPath(ROOT + "/Units");
    pug::xml_node handle;
    EXPECT_EQ(m_Model.GetFirstChild(handle), ROOT + "/Units/C");
    ASSERT_TRUE(handle);
    EXPECT_EQ(m_Model.GetNextChild(handle), ROOT + "/Units/F");
    EXPECT_EQ(m_Model.GetNextChild(handle), "");
    EXPECT_FALSE(handle);
    EXPECT_EQ(m_Model.GetNextChild(handle), "");

    // An element without children ends the walk at once and leaves the handle empty.
    m_Model.SetCurrentPath(ROOT + "/Units/C");
    EXPECT_EQ(m_Model.GetFirstChild(handle), "");
    EXPECT_FALSE(handle);
}

// Entries name two places: modelPath is the parameter and viewPath the list that shows it. An
// iteration must start with GetFirstListEntry or SelectEntryList, because GetNextListEntry goes on
// wherever the cursor stands.
TEST_F(ModelTest, EntryListIterationSharesOneCursorButKeepsItsPlaceAcrossLookups)
{
    dt_parameter_info entry;
    ASSERT_TRUE(m_Model.GetFirstListEntry(ROOT + "/Menu/Top/List", entry));
    EXPECT_EQ(entry.modelPath, ROOT + "/Settings/Set/IPick");
    EXPECT_EQ(entry.viewPath, ROOT + "/Menu/Top/List");
    // A mapping lookup in the middle of the iteration does not move it.
    EXPECT_FALSE(m_Model.GetMappedPath("gridFaultCounter").empty());
    ASSERT_TRUE(m_Model.GetNextListEntry(ROOT + "/Menu/Top/List", entry));
    EXPECT_EQ(entry.modelPath, ROOT + "/Settings/Set/Counter");

    // Another model object starting another list moves the shared cursor: the first iteration
    // continues the second list.
    CDataModelToHMI other;
    // False because this object has no model loaded, so it has no list to select.
    EXPECT_FALSE(other.SelectEntryList(ROOT + "/Menu/Top/Other"));
    EXPECT_TRUE(m_Model.SelectEntryList(ROOT + "/Menu/Top/Other"));
    // The path still names the first list, yet the entry comes from Other: the cursor decides, not
    // the argument.
    ASSERT_TRUE(m_Model.GetNextListEntry(ROOT + "/Menu/Top/List", entry));
    EXPECT_EQ(entry.entryRef, "Model/Settings/Set/Temp");
    EXPECT_FALSE(m_Model.GetNextListEntry(ROOT + "/Menu/Top/List", entry));

    // Neither an element that is no entry list nor an empty path can be selected.
    EXPECT_FALSE(m_Model.SelectEntryList(ROOT + "/Trip"));
    EXPECT_FALSE(m_Model.SelectEntryList(""));
}

TEST_F(ModelTest, WalkersFindCollectAndFilter)
{
    const pug::xml_node root = m_Model.GetModelRoot();
    CParserUtilities utilities(root, &m_Model);

    // The start node itself is not a candidate.
    pug::xml_node found;
    const pug::xml_node set = pug::first_element_by_path(root, ROOT + "/Settings/Set");
    // The set passed in is number 1 itself, so a search that included its start would succeed
    // here.
    EXPECT_FALSE(utilities.FindElementByAttribute(set, "setNo", "1", found));
    EXPECT_FALSE(found);
    ASSERT_TRUE(utilities.FindElementByAttribute(root, "type", "float", found));
    EXPECT_EQ(pug::node_path(found), ROOT + "/Settings/Set/IPick");

    std::string device;
    ASSERT_EQ(m_Model.LoadParameterFile(Checksummed(PARAMETERS), device).code, LoadCode::document_of_device);
    const pug::xml_node parameterRoot = m_Model.GetParameterRoot();
    const pug::xml_node settings = parameterRoot.child("Model").child("Settings");
    // Without the module check the values of all sets come back. Both have the same path, which
    // ends in a slash, so the set number in the third field is what tells 2.50 from 3.75.
    const auto all = utilities.GetAllElements(settings, settings, false, "");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], (dt_value_entry{"/Para/Model/Settings/Set/IPick/", "2.50", "1"}));
    EXPECT_EQ(all[1], (dt_value_entry{"/Para/Model/Settings/Set/IPick/", "3.75", "2"}));

    // With the module check the set filter applies; a value in no module is kept.
    const auto second = utilities.GetAllElements(settings, settings, true, "2");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].value, "3.75");

    // Values whose module in the model is not licenced are left out.
    const pug::xml_node trip = pug::first_element_by_path(root, ROOT + "/Trip");
    // The same start with and without the check: the one value below Trip disappears because its
    // module is not licenced.
    EXPECT_EQ(utilities.GetAllElements(trip, trip, false, "").size(), 1u);
    EXPECT_TRUE(utilities.GetAllElements(trip, trip, true, "").empty());

    const auto paths = CParserUtilities(root, &m_Model).GetAllMdmPathes(trip, false);
    // These paths are relative to the model root, whereas the modules below are listed with their
    // complete paths.
    EXPECT_EQ(paths, std::vector<std::string>{"Trip/Delay"});
    const auto modules = CParserUtilities(root, &m_Model).GetAllProjectedModules(root, true);
    EXPECT_EQ(modules, (std::vector<std::string>{ROOT + "/Device", ROOT + "/Trip"}));
}

// Only an element without child elements takes a text when a value is written into it: one that
// holds other elements keeps its content, so the stored structure stays readable.
TEST_F(ModelTest, AWriteLeavesAnElementWithChildElementsAsItIs)
{
    std::string device;
    const std::string parameters =
        Variant(PARAMETERS, "<IPick>2.50</IPick>", "<IPick>2.50</IPick><Grp><X>1</X></Grp>");
    ASSERT_EQ(m_Model.LoadParameterFile(parameters, device).code, LoadCode::document_of_device);
    // Tries to write 7 into Grp, which holds the element X.
    m_Model.SetParameter("7", "/Para/Model/Settings/Set/Grp", "1", "", "");
    std::string text;
    ASSERT_TRUE(m_Model.SaveParameterFile(text, "test", "now"));
    // Looks for the complete element with its indentation, four tabs for the four levels above
    // Grp. A 7 written beside X would break the match, as would a lost X.
    EXPECT_NE(text.find("\t\t\t\t<Grp>\n\t\t\t\t\t<X>1</X>\n\t\t\t\t</Grp>\n"), std::string::npos) << text;
}

} // namespace
