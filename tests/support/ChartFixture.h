#pragma once

// A fixture function of every chart kind in a CChartSettingsTable: its module, its entry list and
// the settings its chart reads, each given as "suffix=value" (the suffix under the function, or an
// absolute path such as the current transformer's "/root/MDM/CT1/SingleSet/Rated/In_relative").
//
// Value syntax: "a|b*|c" makes an adaptive setting with the default a and the adaptive sets b (in
// use, marked "*") and c; a leading "!" hides the setting, a leading "~" leaves it out of the
// parameter document (the model's default). "suffix@2=value" sets one set only.

#include "CChartSettingsTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace ChartFixture
{

struct FunctionClass
{
    const char* mdm;
    const char* docGroup;
    // Kinds of single-set functions read their settings at set 0.
    bool singleSet;
    std::vector<std::string> suffixes;
};

inline std::vector<std::string> PointSuffixes(const std::string& folder)
{
    std::vector<std::string> suffixes{folder + "Vstart", folder + "Vrecover"};
    for (int n = 1; n <= 10; ++n)
    {
        suffixes.push_back(folder + "vt" + std::to_string(n) + "/t" + std::to_string(n));
        suffixes.push_back(folder + "vt" + std::to_string(n) + "/V" + std::to_string(n));
    }
    return suffixes;
}

// The class of the fixture function of a kind and every setting its chart may read.
inline FunctionClass ClassOfKind(int kind)
{
    switch (kind)
    {
    case 0:
    {
        std::vector<std::string> suffixes;
        for (int n = 1; n <= 10; ++n)
        {
            const std::string folder =
                "SingleSet/Fct/BreakerCurve/CurveSettings/Point" + std::to_string(n) + "/";
            suffixes.push_back(folder + "Current" + std::to_string(n));
            suffixes.push_back(folder + "Count" + std::to_string(n));
        }
        return {"BreakerWear", "", true, suffixes};
    }
    case 7:
        return {"LVRT", "", false, PointSuffixes("MultiSet/LVRTProfile/")};
    case 19:
        return {"VProtection", "", false, PointSuffixes("MultiSet/VCharacteristics/")};
    case 14:
    case 15:
    case 16:
        return {"Pdoc",
                "",
                false,
                {"MultiSet/Fct/I", "MultiSet/Fct/Char", "MultiSet/Fct/INV/tChar", "MultiSet/Fct/DEFT/t",
                 "MultiSet/Fct/INV/tMin", "MultiSet/Fct/MeasuringChannelV3", "MultiSet/Fct/INV/ResetMode",
                 "MultiSet/Fct/INV/tRST", "MultiSet/Fct/VrestrainedMAX"}};
    case 1:
    case 2:
        return {"Edoc",
                "",
                false,
                {"MultiSet/Fct/Ie", "MultiSet/Fct/Ies", "MultiSet/Fct/Char", "MultiSet/Fct/INV/tChar",
                 "MultiSet/Fct/DEFT/t", "MultiSet/Fct/INV/tMin", "MultiSet/Fct/MeasuringChannelV3",
                 "MultiSet/Fct/INV/ResetMode", "MultiSet/Fct/INV/tRST"}};
    case 3:
    case 4:
    {
        const std::string prefix = kind == 3 ? "MultiSet/Fct/Id_" : "MultiSet/Fct/Ide_";
        return {kind == 3 ? "Id" : "Ide",
                "",
                false,
                {prefix + "min", prefix + "Is0", prefix + "Is1", prefix + "Is2", "MultiSet/Fct/Is1",
                 "MultiSet/Fct/Is2"}};
    }
    case 5:
        return {"LoadBlinder",
                "",
                false,
                {"MultiSet/Fct/RisLoad", "MultiSet/Fct/PsAngLoad", "MultiSet/Fct/NgAngLoad"}};
    case 6:
        return {"LossOfExcitation",
                "",
                false,
                {"MultiSet/Fct/LOE_ZP", "MultiSet/Fct/LOE_XD", "MultiSet/Fct/LOE_ZDIR",
                 "MultiSet/Fct/LOE_ZDIRANG"}};
    case 8:
        return {"NPSI",
                "",
                false,
                {"MultiSet/Fct/I2", "MultiSet/Fct/I2FLA", "MultiSet/Fct/INV/K", "MultiSet/Fct/Char",
                 "MultiSet/Fct/DEFT/t"}};
    case 9:
        return {"NPSI",
                "46G_INV",
                false,
                {"MultiSet/Fct/I2FLA", "MultiSet/Fct/INV/K", "MultiSet/Fct/INV/Tmax", "MultiSet/Fct/INV/Tmin",
                 "MultiSet/Fct/DEFT/t"}};
    case 10:
    case 12:
        return {"OutOfStep",
                kind == 12 ? "PSB" : "",
                false,
                {"MultiSet/Zone/Mho/PsImpRch", "MultiSet/Zone/Mho/PsImpAng", "MultiSet/Zone/Mho/OfsImpRch",
                 "MultiSet/Zone/Mho/OfsImpAng", "MultiSet/Zone/Blinder/BlinderA_Z",
                 "MultiSet/Zone/Blinder/BlinderB_Z"}};
    case 11:
        return {"OverExcitation",
                "",
                false,
                {"MultiSet/Fct/v2f_PickUp", "MultiSet/Fct/CurveShape", "MultiSet/Fct/t",
                 "MultiSet/Fct/TimeMultiplier"}};
    case 13:
    {
        std::vector<std::string> suffixes{"MultiSet/Fct/ImpChrSelection"};
        for (const char* side : {"Ps", "Ng"})
        {
            for (const char* name :
                 {"ImpRch", "ImpAng", "ImpRchAng1", "ImpRchAng2", "RisRch", "RisAng1", "RisAng2"})
                suffixes.push_back(std::string("MultiSet/Fct/Polygon/") + side + name);
        }
        for (const char* name : {"PsImpRch", "PsImpAng", "OfsImpRch", "OfsImpAng"})
            suffixes.push_back(std::string("MultiSet/Fct/Mho/") + name);
        for (const char* name : {"Direction", "DirChrAng1", "DirChrAng2"})
            suffixes.push_back(std::string("MultiSet/Fct/") + name);
        return {"PDIS", "", false, suffixes};
    }
    case 18:
        return {"ThermalOverload", "", false, {"MultiSet/Fct/IB", "MultiSet/Fct/K", "MultiSet/Fct/Tw"}};
    case 20:
    case 21:
        return {kind == 20 ? "OCDProt" : "OCDSV", "", false, {"MultiSet/Fct/Vgt", "MultiSet/Fct/t"}};
    case 22:
    case 23:
    case 24:
    {
        std::vector<std::string> suffixes;
        for (const char* name :
             {"PhaseSystemMTA", "IREarthSystemMTA", "IRDirCtrl", "IXDirCtrl", "CosSinIXAngle1",
              "CosSinIXAngle2", "CosSinIXDir", "CosSinIRAngle1", "CosSinIRAngle2", "CosSinIRDir"})
            suffixes.push_back(std::string("SingleSet/Directional/") + name);
        return {"VT_2_1", "", true, suffixes};
    }
    default:
        return {"", "", false, {}};
    }
}

// The device-wide settings a chart reads besides its function's.
inline const std::vector<std::string>& DeviceSettings()
{
    static const std::vector<std::string> paths = {"/root/MDM/CT1/SingleSet/Rated/In_relative",
                                                   "/root/MDM/theDSP/SingleSet/Common/RotaryField"};
    return paths;
}

inline std::string ModulePath(const std::string& name)
{
    return "/root/MDM/" + name;
}

// The menu path of a function's entry list: under "Set1" for a multi-set function, else "Common".
inline std::string MenuPath(const std::string& name, bool singleSet)
{
    return std::string("/root/HMI/Menu/") + (singleSet ? "Common/" : "Set1/") + name;
}

// Parses one value of the syntax above into a setting.
inline CChartSettingsTable::Setting ParseSetting(std::string_view text)
{
    CChartSettingsTable::Setting setting;
    if (text.starts_with('!'))
    {
        setting.view = "hidden";
        text.remove_prefix(1);
    }
    else if (text.starts_with('~'))
    {
        setting.documented = false;
        text.remove_prefix(1);
    }
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;)
    {
        const std::size_t bar = text.find('|', start);
        pieces.emplace_back(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    setting.value = pieces.front();
    setting.adaptive = pieces.size() > 1;
    for (std::size_t i = 1; i < pieces.size(); ++i)
    {
        std::string value = pieces[i];
        const bool inUse = !value.empty() && value.back() == '*';
        if (inUse)
            value.pop_back();
        setting.adaptiveSets.emplace_back(value, inUse);
    }
    return setting;
}

// Adds a function of the kind's class named `name` (with the display text `text`) whose entry
// list holds every setting of its class, and gives it the settings. Returns its menu path.
inline std::string AddFunction(CChartSettingsTable& table, int kind, const std::string& name,
                               const std::vector<std::string>& settings, const std::string& text = "",
                               const std::string& versionDiagram = "1", const char* docGroup = nullptr)
{
    const FunctionClass functionClass = ClassOfKind(kind);
    dt_module_info module;
    module.path = ModulePath(name);
    module.text = text.empty() ? name : text;
    module.mdm = functionClass.mdm;
    module.active = true;
    module.versionDiagram = versionDiagram;
    module.docGroup = docGroup != nullptr ? docGroup : functionClass.docGroup;
    table.AddModule(module);
    std::vector<std::string> entries;
    for (const std::string& suffix : functionClass.suffixes)
        entries.push_back(module.path + "/" + suffix);
    const std::string menu = MenuPath(name, functionClass.singleSet);
    table.AddEntryList(menu, functionClass.singleSet ? "0" : "1", entries);
    for (const std::string& assignment : settings)
    {
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos)
            continue;
        std::string path = assignment.substr(0, equals);
        std::string set = "*";
        if (const std::size_t at = path.find('@'); at != std::string::npos)
        {
            set = path.substr(at + 1);
            path.resize(at);
        }
        if (!path.starts_with('/'))
            path = module.path + "/" + path;
        table.SetSetting(path, set, ParseSetting(std::string_view(assignment).substr(equals + 1)));
    }
    return menu;
}

} // namespace ChartFixture
