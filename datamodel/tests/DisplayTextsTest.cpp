// Display texts of the sample relay: language lookups with their visible fallbacks, text styles,
// units, the Celsius/Fahrenheit switch and short-text replacements.
#include "SampleRelay.h"

namespace
{

const std::string TEXTS_MENU = "/root/HMI/Menu";

class DisplayTextsTest : public SampleRelayTest
{
};

// The brackets tell how the lookup fell short: [Location] without a language variant, {Location}
// when the variant lacks the element, and (Location) for the help text while the short text of the
// same element is found.
TEST_F(DisplayTextsTest, ShortAndHelpTextsWithAndWithoutALanguageVariant)
{
    struct Case
    {
        const char* name;
        std::string language;
        const char* shortText;
        const char* helpText;
    };
    const Case cases[] = {
        {"German", GermanTexts(), "Einbauort", "(Location)"},
        {"no language variant", "", "[Location]", "[Location]"},
        {"element missing from the variant", ModelFixture::Variant(GermanTexts(), "<Location ", "<Place "),
         "{Location}", "{Location}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(SampleModel(), c.language);
        dt_parameter_info d;
        ASSERT_TRUE(Entry(TEXTS_MENU + "/DeviceSettings/General/Location", d));
        EXPECT_EQ(d.shortText, c.shortText);
        EXPECT_EQ(d.helpText, c.helpText);
    }

    Load(SampleModel(), GermanTexts());
    std::string text;
    // With false the path is relative to /root/MDM, with true it is a full path; both forms here
    // name the same parameter.
    EXPECT_TRUE(m_Model.GetShortTextPath("Prot_I1/Set/I1_Delay", false, text));
    EXPECT_EQ(text, "I> Verzögerung");
    EXPECT_TRUE(m_Model.GetShortTextPath("/root/MDM/Prot_I1/Set/I1_Delay", true, text));
    // A failed lookup returns false but still fills the text with the last part of the path in
    // brackets. After a trailing slash that part is empty, which gives [].
    EXPECT_FALSE(m_Model.GetShortTextPath("Prot_I1/Set/Nowhere", false, text));
    EXPECT_EQ(text, "[Nowhere]");
    EXPECT_FALSE(m_Model.GetShortTextPath("Nowhere/", false, text));
    EXPECT_EQ(text, "[]");
}

TEST_F(DisplayTextsTest, TextStylesAndAnsiDeviceNumbers)
{
    struct Case
    {
        const char* path;
        bool ansi;
        const char* text;
    };
    Load(SampleModel(), GermanTexts());
    const Case cases[] = {
        // The module overview joins both texts whether or not ANSI numbers are shown.
        {"Protection", false, "Schutz - Schutzfunktionen und Parametersätze"},
        {"Protection", true, "Schutz - Schutzfunktionen und Parametersätze"},
        // A module shows its ANSI number only while the numbers are shown.
        {"Protection/Set1/Prot_I1", false, "I>"},
        {"Protection/Set1/Prot_I1", true, "I> - ANSI 50/51"},
        // "long" replaces the short text while the numbers are shown.
        {"Signals", false, "Signale"},
        {"Signals", true, "Gerätedatenobjekte und ihre Rangierung"},
        {"Routing", true, "Signalrangierung"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + (c.ansi ? " with ANSI numbers" : ""));
        // The switch stays set on the model, and the model is loaded only once for these cases, so
        // each case sets it before asking for its text.
        m_Model.SetShowAnsiDeviceNumbers(c.ansi);
        EXPECT_EQ(m_Model.GetText(TEXTS_MENU + "/" + c.path), c.text);
    }
    // GetText gives an empty text for an unknown entry, unlike GetShortTextPath with its bracketed
    // name.
    EXPECT_EQ(m_Model.GetText(TEXTS_MENU + "/Nowhere"), "");

    // Without a language variant the bracketed name of a module is shown twice.
    Load(SampleModel());
    m_Model.SetShowAnsiDeviceNumbers(true);
    // Both the short text and the ANSI text fall back to the bracketed name and are still joined
    // by the dash.
    EXPECT_EQ(m_Model.GetText("/root/MDM/Prot_I1"), "[Prot_I1] - [Prot_I1]");
    EXPECT_EQ(m_Model.GetText(TEXTS_MENU + "/Routing"), "[Routing]");
}

TEST_F(DisplayTextsTest, UnitsAndFahrenheit)
{
    Load(SampleModel(), GermanTexts());
    const std::string setting = TEXTS_MENU + "/Protection/Common/Sup_RTD/RTD1_Alarm";
    const std::string ambient = TEXTS_MENU + "/Protection/Set1/Prot_Theta/Theta_Ambient";
    const std::string measured = TEXTS_MENU + "/Measurement/Thermal/RTD1_Temperature";
    dt_parameter_info d;
    ASSERT_TRUE(Entry(setting, d));
    EXPECT_EQ(d.unit, "°C");
    EXPECT_TRUE(m_Model.IsTemperatureValue(d));
    EXPECT_FALSE(m_Model.IsFahrenheitSelected());
    // While Celsius is selected the value comes back unchanged, even when a conversion to
    // Fahrenheit is asked for.
    EXPECT_EQ(m_Model.ConvertTemperature("37.5", true), "37.5");

    // The unit is switched by writing an ordinary parameter of the document, so no separate call
    // is needed before the checks below.
    ASSERT_TRUE(m_Model.SetParameter("fahrenheit", "/root/MDM/Device/General/TemperatureUnit", "0", "", ""));
    EXPECT_TRUE(m_Model.IsFahrenheitSelected());
    struct Case
    {
        const std::string* entry;
        const char* unit;
        bool temperature;
    };
    // The two settings follow the switch. The measured value keeps °C and does not count as a
    // temperature value here, so a caller must ask IsTemperatureValue before converting.
    for (const Case c :
         {Case{&setting, "°F", true}, Case{&ambient, "°F", true}, Case{&measured, "°C", false}})
    {
        SCOPED_TRACE(*c.entry);
        ASSERT_TRUE(Entry(*c.entry, d));
        EXPECT_EQ(d.unit, c.unit);
        EXPECT_EQ(m_Model.IsTemperatureValue(d), c.temperature);
    }
    ASSERT_TRUE(Entry(TEXTS_MENU + "/Protection/Set1/Prot_I1/I1_Delay", d));
    EXPECT_EQ(d.unit, "s");
    EXPECT_FALSE(m_Model.IsTemperatureValue(d));

    struct Conversion
    {
        const char* value;
        bool toFahrenheit;
        const char* result;
    };
    // To Fahrenheit is value * 9 / 5 + 32, so 37.5 gives 67.5 + 32 = 99.5; back is (70 - 32) * 5 /
    // 9 = 21.1111, written with six significant digits. Text that is no number counts as 0 and
    // gives 32.
    for (const Conversion c :
         {Conversion{"37.5", true, "99.5"}, Conversion{"20", true, "68"}, Conversion{"212", false, "100"},
          Conversion{"70", false, "21.1111"}, Conversion{"-40", true, "-40"}, Conversion{"abc", true, "32"}})
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(m_Model.ConvertTemperature(c.value, c.toFahrenheit), c.result);
    }
}

TEST_F(DisplayTextsTest, ShortTextReplacementsAreUndoneInOrder)
{
    Load(SampleModel(), GermanTexts());
    const std::string path = "/root/MDM/Device/General/Location";
    dt_parameter_info d;
    // Fetched first so that a descriptor for set 0 is in the cache; the checks below follow that
    // cached copy through replacement and restore.
    ASSERT_TRUE(m_Model.GetParameter(path, true, d, "0", ""));
    std::string text;

    // An empty attribute name means shortText: this replacement and the one below that names
    // shortText are both undone by a restore.
    EXPECT_TRUE(m_Model.SetShortText("Device/General/Location", false, "Feld A", ""));
    EXPECT_TRUE(m_Model.GetShortTextPath(path, true, text));
    EXPECT_EQ(text, "Feld A");
    dt_parameter_info cached;
    // The cached descriptor must take the new text too, or a reader of the cache would go on
    // showing the old one.
    ASSERT_TRUE(m_Model.GetCachedParameter(path, "0", cached));
    EXPECT_EQ(cached.shortText, "Feld A");

    m_Model.RestoreShortTexts();
    m_Model.GetShortTextPath(path, true, text);
    EXPECT_EQ(text, "Einbauort");
    EXPECT_TRUE(m_Model.SetShortText(path, true, "Feld B", "shortText"));
    m_Model.RestoreShortTexts();
    m_Model.GetShortTextPath(path, true, text);
    EXPECT_EQ(text, "Einbauort");
    ASSERT_TRUE(m_Model.GetCachedParameter(path, "0", cached));
    EXPECT_EQ(cached.shortText, "Einbauort");

    // Two replacements without a restore between them: the first one's text remains.
    EXPECT_TRUE(m_Model.SetShortText(path, true, "Feld C", ""));
    EXPECT_TRUE(m_Model.SetShortText(path, true, "Feld D", ""));
    // Replacements are undone in the order they were made, each putting back the text it had
    // found. The first puts back Einbauort, then the second puts back Feld C, which stays.
    m_Model.RestoreShortTexts();
    m_Model.GetShortTextPath(path, true, text);
    EXPECT_EQ(text, "Feld C");

    // Another attribute is set but not recorded.
    const std::size_t pending = m_Model.GetPendingTexts().size();
    EXPECT_TRUE(m_Model.SetShortText(path, true, "Hilfe", "helpText"));
    // Only short texts join the pending list, so RestoreShortTexts would leave this help text as
    // it is.
    EXPECT_EQ(m_Model.GetPendingTexts().size(), pending);
    EXPECT_TRUE(m_Model.GetLanguageText(m_Model.ModelElement(path), text, "helpText"));
    EXPECT_EQ(text, "Hilfe");

    EXPECT_FALSE(m_Model.SetShortText("Device/General/Nowhere", false, "x", ""));
    Load(SampleModel());
    // Without a language variant there is no element to hold the replacement, so even a known path
    // is refused.
    EXPECT_FALSE(m_Model.SetShortText(path, true, "x", ""));
}

TEST_F(DisplayTextsTest, AUnitThatTheParametersOwnCheckBlockChangesIsShownAsChanged)
{
    // The block reads the document's value each time the descriptor is built: above a minute the
    // timeout is shown in minutes.
    const std::string model = SampleVariant(
        R"(unitRef="Units/s" localId="1084" shortText="Return to main display after"/>)",
        R"(unitRef="Units/s" localId="1084" shortText="Return to main display after">)"
        R"(<ChkMinutes type="dependents" check="gt" with="60"><Then type="then">)"
        R"(<U attRef="MDM/Device/Panel/MenuTimeout@unitRef" set="Units/min"/></Then><Else type="else">)"
        R"(<U attRef="MDM/Device/Panel/MenuTimeout@unitRef" set="Units/s"/></Else></ChkMinutes></MenuTimeout>)");
    const std::string entry = TEXTS_MENU + "/DeviceSettings/Panel/MenuTimeout";
    // The check is "greater than 60": 30 and 45 take the Else branch with seconds, 300 takes the
    // Then branch with minutes.
    for (const auto& [value, unit] : {std::pair{"30", "s"}, std::pair{"300", "min"}, std::pair{"45", "s"}})
    {
        SCOPED_TRACE(value);
        // The value is copied into a capture of its own, because before C++20 a lambda cannot
        // capture a structured binding directly.
        const auto values = [value = value](pug::xml_document& document)
        { document.select_node("/root/MDM/Device/Panel/MenuTimeout").node().text().set(value); };
        // The parameter document is built from the same changed model that is loaded, with only
        // the timeout value set differently.
        Load(model, GermanTexts(), SampleParameterDocument::BuildText(model, values));
        dt_parameter_info d;
        ASSERT_TRUE(Entry(entry, d));
        // The block sets the unit reference only, so the descriptor's value stays the text stored
        // in the document.
        EXPECT_EQ(d.value, value);
        EXPECT_EQ(d.unit, unit);
    }
}

} // namespace
