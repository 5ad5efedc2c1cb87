/*
 * Exercises how CDeviceData turns raw parameter values and model paths into display texts:
 * formatted values, names with their module, DDI assignments, adaptive values and menu paths.
 * DeviceDataTest loads a small inline model before each test and builds descriptors by hand, so
 * that one formatting rule can be varied at a time. DeviceDataSampleTest takes its descriptor from
 * the sample model instead, because the temperature rule depends on a unit setting stored there. A
 * CDeviceData is created from a model and a menu path, and that path also influences the names it
 * returns.
 */
#include "datamodel/CDeviceData.h"

#include "ModelFixture.h"
#include "SampleRelay.h"

#include <gtest/gtest.h>

namespace
{

using ModelFixture::Load;

// Texts without a language variant are the element names in brackets.
constexpr std::string_view DEVICE_DATA_MODEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<R device="KSR-T100" versionContent="1.00" multiSets="1" versionSyntax="9">
	<Model type="sectionMDM">
		<Device type="mdmDevice"/>
		<Mappings>
			<M1 type="mapping" ref="Model/Settings/TempUnit" with="temperatureUnitSelectParameter"/>
			<M2 ref="Model/Units/C" with="temperatureUnitReferenceC"/>
			<M3 ref="Model/Units/F" with="temperatureUnitReferenceF"/>
		</Mappings>
		<Units>
			<C/>
			<F/>
		</Units>
		<Lists>
			<Modes type="list">
				<Off/>
				<On/>
				<Auto/>
			</Modes>
		</Lists>
		<Settings type="sectionSingleSet">
			<TempUnit type="selection" default="celsius" ref="Model/Lists/Units"/>
			<Oil type="float" default="80" mode="edit" unitRef="Model/Units/C" min="0" max="200"/>
		</Settings>
		<Trip type="mdm" installed="true" licenced="true" projected="true">
			<Delay type="integer" default="5"/>
		</Trip>
		<Menu mode="menuTree">
			<Top type="root">
				<Prot>
					<List type="entryList" viewExtension="withModuleNode">
						<E1 type="entry" entryRef="Model/Trip/Delay"/>
					</List>
				</Prot>
			</Top>
		</Menu>
	</Model>
</R>
)";

// Prefix for absolute paths. The ref and entryRef values inside the model text leave out the
// leading "/R".
const std::string DEVICE_DATA_ROOT = "/R/Model";

class DeviceDataTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a half-loaded model.
    void SetUp() override { ASSERT_TRUE(Load(m_Model, DEVICE_DATA_MODEL)); }

    // The maximum is passed as text because its digits after the point count: "100.00" limits a
    // value to two decimals, "100" sets no limit. The default section is one where that limit
    // applies; sectionValues and sectionDDI are exempt from it.
    static dt_parameter_info Float(std::string max, std::int32_t decimals,
                                   std::string section = "sectionSingleSet")
    {
        dt_parameter_info d;
        d.type = "float";
        d.max = std::move(max);
        d.decimals = decimals;
        d.section = std::move(section);
        return d;
    }
    // The items hold only Off and On, while the model list at listPath also has Auto. That makes
    // "Auto" a value outside the allowed range whose text can still be found in the model.
    dt_parameter_info Selection(bool implausible) const
    {
        dt_parameter_info d;
        d.type = "selection";
        d.implausible = implausible;
        d.selection.listPath = DEVICE_DATA_ROOT + "/Lists/Modes";
        d.selection.items = {{"Off", "Off text", "", DEVICE_DATA_ROOT + "/Lists/Modes/Off", "", false},
                             {"On", "On text", "", DEVICE_DATA_ROOT + "/Lists/Modes/On", "", false}};
        return d;
    }

    CDataModelToHMI m_Model;
};

