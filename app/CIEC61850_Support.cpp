/*
 * Makes the ICD, IID and example SCD texts for the current device and parameter file, writes them
 * to disk, and sends a device its configuration out of an SCD. The texts are built inside the
 * process-wide SclSettings from the master ICD and the data model, then copied out, so version,
 * log and loaded documents are shared with the configuration check. A send runs in a fixed order:
 * network settings, check, access request, compression, transfer. Each failed step ends the action
 * with false, and later steps do not run.
 */
#include "app/CIEC61850_Support.h"

#include "app/CIEC61850ConfigurationCheck.h"
#include "app/COmnivelApp.h"
#include "datamodel/ZlibHelpers.h"
#include "iec61850/IcdModel.h"
#include "iec61850/LoggerEngine.h"
#include "iec61850/SclSettings.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/FileAccess.h"
#include "parameterfiles/MessageText.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace
{

constexpr const char* ACCESS_KEY = "hmiIEC61850";
constexpr const char* INVALID_MASTER_ICD = "Invalid Master ICD File Content!";
// The version of the example SCD of the command line.
constexpr const char* EXAMPLE_VERSION = "v3.3";

// Shows nothing when the log holds no error, so a failure that logged none ends without a box.
void ShowFirstError(const CIEC61850_Support& support)
{
    const std::string text = support.GetFirstErrorText();
    if (!text.empty())
        ShowMessage(text, MessageButtons::ok, MessageIcon::error);
}

// Drops the folder and the last extension only: dir/plant.a.b gives plant.a.
std::string NamePart(const std::string& path)
{
    return std::filesystem::path(path).stem().string();
}

} // namespace

bool CompressForDevice(std::string_view text, std::string& stream)
{
    stream.clear();
    if (!text.empty())
        return ZlibCompress(text, stream);
    // ZlibCompress refuses empty input; the device still gets a stream, one of nothing.
    uLongf length = compressBound(0);
    // length works both ways: compress2 reads it as the room in the buffer and writes back the
    // bytes used. The buffer starts at the upper bound and is cut to the real size afterwards.
    stream.resize(length);
    // Gives compress2 a valid source pointer; with a source length of 0 the byte itself is not
    // read.
    const Bytef nothing = 0;
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &length, &nothing, 0, Z_DEFAULT_COMPRESSION) !=
        Z_OK)
    {
        stream.clear();
        return false;
    }
    stream.resize(length);
    return true;
}

// The list of versions depends on the master ICD, so that is fetched first. Only a pointer to the
// library's list is kept, and the other methods use it without a null test. The log is emptied
// here, so each support object starts its action with a fresh one.
CIEC61850_Support::CIEC61850_Support(COmnivelApp& app) : m_app(app)
{
    std::string masterIcd;
    m_app.GetParameterfileUtilities().GetMasterICD(masterIcd);
    SclSettings& scl = SclSettings::GetInstance();
    scl.ResetLog();
    m_supportedVersions = &scl.GetSupportedVersions(masterIcd);
}

// The context number is the index into the table, so the order of the names is part of the
// contract: 7 gives "SCL Device Config". Numbers outside 0 to 13, such as -1 or 14, give "Unknown
// Context".
std::string CIEC61850_Support::GetContextName(int context)
{
    static constexpr std::array<const char*, 14> NAMES = {"Default",
                                                          "XML Schema Validation",
                                                          "XML Syntax Validation",
                                                          "SCL Data Point Validation",
                                                          "SCL Master ICD",
                                                          "SCL SCD-File",
                                                          "SCL SCD-File Internal",
                                                          "SCL Device Config",
                                                          "SCL Device Config Internal",
                                                          "SCL ICD-File",
                                                          "SCL ICD-File Internal",
                                                          "SCL Address Validator",
                                                          "SCL LDevice Comparision",
                                                          "SCL Summary"};
    return context >= 0 && context < static_cast<int>(NAMES.size()) ? NAMES[context] : "Unknown Context";
}

