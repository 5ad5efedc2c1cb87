#pragma once

// Everything one opening of a recording reads from its recorder XML, held until the reader is
// built: the parsed document, the analog trace records, the signal definitions, state image and
// events with the two-state and multi-valued records made from them, and the device-model lookup
// that names them. A refused recording leaves the reason in the error text.

#include "recorder_reader/CChannelNaming.h"
#include "recorder_reader/DeviceModelLookup.h"
#include "recorder_reader/RecorderRecords.h"
#include "recorder_reader/dt_recorder_limits.h"

#include "platform/XmlKit.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RecorderParseContext
{
public:
    RecorderParseContext(const CChannelNaming& naming, const dt_recorder_limits& limits)
        : m_Naming(naming), m_Limits(limits)
    {
    }
    RecorderParseContext(const RecorderParseContext&) = delete;
    RecorderParseContext& operator=(const RecorderParseContext&) = delete;

    // Parses the recorder text, which the tree then lives in. A text that does not parse leaves an
    // empty tree, so the device name is then missing.
    void ParseRecorderXml(std::string text);
    // Frees the tree and its text once the records are complete.
    void ReleaseDocument();

    DeviceModelLookup& Lookup() { return m_Lookup; }
    const CChannelNaming& Naming() const { return m_Naming; }
    const dt_recorder_limits& Limits() const { return m_Limits; }

    // Header values; each false when missing.
    bool GetDeviceName(std::string& name) const;
    bool GetDeviceVersion(std::string& version) const;
    bool ReadNumberOfSamples(std::int32_t& count) const;
    bool ReadFirstSampleCounter(std::int64_t& counter) const;
    // sampleDuration in milliseconds; a zero duration counts as missing.
    bool GetSamplePeriod(double& milliseconds) const;
    // Trigger@timeSample minus the first Data@sampleCount.
    bool GetTriggerOffset(std::int64_t& offset) const;
    // EventLost@noOfLosts, 0 when absent.
    bool GetLostEventCount(int& count) const;
    // timezoneOffset (a zero one counts as missing) and dstOffset, seconds.
    bool GetTimeZoneOffsets(int& zone, int& daylight) const;
    std::int32_t GetDefaultOffset() const;
    // The trigger's time stamp in UTC with the time-zone offsets added: its text
    // "YYYY-MM-DD  hh:mm:ss.mmm", its broken-down time and milliseconds.
    bool GetRecordTime(std::string& text, std::tm& time, double& milliseconds);

    // The analog trace records, with their samples; false when the header or the traces are missing
    // or a count is out of its limits.
    bool ParseAnalogTraces();
    // False, with the reason, when that many analog traces of that many samples each are more than
    // the limit or than the recorder data can hold. Checked before their samples are allocated.
    bool CheckAnalogSamples(std::size_t traces, std::int64_t samples);
    std::vector<AnalogTraceRecord>& AnalogTraces() { return m_AnalogTraces; }

    // The two-state and multi-valued records from the definitions, the state image and the events;
    // false when a required piece is missing (the recording then has no digital channels).
    bool ParseSignals();
    std::vector<DigitalChannelRecord>& DigitalRecords() { return m_DigitalRecords; }
    std::vector<LogicalChannelRecord>& LogicalRecords() { return m_LogicalRecords; }
    bool HasEventSets() const { return !m_EventSets.empty(); }

    const std::string& GetErrorText() const { return m_ErrorText; }
    bool Fail(std::string text)
    {
        m_ErrorText = std::move(text);
        return false;
    }

    // The steps of ParseSignals, in order.
    bool ReadEventSets();
    bool ReadSignalDefinitions();
    bool NameSignalDefinitions();
    void FlattenEvents();
    void SortEventsBySignal();
    void GroupEventsBySignal();
    void SortGroupEventsByTime();
    bool BuildDigitalChannelRecords();
    bool BuildLogicalChannelRecords();

private:
    pug::xml_node Root() const;
    bool ParseAnalogDefinition(pug::xml_node analog, pug::xml_node analogHeader, AnalogTraceRecord& record);
    bool ReadTraceData(pug::xml_node trace, std::int32_t sampleCount, AnalogTraceRecord& record);
    // The name of a signal from its lookup text and key.
    std::string SignalName(std::string_view lookupText, std::string_view key) const;
    // Rebases the changes of the groups on the first sample counter and drops those outside.
    bool RebaseGroups(std::vector<SignalEventGroup>& groups, std::int64_t& total) const;
    std::int64_t StaticSampleCount() const;

    const CChannelNaming& m_Naming;
    dt_recorder_limits m_Limits;
    std::string m_Text;
    // The length of the recorder text, kept after the text is released.
    std::size_t m_TextBytes = 0;
    std::unique_ptr<pug::xml_document> m_Document = std::make_unique<pug::xml_document>();
    DeviceModelLookup m_Lookup;
    std::string m_ErrorText;

    std::vector<AnalogTraceRecord> m_AnalogTraces;
    std::int64_t m_FirstTraceSampleCount = 0;

    std::vector<SignalDefinition> m_Definitions;
    std::vector<StateImageEntry> m_StateImage;
    std::vector<EventSetRecord> m_EventSets;
    std::vector<FlatEvent> m_FlatEvents;
    std::vector<SignalEventGroup> m_TwoStateGroups;
    std::vector<SignalEventGroup> m_MultiValuedGroups;
    std::vector<DigitalChannelRecord> m_DigitalRecords;
    std::vector<LogicalChannelRecord> m_LogicalRecords;
};
