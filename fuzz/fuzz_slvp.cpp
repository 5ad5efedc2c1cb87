// Single-line pages come from parameter files, device containers and the device.
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CSLVP_Decoder.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace
{

// The sample relay, whose switchgear modules and parameters the pages are checked against.
CDataModelToHMI& SampleRelay()
{
    static CDataModelToHMI model;
    static const bool loaded = []
    {
        std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/samples/devicemodels/KSR-F400_V1.20.dm",
                         std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        dt_load_result result;
        return model.LoadDeviceModel(text, result);
    }();
    (void)loaded;
    return model;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CSLVP_Decoder decoder(&SampleRelay());
    decoder.Load(text);
    std::string preview;
    decoder.GetPreviewData(preview);
    decoder.GetSwitchgearData();
    return 0;
}
