/*
 * Builds the model data a chart test needs for a numbered chart kind: one module, one entry list
 * and a set of setting values, written into a settings table that the caller owns. One lookup
 * turns the kind into setting paths and module attributes, a second supplies sample values as
 * text. AddFunction joins the two: it registers the module, then the entry list, then parses the
 * assignments it is given and stores them. The paths are spelled separately in both lookups, so a
 * renamed setting has to change in each. The helpers share no mutable state, and tests may edit
 * the sample text before passing it on.
 */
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

// ClassOfKind fills this by position in brace lists, so the order of the fields is part of the
// contract. The two pointers refer to string literals there, which keeps them valid after the
// struct is copied or destroyed.
struct FunctionClass
{
    // Not unique per kind: 8 and 9 share "NPSI", and 14, 15 and 16 share "Pdoc".
    const char* mdm;
    // Tells apart some kinds with the same mdm: 9 has "46G_INV" where 8 has an empty group, and 12
    // has "PSB" where 10 has none. AddFunction takes it only when its caller passes no group.
    const char* docGroup;
    // Kinds of single-set functions read their settings at set 0.
    bool singleSet;
    // Relative to the module path and without a leading slash, since AddFunction puts one in
    // between. Their order becomes the order of the entry list.
    std::vector<std::string> suffixes;
};

// The folder must end with a slash because names are appended directly. Point 3 yields "vt3/t3"
// and "vt3/V3" below it; with the two leading names that makes 22 suffixes.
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
    // The labels are grouped by shared shape and not sorted. A kind without a label, such as 17,
    // falls to the default.
    switch (kind)
    {
    case 0:
    {
        std::vector<std::string> suffixes;
        for (int n = 1; n <= 10; ++n)
        {
            // The point number occurs in both the folder and the leaf name, as in
            // "Point3/Current3" and "Point3/Count3".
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
        // The three kinds get the same entry list, although GoodSettings gives kind 16 just one
        // value. An entry list may therefore name settings that were never assigned.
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
        // Only the first four names take the prefix. "MultiSet/Fct/Id_Is1" and "MultiSet/Fct/Is1"
        // are two different settings, and kinds 3 and 4 have the latter in common.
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
        // Two sides times seven names give 14 paths, for example "MultiSet/Fct/Polygon/NgRisAng2".
        // Together with the selection, four Mho and three direction settings the list holds 22.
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
        // The single-set flag makes AddFunction use set "0" and the "Common" menu folder for these
        // three kinds.
        return {"VT_2_1", "", true, suffixes};
    }
    default:
        // An unknown kind is no error: AddFunction still adds a module, with an empty mdm, and an
        // empty entry list.
        return {"", "", false, {}};
    }
}

// Plausible settings of the fixture function of a kind, each "suffix=value", with the names of
// the settings whose formula needs a finite value above 0 (or, in `finite`, any finite value).
struct KindSettings
{
    // Ready to be passed to AddFunction. An item that starts with a slash addresses a setting
    // outside the fixture's own module.
    std::vector<std::string> settings;
    // Bare paths without "=value", spelled like the part before the equals sign in settings, so
    // that a test can find the assignment to replace. The same holds for finite.
    std::vector<std::string> positive;
    std::vector<std::string> finite;
};

