#pragma once

// A small device model and parameter document, written as checksummed text by our own writer,
// for the tests of the model object.

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ChecksummedXml.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace ModelFixture
{

inline constexpr std::string_view MODEL = R"(<?xml version="1.0" encoding="UTF-8"?>
<KSR device="KSR-T100" versionContent="1.00" multiSets="2" versionSyntax="9" productLine="Tormalyn">
	<Model type="sectionMDM">
		<Device type="mdmDevice"/>
		<Mappings>
			<M1 type="mapping" ref="Model/Settings/Set/Temp" with="temperatureUnitSelectParameter"/>
			<M2 ref="Model/Units/C" with="temperatureUnitReferenceC"/>
			<M3 ref="Model/Units/F" with="temperatureUnitReferenceF"/>
			<M4 ref="Model/Settings/Set/Counter" with="gridFaultCounter"/>
			<M5 with="pathTypeCode"/>
			<M6 ref="Model/Settings/Set/Late" with="late"/>
		</Mappings>
		<Units>
			<C/>
			<F/>
		</Units>
		<Settings type="sectionMultiSet">
			<Set setNo="1">
				<Temp type="selection" default="celsius" localId="T1"/>
				<Counter type="integer" default="0" view="hidden"/>
				<IPick type="float" default="1.00" min="0.10" max="40.00"/>
			</Set>
			<Set setNo="2">
				<IPick type="float" default="1.00" min="0.10" max="40.00"/>
			</Set>
		</Settings>
		<Trip type="mdm" installed="true" licenced="false">
			<Delay type="integer" default="5"/>
		</Trip>
		<Menu mode="menuTree">
			<Top type="root">
				<List type="entryList">
					<E1 type="entry" entryRef="Model/Settings/Set/IPick"/>
					<E2 type="entry" entryRef="Model/Settings/Set/Counter"/>
					<E3 type="entry" entryRef="Model/Trip/Delay"/>
				</List>
				<Other type="entryList">
					<O1 type="entry" entryRef="Model/Trip/Delay"/>
					<O2 type="entry" entryRef="Model/Settings/Set/Temp"/>
				</Other>
			</Top>
		</Menu>
	</Model>
</KSR>
)";

inline constexpr std::string_view PARAMETERS = R"(<?xml version="1.0" encoding="UTF-8"?>
<Para device="KSR-T100" versionContent="1.00" versionSyntax="9" productLine="Tormalyn">
	<Model>
		<Settings>
			<Set setNo="1">
				<IPick>2.50</IPick>
			</Set>
			<Set setNo="2">
				<IPick>3.75</IPick>
			</Set>
		</Settings>
	</Model>
	<ImplausibleValues>
		<V viewRef="/KSR/Model/Menu/Top/List" valueRef="/KSR/Model/Settings/Set/IPick"/>
		<V viewRef="/KSR/Model/Menu/Top/List" valueRef="/KSR/Model/Settings/Set/Counter"/>
		<V viewRef="/KSR/Model/Menu/Top/Other" valueRef="/KSR/Model/Trip/Delay"/>
	</ImplausibleValues>
</Para>
)";

// The text with its checksum comment set by our writer.
inline std::string Checksummed(std::string_view xml)
{
    pug::xml_document document;
    if (!pug::parse(document, xml))
        return {};
    return ChecksummedXml::WriteDocument(document);
}

// The text with the first occurrence of `from` replaced.
inline std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Replaces the first occurrence of `from` and checksums the result.
inline std::string Variant(std::string_view xml, std::string_view from, std::string_view to)
{
    return Checksummed(Replace(std::string(xml), from, to));
}

// Checksums the model text and loads it; a failure is a test failure with the load's message.
inline bool Load(CDataModelToHMI& model, std::string_view text)
{
    dt_load_result result;
    const bool loaded = model.LoadDeviceModel(Checksummed(text), result);
    EXPECT_TRUE(loaded) << result.text;
    return loaded;
}

} // namespace ModelFixture
