#pragma once

// A recording held in memory for the viewer's tests, benchmark and fuzzer: described by plain
// values and read through the reader interface, in the test process or from the test reader
// plug-in, which receives the description through its setup function.

#include "recorder_reader/AnalogChannelReader.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "recorder_reader/ValidityRangeList.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct dt_test_analog
{
    std::string name;
    std::string unit;
    bool nullUnit = false;           // GetUnit gives null
    std::vector<double> values;      // one per sample; missing ones read 0
    std::vector<std::uint8_t> valid; // empty: every stored sample valid
    // Values computed per sample in place of the stored ones (sampleCount of them).
    std::function<double(std::uint32_t)> compute;
    std::uint32_t computedCount = 0;
    double skew = 0.0;
    double peak = 0.0; // what GetPeakValue gives
    int colour = 0x0000FF;
    std::string key;
};

struct dt_test_digital
{
    std::string name;
    // From sample on: 0 undefined, 1 low, 2 high; in order, the first at sample 0.
    std::vector<std::pair<std::int64_t, int>> changes;
    int colour = 0x800000;
};

struct dt_test_logical
{
    std::string name;
    std::vector<std::pair<std::int64_t, std::string>> changes;
};

struct dt_test_recording
{
    std::uint32_t sampleCount = 0;
    double period = 1.0; // ms
    std::uint32_t triggerSample = 0;
    // Sample times in ms in place of (s - trigger) x period.
    std::vector<double> sampleTimes;
    std::optional<std::pair<std::tm, double>> start;
    std::optional<std::pair<std::tm, double>> trigger;
    std::optional<std::pair<int, int>> timeZone;
    std::string language = "ENG";
    std::string device;
    std::string dateTime;
    std::array<std::string, 3> infoLines;
    int defaultOffset = 0;
    bool nullMetadata = false;
    std::vector<dt_test_analog> analog;
    std::vector<dt_test_digital> digital;
    std::vector<dt_test_logical> logical;
};

// A broken-down time.
std::tm TestTime(int year, int month, int day, int hour, int minute, int second);

class CTestAnalogChannel : public AnalogChannelReader, public RangeMarker
{
public:
    CTestAnalogChannel(DisturbanceDataReader* reader, const dt_test_analog& description);

    DisturbanceDataReader* GetReader() const override { return m_Reader; }
    ChannelMetadataReader* GetMetadata() override { return m_Metadata.get(); }
    RangeMarker* GetRangeMarker() override { return this; }
    std::uint32_t GetSampleCount() const override { return m_Count; }
    double GetSkew() const override { return m_Description.skew; }
    int GetAppObjectId() const override { return 0; }
    const char* GetKey() const override { return m_Description.key.c_str(); }
    bool IsValid(std::uint32_t sample) const override;
    double GetValue(std::uint32_t sample) const override;
    const char* GetUnit() const override
    {
        return m_Description.nullUnit ? nullptr : m_Description.unit.c_str();
    }
    double GetPeakValue() const override { return m_Description.peak; }
    int SetSampleOffset(int offset) override { return m_Offset = offset; }
    bool HasInvalidRanges() override;
    RangePosition& RangesBegin(RangePosition& position) override;
    RangePosition& RangesEnd(RangePosition& position) override;

    int GetOffset() const { return m_Offset; }

private:
    std::int64_t Stored(std::uint32_t sample) const;
    const ValidityRangeList& Ranges();

    DisturbanceDataReader* m_Reader;
    dt_test_analog m_Description;
    std::unique_ptr<ChannelMetadataReader> m_Metadata;
    std::uint32_t m_Count;
    int m_Offset = 0;
    ValidityRangeList m_Ranges;
};

class CTestReader : public DisturbanceDataReader
{
public:
    CTestReader(dt_test_recording description, std::string path = "test.rec");
    ~CTestReader() override;

    int GetAnalogChannelCount() const override { return static_cast<int>(m_Analog.size()); }
    AnalogChannelReader* GetAnalogChannel(int index) const override;
    int GetDigitalChannelCount() const override { return static_cast<int>(m_Digital.size()); }
    DigitalChannelReader* GetDigitalChannel(int index) const override;
    int GetLogicalChannelCount() const override { return static_cast<int>(m_Logical.size()); }
    LogicalChannelReader* GetLogicalChannel(int index) const override;
    std::uint32_t GetSampleCount() const override { return m_Description.sampleCount; }
    std::uint32_t GetTriggerSample() const override { return m_Description.triggerSample; }
    double GetSampleTime(std::uint32_t sample) const override;
    double GetSamplePeriod() const override { return m_Description.period; }
    bool GetStartTime(std::tm& time, double& milliseconds) const override;
    bool GetTriggerTime(std::tm& time, double& milliseconds) const override;
    const char* GetLanguage() const override { return m_Description.language.c_str(); }
    FileMetadataReader* GetMetadataReader() override;
    bool GetTimeZone(int& zone, int& daylight) const override;

    CTestAnalogChannel& Analog(int index) { return *m_Analog[static_cast<std::size_t>(index)]; }

private:
    class CHeader;

    dt_test_recording m_Description;
    std::unique_ptr<CHeader> m_Header;
    std::vector<std::unique_ptr<CTestAnalogChannel>> m_Analog;
    std::vector<std::unique_ptr<DigitalChannelReader>> m_Digital;
    std::vector<std::unique_ptr<LogicalChannelReader>> m_Logical;
};

// The setup of the test reader plug-in: the recording its next create call makes (none: the call
// fails), and what that call received.
struct dt_test_plugin_call
{
    int calls = 0;
    std::u16string path;
    std::string language;
    std::u16string options;
    int frees = 0;
};

using TestPluginSetupFunction = void (*)(const dt_test_recording* recording);
using TestPluginCallFunction = const dt_test_plugin_call* (*)();
inline constexpr const char* TEST_PLUGIN_SETUP = "ViewerTestPluginSetup";
inline constexpr const char* TEST_PLUGIN_CALL = "ViewerTestPluginCall";
