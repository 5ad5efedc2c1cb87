/*
 * Checks how a channel gets its shown name and how the recorder's XML numbers are read.
 * CChannelNaming takes its switches from a settings source that the tests replace with a fake,
 * while the last test reads the real store in a temporary folder. DeviceModelLookup turns a device
 * model into an index from the decimal id of a path to two texts, the element's and its module's,
 * and then applies replacements and overloads. RecorderXml reads numbers by their leading part,
 * whatever the process locale.
 */
#include "datamodel/ChecksummedXml.h"
#include "objectid/AppObjectId.h"
#include "platform/Registry.h"
#include "recorder_reader/CChannelNaming.h"
#include "recorder_reader/CChannelNamingSettings.h"

#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "TestLocale.h"
#include "recorder_reader/DeviceModelLookup.h"
#include "recorder_reader/RecorderXml.h"
#include "recorder_reader/tests/RecordingFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace
{

// Either of two values can throw a switch, the persistent one or its _TMP copy. Reserve and whole
// key are off unless one of them is exactly "YES"; scale is on unless one is exactly "NO". A
// persistent "NO" for reserve therefore does not outweigh a copy with "YES".
TEST(ChannelNamingTest, Switches)
{
    const struct
    {
        const char* what;
        std::map<std::string, std::string, std::less<>> values;
        bool reserve;
        bool scale;
        bool wholeKey;
    } cases[] = {
        {"no key at all", {}, false, true, false},
        {"persistent values", {{"reserve", "YES"}, {"scale", "NO"}, {"fullname", "YES"}}, true, false, true},
        {"command-line copies",
         {{"RESERVE_TMP", "YES"}, {"SCALE_TMP", "NO"}, {"FULL_NAME_TMP", "YES"}},
         true,
         false,
         true},
        {"lower case does not count",
         {{"reserve", "yes"}, {"RESERVE_TMP", ""}, {"scale", "no"}, {"fullname", "Yes"}},
         false,
         true,
         false},
        {"persistent no, copy yes",
         {{"reserve", "NO"}, {"RESERVE_TMP", "YES"}, {"scale", "YES"}, {"SCALE_TMP", "NO"}},
         true,
         false,
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CFakeNamingSettings settings;
        settings.m_Values = c.values;
        const CChannelNaming naming(settings);
        EXPECT_EQ(naming.IsReserveShown(), c.reserve);
        EXPECT_EQ(naming.IsScaleApplied(), c.scale);
        EXPECT_EQ(naming.IsWholeKeyShown(), c.wholeKey);
    }
}

TEST(ChannelNamingTest, KeysAndBrackets)
{
    CFakeNamingSettings settings;
    const CChannelNaming naming(settings);
    // The short form is what follows the last slash; without a slash, or with nothing after it,
    // the text is empty and not the key itself.
    EXPECT_EQ(naming.GetKeyDisplayText("MDM/Prot_I1/I1_Trip"), "I1_Trip");
    EXPECT_EQ(naming.GetKeyDisplayText("NoSlash"), "");
    EXPECT_EQ(naming.GetKeyDisplayText("MDM/"), "");
    // Read anew at every query.
    settings.m_Values["fullname"] = "YES";
    EXPECT_EQ(naming.GetKeyDisplayText("MDM/Prot_I1/I1_Trip"), "MDM/Prot_I1/I1_Trip");

    // Status 1 gives square brackets, 2 braces and 3 parentheses, even around an empty name; other
    // numbers leave the name bare.
    EXPECT_EQ(CChannelNaming::DecorateUnresolvedName(1, ""), "[]");
    EXPECT_EQ(CChannelNaming::DecorateUnresolvedName(2, "Trip"), "{Trip}");
    EXPECT_EQ(CChannelNaming::DecorateUnresolvedName(3, "Trip"), "(Trip)");
    EXPECT_EQ(CChannelNaming::DecorateUnresolvedName(0, "Trip"), "Trip");
    EXPECT_EQ(CChannelNaming::DecorateUnresolvedName(7, "Trip"), "Trip");
    EXPECT_EQ(CChannelNaming::ComposeResolvedName("I>", "Trip"), "I> . Trip");
}

// The source is shared by the whole process. Setting null brings back the default one, which has
// no value for "reserve", and so keeps the fake from reaching later tests.
TEST(ChannelNamingTest, ProcessSourceDefaultsToAbsentValues)
{
    std::string value;
    EXPECT_FALSE(CChannelNamingSettings::Get()->ReadValue("reserve", value));
    auto fake = std::make_shared<CFakeNamingSettings>();
    fake->m_Values["reserve"] = "YES";
    CChannelNamingSettings::Set(fake);
    EXPECT_TRUE(CChannelNaming(*CChannelNamingSettings::Get()).IsReserveShown());
    CChannelNamingSettings::Set(nullptr);
    EXPECT_FALSE(CChannelNaming(*CChannelNamingSettings::Get()).IsReserveShown());
}

// A device model with modules inside modules, a module without a text, an untyped folder and an
// element named like the root (which ends its model path upwards).
constexpr const char* MODEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<root device="KSR-T1" versionContent="1.00" multiSets="1" versionSyntax="12" productLine="KSR">
	<MDM type="sectionMDM" shortText="Modules">
		<Prot type="mdm" shortText="Protection">
			<Trip type="appStateOut" shortText="Trip"/>
			<Inner type="mdmAppFrame" shortText="Inner stage">
				<Start type="appStateOut" shortText="Start"/>
			</Inner>
			<Folder>
				<Hidden type="appStateOut" shortText="Hidden"/>
			</Folder>
			<root type="x" shortText="Named like the root">
				<Below type="appStateOut" shortText="Below"/>
			</root>
		</Prot>
		<Silent type="mdmDevice">
			<Alarm type="appStateOut" shortText="Alarm"/>
		</Silent>
		<Q0 type="mdm" shortText="Breaker">
			<Pos type="appStateOut" shortText="Position"/>
			<Settings type="sectionSingleSet" shortText="Breaker settings"/>
		</Q0>
	</MDM>
	<Top shortText="Top level"/>
	<HMI mode="menuTree">
		<Menu type="root"/>
	</HMI>
</root>
)";

// The lookup is given what ChecksummedXml writes for the parsed literal, not the literal itself.
std::string Checksummed(std::string_view xml)
{
    pug::xml_document document;
    EXPECT_TRUE(pug::parse(document, xml));
    return ChecksummedXml::WriteDocument(document);
}

// The index is searched by the path's hash as decimal text, so tests can name elements by path.
std::string Id(std::string_view path)
{
    return std::to_string(Ostrel::CalculateAppObjectIdHash(path));
}

TEST(DeviceModelLookupTest, IndexOfTheModelTexts)
{
    DeviceModelLookup lookup;
    std::string element = "untouched", module = "untouched";
    // Asked before any model is loaded, the lookup has a status of its own, distinct from an id
    // the model lacks.
    EXPECT_EQ(lookup.LookUp(Id("/MDM/Prot/Trip"), element, module), CChannelNaming::NO_MODEL);
    const std::string model = Checksummed(MODEL);
    ASSERT_TRUE(lookup.InitModelLookup(model, model, {}, false));

    // The module is the nearest enclosing one and not the element itself, so Prot has "-" although
    // it is a module. An untyped folder is found, but what lies below it is not. Below has the
    // path "/Below", since the inner element named root cuts the path, yet its module is still
    // Protection.
    const struct
    {
        const char* path;
        int status;
        const char* element;
        const char* module;
    } cases[] = {
        {"/MDM", CChannelNaming::FOUND, "Modules", "-"},
        {"/Top", CChannelNaming::FOUND, "Top level", "-"},
        {"/MDM/Prot", CChannelNaming::FOUND, "Protection", "-"},
        {"/MDM/Prot/Trip", CChannelNaming::FOUND, "Trip", "Protection"},
        {"/MDM/Prot/Inner/Start", CChannelNaming::FOUND, "Start", "Inner stage"},
        {"/MDM/Prot/Folder/Hidden", CChannelNaming::NOT_IN_MODEL, "", ""},
        {"/MDM/Prot/Folder", CChannelNaming::FOUND, "(Folder)", "Protection"},
        // The model's text of an element without one is its name in parentheses.
        {"/MDM/Silent/Alarm", CChannelNaming::FOUND, "Alarm", "(Silent)"},
        {"/Below", CChannelNaming::FOUND, "Below", "Protection"},
        {"/MDM/Nowhere", CChannelNaming::NOT_IN_MODEL, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Reset for each case, so that a text left over from the case before cannot pass for an
        // answer; a failed lookup must leave the element text alone.
        element = module = "untouched";
        EXPECT_EQ(lookup.LookUp(Id(c.path), element, module), c.status);
        if (c.status == CChannelNaming::FOUND)
        {
            EXPECT_EQ(element, c.element);
            EXPECT_EQ(module, c.module);
        }
        else
            EXPECT_EQ(element, "untouched");
    }
}

// Replacements are applied first, overloads after them. Trip becomes "Trip A" and then takes the
// text of Q0/Settings, "Breaker settings". Two replacements name /MDM/Q0 and the first wins, which
// shows in the module text of Pos below it.
TEST(DeviceModelLookupTest, ReplacementsThenOverloads)
{
    const std::string model = Checksummed(MODEL);
    // The language variant has an element the model lacks: it gets no entry.
    const std::string language = Checksummed(
        std::string(MODEL).replace(std::string(MODEL).find("<Top"), 4, "<Extra shortText=\"x\"/><Top"));
    DeviceModelLookup lookup;
    dt_extended_settings settings;
    settings.textReplacements = {
        {"Q0 Feeder", "/MDM/Q0"}, {"Second", "/MDM/Q0"}, {"Trip A", "/MDM/Prot/Trip"}};
    settings.overloads = {{"/MDM/Prot/Trip", "Q0/Settings"}};
    ASSERT_TRUE(lookup.InitModelLookup(model, language, settings, false));
    std::string element, module;
    ASSERT_EQ(lookup.LookUp(Id("/MDM/Q0/Pos"), element, module), CChannelNaming::FOUND);
    EXPECT_EQ(element, "Position");
    EXPECT_EQ(module, "Q0 Feeder") << "the module's replaced text, the first pair winning";
    ASSERT_EQ(lookup.LookUp(Id("/MDM/Prot/Trip"), element, module), CChannelNaming::FOUND);
    EXPECT_EQ(element, "Breaker settings") << "the overload applies after the replacement";
    EXPECT_EQ(lookup.LookUp(Id("/Extra"), element, module), CChannelNaming::NOT_IN_MODEL);
}

// The second hash has its top bit set: read as unsigned it would be 3208121887, and an id written
// that way would not match.
TEST(DeviceModelLookupTest, IdTextsAreSignedDecimal)
{
    EXPECT_EQ(DeviceModelLookup::AppObjectIdText("/MDM/Meas/Values/IL1"), "1368651114");
    EXPECT_EQ(DeviceModelLookup::AppObjectIdText("/MDM/Meas/Values/IE"), "-1086845409");
}

// Reading skips leading blanks, takes one sign and the digits directly after it, and stops at the
// first other character; nothing readable gives 0. ToInt64 stops at its limits, whereas ToInt32
// keeps the low 32 bits: 4294967297 is 2^32 + 1 and gives 1. For reals a comma ends the number,
// and spellings of infinity or not-a-number give 0.
TEST(RecorderXmlTest, NumberPrefixes)
{
    using namespace RecorderXml;
    const struct
    {
        const char* text;
        std::int64_t value;
    } integers[] = {{"", 0},
                    {"abc", 0},
                    {"  42x", 42},
                    {"-17", -17},
                    {"+5", 5},
                    {"\t 7", 7},
                    {"- 3", 0},
                    {"12.9", 12},
                    {"99999999999999999999", INT64_MAX},
                    {"-99999999999999999999", INT64_MIN},
                    {"-9223372036854775808", INT64_MIN}};
    for (const auto& c : integers)
        EXPECT_EQ(ToInt64(c.text), c.value) << c.text;
    EXPECT_EQ(ToInt32("4294967297"), 1) << "the low 32 bits";
    EXPECT_EQ(ToInt32("-1"), -1);
    EXPECT_EQ(ToInt32("2147483648"), INT32_MIN);

    const struct
    {
        const char* text;
        double value;
    } reals[] = {{"0.0005", 0.0005}, {" 2.5e3", 2500.0}, {"+1.5", 1.5},     {"-0.25x", -0.25},
                 {"x", 0.0},         {"", 0.0},          {"1,5", 1.0},      {"nan", 0.0},
                 {"-NaN(1)", 0.0},   {"inf", 0.0},       {"-Infinity", 0.0}};
    for (const auto& c : reals)
        EXPECT_EQ(ToReal(c.text), c.value) << c.text;

    // Control characters and blanks are removed inside the text as well as at its end.
    std::string text = "1\b2\n3\t4   ";
    CleanValuesText(text);
    EXPECT_EQ(text, "1234");
}

// Numbers read the same under a locale whose decimal separator is a comma, and nothing of ours
// sets the locale.
TEST(RecorderXmlTest, LocaleIndependent)
{
    const CTempFolder folder("comma-locale");
    CScopedEnvironment environment;
    // Copied into a string at once, because a later setlocale call may overwrite the text behind
    // the returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Without an installed German locale one is built in the temporary folder and tried again.
    if (comma == nullptr && BuildTestLocale(environment, folder.Get(), "de_DE", "de_DE.UTF-8"))
        comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    dt_recording recording;
    recording.timing = R"(sampleDuration="0.0005" timeAdjust1="1" timeAdjust2="1000000")";
    // Taken after the switch and compared after loading, to show that loading leaves the locale
    // alone.
    const std::string during = std::setlocale(LC_ALL, nullptr);
    const auto reader = LoadRecording(recording);
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), during);
    // Restored before the first ASSERT, whose early return would otherwise leave the comma locale
    // to later tests.
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_TRUE(reader);
    // A reader that followed the locale would stop at the point in "0.0005" and get 0.
    EXPECT_EQ(reader->GetSamplePeriod(), 0.5);
    // Comes last, so the checks above have run in either case.
    if (comma == nullptr)
        GTEST_SKIP() << "no German locale could be made; checked under the C locale only";
}

} // namespace

