// Prints the motor protection curves of a parameter set as CSV, one row per point:
//   curve,name,red,green,blue,alpha,point,time,multiple
// The settings come from a parameter file (--parameters FILE: a parameter container with its device
// model, whose start recorder element names the view objects) or from arguments: KEY=VALUE is the
// value text of a view object's parameter in every set, KEY@SET=VALUE of one set; MODULEn=TEXT
// makes group n's element a projected module with that display text (MODULEn=- a module that is
// not installed, licenced and projected); Speed2=PATH and Channel=PATH name the recorded speed
// signal and motor current by the path their ids are computed from ("/MDM/Motor/Values/IMotor").
// With --record FILE the start recorder file is read through the Trevalin plug-in of the folder
// --decoder-folder names (default: this program's folder), as the curve dialog gets it: the
// recorded start first (curve "start"), then the settings curves at the record's speed, then one
// row "info" per line of the chart information (its text in the name column).
//   motor_curve_cli [--set N] [--speed2] [--parameters FILE] [--record FILE [--decoder-folder DIR]]
//                   [SETTING...]
// Exit code 0; 1 when the file or the record could not be read (the message on standard error);
// 2 on a usage error.

#include "containers/CParameterContainer.h"
#include "datamodel/CDataModelToHMI.h"
#include "objectid/AppObjectId.h"
#include "platform/ProgramPaths.h"
#include "recorders/CMotorProtectionCurveUtilities.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace
{
class CSettingsTable : public CMotorCurveModel
{
public:
    std::map<std::pair<std::string, std::string>, std::string> values;
    std::map<std::string, dt_module_info> modules;

    bool GetParameterValue(std::string_view path, std::string& value, std::string_view setNumber) override
    {
        auto found = values.find({std::string(path), std::string(setNumber)});
        if (found == values.end())
            found = values.find({std::string(path), "*"});
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }
    bool GetModuleInfo(std::string_view path, dt_module_info& info) override
    {
        const auto found = modules.find(std::string(path));
        if (found == modules.end())
            return false;
        info = found->second;
        return true;
    }
    std::int32_t GetPathHash(std::string_view path) override
    {
        return Ostrel::CalculateAppObjectIdHash(path);
    }
};

void PrintCurve(const std::string& index, const dt_motor_curve& curve)
{
    for (std::size_t p = 0; p < curve.points.size(); ++p)
        std::printf("%s,%s,%.17g,%.17g,%.17g,%.17g,%zu,%.17g,%.17g\n", index.c_str(), curve.name.c_str(),
                    curve.colour.red, curve.colour.green, curve.colour.blue, curve.colour.alpha, p,
                    curve.points[p].time, curve.points[p].multiple);
}

void PrintCurves(const std::vector<dt_motor_curve>& curves)
{
    for (std::size_t c = 0; c < curves.size(); ++c)
        PrintCurve(std::to_string(c), curves[c]);
}

// What the dialog would show, printed; messages go to standard error.
class CPrintedWindows : public CMotorCurveWindows
{
public:
    explicit CPrintedWindows(int setNumber) : m_SetNumber(setNumber) {}
    void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    void RunCurveDialog(CMotorProtectionCurveUtilities& utilities, const dt_motor_curve& recorded,
                        const std::vector<dt_motor_curve>& curves, const std::string& chartInfo,
                        const std::string&, const std::string&) override
    {
        PrintCurve("start", recorded);
        // The dialog's set choice: another set is computed as its combo box computes it.
        if (m_SetNumber == 1)
            PrintCurves(curves);
        else
        {
            std::vector<dt_motor_curve> chosen;
            utilities.CalculateCurves(m_SetNumber, chosen);
            PrintCurves(chosen);
        }
        std::size_t begin = 0;
        while (!chartInfo.empty() && begin <= chartInfo.size())
        {
            std::size_t end = chartInfo.find("\r\n", begin);
            if (end == std::string::npos)
                end = chartInfo.size();
            std::printf("info,%s,,,,,,,\n", chartInfo.substr(begin, end - begin).c_str());
            begin = end + 2;
        }
    }

private:
    int m_SetNumber;
};

// The parameter file opened with the program's own container and model code.
bool LoadParameterFile(const std::string& path, CDataModelToHMI& model)
{
    CParameterContainer container;
    std::string modelText;
    std::string parameterText;
    if (!container.Open(path) || !container.GetDeviceModel(modelText) ||
        !container.GetParameter(parameterText))
    {
        std::fprintf(stderr, "motor_curve_cli: %s: not a parameter file with its device model: %s\n",
                     path.c_str(), container.GetErrorText().c_str());
        return false;
    }
    dt_load_result result;
    if (!model.LoadDeviceModel(modelText, result))
    {
        std::fprintf(stderr, "motor_curve_cli: %s: the device model does not load: %s\n", path.c_str(),
                     result.text.c_str());
        return false;
    }
    if (std::string english; container.GetDeviceModelLanguage("ENG", english))
        model.LoadLanguageModel(english);
    std::string device;
    if (model.LoadParameterFile(parameterText, device).code != LoadCode::document_of_device)
    {
        std::fprintf(stderr, "motor_curve_cli: %s: the parameter document does not load\n", path.c_str());
        return false;
    }
    model.ApplyDependencies(false);
    return true;
}

int Usage(const std::string& argument)
{
    std::fprintf(stderr, "motor_curve_cli: not a setting or option: %s\n", argument.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    CSettingsTable table;
    CMotorProtectionCurveUtilities::ObjectList objects;
    std::map<std::string, bool> listed;
    const auto list = [&](const std::string& key, const std::string& path)
    {
        if (!listed[key])
        {
            objects.emplace_back(key, path);
            listed[key] = true;
        }
    };
    int set = 1;
    bool speed2 = false;
    std::string parameterFile;
    std::string recordFile;
    std::filesystem::path decoderFolder = ProgramFolder();
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--set" && hasValue)
            set = std::atoi(argv[++i]);
        else if (argument == "--speed2")
            speed2 = true;
        else if (argument == "--parameters" && hasValue)
            parameterFile = argv[++i];
        else if (argument == "--record" && hasValue)
            recordFile = argv[++i];
        else if (argument == "--decoder-folder" && hasValue)
            decoderFolder = argv[++i];
        else if (const std::size_t equals = argument.find('='); equals == std::string::npos)
            return Usage(argument);
        else if (std::string key = argument.substr(0, equals); key.starts_with("MODULE"))
        {
            dt_module_info module;
            module.path = "/M/PickupI" + key.substr(6);
            module.text = argument.substr(equals + 1);
            module.active = module.text != "-";
            table.modules[module.path] = module;
        }
        else if (key == "Speed2" || key == "Channel")
            list(key, argument.substr(equals + 1));
        else
        {
            std::string setNumber = "*";
            if (const std::size_t at = key.find('@'); at != std::string::npos)
            {
                setNumber = key.substr(at + 1);
                key.resize(at);
            }
            list(key, "/M/" + key);
            table.values[{"/M/" + key, setNumber}] = argument.substr(equals + 1);
        }
    }

    CDataModelToHMI model;
    std::unique_ptr<CDataModelMotorCurveModel> fileAccess;
    CMotorCurveModel* access = &table;
    if (!parameterFile.empty())
    {
        if (!objects.empty() || !table.modules.empty())
            return Usage("settings beside --parameters");
        if (!LoadParameterFile(parameterFile, model))
            return 1;
        model.GetStartRecorderObjects(objects);
        fileAccess = std::make_unique<CDataModelMotorCurveModel>(model);
        access = fileAccess.get();
    }

    CMotorProtectionCurveUtilities utilities(recordFile, objects, *access);
    std::printf("curve,name,red,green,blue,alpha,point,time,multiple\n");
    if (!recordFile.empty())
    {
        CPrintedWindows windows(set);
        return utilities.ShowCurveWithStartRecord(decoderFolder, "ENG", "", windows) ? 0 : 1;
    }
    utilities.SetSpeed2(speed2);
    std::vector<dt_motor_curve> curves;
    utilities.CalculateCurves(set, curves);
    PrintCurves(curves);
    return 0;
}
