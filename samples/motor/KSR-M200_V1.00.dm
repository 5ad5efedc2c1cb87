<?xml version="1.0" encoding="UTF-8"?>
<root device="KSR-M200" versionContent="1.00" multiSets="2" versionSyntax="12" versionSyntaxSLVP="3" productLine="KSR" handoff="KSR-M200 1.00 R1">
	<MDM type="sectionMDM">
		<Device type="mdmDevice" mdm="device" installed="true" licenced="true" projected="true" _docGroup="Device" shortText="KSR-M200 motor protection" longText="Two-speed motor protection relay" helpText="Numerical protection relay for a two-speed induction motor: definite-time overcurrent stages, thermal locked-rotor protection and a start recorder.">
			<General type="sectionProjectSettings" based="paraSet" setNo="0">
				<DeviceName type="string" length="32" default="KSR-M200" accessLevel="2" localId="1001" shortText="Device name"/>
				<Location type="string" length="32" default="Pump P1" accessLevel="2" localId="1002" shortText="Location"/>
				<ActiveSet type="selection" ref="SelectionLists/ParameterSets" min="set1" max="set2" default="set1" localId="1003" shortText="Active parameter set"/>
			</General>
			<Transformers type="sectionProjectSettings" based="paraSet" setNo="0">
				<CT_Primary type="integer" min="1" max="5000" default="200" unitRef="Units/A" accessLevel="3" localId="1011" shortText="CT primary current" helpText="Rated primary current of the motor's current transformers."/>
			</Transformers>
			<Signals type="sectionDDI">
				<GeneralStart type="appStateOut" shortText="General start"/>
				<GeneralTrip type="appStateOut" shortText="General trip"/>
			</Signals>
		</Device>
		<Motor type="mdm" mdm="protection" installed="true" licenced="true" projected="true" _docGroup="Protection" shortText="Motor" longText="Motor data and thermal protection (ANSI 49M, 51LR)">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<FLA1 type="float" min="1.0" max="5000.0" step="0.1" default="100.0" unitRef="Units/A" localId="2001" shortText="Full-load current, speed 1"/>
				<FLA2 type="float" min="1.0" max="5000.0" step="0.1" default="60.0" unitRef="Units/A" localId="2002" shortText="Full-load current, speed 2"/>
				<LRC1 type="float" min="1.00" max="12.00" step="0.01" default="6.00" unitRef="Units/xFLA" localId="2003" shortText="Locked-rotor current, speed 1"/>
				<LRC2 type="float" min="1.00" max="12.00" step="0.01" default="5.00" unitRef="Units/xFLA" localId="2004" shortText="Locked-rotor current, speed 2"/>
				<LRTC1 type="float" min="1.0" max="120.0" step="0.1" default="10.0" unitRef="Units/s" localId="2005" shortText="Locked-rotor time, speed 1"/>
				<LRTC2 type="float" min="1.0" max="120.0" step="0.1" default="14.0" unitRef="Units/s" localId="2006" shortText="Locked-rotor time, speed 2"/>
				<UTC1 type="float" min="1.00" max="1.50" step="0.01" default="1.10" unitRef="Units/xFLA" localId="2007" shortText="Ultimate trip current, speed 1"/>
				<UTC2 type="float" min="1.00" max="1.50" step="0.01" default="1.05" unitRef="Units/xFLA" localId="2008" shortText="Ultimate trip current, speed 2"/>
				<KFactor type="float" min="1.00" max="1.50" step="0.01" default="1.15" localId="2009" shortText="Thermal k-factor"/>
				<KFactorFc type="bool" default="false" localId="2010" shortText="Ultimate trip current from the k-factor"/>
				<IOC type="float" min="0.00" max="10.00" step="0.01" default="0.10" unitRef="Units/s" localId="2011" shortText="Overcurrent stage time" helpText="Trip time of the definite-time overcurrent stages in the motor protection curve."/>
			</Settings>
			<DDI type="sectionDDI">
				<Speed2 type="appStateOut" shortText="Motor at speed 2"/>
				<MotorStart type="appStateOut" shortText="Motor start"/>
			</DDI>
			<Values type="sectionValues">
				<IMotor type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="2101" shortText="Motor current"/>
				<StartTime type="float" mode="value" max="999.99" unitRef="Units/s" localId="2102" shortText="Last start time"/>
			</Values>
		</Motor>
		<Prot_I1 type="mdm" mdm="protection" installed="true" licenced="true" projected="true" _docGroup="Protection" shortText="I1&gt; stall" longText="Stall protection">
			<Set type="sectionMultiSet" based="paraSet">
				<I1_Active type="bool" default="true" localId="3011" shortText="I1&gt; function"/>
				<I1_Pickup type="float" min="0.10" max="40.00" step="0.01" default="6.00" unitRef="Units/A" localId="3012" shortText="I1&gt; pickup current"/>
				<I1_Char type="selection" ref="SelectionLists/OcCharacteristics" min="DEFT" max="IEC_VI" default="DEFT" localId="3013" shortText="I1&gt; characteristic"/>
			</Set>
			<DDI type="sectionDDI">
				<I1_Trip type="appStateOut" shortText="I1&gt; trip"/>
			</DDI>
		</Prot_I1>
		<Prot_I2 type="mdm" mdm="protection" installed="true" licenced="true" projected="true" _docGroup="Protection" shortText="I2&gt; short circuit" longText="Short-circuit protection">
			<Set type="sectionMultiSet" based="paraSet">
				<I2_Active type="bool" default="true" localId="3021" shortText="I2&gt; function"/>
				<I2_Pickup type="float" min="0.10" max="40.00" step="0.01" default="10.00" unitRef="Units/A" localId="3022" shortText="I2&gt; pickup current"/>
				<I2_Char type="selection" ref="SelectionLists/OcCharacteristics" min="DEFT" max="IEC_VI" default="DEFT2" localId="3023" shortText="I2&gt; characteristic"/>
			</Set>
			<DDI type="sectionDDI">
				<I2_Trip type="appStateOut" shortText="I2&gt; trip"/>
			</DDI>
		</Prot_I2>
		<Prot_I3 type="mdm" mdm="protection" installed="true" licenced="true" projected="true" _docGroup="Protection" shortText="I3&gt; overcurrent" longText="Overcurrent, inverse time">
			<Set type="sectionMultiSet" based="paraSet">
				<I3_Active type="bool" default="true" localId="3031" shortText="I3&gt; function"/>
				<I3_Pickup type="float" min="0.10" max="40.00" step="0.01" default="4.00" unitRef="Units/A" localId="3032" shortText="I3&gt; pickup current"/>
				<I3_Char type="selection" ref="SelectionLists/OcCharacteristics" min="DEFT" max="IEC_VI" default="IEC_NI" localId="3033" shortText="I3&gt; characteristic"/>
			</Set>
			<DDI type="sectionDDI">
				<I3_Trip type="appStateOut" shortText="I3&gt; trip"/>
			</DDI>
		</Prot_I3>
		<Prot_I4 type="mdm" mdm="protection" installed="true" licenced="true" projected="true" _docGroup="Protection" shortText="I4&gt; jam" longText="Jam protection">
			<Set type="sectionMultiSet" based="paraSet">
				<I4_Active type="bool" default="false" localId="3041" shortText="I4&gt; function"/>
				<I4_Pickup type="float" min="0.10" max="40.00" step="0.01" default="5.00" unitRef="Units/A" localId="3042" shortText="I4&gt; pickup current"/>
				<I4_Char type="selection" ref="SelectionLists/OcCharacteristics" min="DEFT" max="IEC_VI" default="DEFT" localId="3043" shortText="I4&gt; characteristic"/>
			</Set>
			<DDI type="sectionDDI">
				<I4_Trip type="appStateOut" shortText="I4&gt; trip"/>
			</DDI>
		</Prot_I4>
		<Prot_I5 type="mdm" mdm="protection" installed="true" licenced="true" projected="false" _docGroup="Protection" shortText="I5&gt; load loss" longText="Load-loss protection">
			<Set type="sectionMultiSet" based="paraSet">
				<I5_Active type="bool" default="true" localId="3051" shortText="I5&gt; function"/>
				<I5_Pickup type="float" min="0.10" max="40.00" step="0.01" default="3.00" unitRef="Units/A" localId="3052" shortText="I5&gt; pickup current"/>
				<I5_Char type="selection" ref="SelectionLists/OcCharacteristics" min="DEFT" max="IEC_VI" default="DEFT" localId="3053" shortText="I5&gt; characteristic"/>
			</Set>
			<DDI type="sectionDDI">
				<I5_Trip type="appStateOut" shortText="I5&gt; trip"/>
			</DDI>
		</Prot_I5>
		<Prot_I6 type="mdm" mdm="protection" installed="true" licenced="true" projected="true" _docGroup="Protection" shortText="I6&gt; high-set" longText="High-set overcurrent">
			<Set type="sectionMultiSet" based="paraSet">
				<I6_Active type="bool" default="true" localId="3061" shortText="I6&gt; function"/>
				<I6_Pickup type="float" min="0.10" max="40.00" step="0.01" default="16.00" unitRef="Units/A" localId="3062" shortText="I6&gt; pickup current"/>
				<I6_Char type="selection" ref="SelectionLists/OcCharacteristics" min="DEFT" max="IEC_VI" default="DEFT" localId="3063" shortText="I6&gt; characteristic"/>
			</Set>
			<DDI type="sectionDDI">
				<I6_Trip type="appStateOut" shortText="I6&gt; trip"/>
			</DDI>
		</Prot_I6>
		<Rec_SR type="mdm" mdm="recorder" installed="true" licenced="true" projected="true" _docGroup="Recorder" shortText="Recorder" longText="Motor start and event recorder">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<SR_PreTrigger type="float" min="0.00" max="1.00" step="0.01" default="0.10" unitRef="Units/s" localId="4001" shortText="Pre-trigger time"/>
				<SR_RecordLength type="float" min="1.0" max="60.0" step="0.1" default="12.0" unitRef="Units/s" localId="4002" shortText="Record length"/>
			</Settings>
			<StartRecorder mode="startRecorder">
				<PickupI1 type="viewObjectData" ref="MDM/Prot_I1/Set/I1_Pickup"/>
				<ActiveI1 type="viewObjectData" ref="MDM/Prot_I1/Set/I1_Active"/>
				<CharI1 type="viewObjectData" ref="MDM/Prot_I1/Set/I1_Char"/>
				<PickupI2 type="viewObjectData" ref="MDM/Prot_I2/Set/I2_Pickup"/>
				<ActiveI2 type="viewObjectData" ref="MDM/Prot_I2/Set/I2_Active"/>
				<CharI2 type="viewObjectData" ref="MDM/Prot_I2/Set/I2_Char"/>
				<PickupI3 type="viewObjectData" ref="MDM/Prot_I3/Set/I3_Pickup"/>
				<ActiveI3 type="viewObjectData" ref="MDM/Prot_I3/Set/I3_Active"/>
				<CharI3 type="viewObjectData" ref="MDM/Prot_I3/Set/I3_Char"/>
				<PickupI4 type="viewObjectData" ref="MDM/Prot_I4/Set/I4_Pickup"/>
				<ActiveI4 type="viewObjectData" ref="MDM/Prot_I4/Set/I4_Active"/>
				<CharI4 type="viewObjectData" ref="MDM/Prot_I4/Set/I4_Char"/>
				<PickupI5 type="viewObjectData" ref="MDM/Prot_I5/Set/I5_Pickup"/>
				<ActiveI5 type="viewObjectData" ref="MDM/Prot_I5/Set/I5_Active"/>
				<CharI5 type="viewObjectData" ref="MDM/Prot_I5/Set/I5_Char"/>
				<PickupI6 type="viewObjectData" ref="MDM/Prot_I6/Set/I6_Pickup"/>
				<ActiveI6 type="viewObjectData" ref="MDM/Prot_I6/Set/I6_Active"/>
				<CharI6 type="viewObjectData" ref="MDM/Prot_I6/Set/I6_Char"/>
				<IOC type="viewObjectData" ref="MDM/Motor/Settings/IOC"/>
				<FLA1 type="viewObjectData" ref="MDM/Motor/Settings/FLA1"/>
				<FLA2 type="viewObjectData" ref="MDM/Motor/Settings/FLA2"/>
				<CTprim1 type="viewObjectData" ref="MDM/Device/Transformers/CT_Primary"/>
				<LRC1 type="viewObjectData" ref="MDM/Motor/Settings/LRC1"/>
				<LRC2 type="viewObjectData" ref="MDM/Motor/Settings/LRC2"/>
				<LRTC1 type="viewObjectData" ref="MDM/Motor/Settings/LRTC1"/>
				<LRTC2 type="viewObjectData" ref="MDM/Motor/Settings/LRTC2"/>
				<UTC1 type="viewObjectData" ref="MDM/Motor/Settings/UTC1"/>
				<UTC2 type="viewObjectData" ref="MDM/Motor/Settings/UTC2"/>
				<kFactor type="viewObjectData" ref="MDM/Motor/Settings/KFactor"/>
				<kFactorFc type="viewObjectData" ref="MDM/Motor/Settings/KFactorFc"/>
				<Speed2 type="viewObjectData" ref="MDM/Motor/DDI/Speed2"/>
				<Channel type="viewObjectData" ref="MDM/Motor/Values/IMotor"/>
			</StartRecorder>
		</Rec_SR>
	</MDM>
	<SelectionLists type="sectionSelectionLists">
		<ParameterSets type="staticSelectionList">
			<set1 shortText="Set 1"/>
			<set2 shortText="Set 2"/>
		</ParameterSets>
		<OcCharacteristics type="staticSelectionList">
			<DEFT shortText="Definite time"/>
			<DEFT2 shortText="Definite time, two stages"/>
			<IEC_NI shortText="IEC normal inverse"/>
			<IEC_VI shortText="IEC very inverse"/>
		</OcCharacteristics>
	</SelectionLists>
	<Units type="sectionUnits">
		<A shortText="A"/>
		<s shortText="s"/>
		<xFLA shortText="x FLA"/>
	</Units>
	<Texts type="sectionTexts">
		<NotAssigned shortText="Not assigned"/>
	</Texts>
	<HMI mode="menuTree">
		<Menu type="root" setNo="0" shortText="Main menu">
			<DeviceSettings type="folder" style="deviceParameter" textRef="MDM/Device">
				<General type="entryList" mode="parameter" shortText="General settings">
					<DeviceName type="entry" entryRef="MDM/Device/General/DeviceName"/>
					<Location type="entry" entryRef="MDM/Device/General/Location"/>
					<ActiveSet type="entry" entryRef="MDM/Device/General/ActiveSet"/>
				</General>
				<Transformers type="entryList" mode="parameter" shortText="Current transformers">
					<CT_Primary type="entry" entryRef="MDM/Device/Transformers/CT_Primary"/>
				</Transformers>
			</DeviceSettings>
			<Measurement type="folder" shortText="Measurement">
				<MotorValues type="entryList" mode="parameter" textRef="MDM/Motor">
					<IMotor type="entry" entryRef="MDM/Motor/Values/IMotor"/>
					<StartTime type="entry" entryRef="MDM/Motor/Values/StartTime"/>
				</MotorValues>
			</Measurement>
			<Protection type="folder" style="protectionParameter" textStyle="moduleOverview" shortText="Protection" longText="Protection functions and parameter sets">
				<Common type="folder" shortText="Settings common to all sets">
					<Motor type="entryList" mode="parameter" textRef="MDM/Motor">
						<FLA1 type="entry" entryRef="MDM/Motor/Settings/FLA1"/>
						<FLA2 type="entry" entryRef="MDM/Motor/Settings/FLA2"/>
						<LRC1 type="entry" entryRef="MDM/Motor/Settings/LRC1"/>
						<LRC2 type="entry" entryRef="MDM/Motor/Settings/LRC2"/>
						<LRTC1 type="entry" entryRef="MDM/Motor/Settings/LRTC1"/>
						<LRTC2 type="entry" entryRef="MDM/Motor/Settings/LRTC2"/>
						<UTC1 type="entry" entryRef="MDM/Motor/Settings/UTC1"/>
						<UTC2 type="entry" entryRef="MDM/Motor/Settings/UTC2"/>
						<KFactor type="entry" entryRef="MDM/Motor/Settings/KFactor"/>
						<KFactorFc type="entry" entryRef="MDM/Motor/Settings/KFactorFc"/>
						<IOC type="entry" entryRef="MDM/Motor/Settings/IOC"/>
					</Motor>
				</Common>
				<Set1 type="folder" setNo="1" shortText="Parameter set 1">
					<Prot_I1 type="entryList" mode="parameter" textRef="MDM/Prot_I1">
						<I1_Active type="entry" entryRef="MDM/Prot_I1/Set/I1_Active"/>
						<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup"/>
						<I1_Char type="entry" entryRef="MDM/Prot_I1/Set/I1_Char"/>
					</Prot_I1>
					<Prot_I2 type="entryList" mode="parameter" textRef="MDM/Prot_I2">
						<I2_Active type="entry" entryRef="MDM/Prot_I2/Set/I2_Active"/>
						<I2_Pickup type="entry" entryRef="MDM/Prot_I2/Set/I2_Pickup"/>
						<I2_Char type="entry" entryRef="MDM/Prot_I2/Set/I2_Char"/>
					</Prot_I2>
					<Prot_I3 type="entryList" mode="parameter" textRef="MDM/Prot_I3">
						<I3_Active type="entry" entryRef="MDM/Prot_I3/Set/I3_Active"/>
						<I3_Pickup type="entry" entryRef="MDM/Prot_I3/Set/I3_Pickup"/>
						<I3_Char type="entry" entryRef="MDM/Prot_I3/Set/I3_Char"/>
					</Prot_I3>
					<Prot_I4 type="entryList" mode="parameter" textRef="MDM/Prot_I4">
						<I4_Active type="entry" entryRef="MDM/Prot_I4/Set/I4_Active"/>
						<I4_Pickup type="entry" entryRef="MDM/Prot_I4/Set/I4_Pickup"/>
						<I4_Char type="entry" entryRef="MDM/Prot_I4/Set/I4_Char"/>
					</Prot_I4>
					<Prot_I5 type="entryList" mode="parameter" textRef="MDM/Prot_I5">
						<I5_Active type="entry" entryRef="MDM/Prot_I5/Set/I5_Active"/>
						<I5_Pickup type="entry" entryRef="MDM/Prot_I5/Set/I5_Pickup"/>
						<I5_Char type="entry" entryRef="MDM/Prot_I5/Set/I5_Char"/>
					</Prot_I5>
					<Prot_I6 type="entryList" mode="parameter" textRef="MDM/Prot_I6">
						<I6_Active type="entry" entryRef="MDM/Prot_I6/Set/I6_Active"/>
						<I6_Pickup type="entry" entryRef="MDM/Prot_I6/Set/I6_Pickup"/>
						<I6_Char type="entry" entryRef="MDM/Prot_I6/Set/I6_Char"/>
					</Prot_I6>
				</Set1>
				<Set2 type="folder" setNo="2" shortText="Parameter set 2">
					<Prot_I1 type="entryList" mode="parameter" textRef="MDM/Prot_I1">
						<I1_Active type="entry" entryRef="MDM/Prot_I1/Set/I1_Active"/>
						<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup"/>
						<I1_Char type="entry" entryRef="MDM/Prot_I1/Set/I1_Char"/>
					</Prot_I1>
					<Prot_I2 type="entryList" mode="parameter" textRef="MDM/Prot_I2">
						<I2_Active type="entry" entryRef="MDM/Prot_I2/Set/I2_Active"/>
						<I2_Pickup type="entry" entryRef="MDM/Prot_I2/Set/I2_Pickup"/>
						<I2_Char type="entry" entryRef="MDM/Prot_I2/Set/I2_Char"/>
					</Prot_I2>
					<Prot_I3 type="entryList" mode="parameter" textRef="MDM/Prot_I3">
						<I3_Active type="entry" entryRef="MDM/Prot_I3/Set/I3_Active"/>
						<I3_Pickup type="entry" entryRef="MDM/Prot_I3/Set/I3_Pickup"/>
						<I3_Char type="entry" entryRef="MDM/Prot_I3/Set/I3_Char"/>
					</Prot_I3>
					<Prot_I4 type="entryList" mode="parameter" textRef="MDM/Prot_I4">
						<I4_Active type="entry" entryRef="MDM/Prot_I4/Set/I4_Active"/>
						<I4_Pickup type="entry" entryRef="MDM/Prot_I4/Set/I4_Pickup"/>
						<I4_Char type="entry" entryRef="MDM/Prot_I4/Set/I4_Char"/>
					</Prot_I4>
					<Prot_I5 type="entryList" mode="parameter" textRef="MDM/Prot_I5">
						<I5_Active type="entry" entryRef="MDM/Prot_I5/Set/I5_Active"/>
						<I5_Pickup type="entry" entryRef="MDM/Prot_I5/Set/I5_Pickup"/>
						<I5_Char type="entry" entryRef="MDM/Prot_I5/Set/I5_Char"/>
					</Prot_I5>
					<Prot_I6 type="entryList" mode="parameter" textRef="MDM/Prot_I6">
						<I6_Active type="entry" entryRef="MDM/Prot_I6/Set/I6_Active"/>
						<I6_Pickup type="entry" entryRef="MDM/Prot_I6/Set/I6_Pickup"/>
						<I6_Char type="entry" entryRef="MDM/Prot_I6/Set/I6_Char"/>
					</Prot_I6>
				</Set2>
			</Protection>
			<Recorder type="folder" style="systemAlarm" textRef="MDM/Rec_SR">
				<RecorderSettings type="entryList" mode="parameter" shortText="Recorder settings">
					<SR_PreTrigger type="entry" entryRef="MDM/Rec_SR/Settings/SR_PreTrigger"/>
					<SR_RecordLength type="entry" entryRef="MDM/Rec_SR/Settings/SR_RecordLength"/>
				</RecorderSettings>
				<EventRecords type="viewObject" mode="eventRecorder" style="eventRecorder" shortText="Event recorder"/>
				<StartRecords type="viewObject" mode="startRecorder" style="startRecorder" shortText="Start recorder"/>
			</Recorder>
			<Signals type="folder" style="logicFunctions" textStyle="long" shortText="Signals" longText="Device data items">
				<Motor type="entryList" mode="parameter" textRef="MDM/Motor">
					<Speed2 type="ddiEntry" entryRef="MDM/Motor/DDI/Speed2"/>
					<MotorStart type="ddiEntry" entryRef="MDM/Motor/DDI/MotorStart"/>
				</Motor>
			</Signals>
		</Menu>
	</HMI>
</root>
<!--CHECKSUM:dc993f91fdf7a1d73c85438889e1fd88 LENGTH:00018301-->
