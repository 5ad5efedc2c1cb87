#pragma once

// A recorded motor start against the motor protection curve: the start read from a start recorder
// file through the Trevalin plug-in, and up to six curves computed from the loaded settings (the
// definite-time stage of one overcurrent element, the thermal locked-rotor curve and the ultimate
// trip current). The loaded device model names the settings and the recorded channels through the
// view objects of its start recorder element (key, model path).

#include "datamodel/DataModelTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CDataModelToHMI;
class DisturbanceDataReader;

// A line colour: red, green, blue and opacity, each 0 to 1.
struct dt_curve_colour
{
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

// One point: the time in seconds and the current as a multiple of the full-load current.
struct dt_curve_point
{
    double time = 0;
    double multiple = 0;
};

struct dt_motor_curve
{
    std::string name;
    dt_curve_colour colour;
    std::vector<dt_curve_point> points;
};

// What the curves read of the device model: setting value texts, module records and path hashes.
class CMotorCurveModel
{
public:
    virtual ~CMotorCurveModel() = default;
    // The parameter's value text at the model path for the set number text; false when the model
    // holds no such parameter.
    virtual bool GetParameterValue(std::string_view path, std::string& value, std::string_view setNumber) = 0;
    // The record of the module that holds the path; false when none does.
    virtual bool GetModuleInfo(std::string_view path, dt_module_info& info) = 0;
    // The id a recorded channel carries for the model path.
    virtual std::int32_t GetPathHash(std::string_view path) = 0;
};

// The adapter over the program's model object.
class CDataModelMotorCurveModel : public CMotorCurveModel
{
public:
    explicit CDataModelMotorCurveModel(CDataModelToHMI& model) : m_Model(model) {}
    bool GetParameterValue(std::string_view path, std::string& value, std::string_view setNumber) override;
    bool GetModuleInfo(std::string_view path, dt_module_info& info) override;
    std::int32_t GetPathHash(std::string_view path) override;

private:
    CDataModelToHMI& m_Model;
};

class CMotorProtectionCurveUtilities;

// The windows of a motor curve request: the program hands down the dialogs, tests a stand-in.
class CMotorCurveWindows
{
public:
    virtual ~CMotorCurveWindows() = default;
    virtual void ShowMessage(const std::string& text) = 0;
    // Runs the motor protection curve dialog modally.
    virtual void RunCurveDialog(CMotorProtectionCurveUtilities& utilities, const dt_motor_curve& recorded,
                                const std::vector<dt_motor_curve>& curves, const std::string& chartInfo,
                                const std::string& yTitle, const std::string& xTitle) = 0;
};

class CMotorProtectionCurveUtilities
{
public:
    using ObjectList = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* DECODER_FILE_NAME = "Trevalin.so";

    CMotorProtectionCurveUtilities(std::string recordFile, ObjectList objects, CMotorCurveModel& model);
    virtual ~CMotorProtectionCurveUtilities();
    CMotorProtectionCurveUtilities(const CMotorProtectionCurveUtilities&) = delete;
    CMotorProtectionCurveUtilities& operator=(const CMotorProtectionCurveUtilities&) = delete;

    // Loads the plug-in from the program folder, opens the file, reads the start, computes the
    // curves of parameter set 1 and runs the dialog; true when the plug-in opened the file.
    // options: the company and product-family option text (see MakeDecoderOptions).
    bool ShowCurveWithStartRecord(const std::filesystem::path& programFolder, const std::string& language,
                                  const std::string& options, CMotorCurveWindows& windows);

    // One curve per group 1 to 6 that can be computed for the set number, in group order.
    void CalculateCurves(int setNumber, std::vector<dt_motor_curve>& curves);

    // The recorded start from an open reader: the speed, the recorded current and the chart
    // information; false when the record holds no current channel.
    bool ReadStartRecord(DisturbanceDataReader& reader, dt_motor_curve& recorded);

    const std::string& GetChartInfo() const { return m_strChartInfo; }
    bool IsSpeed2() const { return m_bSpeed2; }
    void SetSpeed2(bool speed2) { m_bSpeed2 = speed2; }

    // The plug-in's option text with both values quoted, so that texts with blanks arrive whole.
    static std::string MakeDecoderOptions(const std::string& company, const std::string& productFamily);

    // The group colours, group 1 first.
    static dt_curve_colour GroupColour(int group);

protected:
    bool CalculateCurve(int group, const std::string& setNumber, std::string& name,
                        std::vector<dt_curve_point>& points);
    bool FindObjectPath(std::string_view key, std::string& path) const;
    bool ReadDoubleSetting(std::string_view key, double& value, std::string_view setNumber);
    bool ReadTextSetting(std::string_view key, std::string& value, std::string_view setNumber);
    bool ReadBoolSetting(std::string_view key, bool& value, std::string_view setNumber);
    // The first-speed or second-speed key of a pair ("FLA1" / "FLA2").
    std::string SpeedKey(std::string_view stem) const;

private:
    void CloseDecoder();

    std::string m_strRecordFile;
    ObjectList m_Objects;
    CMotorCurveModel& m_Model;
    void* m_hDecoder = nullptr;
    DisturbanceDataReader* m_pReader = nullptr;
    std::string m_strChartInfo;
    bool m_bSpeed2 = false;
};