TEST_F(DeviceDataTest, FormatValueFollowsTheFirstRuleThatApplies)
{
    const CDeviceData data(&m_Model, DEVICE_DATA_ROOT + "/Menu/Top/Prot");
    // Both bool descriptors share the Off/On items, so style alone decides: "list" shows "Off
    // text", "checkBox" leaves the raw "Off".
    dt_parameter_info boolList = Selection(false);
    boolList.type = "bool";
    boolList.style = "list";
    dt_parameter_info plainBool = boolList;
    plainBool.style = "checkBox";
    dt_parameter_info labelled;
    labelled.type = "float";
    labelled.valueLabels = {{"0", "Off"}, {"1", "On"}};
    struct Case
    {
        const char* name;
        dt_parameter_info descriptor;
        const char* raw;
        std::string shown;
    };
    // The limit from max only shortens: 1.23456 becomes 1.23, but 1.2 is not padded to 1.20.
    // Decimals set in the descriptor win over max, hence 1.235 with 3. The rounding case uses
    // 1.235001 because 1.235 has no exact binary form and could round either way.
    const Case cases[] = {
        {"more decimals than max allows", Float("100.00", 0), "1.23456", "1.23"},
        {"rounding", Float("100.00", 0), "1.235001", "1.24"},
        {"few enough decimals", Float("100.00", 0), "1.2", "1.2"},
        {"decimals of the descriptor", Float("100.00", 3), "1.23456", "1.235"},
        {"max without a point", Float("100", 0), "1.23456", "1.23456"},
        {"measured value", Float("100.00", 0, "sectionValues"), "1.23456", "1.23456"},
        {"DDI value", Float("100.00", 0, "sectionDDI"), "1.23456", "1.23456"},
        {"allowed item", Selection(false), "On", "On text"},
        {"item outside the range", Selection(false), "Auto", ""},
        {"implausible item shows its model text", Selection(true), "Auto", "[Auto]"},
        {"bool as a list", boolList, "Off", "Off text"},
        {"bool otherwise", plainBool, "Off", "Off"},
        {"value label compared as a number", labelled, "1.0", "On"},
        {"no label", labelled, "2", "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data.FormatValue(c.descriptor, c.raw), c.shown) << c.name;
}

TEST_F(DeviceDataTest, ModuleTextsNameTheEnclosingModule)
{
    const std::string entry = DEVICE_DATA_ROOT + "/Trip/Delay";
    // List carries viewExtension="withModuleNode" in the model, which adds the module without the
    // third argument being true. Prot lacks it, so there the name changes only when forced.
    const CDeviceData list(&m_Model, DEVICE_DATA_ROOT + "/Menu/Top/Prot/List");
    EXPECT_EQ(list.GetDisplayName("Delay", entry, false), "[Trip] . Delay");
    // When the path is the module itself, its text stands alone and the name passed in is not
    // appended.
    EXPECT_EQ(list.GetDisplayName("Delay", DEVICE_DATA_ROOT + "/Trip", false), "[Trip]");
    // Outside a module the name stays as it is, even when forced.
    EXPECT_EQ(list.GetDisplayName("Unit", DEVICE_DATA_ROOT + "/Settings/TempUnit", true), "");
    const CDeviceData plain(&m_Model, DEVICE_DATA_ROOT + "/Menu/Top/Prot");
    EXPECT_EQ(plain.GetDisplayName("Delay", entry, false), "Delay");
    EXPECT_EQ(plain.GetDisplayName("Delay", entry, true), "[Trip] . Delay");

    EXPECT_EQ(plain.GetValueEntryText(entry), "[Trip] . [Delay]");
    // Outside a module the first part is empty but the separator stays, which explains the leading
    // blank.
    EXPECT_EQ(plain.GetValueEntryText(DEVICE_DATA_ROOT + "/Settings/TempUnit"), " . [TempUnit]");
    EXPECT_EQ(plain.FormatDdiAssignment({}), "- . -");
    EXPECT_EQ(plain.FormatDdiAssignment({{entry, "", "0"}}), "[Trip] . [Delay]");
    // Quotes and the four-blank gap appear only with several assignments. Duplicates are kept, so
    // the same entry is shown twice.
    EXPECT_EQ(plain.FormatDdiAssignment(
                  {{entry, "", "0"}, {entry, "", "0"}, {DEVICE_DATA_ROOT + "/Settings/Oil", "", "0"}}),
              "'[Trip] . [Delay]'    '[Trip] . [Delay]'    ' . [Oil]'");
}

TEST_F(DeviceDataTest, AdaptiveValuesAndMenuPath)
{
    const CDeviceData data(&m_Model, DEVICE_DATA_ROOT + "/Menu/Top/Prot/List");
    dt_parameter_info d = Float("100.00", 0);
    // The first adaptive value is shown before the bracket and the others inside it. With a single
    // value the bracket is still written, but empty.
    d.adaptiveValues = {{"10", "", "", "", false, false, "", false}};
    EXPECT_EQ(data.FormatAdaptiveValues(d), "10; (Adapt. Values: )");
    d.adaptiveValues.push_back({"20", "", "", "", false, false, "", false});
    d.adaptiveValues.push_back({"30.126", "", "", "", false, false, "", false});
    EXPECT_EQ(data.FormatAdaptiveValues(d), "10; (Adapt. Values: 20; 30.13; )");
    // The optional second descriptor supplies the decimals in place of d: 30.126 becomes 30.13
    // under "100.00" and 30.1 under "100.0".
    const dt_parameter_info oneDecimal = Float("100.0", 0);
    EXPECT_EQ(data.FormatAdaptiveValues(d, &oneDecimal), "10; (Adapt. Values: 20; 30.1; )");

    // The path starts below the element of type root, so Top is not part of it and yields an empty
    // text itself. Each element ends with a slash.
    EXPECT_EQ(data.GetMenuPathText(), "[Prot]/[List]/");
    EXPECT_EQ(CDeviceData(&m_Model, DEVICE_DATA_ROOT + "/Menu/Top").GetMenuPathText(), "");
    EXPECT_EQ(CDeviceData::GetDevicePictureId("no such device"), 481u);
}

class DeviceDataSampleTest : public SampleRelayTest
{
};

TEST_F(DeviceDataSampleTest, ATemperatureIsShownWithoutDecimalsInEitherUnit)
{
    Load(SampleModel(), GermanTexts());
    dt_parameter_info d;
    ASSERT_TRUE(Entry("/root/HMI/Menu/Protection/Common/Sup_RTD/RTD1_Alarm", d));
    // Guards the expectations below: for any other kind of value they would test a different rule.
    ASSERT_TRUE(m_Model.IsTemperatureValue(d));
    const CDeviceData data(&m_Model, "/root/HMI/Menu/Protection/Common/Sup_RTD");
    EXPECT_EQ(data.FormatValue(d, "80.6"), "81");
    // A small negative value must come out as "0", not "-0".
    EXPECT_EQ(data.FormatValue(d, "-0.4"), "0");
    // The same CDeviceData is used after the switch, so the unit has to be read from the model at
    // formatting time. 37.4 then gives 37.4 * 9 / 5 + 32 = 99.32, shown as 99.
    ASSERT_TRUE(m_Model.SetParameter("fahrenheit", "/root/MDM/Device/General/TemperatureUnit", "0", "", ""));
    EXPECT_EQ(data.FormatValue(d, "37.4"), "99");
}

} // namespace
