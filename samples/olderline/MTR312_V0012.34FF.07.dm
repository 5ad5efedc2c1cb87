<?xml version="1.0" encoding="UTF-8"?>
<root device="MTR312" versionContent="0012.34FF" multiSets="1" versionSyntax="12" productLine="MTR">
	<MDM type="sectionMDM">
		<Device type="mdmDevice" mdm="device" installed="true" licenced="true" projected="true" shortText="MTR312 feeder protection">
			<General type="sectionProjectSettings" based="paraSet" setNo="0">
				<NominalCurrent_ID_0040_SELECTION type="selection" ref="SelectionLists/NominalCurrents" min="_0" max="_1" default="_0" localId="1001" shortText="Nominal current"/>
				<CT_Primary_ID_0042 type="integer" min="1" max="50000" default="600" localId="1002" shortText="CT primary"/>
			</General>
		</Device>
		<Prot_I1 type="mdm" mdm="protection" installed="true" licenced="true" projected="true" shortText="Overcurrent stage I&gt;" longText="ANSI 51">
			<Set type="sectionSingleSet" based="paraSet" setNo="0">
				<I1_Mode_ID_0050_BITS_0003_SELECTION type="selection" ref="SelectionLists/OffOnAlarm" min="_0" max="_2" default="_1" localId="1101" shortText="Mode"/>
				<I1_Blocking_ID_0050_BITS_0010_SELECTION type="selection" ref="SelectionLists/OffOn" min="_0" max="_1" default="_0" localId="1102" shortText="Blocking by binary input"/>
				<I1_Pickup_ID_0052_FACTOR_0.01 type="float" min="0.10" max="40.00" step="0.01" default="1.20" unitRef="Units/In" localId="1103" shortText="Pickup current"/>
				<I1_Delay_ID_0054_FACTOR_0.01 type="float" min="0.00" max="300.00" step="0.01" default="0.50" unitRef="Units/s" localId="1104" shortText="Delay"/>
			</Set>
		</Prot_I1>
		<Prot_Temp type="mdm" mdm="protection" installed="true" licenced="true" projected="true" shortText="Thermal overload" longText="ANSI 49">
			<Set type="sectionSingleSet" based="paraSet" setNo="0">
				<Ambient_ID_0060_NSIGN type="integer" min="-40" max="60" default="25" unitRef="Units/degC" localId="1201" shortText="Ambient temperature"/>
				<Alarm_ID_0062_FACTOR_0.5_OFFSET_20 type="float" min="20.0" max="150.0" step="0.5" default="90.0" unitRef="Units/degC" localId="1202" shortText="Alarm temperature"/>
			</Set>
		</Prot_Temp>
	</MDM>
	<SelectionLists type="sectionSelectionLists">
		<NominalCurrents type="staticSelectionList">
			<_0 shortText="1 A"/>
			<_1 shortText="5 A"/>
		</NominalCurrents>
		<OffOn type="staticSelectionList">
			<_0 shortText="Off"/>
			<_1 shortText="On"/>
		</OffOn>
		<OffOnAlarm type="staticSelectionList">
			<_0 shortText="Off"/>
			<_1 shortText="On"/>
			<_2 shortText="Alarm only"/>
		</OffOnAlarm>
	</SelectionLists>
	<Units type="sectionUnits">
		<In shortText="In"/>
		<s shortText="s"/>
		<degC shortText="°C"/>
	</Units>
	<HMI mode="menuTree">
		<Menu type="root" setNo="0" shortText="Main menu">
			<Settings type="folder" style="deviceParameter" shortText="Settings">
				<General type="entryList" mode="parameter" shortText="General settings">
					<NominalCurrent type="entry" entryRef="MDM/Device/General/NominalCurrent_ID_0040_SELECTION"/>
					<CT_Primary type="entry" entryRef="MDM/Device/General/CT_Primary_ID_0042"/>
				</General>
				<Overcurrent type="entryList" mode="parameter" shortText="Overcurrent stage I&gt;">
					<I1_Mode type="entry" entryRef="MDM/Prot_I1/Set/I1_Mode_ID_0050_BITS_0003_SELECTION"/>
					<I1_Blocking type="entry" entryRef="MDM/Prot_I1/Set/I1_Blocking_ID_0050_BITS_0010_SELECTION"/>
					<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup_ID_0052_FACTOR_0.01"/>
					<I1_Delay type="entry" entryRef="MDM/Prot_I1/Set/I1_Delay_ID_0054_FACTOR_0.01"/>
				</Overcurrent>
				<Thermal type="entryList" mode="parameter" shortText="Thermal overload">
					<Ambient type="entry" entryRef="MDM/Prot_Temp/Set/Ambient_ID_0060_NSIGN"/>
					<Alarm type="entry" entryRef="MDM/Prot_Temp/Set/Alarm_ID_0062_FACTOR_0.5_OFFSET_20"/>
				</Thermal>
			</Settings>
			<Recorder type="folder" style="systemAlarm" shortText="Recorder">
				<DisturbanceRecords type="viewObject" mode="disturbanceRecorder" style="disturbanceRecorder" shortText="Disturbance recorder"/>
			</Recorder>
		</Menu>
	</HMI>
</root>
<!--CHECKSUM:a26262f40c546ca93c11f4f2f3765abe LENGTH:00004026-->
