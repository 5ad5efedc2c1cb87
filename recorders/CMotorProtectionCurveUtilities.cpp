/*
 * Loads the reader plug-in, reads a motor start from a record file and computes the settings
 * curves shown beside it. ShowCurveWithStartRecord drives the whole run: plug-in, reader,
 * ReadStartRecord, CalculateCurves, dialog, release. ReadStartRecord must come before
 * CalculateCurves, because it sets m_bSpeed2, by which SpeedKey picks the first-speed or
 * second-speed settings. Settings are looked up by key in m_Objects and then read from the model;
 * a failed read leaves the caller's value as it was.
 */
#include "recorders/CMotorProtectionCurveUtilities.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/TextConversion.h"
#include "objectid/AppObjectId.h"
#include "parameterfiles/MessageText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "recorder_reader/AnalogChannelReader.h"
#include "recorder_reader/ChannelMetadataReader.h"
#include "recorder_reader/DigitalChannelReader.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "recorder_reader/FileMetadataReader.h"
#include "recorder_reader/ReaderExports.h"

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdlib>

namespace
{
// Bounds the loop in CalculateCurves and sizes the colour table; raised alone, it would give the
// added groups a zero-filled, black colour.
constexpr int GROUP_COUNT = 6;

// A setting's number: the value text's leading decimal number, 0 without one.
double ToNumber(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

// 10 to the power of the integer part of |log10 x|, shifted by one decade up or down.
double DecadeAbove(double x)
{
    if (!(x > 0))
        return 0;
    // 250 has the logarithm 2.4, cut to 2, and gives 10^3 = 1000.
    return std::pow(10.0, std::trunc(std::fabs(std::log10(x))) + 1);
}

double DecadeBelow(double x)
{
    // Callers must pass a value above 0, as there is no check here; 20 gives 10^(1 - 1) = 1.
    return std::pow(10.0, std::trunc(std::fabs(std::log10(x))) - 1);
}

bool IsFinite(const dt_curve_point& point)
{
    return std::isfinite(point.time) && std::isfinite(point.multiple);
}

std::string ChannelName(GenericChannelReader& channel)
{
    const ChannelMetadataReader* metadata = channel.GetMetadata();
    const char* name = metadata != nullptr ? metadata->GetName() : nullptr;
    return name != nullptr ? name : "";
}

std::string Text(const char* text)
{
    // Building a std::string from a null pointer is undefined, so null becomes an empty text.
    return text != nullptr ? text : "";
}
} // namespace

bool CDataModelMotorCurveModel::GetParameterValue(std::string_view path, std::string& value,
                                                  std::string_view setNumber)
{
    // The view objects carry full model paths (GetStartRecorderObjects resolves them from the
    // root), so the path is taken as it is and not placed below the model root a second time.
    return m_Model.GetParameterDefault(path, 1, value, setNumber);
}

bool CDataModelMotorCurveModel::GetModuleInfo(std::string_view path, dt_module_info& info)
{
    return m_Model.GetModuleInfo(path, info, false, false);
}

std::int32_t CDataModelMotorCurveModel::GetPathHash(std::string_view path)
{
    // A recorded channel carries the id of its path below the document's root element ("/MDM/..."),
    // as the plug-in computes it; the view objects' paths begin with that root element.
    const std::size_t below = path.size() > 1 ? path.find('/', 1) : std::string_view::npos;
    // The search from position 1 skips the leading slash: "/Root/MDM/A" is hashed as "/MDM/A", and
    // a path with no further slash is hashed whole.
    return Ostrel::CalculateAppObjectIdHash(below == std::string_view::npos ? path : path.substr(below));
}

CMotorProtectionCurveUtilities::CMotorProtectionCurveUtilities(std::string recordFile, ObjectList objects,
                                                               CMotorCurveModel& model)
    : m_strRecordFile(std::move(recordFile)), m_Objects(std::move(objects)), m_Model(model)
{
}

CMotorProtectionCurveUtilities::~CMotorProtectionCurveUtilities()
{
    // Matters after an exception left ShowCurveWithStartRecord early; its normal exits have
    // already cleared m_hDecoder.
    CloseDecoder();
}

void CMotorProtectionCurveUtilities::CloseDecoder()
{
    if (m_hDecoder == nullptr)
        return;
    // The reader goes back to the plug-in before the plug-in goes.
    if (m_pReader != nullptr)
    {
        if (auto freeReader = reinterpret_cast<FreeDisturbanceDataReaderInstanceFunction>(
                ::dlsym(m_hDecoder, FREE_READER_EXPORT)))
            freeReader(m_pReader);
        m_pReader = nullptr;
    }
    ::dlclose(m_hDecoder);
    m_hDecoder = nullptr;
}

std::string CMotorProtectionCurveUtilities::MakeDecoderOptions(const std::string& company,
                                                               const std::string& productFamily)
{
    return " -companyName:\"" + company + "\" -productFamily:\"" + productFamily + "\"";
}

bool CMotorProtectionCurveUtilities::ShowCurveWithStartRecord(const std::filesystem::path& programFolder,
                                                              const std::string& language,
                                                              const std::string& options,
                                                              CMotorCurveWindows& windows)
{
    // A plug-in left over from an earlier call has to go first, since its handle is overwritten
    // below.
    CloseDecoder();
    // By its full path only: dlopen with a bare name would search the library path.
    const std::filesystem::path decoderPath = std::filesystem::absolute(programFolder / DECODER_FILE_NAME);
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call, and RTLD_LOCAL
    // keeps the plug-in's symbols out of later loaded libraries.
    m_hDecoder = ::dlopen(decoderPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_hDecoder == nullptr)
    {
        windows.ShowMessage(MessageText::Format(LoadString(IDS_DECODER_NOT_FOUND), {decoderPath.string()}));
        return false;
    }
    auto create = reinterpret_cast<CreateDisturbanceDataReaderInstanceFunction>(
        ::dlsym(m_hDecoder, CREATE_READER_EXPORT));
    if (create == nullptr)
    {
        CloseDecoder();
        return false;
    }
    const std::u16string path = Utf8ToWide(m_strRecordFile);
    const std::u16string optionText = Utf8ToWide(options);
    m_pReader = nullptr;
    if (!create(&m_pReader, path.c_str(), language.c_str(), optionText.c_str()) || m_pReader == nullptr)
    {
        // Cleared before CloseDecoder, so that a pointer left by a failed create never reaches the
        // free export.
        m_pReader = nullptr;
        windows.ShowMessage(LoadString(IDS_DECODER_READ_FAILS));
        CloseDecoder();
        return false;
    }

    dt_motor_curve recorded;
    // Sets the speed that CalculateCurves reads next. Without a current channel recorded stays
    // empty, and the dialog still opens with the settings curves.
    ReadStartRecord(*m_pReader, recorded);
    std::vector<dt_motor_curve> curves;
    CalculateCurves(1, curves);
    windows.RunCurveDialog(*this, recorded, curves, m_strChartInfo, LoadString(IDS_TIME_IN_SECONDS),
                           LoadString(IDS_MULTIPLE_OF_FULL_LOAD));

    // Without a free export the reader stays; the plug-in then stays loaded with it.
    if (::dlsym(m_hDecoder, FREE_READER_EXPORT) == nullptr)
        m_hDecoder = nullptr;
    CloseDecoder();
    return true;
}

bool CMotorProtectionCurveUtilities::ReadStartRecord(DisturbanceDataReader& reader, dt_motor_curve& recorded)
{
    std::string speedChannelName;
    // m_bSpeed2 keeps its earlier value when the key is missing or no matching channel yields a
    // state.
    if (std::string speedPath; FindObjectPath("Speed2", speedPath))
    {
        const std::int32_t hash = m_Model.GetPathHash(speedPath);
        int state = -1;
        for (int i = 0; i < reader.GetDigitalChannelCount(); ++i)
        {
            DigitalChannelReader* channel = reader.GetDigitalChannel(i);
            if (channel == nullptr || channel->GetAppObjectId() != hash || channel->GetTransitionCount() == 0)
                continue;
            TransitionalChannelReader::TransitionPosition position = nullptr;
            channel->FindAt(position, 0);
            if (position == nullptr)
                continue;
            // There is no break, so with several matching channels the last one decides state and
            // name.
            state = DigitalChannelReader::TransitionAt(position).state;
            speedChannelName = ChannelName(*channel);
        }
        if (state == DigitalTransition::LOW)
            m_bSpeed2 = false;
        else if (state == DigitalTransition::HIGH)
            m_bSpeed2 = true;
    }

    std::string currentPath;
    FindObjectPath("Channel", currentPath);
    const std::int32_t currentHash = m_Model.GetPathHash(currentPath);
    AnalogChannelReader* current = nullptr;
    for (int i = 0; i < reader.GetAnalogChannelCount() && current == nullptr; ++i)
    {
        AnalogChannelReader* channel = reader.GetAnalogChannel(i);
        // A missing channel counts as id 0; even if the hash were 0, current would stay null and
        // the search would go on.
        if ((channel != nullptr ? channel->GetAppObjectId() : 0) == currentHash)
            current = channel;
    }
    // By now m_bSpeed2 may have changed, while recorded and m_strChartInfo are untouched.
    if (current == nullptr)
        return false;

    // The full-load current of the speed the motor ran at, so that the start and the settings
    // curves stand on one scale.
    double fullLoad = 0;
    // Without a full-load current above 0 the recorded values stay unscaled; with 50, a value of
    // 300 becomes 6.
    const bool divide = ReadDoubleSetting(SpeedKey("FLA"), fullLoad, "0") && fullLoad > 0;
    const std::uint32_t samples = reader.GetSampleCount();
    recorded.points.reserve(samples);
    for (std::uint32_t s = 0; s < samples; ++s)
    {
        if (!current->IsValid(s))
            continue;
        double value = current->GetValue(s);
        if (divide)
            value /= fullLoad;
        // A sample time of 2500 becomes 2.5 seconds.
        recorded.points.push_back({reader.GetSampleTime(s) / 1000.0, value});
    }
    recorded.name = MessageText::Format(LoadString(IDS_START_CURVE), {ChannelName(*current)});
    recorded.colour = {1.0, 0.0, 0.0, 1.0};

    const FileMetadataReader* metadata = reader.GetMetadataReader();
    const std::string filePath = metadata != nullptr ? Text(metadata->GetFilePath()) : m_strRecordFile;
    const std::string device = metadata != nullptr ? Text(metadata->GetDeviceText()) : "";
    m_strChartInfo = filePath + "\r\n" + device;
    if (!speedChannelName.empty())
        m_strChartInfo += "\r\n" + speedChannelName + " = " + (m_bSpeed2 ? "1" : "0");
    return true;
}

dt_curve_colour CMotorProtectionCurveUtilities::GroupColour(int group)
{
    static constexpr std::array<std::array<int, 3>, GROUP_COUNT> colours = {
        {{65, 105, 225}, {0, 128, 0}, {0, 0, 0}, {173, 216, 230}, {144, 238, 144}, {169, 169, 169}}};
    // Group 0 or 7 makes at() throw; the -1 from group 0 turns into a huge index.
    const auto& rgb = colours.at(static_cast<std::size_t>(group - 1));
    return {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1.0};
}

void CMotorProtectionCurveUtilities::CalculateCurves(int setNumber, std::vector<dt_motor_curve>& curves)
{
    curves.clear();
    const std::string setText = std::to_string(setNumber);
    for (int group = 1; group <= GROUP_COUNT; ++group)
    {
        dt_motor_curve curve;
        // A skipped group leaves no gap: without group 2, curves[1] is group 3, still in its own
        // colour.
        if (!CalculateCurve(group, setText, curve.name, curve.points))
            continue;
        curve.colour = GroupColour(group);
        curves.push_back(std::move(curve));
    }
}

std::string CMotorProtectionCurveUtilities::SpeedKey(std::string_view stem) const
{
    return std::string(stem) + (m_bSpeed2 ? "2" : "1");
}

// The points run from the stage through the locked-rotor point to the trip current. With IOC 0.05,
// pickup 8, FLA 100, CTprim1 200, LRC 6, LRTC 10 and UTC 1.2 they are (0.05, 10), (0.05, 4),
// (22.5, 4), (250, 1.2) and (1000, 1.2). Name and points are written only on success.
bool CMotorProtectionCurveUtilities::CalculateCurve(int group, const std::string& setNumber,
                                                    std::string& name, std::vector<dt_curve_point>& points)
{
    const std::string n = std::to_string(group);
    std::string pickupPath;
    dt_module_info module;
    if (!FindObjectPath("PickupI" + n, pickupPath) || !m_Model.GetModuleInfo(pickupPath, module) ||
        !module.active)
        return false;

    // Only definite-time groups: a missing characteristic counts as one.
    if (std::string characteristic;
        ReadTextSetting("CharI" + n, characteristic, setNumber) && !characteristic.starts_with("DEFT"))
        return false;

    // Only PickupI, CharI and ActiveI follow the chosen set; the other settings are read with "0".
    double ioc = 0;
    if (!ReadDoubleSetting("IOC", ioc, "0"))
        return false;
    double pickup = 0;
    bool active = false;
    // A missing pickup or active flag only switches the stage off, so the thermal part is still
    // computed.
    if (!ReadDoubleSetting("PickupI" + n, pickup, setNumber) ||
        !ReadBoolSetting("ActiveI" + n, active, setNumber))
        active = false;

    double fla = 0;
    double ct = 0;
    if (!ReadDoubleSetting(SpeedKey("FLA"), fla, "0") || !ReadDoubleSetting("CTprim1", ct, "0"))
        return false;
    const bool stage = active && ct > 0;
    const double x1 = stage ? fla * pickup / ct : 0.0;

    double lrc = 0;
    double lrtc = 0;
    if (!ReadDoubleSetting(SpeedKey("LRC"), lrc, "0") || !ReadDoubleSetting(SpeedKey("LRTC"), lrtc, "0"))
        return false;
    // The product of squared current and time is constant: m = lrc gives lrtc back, and half of
    // lrc gives four times lrtc.
    const auto lockedRotorTime = [&](double m) { return lrc * lrc * lrtc / (m * m); };
    // With a stage the point lies on its level x1, so the line from the stage runs flat to the
    // thermal curve.
    const dt_curve_point lockedRotor =
        x1 > 0 ? dt_curve_point{lockedRotorTime(x1), x1} : dt_curve_point{lrtc, lrc};

    double utc = 0;
    // A missing flag counts as false and leads to the UTC setting; a set flag without kFactor
    // gives no curve.
    if (bool fromFactor = false; ReadBoolSetting("kFactorFc", fromFactor, "0") && fromFactor)
    {
        double k = 0;
        if (!ReadDoubleSetting("kFactor", k, "0"))
            return false;
        utc = ct > 0 ? k * fla / ct : 0.0;
    }
    else if (!ReadDoubleSetting(SpeedKey("UTC"), utc, "0"))
        return false;
    // A setting that is not a finite number gives no curve, even where the points would hide it.
    for (const double setting : {ioc, stage ? pickup : 0.0, fla, ct, lrc, lrtc, utc})
    {
        // strtod also reads "inf" and "nan". An infinite ct, for example, would make x1 a plain 0.
        if (!std::isfinite(setting))
            return false;
    }
    // With utc 0 both trip and top become (0, 0), which DrawnPoints leaves out, so the drawn curve
    // ends at the locked-rotor point.
    const dt_curve_point trip = utc > 0 ? dt_curve_point{lockedRotorTime(utc), utc} : dt_curve_point{0, 0};
    const dt_curve_point top{DecadeAbove(trip.time), trip.multiple};

    std::vector<dt_curve_point> result;
    if (stage)
    {
        result.push_back({ioc, DecadeAbove(x1)});
        result.push_back({ioc, x1});
    }
    else if (lrtc > 0)
        result.push_back({DecadeBelow(lrtc), DecadeAbove(lrc)});
    // Without its stage and a locked-rotor time the curve starts at its locked-rotor point.
    result.push_back(lockedRotor);
    result.push_back(trip);
    result.push_back(top);
    for (const dt_curve_point& point : result)
    {
        // A divisor so small that its square underflows to 0 gives an infinite time, and one such
        // point rejects the whole curve.
        if (!IsFinite(point))
            return false;
    }
    name = module.text;
    points = std::move(result);
    return true;
}

bool CMotorProtectionCurveUtilities::FindObjectPath(std::string_view key, std::string& path) const
{
    for (const auto& [objectKey, objectPath] : m_Objects)
    {
        // The first entry wins when a key occurs twice.
        if (objectKey == key)
        {
            path = objectPath;
            return true;
        }
    }
    return false;
}

bool CMotorProtectionCurveUtilities::ReadTextSetting(std::string_view key, std::string& value,
                                                     std::string_view setNumber)
{
    std::string path;
    std::string text;
    if (!FindObjectPath(key, path) || !m_Model.GetParameterValue(path, text, setNumber))
        return false;
    value = std::move(text);
    return true;
}

bool CMotorProtectionCurveUtilities::ReadDoubleSetting(std::string_view key, double& value,
                                                       std::string_view setNumber)
{
    std::string text;
    if (!ReadTextSetting(key, text, setNumber))
        return false;
    // A text without a number still counts as read and gives 0.
    value = ToNumber(text);
    return true;
}

bool CMotorProtectionCurveUtilities::ReadBoolSetting(std::string_view key, bool& value,
                                                     std::string_view setNumber)
{
    std::string text;
    if (!ReadTextSetting(key, text, setNumber))
        return false;
    // Only the exact text "true" is true; "True" or "1" gives false, still reported as read.
    value = text == "true";
    return true;
}
