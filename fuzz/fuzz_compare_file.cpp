// Another parameter file's document comes from outside: the bytes as that document on the sample
// model, its differences from the sample's own document and every value that may be taken over
// taken over. The open document must come out unchanged.
#include "SampleParameterDocument.h"
#include "datamodel/CDataModelToHMI.h"
#include "dialogs/CParameterCompareLogic.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{

struct dt_compare_models
{
    CDataModelToHMI current;
    CDataModelToHMI file;
    std::string document;
    // The open document's values after loading, which a comparison must leave as they are.
    std::vector<dt_value_entry> values;
};

dt_compare_models& Models()
{
    static dt_compare_models* models = []
    {
        auto* loaded = new dt_compare_models();
        const std::string text = SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm");
        loaded->document = SampleParameterDocument::BuildText(text);
        dt_load_result result;
        std::string device;
        if (!loaded->current.LoadDeviceModel(text, result) || !loaded->file.LoadDeviceModel(text, result) ||
            loaded->current.LoadParameterFile(loaded->document, device).code != LoadCode::document_of_device)
            std::abort();
        loaded->current.GetAllValuesWithoutSignature(loaded->values, false);
        return loaded;
    }();
    return *models;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dt_compare_models& models = Models();
    std::string device;
    if (models.file.LoadParameterFile(std::string_view(reinterpret_cast<const char*>(data), size), device)
            .code != LoadCode::document_of_device)
        return 0;
    for (const bool serviceInfo : {false, true})
    {
        CCompareParameterWithFileLogic logic(models.current);
        logic.FillDifferences(models.file, serviceInfo);
        for (std::size_t row = 0; row < logic.GetRows().size(); ++row)
        {
            const bool taken = logic.TakeOver(row);
            if (taken != logic.GetRows()[row].takenOver || (taken && !logic.GetRows()[row].selectable))
                std::abort();
        }
        if (logic.GetPending().size() > logic.GetRows().size())
            std::abort();
        logic.GetPrintLines("compare");
    }
    std::vector<dt_value_entry> after;
    models.current.GetAllValuesWithoutSignature(after, false);
    if (after.size() != models.values.size())
        std::abort();
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i].path != models.values[i].path || after[i].value != models.values[i].value ||
            after[i].set != models.values[i].set)
            std::abort();
    return 0;
}
