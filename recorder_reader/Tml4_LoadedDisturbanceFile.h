#pragma once

// The reader of a recording of the newer relay family, loaded from a parse context: the header,
// the digital and logical channels from the signal records, then the analog channels with the
// trigger offset applied. Once loaded it answers from memory only.

#include "recorder_reader/DisturbanceDataReader.h"
#include "recorder_reader/RegularDigitalChannel.h"
#include "recorder_reader/StaticSampleRateAnalogChannel.h"
#include "recorder_reader/Tml4MetadataReader.h"
#include "recorder_reader/TransitionalStoredLogicalChannel.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class RecorderParseContext;

// The default colour of an analog channel: by its phase when the key names exactly one of L1, L2
// and L3, else by its index.
int DefaultChannelColour(std::string_view displayKey, std::size_t index);

class Tml4_LoadedDisturbanceFile : public DisturbanceDataReader
{
public:
    explicit Tml4_LoadedDisturbanceFile(std::string_view filePath) : m_Metadata(filePath) {}
    Tml4_LoadedDisturbanceFile(const Tml4_LoadedDisturbanceFile&) = delete;
    Tml4_LoadedDisturbanceFile& operator=(const Tml4_LoadedDisturbanceFile&) = delete;
    ~Tml4_LoadedDisturbanceFile() override;

    // False, with the reason in the context's error text, when the recording is refused.
    bool Load(RecorderParseContext& context);

    int GetAnalogChannelCount() const override { return static_cast<int>(m_Analog.size()); }
    AnalogChannelReader* GetAnalogChannel(int index) const override
    {
        return m_Analog[static_cast<std::size_t>(index)].get();
    }
    int GetDigitalChannelCount() const override { return static_cast<int>(m_Digital.size()); }
    DigitalChannelReader* GetDigitalChannel(int index) const override
    {
        return m_Digital[static_cast<std::size_t>(index)].get();
    }
    int GetLogicalChannelCount() const override { return static_cast<int>(m_Logical.size()); }
    LogicalChannelReader* GetLogicalChannel(int index) const override
    {
        return m_Logical[static_cast<std::size_t>(index)].get();
    }
    std::uint32_t GetSampleCount() const override { return m_SampleCount; }
    std::uint32_t GetTriggerSample() const override { return m_TriggerSample; }
    double GetSampleTime(std::uint32_t sample) const override;
    double GetSamplePeriod() const override { return m_SamplePeriod; }
    bool GetStartTime(std::tm&, double&) const override { return false; }
    bool GetTriggerTime(std::tm& time, double& milliseconds) const override;
    const char* GetLanguage() const override { return "ENG"; }
    FileMetadataReader* GetMetadataReader() override { return &m_Metadata; }
    bool GetTimeZone(int& zone, int& daylight) const override;

private:
    bool LoadHeader(RecorderParseContext& context);
    void LoadDigitalChannels(RecorderParseContext& context, bool parsed, std::int64_t triggerOffset,
                             bool initialUnknown);
    void LoadLogicalChannels(RecorderParseContext& context, std::int64_t triggerOffset, bool initialUnknown);
    bool LoadAnalogChannels(RecorderParseContext& context, std::int64_t triggerOffset);

    double m_SamplePeriod = 0.0;
    std::uint32_t m_SampleCount = 0;
    std::uint32_t m_TriggerSample = 0;
    bool m_HasTimeZone = false;
    int m_ZoneOffset = 0;
    int m_DaylightOffset = 0;
    std::vector<std::unique_ptr<StaticSampleRateAnalogChannel>> m_Analog;
    std::vector<std::unique_ptr<RegularDigitalChannel>> m_Digital;
    std::vector<std::unique_ptr<TransitionalStoredLogicalChannel>> m_Logical;
    std::tm m_RecordTime{};
    double m_RecordMilliseconds = 0.0;
    Tml4MetadataReader m_Metadata;
    // The digital channel of each application object id (the later of two wins), for the scale
    // selection of analog traces.
    std::unordered_map<std::int32_t, const RegularDigitalChannel*> m_DigitalById;
};
