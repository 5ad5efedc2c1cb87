// SCD and ICD texts come from the user's files and from the device: the device index, the
// extraction of a device's configuration with its checks and comparisons, and the ICD model with
// its reduction to the sample relay and its example SCD, without the schema stage in front.
#include "datamodel/CDataModelToHMI.h"
#include "iec61850/IcdModel.h"
#include "iec61850/LoggerEngine.h"
#include "iec61850/ScdConfigurator.h"
#include "iec61850/ScdFile.h"
#include "iec61850/SclSettings.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{

std::string ReadSample(const char* name)
{
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/samples/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const CDataModelToHMI& SampleRelay()
{
    static CDataModelToHMI model;
    static const bool loaded = []
    {
        dt_load_result result;
        return model.LoadDeviceModel(ReadSample("devicemodels/KSR-F400_V1.20.dm"), result);
    }();
    (void)loaded;
    return model;
}

// The sample master ICD of Edition 2 and the sample relay's IID made from it.
const std::string& MasterIcd()
{
    static const std::string text = []
    {
        SclSettings& settings = SclSettings::GetInstance();
        settings.SetVersion("v3.3");
        return settings.SelectFromContainer(ReadSample("iec61850/KSR-F400_V1.20_MasterICD.xml"));
    }();
    return text;
}

const std::string& Iid()
{
    static const std::string text = []
    {
        const IcdModel master(MasterIcd());
        const std::unique_ptr<IcdModel> reduced = master.ReduceToDeviceModel(SampleRelay());
        return reduced ? reduced->Text() : std::string();
    }();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string& icd = MasterIcd();
    const std::string& iid = Iid();
    IEC61850::LoggerEngine& log = IEC61850::LoggerEngine::GetInstance();
    log.Clear();
    {
        const ScdFile scd(text, false, "");
        for (const char* key : {"192.168.0.10", "10.0.0.1"})
            if (scd.Contains(key))
            {
                const ScdConfigurator configurator(scd, key, iid, icd, 1);
                (void)configurator;
            }
    }
    {
        const IcdModel model(text);
        const std::unique_ptr<IcdModel> reduced = model.ReduceToDeviceModel(SampleRelay());
        if (reduced)
            reduced->CreateScdExample("10.1.2.3", "255.255.0.0", "1234");
    }
    log.Clear();
    return 0;
}
