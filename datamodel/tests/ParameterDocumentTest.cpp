/*
 * Checks how a device model becomes a parameter document and how that document survives saving and
 * loading. GenerateParameterFile builds the document from a loaded model, SetParameter and
 * ApplyDependencies change it, and SaveParameterFile turns it into checksummed text that
 * LoadParameterFile reads into a second model. A model has to be loaded first, and saving needs a
 * document that was generated or loaded. Expected results come from literal text, from Python
 * scripts run as separate processes, and from comparing one model object with another.
 */
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ChecksummedXml.h"

#include "ModelFixture.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

namespace fs = std::filesystem;
using ModelFixture::Checksummed;
using ModelFixture::Load;
using ModelFixture::Replace;

// Common is generated once with setNo 0 and Set once per set, while Dev, Values and Menu leave no
// trace in the generated document. Tests make variants by replacing exact pieces such as
// multiSets="3", so a changed spelling here has to be repeated in those Replace calls.
constexpr std::string_view MODEL = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<R device="D" versionContent="1.0" multiSets="3" versionSyntax="9" handoff="H1" productLine="PL">
	<M type="sectionMDM">
		<Dev type="mdmDevice"/>
		<F type="mdm" installed="true" licenced="true">
			<Common type="sectionSingleSet" based="paraSet" setNo="0">
				<A type="integer" default="5" min="0" max="9"/>
				<B type="string" default=""/>
				<C type="float" default="1.5">
					<Chk type="dependents" check="eq" with="1"/>
				</C>
			</Common>
			<Set type="sectionMultiSet" based="paraSet">
				<Grp>
					<X type="integer" default="7"/>
				</Grp>
				<Y type="selection" default="on"/>
			</Set>
			<Values type="sectionValues">
				<V type="float" mode="value"/>
			</Values>
		</F>
		<Menu mode="menuTree">
			<Top type="root"/>
		</Menu>
	</M>
</R>
)";

// Whitespace has to match the serialiser exactly, because the tests compare joined copies as whole
// text. The values 7 and on are the defaults of X and Y in MODEL.
std::string SetCopy(int set)
{
    return "\t\t\t<Set setNo=\"" + std::to_string(set) +
           "\">\n\t\t\t\t<Grp>\n\t\t\t\t\t<X>7</X>\n\t\t\t\t</Grp>\n\t\t\t\t<Y>on</Y>\n\t\t\t</Set>\n";
}

// Opens inherited state to the tests: the parameter document, the map of implausible values and
// the entry list lookup. The methods under test still run on their own members.
class TestModel : public CDataModelToHMI
{
public:
    std::string DocumentText() const
    {
        return m_pParameterDocument ? pug::serialize(*m_pParameterDocument) : "";
    }
    void SetImplausible(std::map<std::string, std::vector<std::string>> values)
    {
        m_ImplausibleValues = values;
    }
    // A fresh lookup replaces the old one before the flag is set, so nothing gathered under an
    // earlier setting remains.
    void UseEntryListLookup(bool use)
    {
        m_EntryListLookup = EntryListLookup();
        m_EntryListLookup.active = use;
    }
};