// Kinds share a case only where their values are the same, so the grouping differs from
// ClassOfKind: 16 stands apart from 14 and 15, and 22, 23 and 24 are separate. An unlisted kind
// returns three empty lists.
inline KindSettings GoodSettings(int kind)
{
    // Mirrors the paths of PointSuffixes, so both must change together. Values grow linearly and
    // are printed with six decimals: point 3 gets t3=0.450000 and V3=0.150000, point 10 gets
    // 1.500000 and 0.500000.
    const auto points = [](const std::string& folder, double vstart, double vrecover)
    {
        std::vector<std::string> settings{folder + "Vstart=" + std::to_string(vstart),
                                          folder + "Vrecover=" + std::to_string(vrecover)};
        for (int n = 1; n <= 10; ++n)
        {
            const std::string point = folder + "vt" + std::to_string(n) + "/";
            settings.push_back(point + "t" + std::to_string(n) + "=" + std::to_string(0.15 * n));
            settings.push_back(point + "V" + std::to_string(n) + "=" + std::to_string(0.05 * n));
        }
        return settings;
    };
    // Absolute, so AddFunction stores it as it stands and does not put the module path before it.
    // Functions in the same table therefore address the same transformer setting.
    const std::string ct = "/root/MDM/CT1/SingleSet/Rated/In_relative";
    switch (kind)
    {
    case 0:
    {
        KindSettings good;
        for (int n = 1; n <= 10; ++n)
        {
            const std::string folder =
                "SingleSet/Fct/BreakerCurve/CurveSettings/Point" + std::to_string(n) + "/";
            good.settings.push_back(folder + "Current" + std::to_string(n) + "=" + std::to_string(n * 2));
            // Integer division keeps the counts whole: point 3 gets 3333 and point 10 gets 1000,
            // while the currents rise from 2 to 20.
            good.settings.push_back(folder + "Count" + std::to_string(n) + "=" + std::to_string(10000 / n));
        }
        return good;
    }
    case 7:
        // Recovery lies below the start value here (0.85 against 0.9); kind 19 has it above (0.9
        // against 0.8).
        return {points("MultiSet/LVRTProfile/", 0.9, 0.85), {}, {}};
    case 19:
        return {points("MultiSet/VCharacteristics/", 0.8, 0.9), {}, {}};
    case 14:
    case 15:
        return {{"MultiSet/Fct/I=1.2", "MultiSet/Fct/Char=NINV", "MultiSet/Fct/INV/tChar=0.1",
                 "MultiSet/Fct/DEFT/t=0.3", "MultiSet/Fct/INV/tMin=0.05",
                 "MultiSet/Fct/INV/ResetMode=exponentially", "MultiSet/Fct/INV/tRST=2", ct + "=1"},
                {"MultiSet/Fct/I", "MultiSet/Fct/INV/tChar"},
                {"MultiSet/Fct/INV/tMin", ct}};
    case 1:
    case 2:
        return {{"MultiSet/Fct/Ie=0.4", "MultiSet/Fct/Char=EINV", "MultiSet/Fct/INV/tChar=0.5",
                 "MultiSet/Fct/DEFT/t=1", "MultiSet/Fct/INV/ResetMode=exponentially",
                 "MultiSet/Fct/INV/tRST=1"},
                {"MultiSet/Fct/Ie", "MultiSet/Fct/INV/tChar"},
                {}};
    case 3:
        return {{"MultiSet/Fct/Id_min=0.3", "MultiSet/Fct/Id_Is0=0.2", "MultiSet/Fct/Id_Is1=0.5",
                 "MultiSet/Fct/Id_Is2=3", "MultiSet/Fct/Is1=2", "MultiSet/Fct/Is2=10"},
                {"MultiSet/Fct/Is1"},
                {"MultiSet/Fct/Id_min", "MultiSet/Fct/Id_Is0", "MultiSet/Fct/Id_Is1", "MultiSet/Fct/Id_Is2"}};
    case 4:
        return {{"MultiSet/Fct/Ide_min=0.2", "MultiSet/Fct/Ide_Is0=0.1", "MultiSet/Fct/Ide_Is1=0.4",
                 "MultiSet/Fct/Ide_Is2=2", "MultiSet/Fct/Is1=1", "MultiSet/Fct/Is2=8"},
                {"MultiSet/Fct/Is1"},
                {"MultiSet/Fct/Ide_min"}};
    case 5:
        return {{"MultiSet/Fct/RisLoad=12", "MultiSet/Fct/PsAngLoad=30", "MultiSet/Fct/NgAngLoad=-30"},
                {},
                {"MultiSet/Fct/RisLoad", "MultiSet/Fct/PsAngLoad", "MultiSet/Fct/NgAngLoad"}};
    case 6:
        return {{"MultiSet/Fct/LOE_ZP=10", "MultiSet/Fct/LOE_XD=-2", "MultiSet/Fct/LOE_ZDIR=true",
                 "MultiSet/Fct/LOE_ZDIRANG=30"},
                {"MultiSet/Fct/LOE_ZP"},
                {"MultiSet/Fct/LOE_XD"}};
    case 8:
        // I2FLA is in the entry list of this kind but gets no value here; kind 9 sets it instead
        // of I2.
        return {{"MultiSet/Fct/I2=0.1", "MultiSet/Fct/INV/K=10", "MultiSet/Fct/Char=INVS",
                 "MultiSet/Fct/DEFT/t=2"},
                {"MultiSet/Fct/I2", "MultiSet/Fct/INV/K"},
                {}};
    case 9:
        return {
            {"MultiSet/Fct/I2FLA=0.1", "MultiSet/Fct/INV/K=10", "MultiSet/Fct/INV/Tmax=600",
             "MultiSet/Fct/INV/Tmin=1", "MultiSet/Fct/DEFT/t=5"},
            {"MultiSet/Fct/I2FLA", "MultiSet/Fct/INV/K", "MultiSet/Fct/INV/Tmax", "MultiSet/Fct/INV/Tmin"},
            {}};
    case 10:
    case 12:
        // The two reaches point in opposite directions, as 260 is 80 plus 180, and the blinders
        // lie at equal distances on both sides of zero.
        return {{"MultiSet/Zone/Mho/PsImpRch=10", "MultiSet/Zone/Mho/PsImpAng=80",
                 "MultiSet/Zone/Mho/OfsImpRch=5", "MultiSet/Zone/Mho/OfsImpAng=260",
                 "MultiSet/Zone/Blinder/BlinderA_Z=3", "MultiSet/Zone/Blinder/BlinderB_Z=-3"},
                {},
                {"MultiSet/Zone/Mho/PsImpRch", "MultiSet/Zone/Mho/PsImpAng", "MultiSet/Zone/Mho/OfsImpRch",
                 "MultiSet/Zone/Mho/OfsImpAng", "MultiSet/Zone/Blinder/BlinderA_Z",
                 "MultiSet/Zone/Blinder/BlinderB_Z"}};
    case 11:
        return {{"MultiSet/Fct/v2f_PickUp=110", "MultiSet/Fct/CurveShape=INV_A", "MultiSet/Fct/t=10",
                 "MultiSet/Fct/TimeMultiplier=1"},
                {"MultiSet/Fct/v2f_PickUp", "MultiSet/Fct/TimeMultiplier"},
                {}};
    case 13:
        // The selection is Polygon, so the four Mho settings of the class stay without a value.
        // Within each side, the Ang1 and Ang2 values of a pair are 180 apart, for example -10 and
        // 170, or 75 and 255.
        return {{"MultiSet/Fct/ImpChrSelection=Polygon", "MultiSet/Fct/Polygon/PsImpRch=10",
                 "MultiSet/Fct/Polygon/PsImpAng=75", "MultiSet/Fct/Polygon/PsImpRchAng1=-10",
                 "MultiSet/Fct/Polygon/PsImpRchAng2=170", "MultiSet/Fct/Polygon/PsRisRch=8",
                 "MultiSet/Fct/Polygon/PsRisAng1=75", "MultiSet/Fct/Polygon/PsRisAng2=255",
                 "MultiSet/Fct/Polygon/NgImpRch=2", "MultiSet/Fct/Polygon/NgImpAng=255",
                 "MultiSet/Fct/Polygon/NgImpRchAng1=0", "MultiSet/Fct/Polygon/NgImpRchAng2=180",
                 "MultiSet/Fct/Polygon/NgRisRch=3", "MultiSet/Fct/Polygon/NgRisAng1=75",
                 "MultiSet/Fct/Polygon/NgRisAng2=255", "MultiSet/Fct/Direction=true",
                 "MultiSet/Fct/DirChrAng1=-30", "MultiSet/Fct/DirChrAng2=120"},
                {},
                {"MultiSet/Fct/Polygon/PsImpRch", "MultiSet/Fct/Polygon/PsImpAng",
                 "MultiSet/Fct/Polygon/NgRisRch", "MultiSet/Fct/DirChrAng1"}};
    case 16:
        // The other settings that kinds 14 and 15 assign are left out, so a test of this kind sees
        // them as unassigned.
        return {{"MultiSet/Fct/VrestrainedMAX=0.8"}, {"MultiSet/Fct/VrestrainedMAX"}, {}};
    case 18:
        return {{"MultiSet/Fct/IB=1", "MultiSet/Fct/K=1.1", "MultiSet/Fct/Tw=100"},
                {"MultiSet/Fct/IB", "MultiSet/Fct/K", "MultiSet/Fct/Tw"},
                {}};
    case 20:
    case 21:
        return {{"MultiSet/Fct/Vgt=200", "MultiSet/Fct/t=0.5"}, {}, {"MultiSet/Fct/Vgt", "MultiSet/Fct/t"}};
    case 22:
        return {{"SingleSet/Directional/PhaseSystemMTA=45"}, {}, {"SingleSet/Directional/PhaseSystemMTA"}};
    case 23:
        return {{"SingleSet/Directional/PhaseSystemMTA=30", "SingleSet/Directional/IRDirCtrl=IRCOS",
                 "SingleSet/Directional/CosSinIRDir=0.02", "SingleSet/Directional/CosSinIRAngle1=3",
                 "SingleSet/Directional/CosSinIRAngle2=5"},
                {},
                {"SingleSet/Directional/CosSinIRDir", "SingleSet/Directional/CosSinIRAngle1"}};
    case 24:
        return {{"SingleSet/Directional/PhaseSystemMTA=20", "SingleSet/Directional/IXDirCtrl=IX3V0",
                 "SingleSet/Directional/IREarthSystemMTA=10"},
                {},
                {"SingleSet/Directional/IREarthSystemMTA"}};
    default:
        return {};
    }
}

