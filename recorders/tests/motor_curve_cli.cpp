// Prints the motor protection curves of a parameter set as CSV, one row per point:
//   curve,name,red,green,blue,alpha,point,time,multiple
// Settings as arguments: KEY=VALUE is the value text of a view object's parameter in every set,
// KEY@SET=VALUE of one set; MODULEn=TEXT makes group n's element a projected module with that
// display text (MODULEn=- a module that is not installed, licenced and projected).
//   motor_curve_cli [--set N] [--speed2] SETTING...

#include "recorders/CMotorProtectionCurveUtilities.h"

#include <cstdio>
#include <cstring>
#include <map>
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
        return static_cast<std::int32_t>(path.size());
    }
};

} // namespace

int main(int argc, char** argv)
{
    CSettingsTable table;
    CMotorProtectionCurveUtilities::ObjectList objects;
    std::map<std::string, bool> listed;
    const auto list = [&](const std::string& key)
    {
        if (!listed[key])
        {
            objects.emplace_back(key, "/M/" + key);
            listed[key] = true;
        }
    };
    int set = 1;
    bool speed2 = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--set" && i + 1 < argc)
        {
            set = std::atoi(argv[++i]);
            continue;
        }
        if (argument == "--speed2")
        {
            speed2 = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos)
        {
            std::fprintf(stderr, "motor_curve_cli: not a setting: %s\n", argument.c_str());
            return 2;
        }
        std::string key = argument.substr(0, equals);
        const std::string value = argument.substr(equals + 1);
        if (key.starts_with("MODULE"))
        {
            dt_module_info module;
            module.path = "/M/PickupI" + key.substr(6);
            module.text = value;
            module.active = value != "-";
            table.modules[module.path] = module;
            continue;
        }
        std::string setNumber = "*";
        if (const std::size_t at = key.find('@'); at != std::string::npos)
        {
            setNumber = key.substr(at + 1);
            key.resize(at);
        }
        list(key);
        table.values[{"/M/" + key, setNumber}] = value;
    }

    CMotorProtectionCurveUtilities utilities("", objects, table);
    utilities.SetSpeed2(speed2);
    std::vector<dt_motor_curve> curves;
    utilities.CalculateCurves(set, curves);
    std::printf("curve,name,red,green,blue,alpha,point,time,multiple\n");
    for (std::size_t c = 0; c < curves.size(); ++c)
    {
        const dt_motor_curve& curve = curves[c];
        for (std::size_t p = 0; p < curve.points.size(); ++p)
            std::printf("%zu,%s,%.17g,%.17g,%.17g,%.17g,%zu,%.17g,%.17g\n", c, curve.name.c_str(),
                        curve.colour.red, curve.colour.green, curve.colour.blue, curve.colour.alpha, p,
                        curve.points[p].time, curve.points[p].multiple);
    }
    return 0;
}