namespace
{

// The plug-in's switches come from the viewer's key in the user's settings store.
TEST(ChannelNamingSettings, ReadsTheViewersKeyInTheUsersStore)
{
    const CTempFolder folder("naming-settings");
    CScopedEnvironment environment;
    // Points the settings store at the temporary folder, so the test neither sees nor changes the
    // user's own settings.
    environment.Set("XDG_CONFIG_HOME", folder.Get().string());
    const CRegistryChannelNamingSettings settings;
    std::string value;
    EXPECT_FALSE(settings.ReadValue("FULL_NAME_TMP", value));

    CRegistry key(HKEY_CURRENT_USER);
    ASSERT_TRUE(key.CreateKey(HKEY_CURRENT_USER, CRegistryChannelNamingSettings::KEY));
    ASSERT_TRUE(key.OpenKey(HKEY_CURRENT_USER, CRegistryChannelNamingSettings::KEY));
    ASSERT_TRUE(key.WriteString("FULL_NAME_TMP", "YES"));
    key.Close();
    // The same object that missed the value before the key existed now finds it, so a miss is not
    // remembered.
    ASSERT_TRUE(settings.ReadValue("FULL_NAME_TMP", value));
    EXPECT_EQ(value, "YES");
    EXPECT_FALSE(settings.ReadValue("reserve", value));
}

} // namespace