// Comparing the complete text also fixes what is dropped: type, default, min and max do not reach
// the document, nor does Chk below C. The empty default of B becomes an element without content,
// and the declaration says UTF-8 although the model declares ISO-8859-1. The last argument, 2,
// comes back from GetParameterOrigin.
TEST(GenerateParameterFile, CopiesTheSectionsWithDefaultsAndRepeatsTheMultiSetSection)
{
    TestModel model;
    ASSERT_TRUE(Load(model, MODEL));
    ASSERT_TRUE(model.GenerateParameterFile("Quarrow 1.0", "20240102 03:04:05", 2));
    EXPECT_EQ(
        model.DocumentText(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<root type=\"parameterFile\" versionSyntax=\"9\" device=\"D\" versionContent=\"1.0\" "
        "generator=\"Quarrow 1.0\" created=\"20240102 03:04:05\" createdWithDmHandoff=\"H1\">\n"
        "\t<M>\n\t\t<F>\n\t\t\t<Common setNo=\"0\">\n\t\t\t\t<A>5</A>\n\t\t\t\t<B/>\n\t\t\t\t<C>1.5</C>\n"
        "\t\t\t</Common>\n" +
            SetCopy(1) + SetCopy(2) + SetCopy(3) + "\t\t</F>\n\t</M>\n</root>\n");
    EXPECT_EQ(model.GetProductLine(), "PL");
    EXPECT_EQ(model.GetParameterOrigin(), 2u);
}

struct SetsCase
{
    const char* multiSets;
    int copies;
};

TEST(GenerateParameterFile, OneCopyPerSetFromOneUp)
{
    // Both "0" and the non-numeric "x" still give one copy, so the multi-set section is present
    // even then.
    const SetsCase cases[] = {{"0", 1}, {"1", 1}, {"2", 2}, {"4", 4}, {"x", 1}};
    for (const SetsCase& c : cases)
    {
        TestModel model;
        ASSERT_TRUE(Load(model, Replace(std::string(MODEL), "multiSets=\"3\"",
                                        std::string("multiSets=\"") + c.multiSets + "\"")));
        ASSERT_TRUE(model.GenerateParameterFile("g", "c", 0));
        std::string expected;
        for (int set = 1; set <= c.copies; ++set)
            expected += SetCopy(set);
        const std::string text = model.DocumentText();
        // Cuts out everything from the first Set element to the end of F, so that a surplus copy
        // changes the compared piece too; searching for the expected text alone would miss it.
        const std::size_t begin = text.find("\t\t\t<Set ");
        const std::size_t end = text.find("\t\t</F>");
        ASSERT_NE(begin, std::string::npos) << c.multiSets;
        EXPECT_EQ(text.substr(begin, end - begin), expected) << c.multiSets;
    }
}

// The handoff attribute is written with an empty value even when the model has none. The bracket
// at the end of the searched text shows that it is the root's last attribute.
TEST(GenerateParameterFile, WithoutHandoffAndProductLineTheyAreEmpty)
{
    TestModel model;
    ASSERT_TRUE(
        Load(model, Replace(Replace(std::string(MODEL), " handoff=\"H1\"", ""), " productLine=\"PL\"", "")));
    ASSERT_TRUE(model.GenerateParameterFile("g", "c", 0));
    EXPECT_NE(model.DocumentText().find("createdWithDmHandoff=\"\">"), std::string::npos);
    EXPECT_EQ(model.GetProductLine(), "");
}

TEST(GenerateParameterFile, FailsWithoutMainAttributesAndKeepsThePreviousDocument)
{
    // Each attribute is tried empty and then absent, since either has to stop the generation. The
    // failing calls pass origin 0 after a successful one passed 2, so an origin still at 2 shows
    // that the failure left it untouched.
    for (const char* attribute : {"device", "versionContent", "versionSyntax"})
    {
        TestModel model;
        ASSERT_TRUE(Load(model, MODEL));
        ASSERT_TRUE(model.GenerateParameterFile("first", "c", 2));
        const std::string before = model.DocumentText();
        // The node is a handle into the model's own tree, so editing it changes what the next
        // generation reads.
        pug::xml_node root = model.GetModelRoot();
        root.attribute(attribute).set_value("");
        EXPECT_FALSE(model.GenerateParameterFile("second", "c", 0)) << attribute;
        EXPECT_EQ(model.DocumentText(), before) << attribute;
        EXPECT_EQ(model.GetParameterOrigin(), 2u) << attribute;
        root.remove_attribute(attribute);
        EXPECT_FALSE(model.GenerateParameterFile("second", "c", 0)) << attribute;
        EXPECT_EQ(model.DocumentText(), before) << attribute;
    }
    TestModel empty;
    EXPECT_FALSE(empty.GenerateParameterFile("g", "c", 0));
    EXPECT_FALSE(empty.HasParameterDocument());
}

// Two billion still fits in a 32-bit int, so the refusal does not depend on numeric overflow. The
// same object then accepts 64 sets, so a refusal leaves it usable.
TEST(GenerateParameterFile, RefusesMoreSetsThanAModelCanHave)
{
    TestModel model;
    ASSERT_TRUE(Load(model, Replace(std::string(MODEL), "multiSets=\"3\"", "multiSets=\"2000000000\"")));
    EXPECT_FALSE(model.GenerateParameterFile("g", "c", 0));
    EXPECT_FALSE(model.HasParameterDocument());
    ASSERT_TRUE(Load(model, Replace(std::string(MODEL), "multiSets=\"3\"", "multiSets=\"64\"")));
    EXPECT_TRUE(model.GenerateParameterFile("g", "c", 0));
}

// The independent checker's verdict on a saved text.
bool PythonAccepts(const std::string& text)
{
    const CTempFolder temp("saved-parameters");
    const std::string file = temp.Path("saved-parameters.xml").string();
    WriteFile(file, text);
    // Quotes keep paths with spaces together, and the output is discarded because the exit status
    // carries the verdict. Without python3 the status is not zero either, so the calling test
    // fails instead of being skipped.
    const std::string command = "python3 '" + std::string(KESTRION_SOURCE_DIR) +
                                "/tests/peers/checksummed_xml.py' check '" + file + "' > /dev/null";
    return std::system(command.c_str()) == 0;
}

// Binary mode keeps the bytes as they are, which the checksum depends on. A file that cannot be
// opened gives an empty string.
std::string ReadSample(const std::string& name)
{
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/samples/devicemodels/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether the independent builder makes the same document from the model.
bool PeerBuildsTheSame(const std::string& model, const std::string& document)
{
    const CTempFolder temp("peer-document");
    const std::string modelFile = temp.Path("peer-model.dm").string();
    const std::string documentFile = temp.Path("peer-document.xml").string();
    WriteFile(modelFile, model);
    WriteFile(documentFile, document);
    // The generator name and creation time given here have to equal those the test passes to
    // GenerateParameterFile, as both are written into the document's root.
    const std::string command = "python3 '" + std::string(KESTRION_SOURCE_DIR) +
                                "/tests/peers/parameter_document.py' compare '" + modelFile + "' '" +
                                documentFile + "' gen '20240101 00:00:00'";
    return std::system(command.c_str()) == 0;
}

TEST(GenerateParameterFile, TheIndependentBuilderAgrees)
{
    // The declared encoding changes before Checksummed runs, so that the checksum covers the final
    // text. The sample is used as read, since it already ends with its own checksum tail.
    const std::string utf8Model = Replace(std::string(MODEL), "ISO-8859-1", "UTF-8");
    for (const std::string& text : {Checksummed(utf8Model), ReadSample("KSR-F400_V1.20.dm")})
    {
        TestModel model;
        dt_load_result result;
        ASSERT_TRUE(model.LoadDeviceModel(text, result)) << result.text;
        ASSERT_TRUE(model.GenerateParameterFile("gen", "20240101 00:00:00", 0));
        EXPECT_TRUE(PeerBuildsTheSame(text, model.DocumentText()));
    }
}

TEST(SaveParameterFile, WritesChangeInformationImplausibleValuesAndChecksum)
{
    TestModel model;
    ASSERT_TRUE(Load(model, MODEL));
    std::string text;
    EXPECT_FALSE(model.SaveParameterFile(text, "Quarrow", "20240102"));
    ASSERT_TRUE(model.GenerateParameterFile("g", "c", 0));

    // Saving flattens this map into elements numbered across the views: the two values of B become
    // Value1 and Value2, and the one of C becomes Value3, so the counter does not restart.
    const std::map<std::string, std::vector<std::string>> implausible = {
        {"/R/M/Menu/Top/B", {"/R/M/F/Common/A", "/R/M/F/Common/C"}}, {"/R/M/Menu/Top/C", {"/R/M/F/Set/Y"}}};
    model.SetImplausible(implausible);
    ASSERT_TRUE(model.SaveParameterFile(text, "Quarrow 2.0", "20240102 10:11:12"));
    // The second save meets a tree that the first one already marked. The exact attribute sequence
    // expected below fails if changedby or its neighbours are added again instead of overwritten.
    ASSERT_TRUE(model.SaveParameterFile(text, "Quarrow 2.0", "20240102 10:11:12"));
    const std::string list = "\t<ImplausibleValues>\n"
                             "\t\t<Value1 viewRef=\"/R/M/Menu/Top/B\" valueRef=\"/R/M/F/Common/A\"/>\n"
                             "\t\t<Value2 viewRef=\"/R/M/Menu/Top/B\" valueRef=\"/R/M/F/Common/C\"/>\n"
                             "\t\t<Value3 viewRef=\"/R/M/Menu/Top/C\" valueRef=\"/R/M/F/Set/Y\"/>\n"
                             "\t</ImplausibleValues>\n</root>\n";
    EXPECT_NE(text.find(list), std::string::npos) << text;
    EXPECT_NE(
        text.find(" createdWithDmHandoff=\"H1\" changedby=\"Quarrow 2.0\" changed=\"20240102 10:11:12\" "
                  "changedWithDmHandoff=\"H1\" productLine=\"PL\">"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // Guards the subtraction below, which would wrap on unsigned sizes if the text were shorter.
    // The 13 characters are the fixed opening up to the colon, so the checksum value itself is
    // left to the Python check.
    ASSERT_GT(text.size(), ChecksummedXml::TAIL_LENGTH);
    EXPECT_EQ(text.substr(text.size() - ChecksummedXml::TAIL_LENGTH, 13), "<!--CHECKSUM:");
    EXPECT_TRUE(PythonAccepts(text));

    // Read back, the text restores the same map; saved again without it, the list goes.
    TestModel reloaded;
    ASSERT_TRUE(Load(reloaded, MODEL));
    std::string device;
    ASSERT_EQ(reloaded.LoadParameterFile(text, device).code, LoadCode::document_of_device);
    EXPECT_EQ(reloaded.GetImplausibleValues(), implausible);
    model.SetImplausible({});
    // The earlier saves left the list in the tree, so this one has to remove it, not merely write
    // no new one.
    ASSERT_TRUE(model.SaveParameterFile(text, "Quarrow 2.0", "20240103"));
    EXPECT_EQ(text.find("ImplausibleValues"), std::string::npos);
    EXPECT_TRUE(PythonAccepts(text));
}

// The two missing model attributes are treated differently: productLine keeps the document's Old,
// while changedWithDmHandoff is still written, but empty. An existing attribute is updated in its
// place and new ones go to the end, which is why changed stands before changedby here and after it
// in a freshly generated document.
TEST(SaveParameterFile, WithoutHandoffOrProductLineTheDocumentKeepsItsOwn)
{
    TestModel model;
    ASSERT_TRUE(
        Load(model, Replace(Replace(std::string(MODEL), " handoff=\"H1\"", ""), " productLine=\"PL\"", "")));
    const std::string document = Checksummed("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root device=\"D\" "
                                             "versionContent=\"1.0\" versionSyntax=\"9\" "
                                             "productLine=\"Old\" changed=\"x\">\n\t<M/>\n</root>\n");
    std::string device;
    ASSERT_EQ(model.LoadParameterFile(document, device).code, LoadCode::document_of_device);
    std::string text;
    ASSERT_TRUE(model.SaveParameterFile(text, "Q", "T"));
    EXPECT_NE(text.find("<root device=\"D\" versionContent=\"1.0\" versionSyntax=\"9\" productLine=\"Old\" "
                        "changed=\"T\" changedby=\"Q\" changedWithDmHandoff=\"\">"),
              std::string::npos)
        << text;
}

std::vector<std::string> Texts(const std::vector<dt_value_entry>& values)
{
    std::vector<std::string> texts;
    for (const dt_value_entry& entry : values)
        texts.push_back(entry.path + " = " + entry.value + " @" + entry.set);
    return texts;
}

// The values of one set as (path, value), without the set number.
std::vector<std::pair<std::string, std::string>> SetValues(const CDataModelToHMI& model, int set)
{
    std::vector<dt_value_entry> values;
    model.GetAllValues(values, set);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const dt_value_entry& entry : values)
        pairs.emplace_back(entry.path, entry.value);
    return pairs;
}

// The order of the phases matters. Expectations that differ between sets have to be checked before
// CopyParameterSet makes the sets equal, and the value list for the final comparison is taken
// after both the copy and the save.
TEST(SampleRelayRoundTrip, GeneratedDocumentWithChangedSetsSavesAndLoadsTheSame)
{
    const std::string sample = ReadSample("KSR-F400_V1.20.dm");
    TestModel model;
    dt_load_result result;
    ASSERT_TRUE(model.LoadDeviceModel(sample, result)) << result.text;
    ASSERT_TRUE(model.GenerateParameterFile("Quarrow 1.0", "20240101 12:00:00", 0));
    const auto defaults = SetValues(model, 1);
    ASSERT_EQ(SetValues(model, 4), defaults);
    std::vector<dt_value_entry> all;
    std::vector<dt_value_entry> withoutSignature;
    ASSERT_TRUE(model.GetAllValuesWithoutSignature(all, false));
    ASSERT_TRUE(model.GetAllValuesWithoutSignature(withoutSignature, true));
    EXPECT_EQ(withoutSignature.size() + 3, all.size());
    for (const dt_value_entry& entry : withoutSignature)
        EXPECT_EQ(entry.path.find("/Identity/"), std::string::npos) << entry.path;

    // The fourth argument of SetParameter is a menu path and may be empty, as in the next call.
    // Sets 2 to 4 address copies of a multi-set section, and 0 a section that exists once.
    const std::string set2 = "/root/HMI/Menu/Protection/Set2/Prot_I1";
    ASSERT_TRUE(model.SetParameter("off", "/root/MDM/Prot_I1/Set/I1_Mode", "2", set2, ""));
    ASSERT_TRUE(model.SetParameter("0.05", "/root/MDM/Prot_IE/Set/IE_Pickup", "3", "", ""));
    ASSERT_TRUE(model.SetParameter("3", "/root/MDM/Ctrl_AR/Set/AR_Shots", "4", "", ""));
    ASSERT_TRUE(model.SetParameter("sec5A", "/root/MDM/Device/Transformers/CT_Secondary", "0",
                                   "/root/HMI/Menu/DeviceSettings/Transformers", ""));
    ASSERT_TRUE(model.SetParameter("off", "/root/MDM/Prot_CBF/Settings/CBF_Mode", "0", "", ""));
    dt_parameter_info descriptor;
    ASSERT_TRUE(model.GetParameter("/root/MDM/Comm_Modbus/Settings/Modbus_Address", true, descriptor, "0",
                                   "/root/HMI/Menu/Communication/Comm_Modbus"));
    EXPECT_TRUE(descriptor.implausible);
    // Called after the five edits, so that the results below are judged with all of them in place.
    model.ApplyDependencies(false);

    // Set 2 alone hides the pickup; the secondary current widens the maximum in every set and in
    // the model; the breaker-failure mode switches retrip off by value, whose own block follows.
    ASSERT_TRUE(model.GetCachedParameter("/root/MDM/Prot_I1/Set/I1_Pickup", "2", descriptor));
    EXPECT_EQ(descriptor.view, "hidden");
    ASSERT_TRUE(model.GetCachedParameter("/root/MDM/Prot_I1/Set/I1_Pickup", "1", descriptor));
    EXPECT_EQ(descriptor.view, "visible");
    for (const char* set : {"1", "2", "3", "4"})
    {
        ASSERT_TRUE(model.GetCachedParameter("/root/MDM/Prot_I2/Set/I2_Pickup", set, descriptor)) << set;
        EXPECT_EQ(descriptor.max, "200.00") << set;
    }
    EXPECT_EQ(model.GetAttributeOfPath("/root/MDM/Prot_I2/Set/I2_Pickup", "max"), "200.00");
    ASSERT_TRUE(model.GetCachedParameter("/root/MDM/Prot_IE/Set/IE_Delay", "3", descriptor));
    EXPECT_EQ(descriptor.min, "0.10");
    EXPECT_EQ(model.GetAttributeOfPath("/root/MDM/Prot_CBF/Settings/CBF_RetripDelay", "view"), "hidden");
    std::vector<dt_value_entry> values;
    ASSERT_TRUE(model.GetAllValues(values, 0));
    // Paths in the value list end with a slash, unlike those given to SetParameter, so the
    // searched text needs one too.
    const auto retrip = std::find_if(values.begin(), values.end(),
                                     [](const dt_value_entry& entry)
                                     { return entry.path == "/root/MDM/Prot_CBF/Settings/CBF_Retrip/"; });
    ASSERT_NE(retrip, values.end());
    EXPECT_EQ(retrip->value, "off");

    // The result counts the target sets. The edits in sets 2, 3 and 4 are overwritten by set 1,
    // while CT_Secondary and CBF_Mode belong to set 0 and lie outside the copy.
    EXPECT_EQ(model.CopyParameterSet(1, {2, 3, 4}), 3);
    for (int set : {2, 3, 4})
        EXPECT_EQ(SetValues(model, set), SetValues(model, 1)) << set;

    std::string text;
    ASSERT_TRUE(model.SaveParameterFile(text, "Quarrow 1.0", "20240101 12:30:00"));
    // The list of implausible values is part of the saved tree, and so of its value list.
    std::vector<dt_value_entry> saved;
    // Read after the save, which adds that list to the tree; an earlier reading would lack its
    // entries.
    ASSERT_TRUE(model.GetAllValues(saved, 0));
    EXPECT_TRUE(PythonAccepts(text));
    // Two empty maps would make the last comparison of this test pass without showing anything.
    EXPECT_FALSE(model.GetImplausibleValues().empty());

    TestModel reloaded;
    ASSERT_TRUE(reloaded.LoadDeviceModel(sample, result)) << result.text;
    std::string device;
    ASSERT_EQ(reloaded.LoadParameterFile(text, device).code, LoadCode::document_of_device);
    EXPECT_EQ(device, "KSR-F400");
    std::vector<dt_value_entry> again;
    ASSERT_TRUE(reloaded.GetAllValues(again, 0));
    const std::vector<std::string> read = Texts(again);
    const std::vector<std::string> written = Texts(saved);
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], written[i]);
    EXPECT_EQ(reloaded.GetImplausibleValues(), model.GetImplausibleValues());
}

// Asks the same questions with the lookup inactive and then active. Model and document stay
// unchanged in between, so a differing answer can come from the lookup alone.
TEST(EntryListPath, TheIndexOfAModelWideEvaluationFindsWhatTheSearchFinds)
{
    TestModel model;
    dt_load_result result;
    ASSERT_TRUE(model.LoadDeviceModel(ReadSample("KSR-F400_V1.20.dm"), result)) << result.text;
    ASSERT_TRUE(model.GenerateParameterFile("g", "c", 0));
    std::vector<std::string> paths = {"/root/MDM/Nowhere", "/root/", "/root/MDM/Prot_I1/Set/I1_Mode/"};
    // Returning false makes find_node go on through the whole model; returning true would stop it
    // at the first reference.
    const auto collect = [&paths](pug::xml_node node)
    {
        if (const char* entry = node.attribute("entryRef").value(); *entry != '\0')
            paths.push_back(std::string("/root/") + entry);
        return false;
    };
    model.GetModelRoot().find_node(collect);
    ASSERT_GT(paths.size(), 50u);

    // Covers 0 for single-set sections, three sets of the sample, 5 as a number beyond its four
    // sets, and no set at all.
    const char* const sets[] = {"0", "1", "2", "4", "5", ""};
    const auto findAll = [&]
    {
        std::vector<std::string> results;
        for (std::size_t i = 0; i < paths.size(); i += 3)
            for (const char* set : sets)
            {
                std::string path;
                results.push_back(set + std::string(" ") + paths[i] + " -> " +
                                  model.FindEntryListPath(path, model.GetModelRoot(),
                                                          model.GetParameterRoot(), paths[i], set));
            }
        return results;
    };
    model.UseEntryListLookup(false);
    const std::vector<std::string> searched = findAll();
    model.UseEntryListLookup(true);
    const std::vector<std::string> indexed = findAll();
    ASSERT_EQ(indexed.size(), searched.size());
    std::size_t found = 0;
    for (std::size_t i = 0; i < searched.size(); ++i)
    {
        EXPECT_EQ(indexed[i], searched[i]);
        // An answer without a path ends in the blank after the arrow, as for "0 /root/MDM/Nowhere
        // -> ", and counts as 0. The check below then keeps the two passes from agreeing mainly by
        // finding nothing.
        found += searched[i].back() == ' ' ? 0 : 1;
    }
    EXPECT_GT(found, searched.size() / 4);
}

TEST(SampleRelayRoundTrip, ChecksChangeNoMoreSetsThanAModelCanHave)
{
    // A document of the sample, read with a model that claims a huge number of sets.
    const std::string sample = ReadSample("KSR-F400_V1.20.dm");
    TestModel model;
    dt_load_result result;
    ASSERT_TRUE(model.LoadDeviceModel(sample, result)) << result.text;
    ASSERT_TRUE(model.GenerateParameterFile("g", "c", 1));
    std::string text;
    ASSERT_TRUE(model.SaveParameterFile(text, "Q", "T"));

    TestModel huge;
    // The old tail is cut off and a new checksum made, since the sample's own tail would not fit
    // the changed text.
    ASSERT_TRUE(huge.LoadDeviceModel(
        Checksummed(Replace(sample.substr(0, sample.size() - ChecksummedXml::TAIL_LENGTH), "multiSets=\"4\"",
                            "multiSets=\"2000000000\"")),
        result))
        << result.text;
    std::string device;
    ASSERT_EQ(huge.LoadParameterFile(text, device).code, LoadCode::document_of_device);
    huge.ApplyDependencies(false);
    dt_parameter_info descriptor;
    const std::string pickup = "/root/MDM/Prot_I1/Set/I1_Pickup";
    // The last permitted set has a descriptor and the next has none, although the model claims two
    // billion sets and the document was generated for four. Testing both sides of the limit
    // catches an error by one in either direction.
    EXPECT_TRUE(
        huge.GetCachedParameter(pickup, std::to_string(CDataModelToHMI::MAX_PARAMETER_SETS), descriptor));
    EXPECT_EQ(descriptor.max, "20.00");
    EXPECT_FALSE(
        huge.GetCachedParameter(pickup, std::to_string(CDataModelToHMI::MAX_PARAMETER_SETS + 1), descriptor));
}

} // namespace
