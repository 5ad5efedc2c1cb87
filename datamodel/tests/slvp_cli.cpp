// Driver of the single-line page decoder for the python peers: decodes a page against a device
// model (with a new parameter document and optionally a language variant), resolves it when asked
// and prints what it saw as one JSON object.
//
//   slvp_cli PAGE [--model MODEL] [--language VARIANT] [--resolve 0|1]
//
// Exit code 0 when the page loaded, 1 when it did not, 2 on a usage error.

#include "CJsonReport.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CSLVP_Decoder.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Leaves text untouched when the file cannot be opened.
bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// Builds each object by hand. Strings go through Json, while instanceFound is written as a bare
// true or false. Overloads become an array of [from, to] pairs, and the switchgears keep the order
// of the page.
std::string Switchgears(const dt_slvp_data& data)
{
    std::vector<std::string> list;
    for (const dt_page_element& page : data.switchgears)
    {
        std::vector<std::string> overloads;
        for (const auto& [from, to] : page.element.overloads)
            overloads.push_back(JsonArray({Json(from), Json(to)}));
        list.push_back("{\"name\": " + Json(page.element.name) + ", \"ref\": " + Json(page.element.ref) +
                       ", \"sgType\": " + Json(page.element.sgType) +
                       ", \"type\": " + Json(page.element.type) + ", \"typeText\": " + Json(page.typeText) +
                       ", \"typeParameterPath\": " + Json(page.typeParameterPath) + ", \"instanceFound\": " +
                       (page.instanceFound ? "true" : "false") + ", \"message\": " + Json(page.message) +
                       ", \"overloads\": " + JsonArray(overloads) + "}");
    }
    return JsonArray(list);
}

// Writes each module as a three-part array: its name, its type parameter path and the values its
// type list offers. The python side has to read them by position.
std::string Modules(const dt_slvp_data& data)
{
    std::vector<std::string> list;
    for (const dt_switchgear_data& module : data.modules)
    {
        std::vector<std::string> items;
        for (const dt_selection_item& item : module.typeList.items)
            items.push_back(Json(item.value));
        list.push_back(
            JsonArray({Json(module.moduleName), Json(module.typeParameterPath), JsonArray(items)}));
    }
    return JsonArray(list);
}

// Loads the page text, sets up the optional model, decodes and reports. A return of 2 comes before
// anything is added to the report, so a usage or model error leaves it empty.
int Run(const std::vector<std::string>& args, CJsonReport& report)
{
    if (args.empty())
        return 2;
    std::string page;
    if (!ReadFile(args[0], page))
        return 2;
    std::string modelPath;
    std::string languagePath;
    // Stays -1 when --resolve is absent, which skips the resolve part below. Both 0 and 1 run it
    // and differ only in the flag handed to the decoder.
    int resolve = -1;
    // Options are read as name and value pairs behind the page. A last name without a value is
    // passed over: with PAGE --model M --resolve the size is 4, so the loop ends at i = 3.
    for (std::size_t i = 1; i + 1 < args.size(); i += 2)
    {
        if (args[i] == "--model")
            modelPath = args[i + 1];
        else if (args[i] == "--language")
            languagePath = args[i + 1];
        else if (args[i] == "--resolve")
            resolve = std::stoi(args[i + 1]);
        else
            return 2;
    }

    CDataModelToHMI model;
    // The language variant is read only inside this branch, so --language has no effect without
    // --model.
    if (!modelPath.empty())
    {
        std::string text;
        dt_load_result result;
        // The short circuit fixes the order: the model must be loaded before a parameter file can
        // be generated from it, and the language is applied last.
        if (!ReadFile(modelPath, text) || !model.LoadDeviceModel(text, result) ||
            !model.GenerateParameterFile("slvp_cli", "20260105 09:30:00", 0))
            return 2;
        if (!languagePath.empty() &&
            (!ReadFile(languagePath, text) || model.LoadLanguageModel(text).code != LoadCode::ok))
            return 2;
    }
    CSLVP_Decoder decoder(modelPath.empty() ? nullptr : &model);
    const bool loaded = decoder.Load(page);
    // This is a separate object taken before resolving, so the loops below still walk the modules
    // and elements as they were decoded.
    const dt_slvp_data data = decoder.GetSwitchgearData();
    report.AddBool("valid", data.valid);
    report.AddText("errorText", data.errorText);
    report.Add("switchgears", Switchgears(data));
    report.Add("modules", Modules(data));
    std::string preview;
    // Without a preview the report gets the bare JSON null, not a quoted string.
    report.Add("preview", decoder.GetPreviewData(preview) ? Json(preview) : "null");

    if (resolve >= 0)
    {
        const dt_slvp_resolve_result resolved = decoder.ResolveSwitchgears(resolve != 0);
        report.AddBool("complete", resolved.complete);
        std::vector<std::string> failed;
        for (const std::string& step : resolved.failedSteps)
            failed.push_back(Json(step));
        report.Add("failedSteps", JsonArray(failed));
        // The switchgear types and the texts the page may have changed.
        std::vector<std::pair<std::string, std::string>> values;
        // Reads the values back from the model after the resolve, keyed by type parameter path, to
        // show what the page wrote.
        for (const dt_switchgear_data& module : data.modules)
        {
            std::string value;
            model.GetParameterValue(module.typeParameterPath, true, value, "0");
            values.emplace_back(module.typeParameterPath, Json(value));
        }
        report.Add("values", JsonObject(values));
        std::vector<std::string> texts;
        for (const dt_page_element& element : data.switchgears)
        {
            // The element's own ref comes first, then the first path of each overload, so the list
            // shows the text at each of these places.
            std::vector<std::string> paths{element.element.ref};
            for (const auto& overload : element.element.overloads)
                paths.push_back(overload.first);
            for (const std::string& path : paths)
            {
                std::string text;
                model.GetShortTextPath(path, false, text);
                texts.push_back(JsonArray({Json(path), Json(text)}));
            }
        }
        report.Add("texts", JsonArray(texts));
    }
    // The exit code follows the load alone. An incomplete resolve shows in the complete and
    // failedSteps entries instead.
    return loaded ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return RunJsonDriver(argc, argv, "slvp_cli PAGE [--model MODEL] [--language VARIANT] [--resolve 0|1]",
                         Run);
}