// The device-wide settings a chart reads besides its function's.
inline const std::vector<std::string>& DeviceSettings()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. AddFunction does not put these paths into its entry lists.
    static const std::vector<std::string> paths = {"/root/MDM/CT1/SingleSet/Rated/In_relative",
                                                   "/root/MDM/theDSP/SingleSet/Common/RotaryField"};
    return paths;
}

// Serves both as the path of the module and as the prefix of its relative settings, so the name is
// given without a slash in front.
inline std::string ModulePath(const std::string& name)
{
    return "/root/MDM/" + name;
}

// The menu path of a function's entry list: under "Set1" for a multi-set function, else "Common".
inline std::string MenuPath(const std::string& name, bool singleSet)
{
    // The parentheses are needed because + binds tighter than the conditional operator.
    return std::string("/root/HMI/Menu/") + (singleSet ? "Common/" : "Set1/") + name;
}

// Parses one value of the syntax above into a setting.
inline CChartSettingsTable::Setting ParseSetting(std::string_view text)
{
    CChartSettingsTable::Setting setting;
    // At most one prefix is taken: "!~5" gives a hidden setting whose value is "~5".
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
    // The piece after the last bar is added before the loop ends, so there is at least one piece
    // even for empty text, and front() below is valid. Empty pieces are kept: "5|" gives the
    // default "5" and one adaptive set with an empty value.
    for (std::size_t start = 0;;)
    {
        const std::size_t bar = text.find('|', start);
        pieces.emplace_back(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos)
            break;
        start = bar + 1;
    }
    // For "0.5|0.7*|0.9" the value is 0.5, and the adaptive sets are 0.7 in use and 0.9 not in
    // use. A star on the default is not a marker and stays in the value.
    setting.value = pieces.front();
    setting.adaptive = pieces.size() > 1;
    for (std::size_t i = 1; i < pieces.size(); ++i)
    {
        std::string value = pieces[i];
        // The empty check must come first, as back() on an empty string is undefined.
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
    // Null means the group of the class, while an empty string is a real override that clears it.
    module.docGroup = docGroup != nullptr ? docGroup : functionClass.docGroup;
    table.AddModule(module);
    std::vector<std::string> entries;
    // Lists the whole class, whatever the caller assigns. Settings passed by absolute path or
    // outside the class get a value but no entry.
    for (const std::string& suffix : functionClass.suffixes)
        entries.push_back(module.path + "/" + suffix);
    const std::string menu = MenuPath(name, functionClass.singleSet);
    // The set number must agree with the folder MenuPath chose: "0" goes with "Common", "1" with
    // "Set1".
    table.AddEntryList(menu, functionClass.singleSet ? "0" : "1", entries);
    for (const std::string& assignment : settings)
    {
        // Only the first equals sign separates, so a value may contain more of them. Text without
        // one is skipped without a message.
        const std::size_t equals = assignment.find('=');
        if (equals == std::string::npos)
            continue;
        std::string path = assignment.substr(0, equals);
        // Without an "@" the value is stored under the set "*". "MultiSet/Fct/I@2=1.5" becomes the
        // path "MultiSet/Fct/I", set "2" and value "1.5"; an "@" in the value is left alone, since
        // only the path is searched.
        std::string set = "*";
        if (const std::size_t at = path.find('@'); at != std::string::npos)
        {
            // The set has to be copied out before resize cuts it off the path.
            set = path.substr(at + 1);
            path.resize(at);
        }
        if (!path.starts_with('/'))
            path = module.path + "/" + path;
        // The view points into the assignment, which outlives the call, and ParseSetting copies
        // its pieces into strings. "x=" is valid and stores an empty value.
        table.SetSetting(path, set, ParseSetting(std::string_view(assignment).substr(equals + 1)));
    }
    return menu;
}

} // namespace ChartFixture