// Looks in three places in turn: the switch for texts from the string resources, the table of
// fixed English texts, and last a general internal error. Code 203 is found in the table; 211 is
// in neither and gets the general text.
std::string CIEC61850_Support::GetMessageText(int code, const std::string& detail)
{
    switch (code)
    {
    case 0:
        return {};
    case 100:
        return LoadString(IDS_IEC61850_DEVICE_CONFIG_NOT_FOUND);
    case 105:
        // The only code that uses detail; for the others it is ignored.
        return MessageText::Format(LoadString(IDS_IEC61850_IED_INCOMPATIBLE), {detail});
    case 108:
    case 112:
    case 114:
    case 117:
    case 129:
        return LoadString(IDS_IEC61850_INVALID_SCD);
    case 140:
        return LoadString(IDS_IEC61850_INVALID_INTERNAL_ADDRESS);
    default:
        break;
    }
    // Built once, at the first call that gets past the switch. The codes have gaps, so the table
    // is searched rather than indexed.
    static const std::vector<std::pair<int, const char*>> FIXED = {{203, "Start SCD Schema Validation"},
                                                                   {204, "Finish SCD Schema Validation"},
                                                                   {205, "Start SCD Struct Validation"},
                                                                   {206, "Finish SCD Struct Validation"},
                                                                   {207, "Start Internal Validation"},
                                                                   {208, "Check NAME"},
                                                                   {209, "Check LNAME"},
                                                                   {210, "Check Config"},
                                                                   {212, "CID From SCD"},
                                                                   {213, "Vendor Specific From SCD"},
                                                                   {214, "Check ICD"},
                                                                   {215, "Check IID"},
                                                                   {216, "Check IED Name"},
                                                                   {217, "Check EXT Ref"},
                                                                   {219, "Check FCDA Ref"},
                                                                   {220, "Check GSE Cntrls"},
                                                                   {221, "Check Internal Address"},
                                                                   {222, "Check RCB"},
                                                                   {300, "Entry"},
                                                                   {301, "Error Detected"},
                                                                   {302, "Summary"},
                                                                   {303, "Results"},
                                                                   {304, "Report"},
                                                                   {305, "Report 2"}};
    for (const auto& [number, text] : FIXED)
        if (number == code)
            return text;
    return LoadString(IDS_IEC61850_INTERNAL_SCD_ERROR);
}

std::string CIEC61850_Support::GetFirstErrorText() const
{
    for (const SclLogEntry& entry : SclSettings::GetInstance().Log().GetEntriesAtLeast(IEC61850::ML_ERROR))
    {
        // The list may also hold levels above Error, so the level is tested again for an exact
        // match. The detail stays empty here; the entry's own text follows on the third line.
        if (entry.m_level == IEC61850::ML_ERROR)
            return GetContextName(entry.m_context) + "\n" + GetMessageText(entry.m_code, {}) + "\n" +
                   entry.m_text;
    }
    return {};
}

// Extensions form the outer loop and versions the inner one. With iid and icd and the versions A,
// A, B the entries are iid A, iid B, icd A, icd B. Callers turn the chosen entry's number back
// into a version, so this order must not change on its own.
std::string CIEC61850_Support::BuildFileFilter(const std::vector<std::string>& extensions) const
{
    std::string filter;
    for (const std::string& extension : extensions)
    {
        // Starts anew for each extension, so the first version is listed again under the next one.
        // Only neighbours are compared, which needs equal versions to stand together.
        const std::string* previous = nullptr;
        for (const std::string& version : *m_supportedVersions)
        {
            if (previous != nullptr && *previous == version)
                continue;
            previous = &version;
            filter += SclSettings::EditionName(version) + " (*." + extension + ")|*." + extension + "|";
        }
    }
    return filter + "| ";
}

bool CIEC61850_Support::SetSclVersion(const std::string& version)
{
    SclSettings::GetInstance().SetVersion(version);
    return true;
}

// The edition name doubles as the lookup: a version without a name counts as unknown.
bool CIEC61850_Support::IsKnownVersion(const std::string& version)
{
    return !SclSettings::EditionName(version).empty();
}

// Both texts are cleared first, so they are empty after any failure. The version set here stays
// current in SclSettings after the call, and so do the loaded master ICD and the built ICD, which
// CreateSCDExampleText reads afterwards.
bool CIEC61850_Support::CreateICDAndIIDText(const std::string& version, std::string& icdText,
                                            std::string& iidText, bool clearLog)
{
    icdText.clear();
    iidText.clear();
    std::string masterIcd;
    m_app.GetParameterfileUtilities().GetMasterICD(masterIcd);
    if (masterIcd.empty())
    {
        ShowMessage(INVALID_MASTER_ICD, MessageButtons::ok, MessageIcon::error);
        return false;
    }
    SclSettings& scl = SclSettings::GetInstance();
    if (clearLog)
        scl.ResetLog();
    scl.SetVersion(version);
    const CDataModelToHMI* model = m_app.GetModel();
    // The steps stop at the first failure: without a model nothing is loaded, and the device's ICD
    // is built only after the master ICD loaded well.
    if (model != nullptr && scl.LoadMasterICD(masterIcd).IsOK() && scl.BuildICD(*model).IsOK())
    {
        // The ICD text is that of the master, while the IID text is that of the document just
        // built from the model.
        icdText = scl.MasterIcd().Text();
        iidText = scl.Icd().Text();
        return true;
    }
    ShowFirstError(*this);
    return false;
}

