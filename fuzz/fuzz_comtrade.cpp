// A COMTRADE recording is opened through the Mardusk plug-in's create export: the input up to its
// first zero byte is the configuration file, the rest the data file (no zero byte: no data file).
// Whatever they hold, the reader refuses them with a message or gives channels whose every sample
// can be read.
#include "FuzzSupport.h"

#include "comtrade_reader/Mardusk.h"
#include "recorder_reader/DisturbanceDataReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace
{

// Every text, time and sample the viewer would ask of the recording.
void ReadAll(DisturbanceDataReader& reader)
{
    FileMetadataReader& header = *reader.GetMetadataReader();
    std::string texts = std::string(header.GetFilePath()) + header.GetDeviceText() + header.GetDateTimeText();
    for (std::uint16_t line = 0; line < 5; ++line)
        texts += header.GetInfoLine(line);
    std::tm time{};
    double milliseconds = 0;
    reader.GetStartTime(time, milliseconds);
    reader.GetTriggerTime(time, milliseconds);
    // The trigger may lie after the last sample: its time, not the data, places it.
    const std::uint32_t samples = reader.GetSampleCount();
    double sum = reader.GetSamplePeriod() + reader.GetSampleTime(reader.GetTriggerSample());
    for (std::uint32_t sample = 0; sample < samples; ++sample)
        sum += reader.GetSampleTime(sample);
    for (int index = 0; index < reader.GetAnalogChannelCount(); ++index)
    {
        AnalogChannelReader& channel = *reader.GetAnalogChannel(index);
        texts += channel.GetMetadata()->GetName();
        texts += channel.GetUnit();
        sum += channel.GetSkew() + channel.GetPeakValue();
        if (channel.GetSampleCount() != samples)
            std::abort();
        for (std::uint32_t sample = 0; sample < samples; ++sample)
            if (channel.IsValid(sample))
                sum += channel.GetValue(sample);
    }
    for (int index = 0; index < reader.GetDigitalChannelCount(); ++index)
    {
        DigitalChannelReader& channel = *reader.GetDigitalChannel(index);
        texts += channel.GetMetadata()->GetName();
        for (int transition = 0; transition < channel.GetTransitionCount(); ++transition)
            if (static_cast<std::uint32_t>(channel.GetTransitionSample(transition)) > samples)
                std::abort();
        TransitionalChannelReader::TransitionPosition position = nullptr;
        for (std::uint32_t sample = 0; sample < samples; sample += 1 + samples / 64)
            channel.FindAt(position, sample);
    }
    (void)sum;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CScratchFolder recording("comtrade");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path base = recording.Path("fault");
    const std::size_t split = input.find('\0');
    CScratchFolder::Write(base.string() + ".cfg", input.substr(0, split));
    std::error_code ignored;
    std::filesystem::remove(base.string() + ".dat", ignored);
    if (split != std::string_view::npos)
        CScratchFolder::Write(base.string() + ".dat", input.substr(split + 1));

    DisturbanceDataReader* reader = nullptr;
    const bool opened = CreateDisturbanceDataReaderInstance(&reader, base.u16string().c_str(), "ENG", u"");
    if (opened != (reader != nullptr))
        std::abort();
    if (reader != nullptr)
        ReadAll(*reader);
    FreeDisturbanceDataReaderInstance(reader);
    return 0;
}
