// Device models, language variants and parameter documents come from files and devices.
#include "datamodel/CDataModelToHMI.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CDataModelToHMI model;
    dt_load_result result;
    model.LoadDeviceModel(text, result);
    model.LoadLanguageModel(text);
    std::string device;
    model.LoadParameterFile(text, device);
    dt_main_attributes attributes;
    model.GetMainAttributes(attributes);
    model.GetMappedPath("pathTypeCode");
    return 0;
}
