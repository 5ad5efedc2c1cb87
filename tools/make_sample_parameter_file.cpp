// Writes the sample parameter file of a device model with the program's own code: a new parameter
// document with the model's defaults, its check blocks evaluated, saved with its checksum, in a
// parameter container with the model and its German and English language variants.
//
//   make_sample_parameter_file <model.dm> <out.KsnPara> [<values> [<master ICD>]]
//
// The optional values file sets values that differ from the defaults, one a line: the set number,
// the parameter's model path and the value text (the rest of the line); "#" begins a comment line.
// The optional master ICD goes into the container as its "MasterICD" entry.
#include "containers/CParameterContainer.h"
#include "datamodel/CDataModelToHMI.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace
{

const char* const GENERATOR = "Kestrion, 1.0.0";
const char* const CREATED = "20260105 09:30:00";

bool ReadFile(const std::filesystem::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "make_sample_parameter_file: %s\n", message.c_str());
    return 1;
}

// Sets the values of the values file; false, with the line, when the model refuses one.
bool SetValues(CDataModelToHMI& model, const std::string& text, std::string& refused)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream fields(line);
        std::string set;
        std::string path;
        std::string value;
        fields >> set >> path;
        std::getline(fields >> std::ws, value);
        if (path.empty() || !model.SetParameter(value, path, set, "", ""))
        {
            refused = line;
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 5)
    {
        std::fprintf(stderr, "usage: %s <model.dm> <out.KsnPara> [<values> [<master ICD>]]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path modelPath = argv[1];
    std::string modelText;
    if (!ReadFile(modelPath, modelText))
        return Fail("cannot read " + modelPath.string());
    std::string languageText;
    const bool hasLanguage = ReadFile(modelPath.string() + "_L_DEU", languageText);
    std::string englishText;
    const bool hasEnglish = ReadFile(modelPath.string() + "_L_ENG", englishText);

    CDataModelToHMI model;
    dt_load_result result;
    if (!model.LoadDeviceModel(modelText, result))
        return Fail(result.text);
    if (hasLanguage && model.LoadLanguageModel(languageText).code != LoadCode::ok)
        return Fail("the language variant does not pass its checksum");
    if (!model.GenerateParameterFile(GENERATOR, CREATED, 0))
        return Fail("the model has no complete main attributes");
    std::string masterIcdText;
    if (argc == 5 && !ReadFile(argv[4], masterIcdText))
        return Fail(std::string("cannot read ") + argv[4]);
    if (argc >= 4)
    {
        std::string valuesText;
        if (!ReadFile(argv[3], valuesText))
            return Fail(std::string("cannot read ") + argv[3]);
        std::string refused;
        if (!SetValues(model, valuesText, refused))
            return Fail("the model refuses the value: " + refused);
    }
    model.ApplyDependencies(false);
    std::string parameterText;
    if (!model.SaveParameterFile(parameterText, GENERATOR, CREATED))
        return Fail("the parameter document cannot be written");

    CParameterContainer container;
    if (!container.Create(argv[2], GENERATOR, CREATED) || !container.AddParameter(parameterText) ||
        !container.AddDeviceModel(modelText) ||
        (hasLanguage && !container.AddDeviceModelLanguage("DEU", languageText)) ||
        (hasEnglish && !container.AddDeviceModelLanguage("ENG", englishText)) ||
        (!masterIcdText.empty() && !container.AddMasterICD(masterIcdText)) || !container.Close())
        return Fail("the container cannot be written: " + container.GetErrorText());
    return 0;
}
