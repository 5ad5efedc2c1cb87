#pragma once

// The reader of one COMTRADE recording: the configuration read into the header texts, the times
// and the channels, then every sample of the data file (BINARY with 16-bit values, or ASCII)
// scaled to primary values. Failures are shown as messages "ERROR!\n(...)" while loading.

#include "comtrade_reader/AnalogChannelWithSkew.h"
#include "comtrade_reader/ComtradeMetadataReader.h"
#include "comtrade_reader/ComtradeRecords.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "recorder_reader/RegularDigitalChannel.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

class dt_comtrade_file_virtual_read;

// The colour of the analog channel at a position.
int ComtradeAnalogColour(std::size_t position);

class Comtrade_LoadedDisturbanceFile : public DisturbanceDataReader
{
public:
    explicit Comtrade_LoadedDisturbanceFile(std::string_view path) : m_Metadata(path) {}
    Comtrade_LoadedDisturbanceFile(const Comtrade_LoadedDisturbanceFile&) = delete;
    Comtrade_LoadedDisturbanceFile& operator=(const Comtrade_LoadedDisturbanceFile&) = delete;

    // Reads the configuration through the line reader, then the data file.
    bool LoadData(dt_comtrade_file_virtual_read& reader, const std::filesystem::path& dataPath);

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
    int GetLogicalChannelCount() const override { return 0; }
    LogicalChannelReader* GetLogicalChannel(int) const override { return nullptr; }
    std::uint32_t GetSampleCount() const override { return m_SampleCount; }
    std::uint32_t GetTriggerSample() const override { return m_TriggerSample; }
    // From the sample rate, without rounding a period; with the rate 0, the data file's time stamp.
    double GetSampleTime(std::uint32_t sample) const override;
    double GetSamplePeriod() const override { return m_SampleRate > 0 ? 1000.0 / m_SampleRate : 0.0; }
    bool GetStartTime(std::tm& time, double& milliseconds) const override;
    bool GetTriggerTime(std::tm& time, double& milliseconds) const override;
    const char* GetLanguage() const override { return "ENG"; }
    FileMetadataReader* GetMetadataReader() override { return &m_Metadata; }
    bool GetTimeZone(int&, int&) const override { return false; }

private:
    bool LoadConfig(dt_comtrade_file_virtual_read& reader);
    bool CheckCounts(std::uint64_t dataSize);
    bool CreateAnalogChannels(dt_comtrade_file_virtual_read& reader);
    void CreateDigitalChannels(dt_comtrade_file_virtual_read& reader);
    bool ReadBinaryData(std::FILE* file);
    bool ReadAsciiData(std::FILE* file);
    // Raw values to primary values: (a x + b), times primary / secondary for secondary values.
    struct dt_scale
    {
        double a;
        double b;
        double ratio;
        double Apply(double raw) const
        {
            const double value = a * raw + b;
            return ratio == 1.0 ? value : value * ratio;
        }
    };
    std::vector<dt_scale> Scales() const;

    std::vector<std::unique_ptr<AnalogChannelWithSkew>> m_Analog;
    std::vector<std::unique_ptr<RegularDigitalChannel>> m_Digital;
    std::vector<double> m_SampleTimes;
    std::uint32_t m_SampleCount = 0;
    std::uint32_t m_TriggerSample = 0;
    double m_SampleRate = 0.0; // hertz
    std::tm m_StartTime{};
    double m_StartMilliseconds = 0.0;
    std::tm m_TriggerTime{};
    double m_TriggerMilliseconds = 0.0;
    ComtradeMetadataReader m_Metadata;

    dt_comtrade_cfg_header m_Header;
    dt_comtrade_cfg_info m_Info;
    std::vector<dt_comtrade_cfg_analog_line> m_AnalogLines;
};
