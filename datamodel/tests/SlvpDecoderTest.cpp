// The single-line page decoder on the sample relay and its page; the peer slvp_pages.py goes
// through the checks and messages with pages of its own.
#include "datamodel/CSLVP_Decoder.h"

#include "SampleRelay.h"
#include "datamodel/ChecksummedXml.h"

#include <fstream>
#include <iterator>

namespace
{

const std::string MDM = "/root/MDM";

// A file that cannot be opened gives an empty text here, not an error of its own; the decoder
// refuses an empty text, so the loads that are expected to work fail visibly.
std::string SamplePage()
{
    // Binary mode hands over the bytes as they are stored. Translated line ends would change the
    // text that the page's checksum is compared with.
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/samples/singleline/KSR-F400_Feeder.slvp",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SlvpDecoderTest : public SampleRelayTest
{
protected:
    std::string TypeValue(const char* module)
    {
        // The first five characters, "Ctrl_", are cut off to get the name used inside the module:
        // "Ctrl_Q1" gives "/root/MDM/Ctrl_Q1/Settings/Q1_Type", read in set "0". A module name
        // shorter than five characters would make substr throw.
        return m_Model.DocumentValue(
            MDM + "/" + module + "/Settings/" + std::string(module).substr(5) + "_Type", "0");
    }
};

TEST(SlvpDecoderAttributes, PresentEmptyAndMissing)
{
    pug::xml_document document;
    ASSERT_TRUE(pug::parse(document, R"(<e name="" ref="Ctrl_Q0"/>)"));
    const pug::xml_node element = document.first_child();
    struct Case
    {
        pug::xml_node node;
        const char* attribute;
        bool allowEmpty;
        bool result;
        const char* value;
    };
    // An attribute that is there but empty counts as found only when empty values are allowed. A
    // missing attribute and a null node fail even then.
    const Case cases[] = {
        {element, "ref", false, true, "Ctrl_Q0"}, {element, "ref", true, true, "Ctrl_Q0"},
        {element, "name", true, true, ""},        {element, "name", false, false, ""},
        {element, "sgType", true, false, ""},     {pug::xml_node(), "ref", true, false, ""},
    };
    for (const Case& c : cases)
    {
        // Starting from a filled string shows that a refused call clears the output instead of
        // leaving the previous value in it.
        std::string value = "stale";
        EXPECT_EQ(CSLVP_Decoder::GetAttributeValue(c.node, c.attribute, value, c.allowEmpty), c.result)
            << c.attribute << " " << c.allowEmpty;
        EXPECT_EQ(value, c.value) << c.attribute;
    }
}

TEST_F(SlvpDecoderTest, TheSamplePageFitsTheSampleRelay)
{
    Load(SampleModel(), GermanTexts());
    CSLVP_Decoder decoder(&m_Model);
    // The decoder works on the model behind the pointer, so the model is loaded first.
    ASSERT_TRUE(decoder.Load(SamplePage())) << decoder.GetSwitchgearData().errorText;
    const dt_slvp_data data = decoder.GetSwitchgearData();
    EXPECT_TRUE(data.valid);
    EXPECT_TRUE(data.errorText.empty());
    ASSERT_EQ(data.switchgears.size(), 3u);
    EXPECT_EQ(data.switchgears[0].element.name, "-Q1 Busbar disconnector");
    // The type text comes in the language loaded with the model, while the element's name is the
    // page's own English one.
    EXPECT_EQ(data.switchgears[0].typeText, "Trennschalter");
    EXPECT_EQ(data.switchgears[0].typeParameterPath, MDM + "/Ctrl_Q1/Settings/Q1_Type");
    EXPECT_EQ(data.switchgears[0].element.overloads.size(), 2u);
    EXPECT_TRUE(data.switchgears[2].instanceFound);
    EXPECT_EQ(data.modules.size(), 3u);
    std::string preview;
    ASSERT_TRUE(decoder.GetPreviewData(preview));
    EXPECT_GT(preview.size(), 100u);
}

TEST_F(SlvpDecoderTest, ResolvingWritesTypesAndNamesAndKeepsThePagesTypes)
{
    for (const bool selections : {false, true})
    {
        SCOPED_TRACE(selections ? "with module selections" : "without module selections");
        // Loading again in each pass gives the second one a fresh model, so that types and names
        // written by the first cannot make it succeed.
        Load(SampleModel(), GermanTexts());
        CSLVP_Decoder decoder(&m_Model);
        ASSERT_TRUE(decoder.Load(SamplePage()));
        const dt_slvp_resolve_result result = decoder.ResolveSwitchgears(selections);
        EXPECT_TRUE(result.complete);
        EXPECT_TRUE(result.failedSteps.empty());
        // The selections give hidden parameters their first item; the page's types stay.
        EXPECT_EQ(TypeValue("Ctrl_Q1"), "disconnector");
        EXPECT_EQ(TypeValue("Ctrl_Q8"), "earthingSwitch");
        EXPECT_EQ(TypeValue("Ctrl_Q0"), "circuitBreaker");
        std::string text;
        ASSERT_TRUE(m_Model.GetShortTextPath("Ctrl_Q8", false, text));
        EXPECT_EQ(text, "-Q8 Earthing switch");
        // The name of the module also goes to texts below it: Q1_Open shows the same text as the
        // switchgear it belongs to.
        ASSERT_TRUE(m_Model.GetShortTextPath("Ctrl_Q1/DDI/Q1_Open", false, text));
        EXPECT_EQ(text, "-Q1 Busbar disconnector");
    }
}

TEST_F(SlvpDecoderTest, ResolvingNamesTheStepsThatDidNotApply)
{
    // Without a language variant no short text can be replaced.
    Load(SampleModel());
    CSLVP_Decoder decoder(&m_Model);
    ASSERT_TRUE(decoder.Load(SamplePage()));
    const dt_slvp_resolve_result result = decoder.ResolveSwitchgears(false);
    EXPECT_FALSE(result.complete);
    // A step that fails does not end the run: all seven are collected in the order they were
    // tried, the name of a module before the texts taken from it.
    ASSERT_EQ(result.failedSteps.size(), 7u);
    EXPECT_EQ(result.failedSteps[0], "name '-Q1 Busbar disconnector' of '/Ctrl_Q1'");
    EXPECT_EQ(result.failedSteps[1], "text of 'Ctrl_Q1/DDI/Q1_Open' from 'Ctrl_Q1'");
    // The types went in all the same.
    EXPECT_EQ(TypeValue("Ctrl_Q1"), "disconnector");

    // Without a model the load fails with a reason, and resolving may still be called: it reports
    // one failed step instead of using the null pointer.
    CSLVP_Decoder withoutModel(nullptr);
    EXPECT_FALSE(withoutModel.Load(SamplePage()));
    EXPECT_FALSE(withoutModel.GetSwitchgearData().errorText.empty());
    const dt_slvp_resolve_result nothing = withoutModel.ResolveSwitchgears(true);
    EXPECT_FALSE(nothing.complete);
    EXPECT_EQ(nothing.failedSteps.size(), 1u);
}

TEST_F(SlvpDecoderTest, EveryFailedLoadSaysWhy)
{
    Load(SampleModel());
    const std::string page = SamplePage();
    std::string wrongRoot = page;
    // Both texts are eleven characters long, so only the case of the type changes and nothing
    // behind it moves. If the page no longer held this text, find would give npos and replace
    // would throw.
    wrongRoot.replace(wrongRoot.find("type=\"slvp\""), 11, "type=\"SLVP\"");
    const std::string texts[] = {
        "",
        "<?xml version=\"1.0\"?>\n<Slvp type=\"slvp\" versionSyntax=\"1\"/>\n",
        page.substr(0, page.size() / 2),
        page.substr(0, page.size() - 1),
        ChecksummedXml::ExpectedChecksum(page),
        wrongRoot,
    };
    for (const std::string& text : texts)
    {
        CSLVP_Decoder decoder(&m_Model);
        EXPECT_FALSE(decoder.Load(text)) << text.substr(0, 60);
        EXPECT_FALSE(decoder.GetSwitchgearData().valid);
        EXPECT_FALSE(decoder.GetSwitchgearData().errorText.empty()) << text.substr(0, 60);
        // What counts here is that the call returns after a failed load; neither its result nor
        // the preview text is compared.
        std::string preview = "stale";
        decoder.GetPreviewData(preview);
    }
    // The text is well-formed XML with the right root type but has no checksum line, so the exact
    // message can be expected.
    CSLVP_Decoder shortText(&m_Model);
    EXPECT_FALSE(shortText.Load(texts[1]));
    EXPECT_EQ(shortText.GetSwitchgearData().errorText, "Missing or invalid checksum!");
}

} // namespace
