// The motor curve settings come from parameter files: whatever their value texts hold, every
// computed point is finite. The input's lines are the value texts of the keys below, in order
// (a missing line leaves that key out of the model).
#include "recorders/CMotorProtectionCurveUtilities.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace
{
// Feeds the motor curve calculation from a map instead of a device. The entry point stores each
// key's text under an "/M/" path and lists the same path in the object list, so the utilities can
// look the values up here. The curves are then computed once per speed setting, and a point that
// is not finite aborts the run.
class CFuzzModel : public CMotorCurveModel
{
public:
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values;
    bool GetParameterValue(std::string_view path, std::string& value, std::string_view) override
    {
        const auto found = values.find(path);
        // An absent key leaves the caller's value untouched.
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }
    bool GetModuleInfo(std::string_view path, dt_module_info& info) override
    {
        info.text = std::string(path);
        info.active = true;
        return true;
    }
    // Paths of equal length share a hash: "/M/FLA1" and "/M/LRC1" both give 7.
    std::int32_t GetPathHash(std::string_view path) override
    {
        return static_cast<std::int32_t>(path.size());
    }
};

const char* const GLOBAL_KEYS[] = {"IOC",   "FLA1",  "FLA2", "CTprim1", "LRC1",    "LRC2",
                                   "LRTC1", "LRTC2", "UTC1", "UTC2",    "kFactor", "kFactorFc"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> keys(std::begin(GLOBAL_KEYS), std::end(GLOBAL_KEYS));
    for (int n = 1; n <= 6; ++n)
        for (const char* stem : {"PickupI", "ActiveI", "CharI"})
            keys.push_back(stem + std::to_string(n));

    CFuzzModel model;
    CMotorProtectionCurveUtilities::ObjectList objects;
    std::size_t start = 0;
    for (const std::string& key : keys)
    {
        // Equality still counts as an empty last line: "A\n" gives IOC "A" and FLA1 an empty text,
        // then start is 3 and the loop ends.
        if (start > input.size())
            break;
        // Without a further newline find gives npos, which min cuts to the input's end.
        const std::size_t end = std::min(input.find('\n', start), input.size());
        objects.emplace_back(key, "/M/" + key);
        model.values["/M/" + key] = std::string(input.substr(start, end - start));
        start = end + 1;
    }
    for (const bool speed2 : {false, true})
    {
        // Built anew for each speed, so the second pass starts without the first one's state.
        CMotorProtectionCurveUtilities utilities("", objects, model);
        utilities.SetSpeed2(speed2);
        std::vector<dt_motor_curve> curves;
        utilities.CalculateCurves(1, curves);
        for (const dt_motor_curve& curve : curves)
            for (const dt_curve_point& point : curve.points)
                if (!std::isfinite(point.time) || !std::isfinite(point.multiple))
                    std::abort();
    }
    return 0;
}
