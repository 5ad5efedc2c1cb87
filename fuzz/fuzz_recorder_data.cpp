// Recorder data comes from a container's "RecorderData" entry or a plain recorder file: whatever
// it holds, it loads into a reader or is refused with a reason. The bytes after a first NUL, when
// there is one, serve as device model and language variant (the English variant is the model
// itself), so that the channel names also come through a hostile model.
#include "recorder_reader/CChannelNaming.h"
#include "recorder_reader/RecorderParseContext.h"
#include "recorder_reader/Tml4_LoadedDisturbanceFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{

// Every read operation a host uses, over the first, last and one-past-the-last samples.
void ReadChannels(Tml4_LoadedDisturbanceFile& reader)
{
    const std::uint32_t count = reader.GetSampleCount();
    const std::uint32_t probes[] = {0, count / 2, count - 1, count};
    reader.GetSampleTime(0);
    for (int i = 0; i < reader.GetAnalogChannelCount(); ++i)
    {
        AnalogChannelReader& channel = *reader.GetAnalogChannel(i);
        channel.GetMetadata()->GetName();
        channel.GetRangeMarker()->HasInvalidRanges();
        channel.GetPeakValue();
        channel.SetSampleOffset(-3);
        for (const std::uint32_t sample : probes)
        {
            channel.IsValid(sample);
            channel.GetValue(sample);
        }
    }
    const auto readTransitional = [&](TransitionalChannelReader& channel)
    {
        channel.GetRangeMarker()->HasInvalidRanges();
        TransitionalChannelReader::TransitionPosition position = nullptr;
        for (const std::uint32_t sample : probes)
        {
            channel.IsUndefinedAt(sample);
            channel.FindAt(position, sample);
        }
        if (channel.GetTransitionCount() > 0)
            channel.GetTransitionSample(channel.GetTransitionCount() - 1);
    };
    for (int i = 0; i < reader.GetDigitalChannelCount(); ++i)
        readTransitional(*reader.GetDigitalChannel(i));
    for (int i = 0; i < reader.GetLogicalChannelCount(); ++i)
        readTransitional(*reader.GetLogicalChannel(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CAbsentChannelNamingSettings settings;
    static const CChannelNaming naming(settings);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = bytes.find('\0');

    RecorderParseContext context(naming, dt_recorder_limits{});
    context.ParseRecorderXml(std::string(bytes.substr(0, nul)));
    if (nul != std::string_view::npos)
    {
        const std::string_view model = bytes.substr(nul + 1);
        context.Lookup().InitModelLookup(model, model, {}, false);
    }
    std::string name, version;
    if (!context.GetDeviceName(name) || !context.GetDeviceVersion(version))
        return 0;
    Tml4_LoadedDisturbanceFile reader("fuzz.rec");
    if (reader.Load(context))
        ReadChannels(reader);
    return 0;
}