bool CIEC61850_Support::CreateSCDExampleText(const std::string& version, std::string& text)
{
    text.clear();
    std::string icdText;
    std::string iidText;
    // Called for its effect on SclSettings: the example is made from the ICD it leaves there, and
    // the two texts are not used.
    if (CreateICDAndIIDText(version, icdText, iidText))
    {
        const std::string serialNumber = m_app.GetDeviceSerialNumber();
        RpcServicesFromDevice::TcpIpConfiguration network;
        // The example carries the address and net mask of the real device, so it cannot be made
        // when these cannot be read.
        if (!ReadDeviceTcpIpConfiguration(network))
        {
            ShowMessage(LoadString(IDS_IEC61850_NETWORK_SETTINGS_UNREADABLE), MessageButtons::ok,
                        MessageIcon::error);
            return false;
        }
        // Without an IcdModel payload the pointer is null and the text stays empty, which counts
        // as a failure below.
        if (const auto* icd = SclSettings::GetInstance().Icd().PayloadAs<IcdModel>())
            text = icd->CreateScdExample(network.TcpIpAddress, network.NetMask, serialNumber);
        if (!text.empty())
            return true;
    }
    ShowFirstError(*this);
    return false;
}

bool CIEC61850_Support::ReadDeviceTcpIpConfiguration(RpcServicesFromDevice::TcpIpConfiguration& configuration)
{
    return m_app.GetRpcServices().GetTcpIpConfiguration(configuration);
}

// True only when the file was replaced. A file error is shown to the user, while an exception goes
// to the log under the name given in function and does not reach the caller.
bool CIEC61850_Support::WriteTextFile(const std::string& path, const std::string& text, const char* function)
{
    // An empty text would replace a good file with nothing; the file stays as it is.
    if (text.empty())
        return false;
    try
    {
        int error = 0;
        if (FileAccess::ReplaceFile(path, text, error))
            return true;
        FileAccess::ShowFileError(path, error);
    }
    catch (...)
    {
        LOG_ERROR << function << ": Exception thrown!";
    }
    return false;
}

bool CIEC61850_Support::WriteICDDataToFile()
{
    dt_file_dialog dialog;
    dialog.defaultExtension = "iid";
    dialog.initialPath = NamePart(m_app.GetParameterfileUtilities().GetFilePath().string());
    dialog.overwritePrompt = true;
    dialog.filter = BuildFileFilter({"iid", "icd"});
    std::string path;
    int filterIndex = 1;
    // A cancelled dialog and an empty path both end here, before any text is made.
    if (!m_app.ShowSaveFileDialog(dialog, path, filterIndex) || path.empty())
        return false;
    const std::string& version = (*m_supportedVersions)[filterIndex % 2 == 1 ? 0 : 1];
    std::string icdText;
    std::string iidText;
    if (!CreateICDAndIIDText(version, icdText, iidText))
        return false;
    // Only this copy is lowered for the extension test; the file keeps the name as the user typed
    // it. The lambda takes unsigned char because tolower is undefined for negative values.
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The ending decides the content: "a.IID" is lowered to "a.iid", found at 1, and 1 + 4 equals
    // its length of 5, so the IID text is written. "a.iid.icd" gives 5 against 9 and gets the ICD
    // text, as does a name with another extension.
    const std::size_t at = lower.find(".iid");
    const bool iid = at != std::string::npos && at + 4 == lower.size();
    return WriteTextFile(path, iid ? iidText : icdText, "CIEC61850_Support::WriteICDDataToFile");
}

