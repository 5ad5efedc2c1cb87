#pragma once

// The windows a start recorder file is shown with: the viewer choice and the motor protection
// curve. The recorder lists' window library implements them and start-up hands them over; without
// them (unattended) nothing is chosen and no curve is shown.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class CStartRecordWindows
{
public:
    virtual ~CStartRecordWindows() = default;
    // 0 nothing chosen, 1 the recorder viewer, 2 the motor protection curve.
    virtual int SelectStartRecordViewer(bool motorCurveEnabled) = 0;
    virtual bool
    ShowMotorProtectionCurve(const std::filesystem::path& file,
                             const std::vector<std::pair<std::string, std::string>>& objects) = 0;
};
