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
			<SystemMessages type="sectionDDI">
				<SetChanged type="appStateOut" shortText="Parameter set changed" helpText="The relay now works with another parameter set, switched by a binary input, a command or the station control system. The value names the set that is active."/>
				<TimeSyncLost type="appStateOut" shortText="Time synchronisation lost" helpText="The relay receives no time from its synchronisation source; the value names the source.\nCheck the source and the connection to it. Until the time comes again the relay's clock runs on its own."/>
				<RtdOpenCircuit type="appStateOut" shortText="RTD input 1 open circuit" helpText="The resistance at RTD input 1 is beyond the measuring range: the sensor or its wiring is broken.\nThe temperature supervision of the input is blocked until the circuit is closed again."/>
			</SystemMessages>
			<SecurityMessages type="sectionDDI">
				<AccessGranted type="appStateOut" shortText="Access level granted" helpText="The password of an access level was entered at the front panel or through a connection. The value is the access level granted."/>
				<WrongPassword type="appStateOut" shortText="Wrong password" helpText="A password was entered that belongs to no access level; no access was granted.\nRepeated wrong passwords may point to an attempt to guess one."/>
			</SecurityMessages>
			<Commands type="sectionValues" setNo="0">
				<ResetLatched type="selection" mode="directCtrl" ref="SelectionLists/Command" min="idle" max="execute" default="idle" accessLevel="Engineer" localId="1061" shortText="Reset latched outputs and LEDs">idle</ResetLatched>
				<ControlAuthority type="selection" mode="directCtrl" ref="SelectionLists/ControlAuthorities" min="remote" max="local" default="remote" accessLevel="Engineer" localId="1062" shortText="Control authority" helpText="Remote: the station control system and this program may give commands. Local: only the front panel may.">
					<ChkLocal type="dependents" check="eq" with="local">
						<Then type="then">
							<Reset attRef="MDM/Device/Commands/ResetLatched@view" set="disable"/>
						</Then>
						<Else type="else">
							<Reset attRef="MDM/Device/Commands/ResetLatched@view" set="visible"/>
						</Else>
					</ChkLocal>
				</ControlAuthority>
				<LedTest type="selection" mode="directCtrl" ref="SelectionLists/FalseTrue" min="false" max="true" default="false" accessLevel="Operator" localId="1063" shortText="Test the LEDs">false</LedTest>
			</Commands>
			<Clock type="sectionSingleSet" based="paraSet" setNo="0">
				<TimeSyncSource type="selection" ref="SelectionLists/TimeSyncSources" min="none" max="modbus" default="ntp" localId="1071" shortText="Time synchronisation source"/>
				<NtpServer1 type="string" length="15" default="192.168.0.1" localId="1072" shortText="NTP server 1"/>
				<NtpServer2 type="string" length="15" default="0.0.0.0" localId="1073" shortText="NTP server 2" helpText="0.0.0.0 when no second server is used."/>
				<NtpPollInterval type="integer" min="16" max="1024" default="64" unitRef="Units/s" localId="1074" shortText="NTP poll interval"/>
				<UtcOffset type="integer" min="-720" max="840" default="60" unitRef="Units/min" localId="1075" shortText="Offset from UTC"/>
				<DaylightSaving type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="true" localId="1076" shortText="Daylight saving time"/>
			</Clock>
			<Panel type="sectionSingleSet" based="paraSet" setNo="0">
				<DisplayLanguage type="selection" ref="SelectionLists/DisplayLanguages" min="eng" max="deu" default="eng" localId="1081" shortText="Display language"/>
				<DisplayContrast type="integer" min="10" max="100" default="50" unitRef="Units/percent" localId="1082" shortText="Display contrast"/>
				<BacklightTimeout type="integer" min="1" max="60" default="10" unitRef="Units/min" localId="1083" shortText="Backlight off after"/>
				<MenuTimeout type="integer" min="10" max="600" default="120" unitRef="Units/s" localId="1084" shortText="Return to main display after"/>
				<FaultDisplayAutoReset type="bool" default="false" localId="1085" shortText="Reset fault display automatically"/>
			</Panel>
			<BinaryInputs type="sectionSingleSet" based="paraSet" setNo="0">
				<BI1_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="q0Closed" localId="1401" shortText="Binary input 1 function"/>
				<BI1_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1501" shortText="Binary input 1 debounce time"/>
				<BI1_Inverted type="bool" default="false" localId="1601" shortText="Binary input 1 inverted"/>
				<BI2_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="q0Open" localId="1402" shortText="Binary input 2 function"/>
				<BI2_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1502" shortText="Binary input 2 debounce time"/>
				<BI2_Inverted type="bool" default="false" localId="1602" shortText="Binary input 2 inverted"/>
				<BI3_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="q1Closed" localId="1403" shortText="Binary input 3 function"/>
				<BI3_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1503" shortText="Binary input 3 debounce time"/>
				<BI3_Inverted type="bool" default="false" localId="1603" shortText="Binary input 3 inverted"/>
				<BI4_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="q1Open" localId="1404" shortText="Binary input 4 function"/>
				<BI4_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1504" shortText="Binary input 4 debounce time"/>
				<BI4_Inverted type="bool" default="false" localId="1604" shortText="Binary input 4 inverted"/>
				<BI5_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="q8Closed" localId="1405" shortText="Binary input 5 function"/>
				<BI5_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1505" shortText="Binary input 5 debounce time"/>
				<BI5_Inverted type="bool" default="false" localId="1605" shortText="Binary input 5 inverted"/>
				<BI6_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="q8Open" localId="1406" shortText="Binary input 6 function"/>
				<BI6_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1506" shortText="Binary input 6 debounce time"/>
				<BI6_Inverted type="bool" default="false" localId="1606" shortText="Binary input 6 inverted"/>
				<BI7_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="cbSpringCharged" localId="1407" shortText="Binary input 7 function"/>
				<BI7_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1507" shortText="Binary input 7 debounce time"/>
				<BI7_Inverted type="bool" default="false" localId="1607" shortText="Binary input 7 inverted"/>
				<BI8_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="externalTrip" localId="1408" shortText="Binary input 8 function"/>
				<BI8_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1508" shortText="Binary input 8 debounce time"/>
				<BI8_Inverted type="bool" default="false" localId="1608" shortText="Binary input 8 inverted"/>
				<BI9_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="none" localId="1409" shortText="Binary input 9 function" helpText="Only with the 16-input hardware variant."/>
				<BI9_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1509" shortText="Binary input 9 debounce time"/>
				<BI9_Inverted type="bool" default="false" localId="1609" shortText="Binary input 9 inverted"/>
				<BI10_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="none" localId="1410" shortText="Binary input 10 function" helpText="Only with the 16-input hardware variant."/>
				<BI10_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1510" shortText="Binary input 10 debounce time"/>
				<BI10_Inverted type="bool" default="false" localId="1610" shortText="Binary input 10 inverted"/>
				<BI11_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="none" localId="1411" shortText="Binary input 11 function" helpText="Only with the 16-input hardware variant."/>
				<BI11_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1511" shortText="Binary input 11 debounce time"/>
				<BI11_Inverted type="bool" default="false" localId="1611" shortText="Binary input 11 inverted"/>
				<BI12_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="none" localId="1412" shortText="Binary input 12 function" helpText="Only with the 16-input hardware variant."/>
				<BI12_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1512" shortText="Binary input 12 debounce time"/>
				<BI12_Inverted type="bool" default="false" localId="1612" shortText="Binary input 12 inverted"/>
				<BI13_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="none" localId="1413" shortText="Binary input 13 function" helpText="Only with the 16-input hardware variant."/>
				<BI13_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1513" shortText="Binary input 13 debounce time"/>
				<BI13_Inverted type="bool" default="false" localId="1613" shortText="Binary input 13 inverted"/>
				<BI14_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="none" localId="1414" shortText="Binary input 14 function" helpText="Only with the 16-input hardware variant."/>
				<BI14_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1514" shortText="Binary input 14 debounce time"/>
				<BI14_Inverted type="bool" default="false" localId="1614" shortText="Binary input 14 inverted"/>
				<BI15_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="none" localId="1415" shortText="Binary input 15 function" helpText="Only with the 16-input hardware variant."/>
				<BI15_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1515" shortText="Binary input 15 debounce time"/>
				<BI15_Inverted type="bool" default="false" localId="1615" shortText="Binary input 15 inverted"/>
				<BI16_Function type="selection" ref="SelectionLists/BinaryInputFunctions" min="none" max="resetLatched" default="none" localId="1416" shortText="Binary input 16 function" helpText="Only with the 16-input hardware variant."/>
				<BI16_Debounce type="integer" min="0" max="100" default="10" unitRef="Units/ms" localId="1516" shortText="Binary input 16 debounce time"/>
				<BI16_Inverted type="bool" default="false" localId="1616" shortText="Binary input 16 inverted"/>
			</BinaryInputs>
			<Project type="sectionProjectSettings" based="paraSet" setNo="0">
				<SinglelinePage type="string" length="64" default="KSR-F400_Feeder" accessLevel="3" localId="1091" shortText="Single-line page" helpText="Name of the single-line page of the bay: the switchgears and values the relay shows on its display."/>
			</Project>
			<AccessLevels type="sectionTexts">
				<Operator shortText="Operator"/>
				<Engineer shortText="Protection engineer"/>
				<Administrator shortText="Administrator"/>
				<Connection shortText="Connection password"/>
			</AccessLevels>
		</Device>
		<Meas type="mdmAppFrame" mdm="measurement" installed="true" licenced="true" projected="true" _docGroup="Measurement" shortText="Measurement" longText="Measured values and demand">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<ValuePresentation type="selection" ref="SelectionLists/ValuePresentations" min="Relative" max="Secondary" default="Primary" localId="1100" shortText="Value presentation"/>
				<FreqDeadband type="float" min="0.01" max="1.00" step="0.01" default="0.05" unitRef="Units/Hz" localId="1101" shortText="Frequency deadband"/>
				<CurrentDeadband type="float" min="0.0" max="10.0" step="0.1" default="0.5" view="disable" unitRef="Units/percent" localId="1102" shortText="Current deadband"/>
				<DemandInterval type="integer" min="1" max="60" default="15" unitRef="Units/min" localId="1103" shortText="Demand interval"/>
				<VoltageMeasurement type="selection" ref="SelectionLists/VoltageConnections" min="phaseToEarth" max="phaseToPhase" default="phaseToPhase" localId="1104" shortText="Voltage transformer connection"/>
				<PowerDirection type="selection" ref="SelectionLists/PowerDirections" min="importPositive" max="exportPositive" default="importPositive" localId="1105" shortText="Positive power direction"/>
			</Settings>
			<Values type="sectionValues">
				<IL1 type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1111" shortText="Current IL1"/>
				<IL2 type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1112" shortText="Current IL2"/>
				<IL3 type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1113" shortText="Current IL3"/>
				<IE type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1114" shortText="Earth current IE"/>
				<IL_Demand type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1115" shortText="Demand current"/>
				<I2 type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1116" shortText="Negative-sequence current I2"/>
				<IL1_MaxDemand type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1117" shortText="Maximum demand IL1"/>
				<IL2_MaxDemand type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1118" shortText="Maximum demand IL2"/>
				<IL3_MaxDemand type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1119" shortText="Maximum demand IL3"/>
				<UL1 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1121" shortText="Voltage UL1"/>
				<UL2 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1122" shortText="Voltage UL2"/>
				<UL3 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1123" shortText="Voltage UL3"/>
				<U12 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1124" shortText="Voltage U12"/>
				<U23 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1125" shortText="Voltage U23"/>
				<U31 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1126" shortText="Voltage U31"/>
				<U0 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1127" shortText="Residual voltage U0"/>
				<U2 type="float" mode="value" max="9999.99" unitRef="Units/kV" rawType="float32" localId="1128" shortText="Negative-sequence voltage U2"/>
				<Frequency type="float" mode="value" max="99.999" unitRef="Units/Hz" rawType="float32" localId="1131" shortText="Frequency"/>
				<P type="float" mode="value" max="9999.99" unitRef="Units/MW" rawType="float32" localId="1132" shortText="Active power"/>
				<Q type="float" mode="value" max="9999.99" unitRef="Units/Mvar" rawType="float32" localId="1133" shortText="Reactive power"/>
				<S type="float" mode="value" max="9999.99" unitRef="Units/MVA" rawType="float32" localId="1134" shortText="Apparent power"/>
				<PowerFactor type="float" mode="value" max="1.000" rawType="float32" localId="1135" shortText="Power factor"/>
				<Wp_Import type="float" mode="value" max="9999999.9" unitRef="Units/MWh" rawType="float32" localId="1141" shortText="Active energy import"/>
				<Wp_Export type="float" mode="value" max="9999999.9" unitRef="Units/MWh" rawType="float32" localId="1142" shortText="Active energy export"/>
				<Wq_Import type="float" mode="value" max="9999999.9" unitRef="Units/Mvarh" rawType="float32" localId="1143" shortText="Reactive energy import"/>
				<Wq_Export type="float" mode="value" max="9999999.9" unitRef="Units/Mvarh" rawType="float32" localId="1144" shortText="Reactive energy export"/>
				<OperatingHours type="integer" mode="value" localId="1145" unitRef="Units/h" shortText="Operating hours"/>
				<Iavg type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1151" shortText="Average current"/>
				<Imax type="float" mode="value" max="99999.99" unitRef="Units/A" rawType="float32" localId="1152" shortText="Maximum average current"/>
				<Imax_Time type="string" mode="value" localId="1153" shortText="Time of the maximum average current"/>
				<Iavg_invalid type="bool" mode="value" localId="1154" shortText="Average current invalid"/>
				<IA1L1 type="float" mode="value" max="99999.9" unitRef="Units/A" rawType="float32" localId="1161" shortText="IL1"/>
				<IA1L1phi type="float" mode="value" min="-360.0" max="360.0" unitRef="Units/deg" rawType="float32" localId="1162" shortText="phi IL1"/>
				<IA1L2 type="float" mode="value" max="99999.9" unitRef="Units/A" rawType="float32" localId="1163" shortText="IL2"/>
				<IA1L2phi type="float" mode="value" min="-360.0" max="360.0" unitRef="Units/deg" rawType="float32" localId="1164" shortText="phi IL2"/>
				<IA1L3 type="float" mode="value" max="99999.9" unitRef="Units/A" rawType="float32" localId="1165" shortText="IL3"/>
				<IA1L3phi type="float" mode="value" min="-360.0" max="360.0" unitRef="Units/deg" rawType="float32" localId="1166" shortText="phi IL3"/>
				<h_00 type="float" mode="value" max="99999" rawType="float32" localId="1171" shortText="Load band 00"/>
				<h_40 type="float" mode="value" max="99999" rawType="float32" localId="1172" shortText="Load band 40"/>
				<h_50 type="float" mode="value" max="99999" rawType="float32" localId="1173" shortText="Load band 50"/>
				<h_60 type="float" mode="value" max="99999" rawType="float32" localId="1174" shortText="Load band 60"/>
				<h_70 type="float" mode="value" max="99999" rawType="float32" localId="1175" shortText="Load band 70"/>
				<h_80 type="float" mode="value" max="99999" rawType="float32" localId="1176" shortText="Load band 80"/>
				<h_90 type="float" mode="value" max="99999" rawType="float32" localId="1177" shortText="Load band 90"/>
				<h_100 type="float" mode="value" max="99999" rawType="float32" localId="1178" shortText="Load band 100"/>
				<h_110 type="float" mode="value" max="99999" rawType="float32" localId="1179" shortText="Load band 110"/>
				<h_120 type="float" mode="value" max="99999" rawType="float32" localId="1180" shortText="Load band 120"/>
			</Values>
		</Meas>
		<Prot_I1 type="mdm" mdm="protection" installed="true" licenced="true" projected="true" versionDiagram="2" _docGroup="Protection" shortText="I&gt;" longText="ANSI 50/51" helpText="First overcurrent stage with definite or inverse time characteristic.">
			<LocalSets type="sectionLocalSet">
				<LocalSet1 ref="MDM/Prot_I1/Adaptive/I1_LocalSet1"/>
				<LocalSet2 ref="MDM/Prot_I1/Adaptive/I1_LocalSet2"/>
			</LocalSets>
			<Adaptive type="sectionSingleSet" based="paraSet" setNo="0">
				<I1_LocalSet1 type="selection" ref="SelectionLists/AdaptiveSources" min="none" max="coldLoad" default="bi2" localId="2001" shortText="I&gt; adaptive set 1 activation"/>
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
				<I1_InrushBlock type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="false" localId="2018" shortText="I&gt; blocked by inrush"/>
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
				<I2_Direction type="selection" ref="SelectionLists/Directions" min="nonDirectional" max="backward" default="nonDirectional" localId="2105" shortText="I&gt;&gt; direction"/>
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
				<IE_Direction type="selection" ref="SelectionLists/Directions" min="nonDirectional" max="backward" default="nonDirectional" localId="2207" shortText="IE&gt; direction"/>
				<IE_InrushBlock type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="false" localId="2208" shortText="IE&gt; blocked by inrush"/>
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
				<CBF_StartByBI type="bool" default="false" localId="2406" shortText="Start by external trip input"/>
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
				<AR_StartByI2 type="bool" default="false" localId="2510" shortText="Start by I&gt;&gt;"/>
				<AR_BlockTime type="float" min="0.00" max="600.00" step="0.01" default="5.00" unitRef="Units/s" localId="2511" shortText="Blocking time after manual close"/>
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
		<Prot_U type="mdm" mdm="protection" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Voltage protection" longText="ANSI 27/59">
			<Set type="sectionMultiSet" based="paraSet">
				<U1_Mode type="selection" ref="SelectionLists/VoltageModes" min="off" max="overvoltage" default="undervoltage" localId="2901" shortText="U1 function">
					<ChkMode type="dependents" check="eq" with="off">
						<Then type="then">
							<Pickup attRef="MDM/Prot_U/Set/U1_Pickup@view" set="hidden"/>
							<Delay attRef="MDM/Prot_U/Set/U1_Delay@view" set="hidden"/>
						</Then>
						<Else type="else">
							<Pickup attRef="MDM/Prot_U/Set/U1_Pickup@view" set="visible"/>
							<Delay attRef="MDM/Prot_U/Set/U1_Delay@view" set="visible"/>
						</Else>
					</ChkMode>
				</U1_Mode>
				<U1_Pickup type="float" min="10.0" max="150.0" step="0.1" default="80.0" unitRef="Units/percent" localId="2902" shortText="U1 pickup voltage" helpText="In percent of the nominal voltage."/>
				<U1_Delay type="float" min="0.05" max="60.00" step="0.01" default="3.00" unitRef="Units/s" localId="2903" shortText="U1 delay"/>
				<U2_Mode type="selection" ref="SelectionLists/VoltageModes" min="off" max="overvoltage" default="overvoltage" localId="2911" shortText="U2 function">
					<ChkMode type="dependents" check="eq" with="off">
						<Then type="then">
							<Pickup attRef="MDM/Prot_U/Set/U2_Pickup@view" set="hidden"/>
							<Delay attRef="MDM/Prot_U/Set/U2_Delay@view" set="hidden"/>
						</Then>
						<Else type="else">
							<Pickup attRef="MDM/Prot_U/Set/U2_Pickup@view" set="visible"/>
							<Delay attRef="MDM/Prot_U/Set/U2_Delay@view" set="visible"/>
						</Else>
					</ChkMode>
				</U2_Mode>
				<U2_Pickup type="float" min="10.0" max="150.0" step="0.1" default="110.0" unitRef="Units/percent" localId="2912" shortText="U2 pickup voltage"/>
				<U2_Delay type="float" min="0.05" max="60.00" step="0.01" default="1.00" unitRef="Units/s" localId="2913" shortText="U2 delay"/>
				<U_Hysteresis type="float" min="1.0" max="10.0" step="0.1" default="3.0" unitRef="Units/percent" localId="2921" shortText="Reset hysteresis"/>
				<U_PhaseLogic type="selection" ref="SelectionLists/PhaseLogics" min="anyPhase" max="allPhases" default="anyPhase" localId="2922" shortText="Phases that must pick up"/>
			</Set>
			<DDI type="sectionDDI">
				<U_Start type="appStateOut" shortText="Voltage start"/>
				<U_Trip type="appStateOut" shortText="Voltage trip"/>
			</DDI>
		</Prot_U>
		<Prot_NPS type="mdm" mdm="protection" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Unbalance protection" longText="ANSI 46">
			<Set type="sectionMultiSet" based="paraSet">
				<NPS_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="off" localId="2951" shortText="Unbalance protection function"/>
				<NPS_Pickup type="float" min="5.0" max="50.0" step="0.1" default="20.0" unitRef="Units/percent" localId="2952" shortText="Negative-sequence pickup" helpText="In percent of the nominal current."/>
				<NPS_Char type="selection" ref="SelectionLists/NpsCharacteristics" min="DT" max="inverse" default="DT" localId="2953" shortText="Unbalance characteristic"/>
				<NPS_K type="float" min="1.0" max="100.0" step="0.1" default="20.0" unitRef="Units/s" localId="2954" shortText="Thermal constant K"/>
				<NPS_Delay type="float" min="0.10" max="300.00" step="0.01" default="5.00" unitRef="Units/s" localId="2955" shortText="Unbalance delay"/>
			</Set>
			<DDI type="sectionDDI">
				<NPS_Trip type="appStateOut" shortText="Unbalance trip"/>
			</DDI>
		</Prot_NPS>
		<Sup_RTD type="mdm" mdm="supervision" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Supervision" shortText="Temperature supervision" longText="ANSI 38">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<RTD1_Type type="selection" ref="SelectionLists/RtdTypes" min="none" max="ni120" default="pt100" localId="2801" shortText="RTD 1 sensor type"/>
				<RTD1_Alarm type="float" mode="edit" min="-50.0" max="250.0" step="0.1" default="90.0" unitRef="Units/DegC" localId="2802" shortText="RTD 1 alarm temperature"/>
				<RTD1_Trip type="float" min="-50.0" max="250.0" step="0.1" default="110.0" unitRef="Units/DegC" localId="2803" shortText="RTD 1 trip temperature"/>
				<RTD2_Type type="selection" ref="SelectionLists/RtdTypes" min="none" max="ni120" default="none" localId="2811" shortText="RTD 2 sensor type"/>
				<RTD2_Alarm type="float" min="-50.0" max="250.0" step="0.1" default="90.0" unitRef="Units/DegC" localId="2812" shortText="RTD 2 alarm temperature"/>
				<RTD2_Trip type="float" min="-50.0" max="250.0" step="0.1" default="110.0" unitRef="Units/DegC" localId="2813" shortText="RTD 2 trip temperature"/>
				<RTD3_Type type="selection" ref="SelectionLists/RtdTypes" min="none" max="ni120" default="none" localId="2831" shortText="RTD 3 sensor type"/>
				<RTD3_Alarm type="float" min="-50.0" max="250.0" step="0.1" default="90.0" unitRef="Units/DegC" localId="2832" shortText="RTD 3 alarm temperature"/>
				<RTD3_Trip type="float" min="-50.0" max="250.0" step="0.1" default="110.0" unitRef="Units/DegC" localId="2833" shortText="RTD 3 trip temperature"/>
				<RTD4_Type type="selection" ref="SelectionLists/RtdTypes" min="none" max="ni120" default="none" localId="2841" shortText="RTD 4 sensor type"/>
				<RTD4_Alarm type="float" min="-50.0" max="250.0" step="0.1" default="90.0" unitRef="Units/DegC" localId="2842" shortText="RTD 4 alarm temperature"/>
				<RTD4_Trip type="float" min="-50.0" max="250.0" step="0.1" default="110.0" unitRef="Units/DegC" localId="2843" shortText="RTD 4 trip temperature"/>
			</Settings>
			<Values type="sectionValues">
				<RTD1_Temperature type="float" mode="value" max="999.9" unitRef="Units/DegC" rawType="float32" localId="2821" shortText="RTD 1 temperature"/>
				<RTD2_Temperature type="float" mode="value" max="999.9" unitRef="Units/DegC" rawType="float32" localId="2822" shortText="RTD 2 temperature"/>
				<RTD3_Temperature type="float" mode="value" max="999.9" unitRef="Units/DegC" rawType="float32" localId="2823" shortText="RTD 3 temperature"/>
				<RTD4_Temperature type="float" mode="value" max="999.9" unitRef="Units/DegC" rawType="float32" localId="2824" shortText="RTD 4 temperature"/>
			</Values>
			<DDI type="sectionDDI">
				<RTD_Alarm type="appStateOut" shortText="Temperature alarm"/>
				<RTD_Trip type="appStateOut" shortText="Temperature trip"/>
			</DDI>
		</Sup_RTD>
		<Sup_TCS type="mdm" mdm="supervision" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Supervision" shortText="Trip circuit supervision" longText="ANSI 74TC">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<TCS_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="on" localId="3401" shortText="Trip circuit supervision function"/>
				<TCS_Circuits type="selection" ref="SelectionLists/TcsCircuits" min="one" max="two" default="one" localId="3402" shortText="Supervised trip circuits"/>
				<TCS_Delay type="float" min="1.0" max="60.0" step="0.1" default="10.0" unitRef="Units/s" localId="3403" shortText="Alarm delay"/>
			</Settings>
			<DDI type="sectionDDI">
				<TCS_Alarm type="appStateOut" shortText="Trip circuit faulty"/>
			</DDI>
		</Sup_TCS>
		<Sup_CBM type="mdm" mdm="supervision" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Supervision" shortText="Circuit breaker monitoring" longText="CBM">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<CBM_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="on" localId="3501" shortText="Breaker monitoring function"/>
				<CBM_OperationsAlarm type="integer" min="1" max="100000" default="10000" localId="3502" shortText="Alarm after operations"/>
				<CBM_SumI2tAlarm type="float" min="1.0" max="99999.0" step="0.1" default="5000.0" unitRef="Units/kA2s" localId="3503" shortText="Alarm at breaking current sum"/>
				<CBM_Exponent type="float" min="1.0" max="2.0" step="0.1" default="2.0" localId="3504" shortText="Wear exponent"/>
			</Settings>
			<Values type="sectionValues">
				<CBM_Operations type="integer" mode="value" localId="3511" shortText="Number of operations"/>
				<CBM_SumI2tL1 type="float" mode="value" max="999999.9" unitRef="Units/kA2s" rawType="float32" localId="3512" shortText="Breaking current sum L1"/>
				<CBM_SumI2tL2 type="float" mode="value" max="999999.9" unitRef="Units/kA2s" rawType="float32" localId="3513" shortText="Breaking current sum L2"/>
				<CBM_SumI2tL3 type="float" mode="value" max="999999.9" unitRef="Units/kA2s" rawType="float32" localId="3514" shortText="Breaking current sum L3"/>
			</Values>
			<Commands type="sectionValues" setNo="0">
				<CBM_ResetCounters type="selection" mode="directCtrl" ref="SelectionLists/Command" min="idle" max="execute" default="idle" localId="3521" shortText="Reset breaker counters">idle</CBM_ResetCounters>
			</Commands>
			<DDI type="sectionDDI">
				<CBM_Alarm type="appStateOut" shortText="Breaker maintenance due"/>
			</DDI>
		</Sup_CBM>
		<Ctrl_Q0 type="mdm" mdm="switchgear" installed="true" licenced="true" projected="true" slvp_SGTypeRef="Settings/Q0_Type" versionDiagram="1" _docGroup="Control" shortText="Circuit breaker Q0" longText="ANSI 52">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<Q0_Type type="selection" ref="SelectionLists/SwitchgearTypes" min="circuitBreaker" max="earthingSwitch" default="circuitBreaker" view="hidden" localId="3201" shortText="Switchgear type"/>
				<Q0_SupervisionTime type="float" min="0.02" max="30.00" step="0.01" default="0.50" unitRef="Units/s" localId="3202" shortText="Operating time supervision"/>
				<Q0_Interlocking type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="true" localId="3203" shortText="Interlocking active"/>
				<Q0_PulseTime type="float" min="0.05" max="5.00" step="0.01" default="0.30" unitRef="Units/s" localId="3204" shortText="Command pulse duration"/>
			</Settings>
			<DDI type="sectionDDI">
				<Q0_Open type="appStateOut" shortText="Q0 open command"/>
				<Q0_Close type="appStateOut" shortText="Q0 close command"/>
			</DDI>
		</Ctrl_Q0>
		<Ctrl_Q1 type="mdm" mdm="switchgear" installed="true" licenced="true" projected="true" slvp_SGTypeRef="Settings/Q1_Type" versionDiagram="1" _docGroup="Control" shortText="Disconnector Q1" longText="ANSI 89">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<Q1_Type type="selection" ref="SelectionLists/SwitchgearTypes" min="circuitBreaker" max="earthingSwitch" default="disconnector" view="hidden" localId="3251" shortText="Switchgear type"/>
				<Q1_SupervisionTime type="float" min="1.00" max="60.00" step="0.01" default="10.00" unitRef="Units/s" localId="3252" shortText="Operating time supervision"/>
				<Q1_Interlocking type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="true" localId="3253" shortText="Interlocking active"/>
			</Settings>
			<DDI type="sectionDDI">
				<Q1_Open type="appStateOut" shortText="Q1 open command"/>
				<Q1_Close type="appStateOut" shortText="Q1 close command"/>
			</DDI>
		</Ctrl_Q1>
		<Ctrl_Q8 type="mdm" mdm="switchgear" installed="true" licenced="true" projected="true" slvp_SGTypeRef="Settings/Q8_Type" versionDiagram="1" _docGroup="Control" shortText="Earthing switch Q8" longText="ANSI 89E">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<Q8_Type type="selection" ref="SelectionLists/SwitchgearTypes" min="circuitBreaker" max="earthingSwitch" default="earthingSwitch" view="hidden" localId="3261" shortText="Switchgear type"/>
				<Q8_SupervisionTime type="float" min="1.00" max="60.00" step="0.01" default="10.00" unitRef="Units/s" localId="3262" shortText="Operating time supervision"/>
				<Q8_Interlocking type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="true" localId="3263" shortText="Interlocking active"/>
			</Settings>
			<DDI type="sectionDDI">
				<Q8_Open type="appStateOut" shortText="Q8 open command"/>
				<Q8_Close type="appStateOut" shortText="Q8 close command"/>
			</DDI>
		</Ctrl_Q8>
		<Fn_FL type="mdm" mdm="function" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Functions" shortText="Fault locator" longText="FL">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<FL_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="on" localId="3601" shortText="Fault locator function"/>
				<FL_ReactancePerKm type="float" min="0.001" max="10.000" step="0.001" default="0.350" unitRef="Units/OhmPerKm" localId="3602" shortText="Line reactance per km"/>
				<FL_ResistancePerKm type="float" min="0.001" max="10.000" step="0.001" default="0.120" unitRef="Units/OhmPerKm" localId="3603" shortText="Line resistance per km"/>
				<FL_EarthFactor type="float" min="0.00" max="10.00" step="0.01" default="1.00" localId="3604" shortText="Earth impedance factor k0"/>
			</Settings>
			<Values type="sectionValues">
				<FL_Distance type="float" mode="value" max="9999.9" unitRef="Units/km" rawType="float32" localId="3611" shortText="Distance to fault"/>
				<FL_FaultLoop type="string" mode="value" localId="3612" shortText="Faulted loop"/>
			</Values>
		</Fn_FL>
		<Comm_Modbus type="mdm" mdm="Modbus" installed="true" licenced="true" projected="true" _scadaProtocol="Modbus" _scadaProtocolVersion="1.1b3" _docGroup="Communication" shortText="Modbus RTU" longText="Modbus RTU slave on the rear port">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<Modbus_Address type="integer" min="1" max="247" default="0" localId="3001" shortText="Slave address" helpText="Modbus slave address of the relay. Must be set before commissioning."/>
				<Modbus_Baudrate type="selection" ref="SelectionLists/Baudrates" min="b9600" max="b115200" default="b19200" localId="3002" shortText="Baud rate"/>
				<Modbus_Parity type="selection" ref="SelectionLists/Parities" min="even" max="none" default="even" localId="3003" shortText="Parity"/>
				<Modbus_Timeout type="integer" min="10" max="1000" default="100" unitRef="Units/ms" localId="3004" shortText="Character timeout"/>
				<Modbus_StopBits type="selection" ref="SelectionLists/StopBits" min="one" max="two" default="one" localId="3005" shortText="Stop bits"/>
				<Modbus_ResponseDelay type="integer" min="0" max="500" default="0" unitRef="Units/ms" localId="3006" shortText="Response delay"/>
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
				<IEC_GooseVlanId type="integer" min="0" max="4095" default="0" localId="3107" shortText="GOOSE VLAN id"/>
				<IEC_GoosePriority type="integer" min="0" max="7" default="4" localId="3108" shortText="GOOSE VLAN priority"/>
				<IEC_ReportBufferTime type="integer" min="0" max="3600000" default="100" unitRef="Units/ms" localId="3109" shortText="Report buffer time"/>
			</Settings>
		</Comm_IEC61850>
		<Rec_DR type="mdm" mdm="recorder" installed="true" licenced="true" projected="true" _docGroup="Recorder" shortText="Disturbance recorder" longText="Disturbance and fault recorder">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<DR_PreTrigger type="float" min="0.05" max="2.00" step="0.01" default="0.20" unitRef="Units/s" localId="3301" shortText="Pre-trigger time"/>
				<DR_RecordLength type="float" min="0.5" max="10.0" step="0.1" default="2.0" unitRef="Units/s" localId="3302" shortText="Record length"/>
				<DR_Overwrite type="bool" default="true" localId="3303" shortText="Overwrite oldest record"/>
				<DR_TriggerOnStart type="bool" default="true" localId="3304" shortText="Trigger on general start"/>
				<DR_TriggerOnTrip type="bool" default="true" localId="3305" shortText="Trigger on general trip"/>
				<DR_SampleRate type="selection" ref="SelectionLists/SampleRates" min="s16" max="s64" default="s32" localId="3306" shortText="Samples per cycle"/>
				<DR_MaxRecords type="integer" min="1" max="32" default="8" localId="3307" shortText="Number of records kept"/>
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
		<Rec_TR type="mdm" mdm="recorder" installed="true" licenced="true" projected="true" _docGroup="Recorder" shortText="Trend recorder" longText="Load profile of the feeder">
			<Settings type="sectionSingleSet" based="paraSet" setNo="0">
				<TR_Mode type="selection" ref="SelectionLists/OffOn" min="off" max="on" default="on" localId="3701" shortText="Trend recorder function"/>
				<TR_Interval type="selection" ref="SelectionLists/TrendIntervals" min="m1" max="m60" default="m15" localId="3702" shortText="Recording interval"/>
				<TR_Channels type="selection" ref="SelectionLists/TrendChannelSets" min="currents" max="all" default="currentsVoltages" localId="3703" shortText="Recorded values"/>
			</Settings>
		</Rec_TR>
		<Pdoc1 type="mdm" mdm="Pdoc" installed="true" licenced="true" projected="true" versionDiagram="2" _docGroup="Protection" shortText="I&gt; directional" longText="ANSI 67">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<I type="float" min="0.05" max="20.00" step="0.01" default="1.00" unitRef="Units/xIn" localId="5001" shortText="Pickup current"/>
					<Char type="selection" ref="SelectionLists/ChartOcCurves" min="DEFT" max="EF" default="NINV" localId="5002" shortText="Characteristic"/>
					<INV>
						<tChar type="float" min="0.05" max="1.50" step="0.01" default="0.10" localId="5003" shortText="Time multiplier"/>
						<tMin type="float" min="0.00" max="10.00" step="0.01" default="0.05" unitRef="Units/s" localId="5005" shortText="Minimum operate time"/>
						<ResetMode type="selection" ref="SelectionLists/ChartResetModes" min="instantaneous" max="exponentially" default="exponentially" localId="5007" shortText="Reset mode"/>
						<tRST type="float" min="0.00" max="60.00" step="0.01" default="1.00" unitRef="Units/s" localId="5008" shortText="Reset time"/>
					</INV>
					<DEFT>
						<t type="float" min="0.00" max="300.00" step="0.01" default="1.00" unitRef="Units/s" localId="5004" shortText="Definite time delay"/>
					</DEFT>
					<MeasuringChannelV3 type="selection" ref="SelectionLists/ChartMeasuringChannels" min="calculated" max="W2measuredSensitive" default="measured" localId="5006" shortText="Measuring channel"/>
				</Fct>
			</MultiSet>
		</Pdoc1>
		<Pdoc2 type="mdm" mdm="Pdoc" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="I&gt; voltage restrained" longText="ANSI 51V">
			<LocalSets type="sectionLocalSet">
				<LocalSet1 ref="MDM/Pdoc2/SingleSet/Adaptive/LocalSet1"/>
				<LocalSet2 ref="MDM/Pdoc2/SingleSet/Adaptive/LocalSet2"/>
			</LocalSets>
			<SingleSet type="sectionSingleSet" based="paraSet" setNo="0">
				<Adaptive>
					<LocalSet1 type="selection" ref="SelectionLists/AdaptiveSources" min="none" max="coldLoad" default="bi1" localId="5101" shortText="Adaptive set 1 activation"/>
					<LocalSet2 type="selection" ref="SelectionLists/AdaptiveSources" min="none" max="coldLoad" default="none" localId="5102" shortText="Adaptive set 2 activation"/>
				</Adaptive>
			</SingleSet>
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<I type="float" min="0.05" max="20.00" step="0.01" default="1.50 2.00 2.50" unitRef="Units/xIn" localSet="true" localId="5103" shortText="Pickup current"/>
					<VrestrainedMAX type="float" min="0.10" max="1.00" step="0.01" default="0.80" localId="5104" shortText="Restraint voltage V/Vn"/>
					<Char type="selection" ref="SelectionLists/ChartOcCurves" min="DEFT" max="EF" default="VINV" localId="5105" shortText="Characteristic"/>
					<INV>
						<tChar type="float" min="0.05" max="1.50" step="0.01" default="0.20" localId="5106" shortText="Time multiplier"/>
						<ResetMode type="selection" ref="SelectionLists/ChartResetModes" min="instantaneous" max="exponentially" default="definitely" localId="5108" shortText="Reset mode"/>
						<tRST type="float" min="0.00" max="60.00" step="0.01" default="0.50" unitRef="Units/s" localId="5109" shortText="Reset time"/>
					</INV>
					<DEFT>
						<t type="float" min="0.00" max="300.00" step="0.01" default="2.00" unitRef="Units/s" localId="5107" shortText="Definite time delay"/>
					</DEFT>
				</Fct>
			</MultiSet>
		</Pdoc2>
		<Edoc1 type="mdm" mdm="Edoc" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="IE&gt; directional" longText="ANSI 67N">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<Ie type="float" min="0.02" max="10.00" step="0.01" default="0.40" unitRef="Units/xIn" localId="5201" shortText="Earth pickup current"/>
					<Char type="selection" ref="SelectionLists/ChartOcCurves" min="DEFT" max="EF" default="EINV" localId="5202" shortText="Characteristic"/>
					<INV>
						<tChar type="float" min="0.05" max="1.50" step="0.01" default="0.50" localId="5203" shortText="Time multiplier"/>
						<tMin type="float" min="0.00" max="10.00" step="0.01" default="0.10" unitRef="Units/s" localId="5205" shortText="Minimum operate time"/>
						<ResetMode type="selection" ref="SelectionLists/ChartResetModes" min="instantaneous" max="exponentially" default="exponentially" localId="5207" shortText="Reset mode"/>
						<tRST type="float" min="0.00" max="60.00" step="0.01" default="1.00" unitRef="Units/s" localId="5208" shortText="Reset time"/>
					</INV>
					<DEFT>
						<t type="float" min="0.00" max="300.00" step="0.01" default="1.00" unitRef="Units/s" localId="5204" shortText="Definite time delay"/>
					</DEFT>
					<MeasuringChannelV3 type="selection" ref="SelectionLists/ChartMeasuringChannels" min="calculated" max="W2measuredSensitive" default="calculated" localId="5206" shortText="Measuring channel"/>
				</Fct>
			</MultiSet>
		</Edoc1>
		<Edoc2 type="mdm" mdm="Edoc" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="IEs&gt; sensitive" longText="ANSI 67Ns">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<Ie type="float" min="0.02" max="10.00" step="0.01" default="0.50" unitRef="Units/xIn" localId="5301" shortText="Earth pickup current"/>
					<Ies type="float" min="0.002" max="1.000" step="0.001" default="0.020" unitRef="Units/xIn" localId="5302" shortText="Sensitive earth pickup"/>
					<Char type="selection" ref="SelectionLists/ChartOcCurves" min="DEFT" max="EF" default="NINV" localId="5303" shortText="Characteristic"/>
					<INV>
						<tChar type="float" min="0.05" max="1.50" step="0.01" default="0.10" localId="5304" shortText="Time multiplier"/>
						<ResetMode type="selection" ref="SelectionLists/ChartResetModes" min="instantaneous" max="exponentially" default="definitely" localId="5307" shortText="Reset mode"/>
						<tRST type="float" min="0.00" max="60.00" step="0.01" default="0.50" unitRef="Units/s" localId="5308" shortText="Reset time"/>
					</INV>
					<DEFT>
						<t type="float" min="0.00" max="300.00" step="0.01" default="0.50" unitRef="Units/s" localId="5305" shortText="Definite time delay"/>
					</DEFT>
					<MeasuringChannelV3 type="selection" ref="SelectionLists/ChartMeasuringChannels" min="calculated" max="W2measuredSensitive" default="measuredSensitive" localId="5306" shortText="Measuring channel"/>
				</Fct>
			</MultiSet>
		</Edoc2>
		<Id1 type="mdm" mdm="Id" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Id&gt; differential" longText="ANSI 87T">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<Id_min type="float" min="0.10" max="2.00" step="0.01" default="0.30" localId="5401" shortText="Minimum differential current Id/Ib"/>
					<Id_Is0 type="float" min="0.00" max="2.00" step="0.01" default="0.20" localId="5402" shortText="Differential current at restraint 0"/>
					<Id_Is1 type="float" min="0.00" max="5.00" step="0.01" default="0.50" localId="5403" shortText="Differential current at breakpoint 1"/>
					<Id_Is2 type="float" min="0.00" max="20.00" step="0.01" default="4.00" localId="5404" shortText="Differential current at breakpoint 2"/>
					<Is1 type="float" min="0.50" max="10.00" step="0.01" default="2.00" localId="5405" shortText="Restraint breakpoint 1"/>
					<Is2 type="float" min="1.00" max="20.00" step="0.01" default="10.00" localId="5406" shortText="Restraint breakpoint 2"/>
				</Fct>
			</MultiSet>
		</Id1>
		<Ide1 type="mdm" mdm="Ide" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="IdE&gt; restricted earth fault" longText="ANSI 87N">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<Ide_min type="float" min="0.05" max="2.00" step="0.01" default="0.20" localId="5501" shortText="Minimum differential current Id/Ib"/>
					<Ide_Is0 type="float" min="0.00" max="2.00" step="0.01" default="0.20" localId="5502" shortText="Differential current at restraint 0"/>
					<Ide_Is1 type="float" min="0.00" max="5.00" step="0.01" default="0.40" localId="5503" shortText="Differential current at breakpoint 1"/>
					<Ide_Is2 type="float" min="0.00" max="20.00" step="0.01" default="2.00" localId="5504" shortText="Differential current at breakpoint 2"/>
				</Fct>
			</MultiSet>
		</Ide1>
		<LOE1 type="mdm" mdm="LossOfExcitation" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Loss of excitation" longText="ANSI 40">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<LOE_ZP type="float" min="1.00" max="200.00" step="0.01" default="20.00" unitRef="Units/Ohm" localId="5601" shortText="Circle diameter"/>
					<LOE_XD type="float" min="-50.00" max="0.00" step="0.01" default="-3.00" unitRef="Units/Ohm" localId="5602" shortText="Circle offset"/>
					<LOE_ZDIR type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="true" localId="5603" shortText="Directional line"/>
					<LOE_ZDIRANG type="float" min="-90.0" max="90.0" step="0.1" default="-13.0" unitRef="Units/deg" localId="5604" shortText="Directional line angle"/>
				</Fct>
			</MultiSet>
		</LOE1>
		<NPSI1 type="mdm" mdm="NPSI" installed="true" licenced="true" projected="true" versionDiagram="1" shortText="I2&gt; unbalance" longText="ANSI 46">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<I2 type="float" min="0.05" max="2.00" step="0.01" default="0.10" unitRef="Units/xIn" localId="5701" shortText="Negative-sequence pickup"/>
					<Char type="selection" ref="SelectionLists/ChartNpsCurves" min="DEFT" max="INVS" default="INVS" localId="5702" shortText="Characteristic"/>
					<INV>
						<K type="float" min="1.0" max="100.0" step="0.1" default="10.0" unitRef="Units/s" localId="5703" shortText="Unbalance factor K"/>
					</INV>
					<DEFT>
						<t type="float" min="0.00" max="100.00" step="0.01" default="5.00" unitRef="Units/s" localId="5704" shortText="Definite time delay"/>
					</DEFT>
				</Fct>
			</MultiSet>
		</NPSI1>
		<NPSI2 type="mdm" mdm="NPSI" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="46G_INV" shortText="I2&gt; generator, inverse" longText="ANSI 46G">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<I2FLA type="float" min="0.05" max="0.50" step="0.01" default="0.10" localId="5801" shortText="Permissible unbalance I2/Ib"/>
					<INV>
						<K type="float" min="1.0" max="100.0" step="0.1" default="10.0" unitRef="Units/s" localId="5802" shortText="Unbalance factor K"/>
						<Tmax type="float" min="10" max="3000" step="1" default="600" unitRef="Units/s" localId="5803" shortText="Maximum time"/>
						<Tmin type="float" min="0.1" max="100.0" step="0.1" default="1.0" unitRef="Units/s" localId="5804" shortText="Minimum time"/>
					</INV>
				</Fct>
			</MultiSet>
		</NPSI2>
		<NPSI3 type="mdm" mdm="NPSI" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="46G_DEFT" shortText="I2&gt;&gt; generator, definite" longText="ANSI 46G">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<I2FLA type="float" min="0.05" max="1.00" step="0.01" default="0.30" localId="5901" shortText="Pickup I2/Ib"/>
					<DEFT>
						<t type="float" min="0.00" max="100.00" step="0.01" default="3.00" unitRef="Units/s" localId="5902" shortText="Definite time delay"/>
					</DEFT>
				</Fct>
			</MultiSet>
		</NPSI3>
		<OEX1 type="mdm" mdm="OverExcitation" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="V/f overexcitation" longText="ANSI 24">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<v2f_PickUp type="float" min="100" max="200" step="1" default="110" unitRef="Units/percent" localId="6001" shortText="V/f pickup"/>
					<CurveShape type="selection" ref="SelectionLists/ChartOexCurves" min="DEFT" max="INV_C" default="INV_A" localId="6002" shortText="Curve shape"/>
					<t type="float" min="0.00" max="100.00" step="0.01" default="10.00" unitRef="Units/s" localId="6003" shortText="Definite time delay"/>
					<TimeMultiplier type="float" min="0.10" max="10.00" step="0.01" default="1.00" localId="6004" shortText="Time multiplier"/>
				</Fct>
			</MultiSet>
		</OEX1>
		<TOL1 type="mdm" mdm="ThermalOverload" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Thermal overload" longText="ANSI 49">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<IB type="float" min="0.10" max="4.00" step="0.01" default="1.00" unitRef="Units/xIn" localId="6101" shortText="Base current"/>
					<K type="float" min="1.00" max="1.50" step="0.01" default="1.10" localId="6102" shortText="Overload factor K"/>
					<Tw type="float" min="1" max="3600" step="1" default="300" unitRef="Units/s" localId="6103" shortText="Heating time constant"/>
				</Fct>
			</MultiSet>
		</TOL1>
		<PDIS1 type="mdm" mdm="PDIS" installed="true" licenced="true" projected="true" versionDiagram="1" shortText="Z1 distance zone" longText="ANSI 21">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<ImpChrSelection type="selection" ref="SelectionLists/ChartImpedanceShapes" min="Mho" max="Polygon" default="Polygon" localId="6201" shortText="Zone shape"/>
					<Polygon>
						<PsImpRch type="float" min="0.05" max="500.00" step="0.01" default="10.00" unitRef="Units/Ohm" localId="6202" shortText="Forward reach"/>
						<PsImpAng type="float" min="-360.0" max="360.0" step="0.1" default="75.0" unitRef="Units/deg" localId="6203" shortText="Forward reach angle"/>
						<PsImpRchAng1 type="float" min="-360.0" max="360.0" step="0.1" default="-10.0" unitRef="Units/deg" localId="6204" shortText="Forward reach line angle 1"/>
						<PsImpRchAng2 type="float" min="-360.0" max="360.0" step="0.1" default="170.0" unitRef="Units/deg" localId="6205" shortText="Forward reach line angle 2"/>
						<PsRisRch type="float" min="0.05" max="500.00" step="0.01" default="8.00" unitRef="Units/Ohm" localId="6206" shortText="Forward resistive reach"/>
						<PsRisAng1 type="float" min="-360.0" max="360.0" step="0.1" default="75.0" unitRef="Units/deg" localId="6207" shortText="Forward resistive line angle 1"/>
						<PsRisAng2 type="float" min="-360.0" max="360.0" step="0.1" default="255.0" unitRef="Units/deg" localId="6208" shortText="Forward resistive line angle 2"/>
						<NgImpRch type="float" min="0.05" max="500.00" step="0.01" default="2.00" unitRef="Units/Ohm" localId="6209" shortText="Reverse reach"/>
						<NgImpAng type="float" min="-360.0" max="360.0" step="0.1" default="255.0" unitRef="Units/deg" localId="6210" shortText="Reverse reach angle"/>
						<NgImpRchAng1 type="float" min="-360.0" max="360.0" step="0.1" default="0.0" unitRef="Units/deg" localId="6211" shortText="Reverse reach line angle 1"/>
						<NgImpRchAng2 type="float" min="-360.0" max="360.0" step="0.1" default="180.0" unitRef="Units/deg" localId="6212" shortText="Reverse reach line angle 2"/>
						<NgRisRch type="float" min="0.05" max="500.00" step="0.01" default="3.00" unitRef="Units/Ohm" localId="6213" shortText="Reverse resistive reach"/>
						<NgRisAng1 type="float" min="-360.0" max="360.0" step="0.1" default="75.0" unitRef="Units/deg" localId="6214" shortText="Reverse resistive line angle 1"/>
						<NgRisAng2 type="float" min="-360.0" max="360.0" step="0.1" default="255.0" unitRef="Units/deg" localId="6215" shortText="Reverse resistive line angle 2"/>
					</Polygon>
					<Direction type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="true" localId="6216" shortText="Directional lines"/>
					<DirChrAng1 type="float" min="-90.0" max="90.0" step="0.1" default="-30.0" unitRef="Units/deg" localId="6217" shortText="Direction line angle 1"/>
					<DirChrAng2 type="float" min="90.0" max="270.0" step="0.1" default="120.0" unitRef="Units/deg" localId="6218" shortText="Direction line angle 2"/>
				</Fct>
			</MultiSet>
		</PDIS1>
		<PDIS2 type="mdm" mdm="PDIS" installed="true" licenced="true" projected="true" versionDiagram="1" shortText="Z2 distance zone" longText="ANSI 21">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<ImpChrSelection type="selection" ref="SelectionLists/ChartImpedanceShapes" min="Mho" max="Polygon" default="Mho" localId="6301" shortText="Zone shape"/>
					<Mho>
						<PsImpRch type="float" min="0.05" max="500.00" step="0.01" default="16.00" unitRef="Units/Ohm" localId="6302" shortText="Forward reach"/>
						<PsImpAng type="float" min="-180.0" max="180.0" step="0.1" default="75.0" unitRef="Units/deg" localId="6303" shortText="Forward reach angle"/>
						<OfsImpRch type="float" min="0.00" max="500.00" step="0.01" default="2.00" unitRef="Units/Ohm" localId="6304" shortText="Offset reach"/>
						<OfsImpAng type="float" min="0.0" max="360.0" step="0.1" default="255.0" unitRef="Units/deg" localId="6305" shortText="Offset reach angle"/>
					</Mho>
				</Fct>
			</MultiSet>
		</PDIS2>
		<PDIS3 type="mdm" mdm="PDIS" installed="true" licenced="true" projected="true" versionDiagram="1" shortText="Z3 distance zone, directional" longText="ANSI 21">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<ImpChrSelection type="selection" ref="SelectionLists/ChartImpedanceShapes" min="Mho" max="Polygon" default="Mho" localId="6401" shortText="Zone shape"/>
					<Mho>
						<PsImpRch type="float" min="0.05" max="500.00" step="0.01" default="25.00" unitRef="Units/Ohm" localId="6402" shortText="Forward reach"/>
						<PsImpAng type="float" min="-180.0" max="180.0" step="0.1" default="75.0" unitRef="Units/deg" localId="6403" shortText="Forward reach angle"/>
						<OfsImpRch type="float" min="0.00" max="500.00" step="0.01" default="0.00" unitRef="Units/Ohm" localId="6404" shortText="Offset reach"/>
						<OfsImpAng type="float" min="0.0" max="360.0" step="0.1" default="0.0" unitRef="Units/deg" localId="6405" shortText="Offset reach angle"/>
					</Mho>
					<Direction type="bool" style="list" ref="SelectionLists/FalseTrue" min="false" max="true" default="true" localId="6406" shortText="Directional lines"/>
					<DirChrAng1 type="float" min="-90.0" max="90.0" step="0.1" default="-20.0" unitRef="Units/deg" localId="6407" shortText="Direction line angle 1"/>
					<DirChrAng2 type="float" min="90.0" max="270.0" step="0.1" default="110.0" unitRef="Units/deg" localId="6408" shortText="Direction line angle 2"/>
				</Fct>
			</MultiSet>
		</PDIS3>
		<OOS1 type="mdm" mdm="OutOfStep" installed="true" licenced="true" projected="true" versionDiagram="1" shortText="Out of step" longText="ANSI 78">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Zone>
					<Mho>
						<PsImpRch type="float" min="0.05" max="500.00" step="0.01" default="30.00" unitRef="Units/Ohm" localId="6501" shortText="Forward reach"/>
						<PsImpAng type="float" min="-180.0" max="180.0" step="0.1" default="80.0" unitRef="Units/deg" localId="6502" shortText="Forward reach angle"/>
						<OfsImpRch type="float" min="0.00" max="500.00" step="0.01" default="10.00" unitRef="Units/Ohm" localId="6503" shortText="Offset reach"/>
						<OfsImpAng type="float" min="0.0" max="360.0" step="0.1" default="260.0" unitRef="Units/deg" localId="6504" shortText="Offset reach angle"/>
					</Mho>
					<Blinder>
						<BlinderA_Z type="float" min="-500.00" max="500.00" step="0.01" default="8.00" unitRef="Units/Ohm" localId="6505" shortText="Blinder A"/>
						<BlinderB_Z type="float" min="-500.00" max="500.00" step="0.01" default="-8.00" unitRef="Units/Ohm" localId="6506" shortText="Blinder B"/>
					</Blinder>
				</Zone>
			</MultiSet>
		</OOS1>
		<PSB1 type="mdm" mdm="OutOfStep" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="PSB" shortText="Power swing blocking" longText="ANSI 68">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Zone>
					<Mho>
						<PsImpRch type="float" min="0.05" max="500.00" step="0.01" default="35.00" unitRef="Units/Ohm" localId="6601" shortText="Forward reach"/>
						<PsImpAng type="float" min="-180.0" max="180.0" step="0.1" default="75.0" unitRef="Units/deg" localId="6602" shortText="Forward reach angle"/>
						<OfsImpRch type="float" min="0.00" max="500.00" step="0.01" default="12.00" unitRef="Units/Ohm" localId="6603" shortText="Offset reach"/>
						<OfsImpAng type="float" min="0.0" max="360.0" step="0.1" default="255.0" unitRef="Units/deg" localId="6604" shortText="Offset reach angle"/>
					</Mho>
					<Blinder>
						<BlinderA_Z type="float" min="-500.00" max="500.00" step="0.01" default="12.00" unitRef="Units/Ohm" localId="6605" shortText="Blinder A"/>
						<BlinderB_Z type="float" min="-500.00" max="500.00" step="0.01" default="-12.00" unitRef="Units/Ohm" localId="6606" shortText="Blinder B"/>
					</Blinder>
				</Zone>
			</MultiSet>
		</PSB1>
		<LB1 type="mdm" mdm="LoadBlinder" installed="true" licenced="true" projected="true" versionDiagram="1" shortText="Load blinder" longText="ANSI 21LE">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<RisLoad type="float" min="0.10" max="500.00" step="0.01" default="40.00" unitRef="Units/Ohm" localId="6701" shortText="Load resistance"/>
					<PsAngLoad type="float" min="0.0" max="90.0" step="0.1" default="30.0" unitRef="Units/deg" localId="6702" shortText="Forward load angle"/>
					<NgAngLoad type="float" min="-90.0" max="0.0" step="0.1" default="-30.0" unitRef="Units/deg" localId="6703" shortText="Reverse load angle"/>
				</Fct>
			</MultiSet>
		</LB1>
		<OCDProt1 type="mdm" mdm="OCDProt" installed="true" licenced="true" projected="true" versionDiagram="1" shortText="High-impedance differential" longText="ANSI 87HZ">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<Vgt type="float" min="10" max="1000" step="1" default="200" unitRef="Units/V" localId="6801" shortText="Operate voltage"/>
					<t type="float" min="0.00" max="10.00" step="0.01" default="0.10" unitRef="Units/s" localId="6802" shortText="Delay"/>
				</Fct>
			</MultiSet>
		</OCDProt1>
		<OCDSV1 type="mdm" mdm="OCDSV" installed="true" licenced="true" projected="true" versionDiagram="1" shortText="Open CT supervision" longText="ANSI 87HZ CTS">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<Fct>
					<Vgt type="float" min="5" max="500" step="1" default="50" unitRef="Units/V" localId="6901" shortText="Alarm voltage"/>
					<t type="float" min="0.00" max="60.00" step="0.01" default="5.00" unitRef="Units/s" localId="6902" shortText="Delay"/>
				</Fct>
			</MultiSet>
		</OCDSV1>
		<VT21 type="mdm" mdm="VT_2_1" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Direction" longText="ANSI 67 direction">
			<SingleSet type="sectionSingleSet" based="paraSet" setNo="0">
				<Directional>
					<PhaseSystemMTA type="float" min="-180.0" max="180.0" step="0.1" default="45.0" unitRef="Units/deg" localId="7001" shortText="Phase system characteristic angle"/>
					<IREarthSystemMTA type="float" min="-180.0" max="180.0" step="0.1" default="-45.0" unitRef="Units/deg" localId="7002" shortText="Earth system characteristic angle"/>
					<IRDirCtrl type="selection" ref="SelectionLists/ChartIRDirections" min="IR3V0" max="IRSIN" default="IR3V0" localId="7003" shortText="Earth direction, IG calculated"/>
					<IXDirCtrl type="selection" ref="SelectionLists/ChartIXDirections" min="IX3V0" max="IXSIN" default="IXCOS" localId="7004" shortText="Earth direction, IG measured"/>
					<CosSinIXAngle1 type="float" min="1.0" max="15.0" step="0.1" default="3.0" unitRef="Units/deg" localId="7005" shortText="IG measured limit angle 1"/>
					<CosSinIXAngle2 type="float" min="1.0" max="15.0" step="0.1" default="5.0" unitRef="Units/deg" localId="7006" shortText="IG measured limit angle 2"/>
					<CosSinIXDir type="float" min="0.002" max="1.000" step="0.001" default="0.020" unitRef="Units/xIn" localId="7007" shortText="IG measured minimum"/>
					<CosSinIRAngle1 type="float" min="1.0" max="15.0" step="0.1" default="3.0" unitRef="Units/deg" localId="7008" shortText="IG calculated limit angle 1"/>
					<CosSinIRAngle2 type="float" min="1.0" max="15.0" step="0.1" default="5.0" unitRef="Units/deg" localId="7009" shortText="IG calculated limit angle 2"/>
					<CosSinIRDir type="float" min="0.002" max="1.000" step="0.001" default="0.050" unitRef="Units/xIn" localId="7010" shortText="IG calculated minimum"/>
				</Directional>
			</SingleSet>
		</VT21>
		<BW1 type="mdm" mdm="BreakerWear" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Supervision" shortText="Switchgear wear" longText="Breaker wear curve">
			<SingleSet type="sectionSingleSet" based="paraSet" setNo="0">
				<Fct>
					<BreakerCurve>
						<CurveSettings>
							<Point1>
								<Current1 type="float" min="0.01" max="100.00" step="0.01" default="0.10" unitRef="Units/kA" localId="7101" shortText="Point 1 interrupted current"/>
								<Count1 type="float" min="1" max="100000" step="1" default="10000" localId="7102" shortText="Point 1 operations"/>
							</Point1>
							<Point2>
								<Current2 type="float" min="0.01" max="100.00" step="0.01" default="1.00" unitRef="Units/kA" localId="7103" shortText="Point 2 interrupted current"/>
								<Count2 type="float" min="1" max="100000" step="1" default="10000" localId="7104" shortText="Point 2 operations"/>
							</Point2>
							<Point3>
								<Current3 type="float" min="0.01" max="100.00" step="0.01" default="2.00" unitRef="Units/kA" localId="7105" shortText="Point 3 interrupted current"/>
								<Count3 type="float" min="1" max="100000" step="1" default="8000" localId="7106" shortText="Point 3 operations"/>
							</Point3>
							<Point4>
								<Current4 type="float" min="0.01" max="100.00" step="0.01" default="5.00" unitRef="Units/kA" localId="7107" shortText="Point 4 interrupted current"/>
								<Count4 type="float" min="1" max="100000" step="1" default="2500" localId="7108" shortText="Point 4 operations"/>
							</Point4>
							<Point5>
								<Current5 type="float" min="0.01" max="100.00" step="0.01" default="10.00" unitRef="Units/kA" localId="7109" shortText="Point 5 interrupted current"/>
								<Count5 type="float" min="1" max="100000" step="1" default="800" localId="7110" shortText="Point 5 operations"/>
							</Point5>
							<Point6>
								<Current6 type="float" min="0.01" max="100.00" step="0.01" default="16.00" unitRef="Units/kA" localId="7111" shortText="Point 6 interrupted current"/>
								<Count6 type="float" min="1" max="100000" step="1" default="300" localId="7112" shortText="Point 6 operations"/>
							</Point6>
							<Point7>
								<Current7 type="float" min="0.01" max="100.00" step="0.01" default="20.00" unitRef="Units/kA" localId="7113" shortText="Point 7 interrupted current"/>
								<Count7 type="float" min="1" max="100000" step="1" default="180" localId="7114" shortText="Point 7 operations"/>
							</Point7>
							<Point8>
								<Current8 type="float" min="0.01" max="100.00" step="0.01" default="25.00" unitRef="Units/kA" localId="7115" shortText="Point 8 interrupted current"/>
								<Count8 type="float" min="1" max="100000" step="1" default="120" localId="7116" shortText="Point 8 operations"/>
							</Point8>
							<Point9>
								<Current9 type="float" min="0.01" max="100.00" step="0.01" default="31.50" unitRef="Units/kA" localId="7117" shortText="Point 9 interrupted current"/>
								<Count9 type="float" min="1" max="100000" step="1" default="70" localId="7118" shortText="Point 9 operations"/>
							</Point9>
							<Point10>
								<Current10 type="float" min="0.01" max="100.00" step="0.01" default="40.00" unitRef="Units/kA" localId="7119" shortText="Point 10 interrupted current"/>
								<Count10 type="float" min="1" max="100000" step="1" default="40" localId="7120" shortText="Point 10 operations"/>
							</Point10>
						</CurveSettings>
					</BreakerCurve>
				</Fct>
			</SingleSet>
		</BW1>
		<LVRT1 type="mdm" mdm="LVRT" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Low-voltage ride-through" longText="LVRT profile">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<LVRTProfile>
					<Vstart type="float" min="0.00" max="1.20" step="0.01" default="0.90" localId="7201" shortText="Start voltage V/Vn"/>
					<Vrecover type="float" min="0.00" max="1.20" step="0.01" default="0.85" localId="7202" shortText="Recovery voltage V/Vn"/>
					<vt1>
						<t1 type="float" min="0.00" max="60.00" step="0.01" default="0.00" unitRef="Units/s" localId="7203" shortText="Point 1 time"/>
						<V1 type="float" min="0.00" max="1.20" step="0.01" default="0.00" localId="7204" shortText="Point 1 voltage V/Vn"/>
					</vt1>
					<vt2>
						<t2 type="float" min="0.00" max="60.00" step="0.01" default="0.15" unitRef="Units/s" localId="7205" shortText="Point 2 time"/>
						<V2 type="float" min="0.00" max="1.20" step="0.01" default="0.00" localId="7206" shortText="Point 2 voltage V/Vn"/>
					</vt2>
					<vt3>
						<t3 type="float" min="0.00" max="60.00" step="0.01" default="0.15" unitRef="Units/s" localId="7207" shortText="Point 3 time"/>
						<V3 type="float" min="0.00" max="1.20" step="0.01" default="0.30" localId="7208" shortText="Point 3 voltage V/Vn"/>
					</vt3>
					<vt4>
						<t4 type="float" min="0.00" max="60.00" step="0.01" default="0.30" unitRef="Units/s" localId="7209" shortText="Point 4 time"/>
						<V4 type="float" min="0.00" max="1.20" step="0.01" default="0.30" localId="7210" shortText="Point 4 voltage V/Vn"/>
					</vt4>
					<vt5>
						<t5 type="float" min="0.00" max="60.00" step="0.01" default="0.50" unitRef="Units/s" localId="7211" shortText="Point 5 time"/>
						<V5 type="float" min="0.00" max="1.20" step="0.01" default="0.50" localId="7212" shortText="Point 5 voltage V/Vn"/>
					</vt5>
					<vt6>
						<t6 type="float" min="0.00" max="60.00" step="0.01" default="0.70" unitRef="Units/s" localId="7213" shortText="Point 6 time"/>
						<V6 type="float" min="0.00" max="1.20" step="0.01" default="0.60" localId="7214" shortText="Point 6 voltage V/Vn"/>
					</vt6>
					<vt7>
						<t7 type="float" min="0.00" max="60.00" step="0.01" default="1.00" unitRef="Units/s" localId="7215" shortText="Point 7 time"/>
						<V7 type="float" min="0.00" max="1.20" step="0.01" default="0.70" localId="7216" shortText="Point 7 voltage V/Vn"/>
					</vt7>
					<vt8>
						<t8 type="float" min="0.00" max="60.00" step="0.01" default="1.50" unitRef="Units/s" localId="7217" shortText="Point 8 time"/>
						<V8 type="float" min="0.00" max="1.20" step="0.01" default="0.80" localId="7218" shortText="Point 8 voltage V/Vn"/>
					</vt8>
					<vt9>
						<t9 type="float" min="0.00" max="60.00" step="0.01" default="2.00" unitRef="Units/s" localId="7219" shortText="Point 9 time"/>
						<V9 type="float" min="0.00" max="1.20" step="0.01" default="0.85" localId="7220" shortText="Point 9 voltage V/Vn"/>
					</vt9>
					<vt10>
						<t10 type="float" min="0.00" max="60.00" step="0.01" default="3.00" unitRef="Units/s" localId="7221" shortText="Point 10 time"/>
						<V10 type="float" min="0.00" max="1.20" step="0.01" default="0.90" localId="7222" shortText="Point 10 voltage V/Vn"/>
					</vt10>
				</LVRTProfile>
			</MultiSet>
		</LVRT1>
		<VProt1 type="mdm" mdm="VProtection" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Protection" shortText="Time-dependent undervoltage" longText="ANSI 27T">
			<MultiSet type="sectionMultiSet" based="paraSet">
				<VCharacteristics>
					<Vstart type="float" min="0.00" max="1.20" step="0.01" default="0.80" localId="7301" shortText="Start voltage V/Vn"/>
					<Vrecover type="float" min="0.00" max="1.20" step="0.01" default="0.85" localId="7302" shortText="Recovery voltage V/Vn"/>
					<vt1>
						<t1 type="float" min="0.00" max="60.00" step="0.01" default="0.10" unitRef="Units/s" localId="7303" shortText="Point 1 time"/>
						<V1 type="float" min="0.00" max="1.20" step="0.01" default="0.20" localId="7304" shortText="Point 1 voltage V/Vn"/>
					</vt1>
					<vt2>
						<t2 type="float" min="0.00" max="60.00" step="0.01" default="0.50" unitRef="Units/s" localId="7305" shortText="Point 2 time"/>
						<V2 type="float" min="0.00" max="1.20" step="0.01" default="0.40" localId="7306" shortText="Point 2 voltage V/Vn"/>
					</vt2>
					<vt3>
						<t3 type="float" min="0.00" max="60.00" step="0.01" default="1.00" unitRef="Units/s" localId="7307" shortText="Point 3 time"/>
						<V3 type="float" min="0.00" max="1.20" step="0.01" default="0.50" localId="7308" shortText="Point 3 voltage V/Vn"/>
					</vt3>
					<vt4>
						<t4 type="float" min="0.00" max="60.00" step="0.01" default="1.50" unitRef="Units/s" localId="7309" shortText="Point 4 time"/>
						<V4 type="float" min="0.00" max="1.20" step="0.01" default="0.60" localId="7310" shortText="Point 4 voltage V/Vn"/>
					</vt4>
					<vt5>
						<t5 type="float" min="0.00" max="60.00" step="0.01" default="2.00" unitRef="Units/s" localId="7311" shortText="Point 5 time"/>
						<V5 type="float" min="0.00" max="1.20" step="0.01" default="0.65" localId="7312" shortText="Point 5 voltage V/Vn"/>
					</vt5>
					<vt6>
						<t6 type="float" min="0.00" max="60.00" step="0.01" default="2.50" unitRef="Units/s" localId="7313" shortText="Point 6 time"/>
						<V6 type="float" min="0.00" max="1.20" step="0.01" default="0.70" localId="7314" shortText="Point 6 voltage V/Vn"/>
					</vt6>
					<vt7>
						<t7 type="float" min="0.00" max="60.00" step="0.01" default="3.00" unitRef="Units/s" localId="7315" shortText="Point 7 time"/>
						<V7 type="float" min="0.00" max="1.20" step="0.01" default="0.72" localId="7316" shortText="Point 7 voltage V/Vn"/>
					</vt7>
					<vt8>
						<t8 type="float" min="0.00" max="60.00" step="0.01" default="4.00" unitRef="Units/s" localId="7317" shortText="Point 8 time"/>
						<V8 type="float" min="0.00" max="1.20" step="0.01" default="0.75" localId="7318" shortText="Point 8 voltage V/Vn"/>
					</vt8>
					<vt9>
						<t9 type="float" min="0.00" max="60.00" step="0.01" default="5.00" unitRef="Units/s" localId="7319" shortText="Point 9 time"/>
						<V9 type="float" min="0.00" max="1.20" step="0.01" default="0.78" localId="7320" shortText="Point 9 voltage V/Vn"/>
					</vt9>
					<vt10>
						<t10 type="float" min="0.00" max="60.00" step="0.01" default="6.00" unitRef="Units/s" localId="7321" shortText="Point 10 time"/>
						<V10 type="float" min="0.00" max="1.20" step="0.01" default="0.80" localId="7322" shortText="Point 10 voltage V/Vn"/>
					</vt10>
				</VCharacteristics>
			</MultiSet>
		</VProt1>
		<CT1 type="mdm" mdm="CT" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Device" shortText="Current transformer" longText="Phase current transformer">
			<SingleSet type="sectionSingleSet" based="paraSet" setNo="0">
				<Rated>
					<In_relative type="float" min="0.20" max="5.00" step="0.01" default="1.00" localId="7401" shortText="Rated current relative to the device"/>
				</Rated>
			</SingleSet>
		</CT1>
		<theDSP type="mdm" mdm="DSP" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Device" shortText="Signal processing" longText="Measuring system">
			<SingleSet type="sectionSingleSet" based="paraSet" setNo="0">
				<Common>
					<RotaryField type="selection" ref="SelectionLists/ChartRotaryFields" min="Right" max="Left" default="Right" localId="7501" shortText="Rotary field"/>
				</Common>
			</SingleSet>
		</theDSP>
		<Logic_LE1 type="mdm" mdm="logicEquation" installed="true" licenced="true" projected="true" versionDiagram="1" _docGroup="Control" shortText="Logic equation 1" longText="Programmable logic" helpText="A gate of up to four inputs with inverters, a timer with switch-on and switch-off delays and a set/reset latch.">
			<SingleSet type="sectionSingleSet" based="paraSet" setNo="0">
				<Equation shortText="Equation">
					<LogicGate type="selection" ref="SelectionLists/LogicGates" min="and" max="nor" default="and" localId="7601" shortText="Gate function"/>
					<GateInputs shortText="Gate inputs">
						<Gate_In1 type="selection" ref="SelectionLists/LogicSignals" min="none" max="CBF_Trip" default="bi1" localId="7611" shortText="Input 1"/>
						<Gate_In2 type="selection" ref="SelectionLists/LogicSignals" min="none" max="CBF_Trip" default="I1_Trip" localId="7612" shortText="Input 2"/>
						<Gate_In3 type="selection" ref="SelectionLists/LogicSignals" min="none" max="CBF_Trip" default="none" localId="7613" shortText="Input 3"/>
						<Gate_In4 type="selection" ref="SelectionLists/LogicSignals" min="none" max="CBF_Trip" default="none" localId="7614" shortText="Input 4"/>
						<Inverter_In1 type="selection" ref="SelectionLists/FalseTrue" min="false" max="true" default="false" localId="7615" shortText="Input 1 inverted"/>
						<Inverter_In2 type="selection" ref="SelectionLists/FalseTrue" min="false" max="true" default="false" localId="7616" shortText="Input 2 inverted"/>
						<Inverter_In3 type="selection" ref="SelectionLists/FalseTrue" min="false" max="true" default="false" localId="7617" shortText="Input 3 inverted"/>
						<Inverter_In4 type="selection" ref="SelectionLists/FalseTrue" min="false" max="true" default="false" localId="7618" shortText="Input 4 inverted"/>
					</GateInputs>
					<Latch_ResetIn type="selection" ref="SelectionLists/LogicSignals" min="none" max="CBF_Trip" default="none" localId="7621" shortText="Latch reset input"/>
					<Inverter_Latch_ResetIn type="selection" ref="SelectionLists/FalseTrue" min="false" max="true" default="false" localId="7622" shortText="Latch reset input inverted"/>
					<Inverter_Latch_SetIn type="selection" ref="SelectionLists/FalseTrue" min="false" max="true" default="false" localId="7623" shortText="Latch set input inverted"/>
					<TimerDelayON type="float" min="0.00" max="60.00" step="0.01" default="0.10" unitRef="Units/s" localId="7631" shortText="Switch-on delay"/>
					<TimerDelayOFF type="float" min="0.00" max="60.00" step="0.01" default="0.00" unitRef="Units/s" localId="7632" shortText="Switch-off delay"/>
				</Equation>
			</SingleSet>
			<DDIAppInterface type="sectionDDIAppInterface">
				<outEquation>
					<GateOut shortText="LE1 gate output"/>
					<TimerOut shortText="LE1 timer output"/>
					<LatchOut shortText="LE1 latch Q"/>
					<LatchOutInvert shortText="LE1 latch not Q"/>
				</outEquation>
			</DDIAppInterface>
		</Logic_LE1>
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
		<ControlAuthorities type="staticSelectionList">
			<remote shortText="Remote"/>
			<local shortText="Local"/>
		</ControlAuthorities>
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
		<TimeSyncSources type="staticSelectionList">
			<none shortText="None"/>
			<ntp shortText="NTP server"/>
			<irigB shortText="IRIG-B input"/>
			<modbus shortText="Modbus master"/>
		</TimeSyncSources>
		<DisplayLanguages type="staticSelectionList">
			<eng shortText="English"/>
			<deu shortText="German"/>
		</DisplayLanguages>
		<BinaryInputFunctions type="staticSelectionList">
			<none shortText="Not used"/>
			<q0Closed shortText="Q0 closed"/>
			<q0Open shortText="Q0 open"/>
			<q1Closed shortText="Q1 closed"/>
			<q1Open shortText="Q1 open"/>
			<q8Closed shortText="Q8 closed"/>
			<q8Open shortText="Q8 open"/>
			<cbSpringCharged shortText="Breaker spring charged"/>
			<externalTrip shortText="External trip"/>
			<blockI1 shortText="Block I&gt;"/>
			<blockIE shortText="Block IE&gt;"/>
			<blockAR shortText="Block auto-reclose"/>
			<tcsInput shortText="Trip circuit supervision"/>
			<resetLatched shortText="Reset latched outputs"/>
		</BinaryInputFunctions>
		<VoltageConnections type="staticSelectionList">
			<phaseToEarth shortText="Phase to earth"/>
			<phaseToPhase shortText="Phase to phase"/>
		</VoltageConnections>
		<PowerDirections type="staticSelectionList">
			<importPositive shortText="Import positive"/>
			<exportPositive shortText="Export positive"/>
		</PowerDirections>
		<VoltageModes type="staticSelectionList">
			<off shortText="Off"/>
			<undervoltage shortText="Undervoltage"/>
			<overvoltage shortText="Overvoltage"/>
		</VoltageModes>
		<PhaseLogics type="staticSelectionList">
			<anyPhase shortText="Any phase"/>
			<allPhases shortText="All three phases"/>
		</PhaseLogics>
		<NpsCharacteristics type="staticSelectionList">
			<DT shortText="Definite time"/>
			<inverse shortText="Inverse (I2² t = K)"/>
		</NpsCharacteristics>
		<TcsCircuits type="staticSelectionList">
			<one shortText="One trip circuit"/>
			<two shortText="Two trip circuits"/>
		</TcsCircuits>
		<StopBits type="staticSelectionList">
			<one shortText="1"/>
			<two shortText="2"/>
		</StopBits>
		<SampleRates type="staticSelectionList">
			<s16 shortText="16"/>
			<s32 shortText="32"/>
			<s64 shortText="64"/>
		</SampleRates>
		<TrendIntervals type="staticSelectionList">
			<m1 shortText="1 min"/>
			<m5 shortText="5 min"/>
			<m15 shortText="15 min"/>
			<m60 shortText="60 min"/>
		</TrendIntervals>
		<TrendChannelSets type="staticSelectionList">
			<currents shortText="Currents"/>
			<currentsVoltages shortText="Currents and voltages"/>
			<all shortText="Currents, voltages and power"/>
		</TrendChannelSets>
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
		<ChartOcCurves type="staticSelectionList">
			<DEFT shortText="Definite time"/>
			<NINV shortText="IEC normal inverse"/>
			<VINV shortText="IEC very inverse"/>
			<EINV shortText="IEC extremely inverse"/>
			<LINV shortText="IEC long time inverse"/>
			<ANSI_MINV shortText="ANSI moderately inverse"/>
			<ANSI_VINV shortText="ANSI very inverse"/>
			<ANSI_EINV shortText="ANSI extremely inverse"/>
			<RINV shortText="RI inverse"/>
			<RXIDG shortText="Logarithmic inverse (RXIDG)"/>
			<THERM_FLAT shortText="Thermal flat"/>
			<THERM_IT shortText="Thermal I·t"/>
			<THERM_I2T shortText="Thermal I²·t"/>
			<THERM_I4T shortText="Thermal I⁴·t"/>
			<HV shortText="HV fuse"/>
			<FR shortText="FR fuse"/>
			<EF shortText="Tabulated (EF)"/>
		</ChartOcCurves>
		<ChartResetModes type="staticSelectionList">
			<instantaneous shortText="Instantaneous"/>
			<definitely shortText="Definite time"/>
			<exponentially shortText="Inverse time"/>
		</ChartResetModes>
		<ChartMeasuringChannels type="staticSelectionList">
			<calculated shortText="Calculated"/>
			<measured shortText="Measured"/>
			<measuredSensitive shortText="Measured, sensitive"/>
			<W2measuredSensitive shortText="Winding 2, measured, sensitive"/>
		</ChartMeasuringChannels>
		<ChartNpsCurves type="staticSelectionList">
			<DEFT shortText="Definite time"/>
			<INVS shortText="Inverse time"/>
		</ChartNpsCurves>
		<ChartOexCurves type="staticSelectionList">
			<DEFT shortText="Definite time"/>
			<INV_A shortText="Inverse A"/>
			<INV_B shortText="Inverse B"/>
			<INV_C shortText="Inverse C"/>
		</ChartOexCurves>
		<ChartImpedanceShapes type="staticSelectionList">
			<Mho shortText="Mho circle"/>
			<Polygon shortText="Polygon"/>
		</ChartImpedanceShapes>
		<ChartRotaryFields type="staticSelectionList">
			<Right shortText="Clockwise (L1 L2 L3)"/>
			<Left shortText="Anticlockwise (L1 L3 L2)"/>
		</ChartRotaryFields>
		<ChartIRDirections type="staticSelectionList">
			<IR3V0 shortText="Zero-sequence voltage"/>
			<IRIPOL shortText="Polarizing current"/>
			<IRDUAL shortText="Dual"/>
			<IRNEG shortText="Negative sequence"/>
			<IRCOS shortText="cos φ"/>
			<IRSIN shortText="sin φ"/>
		</ChartIRDirections>
		<ChartIXDirections type="staticSelectionList">
			<IX3V0 shortText="Zero-sequence voltage"/>
			<IXDUAL shortText="Dual"/>
			<IXNEG shortText="Negative sequence"/>
			<IXCOS shortText="cos φ"/>
			<IXSIN shortText="sin φ"/>
		</ChartIXDirections>
		<ValuePresentations type="staticSelectionList">
			<Relative shortText="Relative"/>
			<Primary shortText="Primary"/>
			<Secondary shortText="Secondary"/>
		</ValuePresentations>
		<LogicGates type="staticSelectionList">
			<and shortText="AND"/>
			<or shortText="OR"/>
			<nand shortText="NAND"/>
			<nor shortText="NOR"/>
		</LogicGates>
		<LogicSignals type="staticSelectionList">
			<none shortText="Not assigned"/>
			<bi1 shortText="Binary input 1"/>
			<bi2 shortText="Binary input 2"/>
			<bi3 shortText="Binary input 3"/>
			<bi4 shortText="Binary input 4"/>
			<GeneralStart shortText="General start"/>
			<GeneralTrip shortText="General trip"/>
			<I1_Trip shortText="I&gt; trip"/>
			<CBF_Trip shortText="Breaker failure trip"/>
		</LogicSignals>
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
		<MWh shortText="MWh"/>
		<Mvarh shortText="Mvarh"/>
		<h shortText="h"/>
		<kA2s shortText="kA²s"/>
		<OhmPerKm shortText="Ω/km"/>
		<Ohm shortText="Ω"/>
		<deg shortText="°"/>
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
					<NominalFrequency type="entry" entryRef="MDM/Device/General/NominalFrequency"/>
					<TemperatureUnit type="entry" entryRef="MDM/Device/General/TemperatureUnit"/>
					<ActiveSet type="entry" entryRef="MDM/Device/General/ActiveSet"/>
					<RearPortProtocol type="entry" entryRef="MDM/Device/General/RearPortProtocol"/>
					<LineLength type="entry" entryRef="MDM/Device/General/LineLength"/>
				</General>
				<Identity type="entryList" mode="parameter" shortText="Device identity">
					<SerialNumber type="entry" entryRef="MDM/Device/Identity/SerialNumber"/>
					<FirmwareVersion type="entry" entryRef="MDM/Device/Identity/FirmwareVersion"/>
					<HardwareVersion type="entry" entryRef="MDM/Device/Identity/HardwareVersion"/>
				</Identity>
				<Transformers type="entryList" mode="parameter" shortText="Instrument transformers">
					<CT_Primary type="entry" entryRef="MDM/Device/Transformers/CT_Primary"/>
					<CT_Secondary type="entry" entryRef="MDM/Device/Transformers/CT_Secondary"/>
					<CTE_Primary type="entry" entryRef="MDM/Device/Transformers/CTE_Primary"/>
					<VT_Primary type="entry" entryRef="MDM/Device/Transformers/VT_Primary"/>
					<VT_Secondary type="entry" entryRef="MDM/Device/Transformers/VT_Secondary"/>
				</Transformers>
				<Clock type="entryList" mode="parameter" shortText="Date and time">
					<TimeSyncSource type="entry" entryRef="MDM/Device/Clock/TimeSyncSource"/>
					<NtpServer1 type="entry" entryRef="MDM/Device/Clock/NtpServer1"/>
					<NtpServer2 type="entry" entryRef="MDM/Device/Clock/NtpServer2"/>
					<NtpPollInterval type="entry" entryRef="MDM/Device/Clock/NtpPollInterval"/>
					<UtcOffset type="entry" entryRef="MDM/Device/Clock/UtcOffset"/>
					<DaylightSaving type="entry" entryRef="MDM/Device/Clock/DaylightSaving"/>
				</Clock>
				<Panel type="entryList" mode="parameter" shortText="Front panel">
					<DisplayLanguage type="entry" entryRef="MDM/Device/Panel/DisplayLanguage"/>
					<DisplayContrast type="entry" entryRef="MDM/Device/Panel/DisplayContrast"/>
					<BacklightTimeout type="entry" entryRef="MDM/Device/Panel/BacklightTimeout"/>
					<MenuTimeout type="entry" entryRef="MDM/Device/Panel/MenuTimeout"/>
					<FaultDisplayAutoReset type="entry" entryRef="MDM/Device/Panel/FaultDisplayAutoReset"/>
				</Panel>
				<DeviceType type="folder" mode="typeCode" shortText="Device type">
					<TypeCode type="folder" shortText="Type code">
						<Positions type="entryList" mode="parameter" shortText="Type code positions">
							<TC_Housing type="entry" entryRef="MDM/Device/TypeCode/TC_Housing"/>
							<TC_CurrentInputs type="entry" entryRef="MDM/Device/TypeCode/TC_CurrentInputs"/>
							<TC_VoltageInputs type="entry" entryRef="MDM/Device/TypeCode/TC_VoltageInputs"/>
							<TC_BinaryIO type="entry" entryRef="MDM/Device/TypeCode/TC_BinaryIO"/>
							<TC_ArcSensors type="entry" entryRef="MDM/Device/TypeCode/TC_ArcSensors"/>
							<TC_Communication type="entry" entryRef="MDM/Device/TypeCode/TC_Communication"/>
						</Positions>
					</TypeCode>
				</DeviceType>
				<ProjectEngineering type="entryList" mode="parameter" style="projectEngineering" shortText="Project engineering" longText="Single-line page and projected functions">
					<SinglelinePage type="slvpEntry" entryRef="MDM/Device/Project/SinglelinePage"/>
					<F_Stages type="entry" entryRef="MDM/Prot_F/Project/F_Stages"/>
				</ProjectEngineering>
				<Commands type="entryList" mode="parameter" shortText="Commands">
					<ResetLatched type="entry" entryRef="MDM/Device/Commands/ResetLatched"/>
					<ControlAuthority type="entry" entryRef="MDM/Device/Commands/ControlAuthority"/>
					<LedTest type="entry" entryRef="MDM/Device/Commands/LedTest" style="pushButton"/>
				</Commands>
				<SetClock type="viewObject" style="dateTime" shortText="Set device clock"/>
				<Password type="viewObject" style="passWord" shortText="Change password"/>
			</DeviceSettings>
			<Routing type="folder" style="systemParameter" shortText="Signal routing">
				<BinaryInputs type="entryList" mode="parameter" shortText="Binary inputs">
					<BI1_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI1_Function"/>
					<BI1_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI1_Debounce"/>
					<BI1_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI1_Inverted"/>
					<BI2_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI2_Function"/>
					<BI2_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI2_Debounce"/>
					<BI2_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI2_Inverted"/>
					<BI3_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI3_Function"/>
					<BI3_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI3_Debounce"/>
					<BI3_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI3_Inverted"/>
					<BI4_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI4_Function"/>
					<BI4_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI4_Debounce"/>
					<BI4_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI4_Inverted"/>
					<BI5_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI5_Function"/>
					<BI5_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI5_Debounce"/>
					<BI5_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI5_Inverted"/>
					<BI6_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI6_Function"/>
					<BI6_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI6_Debounce"/>
					<BI6_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI6_Inverted"/>
					<BI7_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI7_Function"/>
					<BI7_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI7_Debounce"/>
					<BI7_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI7_Inverted"/>
					<BI8_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI8_Function"/>
					<BI8_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI8_Debounce"/>
					<BI8_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI8_Inverted"/>
					<BI9_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI9_Function"/>
					<BI9_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI9_Debounce"/>
					<BI9_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI9_Inverted"/>
					<BI10_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI10_Function"/>
					<BI10_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI10_Debounce"/>
					<BI10_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI10_Inverted"/>
					<BI11_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI11_Function"/>
					<BI11_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI11_Debounce"/>
					<BI11_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI11_Inverted"/>
					<BI12_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI12_Function"/>
					<BI12_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI12_Debounce"/>
					<BI12_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI12_Inverted"/>
					<BI13_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI13_Function"/>
					<BI13_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI13_Debounce"/>
					<BI13_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI13_Inverted"/>
					<BI14_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI14_Function"/>
					<BI14_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI14_Debounce"/>
					<BI14_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI14_Inverted"/>
					<BI15_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI15_Function"/>
					<BI15_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI15_Debounce"/>
					<BI15_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI15_Inverted"/>
					<BI16_Function type="entry" entryRef="MDM/Device/BinaryInputs/BI16_Function"/>
					<BI16_Debounce type="entry" entryRef="MDM/Device/BinaryInputs/BI16_Debounce"/>
					<BI16_Inverted type="entry" entryRef="MDM/Device/BinaryInputs/BI16_Inverted"/>
				</BinaryInputs>
				<OutputRelays type="entryList" mode="parameter" shortText="Output relays">
					<K1_Source type="entry" entryRef="MDM/Device/Routing/K1_Source"/>
					<K2_Source type="entry" entryRef="MDM/Device/Routing/K2_Source"/>
					<K3_Source type="entry" entryRef="MDM/Device/Routing/K3_Source"/>
					<K4_Source type="entry" entryRef="MDM/Device/Routing/K4_Source"/>
					<K5_Source type="entry" entryRef="MDM/Device/Routing/K5_Source"/>
					<K6_Source type="entry" entryRef="MDM/Device/Routing/K6_Source"/>
					<K_Latched type="entry" entryRef="MDM/Device/Routing/K_Latched"/>
				</OutputRelays>
				<LEDs type="entryList" mode="parameter" shortText="LEDs">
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
				<OutputStates type="entryList" mode="appState" shortText="Output states">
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
			<Measurement type="folder" style="operatingData" textRef="MDM/Meas">
				<MeasSettings type="entryList" mode="parameter" shortText="Measurement settings">
					<FreqDeadband type="entry" entryRef="MDM/Meas/Settings/FreqDeadband"/>
					<CurrentDeadband type="entry" entryRef="MDM/Meas/Settings/CurrentDeadband"/>
					<DemandInterval type="entry" entryRef="MDM/Meas/Settings/DemandInterval"/>
					<VoltageMeasurement type="entry" entryRef="MDM/Meas/Settings/VoltageMeasurement"/>
					<PowerDirection type="entry" entryRef="MDM/Meas/Settings/PowerDirection"/>
				</MeasSettings>
				<Currents type="entryList" mode="parameter" shortText="Currents">
					<IL1 type="entry" entryRef="MDM/Meas/Values/IL1"/>
					<IL2 type="entry" entryRef="MDM/Meas/Values/IL2"/>
					<IL3 type="entry" entryRef="MDM/Meas/Values/IL3"/>
					<IE type="entry" entryRef="MDM/Meas/Values/IE"/>
					<IL_Demand type="entry" entryRef="MDM/Meas/Values/IL_Demand"/>
					<I2 type="entry" entryRef="MDM/Meas/Values/I2"/>
					<IL1_MaxDemand type="entry" entryRef="MDM/Meas/Values/IL1_MaxDemand"/>
					<IL2_MaxDemand type="entry" entryRef="MDM/Meas/Values/IL2_MaxDemand"/>
					<IL3_MaxDemand type="entry" entryRef="MDM/Meas/Values/IL3_MaxDemand"/>
				</Currents>
				<Voltages type="entryList" mode="parameter" shortText="Voltages and frequency">
					<UL1 type="entry" entryRef="MDM/Meas/Values/UL1"/>
					<UL2 type="entry" entryRef="MDM/Meas/Values/UL2"/>
					<UL3 type="entry" entryRef="MDM/Meas/Values/UL3"/>
					<U12 type="entry" entryRef="MDM/Meas/Values/U12"/>
					<U23 type="entry" entryRef="MDM/Meas/Values/U23"/>
					<U31 type="entry" entryRef="MDM/Meas/Values/U31"/>
					<U0 type="entry" entryRef="MDM/Meas/Values/U0"/>
					<U2 type="entry" entryRef="MDM/Meas/Values/U2"/>
					<Frequency type="entry" entryRef="MDM/Meas/Values/Frequency"/>
				</Voltages>
				<Power type="entryList" mode="parameter" shortText="Power">
					<P type="entry" entryRef="MDM/Meas/Values/P"/>
					<Q type="entry" entryRef="MDM/Meas/Values/Q"/>
					<S type="entry" entryRef="MDM/Meas/Values/S"/>
					<PowerFactor type="entry" entryRef="MDM/Meas/Values/PowerFactor"/>
				</Power>
				<Energy type="entryList" mode="parameter" shortText="Energy counters">
					<Wp_Import type="entry" entryRef="MDM/Meas/Values/Wp_Import"/>
					<Wp_Export type="entry" entryRef="MDM/Meas/Values/Wp_Export"/>
					<Wq_Import type="entry" entryRef="MDM/Meas/Values/Wq_Import"/>
					<Wq_Export type="entry" entryRef="MDM/Meas/Values/Wq_Export"/>
					<OperatingHours type="entry" entryRef="MDM/Meas/Values/OperatingHours"/>
				</Energy>
				<FaultLocation type="entryList" mode="parameter" textRef="MDM/Fn_FL">
					<FL_Distance type="entry" entryRef="MDM/Fn_FL/Values/FL_Distance"/>
					<FL_FaultLoop type="entry" entryRef="MDM/Fn_FL/Values/FL_FaultLoop"/>
				</FaultLocation>
				<Thermal type="entryList" mode="parameter" shortText="Temperatures and thermal level">
					<Theta_Level type="entry" entryRef="MDM/Prot_Theta/Values/Theta_Level"/>
					<Theta_TimeToTrip type="entry" entryRef="MDM/Prot_Theta/Values/Theta_TimeToTrip"/>
					<RTD1_Temperature type="entry" entryRef="MDM/Sup_RTD/Values/RTD1_Temperature"/>
					<RTD2_Temperature type="entry" entryRef="MDM/Sup_RTD/Values/RTD2_Temperature"/>
					<RTD3_Temperature type="entry" entryRef="MDM/Sup_RTD/Values/RTD3_Temperature"/>
					<RTD4_Temperature type="entry" entryRef="MDM/Sup_RTD/Values/RTD4_Temperature"/>
				</Thermal>
				<Ammeter type="diagram" diagramStyle="diagramAmmeter" _link="HMI/Menu/Measurement/Demand" shortText="Ammeter with drag pointer">
					<values type="diaStruct">
						<Iavg type="entry" entryRef="MDM/Meas/Values/Iavg"/>
						<Imax type="entry" entryRef="MDM/Meas/Values/Imax" timeRef="MDM/Meas/Values/Imax_Time"/>
						<Iavg_invalid type="entry" entryRef="MDM/Meas/Values/Iavg_invalid"/>
					</values>
				</Ammeter>
				<Demand type="entryList" mode="parameter" _link="HMI/Menu/Measurement/Ammeter" shortText="Average current">
					<Iavg type="entry" entryRef="MDM/Meas/Values/Iavg"/>
					<Imax type="entry" entryRef="MDM/Meas/Values/Imax" timeRef="MDM/Meas/Values/Imax_Time"/>
					<Iavg_invalid type="entry" entryRef="MDM/Meas/Values/Iavg_invalid"/>
				</Demand>
				<Vector type="diagram" diagramStyle="diagramVector_IA" _link="HMI/Menu/Measurement/Phases" shortText="Phase vectors">
					<L1 type="diaStruct">
						<IA1L1 type="entry" entryRef="MDM/Meas/Values/IA1L1"/>
						<IA1L1phi type="entry" entryRef="MDM/Meas/Values/IA1L1phi"/>
					</L1>
					<L2 type="diaStruct">
						<IA1L2 type="entry" entryRef="MDM/Meas/Values/IA1L2"/>
						<IA1L2phi type="entry" entryRef="MDM/Meas/Values/IA1L2phi"/>
					</L2>
					<L3 type="diaStruct">
						<IA1L3 type="entry" entryRef="MDM/Meas/Values/IA1L3"/>
						<IA1L3phi type="entry" entryRef="MDM/Meas/Values/IA1L3phi"/>
					</L3>
				</Vector>
				<Phases type="entryList" mode="parameter" _link="HMI/Menu/Measurement/Vector" shortText="Phase currents and angles">
					<IA1L1 type="entry" entryRef="MDM/Meas/Values/IA1L1"/>
					<IA1L1phi type="entry" entryRef="MDM/Meas/Values/IA1L1phi"/>
					<IA1L2 type="entry" entryRef="MDM/Meas/Values/IA1L2"/>
					<IA1L2phi type="entry" entryRef="MDM/Meas/Values/IA1L2phi"/>
					<IA1L3 type="entry" entryRef="MDM/Meas/Values/IA1L3"/>
					<IA1L3phi type="entry" entryRef="MDM/Meas/Values/IA1L3phi"/>
				</Phases>
				<LCH type="diagram" diagramStyle="diagramLCH" _link="HMI/Menu/Measurement/Load" shortText="Load histogram">
					<values type="diaStruct">
						<h_00 type="entry" entryRef="MDM/Meas/Values/h_00"/>
						<h_40 type="entry" entryRef="MDM/Meas/Values/h_40"/>
						<h_50 type="entry" entryRef="MDM/Meas/Values/h_50"/>
						<h_60 type="entry" entryRef="MDM/Meas/Values/h_60"/>
						<h_70 type="entry" entryRef="MDM/Meas/Values/h_70"/>
						<h_80 type="entry" entryRef="MDM/Meas/Values/h_80"/>
						<h_90 type="entry" entryRef="MDM/Meas/Values/h_90"/>
						<h_100 type="entry" entryRef="MDM/Meas/Values/h_100"/>
						<h_110 type="entry" entryRef="MDM/Meas/Values/h_110"/>
						<h_120 type="entry" entryRef="MDM/Meas/Values/h_120"/>
					</values>
				</LCH>
				<Load type="entryList" mode="parameter" _link="HMI/Menu/Measurement/LCH" shortText="Load bands">
					<h_00 type="entry" entryRef="MDM/Meas/Values/h_00"/>
					<h_40 type="entry" entryRef="MDM/Meas/Values/h_40"/>
					<h_50 type="entry" entryRef="MDM/Meas/Values/h_50"/>
					<h_60 type="entry" entryRef="MDM/Meas/Values/h_60"/>
					<h_70 type="entry" entryRef="MDM/Meas/Values/h_70"/>
					<h_80 type="entry" entryRef="MDM/Meas/Values/h_80"/>
					<h_90 type="entry" entryRef="MDM/Meas/Values/h_90"/>
					<h_100 type="entry" entryRef="MDM/Meas/Values/h_100"/>
					<h_110 type="entry" entryRef="MDM/Meas/Values/h_110"/>
					<h_120 type="entry" entryRef="MDM/Meas/Values/h_120"/>
				</Load>
				<LastFaultLink type="viewObject" _link="HMI/Menu/Recorder/LastFault" shortText="Last fault"/>
			</Measurement>
			<Protection type="folder" style="protectionParameter" textStyle="moduleOverview" shortText="Protection" longText="Protection functions and parameter sets">
				<Common type="folder" shortText="Settings common to all sets">
					<Prot_I1 type="entryList" mode="parameter" textRef="MDM/Prot_I1">
						<I1_LocalSet1 type="entry" entryRef="MDM/Prot_I1/Adaptive/I1_LocalSet1"/>
						<I1_LocalSet2 type="entry" entryRef="MDM/Prot_I1/Adaptive/I1_LocalSet2"/>
					</Prot_I1>
					<Prot_CBF type="entryList" mode="parameter" textRef="MDM/Prot_CBF">
						<CBF_Mode type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_Mode"/>
						<CBF_Delay type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_Delay"/>
						<CBF_CurrentThreshold type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_CurrentThreshold"/>
						<CBF_Retrip type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_Retrip"/>
						<CBF_RetripDelay type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_RetripDelay"/>
						<CBF_StartByBI type="entry" entryRef="MDM/Prot_CBF/Settings/CBF_StartByBI"/>
					</Prot_CBF>
					<Prot_F type="entryList" mode="parameter" textRef="MDM/Prot_F">
						<F_Stages type="entry" entryRef="MDM/Prot_F/Project/F_Stages"/>
					</Prot_F>
					<Sup_RTD type="entryList" mode="parameter" textRef="MDM/Sup_RTD">
						<RTD1_Type type="entry" entryRef="MDM/Sup_RTD/Settings/RTD1_Type"/>
						<RTD1_Alarm type="entry" entryRef="MDM/Sup_RTD/Settings/RTD1_Alarm"/>
						<RTD1_Trip type="entry" entryRef="MDM/Sup_RTD/Settings/RTD1_Trip"/>
						<RTD2_Type type="entry" entryRef="MDM/Sup_RTD/Settings/RTD2_Type"/>
						<RTD2_Alarm type="entry" entryRef="MDM/Sup_RTD/Settings/RTD2_Alarm"/>
						<RTD2_Trip type="entry" entryRef="MDM/Sup_RTD/Settings/RTD2_Trip"/>
						<RTD3_Type type="entry" entryRef="MDM/Sup_RTD/Settings/RTD3_Type"/>
						<RTD3_Alarm type="entry" entryRef="MDM/Sup_RTD/Settings/RTD3_Alarm"/>
						<RTD3_Trip type="entry" entryRef="MDM/Sup_RTD/Settings/RTD3_Trip"/>
						<RTD4_Type type="entry" entryRef="MDM/Sup_RTD/Settings/RTD4_Type"/>
						<RTD4_Alarm type="entry" entryRef="MDM/Sup_RTD/Settings/RTD4_Alarm"/>
						<RTD4_Trip type="entry" entryRef="MDM/Sup_RTD/Settings/RTD4_Trip"/>
					</Sup_RTD>
					<Sup_TCS type="entryList" mode="parameter" textRef="MDM/Sup_TCS">
						<TCS_Mode type="entry" entryRef="MDM/Sup_TCS/Settings/TCS_Mode"/>
						<TCS_Circuits type="entry" entryRef="MDM/Sup_TCS/Settings/TCS_Circuits"/>
						<TCS_Delay type="entry" entryRef="MDM/Sup_TCS/Settings/TCS_Delay"/>
					</Sup_TCS>
					<Sup_CBM type="entryList" mode="parameter" textRef="MDM/Sup_CBM">
						<CBM_Mode type="entry" entryRef="MDM/Sup_CBM/Settings/CBM_Mode"/>
						<CBM_OperationsAlarm type="entry" entryRef="MDM/Sup_CBM/Settings/CBM_OperationsAlarm"/>
						<CBM_SumI2tAlarm type="entry" entryRef="MDM/Sup_CBM/Settings/CBM_SumI2tAlarm"/>
						<CBM_Exponent type="entry" entryRef="MDM/Sup_CBM/Settings/CBM_Exponent"/>
					</Sup_CBM>
					<Fn_FL type="entryList" mode="parameter" textRef="MDM/Fn_FL">
						<FL_Mode type="entry" entryRef="MDM/Fn_FL/Settings/FL_Mode"/>
						<FL_ReactancePerKm type="entry" entryRef="MDM/Fn_FL/Settings/FL_ReactancePerKm"/>
						<FL_ResistancePerKm type="entry" entryRef="MDM/Fn_FL/Settings/FL_ResistancePerKm"/>
						<FL_EarthFactor type="entry" entryRef="MDM/Fn_FL/Settings/FL_EarthFactor"/>
					</Fn_FL>
				</Common>
				<Set1 type="folder" setNo="1" shortText="Parameter set 1">
					<Prot_I1 type="entryList" mode="parameter" textRef="MDM/Prot_I1">
						<I1_Mode type="entry" entryRef="MDM/Prot_I1/Set/I1_Mode"/>
						<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup"/>
						<I1_Char type="entry" entryRef="MDM/Prot_I1/Set/I1_Char"/>
						<I1_TMS type="entry" entryRef="MDM/Prot_I1/Set/I1_TMS"/>
						<I1_Delay type="entry" entryRef="MDM/Prot_I1/Set/I1_Delay"/>
						<I1_Reset type="entry" entryRef="MDM/Prot_I1/Set/I1_Reset"/>
						<I1_Direction type="entry" entryRef="MDM/Prot_I1/Set/I1_Direction"/>
						<I1_InrushBlock type="entry" entryRef="MDM/Prot_I1/Set/I1_InrushBlock"/>
					</Prot_I1>
					<Prot_I2 type="entryList" mode="parameter" textRef="MDM/Prot_I2">
						<I2_Mode type="entry" entryRef="MDM/Prot_I2/Set/I2_Mode"/>
						<I2_Pickup type="entry" entryRef="MDM/Prot_I2/Set/I2_Pickup"/>
						<I2_Char type="entry" entryRef="MDM/Prot_I2/Set/I2_Char"/>
						<I2_Delay type="entry" entryRef="MDM/Prot_I2/Set/I2_Delay"/>
						<I2_Direction type="entry" entryRef="MDM/Prot_I2/Set/I2_Direction"/>
					</Prot_I2>
					<Prot_IE type="entryList" mode="parameter" textRef="MDM/Prot_IE">
						<IE_Mode type="entry" entryRef="MDM/Prot_IE/Set/IE_Mode"/>
						<IE_Pickup type="entry" entryRef="MDM/Prot_IE/Set/IE_Pickup"/>
						<IE_Char type="entry" entryRef="MDM/Prot_IE/Set/IE_Char"/>
						<IE_TMS type="entry" entryRef="MDM/Prot_IE/Set/IE_TMS"/>
						<IE_Delay type="entry" entryRef="MDM/Prot_IE/Set/IE_Delay"/>
						<IE_Source type="entry" entryRef="MDM/Prot_IE/Set/IE_Source"/>
						<IE_Direction type="entry" entryRef="MDM/Prot_IE/Set/IE_Direction"/>
						<IE_InrushBlock type="entry" entryRef="MDM/Prot_IE/Set/IE_InrushBlock"/>
					</Prot_IE>
					<Prot_Theta type="entryList" mode="parameter" textRef="MDM/Prot_Theta">
						<Theta_Mode type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Mode"/>
						<Theta_Ib type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ib"/>
						<Theta_TimeConstant type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TimeConstant"/>
						<Theta_AlarmLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AlarmLevel"/>
						<Theta_TripLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TripLevel"/>
						<Theta_AmbientSource type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AmbientSource"/>
						<Theta_Ambient type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ambient"/>
					</Prot_Theta>
					<Ctrl_AR type="entryList" mode="parameter" textRef="MDM/Ctrl_AR">
						<AR_Mode type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Mode"/>
						<AR_Shots type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Shots"/>
						<AR_DeadTime1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime1"/>
						<AR_DeadTime2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime2"/>
						<AR_DeadTime3 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime3"/>
						<AR_DeadTime4 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime4"/>
						<AR_ReclaimTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_ReclaimTime"/>
						<AR_StartByI1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI1" style="list"/>
						<AR_StartByIE type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByIE" style="list"/>
						<AR_StartByI2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI2" style="list"/>
						<AR_BlockTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_BlockTime"/>
					</Ctrl_AR>
					<Prot_F type="entryList" mode="parameter" textRef="MDM/Prot_F">
						<F1_Mode type="entry" entryRef="MDM/Prot_F/Set/F1_Mode"/>
						<F1_Pickup type="entry" entryRef="MDM/Prot_F/Set/F1_Pickup"/>
						<F1_Delay type="entry" entryRef="MDM/Prot_F/Set/F1_Delay"/>
						<F2_Mode type="entry" entryRef="MDM/Prot_F/Set/F2_Mode"/>
						<F2_Pickup type="entry" entryRef="MDM/Prot_F/Set/F2_Pickup"/>
						<F2_Delay type="entry" entryRef="MDM/Prot_F/Set/F2_Delay"/>
					</Prot_F>
					<Prot_ARC type="entryList" mode="parameter" textRef="MDM/Prot_ARC">
						<ARC_Mode type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Mode"/>
						<ARC_CurrentThreshold type="entry" entryRef="MDM/Prot_ARC/Set/ARC_CurrentThreshold"/>
						<ARC_Sensors type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Sensors"/>
					</Prot_ARC>
					<Prot_U type="entryList" mode="parameter" textRef="MDM/Prot_U">
						<U1_Mode type="entry" entryRef="MDM/Prot_U/Set/U1_Mode"/>
						<U1_Pickup type="entry" entryRef="MDM/Prot_U/Set/U1_Pickup"/>
						<U1_Delay type="entry" entryRef="MDM/Prot_U/Set/U1_Delay"/>
						<U2_Mode type="entry" entryRef="MDM/Prot_U/Set/U2_Mode"/>
						<U2_Pickup type="entry" entryRef="MDM/Prot_U/Set/U2_Pickup"/>
						<U2_Delay type="entry" entryRef="MDM/Prot_U/Set/U2_Delay"/>
						<U_Hysteresis type="entry" entryRef="MDM/Prot_U/Set/U_Hysteresis"/>
						<U_PhaseLogic type="entry" entryRef="MDM/Prot_U/Set/U_PhaseLogic"/>
					</Prot_U>
					<Prot_NPS type="entryList" mode="parameter" textRef="MDM/Prot_NPS">
						<NPS_Mode type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Mode"/>
						<NPS_Pickup type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Pickup"/>
						<NPS_Char type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Char"/>
						<NPS_K type="entry" entryRef="MDM/Prot_NPS/Set/NPS_K"/>
						<NPS_Delay type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Delay"/>
					</Prot_NPS>
					<Functions type="entryList" mode="parameter" viewExtension="withModuleNode" shortText="Function overview">
						<I1_Mode type="entry" entryRef="MDM/Prot_I1/Set/I1_Mode"/>
						<I2_Mode type="entry" entryRef="MDM/Prot_I2/Set/I2_Mode"/>
						<IE_Mode type="entry" entryRef="MDM/Prot_IE/Set/IE_Mode"/>
						<Theta_Mode type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Mode"/>
						<F1_Mode type="entry" entryRef="MDM/Prot_F/Set/F1_Mode"/>
						<ARC_Mode type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Mode"/>
						<U1_Mode type="entry" entryRef="MDM/Prot_U/Set/U1_Mode"/>
						<U2_Mode type="entry" entryRef="MDM/Prot_U/Set/U2_Mode"/>
						<NPS_Mode type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Mode"/>
					</Functions>
				</Set1>
				<Set2 type="folder" setNo="2" shortText="Parameter set 2">
					<Prot_I1 type="entryList" mode="parameter" textRef="MDM/Prot_I1">
						<I1_Mode type="entry" entryRef="MDM/Prot_I1/Set/I1_Mode"/>
						<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup"/>
						<I1_Char type="entry" entryRef="MDM/Prot_I1/Set/I1_Char"/>
						<I1_TMS type="entry" entryRef="MDM/Prot_I1/Set/I1_TMS"/>
						<I1_Delay type="entry" entryRef="MDM/Prot_I1/Set/I1_Delay"/>
						<I1_Reset type="entry" entryRef="MDM/Prot_I1/Set/I1_Reset"/>
						<I1_Direction type="entry" entryRef="MDM/Prot_I1/Set/I1_Direction"/>
						<I1_InrushBlock type="entry" entryRef="MDM/Prot_I1/Set/I1_InrushBlock"/>
					</Prot_I1>
					<Prot_I2 type="entryList" mode="parameter" textRef="MDM/Prot_I2">
						<I2_Mode type="entry" entryRef="MDM/Prot_I2/Set/I2_Mode"/>
						<I2_Pickup type="entry" entryRef="MDM/Prot_I2/Set/I2_Pickup"/>
						<I2_Char type="entry" entryRef="MDM/Prot_I2/Set/I2_Char"/>
						<I2_Delay type="entry" entryRef="MDM/Prot_I2/Set/I2_Delay"/>
						<I2_Direction type="entry" entryRef="MDM/Prot_I2/Set/I2_Direction"/>
					</Prot_I2>
					<Prot_IE type="entryList" mode="parameter" textRef="MDM/Prot_IE">
						<IE_Mode type="entry" entryRef="MDM/Prot_IE/Set/IE_Mode"/>
						<IE_Pickup type="entry" entryRef="MDM/Prot_IE/Set/IE_Pickup"/>
						<IE_Char type="entry" entryRef="MDM/Prot_IE/Set/IE_Char"/>
						<IE_TMS type="entry" entryRef="MDM/Prot_IE/Set/IE_TMS"/>
						<IE_Delay type="entry" entryRef="MDM/Prot_IE/Set/IE_Delay"/>
						<IE_Source type="entry" entryRef="MDM/Prot_IE/Set/IE_Source"/>
						<IE_Direction type="entry" entryRef="MDM/Prot_IE/Set/IE_Direction"/>
						<IE_InrushBlock type="entry" entryRef="MDM/Prot_IE/Set/IE_InrushBlock"/>
					</Prot_IE>
					<Prot_Theta type="entryList" mode="parameter" textRef="MDM/Prot_Theta">
						<Theta_Mode type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Mode"/>
						<Theta_Ib type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ib"/>
						<Theta_TimeConstant type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TimeConstant"/>
						<Theta_AlarmLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AlarmLevel"/>
						<Theta_TripLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TripLevel"/>
						<Theta_AmbientSource type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AmbientSource"/>
						<Theta_Ambient type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ambient"/>
					</Prot_Theta>
					<Ctrl_AR type="entryList" mode="parameter" textRef="MDM/Ctrl_AR">
						<AR_Mode type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Mode"/>
						<AR_Shots type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Shots"/>
						<AR_DeadTime1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime1"/>
						<AR_DeadTime2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime2"/>
						<AR_DeadTime3 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime3"/>
						<AR_DeadTime4 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime4"/>
						<AR_ReclaimTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_ReclaimTime"/>
						<AR_StartByI1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI1" style="list"/>
						<AR_StartByIE type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByIE" style="list"/>
						<AR_StartByI2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI2" style="list"/>
						<AR_BlockTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_BlockTime"/>
					</Ctrl_AR>
					<Prot_F type="entryList" mode="parameter" textRef="MDM/Prot_F">
						<F1_Mode type="entry" entryRef="MDM/Prot_F/Set/F1_Mode"/>
						<F1_Pickup type="entry" entryRef="MDM/Prot_F/Set/F1_Pickup"/>
						<F1_Delay type="entry" entryRef="MDM/Prot_F/Set/F1_Delay"/>
						<F2_Mode type="entry" entryRef="MDM/Prot_F/Set/F2_Mode"/>
						<F2_Pickup type="entry" entryRef="MDM/Prot_F/Set/F2_Pickup"/>
						<F2_Delay type="entry" entryRef="MDM/Prot_F/Set/F2_Delay"/>
					</Prot_F>
					<Prot_ARC type="entryList" mode="parameter" textRef="MDM/Prot_ARC">
						<ARC_Mode type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Mode"/>
						<ARC_CurrentThreshold type="entry" entryRef="MDM/Prot_ARC/Set/ARC_CurrentThreshold"/>
						<ARC_Sensors type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Sensors"/>
					</Prot_ARC>
					<Prot_U type="entryList" mode="parameter" textRef="MDM/Prot_U">
						<U1_Mode type="entry" entryRef="MDM/Prot_U/Set/U1_Mode"/>
						<U1_Pickup type="entry" entryRef="MDM/Prot_U/Set/U1_Pickup"/>
						<U1_Delay type="entry" entryRef="MDM/Prot_U/Set/U1_Delay"/>
						<U2_Mode type="entry" entryRef="MDM/Prot_U/Set/U2_Mode"/>
						<U2_Pickup type="entry" entryRef="MDM/Prot_U/Set/U2_Pickup"/>
						<U2_Delay type="entry" entryRef="MDM/Prot_U/Set/U2_Delay"/>
						<U_Hysteresis type="entry" entryRef="MDM/Prot_U/Set/U_Hysteresis"/>
						<U_PhaseLogic type="entry" entryRef="MDM/Prot_U/Set/U_PhaseLogic"/>
					</Prot_U>
					<Prot_NPS type="entryList" mode="parameter" textRef="MDM/Prot_NPS">
						<NPS_Mode type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Mode"/>
						<NPS_Pickup type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Pickup"/>
						<NPS_Char type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Char"/>
						<NPS_K type="entry" entryRef="MDM/Prot_NPS/Set/NPS_K"/>
						<NPS_Delay type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Delay"/>
					</Prot_NPS>
				</Set2>
				<Set3 type="folder" setNo="3" shortText="Parameter set 3">
					<Prot_I1 type="entryList" mode="parameter" textRef="MDM/Prot_I1">
						<I1_Mode type="entry" entryRef="MDM/Prot_I1/Set/I1_Mode"/>
						<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup"/>
						<I1_Char type="entry" entryRef="MDM/Prot_I1/Set/I1_Char"/>
						<I1_TMS type="entry" entryRef="MDM/Prot_I1/Set/I1_TMS"/>
						<I1_Delay type="entry" entryRef="MDM/Prot_I1/Set/I1_Delay"/>
						<I1_Reset type="entry" entryRef="MDM/Prot_I1/Set/I1_Reset"/>
						<I1_Direction type="entry" entryRef="MDM/Prot_I1/Set/I1_Direction"/>
						<I1_InrushBlock type="entry" entryRef="MDM/Prot_I1/Set/I1_InrushBlock"/>
					</Prot_I1>
					<Prot_I2 type="entryList" mode="parameter" textRef="MDM/Prot_I2">
						<I2_Mode type="entry" entryRef="MDM/Prot_I2/Set/I2_Mode"/>
						<I2_Pickup type="entry" entryRef="MDM/Prot_I2/Set/I2_Pickup"/>
						<I2_Char type="entry" entryRef="MDM/Prot_I2/Set/I2_Char"/>
						<I2_Delay type="entry" entryRef="MDM/Prot_I2/Set/I2_Delay"/>
						<I2_Direction type="entry" entryRef="MDM/Prot_I2/Set/I2_Direction"/>
					</Prot_I2>
					<Prot_IE type="entryList" mode="parameter" textRef="MDM/Prot_IE">
						<IE_Mode type="entry" entryRef="MDM/Prot_IE/Set/IE_Mode"/>
						<IE_Pickup type="entry" entryRef="MDM/Prot_IE/Set/IE_Pickup"/>
						<IE_Char type="entry" entryRef="MDM/Prot_IE/Set/IE_Char"/>
						<IE_TMS type="entry" entryRef="MDM/Prot_IE/Set/IE_TMS"/>
						<IE_Delay type="entry" entryRef="MDM/Prot_IE/Set/IE_Delay"/>
						<IE_Source type="entry" entryRef="MDM/Prot_IE/Set/IE_Source"/>
						<IE_Direction type="entry" entryRef="MDM/Prot_IE/Set/IE_Direction"/>
						<IE_InrushBlock type="entry" entryRef="MDM/Prot_IE/Set/IE_InrushBlock"/>
					</Prot_IE>
					<Prot_Theta type="entryList" mode="parameter" textRef="MDM/Prot_Theta">
						<Theta_Mode type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Mode"/>
						<Theta_Ib type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ib"/>
						<Theta_TimeConstant type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TimeConstant"/>
						<Theta_AlarmLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AlarmLevel"/>
						<Theta_TripLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TripLevel"/>
						<Theta_AmbientSource type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AmbientSource"/>
						<Theta_Ambient type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ambient"/>
					</Prot_Theta>
					<Ctrl_AR type="entryList" mode="parameter" textRef="MDM/Ctrl_AR">
						<AR_Mode type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Mode"/>
						<AR_Shots type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Shots"/>
						<AR_DeadTime1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime1"/>
						<AR_DeadTime2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime2"/>
						<AR_DeadTime3 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime3"/>
						<AR_DeadTime4 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime4"/>
						<AR_ReclaimTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_ReclaimTime"/>
						<AR_StartByI1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI1" style="list"/>
						<AR_StartByIE type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByIE" style="list"/>
						<AR_StartByI2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI2" style="list"/>
						<AR_BlockTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_BlockTime"/>
					</Ctrl_AR>
					<Prot_F type="entryList" mode="parameter" textRef="MDM/Prot_F">
						<F1_Mode type="entry" entryRef="MDM/Prot_F/Set/F1_Mode"/>
						<F1_Pickup type="entry" entryRef="MDM/Prot_F/Set/F1_Pickup"/>
						<F1_Delay type="entry" entryRef="MDM/Prot_F/Set/F1_Delay"/>
						<F2_Mode type="entry" entryRef="MDM/Prot_F/Set/F2_Mode"/>
						<F2_Pickup type="entry" entryRef="MDM/Prot_F/Set/F2_Pickup"/>
						<F2_Delay type="entry" entryRef="MDM/Prot_F/Set/F2_Delay"/>
					</Prot_F>
					<Prot_ARC type="entryList" mode="parameter" textRef="MDM/Prot_ARC">
						<ARC_Mode type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Mode"/>
						<ARC_CurrentThreshold type="entry" entryRef="MDM/Prot_ARC/Set/ARC_CurrentThreshold"/>
						<ARC_Sensors type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Sensors"/>
					</Prot_ARC>
					<Prot_U type="entryList" mode="parameter" textRef="MDM/Prot_U">
						<U1_Mode type="entry" entryRef="MDM/Prot_U/Set/U1_Mode"/>
						<U1_Pickup type="entry" entryRef="MDM/Prot_U/Set/U1_Pickup"/>
						<U1_Delay type="entry" entryRef="MDM/Prot_U/Set/U1_Delay"/>
						<U2_Mode type="entry" entryRef="MDM/Prot_U/Set/U2_Mode"/>
						<U2_Pickup type="entry" entryRef="MDM/Prot_U/Set/U2_Pickup"/>
						<U2_Delay type="entry" entryRef="MDM/Prot_U/Set/U2_Delay"/>
						<U_Hysteresis type="entry" entryRef="MDM/Prot_U/Set/U_Hysteresis"/>
						<U_PhaseLogic type="entry" entryRef="MDM/Prot_U/Set/U_PhaseLogic"/>
					</Prot_U>
					<Prot_NPS type="entryList" mode="parameter" textRef="MDM/Prot_NPS">
						<NPS_Mode type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Mode"/>
						<NPS_Pickup type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Pickup"/>
						<NPS_Char type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Char"/>
						<NPS_K type="entry" entryRef="MDM/Prot_NPS/Set/NPS_K"/>
						<NPS_Delay type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Delay"/>
					</Prot_NPS>
				</Set3>
				<Set4 type="folder" setNo="4" shortText="Parameter set 4">
					<Prot_I1 type="entryList" mode="parameter" textRef="MDM/Prot_I1">
						<I1_Mode type="entry" entryRef="MDM/Prot_I1/Set/I1_Mode"/>
						<I1_Pickup type="entry" entryRef="MDM/Prot_I1/Set/I1_Pickup"/>
						<I1_Char type="entry" entryRef="MDM/Prot_I1/Set/I1_Char"/>
						<I1_TMS type="entry" entryRef="MDM/Prot_I1/Set/I1_TMS"/>
						<I1_Delay type="entry" entryRef="MDM/Prot_I1/Set/I1_Delay"/>
						<I1_Reset type="entry" entryRef="MDM/Prot_I1/Set/I1_Reset"/>
						<I1_Direction type="entry" entryRef="MDM/Prot_I1/Set/I1_Direction"/>
						<I1_InrushBlock type="entry" entryRef="MDM/Prot_I1/Set/I1_InrushBlock"/>
					</Prot_I1>
					<Prot_I2 type="entryList" mode="parameter" textRef="MDM/Prot_I2">
						<I2_Mode type="entry" entryRef="MDM/Prot_I2/Set/I2_Mode"/>
						<I2_Pickup type="entry" entryRef="MDM/Prot_I2/Set/I2_Pickup"/>
						<I2_Char type="entry" entryRef="MDM/Prot_I2/Set/I2_Char"/>
						<I2_Delay type="entry" entryRef="MDM/Prot_I2/Set/I2_Delay"/>
						<I2_Direction type="entry" entryRef="MDM/Prot_I2/Set/I2_Direction"/>
					</Prot_I2>
					<Prot_IE type="entryList" mode="parameter" textRef="MDM/Prot_IE">
						<IE_Mode type="entry" entryRef="MDM/Prot_IE/Set/IE_Mode"/>
						<IE_Pickup type="entry" entryRef="MDM/Prot_IE/Set/IE_Pickup"/>
						<IE_Char type="entry" entryRef="MDM/Prot_IE/Set/IE_Char"/>
						<IE_TMS type="entry" entryRef="MDM/Prot_IE/Set/IE_TMS"/>
						<IE_Delay type="entry" entryRef="MDM/Prot_IE/Set/IE_Delay"/>
						<IE_Source type="entry" entryRef="MDM/Prot_IE/Set/IE_Source"/>
						<IE_Direction type="entry" entryRef="MDM/Prot_IE/Set/IE_Direction"/>
						<IE_InrushBlock type="entry" entryRef="MDM/Prot_IE/Set/IE_InrushBlock"/>
					</Prot_IE>
					<Prot_Theta type="entryList" mode="parameter" textRef="MDM/Prot_Theta">
						<Theta_Mode type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Mode"/>
						<Theta_Ib type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ib"/>
						<Theta_TimeConstant type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TimeConstant"/>
						<Theta_AlarmLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AlarmLevel"/>
						<Theta_TripLevel type="entry" entryRef="MDM/Prot_Theta/Set/Theta_TripLevel"/>
						<Theta_AmbientSource type="entry" entryRef="MDM/Prot_Theta/Set/Theta_AmbientSource"/>
						<Theta_Ambient type="entry" entryRef="MDM/Prot_Theta/Set/Theta_Ambient"/>
					</Prot_Theta>
					<Ctrl_AR type="entryList" mode="parameter" textRef="MDM/Ctrl_AR">
						<AR_Mode type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Mode"/>
						<AR_Shots type="entry" entryRef="MDM/Ctrl_AR/Set/AR_Shots"/>
						<AR_DeadTime1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime1"/>
						<AR_DeadTime2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime2"/>
						<AR_DeadTime3 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime3"/>
						<AR_DeadTime4 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_DeadTime4"/>
						<AR_ReclaimTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_ReclaimTime"/>
						<AR_StartByI1 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI1" style="list"/>
						<AR_StartByIE type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByIE" style="list"/>
						<AR_StartByI2 type="entry" entryRef="MDM/Ctrl_AR/Set/AR_StartByI2" style="list"/>
						<AR_BlockTime type="entry" entryRef="MDM/Ctrl_AR/Set/AR_BlockTime"/>
					</Ctrl_AR>
					<Prot_F type="entryList" mode="parameter" textRef="MDM/Prot_F">
						<F1_Mode type="entry" entryRef="MDM/Prot_F/Set/F1_Mode"/>
						<F1_Pickup type="entry" entryRef="MDM/Prot_F/Set/F1_Pickup"/>
						<F1_Delay type="entry" entryRef="MDM/Prot_F/Set/F1_Delay"/>
						<F2_Mode type="entry" entryRef="MDM/Prot_F/Set/F2_Mode"/>
						<F2_Pickup type="entry" entryRef="MDM/Prot_F/Set/F2_Pickup"/>
						<F2_Delay type="entry" entryRef="MDM/Prot_F/Set/F2_Delay"/>
					</Prot_F>
					<Prot_ARC type="entryList" mode="parameter" textRef="MDM/Prot_ARC">
						<ARC_Mode type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Mode"/>
						<ARC_CurrentThreshold type="entry" entryRef="MDM/Prot_ARC/Set/ARC_CurrentThreshold"/>
						<ARC_Sensors type="entry" entryRef="MDM/Prot_ARC/Set/ARC_Sensors"/>
					</Prot_ARC>
					<Prot_U type="entryList" mode="parameter" textRef="MDM/Prot_U">
						<U1_Mode type="entry" entryRef="MDM/Prot_U/Set/U1_Mode"/>
						<U1_Pickup type="entry" entryRef="MDM/Prot_U/Set/U1_Pickup"/>
						<U1_Delay type="entry" entryRef="MDM/Prot_U/Set/U1_Delay"/>
						<U2_Mode type="entry" entryRef="MDM/Prot_U/Set/U2_Mode"/>
						<U2_Pickup type="entry" entryRef="MDM/Prot_U/Set/U2_Pickup"/>
						<U2_Delay type="entry" entryRef="MDM/Prot_U/Set/U2_Delay"/>
						<U_Hysteresis type="entry" entryRef="MDM/Prot_U/Set/U_Hysteresis"/>
						<U_PhaseLogic type="entry" entryRef="MDM/Prot_U/Set/U_PhaseLogic"/>
					</Prot_U>
					<Prot_NPS type="entryList" mode="parameter" textRef="MDM/Prot_NPS">
						<NPS_Mode type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Mode"/>
						<NPS_Pickup type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Pickup"/>
						<NPS_Char type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Char"/>
						<NPS_K type="entry" entryRef="MDM/Prot_NPS/Set/NPS_K"/>
						<NPS_Delay type="entry" entryRef="MDM/Prot_NPS/Set/NPS_Delay"/>
					</Prot_NPS>
				</Set4>
			</Protection>
			<Control type="folder" style="controlParameter" shortText="Control">
				<Ctrl_Q0 type="entryList" mode="parameter" textRef="MDM/Ctrl_Q0">
					<Q0_Type type="entry" entryRef="MDM/Ctrl_Q0/Settings/Q0_Type"/>
					<Q0_SupervisionTime type="entry" entryRef="MDM/Ctrl_Q0/Settings/Q0_SupervisionTime"/>
					<Q0_Interlocking type="entry" entryRef="MDM/Ctrl_Q0/Settings/Q0_Interlocking"/>
					<Q0_PulseTime type="entry" entryRef="MDM/Ctrl_Q0/Settings/Q0_PulseTime"/>
				</Ctrl_Q0>
				<Ctrl_Q1 type="entryList" mode="parameter" textRef="MDM/Ctrl_Q1">
					<Q1_Type type="entry" entryRef="MDM/Ctrl_Q1/Settings/Q1_Type"/>
					<Q1_SupervisionTime type="entry" entryRef="MDM/Ctrl_Q1/Settings/Q1_SupervisionTime"/>
					<Q1_Interlocking type="entry" entryRef="MDM/Ctrl_Q1/Settings/Q1_Interlocking"/>
				</Ctrl_Q1>
				<Ctrl_Q8 type="entryList" mode="parameter" textRef="MDM/Ctrl_Q8">
					<Q8_Type type="entry" entryRef="MDM/Ctrl_Q8/Settings/Q8_Type"/>
					<Q8_SupervisionTime type="entry" entryRef="MDM/Ctrl_Q8/Settings/Q8_SupervisionTime"/>
					<Q8_Interlocking type="entry" entryRef="MDM/Ctrl_Q8/Settings/Q8_Interlocking"/>
				</Ctrl_Q8>
				<Logic_LE1 type="entryList" mode="parameter" style="logicFunctions" textRef="MDM/Logic_LE1">
					<LogicGate type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/LogicGate"/>
					<Gate_In1 type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/GateInputs/Gate_In1"/>
					<Gate_In2 type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/GateInputs/Gate_In2"/>
					<Gate_In3 type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/GateInputs/Gate_In3"/>
					<Gate_In4 type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/GateInputs/Gate_In4"/>
					<Inverter_In1 type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/GateInputs/Inverter_In1"/>
					<Inverter_In2 type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/GateInputs/Inverter_In2"/>
					<Inverter_In3 type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/GateInputs/Inverter_In3"/>
					<Inverter_In4 type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/GateInputs/Inverter_In4"/>
					<Latch_ResetIn type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/Latch_ResetIn"/>
					<Inverter_Latch_ResetIn type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/Inverter_Latch_ResetIn"/>
					<Inverter_Latch_SetIn type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/Inverter_Latch_SetIn"/>
					<TimerDelayON type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/TimerDelayON"/>
					<TimerDelayOFF type="entry" entryRef="MDM/Logic_LE1/SingleSet/Equation/TimerDelayOFF"/>
				</Logic_LE1>
				<BreakerWear type="entryList" mode="parameter" style="statisticValues" textRef="MDM/Sup_CBM">
					<CBM_Operations type="entry" entryRef="MDM/Sup_CBM/Values/CBM_Operations"/>
					<CBM_SumI2tL1 type="entry" entryRef="MDM/Sup_CBM/Values/CBM_SumI2tL1"/>
					<CBM_SumI2tL2 type="entry" entryRef="MDM/Sup_CBM/Values/CBM_SumI2tL2"/>
					<CBM_SumI2tL3 type="entry" entryRef="MDM/Sup_CBM/Values/CBM_SumI2tL3"/>
					<CBM_ResetCounters type="entry" entryRef="MDM/Sup_CBM/Commands/CBM_ResetCounters"/>
				</BreakerWear>
				<RemoteConsole type="viewObject" mode="controlPage" style="controlPage" shortText="Remote console"/>
			</Control>
			<Communication type="folder" style="serviceParameter" shortText="Communication">
				<Comm_Modbus type="entryList" mode="parameter" style="scadaConfig" textRef="MDM/Comm_Modbus">
					<Modbus_Address type="entry" entryRef="MDM/Comm_Modbus/Settings/Modbus_Address"/>
					<Modbus_Baudrate type="entry" entryRef="MDM/Comm_Modbus/Settings/Modbus_Baudrate"/>
					<Modbus_Parity type="entry" entryRef="MDM/Comm_Modbus/Settings/Modbus_Parity"/>
					<Modbus_Timeout type="entry" entryRef="MDM/Comm_Modbus/Settings/Modbus_Timeout"/>
					<Modbus_StopBits type="entry" entryRef="MDM/Comm_Modbus/Settings/Modbus_StopBits"/>
					<Modbus_ResponseDelay type="entry" entryRef="MDM/Comm_Modbus/Settings/Modbus_ResponseDelay"/>
				</Comm_Modbus>
				<Comm_IEC61850 type="entryList" mode="parameter" textRef="MDM/Comm_IEC61850">
					<IEC_IedName type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_IedName"/>
					<IEC_IpAddress type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_IpAddress"/>
					<IEC_SubnetMask type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_SubnetMask"/>
					<IEC_Gateway type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_Gateway"/>
					<IEC_Goose type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_Goose"/>
					<IEC_GooseAppId type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_GooseAppId"/>
					<IEC_GooseVlanId type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_GooseVlanId"/>
					<IEC_GoosePriority type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_GoosePriority"/>
					<IEC_ReportBufferTime type="entry" entryRef="MDM/Comm_IEC61850/Settings/IEC_ReportBufferTime"/>
				</Comm_IEC61850>
				<StationBus type="entryList" mode="parameter" style="iec61850" shortText="Station bus" longText="Time synchronisation and SCL files of the station bus">
					<TimeSyncSource type="entry" entryRef="MDM/Device/Clock/TimeSyncSource"/>
					<NtpServer1 type="entry" entryRef="MDM/Device/Clock/NtpServer1"/>
					<NtpServer2 type="entry" entryRef="MDM/Device/Clock/NtpServer2"/>
				</StationBus>
				<TcpIp type="viewObject" style="tcpIpConfig" shortText="Ethernet interface"/>
			</Communication>
			<Recorder type="folder" style="systemAlarm" textRef="MDM/Rec_DR">
				<RecorderSettings type="entryList" mode="parameter" shortText="Recorder settings">
					<DR_PreTrigger type="entry" entryRef="MDM/Rec_DR/Settings/DR_PreTrigger"/>
					<DR_RecordLength type="entry" entryRef="MDM/Rec_DR/Settings/DR_RecordLength"/>
					<DR_Overwrite type="entry" entryRef="MDM/Rec_DR/Settings/DR_Overwrite"/>
					<DR_TriggerOnStart type="entry" entryRef="MDM/Rec_DR/Settings/DR_TriggerOnStart"/>
					<DR_TriggerOnTrip type="entry" entryRef="MDM/Rec_DR/Settings/DR_TriggerOnTrip"/>
					<DR_SampleRate type="entry" entryRef="MDM/Rec_DR/Settings/DR_SampleRate"/>
					<DR_MaxRecords type="entry" entryRef="MDM/Rec_DR/Settings/DR_MaxRecords"/>
				</RecorderSettings>
				<TrendSettings type="entryList" mode="parameter" textRef="MDM/Rec_TR">
					<TR_Mode type="entry" entryRef="MDM/Rec_TR/Settings/TR_Mode"/>
					<TR_Interval type="entry" entryRef="MDM/Rec_TR/Settings/TR_Interval"/>
					<TR_Channels type="entry" entryRef="MDM/Rec_TR/Settings/TR_Channels"/>
				</TrendSettings>
				<LastFault type="entryList" mode="parameter" shortText="Last fault">
					<GridFaultNo type="entry" entryRef="MDM/Rec_DR/Values/GridFaultNo"/>
					<LastFaultCurrent type="entry" entryRef="MDM/Rec_DR/Values/LastFaultCurrent" timeRef="MDM/Rec_DR/Values/LastFaultTime"/>
				</LastFault>
				<EventRecords type="viewObject" mode="eventRecorder" style="eventRecorder" shortText="Event recorder"/>
				<FaultRecords type="viewObject" mode="faultRecorder" style="faultRecorder" shortText="Fault recorder"/>
				<DisturbanceRecords type="viewObject" mode="disturbanceRecorder" style="disturbanceRecorder" shortText="Disturbance recorder"/>
				<StartRecords type="viewObject" mode="startRecorder" style="startRecorder" shortText="Start recorder"/>
				<StatisticRecords type="viewObject" mode="statisticRecorder" style="statisticRecorder" shortText="Statistic recorder"/>
				<TrendRecords type="viewObject" mode="trendRecorder" style="trendRecorder" shortText="Trend recorder"/>
				<SystemRecords type="viewObject" mode="systemRecorder" style="systemRecorder" shortText="System recorder"/>
				<SecurityRecords type="viewObject" mode="securityRecorder" style="securityRecorder" shortText="Security recorder"/>
				<Statistics type="viewObject" style="statisticValues" shortText="Fault statistics"/>
			</Recorder>
			<Signals type="folder" style="logicFunctions" textStyle="long" shortText="Signals" longText="Device data items and their routing">
				<Device type="entryList" mode="parameter" textRef="MDM/Device">
					<GeneralStart type="ddiEntry" entryRef="MDM/Device/Signals/GeneralStart"/>
					<GeneralTrip type="ddiEntry" entryRef="MDM/Device/Signals/GeneralTrip"/>
				</Device>
				<Prot_I1 type="entryList" mode="parameter" textRef="MDM/Prot_I1">
					<I1_Start type="ddiEntry" entryRef="MDM/Prot_I1/DDI/I1_Start"/>
					<I1_Trip type="ddiEntry" entryRef="MDM/Prot_I1/DDI/I1_Trip"/>
				</Prot_I1>
				<Prot_I2 type="entryList" mode="parameter" textRef="MDM/Prot_I2">
					<I2_Start type="ddiEntry" entryRef="MDM/Prot_I2/DDI/I2_Start"/>
					<I2_Trip type="ddiEntry" entryRef="MDM/Prot_I2/DDI/I2_Trip"/>
				</Prot_I2>
				<Prot_IE type="entryList" mode="parameter" textRef="MDM/Prot_IE">
					<IE_Start type="ddiEntry" entryRef="MDM/Prot_IE/DDI/IE_Start"/>
					<IE_Trip type="ddiEntry" entryRef="MDM/Prot_IE/DDI/IE_Trip"/>
				</Prot_IE>
				<Prot_Theta type="entryList" mode="parameter" textRef="MDM/Prot_Theta">
					<Theta_Alarm type="ddiEntry" entryRef="MDM/Prot_Theta/DDI/Theta_Alarm"/>
					<Theta_Trip type="ddiEntry" entryRef="MDM/Prot_Theta/DDI/Theta_Trip"/>
				</Prot_Theta>
				<Prot_CBF type="entryList" mode="parameter" textRef="MDM/Prot_CBF">
					<CBF_RetripOut type="ddiEntry" entryRef="MDM/Prot_CBF/DDI/CBF_RetripOut"/>
					<CBF_Trip type="ddiEntry" entryRef="MDM/Prot_CBF/DDI/CBF_Trip"/>
				</Prot_CBF>
				<Ctrl_AR type="entryList" mode="parameter" textRef="MDM/Ctrl_AR">
					<AR_Running type="ddiEntry" entryRef="MDM/Ctrl_AR/DDI/AR_Running"/>
					<AR_Reclose type="ddiEntry" entryRef="MDM/Ctrl_AR/DDI/AR_Reclose"/>
					<AR_FinalTrip type="ddiEntry" entryRef="MDM/Ctrl_AR/DDI/AR_FinalTrip"/>
				</Ctrl_AR>
				<Prot_F type="entryList" mode="parameter" textRef="MDM/Prot_F">
					<F_Trip type="ddiEntry" entryRef="MDM/Prot_F/DDI/F_Trip"/>
				</Prot_F>
				<Prot_ARC type="entryList" mode="parameter" textRef="MDM/Prot_ARC">
					<ARC_Trip type="ddiEntry" entryRef="MDM/Prot_ARC/DDI/ARC_Trip"/>
				</Prot_ARC>
				<Prot_U type="entryList" mode="parameter" textRef="MDM/Prot_U">
					<U_Start type="ddiEntry" entryRef="MDM/Prot_U/DDI/U_Start"/>
					<U_Trip type="ddiEntry" entryRef="MDM/Prot_U/DDI/U_Trip"/>
				</Prot_U>
				<Prot_NPS type="entryList" mode="parameter" textRef="MDM/Prot_NPS">
					<NPS_Trip type="ddiEntry" entryRef="MDM/Prot_NPS/DDI/NPS_Trip"/>
				</Prot_NPS>
				<Sup_RTD type="entryList" mode="parameter" textRef="MDM/Sup_RTD">
					<RTD_Alarm type="ddiEntry" entryRef="MDM/Sup_RTD/DDI/RTD_Alarm"/>
					<RTD_Trip type="ddiEntry" entryRef="MDM/Sup_RTD/DDI/RTD_Trip"/>
				</Sup_RTD>
				<Sup_TCS type="entryList" mode="parameter" textRef="MDM/Sup_TCS">
					<TCS_Alarm type="ddiEntry" entryRef="MDM/Sup_TCS/DDI/TCS_Alarm"/>
				</Sup_TCS>
				<Sup_CBM type="entryList" mode="parameter" textRef="MDM/Sup_CBM">
					<CBM_Alarm type="ddiEntry" entryRef="MDM/Sup_CBM/DDI/CBM_Alarm"/>
				</Sup_CBM>
				<Ctrl_Q0 type="entryList" mode="parameter" textRef="MDM/Ctrl_Q0">
					<Q0_Open type="ddiEntry" entryRef="MDM/Ctrl_Q0/DDI/Q0_Open"/>
					<Q0_Close type="ddiEntry" entryRef="MDM/Ctrl_Q0/DDI/Q0_Close"/>
				</Ctrl_Q0>
				<Ctrl_Q1 type="entryList" mode="parameter" textRef="MDM/Ctrl_Q1">
					<Q1_Open type="ddiEntry" entryRef="MDM/Ctrl_Q1/DDI/Q1_Open"/>
					<Q1_Close type="ddiEntry" entryRef="MDM/Ctrl_Q1/DDI/Q1_Close"/>
				</Ctrl_Q1>
				<Ctrl_Q8 type="entryList" mode="parameter" textRef="MDM/Ctrl_Q8">
					<Q8_Open type="ddiEntry" entryRef="MDM/Ctrl_Q8/DDI/Q8_Open"/>
					<Q8_Close type="ddiEntry" entryRef="MDM/Ctrl_Q8/DDI/Q8_Close"/>
				</Ctrl_Q8>
			</Signals>
			<Characteristics type="folder" textStyle="moduleOverview" shortText="Characteristics" longText="Protection functions with characteristic curves">
				<Common type="folder" shortText="Settings common to all sets">
					<Pdoc2 type="entryList" mode="parameter" textRef="MDM/Pdoc2">
						<LocalSet1 type="entry" entryRef="MDM/Pdoc2/SingleSet/Adaptive/LocalSet1"/>
						<LocalSet2 type="entry" entryRef="MDM/Pdoc2/SingleSet/Adaptive/LocalSet2"/>
					</Pdoc2>
					<VT21 type="entryList" mode="parameter" textRef="MDM/VT21">
						<PhaseSystemMTA type="entry" entryRef="MDM/VT21/SingleSet/Directional/PhaseSystemMTA"/>
						<IREarthSystemMTA type="entry" entryRef="MDM/VT21/SingleSet/Directional/IREarthSystemMTA"/>
						<IRDirCtrl type="entry" entryRef="MDM/VT21/SingleSet/Directional/IRDirCtrl"/>
						<IXDirCtrl type="entry" entryRef="MDM/VT21/SingleSet/Directional/IXDirCtrl"/>
						<CosSinIXAngle1 type="entry" entryRef="MDM/VT21/SingleSet/Directional/CosSinIXAngle1"/>
						<CosSinIXAngle2 type="entry" entryRef="MDM/VT21/SingleSet/Directional/CosSinIXAngle2"/>
						<CosSinIXDir type="entry" entryRef="MDM/VT21/SingleSet/Directional/CosSinIXDir"/>
						<CosSinIRAngle1 type="entry" entryRef="MDM/VT21/SingleSet/Directional/CosSinIRAngle1"/>
						<CosSinIRAngle2 type="entry" entryRef="MDM/VT21/SingleSet/Directional/CosSinIRAngle2"/>
						<CosSinIRDir type="entry" entryRef="MDM/VT21/SingleSet/Directional/CosSinIRDir"/>
					</VT21>
					<BW1 type="entryList" mode="parameter" textRef="MDM/BW1">
						<Current1 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point1/Current1"/>
						<Count1 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point1/Count1"/>
						<Current2 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point2/Current2"/>
						<Count2 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point2/Count2"/>
						<Current3 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point3/Current3"/>
						<Count3 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point3/Count3"/>
						<Current4 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point4/Current4"/>
						<Count4 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point4/Count4"/>
						<Current5 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point5/Current5"/>
						<Count5 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point5/Count5"/>
						<Current6 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point6/Current6"/>
						<Count6 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point6/Count6"/>
						<Current7 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point7/Current7"/>
						<Count7 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point7/Count7"/>
						<Current8 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point8/Current8"/>
						<Count8 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point8/Count8"/>
						<Current9 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point9/Current9"/>
						<Count9 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point9/Count9"/>
						<Current10 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point10/Current10"/>
						<Count10 type="entry" entryRef="MDM/BW1/SingleSet/Fct/BreakerCurve/CurveSettings/Point10/Count10"/>
					</BW1>
					<CT1 type="entryList" mode="parameter" textRef="MDM/CT1">
						<In_relative type="entry" entryRef="MDM/CT1/SingleSet/Rated/In_relative"/>
					</CT1>
					<theDSP type="entryList" mode="parameter" textRef="MDM/theDSP">
						<RotaryField type="entry" entryRef="MDM/theDSP/SingleSet/Common/RotaryField"/>
					</theDSP>
				</Common>
				<Set1 type="folder" setNo="1" shortText="Parameter set 1">
					<Pdoc1 type="entryList" mode="parameter" textRef="MDM/Pdoc1">
						<I type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/I"/>
						<Char type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/DEFT/t"/>
						<tMin type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tMin"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tRST"/>
					</Pdoc1>
					<Pdoc2 type="entryList" mode="parameter" textRef="MDM/Pdoc2">
						<I type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/I"/>
						<VrestrainedMAX type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/VrestrainedMAX"/>
						<Char type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/DEFT/t"/>
						<ResetMode type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/tRST"/>
					</Pdoc2>
					<Edoc1 type="entryList" mode="parameter" textRef="MDM/Edoc1">
						<Ie type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/Ie"/>
						<Char type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/DEFT/t"/>
						<tMin type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tMin"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tRST"/>
					</Edoc1>
					<Edoc2 type="entryList" mode="parameter" textRef="MDM/Edoc2">
						<Ie type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Ie"/>
						<Ies type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Ies"/>
						<Char type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/DEFT/t"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/tRST"/>
					</Edoc2>
					<Id1 type="entryList" mode="parameter" textRef="MDM/Id1">
						<Id_min type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_min"/>
						<Id_Is0 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is0"/>
						<Id_Is1 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is1"/>
						<Id_Is2 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is2"/>
						<Is1 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Is1"/>
						<Is2 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Is2"/>
					</Id1>
					<Ide1 type="entryList" mode="parameter" textRef="MDM/Ide1">
						<Ide_min type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_min"/>
						<Ide_Is0 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is0"/>
						<Ide_Is1 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is1"/>
						<Ide_Is2 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is2"/>
					</Ide1>
					<LOE1 type="entryList" mode="parameter" textRef="MDM/LOE1">
						<LOE_ZP type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZP"/>
						<LOE_XD type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_XD"/>
						<LOE_ZDIR type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZDIR"/>
						<LOE_ZDIRANG type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZDIRANG"/>
					</LOE1>
					<NPSI1 type="entryList" mode="parameter" textRef="MDM/NPSI1">
						<I2 type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/I2"/>
						<Char type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/Char"/>
						<K type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/INV/K"/>
						<t type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/DEFT/t"/>
					</NPSI1>
					<NPSI2 type="entryList" mode="parameter" textRef="MDM/NPSI2">
						<I2FLA type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/I2FLA"/>
						<K type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/K"/>
						<Tmax type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/Tmax"/>
						<Tmin type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/Tmin"/>
					</NPSI2>
					<NPSI3 type="entryList" mode="parameter" textRef="MDM/NPSI3">
						<I2FLA type="entry" entryRef="MDM/NPSI3/MultiSet/Fct/I2FLA"/>
						<t type="entry" entryRef="MDM/NPSI3/MultiSet/Fct/DEFT/t"/>
					</NPSI3>
					<OEX1 type="entryList" mode="parameter" textRef="MDM/OEX1">
						<v2f_PickUp type="entry" entryRef="MDM/OEX1/MultiSet/Fct/v2f_PickUp"/>
						<CurveShape type="entry" entryRef="MDM/OEX1/MultiSet/Fct/CurveShape"/>
						<t type="entry" entryRef="MDM/OEX1/MultiSet/Fct/t"/>
						<TimeMultiplier type="entry" entryRef="MDM/OEX1/MultiSet/Fct/TimeMultiplier"/>
					</OEX1>
					<TOL1 type="entryList" mode="parameter" textRef="MDM/TOL1">
						<IB type="entry" entryRef="MDM/TOL1/MultiSet/Fct/IB"/>
						<K type="entry" entryRef="MDM/TOL1/MultiSet/Fct/K"/>
						<Tw type="entry" entryRef="MDM/TOL1/MultiSet/Fct/Tw"/>
					</TOL1>
					<PDIS1 type="entryList" mode="parameter" textRef="MDM/PDIS1">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpAng"/>
						<PsImpRchAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRchAng1"/>
						<PsImpRchAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRchAng2"/>
						<PsRisRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisRch"/>
						<PsRisAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisAng1"/>
						<PsRisAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisAng2"/>
						<NgImpRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRch"/>
						<NgImpAng type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpAng"/>
						<NgImpRchAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRchAng1"/>
						<NgImpRchAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRchAng2"/>
						<NgRisRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisRch"/>
						<NgRisAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisAng1"/>
						<NgRisAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisAng2"/>
						<Direction type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Direction"/>
						<DirChrAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/DirChrAng1"/>
						<DirChrAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/DirChrAng2"/>
					</PDIS1>
					<PDIS2 type="entryList" mode="parameter" textRef="MDM/PDIS2">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/OfsImpAng"/>
					</PDIS2>
					<PDIS3 type="entryList" mode="parameter" textRef="MDM/PDIS3">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/OfsImpAng"/>
						<Direction type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Direction"/>
						<DirChrAng1 type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/DirChrAng1"/>
						<DirChrAng2 type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/DirChrAng2"/>
					</PDIS3>
					<OOS1 type="entryList" mode="parameter" textRef="MDM/OOS1">
						<PsImpRch type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/OfsImpAng"/>
						<BlinderA_Z type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Blinder/BlinderA_Z"/>
						<BlinderB_Z type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Blinder/BlinderB_Z"/>
					</OOS1>
					<PSB1 type="entryList" mode="parameter" textRef="MDM/PSB1">
						<PsImpRch type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/OfsImpAng"/>
						<BlinderA_Z type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Blinder/BlinderA_Z"/>
						<BlinderB_Z type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Blinder/BlinderB_Z"/>
					</PSB1>
					<LB1 type="entryList" mode="parameter" textRef="MDM/LB1">
						<RisLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/RisLoad"/>
						<PsAngLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/PsAngLoad"/>
						<NgAngLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/NgAngLoad"/>
					</LB1>
					<OCDProt1 type="entryList" mode="parameter" textRef="MDM/OCDProt1">
						<Vgt type="entry" entryRef="MDM/OCDProt1/MultiSet/Fct/Vgt"/>
						<t type="entry" entryRef="MDM/OCDProt1/MultiSet/Fct/t"/>
					</OCDProt1>
					<OCDSV1 type="entryList" mode="parameter" textRef="MDM/OCDSV1">
						<Vgt type="entry" entryRef="MDM/OCDSV1/MultiSet/Fct/Vgt"/>
						<t type="entry" entryRef="MDM/OCDSV1/MultiSet/Fct/t"/>
					</OCDSV1>
					<LVRT1 type="entryList" mode="parameter" textRef="MDM/LVRT1">
						<Vstart type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/Vstart"/>
						<Vrecover type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/Vrecover"/>
						<t1 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt1/t1"/>
						<V1 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt1/V1"/>
						<t2 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt2/t2"/>
						<V2 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt2/V2"/>
						<t3 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt3/t3"/>
						<V3 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt3/V3"/>
						<t4 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt4/t4"/>
						<V4 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt4/V4"/>
						<t5 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt5/t5"/>
						<V5 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt5/V5"/>
						<t6 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt6/t6"/>
						<V6 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt6/V6"/>
						<t7 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt7/t7"/>
						<V7 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt7/V7"/>
						<t8 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt8/t8"/>
						<V8 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt8/V8"/>
						<t9 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt9/t9"/>
						<V9 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt9/V9"/>
						<t10 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt10/t10"/>
						<V10 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt10/V10"/>
					</LVRT1>
					<VProt1 type="entryList" mode="parameter" textRef="MDM/VProt1">
						<Vstart type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/Vstart"/>
						<Vrecover type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/Vrecover"/>
						<t1 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt1/t1"/>
						<V1 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt1/V1"/>
						<t2 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt2/t2"/>
						<V2 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt2/V2"/>
						<t3 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt3/t3"/>
						<V3 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt3/V3"/>
						<t4 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt4/t4"/>
						<V4 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt4/V4"/>
						<t5 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt5/t5"/>
						<V5 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt5/V5"/>
						<t6 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt6/t6"/>
						<V6 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt6/V6"/>
						<t7 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt7/t7"/>
						<V7 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt7/V7"/>
						<t8 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt8/t8"/>
						<V8 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt8/V8"/>
						<t9 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt9/t9"/>
						<V9 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt9/V9"/>
						<t10 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt10/t10"/>
						<V10 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt10/V10"/>
					</VProt1>
				</Set1>
				<Set2 type="folder" setNo="2" shortText="Parameter set 2">
					<Pdoc1 type="entryList" mode="parameter" textRef="MDM/Pdoc1">
						<I type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/I"/>
						<Char type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/DEFT/t"/>
						<tMin type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tMin"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tRST"/>
					</Pdoc1>
					<Pdoc2 type="entryList" mode="parameter" textRef="MDM/Pdoc2">
						<I type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/I"/>
						<VrestrainedMAX type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/VrestrainedMAX"/>
						<Char type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/DEFT/t"/>
						<ResetMode type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/tRST"/>
					</Pdoc2>
					<Edoc1 type="entryList" mode="parameter" textRef="MDM/Edoc1">
						<Ie type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/Ie"/>
						<Char type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/DEFT/t"/>
						<tMin type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tMin"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tRST"/>
					</Edoc1>
					<Edoc2 type="entryList" mode="parameter" textRef="MDM/Edoc2">
						<Ie type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Ie"/>
						<Ies type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Ies"/>
						<Char type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/DEFT/t"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/tRST"/>
					</Edoc2>
					<Id1 type="entryList" mode="parameter" textRef="MDM/Id1">
						<Id_min type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_min"/>
						<Id_Is0 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is0"/>
						<Id_Is1 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is1"/>
						<Id_Is2 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is2"/>
						<Is1 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Is1"/>
						<Is2 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Is2"/>
					</Id1>
					<Ide1 type="entryList" mode="parameter" textRef="MDM/Ide1">
						<Ide_min type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_min"/>
						<Ide_Is0 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is0"/>
						<Ide_Is1 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is1"/>
						<Ide_Is2 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is2"/>
					</Ide1>
					<LOE1 type="entryList" mode="parameter" textRef="MDM/LOE1">
						<LOE_ZP type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZP"/>
						<LOE_XD type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_XD"/>
						<LOE_ZDIR type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZDIR"/>
						<LOE_ZDIRANG type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZDIRANG"/>
					</LOE1>
					<NPSI1 type="entryList" mode="parameter" textRef="MDM/NPSI1">
						<I2 type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/I2"/>
						<Char type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/Char"/>
						<K type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/INV/K"/>
						<t type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/DEFT/t"/>
					</NPSI1>
					<NPSI2 type="entryList" mode="parameter" textRef="MDM/NPSI2">
						<I2FLA type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/I2FLA"/>
						<K type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/K"/>
						<Tmax type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/Tmax"/>
						<Tmin type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/Tmin"/>
					</NPSI2>
					<NPSI3 type="entryList" mode="parameter" textRef="MDM/NPSI3">
						<I2FLA type="entry" entryRef="MDM/NPSI3/MultiSet/Fct/I2FLA"/>
						<t type="entry" entryRef="MDM/NPSI3/MultiSet/Fct/DEFT/t"/>
					</NPSI3>
					<OEX1 type="entryList" mode="parameter" textRef="MDM/OEX1">
						<v2f_PickUp type="entry" entryRef="MDM/OEX1/MultiSet/Fct/v2f_PickUp"/>
						<CurveShape type="entry" entryRef="MDM/OEX1/MultiSet/Fct/CurveShape"/>
						<t type="entry" entryRef="MDM/OEX1/MultiSet/Fct/t"/>
						<TimeMultiplier type="entry" entryRef="MDM/OEX1/MultiSet/Fct/TimeMultiplier"/>
					</OEX1>
					<TOL1 type="entryList" mode="parameter" textRef="MDM/TOL1">
						<IB type="entry" entryRef="MDM/TOL1/MultiSet/Fct/IB"/>
						<K type="entry" entryRef="MDM/TOL1/MultiSet/Fct/K"/>
						<Tw type="entry" entryRef="MDM/TOL1/MultiSet/Fct/Tw"/>
					</TOL1>
					<PDIS1 type="entryList" mode="parameter" textRef="MDM/PDIS1">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpAng"/>
						<PsImpRchAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRchAng1"/>
						<PsImpRchAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRchAng2"/>
						<PsRisRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisRch"/>
						<PsRisAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisAng1"/>
						<PsRisAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisAng2"/>
						<NgImpRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRch"/>
						<NgImpAng type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpAng"/>
						<NgImpRchAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRchAng1"/>
						<NgImpRchAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRchAng2"/>
						<NgRisRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisRch"/>
						<NgRisAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisAng1"/>
						<NgRisAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisAng2"/>
						<Direction type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Direction"/>
						<DirChrAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/DirChrAng1"/>
						<DirChrAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/DirChrAng2"/>
					</PDIS1>
					<PDIS2 type="entryList" mode="parameter" textRef="MDM/PDIS2">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/OfsImpAng"/>
					</PDIS2>
					<PDIS3 type="entryList" mode="parameter" textRef="MDM/PDIS3">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/OfsImpAng"/>
						<Direction type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Direction"/>
						<DirChrAng1 type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/DirChrAng1"/>
						<DirChrAng2 type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/DirChrAng2"/>
					</PDIS3>
					<OOS1 type="entryList" mode="parameter" textRef="MDM/OOS1">
						<PsImpRch type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/OfsImpAng"/>
						<BlinderA_Z type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Blinder/BlinderA_Z"/>
						<BlinderB_Z type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Blinder/BlinderB_Z"/>
					</OOS1>
					<PSB1 type="entryList" mode="parameter" textRef="MDM/PSB1">
						<PsImpRch type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/OfsImpAng"/>
						<BlinderA_Z type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Blinder/BlinderA_Z"/>
						<BlinderB_Z type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Blinder/BlinderB_Z"/>
					</PSB1>
					<LB1 type="entryList" mode="parameter" textRef="MDM/LB1">
						<RisLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/RisLoad"/>
						<PsAngLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/PsAngLoad"/>
						<NgAngLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/NgAngLoad"/>
					</LB1>
					<OCDProt1 type="entryList" mode="parameter" textRef="MDM/OCDProt1">
						<Vgt type="entry" entryRef="MDM/OCDProt1/MultiSet/Fct/Vgt"/>
						<t type="entry" entryRef="MDM/OCDProt1/MultiSet/Fct/t"/>
					</OCDProt1>
					<OCDSV1 type="entryList" mode="parameter" textRef="MDM/OCDSV1">
						<Vgt type="entry" entryRef="MDM/OCDSV1/MultiSet/Fct/Vgt"/>
						<t type="entry" entryRef="MDM/OCDSV1/MultiSet/Fct/t"/>
					</OCDSV1>
					<LVRT1 type="entryList" mode="parameter" textRef="MDM/LVRT1">
						<Vstart type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/Vstart"/>
						<Vrecover type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/Vrecover"/>
						<t1 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt1/t1"/>
						<V1 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt1/V1"/>
						<t2 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt2/t2"/>
						<V2 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt2/V2"/>
						<t3 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt3/t3"/>
						<V3 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt3/V3"/>
						<t4 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt4/t4"/>
						<V4 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt4/V4"/>
						<t5 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt5/t5"/>
						<V5 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt5/V5"/>
						<t6 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt6/t6"/>
						<V6 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt6/V6"/>
						<t7 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt7/t7"/>
						<V7 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt7/V7"/>
						<t8 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt8/t8"/>
						<V8 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt8/V8"/>
						<t9 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt9/t9"/>
						<V9 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt9/V9"/>
						<t10 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt10/t10"/>
						<V10 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt10/V10"/>
					</LVRT1>
					<VProt1 type="entryList" mode="parameter" textRef="MDM/VProt1">
						<Vstart type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/Vstart"/>
						<Vrecover type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/Vrecover"/>
						<t1 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt1/t1"/>
						<V1 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt1/V1"/>
						<t2 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt2/t2"/>
						<V2 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt2/V2"/>
						<t3 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt3/t3"/>
						<V3 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt3/V3"/>
						<t4 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt4/t4"/>
						<V4 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt4/V4"/>
						<t5 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt5/t5"/>
						<V5 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt5/V5"/>
						<t6 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt6/t6"/>
						<V6 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt6/V6"/>
						<t7 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt7/t7"/>
						<V7 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt7/V7"/>
						<t8 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt8/t8"/>
						<V8 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt8/V8"/>
						<t9 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt9/t9"/>
						<V9 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt9/V9"/>
						<t10 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt10/t10"/>
						<V10 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt10/V10"/>
					</VProt1>
				</Set2>
				<Set3 type="folder" setNo="3" shortText="Parameter set 3">
					<Pdoc1 type="entryList" mode="parameter" textRef="MDM/Pdoc1">
						<I type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/I"/>
						<Char type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/DEFT/t"/>
						<tMin type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tMin"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tRST"/>
					</Pdoc1>
					<Pdoc2 type="entryList" mode="parameter" textRef="MDM/Pdoc2">
						<I type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/I"/>
						<VrestrainedMAX type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/VrestrainedMAX"/>
						<Char type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/DEFT/t"/>
						<ResetMode type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/tRST"/>
					</Pdoc2>
					<Edoc1 type="entryList" mode="parameter" textRef="MDM/Edoc1">
						<Ie type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/Ie"/>
						<Char type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/DEFT/t"/>
						<tMin type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tMin"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tRST"/>
					</Edoc1>
					<Edoc2 type="entryList" mode="parameter" textRef="MDM/Edoc2">
						<Ie type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Ie"/>
						<Ies type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Ies"/>
						<Char type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/DEFT/t"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/tRST"/>
					</Edoc2>
					<Id1 type="entryList" mode="parameter" textRef="MDM/Id1">
						<Id_min type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_min"/>
						<Id_Is0 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is0"/>
						<Id_Is1 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is1"/>
						<Id_Is2 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is2"/>
						<Is1 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Is1"/>
						<Is2 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Is2"/>
					</Id1>
					<Ide1 type="entryList" mode="parameter" textRef="MDM/Ide1">
						<Ide_min type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_min"/>
						<Ide_Is0 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is0"/>
						<Ide_Is1 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is1"/>
						<Ide_Is2 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is2"/>
					</Ide1>
					<LOE1 type="entryList" mode="parameter" textRef="MDM/LOE1">
						<LOE_ZP type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZP"/>
						<LOE_XD type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_XD"/>
						<LOE_ZDIR type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZDIR"/>
						<LOE_ZDIRANG type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZDIRANG"/>
					</LOE1>
					<NPSI1 type="entryList" mode="parameter" textRef="MDM/NPSI1">
						<I2 type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/I2"/>
						<Char type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/Char"/>
						<K type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/INV/K"/>
						<t type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/DEFT/t"/>
					</NPSI1>
					<NPSI2 type="entryList" mode="parameter" textRef="MDM/NPSI2">
						<I2FLA type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/I2FLA"/>
						<K type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/K"/>
						<Tmax type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/Tmax"/>
						<Tmin type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/Tmin"/>
					</NPSI2>
					<NPSI3 type="entryList" mode="parameter" textRef="MDM/NPSI3">
						<I2FLA type="entry" entryRef="MDM/NPSI3/MultiSet/Fct/I2FLA"/>
						<t type="entry" entryRef="MDM/NPSI3/MultiSet/Fct/DEFT/t"/>
					</NPSI3>
					<OEX1 type="entryList" mode="parameter" textRef="MDM/OEX1">
						<v2f_PickUp type="entry" entryRef="MDM/OEX1/MultiSet/Fct/v2f_PickUp"/>
						<CurveShape type="entry" entryRef="MDM/OEX1/MultiSet/Fct/CurveShape"/>
						<t type="entry" entryRef="MDM/OEX1/MultiSet/Fct/t"/>
						<TimeMultiplier type="entry" entryRef="MDM/OEX1/MultiSet/Fct/TimeMultiplier"/>
					</OEX1>
					<TOL1 type="entryList" mode="parameter" textRef="MDM/TOL1">
						<IB type="entry" entryRef="MDM/TOL1/MultiSet/Fct/IB"/>
						<K type="entry" entryRef="MDM/TOL1/MultiSet/Fct/K"/>
						<Tw type="entry" entryRef="MDM/TOL1/MultiSet/Fct/Tw"/>
					</TOL1>
					<PDIS1 type="entryList" mode="parameter" textRef="MDM/PDIS1">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpAng"/>
						<PsImpRchAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRchAng1"/>
						<PsImpRchAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRchAng2"/>
						<PsRisRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisRch"/>
						<PsRisAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisAng1"/>
						<PsRisAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisAng2"/>
						<NgImpRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRch"/>
						<NgImpAng type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpAng"/>
						<NgImpRchAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRchAng1"/>
						<NgImpRchAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRchAng2"/>
						<NgRisRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisRch"/>
						<NgRisAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisAng1"/>
						<NgRisAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisAng2"/>
						<Direction type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Direction"/>
						<DirChrAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/DirChrAng1"/>
						<DirChrAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/DirChrAng2"/>
					</PDIS1>
					<PDIS2 type="entryList" mode="parameter" textRef="MDM/PDIS2">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/OfsImpAng"/>
					</PDIS2>
					<PDIS3 type="entryList" mode="parameter" textRef="MDM/PDIS3">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/OfsImpAng"/>
						<Direction type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Direction"/>
						<DirChrAng1 type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/DirChrAng1"/>
						<DirChrAng2 type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/DirChrAng2"/>
					</PDIS3>
					<OOS1 type="entryList" mode="parameter" textRef="MDM/OOS1">
						<PsImpRch type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/OfsImpAng"/>
						<BlinderA_Z type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Blinder/BlinderA_Z"/>
						<BlinderB_Z type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Blinder/BlinderB_Z"/>
					</OOS1>
					<PSB1 type="entryList" mode="parameter" textRef="MDM/PSB1">
						<PsImpRch type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/OfsImpAng"/>
						<BlinderA_Z type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Blinder/BlinderA_Z"/>
						<BlinderB_Z type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Blinder/BlinderB_Z"/>
					</PSB1>
					<LB1 type="entryList" mode="parameter" textRef="MDM/LB1">
						<RisLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/RisLoad"/>
						<PsAngLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/PsAngLoad"/>
						<NgAngLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/NgAngLoad"/>
					</LB1>
					<OCDProt1 type="entryList" mode="parameter" textRef="MDM/OCDProt1">
						<Vgt type="entry" entryRef="MDM/OCDProt1/MultiSet/Fct/Vgt"/>
						<t type="entry" entryRef="MDM/OCDProt1/MultiSet/Fct/t"/>
					</OCDProt1>
					<OCDSV1 type="entryList" mode="parameter" textRef="MDM/OCDSV1">
						<Vgt type="entry" entryRef="MDM/OCDSV1/MultiSet/Fct/Vgt"/>
						<t type="entry" entryRef="MDM/OCDSV1/MultiSet/Fct/t"/>
					</OCDSV1>
					<LVRT1 type="entryList" mode="parameter" textRef="MDM/LVRT1">
						<Vstart type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/Vstart"/>
						<Vrecover type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/Vrecover"/>
						<t1 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt1/t1"/>
						<V1 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt1/V1"/>
						<t2 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt2/t2"/>
						<V2 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt2/V2"/>
						<t3 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt3/t3"/>
						<V3 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt3/V3"/>
						<t4 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt4/t4"/>
						<V4 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt4/V4"/>
						<t5 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt5/t5"/>
						<V5 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt5/V5"/>
						<t6 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt6/t6"/>
						<V6 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt6/V6"/>
						<t7 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt7/t7"/>
						<V7 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt7/V7"/>
						<t8 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt8/t8"/>
						<V8 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt8/V8"/>
						<t9 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt9/t9"/>
						<V9 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt9/V9"/>
						<t10 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt10/t10"/>
						<V10 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt10/V10"/>
					</LVRT1>
					<VProt1 type="entryList" mode="parameter" textRef="MDM/VProt1">
						<Vstart type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/Vstart"/>
						<Vrecover type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/Vrecover"/>
						<t1 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt1/t1"/>
						<V1 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt1/V1"/>
						<t2 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt2/t2"/>
						<V2 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt2/V2"/>
						<t3 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt3/t3"/>
						<V3 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt3/V3"/>
						<t4 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt4/t4"/>
						<V4 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt4/V4"/>
						<t5 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt5/t5"/>
						<V5 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt5/V5"/>
						<t6 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt6/t6"/>
						<V6 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt6/V6"/>
						<t7 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt7/t7"/>
						<V7 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt7/V7"/>
						<t8 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt8/t8"/>
						<V8 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt8/V8"/>
						<t9 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt9/t9"/>
						<V9 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt9/V9"/>
						<t10 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt10/t10"/>
						<V10 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt10/V10"/>
					</VProt1>
				</Set3>
				<Set4 type="folder" setNo="4" shortText="Parameter set 4">
					<Pdoc1 type="entryList" mode="parameter" textRef="MDM/Pdoc1">
						<I type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/I"/>
						<Char type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/DEFT/t"/>
						<tMin type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tMin"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Pdoc1/MultiSet/Fct/INV/tRST"/>
					</Pdoc1>
					<Pdoc2 type="entryList" mode="parameter" textRef="MDM/Pdoc2">
						<I type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/I"/>
						<VrestrainedMAX type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/VrestrainedMAX"/>
						<Char type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/DEFT/t"/>
						<ResetMode type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Pdoc2/MultiSet/Fct/INV/tRST"/>
					</Pdoc2>
					<Edoc1 type="entryList" mode="parameter" textRef="MDM/Edoc1">
						<Ie type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/Ie"/>
						<Char type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/DEFT/t"/>
						<tMin type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tMin"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Edoc1/MultiSet/Fct/INV/tRST"/>
					</Edoc1>
					<Edoc2 type="entryList" mode="parameter" textRef="MDM/Edoc2">
						<Ie type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Ie"/>
						<Ies type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Ies"/>
						<Char type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/Char"/>
						<tChar type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/tChar"/>
						<t type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/DEFT/t"/>
						<MeasuringChannelV3 type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/MeasuringChannelV3"/>
						<ResetMode type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/ResetMode"/>
						<tRST type="entry" entryRef="MDM/Edoc2/MultiSet/Fct/INV/tRST"/>
					</Edoc2>
					<Id1 type="entryList" mode="parameter" textRef="MDM/Id1">
						<Id_min type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_min"/>
						<Id_Is0 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is0"/>
						<Id_Is1 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is1"/>
						<Id_Is2 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Id_Is2"/>
						<Is1 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Is1"/>
						<Is2 type="entry" entryRef="MDM/Id1/MultiSet/Fct/Is2"/>
					</Id1>
					<Ide1 type="entryList" mode="parameter" textRef="MDM/Ide1">
						<Ide_min type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_min"/>
						<Ide_Is0 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is0"/>
						<Ide_Is1 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is1"/>
						<Ide_Is2 type="entry" entryRef="MDM/Ide1/MultiSet/Fct/Ide_Is2"/>
					</Ide1>
					<LOE1 type="entryList" mode="parameter" textRef="MDM/LOE1">
						<LOE_ZP type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZP"/>
						<LOE_XD type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_XD"/>
						<LOE_ZDIR type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZDIR"/>
						<LOE_ZDIRANG type="entry" entryRef="MDM/LOE1/MultiSet/Fct/LOE_ZDIRANG"/>
					</LOE1>
					<NPSI1 type="entryList" mode="parameter" textRef="MDM/NPSI1">
						<I2 type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/I2"/>
						<Char type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/Char"/>
						<K type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/INV/K"/>
						<t type="entry" entryRef="MDM/NPSI1/MultiSet/Fct/DEFT/t"/>
					</NPSI1>
					<NPSI2 type="entryList" mode="parameter" textRef="MDM/NPSI2">
						<I2FLA type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/I2FLA"/>
						<K type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/K"/>
						<Tmax type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/Tmax"/>
						<Tmin type="entry" entryRef="MDM/NPSI2/MultiSet/Fct/INV/Tmin"/>
					</NPSI2>
					<NPSI3 type="entryList" mode="parameter" textRef="MDM/NPSI3">
						<I2FLA type="entry" entryRef="MDM/NPSI3/MultiSet/Fct/I2FLA"/>
						<t type="entry" entryRef="MDM/NPSI3/MultiSet/Fct/DEFT/t"/>
					</NPSI3>
					<OEX1 type="entryList" mode="parameter" textRef="MDM/OEX1">
						<v2f_PickUp type="entry" entryRef="MDM/OEX1/MultiSet/Fct/v2f_PickUp"/>
						<CurveShape type="entry" entryRef="MDM/OEX1/MultiSet/Fct/CurveShape"/>
						<t type="entry" entryRef="MDM/OEX1/MultiSet/Fct/t"/>
						<TimeMultiplier type="entry" entryRef="MDM/OEX1/MultiSet/Fct/TimeMultiplier"/>
					</OEX1>
					<TOL1 type="entryList" mode="parameter" textRef="MDM/TOL1">
						<IB type="entry" entryRef="MDM/TOL1/MultiSet/Fct/IB"/>
						<K type="entry" entryRef="MDM/TOL1/MultiSet/Fct/K"/>
						<Tw type="entry" entryRef="MDM/TOL1/MultiSet/Fct/Tw"/>
					</TOL1>
					<PDIS1 type="entryList" mode="parameter" textRef="MDM/PDIS1">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpAng"/>
						<PsImpRchAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRchAng1"/>
						<PsImpRchAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsImpRchAng2"/>
						<PsRisRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisRch"/>
						<PsRisAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisAng1"/>
						<PsRisAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/PsRisAng2"/>
						<NgImpRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRch"/>
						<NgImpAng type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpAng"/>
						<NgImpRchAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRchAng1"/>
						<NgImpRchAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgImpRchAng2"/>
						<NgRisRch type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisRch"/>
						<NgRisAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisAng1"/>
						<NgRisAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Polygon/NgRisAng2"/>
						<Direction type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/Direction"/>
						<DirChrAng1 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/DirChrAng1"/>
						<DirChrAng2 type="entry" entryRef="MDM/PDIS1/MultiSet/Fct/DirChrAng2"/>
					</PDIS1>
					<PDIS2 type="entryList" mode="parameter" textRef="MDM/PDIS2">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PDIS2/MultiSet/Fct/Mho/OfsImpAng"/>
					</PDIS2>
					<PDIS3 type="entryList" mode="parameter" textRef="MDM/PDIS3">
						<ImpChrSelection type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/ImpChrSelection"/>
						<PsImpRch type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Mho/OfsImpAng"/>
						<Direction type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/Direction"/>
						<DirChrAng1 type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/DirChrAng1"/>
						<DirChrAng2 type="entry" entryRef="MDM/PDIS3/MultiSet/Fct/DirChrAng2"/>
					</PDIS3>
					<OOS1 type="entryList" mode="parameter" textRef="MDM/OOS1">
						<PsImpRch type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Mho/OfsImpAng"/>
						<BlinderA_Z type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Blinder/BlinderA_Z"/>
						<BlinderB_Z type="entry" entryRef="MDM/OOS1/MultiSet/Zone/Blinder/BlinderB_Z"/>
					</OOS1>
					<PSB1 type="entryList" mode="parameter" textRef="MDM/PSB1">
						<PsImpRch type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/PsImpRch"/>
						<PsImpAng type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/PsImpAng"/>
						<OfsImpRch type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/OfsImpRch"/>
						<OfsImpAng type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Mho/OfsImpAng"/>
						<BlinderA_Z type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Blinder/BlinderA_Z"/>
						<BlinderB_Z type="entry" entryRef="MDM/PSB1/MultiSet/Zone/Blinder/BlinderB_Z"/>
					</PSB1>
					<LB1 type="entryList" mode="parameter" textRef="MDM/LB1">
						<RisLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/RisLoad"/>
						<PsAngLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/PsAngLoad"/>
						<NgAngLoad type="entry" entryRef="MDM/LB1/MultiSet/Fct/NgAngLoad"/>
					</LB1>
					<OCDProt1 type="entryList" mode="parameter" textRef="MDM/OCDProt1">
						<Vgt type="entry" entryRef="MDM/OCDProt1/MultiSet/Fct/Vgt"/>
						<t type="entry" entryRef="MDM/OCDProt1/MultiSet/Fct/t"/>
					</OCDProt1>
					<OCDSV1 type="entryList" mode="parameter" textRef="MDM/OCDSV1">
						<Vgt type="entry" entryRef="MDM/OCDSV1/MultiSet/Fct/Vgt"/>
						<t type="entry" entryRef="MDM/OCDSV1/MultiSet/Fct/t"/>
					</OCDSV1>
					<LVRT1 type="entryList" mode="parameter" textRef="MDM/LVRT1">
						<Vstart type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/Vstart"/>
						<Vrecover type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/Vrecover"/>
						<t1 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt1/t1"/>
						<V1 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt1/V1"/>
						<t2 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt2/t2"/>
						<V2 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt2/V2"/>
						<t3 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt3/t3"/>
						<V3 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt3/V3"/>
						<t4 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt4/t4"/>
						<V4 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt4/V4"/>
						<t5 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt5/t5"/>
						<V5 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt5/V5"/>
						<t6 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt6/t6"/>
						<V6 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt6/V6"/>
						<t7 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt7/t7"/>
						<V7 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt7/V7"/>
						<t8 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt8/t8"/>
						<V8 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt8/V8"/>
						<t9 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt9/t9"/>
						<V9 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt9/V9"/>
						<t10 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt10/t10"/>
						<V10 type="entry" entryRef="MDM/LVRT1/MultiSet/LVRTProfile/vt10/V10"/>
					</LVRT1>
					<VProt1 type="entryList" mode="parameter" textRef="MDM/VProt1">
						<Vstart type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/Vstart"/>
						<Vrecover type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/Vrecover"/>
						<t1 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt1/t1"/>
						<V1 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt1/V1"/>
						<t2 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt2/t2"/>
						<V2 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt2/V2"/>
						<t3 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt3/t3"/>
						<V3 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt3/V3"/>
						<t4 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt4/t4"/>
						<V4 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt4/V4"/>
						<t5 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt5/t5"/>
						<V5 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt5/V5"/>
						<t6 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt6/t6"/>
						<V6 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt6/V6"/>
						<t7 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt7/t7"/>
						<V7 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt7/V7"/>
						<t8 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt8/t8"/>
						<V8 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt8/V8"/>
						<t9 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt9/t9"/>
						<V9 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt9/V9"/>
						<t10 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt10/t10"/>
						<V10 type="entry" entryRef="MDM/VProt1/MultiSet/VCharacteristics/vt10/V10"/>
					</VProt1>
				</Set4>
			</Characteristics>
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
		<valuePresentationMode type="mapping" ref="MDM/Meas/Settings/ValuePresentation" with="valuePresentationMode"/>
		<fieldPara_IA_CTprim type="mapping" ref="MDM/Device/Transformers/CT_Primary" with="fieldPara_IA_CTprim"/>
		<fieldPara_IA_CTsec type="mapping" ref="MDM/Device/Transformers/CT_Secondary" with="fieldPara_IA_CTsec"/>
	</Mappings>
</root>
<!--CHECKSUM:6ab1dd8b63a682ffae0d7a0a7b91f550 LENGTH:00231344-->