bool CIEC61850_Support::WriteSCDExampleDataToFile(const std::string& target)
{
    // Holds for a given target path, where no dialog is shown; the dialog may replace it below.
    std::string version = EXAMPLE_VERSION;
    std::string path = target;
    if (path.empty())
    {
        dt_file_dialog dialog;
        dialog.defaultExtension = "SCD";
        dialog.initialPath = NamePart(m_app.GetParameterfileUtilities().GetFilePath().string());
        // Without a loaded file name the dialog still gets a suggestion.
        if (dialog.initialPath.empty())
            dialog.initialPath = m_app.GetParameterfileUtilities().GetDefaultFileName();
        dialog.overwritePrompt = true;
        dialog.filter = BuildFileFilter({"SCD"});
        int filterIndex = 1;
        if (!m_app.ShowSaveFileDialog(dialog, path, filterIndex))
            return false;
        // The dialog counts its entries from 1, so entry 2 becomes index 1, and 0 or less is taken
        // as the first. An index past the end of the list keeps the version set above.
        const std::size_t index = filterIndex > 0 ? static_cast<std::size_t>(filterIndex - 1) : 0;
        if (index < m_supportedVersions->size())
            version = (*m_supportedVersions)[index];
    }
    if (path.empty())
        return false;
    std::string text;
    if (!CreateSCDExampleText(version, text))
        return false;
    return WriteTextFile(path, text, "CIEC61850_Support::WriteSCDExampleDataToFile");
}

// In the windowed send the version is only tested, not applied, since the dialog drives the check
// itself. In batch mode it is passed on to LoadAndValidate, where an empty one keeps the current
// version.
bool CIEC61850_Support::SendSCDConfigurationToDevice(const std::string& scdPath, const std::string& version)
{
    // A version outside the editions table never reaches a schema path.
    if (!version.empty() && !IsKnownVersion(version))
    {
        ShowMessage(MessageText::Format(LoadString(IDS_IEC61850_UNKNOWN_VERSION), {version}),
                    MessageButtons::ok, MessageIcon::error);
        return false;
    }
    // The address read here is what the check uses to find this device's configuration in the SCD,
    // so nothing can be checked without it.
    RpcServicesFromDevice::TcpIpConfiguration network;
    if (!ReadDeviceTcpIpConfiguration(network))
    {
        ShowMessage(LoadString(IDS_IEC61850_NETWORK_SETTINGS_UNREADABLE), MessageButtons::ok,
                    MessageIcon::error);
        return false;
    }
    const bool interactive = scdPath.empty();
    // Lives until this function returns, so the automatic refresh stays suspended during the
    // transfer as well.
    CIEC61850ConfigurationCheck check(*this, network.TcpIpAddress, interactive);
    if (interactive)
    {
        // The test comes first because calling an empty std::function throws; with no dialog set,
        // the windowed send just returns false.
        if (!m_sendDialog || !m_sendDialog(check))
            return false;
    }
    else if (!check.LoadAndValidate(scdPath, version))
        return false;

    CDeviceAccessManager& access = m_app.GetDeviceAccessManager();
    // Access is asked for only after the check has passed or the user chose to send, so a bad file
    // does not cost the user a request.
    if (!access.RequestAccess(access.GetEntryText(ACCESS_KEY)))
        return false;

    const CIEC61850ConfigurationCheck::dt_device_config& configuration = check.GetDeviceConfig();
    std::string data;
    std::string extendedData;
    // The configuration must not be empty, but the extension may be: CompressForDevice then gives
    // the stream of nothing, and the device receives both parts.
    if (configuration.configurationText.empty() ||
        !CompressForDevice(configuration.configurationText, data) ||
        !CompressForDevice(configuration.extensionText, extendedData))
    {
        ShowMessage(LoadString(IDS_IEC61850_NOTHING_TO_SEND), MessageButtons::ok, MessageIcon::error);
        return false;
    }
    bool accepted = false;
    // Two answers count: whether the call got through and whether the device accepted the data.
    // Either one being false means the configuration was not loaded.
    if (!m_app.GetRpcServices().SetIec61850Configuration(data, extendedData, accepted) || !accepted)
    {
        ShowMessage(LoadString(IDS_IEC61850_CONFIGURATION_NOT_LOADED), MessageButtons::ok, MessageIcon::none);
        return false;
    }
    // Silent mode drops just this success message; the return value still reports the result.
    if (!m_app.IsSilent())
        ShowMessage(LoadString(IDS_IEC61850_CONFIGURATION_TRANSFERRED), MessageButtons::ok,
                    MessageIcon::information);
    return true;
}
