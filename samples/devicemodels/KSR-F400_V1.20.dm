<?xml version="1.0" encoding="UTF-8"?>
<root device="KSR-F400" versionContent="1.20" multiSets="4" versionSyntax="12" versionSyntaxSLVP="3" productLine="KSR" handoff="KSR-F400 1.20 R2">
	<MDM type="sectionMDM">
		<Device type="mdmDevice" mdm="device" installed="true" licenced="true" projected="true" _docGroup="Device" shortText="KSR-F400 feeder protection" longText="Feeder protection and control relay" helpText="Numerical feeder protection relay with overcurrent, earth fault, thermal overload, breaker failure and auto-reclose functions.">
			<General type="sectionProjectSettings" based="paraSet" setNo="0">
				<DeviceName type="string" length="32" default="KSR-F400" accessLevel="2" localId="1001" shortText="Device name" helpText="Name of the relay as shown on the display and in the station control system."/>
				<Location type="string" length="32" default="Feeder 1" accessLevel="2" localId="1002" shortText="Location"/>
				<NominalFrequency type="selection" ref="SelectionLists/NominalFrequency" min="f50" max="f60" default="f50" accessLevel="3" localId="1003" shortText="Nominal frequency">
					<ChkFrequency type="dependents" check="eq" with="f60">
						<Then type="then">
							<FreqDeadband attRef="MDM/Meas/Settings/FreqDeadband@default" set="0.06"/>
						</Then>
						<Else type="else">
							<FreqDeadband attRef="MDM/Meas/Settings/FreqDeadband@default" set="0.05"/>
						</Else>
					</ChkFrequency>
				</NominalFrequency>
				<TemperatureUnit type="selection" ref="SelectionLists/TemperatureUnits" min="celsius" max="fahrenheit" default="celsius" localId="1004" shortText="Temperature unit" helpText="Unit in which temperature settings are shown and entered. The relay stores them in degrees Celsius."/>
				<ActiveSet type="selection" ref="SelectionLists/ParameterSets" min="set1" max="set4" default="set1" localId="1005" shortText="Active parameter set"/>
				<RearPortProtocol type="selection" ref="SelectionLists/RearPortProtocols" min="none" max="iec61850" default="modbus" localId="1006" shortText="Rear port protocol"/>
				<LineLength type="float" min="0.0" step="0.1" _MaxDefaultFloat="999.9" default="0.0" unitRef="Units/km" localId="1007" shortText="Line length" helpText="Length of the protected feeder, used for the fault locator."/>
			</General>
			<Identity type="sectionProjectSettings" based="paraSet" setNo="0">
				<SerialNumber type="string" mode="noEdit" length="16" default="KSR0000000" localId="1011" shortText="Serial number"/>
				<FirmwareVersion type="string" mode="noEdit" length="16" default="1.20.0" localId="1012" shortText="Firmware version"/>
				<HardwareVersion type="string" mode="noEdit" length="16" default="C" localId="1013" shortText="Hardware version"/>
			</Identity>
			<TypeCode type="sectionProjectSettings" based="paraSet" setNo="0">
				<TC_Housing type="selection" ref="SelectionLists/TC_Housing" min="rack19" max="panel12" default="rack19" accessLevel="3" localId="1021" shortText="Housing"/>
				<TC_CurrentInputs type="selection" ref="SelectionLists/TC_CurrentInputs" min="in1A" max="in5A" default="in1A" accessLevel="3" localId="1022" shortText="Current inputs"/>
				<TC_VoltageInputs type="selection" ref="SelectionLists/TC_VoltageInputs" min="withoutVT" max="withVT" default="withVT" accessLevel="3" localId="1023" shortText="Voltage inputs"/>
				<TC_BinaryIO type="selection" ref="SelectionLists/TC_BinaryIO" min="bio8x6" max="bio16x10" default="bio8x6" accessLevel="3" localId="1024" shortText="Binary inputs and outputs"/>
				<TC_ArcSensors type="selection" ref="SelectionLists/TC_ArcSensors" min="withoutArc" max="withArc" default="withoutArc" accessLevel="3" localId="1025" shortText="Arc sensor inputs">
					<ChkArcCard type="typeCodeDependents" check="eq" with="withArc">
						<Then type="then">
							<ArcInstalled attRef="MDM/Prot_ARC@installed" set="true"/>
						</Then>
						<Else type="else">
							<ArcInstalled attRef="MDM/Prot_ARC@installed" set="false"/>
						</Else>
					</ChkArcCard>
				</TC_ArcSensors>
				<TC_Communication type="selection" ref="SelectionLists/TC_Communication" min="rs485" max="ethernet" default="rs485" accessLevel="3" localId="1026" shortText="Communication interface"/>
			</TypeCode>
			<Transformers type="sectionProjectSettings" based="paraSet" setNo="0">
				<CT_Primary type="integer" min="1" max="50000" default="400" unitRef="Units/A" accessLevel="3" localId="1031" shortText="CT primary current"/>
				<CT_Secondary type="selection" ref="SelectionLists/CTSecondary" min="sec1A" max="sec5A" default="sec1A" accessLevel="3" localId="1032" shortText="CT secondary current">
					<ChkSecondary type="dependents" check="eq" with="sec1A">
						<Then type="then">
							<I1Max attRef="MDM/Prot_I1/Set/I1_Pickup@max" set="20.00"/>
							<I2Max attRef="MDM/Prot_I2/Set/I2_Pickup@max" set="40.00"/>
						</Then>
						<Else type="else">
							<I1Max attRef="MDM/Prot_I1/Set/I1_Pickup@max" set="100.00"/>
							<I2Max attRef="MDM/Prot_I2/Set/I2_Pickup@max" set="200.00"/>
						</Else>
					</ChkSecondary>
				</CT_Secondary>
				<CTE_Primary type="integer" min="1" max="50000" default="100" unitRef="Units/A" accessLevel="3" localId="1033" shortText="Earth CT primary current"/>
				<VT_Primary type="float" min="0.10" max="800.00" step="0.01" default="20.00" unitRef="Units/kV" accessLevel="3" localId="1034" shortText="VT primary voltage"/>
				<VT_Secondary type="float" min="100.0" max="120.0" step="0.1" default="100.0" unitRef="Units/V" accessLevel="3" localId="1035" shortText="VT secondary voltage"/>
			</Transformers>
			<Routing type="sectionSingleSet" based="paraSet" setNo="0">
				<K1_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="GeneralTrip" localId="1041" shortText="Output relay K1 source"/>
				<K2_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1042" shortText="Output relay K2 source"/>
				<K3_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1043" shortText="Output relay K3 source"/>
				<K4_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1044" shortText="Output relay K4 source"/>
				<K5_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1045" shortText="Output relay K5 source"/>
				<K6_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1046" shortText="Output relay K6 source"/>
				<K_Latched type="bool" default="false" localId="1047" shortText="Output relays latched"/>
				<LED1_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1051" shortText="LED 1 source"/>
				<LED2_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1052" shortText="LED 2 source"/>
				<LED3_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1053" shortText="LED 3 source"/>
				<LED4_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1054" shortText="LED 4 source"/>
				<LED5_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1055" shortText="LED 5 source"/>
				<LED6_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1056" shortText="LED 6 source"/>
				<LED7_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1057" shortText="LED 7 source"/>
				<LED8_Source type="selection" ref="SelectionLists/DDI_Signals" min="none" max="Q0_Close" default="none" localId="1058" shortText="LED 8 source"/>
				<LED_Latched type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="true" localId="1059" shortText="LEDs latched"/>
			</Routing>
			<Outputs type="sectionDDI">
				<K1 type="appStateIn" relatedParameter="MDM/Device/Routing/K1_Source" shortText="Output relay K1"/>
				<K2 type="appStateIn" relatedParameter="MDM/Device/Routing/K2_Source" shortText="Output relay K2"/>
				<K3 type="appStateIn" relatedParameter="MDM/Device/Routing/K3_Source" shortText="Output relay K3"/>
				<K4 type="appStateIn" relatedParameter="MDM/Device/Routing/K4_Source" shortText="Output relay K4"/>
				<K5 type="appStateIn" relatedParameter="MDM/Device/Routing/K5_Source" shortText="Output relay K5"/>
				<K6 type="appStateIn" relatedParameter="MDM/Device/Routing/K6_Source" shortText="Output relay K6"/>
				<LED1 type="appStateIn" relatedParameter="MDM/Device/Routing/LED1_Source" shortText="LED 1"/>
				<LED2 type="appStateIn" relatedParameter="MDM/Device/Routing/LED2_Source" shortText="LED 2"/>
				<LED3 type="appStateIn" relatedParameter="MDM/Device/Routing/LED3_Source" shortText="LED 3"/>
				<LED4 type="appStateIn" relatedParameter="MDM/Device/Routing/LED4_Source" shortText="LED 4"/>
				<LED5 type="appStateIn" relatedParameter="MDM/Device/Routing/LED5_Source" shortText="LED 5"/>
				<LED6 type="appStateIn" relatedParameter="MDM/Device/Routing/LED6_Source" shortText="LED 6"/>
				<LED7 type="appStateIn" relatedParameter="MDM/Device/Routing/LED7_Source" shortText="LED 7"/>
				<LED8 type="appStateIn" relatedParameter="MDM/Device/Routing/LED8_Source" shortText="LED 8"/>
			</Outputs>
			<Signals type="sectionDDI">
				<GeneralStart type="appStateOut" shortText="General start"/>
				<GeneralTrip type="appStateOut" shortText="General trip"/>
			</Signals>
			<Commands type="sectionValues" setNo="0">
				<ResetLatched type="selection" mode="directCtrl" ref="SelectionLists/Command" min="idle" max="execute" default="idle" localId="1061" shortText="Reset latched outputs and LEDs">idle</ResetLatched>
			</Commands>
		</Device>
		<Meas type="mdmAppFrame" mdm="measurement" installed="true" licenced="true" projected="true" _docGroup="Measurement" shortText="Measurement" longText="Measured values and demand">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<FreqDeadband type="float" min="0.01" max="1.00" step="0.01" default="0.05" unitRef="Units/Hz" localId="1101" shortText="Frequency deadband"/>
				<CurrentDeadband type="float" min="0.0" max="10.0" step="0.1" default="0.5" unitRef="Units/percent" localId="1102" shortText="Current deadband"/>
				<DemandInterval type="integer" min="1" max="60" default="15" unitRef="Units/min" localId="1103" shortText="Demand interval"/>
			</Settings>
			<Values type="sectionValues">
				<IL1 type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1111" shortText="Current IL1"/>
				<IL2 type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1112" shortText="Current IL2"/>
				<IL3 type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1113" shortText="Current IL3"/>
				<IE type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1114" shortText="Earth current IE"/>
				<IL_Demand type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1115" shortText="Demand current"/>
				<UL1 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1121" shortText="Voltage UL1"/>
				<UL2 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1122" shortText="Voltage UL2"/>
				<UL3 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1123" shortText="Voltage UL3"/>
				<U12 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1124" shortText="Voltage U12"/>
				<U23 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1125" shortText="Voltage U23"/>
				<U31 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1126" shortText="Voltage U31"/>
				<Frequency type="float" mode="value" max="99.999" unitRef="Units/Hz" rawType="float32" localId="1131" shortText="Frequency"/>
				<P type="float" mode="value" max="9999.99" unitRef="Units/MW" rawType="float32" localId="1132" shortText="Active power"/>
				<Q type="float" mode="value" max="9999.99" unitRef="Units/Mvar" rawType="float32" localId="1133" shortText="Reactive power"/>
				<S type="float" mode="value" max="9999.99" unitRef="Units/MVA" rawType="float32" localId="1134" shortText="Apparent power"/>
				<PowerFactor type="float" mode="value" max="1.000" rawType="float32" localId="1135" shortText="Power factor"/>
			</Values>
		</Meas>
		<Prot_I1 type="mdm" mdm="protection" installed="true" licenced="true" projected="true" versionDiagram="2" _docGroup="Protection" shortText="I&gt;" longText="ANSI 50/51" helpText="First overcurrent stage with definite or inverse time characteristic.">
			<LocalSets type="sectionLocalSet">
				<LocalSet1 ref="MDM/Prot_I1/Adaptive/I1_LocalSet1"/>
				<LocalSet2 ref="MDM/Prot_I1/Adaptive/I1_LocalSet2"/>
			</LocalSets>
			<Adaptive type="sectionSingleSet" based="paraSet" setNo="0">
				<I1_LocalSet1 type="selection" ref="SelectionLists/AdaptiveSources" min="none" max="coldLoad" default="none" localId="2001" shortText="I&gt; adaptive set 1 activation"/>
				<I1_LocalSet2 type="selection" ref="SelectionLists/AdaptiveSources" min="none" max="coldLoad" default="coldLoad" localId="2002" shortText="I&gt; adaptive set 2 activation"/>
			</Adaptive>
			<Set type="sectionMultiSet" based="paraSet">
				<I1_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="on" localId="2011" shortText="I&gt; function">
					<ChkMode type="dependents" check="eq" with="off">
						<Then type="then">
							<Pickup attRef="MDM/Prot_I1/Set/I1_Pickup@view" set="hidden"/>
							<Char attRef="MDM/Prot_I1/Set/I1_Char@view" set="hidden"/>
							<Direction attRef="MDM/Prot_I1/Set/I1_Direction@view" set="hidden"/>
						</Then>
						<Else type="else">
							<Pickup attRef="MDM/Prot_I1/Set/I1_Pickup@view" set="visible"/>
							<Char attRef="MDM/Prot_I1/Set/I1_Char@view" set="visible"/>
							<Direction attRef="MDM/Prot_I1/Set/I1_Direction@view" set="visible"/>
						</Else>
					</ChkMode>
				</I1_Mode>
				<I1_Pickup type="float" localSet="true" min="0.05" max="20.00" step="0.01" default="1.00 1.20 1.50" unitRef="Units/A" rawType="float32" localId="2012" shortText="I&gt; pickup current" helpText="Pickup current of the first stage: one value for the default set and one for each adaptive set."/>
				<I1_Char type="selection" ref="SelectionLists/OcCharacteristics" min="DT" max="ANSI_EI" default="IEC_NI" localId="2013" shortText="I&gt; characteristic">
					<ChkChar type="dependents" check="eq" with="DT">
						<Then type="then">
							<TMS attRef="MDM/Prot_I1/Set/I1_TMS@view" set="hidden"/>
							<Delay attRef="MDM/Prot_I1/Set/I1_Delay@view" set="visible"/>
						</Then>
						<Else type="else">
							<TMS attRef="MDM/Prot_I1/Set/I1_TMS@view" set="visible"/>
							<Delay attRef="MDM/Prot_I1/Set/I1_Delay@view" set="hidden"/>
						</Else>
					</ChkChar>
				</I1_Char>
				<I1_TMS type="float" min="0.05" max="1.50" step="0.01" default="0.10" localId="2014" shortText="I&gt; time multiplier"/>
				<I1_Delay type="float" min="0.00" max="300.00" step="0.01" default="1.00" unitRef="Units/s" localId="2015" shortText="I&gt; delay"/>
				<I1_Reset type="float" min="0.00" max="60.00" step="0.01" default="0.00" unitRef="Units/s" localId="2016" shortText="I&gt; reset time"/>
				<I1_Direction type="selection" ref="SelectionLists/Directions" min="nonDirectional" max="backward" default="nonDirectional" localId="2017" shortText="I&gt; direction"/>
			</Set>
			<DDI type="sectionDDI">
				<I1_Start type="appStateOut" shortText="I&gt; start"/>
				<I1_Trip type="appStateOut" shortText="I&gt; trip"/>
			</DDI>
		</Prot_I1>
		<Prot_I2 type="mdm" mdm="protection" installed="true" licenced="true" projected="true" _parent="Prot_I1" versionDiagram="2" _docGroup="Protection" shortText="I&gt;&gt;" longText="ANSI 50">
			<Set type="sectionMultiSet" based="paraSet">
				<I2_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="off" localId="2101" shortText="I&gt;&gt; function">
					<ChkMode type="dependents" check="eq" with="on">
						<Then type="then">
							<Pickup attRef="MDM/Prot_I2/Set/I2_Pickup@view" set="visible"/>
							<Delay attRef="MDM/Prot_I2/Set/I2_Delay@view" set="visible"/>
						</Then>
						<Else type="else">
							<Pickup attRef="MDM/Prot_I2/Set/I2_Pickup@view" set="hidden"/>
							<Delay attRef="MDM/Prot_I2/Set/I2_Delay@view" set="hidden"/>
						</Else>
					</ChkMode>
				</I2_Mode>
				<I2_Pickup type="float" min="0.10" max="40.00" step="0.01" default="10.00" unitRef="Units/A" localId="2102" shortText="I&gt;&gt; pickup current"/>
				<I2_Char type="selection" ref="SelectionLists/OcCharacteristics" min="DT" max="DT" default="DT" localId="2103" shortText="I&gt;&gt; characteristic"/>
				<I2_Delay type="float" min="0.00" max="60.00" step="0.01" default="0.10" unitRef="Units/s" localId="2104" shortText="I&gt;&gt; delay">
					<Labels type="valueLabel">
						<Blocked valueRef="999.00" shortText="Blocked"/>
					</Labels>
				</I2_Delay>
			</Set>
			<DDI type="sectionDDI">
				<I2_Start type="appStateOut" shortText="I&gt;&gt; start"/>
				<I2_Trip type="appStateOut" shortText="I&gt;&gt; trip"/>
			</DDI>
		</Prot_I2>
		<Prot_IE type="mdm" mdm="protection" installed="true" licenced="true" projected="true" versionDiagram="2" _docGroup="Protection" shortText="IE&gt;" longText="ANSI 50N/51N">
			<Set type="sectionMultiSet" based="paraSet">
				<IE_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="on" localId="2201" shortText="IE&gt; function">
					<ChkMode type="dependents" check="eq" with="off">
						<Then type="then">
							<Pickup attRef="MDM/Prot_IE/Set/IE_Pickup@view" set="hidden"/>
							<Char attRef="MDM/Prot_IE/Set/IE_Char@view" set="hidden"/>
						</Then>
						<Else type="else">
							<Pickup attRef="MDM/Prot_IE/Set/IE_Pickup@view" set="visible"/>
							<Char attRef="MDM/Prot_IE/Set/IE_Char@view" set="visible"/>
						</Else>
					</ChkMode>
				</IE_Mode>
				<IE_Pickup type="float" min="0.02" max="5.00" step="0.01" default="0.20" unitRef="Units/A" localId="2202" shortText="IE&gt; pickup current">
					<ChkSensitive type="dependents" check="lt" with="0.10">
						<Then type="then">
							<MinDelay attRef="MDM/Prot_IE/Set/IE_Delay@min" set="0.10"/>
						</Then>
						<Else type="else">
							<MinDelay attRef="MDM/Prot_IE/Set/IE_Delay@min" set="0.00"/>
						</Else>
					</ChkSensitive>
				</IE_Pickup>
				<IE_Char type="selection" ref="SelectionLists/OcCharacteristics" min="DT" max="IEC_LTI" default="DT" localId="2203" shortText="IE&gt; characteristic"/>
				<IE_TMS type="float" min="0.05" max="1.50" step="0.01" default="0.10" localId="2204" shortText="IE&gt; time multiplier"/>
				<IE_Delay type="float" min="0.00" max="300.00" step="0.01" default="0.50" unitRef="Units/s" localId="2205" shortText="IE&gt; delay"/>
				<IE_Source type="selection" ref="SelectionLists/EarthCurrentSources" min="calculated" max="measured" default="measured" localId="2206" shortText="IE&gt; current source"/>
			</Set>
			<DDI type="sectionDDI">
				<IE_Start type="appStateOut" shortText="IE&gt; start"/>
				<IE_Trip type="appStateOut" shortText="IE&gt; trip"/>
			</DDI>
		</Prot_IE>
		<Prot_Theta type="mdm" mdm="protection" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Thermal overload" longText="ANSI 49">
			<Set type="sectionMultiSet" based="paraSet">
				<Theta_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="off" localId="2301" shortText="Thermal overload function">
					<ChkMode type="dependents" check="eq" with="off">
						<Then type="then">
							<Alarm attRef="MDM/Prot_Theta/Set/Theta_AlarmLevel@view" set="hidden"/>
							<Trip attRef="MDM/Prot_Theta/Set/Theta_TripLevel@view" set="hidden"/>
						</Then>
						<Else type="else">
							<Alarm attRef="MDM/Prot_Theta/Set/Theta_AlarmLevel@view" set="visible"/>
							<Trip attRef="MDM/Prot_Theta/Set/Theta_TripLevel@view" set="visible"/>
						</Else>
					</ChkMode>
				</Theta_Mode>
				<Theta_Ib type="float" min="0.10" max="4.00" step="0.01" default="1.00" unitRef="Units/xIn" localId="2302" shortText="Basic current">
					<ChkLowCurrent type="dependents" check="le" with="0.50">
						<Then type="then">
							<AlarmMax attRef="MDM/Prot_Theta/Set/Theta_AlarmLevel@max" set="95"/>
						</Then>
						<Else type="else">
							<AlarmMax attRef="MDM/Prot_Theta/Set/Theta_AlarmLevel@max" set="100"/>
						</Else>
					</ChkLowCurrent>
				</Theta_Ib>
				<Theta_TimeConstant type="float" min="1.0" max="999.0" step="0.1" default="10.0" unitRef="Units/min" localId="2303" shortText="Heating time constant"/>
				<Theta_AlarmLevel type="integer" min="50" max="100" default="90" unitRef="Units/percent" localId="2304" shortText="Thermal alarm level">
					<ChkHighAlarm type="dependents" check="gt" with="95">
						<Then type="then">
							<TripMin attRef="MDM/Prot_Theta/Set/Theta_TripLevel@min" set="105"/>
						</Then>
						<Else type="else">
							<TripMin attRef="MDM/Prot_Theta/Set/Theta_TripLevel@min" set="100"/>
						</Else>
					</ChkHighAlarm>
				</Theta_AlarmLevel>
				<Theta_TripLevel type="integer" min="100" max="150" default="110" unitRef="Units/percent" localId="2305" shortText="Thermal trip level"/>
				<Theta_AmbientSource type="selection" ref="SelectionLists/AmbientSources" min="fixed" max="rtd2" default="fixed" localId="2306" shortText="Ambient temperature source">
					<ChkAmbient type="dependents" check="eq" with="fixed">
						<Then type="then">
							<Ambient attRef="MDM/Prot_Theta/Set/Theta_Ambient@view" set="visible"/>
						</Then>
						<Else type="else">
							<Ambient attRef="MDM/Prot_Theta/Set/Theta_Ambient@view" set="hidden"/>
						</Else>
					</ChkAmbient>
				</Theta_AmbientSource>
				<Theta_Ambient type="float" mode="edit" min="-20.0" max="70.0" step="0.1" default="40.0" unitRef="Units/DegC" localId="2307" shortText="Ambient temperature"/>
			</Set>
			<Values type="sectionValues">
				<Theta_Level type="float" mode="value" max="999.9" unitRef="Units/percent" rawType="float32" localId="2311" shortText="Thermal level"/>
				<Theta_TimeToTrip type="float" mode="value" max="99999.9" unitRef="Units/s" rawType="float32" localId="2312" shortText="Time to trip"/>
			</Values>
			<DDI type="sectionDDI">
				<Theta_Alarm type="appStateOut" shortText="Thermal alarm"/>
				<Theta_Trip type="appStateOut" shortText="Thermal trip"/>
			</DDI>
		</Prot_Theta>
		<Prot_CBF type="mdm" mdm="protection" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Breaker failure" longText="ANSI 50BF">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<CBF_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="on" localId="2401" shortText="Breaker failure function">
					<ChkMode type="dependents" check="eq" with="off">
						<Then type="then">
							<Retrip valueRef="MDM/Prot_CBF/Settings/CBF_Retrip" set="off"/>
							<Delay attRef="MDM/Prot_CBF/Settings/CBF_Delay@view" set="hidden"/>
						</Then>
						<Else type="else">
							<Delay attRef="MDM/Prot_CBF/Settings/CBF_Delay@view" set="visible"/>
						</Else>
					</ChkMode>
				</CBF_Mode>
				<CBF_Delay type="float" min="0.05" max="1.00" step="0.01" default="0.15" unitRef="Units/s" localId="2402" shortText="Breaker failure delay"/>
				<CBF_CurrentThreshold type="float" min="0.05" max="2.00" step="0.01" default="0.10" unitRef="Units/A" localId="2403" shortText="Breaker failure current threshold"/>
				<CBF_Retrip type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="on" localId="2404" shortText="Retrip">
					<ChkRetrip type="dependents" check="eq" with="off">
						<Then type="then">
							<RetripDelay attRef="MDM/Prot_CBF/Settings/CBF_RetripDelay@view" set="hidden"/>
						</Then>
						<Else type="else">
							<RetripDelay attRef="MDM/Prot_CBF/Settings/CBF_RetripDelay@view" set="visible"/>
						</Else>
					</ChkRetrip>
				</CBF_Retrip>
				<CBF_RetripDelay type="float" min="0.00" max="1.00" step="0.01" default="0.05" unitRef="Units/s" localId="2405" shortText="Retrip delay"/>
			</Settings>
			<DDI type="sectionDDI">
				<CBF_RetripOut type="appStateOut" shortText="Breaker failure retrip"/>
				<CBF_Trip type="appStateOut" shortText="Breaker failure trip"/>
			</DDI>
		</Prot_CBF>
		<Ctrl_AR type="mdm" mdm="control" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Control" shortText="Auto-reclose" longText="ANSI 79">
			<Set type="sectionMultiSet" based="paraSet">
				<AR_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="off" localId="2501" shortText="Auto-reclose function">
					<ChkMode type="dependents" check="eq" with="off">
						<Then type="then">
							<Shots attRef="MDM/Ctrl_AR/Set/AR_Shots@view" set="hidden"/>
							<Reclaim attRef="MDM/Ctrl_AR/Set/AR_ReclaimTime@view" set="hidden"/>
						</Then>
						<Else type="else">
							<Shots attRef="MDM/Ctrl_AR/Set/AR_Shots@view" set="visible"/>
							<Reclaim attRef="MDM/Ctrl_AR/Set/AR_ReclaimTime@view" set="visible"/>
						</Else>
					</ChkMode>
				</AR_Mode>
				<AR_Shots type="integer" min="1" max="4" default="1" localId="2502" shortText="Number of shots">
					<ChkShot2 type="dependents" check="ge" with="2">
						<Then type="then">
							<DeadTime2 attRef="MDM/Ctrl_AR/Set/AR_DeadTime2@view" set="visible"/>
						</Then>
						<Else type="else">
							<DeadTime2 attRef="MDM/Ctrl_AR/Set/AR_DeadTime2@view" set="hidden"/>
						</Else>
					</ChkShot2>
					<ChkShot3 type="dependents" check="ge" with="3">
						<Then type="then">
							<DeadTime3 attRef="MDM/Ctrl_AR/Set/AR_DeadTime3@view" set="visible"/>
						</Then>
						<Else type="else">
							<DeadTime3 attRef="MDM/Ctrl_AR/Set/AR_DeadTime3@view" set="hidden"/>
						</Else>
					</ChkShot3>
					<ChkShot4 type="dependents" check="ge" with="4">
						<Then type="then">
							<DeadTime4 attRef="MDM/Ctrl_AR/Set/AR_DeadTime4@view" set="visible"/>
						</Then>
						<Else type="else">
							<DeadTime4 attRef="MDM/Ctrl_AR/Set/AR_DeadTime4@view" set="hidden"/>
						</Else>
					</ChkShot4>
				</AR_Shots>
				<AR_DeadTime1 type="float" min="0.10" max="300.00" step="0.01" default="0.30" unitRef="Units/s" localId="2503" shortText="Dead time shot 1"/>
				<AR_DeadTime2 type="float" min="0.10" max="300.00" step="0.01" default="15.00" unitRef="Units/s" localId="2504" shortText="Dead time shot 2"/>
				<AR_DeadTime3 type="float" min="0.10" max="300.00" step="0.01" default="60.00" unitRef="Units/s" localId="2505" shortText="Dead time shot 3"/>
				<AR_DeadTime4 type="float" min="0.10" max="300.00" step="0.01" default="180.00" unitRef="Units/s" localId="2506" shortText="Dead time shot 4"/>
				<AR_ReclaimTime type="float" min="1.0" max="600.0" step="0.1" default="30.0" unitRef="Units/s" localId="2507" shortText="Reclaim time"/>
				<AR_StartByI1 type="bool" default="true" localId="2508" shortText="Start by I&gt;"/>
				<AR_StartByIE type="bool" default="true" localId="2509" shortText="Start by IE&gt;"/>
			</Set>
			<DDI type="sectionDDI">
				<AR_Running type="appStateOut" shortText="Auto-reclose running"/>
				<AR_Reclose type="appStateOut" shortText="Reclose command"/>
				<AR_FinalTrip type="appStateOut" shortText="Definite trip"/>
			</DDI>
		</Ctrl_AR>
		<Prot_F type="mdm" mdm="protection" installed="true" licenced="true" projected="false" versionDiagram="1" _docGroup="Protection" shortText="Frequency protection" longText="ANSI 81">
			<Project type="sectionProjectSettings" based="paraSet" setNo="0">
				<F_Stages type="integer" min="1" max="4" default="2" localId="2601" shortText="Number of frequency stages"/>
			</Project>
			<Set type="sectionMultiSet" based="paraSet">
				<F1_Mode type="selection" ref="SelectionLists/FrequencyModes" min="off" max="overfrequency" default="underfrequency" localId="2611" shortText="f1 function"/>
				<F1_Pickup type="float" min="45.00" max="65.00" step="0.01" default="49.50" unitRef="Units/Hz" localId="2612" shortText="f1 pickup"/>
				<F1_Delay type="float" min="0.05" max="60.00" step="0.01" default="1.00" unitRef="Units/s" localId="2613" shortText="f1 delay"/>
				<F2_Mode type="selection" ref="SelectionLists/FrequencyModes" min="off" max="overfrequency" default="overfrequency" localId="2621" shortText="f2 function"/>
				<F2_Pickup type="float" min="45.00" max="65.00" step="0.01" default="50.50" unitRef="Units/Hz" localId="2622" shortText="f2 pickup"/>
				<F2_Delay type="float" min="0.05" max="60.00" step="0.01" default="1.00" unitRef="Units/s" localId="2623" shortText="f2 delay"/>
			</Set>
			<DDI type="sectionDDI">
				<F_Trip type="appStateOut" shortText="Frequency trip"/>
			</DDI>
		</Prot_F>
		<Prot_ARC type="mdm" mdm="protection" installed="false" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Arc protection" longText="ANSI 50ARC">
			<Set type="sectionMultiSet" based="paraSet">
				<ARC_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="off" localId="2701" shortText="Arc protection function"/>
				<ARC_CurrentThreshold type="float" min="0.50" max="40.00" step="0.01" default="2.00" unitRef="Units/xIn" localId="2702" shortText="Arc current threshold"/>
				<ARC_Sensors type="selection" ref="SelectionLists/ArcSensorSets" min="sensor1" max="sensors123" default="sensor1" localId="2703" shortText="Arc sensors used"/>
			</Set>
			<DDI type="sectionDDI">
				<ARC_Trip type="appStateOut" shortText="Arc trip"/>
			</DDI>
		</Prot_ARC>
		<Sup_RTD type="mdm" mdm="supervision" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Supervision" shortText="Temperature supervision" longText="ANSI 38">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<RTD1_Type type="selection" ref="SelectionLists/RtdTypes" min="none" max="ni120" default="pt100" localId="2801" shortText="RTD 1 sensor type"/>
				<RTD1_Alarm type="float" mode="edit" min="-50.0" max="250.0" step="0.1" default="90.0" unitRef="Units/DegC" localId="2802" shortText="RTD 1 alarm temperature"/>
				<RTD1_Trip type="float" min="-50.0" max="250.0" step="0.1" default="110.0" unitRef="Units/DegC" localId="2803" shortText="RTD 1 trip temperature"/>
				<RTD2_Type type="selection" ref="SelectionLists/RtdTypes" min="none" max="ni120" default="none" localId="2811" shortText="RTD 2 sensor type"/>
				<RTD2_Alarm type="float" min="-50.0" max="250.0" step="0.1" default="90.0" unitRef="Units/DegC" localId="2812" shortText="RTD 2 alarm temperature"/>
				<RTD2_Trip type="float" min="-50.0" max="250.0" step="0.1" default="110.0" unitRef="Units/DegC" localId="2813" shortText="RTD 2 trip temperature"/>
			</Settings>
			<Values type="sectionValues">
				<RTD1_Temperature type="float" mode="value" max="999.9" unitRef="Units/DegC" rawType="float32" localId="2821" shortText="RTD 1 temperature"/>
				<RTD2_Temperature type="float" mode="value" max="999.9" unitRef="Units/DegC" rawType="float32" localId="2822" shortText="RTD 2 temperature"/>
			</Values>
			<DDI type="sectionDDI">
				<RTD_Alarm type="appStateOut" shortText="Temperature alarm"/>
				<RTD_Trip type="appStateOut" shortText="Temperature trip"/>
			</DDI>
		</Sup_RTD>
		<Ctrl_Q0 type="mdm" mdm="switchgear" installed="true" licenced="true" projected="true" slvp_SGTypeRef="Settings/Q0_Type" versionDiagram="1" _docGroup="Control" shortText="Circuit breaker Q0" longText="ANSI 52">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<Q0_Type type="selection" ref="SelectionLists/SwitchgearTypes" min="circuitBreaker" max="earthingSwitch" default="circuitBreaker" view="hidden" localId="3201" shortText="Switchgear type"/>
				<Q0_SupervisionTime type="float" min="0.02" max="30.00" step="0.01" default="0.50" unitRef="Units/s" localId="3202" shortText="Operating time supervision"/>
				<Q0_Interlocking type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="true" localId="3203" shortText="Interlocking active"/>
			</Settings>
			<DDI type="sectionDDI">
				<Q0_Open type="appStateOut" shortText="Q0 open command"/>
				<Q0_Close type="appStateOut" shortText="Q0 close command"/>
			</DDI>
		</Ctrl_Q0>
		<Comm_Modbus type="mdm" mdm="Modbus" installed="true" licenced="true" projected="true" _scadaProtocol="Modbus" _scadaProtocolVersion="1.1b3" _docGroup="Communication" shortText="Modbus RTU" longText="Modbus RTU slave on the rear port">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<Modbus_Address type="integer" min="1" max="247" default="0" localId="3001" shortText="Slave address" helpText="Modbus slave address of the relay. Must be set before commissioning."/>
				<Modbus_Baudrate type="selection" ref="SelectionLists/Baudrates" min="b9600" max="b115200" default="b19200" localId="3002" shortText="Baud rate"/>
				<Modbus_Parity type="selection" ref="SelectionLists/Parities" min="even" max="none" default="even" localId="3003" shortText="Parity"/>
				<Modbus_Timeout type="integer" min="10" max="1000" default="100" unitRef="Units/ms" localId="3004" shortText="Character timeout"/>
			</Settings>
		</Comm_Modbus>
		<Comm_IEC61850 type="mdm" mdm="IEC61850" installed="true" licenced="false" projected="true" _scadaProtocol="IEC61850" _scadaProtocolVersion="Ed2" _docGroup="Communication" shortText="IEC 61850" longText="IEC 61850 server and GOOSE">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<IEC_IedName type="string" length="64" default="KSRF400" localId="3101" shortText="IED name"/>
				<IEC_IpAddress type="string" length="15" default="192.168.0.10" localId="3102" shortText="IP address"/>
				<IEC_SubnetMask type="string" length="15" default="255.255.255.0" localId="3103" shortText="Subnet mask"/>
				<IEC_Gateway type="string" length="15" default="192.168.0.1" localId="3104" shortText="Default gateway"/>
				<IEC_Goose type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="off" localId="3105" shortText="GOOSE publishing">
					<ChkGoose type="dependents" check="eq" with="on">
						<Then type="then">
							<AppId attRef="MDM/Comm_IEC61850/Settings/IEC_GooseAppId@view" set="visible"/>
						</Then>
						<Else type="else">
							<AppId attRef="MDM/Comm_IEC61850/Settings/IEC_GooseAppId@view" set="hidden"/>
						</Else>
					</ChkGoose>
				</IEC_Goose>
				<IEC_GooseAppId type="integer" min="0" max="16383" default="1" localId="3106" shortText="GOOSE application id"/>
			</Settings>
		</Comm_IEC61850>
		<Rec_DR type="mdm" mdm="recorder" installed="true" licenced="true" projected="true" _docGroup="Recorder" shortText="Disturbance recorder" longText="Disturbance and fault recorder">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<DR_PreTrigger type="float" min="0.05" max="2.00" step="0.01" default="0.20" unitRef="Units/s" localId="3301" shortText="Pre-trigger time"/>
				<DR_RecordLength type="float" min="0.5" max="10.0" step="0.1" default="2.0" unitRef="Units/s" localId="3302" shortText="Record length"/>
				<DR_Overwrite type="bool" default="true" localId="3303" shortText="Overwrite oldest record"/>
			</Settings>
			<StartRecorder mode="startRecorder">
				<GeneralStart type="viewObjectData" ref="MDM/Device/Signals/GeneralStart"/>
				<GeneralTrip type="viewObjectData" ref="MDM/Device/Signals/GeneralTrip"/>
				<CBF_Trip type="viewObjectData" ref="MDM/Prot_CBF/DDI/CBF_Trip"/>
			</StartRecorder>
			<Values type="sectionValues">
				<GridFaultNo type="integer" mode="value" view="visible" localId="3311" shortText="Grid fault number"/>
				<LastFaultCurrent type="float" mode="value" max="99999.99" unitRef="Units/A" localId="3312" shortText="Last fault current"/>
				<LastFaultTime type="string" mode="value" localId="3313" shortText="Last fault time"/>
			</Values>
		</Rec_DR>
	</MDM>
	<SelectionLists type="sectionSelectionLists">
		<DDI_Signals type="dynamicSelectionList">
			<none type="item" textRef="Texts/NotAssigned"/>
			<GeneralStart type="item" textRef="MDM/Device/Signals/GeneralStart"/>
			<GeneralTrip type="item" textRef="MDM/Device/Signals/GeneralTrip"/>
			<I1_Start type="item" textRef="MDM/Prot_I1/DDI/I1_Start"/>
			<I1_Trip type="item" textRef="MDM/Prot_I1/DDI/I1_Trip"/>
			<I2_Start type="item" textRef="MDM/Prot_I2/DDI/I2_Start"/>
			<I2_Trip type="item" textRef="MDM/Prot_I2/DDI/I2_Trip"/>
			<IE_Start type="item" textRef="MDM/Prot_IE/DDI/IE_Start"/>
			<IE_Trip type="item" textRef="MDM/Prot_IE/DDI/IE_Trip"/>
			<Theta_Alarm type="item" textRef="MDM/Prot_Theta/DDI/Theta_Alarm"/>
			<Theta_Trip type="item" textRef="MDM/Prot_Theta/DDI/Theta_Trip"/>
			<CBF_RetripOut type="item" textRef="MDM/Prot_CBF/DDI/CBF_RetripOut"/>
			<CBF_Trip type="item" textRef="MDM/Prot_CBF/DDI/CBF_Trip"/>
			<AR_Running type="item" textRef="MDM/Ctrl_AR/DDI/AR_Running"/>
			<AR_Reclose type="item" textRef="MDM/Ctrl_AR/DDI/AR_Reclose"/>
			<AR_FinalTrip type="item" textRef="MDM/Ctrl_AR/DDI/AR_FinalTrip"/>
			<F_Trip type="item" textRef="MDM/Prot_F/DDI/F_Trip"/>
			<ARC_Trip type="item" textRef="MDM/Prot_ARC/DDI/ARC_Trip"/>
			<RTD_Alarm type="item" textRef="MDM/Sup_RTD/DDI/RTD_Alarm"/>
			<RTD_Trip type="item" textRef="MDM/Sup_RTD/DDI/RTD_Trip"/>
			<Q0_Open type="item" textRef="MDM/Ctrl_Q0/DDI/Q0_Open"/>
			<Q0_Close type="item" textRef="MDM/Ctrl_Q0/DDI/Q0_Close"/>
		</DDI_Signals>
		<RearPortProtocols type="dynamicSelectionList">
			<none shortText="None"/>
			<modbus type="item" textRef="MDM/Comm_Modbus"/>
			<iec61850 type="item" textRef="MDM/Comm_IEC61850"/>
		</RearPortProtocols>
		<OffOn type="staticSelectionList">
			<off shortText="Off"/>
			<on shortText="On"/>
		</OffOn>
		<FalseTrue type="staticSelectionList">
			<false shortText="No"/>
			<true shortText="Yes"/>
		</FalseTrue>
		<Command type="staticSelectionList">
			<idle shortText="Idle"/>
			<execute shortText="Execute"/>
		</Command>
		<NominalFrequency type="staticSelectionList">
			<f50 shortText="50 Hz"/>
			<f60 shortText="60 Hz"/>
		</NominalFrequency>
		<TemperatureUnits type="staticSelectionList">
			<celsius shortText="Celsius"/>
			<fahrenheit shortText="Fahrenheit"/>
		</TemperatureUnits>
		<ParameterSets type="staticSelectionList">
			<set1 shortText="Set 1"/>
			<set2 shortText="Set 2"/>
			<set3 shortText="Set 3"/>
			<set4 shortText="Set 4"/>
		</ParameterSets>
		<CTSecondary type="staticSelectionList">
			<sec1A shortText="1 A"/>
			<sec5A shortText="5 A"/>
		</CTSecondary>
		<OcCharacteristics type="staticSelectionList">
			<DT shortText="Definite time"/>
			<IEC_NI shortText="IEC normal inverse"/>
			<IEC_VI shortText="IEC very inverse"/>
			<IEC_EI shortText="IEC extremely inverse"/>
			<IEC_LTI shortText="IEC long time inverse"/>
			<ANSI_MI shortText="ANSI moderately inverse"/>
			<ANSI_VI shortText="ANSI very inverse"/>
			<ANSI_EI shortText="ANSI extremely inverse"/>
		</OcCharacteristics>
		<Directions type="staticSelectionList">
			<nonDirectional shortText="Non-directional"/>
			<forward shortText="Forward"/>
			<backward shortText="Backward"/>
		</Directions>
		<EarthCurrentSources type="staticSelectionList">
			<calculated shortText="Calculated from phase currents"/>
			<measured shortText="Measured"/>
		</EarthCurrentSources>
		<AmbientSources type="staticSelectionList">
			<fixed shortText="Fixed value"/>
			<rtd1 shortText="RTD 1"/>
			<rtd2 shortText="RTD 2"/>
		</AmbientSources>
		<AdaptiveSources type="staticSelectionList">
			<none shortText="Not used"/>
			<bi1 shortText="Binary input 1"/>
			<bi2 shortText="Binary input 2"/>
			<bi3 shortText="Binary input 3"/>
			<bi4 shortText="Binary input 4"/>
			<coldLoad shortText="Cold load pickup"/>
		</AdaptiveSources>
		<FrequencyModes type="staticSelectionList">
			<off shortText="Off"/>
			<underfrequency shortText="Underfrequency"/>
			<overfrequency shortText="Overfrequency"/>
		</FrequencyModes>
		<ArcSensorSets type="staticSelectionList">
			<sensor1 shortText="Sensor 1"/>
			<sensors12 shortText="Sensors 1 and 2"/>
			<sensors123 shortText="Sensors 1, 2 and 3"/>
		</ArcSensorSets>
		<RtdTypes type="staticSelectionList">
			<none shortText="Not connected"/>
			<pt100 shortText="Pt100"/>
			<ni100 shortText="Ni100"/>
			<ni120 shortText="Ni120"/>
		</RtdTypes>
		<SwitchgearTypes type="staticSelectionList">
			<circuitBreaker shortText="Circuit breaker"/>
			<disconnector shortText="Disconnector"/>
			<earthingSwitch shortText="Earthing switch"/>
		</SwitchgearTypes>
		<Baudrates type="staticSelectionList">
			<b9600 shortText="9600 Bd"/>
			<b19200 shortText="19200 Bd"/>
			<b38400 shortText="38400 Bd"/>
			<b57600 shortText="57600 Bd"/>
			<b115200 shortText="115200 Bd"/>
		</Baudrates>
		<Parities type="staticSelectionList">
			<even shortText="Even"/>
			<odd shortText="Odd"/>
			<none shortText="None"/>
		</Parities>
		<TC_Housing type="staticSelectionList">
			<rack19 code="A" shortText="19 inch rack"/>
			<panel12 code="B" shortText="Panel mounting, 1/2 width"/>
		</TC_Housing>
		<TC_CurrentInputs type="staticSelectionList">
			<in1A code="1" shortText="1 A phase and earth current inputs"/>
			<in5A code="5" shortText="5 A phase and earth current inputs"/>
		</TC_CurrentInputs>
		<TC_VoltageInputs type="staticSelectionList">
			<withoutVT code="0" shortText="Without voltage inputs"/>
			<withVT code="V" shortText="Three voltage inputs"/>
		</TC_VoltageInputs>
		<TC_BinaryIO type="staticSelectionList">
			<bio8x6 code="A" shortText="8 binary inputs, 6 output relays"/>
			<bio16x10 code="B" shortText="16 binary inputs, 10 output relays"/>
		</TC_BinaryIO>
		<TC_ArcSensors type="staticSelectionList">
			<withoutArc code="0" shortText="Without arc sensor inputs"/>
			<withArc code="3" shortText="Three arc sensor inputs"/>
		</TC_ArcSensors>
		<TC_Communication type="staticSelectionList">
			<rs485 code="R" shortText="RS485 rear port"/>
			<ethernet code="E" shortText="Ethernet rear port"/>
		</TC_Communication>
	</SelectionLists>
	<Units type="sectionUnits">
		<A shortText="A"/>
		<kA shortText="kA"/>
		<V shortText="V"/>
		<kV shortText="kV"/>
		<Hz shortText="Hz"/>
		<s shortText="s"/>
		<ms shortText="ms"/>
		<min shortText="min"/>
		<percent shortText="%"/>
		<km shortText="km"/>
		<xIn shortText="x In"/>
		<MW shortText="MW"/>
		<Mvar shortText="Mvar"/>
		<MVA shortText="MVA"/>
		<DegC shortText="°C"/>
		<DegF shortText="°F"/>
	</Units>
	<Texts type="sectionTexts">
		<NotAssigned shortText="Not assigned"/>
	</Texts>
	<HMI mode="menuTree">
		<Menu type="root" setNo="0" shortText="Main menu">
			<DeviceSettings type="folder" textRef="MDM/Device">
				<General type="entryList" shortText="General settings">
					<DeviceName type="entry" entryRef="MDM/Device/General/DeviceName"/>
					<Location type="entry" entryRef="MDM/Device/General/Location"/>
					<NominalFrequency type="entry" entryRef="MDM/Device/General/NominalFrequency"/>
					<TemperatureUnit type="entry" entryRef="MDM/Device/General/TemperatureUnit"/>
					<ActiveSet type="entry" entryRef="MDM/Device/General/ActiveSet"/>
					<RearPortProtocol type="entry" entryRef="MDM/Device/General/RearPortProtocol"/>
					<LineLength type="entry" entryRef="MDM/Device/General/LineLength"/>
				</General>
				<Identity type="entryList" shortText="Device identity">
					<SerialNumber type="entry" entryRef="MDM/Device/Identity/SerialNumber"/>
					<FirmwareVersion type="entry" entryRef="MDM/Device/Identity/FirmwareVersion"/>
					<HardwareVersion type="entry" entryRef="MDM/Device/Identity/HardwareVersion"/>
				</Identity>
				<Transformers type="entryList" shortText="Instrument transformers">
					<CT_Primary type="entry" entryRef="MDM/Device/Transformers/CT_Primary"/>
					<CT_Secondary type="entry" entryRef="MDM/Device/Transformers/CT_Secondary"/>
					<CTE_Primary type="entry" entryRef="MDM/Device/Transformers/CTE_Primary"/>
					<VT_Primary type="entry" entryRef="MDM/Device/Transformers/VT_Primary"/>
					<VT_Secondary type="entry" entryRef="MDM/Device/Transformers/VT_Secondary"/>
				</Transformers>
				<DeviceType type="folder" mode="typeCode" shortText="Device type">
					<TypeCode type="folder" shortText="Type code">
						<Positions type="entryList" shortText="Type code positions">
							<TC_Housing type="entry" entryRef="MDM/Device/TypeCode/TC_Housing"/>
							<TC_CurrentInputs type="entry" entryRef="MDM/Device/TypeCode/TC_CurrentInputs"/>
							<TC_VoltageInputs type="entry" entryRef="MDM/Device/TypeCode/TC_VoltageInputs"/>
							<TC_BinaryIO type="entry" entryRef="MDM/Device/TypeCode/TC_BinaryIO"/>
							<TC_ArcSensors type="entry" entryRef="MDM/Device/TypeCode/TC_ArcSensors"/>
							<TC_Communication type="entry" entryRef="MDM/Device/TypeCode/TC_Communication"/>
						</Positions>
					</TypeCode>
				</DeviceType>
				<Commands type="entryList" shortText="Commands">
					<ResetLatched type="entry" entryRef="MDM/Device/Commands/ResetLatched"/>
				</Commands>
			</DeviceSettings>
			<Routing type="folder" shortText="Signal routing">
				<OutputRelays type="entryList" shortText="Output relays">
					<K1_Source type="entry" entryRef="MDM/Device/Routing/K1_Source"/>
					<K2_Source type="entry" entryRef="MDM/Device/Routing/K2_Source"/>
					<K3_Source type="entry" entryRef="MDM/Device/Routing/K3_Source"/>
					<K4_Source type="entry" entryRef="MDM/Device/Routing/K4_Source"/>
					<K5_Source type="entry" entryRef="MDM/Device/Routing/K5_Source"/>
					<K6_Source type="entry" entryRef="MDM/Device/Routing/K6_Source"/>
					<K_Latched type="entry" entryRef="MDM/Device/Routing/K_Latched"/>
				</OutputRelays>
				<LEDs type="entryList" shortText="LEDs">
					<LED1_Source type="entry" entryRef="MDM/Device/Routing/LED1_Source"/>
					<LED2_Source type="entry" entryRef="MDM/Device/Routing/LED2_Source"/>
					<LED3_Source type="entry" entryRef="MDM/Device/Routing/LED3_Source"/>
					<LED4_Source type="entry" entryRef="MDM/Device/Routing/LED4_Source"/>
					<LED5_Source type="entry" entryRef="MDM/Device/Routing/LED5_Source"/>
					<LED6_Source type="entry" entryRef="MDM/Device/Routing/LED6_Source"/>
					<LED7_Source type="entry" entryRef="MDM/Device/Routing/LED7_Source"/>
					<LED8_Source type="entry" entryRef="MDM/Device/Routing/LED8_Source"/>
					<LED_Latched type="entry" entryRef="MDM/Device/Routing/LED_Latched"/>
				</LEDs>
				<OutputStates type="entryList" shortText="Output states">
					<K1 type="entry" entryRef="MDM/Device/Outputs/K1"/>
					<K2 type="entry" entryRef="MDM/Device/Outputs/K2"/>
					<K3 type="entry" entryRef="MDM/Device/Outputs/K3"/>
					<K4 type="entry" entryRef="MDM/Device/Outputs/K4"/>
					<K5 type="entry" entryRef="MDM/Device/Outputs/K5"/>
					<K6 type="entry" entryRef="MDM/Device/Outputs/K6"/>
					<LED1 type="entry" entryRef="MDM/Device/Outputs/LED1"/>
					<LED2 type="entry" entryRef="MDM/Device/Outputs/LED2"/>
					<LED3 type="entry" entryRef="MDM/Device/Outputs/LED3"/>
					<LED4 type="entry" entryRef="MDM/Device/Outputs/LED4"/>
					<LED5 type="entry" entryRef="MDM/Device/Outputs/LED5"/>
					<LED6 type="entry" entryRef="MDM/Device/Outputs/LED6"/>
					<LED7 type="entry" entryRef="MDM/Device/Outputs/LED7"/>
					<LED8 type="entry" entryRef="MDM/Device/Outputs/LED8"/>
				</OutputStates>
			</Routing>
			<Measurement type="folder" textRef="MDM/Meas">
				<MeasSettings type="entryList" shortText="Measurement settings">
					<FreqDeadband type="entry" entryRef="MDM/Meas/Settings/FreqDeadband"/>
					<CurrentDeadband type="entry" entryRef="MDM/Meas/Settings/CurrentDeadband"/>
					<DemandInterval type="entry" entryRef="MDM/Meas/Settings/DemandInterval"/>
				</MeasSettings>
				<Currents type="entryList" shortText="Currents">
					<IL1 type="entry" entryRef="MDM/Meas/Values/IL1"/>
					<IL2 type="entry" entryRef="MDM/Meas/Values/IL2"/>
					<IL3 type="entry" entryRef="MDM/Meas/Values/IL3"/>
					<IE type="entry" entryRef="MDM/Meas/Values/IE"/>
					<IL_Demand type="entry" entryRef="MDM/Meas/Values/IL_Demand"/>
				</Currents>
				<Voltages type="entryList" shortText="Voltages and frequency">
					<UL1 type="entry" entryRef="MDM/Meas/Values/UL1"/>
					<UL2 type="entry" entryRef="MDM/Meas/Values/UL2"/>
					<UL3 type="entry" entryRef="MDM/Meas/Values/UL3"/>
					<U12 type="entry" entryRef="MDM/Meas/Values/U12"/>
					<U23 type="entry" entryRef="MDM/Meas/Values/U23"/>
					<U31 type="entry" entryRef="MDM/Meas/Values/U31"/>
					<Frequency type="entry" entryRef="MDM/Meas/Values/Frequency"/>
				</Voltages>
				<Power type="entryList" shortText="Power">
					<P type="entry" entryRef="MDM/Meas/Values/P"/>
					<Q type="entry" entryRef="MDM/Meas/Values/Q"/>
					<S type="entry" entryRef="MDM/Meas/Values/S"/>
					<PowerFactor type="entry" entryRef="MDM/Meas/Values/PowerFactor"/>
				</Power>
				<Thermal type="entryList" shortText="Temperatures and thermal level">
					<Theta_Level type="entry" entryRef="MDM/Prot_Theta/Values/Theta_Level"/>
					<Theta_TimeToTrip type="entry" entryRef="MDM/Prot_Theta/Values/Theta_TimeToTrip"/>
					<RTD1_Temperature type="entry" entryRef="MDM/Sup_RTD/Values/RTD1_Temperature"/>
					<RTD2_Temperature type="entry" entryRef="MDM/Sup_RTD/Values/RTD2_Temperature"/>
				</Thermal>
				<LastFaultLink type="viewObject" _link="HMI/Menu/Recorder/LastFault" shortText="Last fault"/>
			</Measurement>
			<Protection type="folder" textStyle="moduleOverview" shortText="Protection" longText="Protection functions and parameter sets">
				<Common type="folder" shortText="Settings common to all sets">
					<Prot_I1 type="entryList" textRef="MDM/Prot_I1">
						<I1_LocalSet1 type="entry" entryRef="MDM/Prot_I1/Adaptive/I1_LocalSet1"/>
						<I1_LocalSet2 type="entry" entryRef="MDM/Prot_I1/Adaptive/I1_LocalSet2"/>
					</Prot_I1>
					<Prot_CBF type="entryList" textRef="MDM/Prot_CBF">
						<CBF_Mode type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_Mode"/>
						<CBF_Delay type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_Delay"/>
						<CBF_CurrentThreshold type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_CurrentThreshold"/>
						<CBF_Retrip type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_Retrip"/>
						<CBF_RetripDelay type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_RetripDelay"/>
					</Prot_CBF>
					<Prot_F type="entryList" textRef="MDM/Prot_F">
						<F_Stages type="entry" entryRef="MDM/Prot_F/Project/F_Stages"/>
					</Prot_F>
					<Sup_RTD type="entryList" textRef="MDM/Sup_RTD">
						<RTD1_Type type="entry" entryRef="MDM/Sup_RTD/Settings/RTD1_Type"/>
						<RTD1_Alarm type="entry" entryRef="MDM/Sup_RTD/Settings/RTD1_Alarm"/>
						<RTD1_Trip type="entry" entryRef="MDM/Sup_RTD/Settings/RTD1_Trip"/>
						<RTD2_Type type="entry" entryRef="MDM/Sup_RTD/Settings/RTD2_Type"/>
						<RTD2_Alarm type="entry" entryRef="MDM/Sup_RTD/Settings/RTD2_Alarm"/>
						<RTD2_Trip type="entry" entryRef="MDM/Sup_RTD/Settings/RTD2_Trip"/>
					</Sup_RTD>
				</Common>
				<Set1 type="folder" setNo="1" shortText="Parameter set 1">
					<Prot_I1 type="entryList" textRef="MDM/Prot_I1">
						<I1_Mode type="entry" entryRef="MDM/Prot_I1/Set/I1_Mode"/>
						<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup"/>
						<I1_Char type="entry" entryRef="MDM/Prot_I1/Set/I1_Char"/>
						<I1_TMS type="entry" entryRef="MDM/Prot_I1/Set/I1_TMS"/>
						<I1_Delay type="entry" entryRef="MDM/Prot_I1/Set/I1_Delay"/>
						<I1_Reset type="entry" entryRef="MDM/Prot_I1/Set/I1_Reset"/>
						<I1_Direction type="entry" entryRef="MDM/Prot_I1/Set/I1_Direction"/>
					</Prot_I1>
					<Prot_I2 type="entryList" textRef="MDM/Prot_I2">
						<I2_Mode type="entry" entryRef="MDM/Prot_I2/Set/I2_Mode"/>
						<I2_Pickup type="entry" entryRef="MDM/Prot_I2/Set/I2_Pickup"/>
						<I2_Char type="entry" entryRef="MDM/Prot_I2/Set/I2_Char"/>
						<I2_Delay type="entry" entryRef="MDM/Prot_I2/Set/I2_Delay"/>
					</Prot_I2>
					<Prot_IE type="entryList" textRef="MDM/Prot_IE">
						<IE_Mode type="entry" entryRef="MDM/Prot_IE/Set/IE_Mode"/>
						<IE_Pickup type="entry" entryRef="MDM/Prot_IE/Set/IE_Pickup"/>
						<IE_Char type="entry" entryRef="MDM/Prot_IE/Set/IE_Char"/>
						<IE_TMS type="entry" entryRef="MDM/Prot_IE/Set/IE_TMS"/>
						<IE_Delay type="entry" entryRef="MDM/Prot_IE/Set/IE_Delay"/>
						<IE_Source type="entry" entryRef="MDM/Prot_IE/Set/IE_Source"/>
					</Prot_IE>
					<Prot_Theta type="entryList" textRef="MDM/Prot_Theta">
						<Theta_Mode type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Mode"/>
						<Theta_Ib type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ib"/>
						<Theta_TimeConstant type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TimeConstant"/>
						<Theta_AlarmLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AlarmLevel"/>
						<Theta_TripLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TripLevel"/>
						<Theta_AmbientSource type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AmbientSource"/>
						<Theta_Ambient type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ambient"/>
					</Prot_Theta>
					<Ctrl_AR type="entryList" textRef="MDM/Ctrl_AR">
						<AR_Mode type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Mode"/>
						<AR_Shots type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Shots"/>
						<AR_DeadTime1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime1"/>
						<AR_DeadTime2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime2"/>
						<AR_DeadTime3 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime3"/>
						<AR_DeadTime4 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime4"/>
						<AR_ReclaimTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_ReclaimTime"/>
						<AR_StartByI1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI1" style="list"/>
						<AR_StartByIE type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByIE" style="list"/>
					</Ctrl_AR>
					<Prot_F type="entryList" textRef="MDM/Prot_F">
						<F1_Mode type="entry" entryRef="MDM/Prot_F/Set/F1_Mode"/>
						<F1_Pickup type="entry" entryRef="MDM/Prot_F/Set/F1_Pickup"/>
						<F1_Delay type="entry" entryRef="MDM/Prot_F/Set/F1_Delay"/>
						<F2_Mode type="entry" entryRef="MDM/Prot_F/Set/F2_Mode"/>
						<F2_Pickup type="entry" entryRef="MDM/Prot_F/Set/F2_Pickup"/>
						<F2_Delay type="entry" entryRef="MDM/Prot_F/Set/F2_Delay"/>
					</Prot_F>
					<Prot_ARC type="entryList" textRef="MDM/Prot_ARC">
						<ARC_Mode type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Mode"/>
						<ARC_CurrentThreshold type="entry" entryRef="MDM/Prot_ARC/Set/ARC_CurrentThreshold"/>
						<ARC_Sensors type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Sensors"/>
					</Prot_ARC>
				</Set1>
				<Set2 type="folder" setNo="2" shortText="Parameter set 2">
					<Prot_I1 type="entryList" textRef="MDM/Prot_I1">
						<I1_Mode type="entry" entryRef="MDM/Prot_I1/Set/I1_Mode"/>
						<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup"/>
						<I1_Char type="entry" entryRef="MDM/Prot_I1/Set/I1_Char"/>
						<I1_TMS type="entry" entryRef="MDM/Prot_I1/Set/I1_TMS"/>
						<I1_Delay type="entry" entryRef="MDM/Prot_I1/Set/I1_Delay"/>
						<I1_Reset type="entry" entryRef="MDM/Prot_I1/Set/I1_Reset"/>
						<I1_Direction type="entry" entryRef="MDM/Prot_I1/Set/I1_Direction"/>
					</Prot_I1>
					<Prot_I2 type="entryList" textRef="MDM/Prot_I2">
						<I2_Mode type="entry" entryRef="MDM/Prot_I2/Set/I2_Mode"/>
						<I2_Pickup type="entry" entryRef="MDM/Prot_I2/Set/I2_Pickup"/>
						<I2_Char type="entry" entryRef="MDM/Prot_I2/Set/I2_Char"/>
						<I2_Delay type="entry" entryRef="MDM/Prot_I2/Set/I2_Delay"/>
					</Prot_I2>
					<Prot_IE type="entryList" textRef="MDM/Prot_IE">
						<IE_Mode type="entry" entryRef="MDM/Prot_IE/Set/IE_Mode"/>
						<IE_Pickup type="entry" entryRef="MDM/Prot_IE/Set/IE_Pickup"/>
						<IE_Char type="entry" entryRef="MDM/Prot_IE/Set/IE_Char"/>
						<IE_TMS type="entry" entryRef="MDM/Prot_IE/Set/IE_TMS"/>
						<IE_Delay type="entry" entryRef="MDM/Prot_IE/Set/IE_Delay"/>
						<IE_Source type="entry" entryRef="MDM/Prot_IE/Set/IE_Source"/>
					</Prot_IE>
					<Prot_Theta type="entryList" textRef="MDM/Prot_Theta">
						<Theta_Mode type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Mode"/>
						<Theta_Ib type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ib"/>
						<Theta_TimeConstant type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TimeConstant"/>
						<Theta_AlarmLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AlarmLevel"/>
						<Theta_TripLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TripLevel"/>
						<Theta_AmbientSource type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AmbientSource"/>
						<Theta_Ambient type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ambient"/>
					</Prot_Theta>
					<Ctrl_AR type="entryList" textRef="MDM/Ctrl_AR">
						<AR_Mode type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Mode"/>
						<AR_Shots type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Shots"/>
						<AR_DeadTime1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime1"/>
						<AR_DeadTime2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime2"/>
						<AR_DeadTime3 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime3"/>
						<AR_DeadTime4 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime4"/>
						<AR_ReclaimTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_ReclaimTime"/>
						<AR_StartByI1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI1" style="list"/>
						<AR_StartByIE type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByIE" style="list"/>
					</Ctrl_AR>
					<Prot_F type="entryList" textRef="MDM/Prot_F">
						<F1_Mode type="entry" entryRef="MDM/Prot_F/Set/F1_Mode"/>
						<F1_Pickup type="entry" entryRef="MDM/Prot_F/Set/F1_Pickup"/>
						<F1_Delay type="entry" entryRef="MDM/Prot_F/Set/F1_Delay"/>
						<F2_Mode type="entry" entryRef="MDM/Prot_F/Set/F2_Mode"/>
						<F2_Pickup type="entry" entryRef="MDM/Prot_F/Set/F2_Pickup"/>
						<F2_Delay type="entry" entryRef="MDM/Prot_F/Set/F2_Delay"/>
					</Prot_F>
					<Prot_ARC type="entryList" textRef="MDM/Prot_ARC">
						<ARC_Mode type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Mode"/>
						<ARC_CurrentThreshold type="entry" entryRef="MDM/Prot_ARC/Set/ARC_CurrentThreshold"/>
						<ARC_Sensors type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Sensors"/>
					</Prot_ARC>
				</Set2>
				<Set3 type="folder" setNo="3" shortText="Parameter set 3">
					<Prot_I1 type="entryList" textRef="MDM/Prot_I1">
						<I1_Mode type="entry" entryRef="MDM/Prot_I1/Set/I1_Mode"/>
						<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup"/>
						<I1_Char type="entry" entryRef="MDM/Prot_I1/Set/I1_Char"/>
						<I1_TMS type="entry" entryRef="MDM/Prot_I1/Set/I1_TMS"/>
						<I1_Delay type="entry" entryRef="MDM/Prot_I1/Set/I1_Delay"/>
						<I1_Reset type="entry" entryRef="MDM/Prot_I1/Set/I1_Reset"/>
						<I1_Direction type="entry" entryRef="MDM/Prot_I1/Set/I1_Direction"/>
					</Prot_I1>
					<Prot_I2 type="entryList" textRef="MDM/Prot_I2">
						<I2_Mode type="entry" entryRef="MDM/Prot_I2/Set/I2_Mode"/>
						<I2_Pickup type="entry" entryRef="MDM/Prot_I2/Set/I2_Pickup"/>
						<I2_Char type="entry" entryRef="MDM/Prot_I2/Set/I2_Char"/>
						<I2_Delay type="entry" entryRef="MDM/Prot_I2/Set/I2_Delay"/>
					</Prot_I2>
					<Prot_IE type="entryList" textRef="MDM/Prot_IE">
						<IE_Mode type="entry" entryRef="MDM/Prot_IE/Set/IE_Mode"/>
						<IE_Pickup type="entry" entryRef="MDM/Prot_IE/Set/IE_Pickup"/>
						<IE_Char type="entry" entryRef="MDM/Prot_IE/Set/IE_Char"/>
						<IE_TMS type="entry" entryRef="MDM/Prot_IE/Set/IE_TMS"/>
						<IE_Delay type="entry" entryRef="MDM/Prot_IE/Set/IE_Delay"/>
						<IE_Source type="entry" entryRef="MDM/Prot_IE/Set/IE_Source"/>
					</Prot_IE>
					<Prot_Theta type="entryList" textRef="MDM/Prot_Theta">
						<Theta_Mode type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Mode"/>
						<Theta_Ib type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ib"/>
						<Theta_TimeConstant type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TimeConstant"/>
						<Theta_AlarmLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AlarmLevel"/>
						<Theta_TripLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TripLevel"/>
						<Theta_AmbientSource type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AmbientSource"/>
						<Theta_Ambient type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ambient"/>
					</Prot_Theta>
					<Ctrl_AR type="entryList" textRef="MDM/Ctrl_AR">
						<AR_Mode type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Mode"/>
						<AR_Shots type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Shots"/>
						<AR_DeadTime1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime1"/>
						<AR_DeadTime2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime2"/>
						<AR_DeadTime3 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime3"/>
						<AR_DeadTime4 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime4"/>
						<AR_ReclaimTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_ReclaimTime"/>
						<AR_StartByI1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI1" style="list"/>
						<AR_StartByIE type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByIE" style="list"/>
					</Ctrl_AR>
					<Prot_F type="entryList" textRef="MDM/Prot_F">
						<F1_Mode type="entry" entryRef="MDM/Prot_F/Set/F1_Mode"/>
						<F1_Pickup type="entry" entryRef="MDM/Prot_F/Set/F1_Pickup"/>
						<F1_Delay type="entry" entryRef="MDM/Prot_F/Set/F1_Delay"/>
						<F2_Mode type="entry" entryRef="MDM/Prot_F/Set/F2_Mode"/>
						<F2_Pickup type="entry" entryRef="MDM/Prot_F/Set/F2_Pickup"/>
						<F2_Delay type="entry" entryRef="MDM/Prot_F/Set/F2_Delay"/>
					</Prot_F>
					<Prot_ARC type="entryList" textRef="MDM/Prot_ARC">
						<ARC_Mode type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Mode"/>
						<ARC_CurrentThreshold type="entry" entryRef="MDM/Prot_ARC/Set/ARC_CurrentThreshold"/>
						<ARC_Sensors type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Sensors"/>
					</Prot_ARC>
				</Set3>
				<Set4 type="folder" setNo="4" shortText="Parameter set 4">
					<Prot_I1 type="entryList" textRef="MDM/Prot_I1">
						<I1_Mode type="entry" entryRef="MDM/Prot_I1/Set/I1_Mode"/>
						<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup"/>
						<I1_Char type="entry" entryRef="MDM/Prot_I1/Set/I1_Char"/>
						<I1_TMS type="entry" entryRef="MDM/Prot_I1/Set/I1_TMS"/>
						<I1_Delay type="entry" entryRef="MDM/Prot_I1/Set/I1_Delay"/>
						<I1_Reset type="entry" entryRef="MDM/Prot_I1/Set/I1_Reset"/>
						<I1_Direction type="entry" entryRef="MDM/Prot_I1/Set/I1_Direction"/>
					</Prot_I1>
					<Prot_I2 type="entryList" textRef="MDM/Prot_I2">
						<I2_Mode type="entry" entryRef="MDM/Prot_I2/Set/I2_Mode"/>
						<I2_Pickup type="entry" entryRef="MDM/Prot_I2/Set/I2_Pickup"/>
						<I2_Char type="entry" entryRef="MDM/Prot_I2/Set/I2_Char"/>
						<I2_Delay type="entry" entryRef="MDM/Prot_I2/Set/I2_Delay"/>
					</Prot_I2>
					<Prot_IE type="entryList" textRef="MDM/Prot_IE">
						<IE_Mode type="entry" entryRef="MDM/Prot_IE/Set/IE_Mode"/>
						<IE_Pickup type="entry" entryRef="MDM/Prot_IE/Set/IE_Pickup"/>
						<IE_Char type="entry" entryRef="MDM/Prot_IE/Set/IE_Char"/>
						<IE_TMS type="entry" entryRef="MDM/Prot_IE/Set/IE_TMS"/>
						<IE_Delay type="entry" entryRef="MDM/Prot_IE/Set/IE_Delay"/>
						<IE_Source type="entry" entryRef="MDM/Prot_IE/Set/IE_Source"/>
					</Prot_IE>
					<Prot_Theta type="entryList" textRef="MDM/Prot_Theta">
						<Theta_Mode type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Mode"/>
						<Theta_Ib type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ib"/>
						<Theta_TimeConstant type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TimeConstant"/>
						<Theta_AlarmLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AlarmLevel"/>
						<Theta_TripLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TripLevel"/>
						<Theta_AmbientSource type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AmbientSource"/>
						<Theta_Ambient type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ambient"/>
					</Prot_Theta>
					<Ctrl_AR type="entryList" textRef="MDM/Ctrl_AR">
						<AR_Mode type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Mode"/>
						<AR_Shots type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Shots"/>
						<AR_DeadTime1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime1"/>
						<AR_DeadTime2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime2"/>
						<AR_DeadTime3 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime3"/>
						<AR_DeadTime4 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime4"/>
						<AR_ReclaimTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_ReclaimTime"/>
						<AR_StartByI1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI1" style="list"/>
						<AR_StartByIE type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByIE" style="list"/>
					</Ctrl_AR>
					<Prot_F type="entryList" textRef="MDM/Prot_F">
						<F1_Mode type="entry" entryRef="MDM/Prot_F/Set/F1_Mode"/>
						<F1_Pickup type="entry" entryRef="MDM/Prot_F/Set/F1_Pickup"/>
						<F1_Delay type="entry" entryRef="MDM/Prot_F/Set/F1_Delay"/>
						<F2_Mode type="entry" entryRef="MDM/Prot_F/Set/F2_Mode"/>
						<F2_Pickup type="entry" entryRef="MDM/Prot_F/Set/F2_Pickup"/>
						<F2_Delay type="entry" entryRef="MDM/Prot_F/Set/F2_Delay"/>
					</Prot_F>
					<Prot_ARC type="entryList" textRef="MDM/Prot_ARC">
						<ARC_Mode type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Mode"/>
						<ARC_CurrentThreshold type="entry" entryRef="MDM/Prot_ARC/Set/ARC_CurrentThreshold"/>
						<ARC_Sensors type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Sensors"/>
					</Prot_ARC>
				</Set4>
			</Protection>
			<Control type="folder" shortText="Control">
				<Ctrl_Q0 type="entryList" textRef="MDM/Ctrl_Q0">
					<Q0_Type type="entry" entryRef="MDM/Ctrl_Q0/Settings/Q0_Type"/>
					<Q0_SupervisionTime type="entry" entryRef="MDM/Ctrl_Q0/Settings/Q0_SupervisionTime"/>
					<Q0_Interlocking type="entry" entryRef="MDM/Ctrl_Q0/Settings/Q0_Interlocking"/>
				</Ctrl_Q0>
			</Control>
			<Communication type="folder" shortText="Communication">
				<Comm_Modbus type="entryList" textRef="MDM/Comm_Modbus">
					<Modbus_Address type="entry" entryRef="MDM/Comm_Modbus/Settings/Modbus_Address"/>
					<Modbus_Baudrate type="entry" entryRef="MDM/Comm_Modbus/Settings/Modbus_Baudrate"/>
					<Modbus_Parity type="entry" entryRef="MDM/Comm_Modbus/Settings/Modbus_Parity"/>
					<Modbus_Timeout type="entry" entryRef="MDM/Comm_Modbus/Settings/Modbus_Timeout"/>
				</Comm_Modbus>
				<Comm_IEC61850 type="entryList" textRef="MDM/Comm_IEC61850">
					<IEC_IedName type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_IedName"/>
					<IEC_IpAddress type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_IpAddress"/>
					<IEC_SubnetMask type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_SubnetMask"/>
					<IEC_Gateway type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_Gateway"/>
					<IEC_Goose type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_Goose"/>
					<IEC_GooseAppId type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_GooseAppId"/>
				</Comm_IEC61850>
			</Communication>
			<Recorder type="folder" textRef="MDM/Rec_DR">
				<RecorderSettings type="entryList" shortText="Recorder settings">
					<DR_PreTrigger type="entry" entryRef="MDM/Rec_DR/Settings/DR_PreTrigger"/>
					<DR_RecordLength type="entry" entryRef="MDM/Rec_DR/Settings/DR_RecordLength"/>
					<DR_Overwrite type="entry" entryRef="MDM/Rec_DR/Settings/DR_Overwrite"/>
				</RecorderSettings>
				<LastFault type="entryList" shortText="Last fault">
					<GridFaultNo type="entry" entryRef="MDM/Rec_DR/Values/GridFaultNo"/>
					<LastFaultCurrent type="entry" entryRef="MDM/Rec_DR/Values/LastFaultCurrent" timeRef="MDM/Rec_DR/Values/LastFaultTime"/>
				</LastFault>
			</Recorder>
			<Signals type="folder" textStyle="long" shortText="Signals" longText="Device data items and their routing">
				<Device type="entryList" textRef="MDM/Device">
					<GeneralStart type="ddiEntry" entryRef="MDM/Device/Signals/GeneralStart"/>
					<GeneralTrip type="ddiEntry" entryRef="MDM/Device/Signals/GeneralTrip"/>
				</Device>
				<Prot_I1 type="entryList" textRef="MDM/Prot_I1">
					<I1_Start type="ddiEntry" entryRef="MDM/Prot_I1/DDI/I1_Start"/>
					<I1_Trip type="ddiEntry" entryRef="MDM/Prot_I1/DDI/I1_Trip"/>
				</Prot_I1>
				<Prot_I2 type="entryList" textRef="MDM/Prot_I2">
					<I2_Start type="ddiEntry" entryRef="MDM/Prot_I2/DDI/I2_Start"/>
					<I2_Trip type="ddiEntry" entryRef="MDM/Prot_I2/DDI/I2_Trip"/>
				</Prot_I2>
				<Prot_IE type="entryList" textRef="MDM/Prot_IE">
					<IE_Start type="ddiEntry" entryRef="MDM/Prot_IE/DDI/IE_Start"/>
					<IE_Trip type="ddiEntry" entryRef="MDM/Prot_IE/DDI/IE_Trip"/>
				</Prot_IE>
				<Prot_Theta type="entryList" textRef="MDM/Prot_Theta">
					<Theta_Alarm type="ddiEntry" entryRef="MDM/Prot_Theta/DDI/Theta_Alarm"/>
					<Theta_Trip type="ddiEntry" entryRef="MDM/Prot_Theta/DDI/Theta_Trip"/>
				</Prot_Theta>
				<Prot_CBF type="entryList" textRef="MDM/Prot_CBF">
					<CBF_RetripOut type="ddiEntry" entryRef="MDM/Prot_CBF/DDI/CBF_RetripOut"/>
					<CBF_Trip type="ddiEntry" entryRef="MDM/Prot_CBF/DDI/CBF_Trip"/>
				</Prot_CBF>
				<Ctrl_AR type="entryList" textRef="MDM/Ctrl_AR">
					<AR_Running type="ddiEntry" entryRef="MDM/Ctrl_AR/DDI/AR_Running"/>
					<AR_Reclose type="ddiEntry" entryRef="MDM/Ctrl_AR/DDI/AR_Reclose"/>
					<AR_FinalTrip type="ddiEntry" entryRef="MDM/Ctrl_AR/DDI/AR_FinalTrip"/>
				</Ctrl_AR>
				<Prot_F type="entryList" textRef="MDM/Prot_F">
					<F_Trip type="ddiEntry" entryRef="MDM/Prot_F/DDI/F_Trip"/>
				</Prot_F>
				<Prot_ARC type="entryList" textRef="MDM/Prot_ARC">
					<ARC_Trip type="ddiEntry" entryRef="MDM/Prot_ARC/DDI/ARC_Trip"/>
				</Prot_ARC>
				<Sup_RTD type="entryList" textRef="MDM/Sup_RTD">
					<RTD_Alarm type="ddiEntry" entryRef="MDM/Sup_RTD/DDI/RTD_Alarm"/>
					<RTD_Trip type="ddiEntry" entryRef="MDM/Sup_RTD/DDI/RTD_Trip"/>
				</Sup_RTD>
				<Ctrl_Q0 type="entryList" textRef="MDM/Ctrl_Q0">
					<Q0_Open type="ddiEntry" entryRef="MDM/Ctrl_Q0/DDI/Q0_Open"/>
					<Q0_Close type="ddiEntry" entryRef="MDM/Ctrl_Q0/DDI/Q0_Close"/>
				</Ctrl_Q0>
			</Signals>
		</Menu>
	</HMI>
	<Mappings type="sectionMappings">
		<pathTypeCode type="mapping" ref="MDM/Device/TypeCode" with="pathTypeCode"/>
		<pathSignature type="mapping" ref="MDM/Device/Identity" with="pathSignature"/>
		<temperatureUnitSelectParameter type="mapping" ref="MDM/Device/General/TemperatureUnit" with="temperatureUnitSelectParameter"/>
		<temperatureUnitReferenceC type="mapping" ref="Units/DegC" with="temperatureUnitReferenceC"/>
		<temperatureUnitReferenceF type="mapping" ref="Units/DegF" with="temperatureUnitReferenceF"/>
		<gridFaultCounter type="mapping" ref="MDM/Rec_DR/Values/GridFaultNo" with="gridFaultCounter"/>
		<pathAnsiDeviceNumbers type="mapping" ref="MDM" with="pathAnsiDeviceNumbers"/>
	</Mappings>
</root>
<!--CHECKSUM:37f40c8a292abc35c49b8e8322f12647 LENGTH:00071032-->
