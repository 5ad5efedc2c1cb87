// A device's access-control configuration comes from the device or a parameter file. The input is
// loaded as it is, and once more with its checksum line made to fit, so that the reading of the
// levels and assignments behind the checksum is fuzzed too; whatever it holds, the lookups answer
// from what was read.
#include "FuzzSupport.h"

#include "connection/CAccessControlConfig.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ChecksummedXml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

// The sample relay, whose model gives the display texts.
const CDataModelToHMI& SampleRelay()
{
    static CDataModelToHMI model;
    static const bool loaded = []
    {
        dt_load_result result;
        return model.LoadDeviceModel(ReadSample("devicemodels/KSR-F400_V1.20.dm"), result);
    }();
    if (!loaded)
        std::abort();
    return model;
}

void LoadAndLookUp(std::string_view text)
{
    CAccessControlConfig config(&SampleRelay());
    const bool loaded = config.Load(text);
    if (loaded != config.GetLoadResult().ok || loaded == config.GetEntries().empty())
        std::abort();
    config.GetTopShownLevel();
    for (const AccessControlEntry& entry : config.GetEntries())
    {
        config.FindShownLevel(entry.name);
        config.GetLevelText(entry.name);
        config.GetLevelNumber(entry.name);
    }
    for (const AccessAssignment& assignment : config.GetAssignments())
        config.GetLevelNumber(assignment.al);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LoadAndLookUp(text);

    // The same document with the checksum line of its own bytes in place of the one it ends with.
    constexpr std::size_t TAIL = ChecksummedXml::TAIL_LENGTH;
    std::string body(text);
    if (body.size() >= TAIL && body.compare(body.size() - TAIL, 13, "<!--CHECKSUM:") == 0)
        body.resize(body.size() - TAIL);
    const std::string line = "<!--" +
                             ChecksummedXml::FormatChecksumText(
                                 CAccessControlConfig::CalcChecksum(body.data(), body.size()), body.size()) +
                             "-->\n";
    if (line.size() == TAIL)
        LoadAndLookUp(body + line);
    return 0;
}
