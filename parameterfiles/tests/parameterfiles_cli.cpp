// Driver of the device-model repository and the file helpers for the python peers; prints what it
// saw as one JSON object (texts as MD5 digests).
//
//   parameterfiles_cli list FOLDER FAMILY
//   parameterfiles_cli list-type FOLDER TYPE
//   parameterfiles_cli find FOLDER VERSION TYPE [--maker MAKER]
//   parameterfiles_cli load PATH [--limit N]          the model, its language variants and companions
//   parameterfiles_cli load-language PATH CODE
//   parameterfiles_cli read PATH                       ReadModelFile with the flag the name gives
//   parameterfiles_cli write-utf16 OUT IN              WriteFile of the UTF-8 text in IN
//
// Exit code 0 when the operation succeeded, 1 when it failed, 2 on a usage error.

#include "CJsonReport.h"
#include "datamodel/CMD5.h"
#include "parameterfiles/CDeviceModelRepository.h"
#include "parameterfiles/CFileUtilities.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Each file becomes an array of type, version, name, path and compression flag; the flag goes in
// as bare true or false, since Json would make it a text.
std::string ModelFiles(const std::vector<dt_device_model_file>& list)
{
    std::vector<std::string> entries;
    for (const dt_device_model_file& entry : list)
        entries.push_back(JsonArray({Json(entry.type), Json(entry.version), Json(entry.fileName),
                                     Json(entry.fullPath.string()), entry.compressed ? "true" : "false"}));
    return JsonArray(entries);
}

// The loaded model's main attributes and the result of a load.
void ReportModel(const CDeviceModelRepository& repository, bool loaded, const dt_load_result& result,
                 CJsonReport& report)
{
    // Written after failed loads too, so a caller sees the code and text of the failure. Device
    // and version appear only when a model object exists and gives its attributes.
    report.AddBool("loaded", loaded);
    report.Add("code", std::to_string(static_cast<int>(result.code)));
    report.AddText("text", result.text);
    report.AddText("modelPath", repository.GetModelPath().string());
    report.AddBool("modelObject", repository.GetFirstMember() != nullptr);
    dt_main_attributes main;
    if (repository.GetFirstMember() != nullptr && repository.GetFirstMember()->GetMainAttributes(main))
    {
        report.AddText("device", main.device);
        report.AddText("versionContent", main.versionContent);
    }
}

void ReportCompanions(const CDeviceModelRepository& repository, CJsonReport& report)
{
    std::vector<LabelKeyPair> languages;
    repository.GetLanguageModels(languages);
    std::vector<std::string> pairs;
    for (const LabelKeyPair& pair : languages)
        pairs.push_back(JsonArray({Json(pair.languageCode), Json(GetMD5(pair.text))}));
    report.Add("languages", JsonArray(pairs));
    std::string text;
    // A model that cannot be given is reported as an empty text, while the three companions below
    // leave their key out.
    report.AddText("deviceModel", repository.GetDeviceModel(text) ? GetMD5(text) : "");
    std::string name;
    std::string data;
    if (repository.GetSLVP(name, data))
        report.Add("slvp", JsonArray({Json(name), Json(GetMD5(data))}));
    if (repository.GetMasterICD(data))
        report.AddText("masterICD", GetMD5(data));
    if (repository.GetAccessControlConfig(name, data))
        report.Add("accessControl", JsonArray({Json(name), Json(GetMD5(data))}));
}

// Dispatches on the first argument, using a new repository in each run. A command with too few
// arguments ends with 2, like an unknown one, while 1 means that the operation itself failed.
int Run(const std::vector<std::string>& args, CJsonReport& report)
{
    if (args.size() < 2)
        return 2;
    const std::string& command = args[0];
    CDeviceModelRepository repository;
    // Options are taken before any command runs, because they set up the repository it uses. The
    // search starts after the command and its first argument and stops one short of the end, so an
    // option always has a value: in "find F V T --maker M" the option stands at 4 and M at 5.
    for (std::size_t i = 2; i + 1 < args.size(); ++i)
    {
        if (args[i] == "--limit")
            repository.SetFileSizeLimit(std::stoull(args[i + 1]));
        else if (args[i] == "--maker")
            repository.GetModelsFolder(args[i + 1], "");
    }

    if (command == "list" && args.size() >= 3)
    {
        std::vector<dt_device_model_file> list;
        // What was listed is reported even if the call fails; the exit code then tells the two
        // apart.
        const bool result = repository.ListModels(args[1], std::stoi(args[2]), list);
        report.Add("models", ModelFiles(list));
        return result ? 0 : 1;
    }
    if (command == "list-type" && args.size() >= 3)
    {
        std::vector<dt_device_model_file> list;
        const bool result = repository.ListModelsOfType(args[1], list, args[2]);
        report.Add("models", ModelFiles(list));
        return result ? 0 : 1;
    }
    if (command == "find" && args.size() >= 4)
    {
        // Starting values that differ from a normal result show in the report whether the call
        // wrote to its output parameters or left them alone.
        std::filesystem::path path = "<untouched>";
        bool compressed = true;
        dt_load_result result{LoadCode::document_of_device, "<untouched>"};
        const bool found = repository.FindAndLoadModel(args[1], args[2], args[3], path, compressed, result);
        report.AddText("path", path.string());
        report.AddBool("compressed", compressed);
        ReportModel(repository, found, result, report);
        return found ? 0 : 1;
    }
    if (command == "load")
    {
        dt_load_result result{LoadCode::document_of_device, "<untouched>"};
        const bool loaded = repository.LoadModelFile(args[1], result);
        ReportModel(repository, loaded, result, report);
        if (loaded)
            ReportCompanions(repository, report);
        return loaded ? 0 : 1;
    }
    if (command == "load-language" && args.size() >= 3)
    {
        dt_load_result result;
        // The variant is looked up for a loaded model, so that comes first, and the use of
        // GetFirstMember below relies on it. On failure nothing is reported.
        if (!repository.LoadModelFile(args[1], result))
            return 1;
        std::filesystem::path path = "<untouched>";
        bool fromContainer = false;
        const bool loaded = repository.LoadLanguageModel(args[2], path, fromContainer);
        report.AddText("path", path.string());
        report.AddBool("fromContainer", fromContainer);
        report.AddBool("languageLoaded", repository.GetFirstMember()->HasLanguageModel());
        report.AddText("languageText", GetMD5(repository.GetLanguageText()));
        return loaded ? 0 : 1;
    }
    if (command == "read")
    {
        const std::string text =
            repository.ReadModelFile(args[1], CDeviceModelRepository::IsCompressedModelFile(args[1]));
        report.AddText("text", GetMD5(text));
        report.Add("length", std::to_string(text.size()));
        // An empty text counts as failure, since the returned text is the only result there is to
        // check.
        return text.empty() ? 1 : 0;
    }
    if (command == "write-utf16" && args.size() >= 3)
    {
        // Opened in binary so that the bytes reach WriteFile unaltered; the empty braces below
        // make the end-of-stream iterator.
        std::ifstream in(args[2], std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        return CFileUtilities::WriteFile(args[1], text) ? 0 : 1;
    }
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Run is passed as a callback: it only fills the report and returns the exit code, and prints
    // nothing itself.
    return RunJsonDriver(argc, argv, "see the head of parameterfiles_cli.cpp", Run);
}
