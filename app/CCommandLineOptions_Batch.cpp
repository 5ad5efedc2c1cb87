// The unattended batch actions of the command line: a new parameter file from a device model, a
// type code, single values and list files of values, the IEC 61850 and SCADA configurations, the
// CSV export. Each reports its result through SetExitCode, so the first failure is the process's
// exit code.
#include "app/CCommandLineOptions.h"

#include "app/CIEC61850_Support.h"
#include "app/COmnivelApp.h"
#include "app/CScadaConfiguration.h"
#include "connection/CDeviceCommunicationUty.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CTimeUtilities.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/CParameterListCsvExport.h"
#include "parameterfiles/FileAccess.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

#include <charconv>
#include <filesystem>
#include <vector>

namespace
{

// Exit codes of the process.
constexpr int RESULT_OK = 0;
// These numbers are what a calling script sees, so changing one breaks the scripts that test it.
constexpr int RESULT_NEW_FILE_EXISTS = 1;
constexpr int RESULT_MODEL_NOT_LOADED = 2;
constexpr int RESULT_IMPLAUSIBLE = 3;
constexpr int RESULT_NOT_CONNECTED = 4;
// The value 4 is shared with RESULT_NOT_CONNECTED. ExportCSV makes no connection check, so a run
// with that action alone is unambiguous; combined with a configuration action, the exit code does
// not tell the two apart.
constexpr int RESULT_CSV_NOT_WRITTEN = 4;
constexpr int RESULT_NOT_WRITTEN = 5;
constexpr int RESULT_NOT_SENT = 7;
constexpr int RESULT_VALUE_NOT_SET = 8;
constexpr int RESULT_MODEL_MISSING = 9;
constexpr int RESULT_LIST_FILE_UNREADABLE = 10;
constexpr int RESULT_TYPE_CODE_INVALID = 11;

// A list file is read whole, within this size.
constexpr std::uint64_t LIST_FILE_LIMIT = 64ull * 1024 * 1024;

// Fills the "%s" places from left to right, one value each. Surplus values are dropped and surplus
// places stay as they are.
std::string Replace(std::string text, const std::vector<std::string>& values)
{
    std::size_t from = 0;
    for (const std::string& value : values)
    {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos)
            break;
        text.replace(at, 2, value);
        // The search goes on behind the inserted value, so a "%s" inside user text is not taken
        // for a place. With "'%s' '%s'" and the values "a%s" and "b" the result is "'a%s' 'b'".
        from = at + value.size();
    }
    return text;
}

// A decimal number the way the original read an adaptive set: 0 when empty or no number.
std::size_t AdaptiveIndex(const std::string& text)
{
    std::size_t index = 0;
    // The error result is not needed: from_chars leaves index at 0 when no digit leads or the
    // number is too large. "2" gives 2, "3x" gives 3, and "" or "-1" gives 0.
    std::from_chars(text.data(), text.data() + text.size(), index);
    return index;
}

// Splits at single blanks: two blanks in a row give an empty field; tabs are no separators.
std::vector<std::string> SplitAtSingleBlanks(std::string_view line)
{
    // Empty fields are kept because a field's position decides its meaning. "P1 5  2" gives "P1",
    // "5", "" and "2", so the third field can be left out while the fourth is given.
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t blank = line.find(' ', start);
        fields.emplace_back(
            line.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }
    return fields;
}

// The connection check of the configuration actions: connects when needed and compares the
// device with the loaded parameter data.
bool CheckConnection(COmnivelApp& app)
{
    return DeviceCommunicationUty::CDeviceCommunicationUty(app).CheckConnection();
}

} // namespace

// Checks both paths first, then loads the model, applies the type code and the single value, and
// writes the file last. A refusal by either path check leaves the application's current document
// untouched.
int CCommandLineOptions::CreateNewParameterFile(COmnivelApp& app)
{
    // Each exit goes through finish, so the returned code is also reported. SetExitCode keeps an
    // earlier code: after a step has reported 8, finishing with 3 returns 3, but the process still
    // ends with 8.
    const auto finish = [this](int result)
    {
        SetExitCode(result);
        return result;
    };
    CParameterfileUtilities& files = app.GetParameterfileUtilities();
    std::string model = GetOption("deviceModel");
    // A name such as "ABC_V1.xml" is looked up in the folder for type "ABC"; without "_V" the
    // whole name serves as the type. A name holding a slash or backslash is used as a path
    // unchanged.
    if (!model.empty() && model.find('/') == std::string::npos && model.find('\\') == std::string::npos)
    {
        // A bare file name lies in the device-model folder of its device type (the name's first part).
        const std::string type = model.substr(0, model.find("_V"));
        model = (files.GetDeviceModelFolderForType(type) / model).string();
    }
    // The error_code form of exists does not throw on a file system error. A path that cannot be
    // examined then counts as not existing.
    std::error_code ignored;
    if (model.empty() || !std::filesystem::exists(model, ignored))
        return finish(RESULT_MODEL_MISSING);
    const std::filesystem::path target = GetOption("newFile");
    if (std::filesystem::exists(target, ignored))
    {
        LOG_WARNING << "The new file exists already and stays as it is: " << target.string();
        return finish(RESULT_NEW_FILE_EXISTS);
    }

    files.MarkNewDocument();
    dt_load_result result;
    if (!files.GetRepository().LoadModelFile(model, result))
    {
        ShowMessage("Failure in device model file:\n'" + model + "'\n\nFailure:\n" + result.text,
                    MessageButtons::ok, MessageIcon::error);
        return finish(RESULT_MODEL_NOT_LOADED);
    }
    // The display texts come from the variant of the program's language, or the English one.
    if (!files.LoadLanguageModel(app.GetLanguageCode()))
        files.LoadLanguageModel("eng");
    if (!files.NewParameterDataForBatch(false))
    {
        // Nothing can be written without the new data; that is a failure, not a success.
        ShowMessage("The new parameter data could not be created from the device model:\n'" + model + "'",
                    MessageButtons::ok, MessageIcon::error);
        return finish(RESULT_NOT_WRITTEN);
    }
    files.SetCurrentFile(CFileUtilities::GetFileName(target.string()), target);

    // An invalid type code ends the action before anything is written. A value that cannot be set
    // does not: its code is only remembered and the file is still made.
    if (ApplyTypeCode(app) == RESULT_TYPE_CODE_INVALID)
        return finish(RESULT_TYPE_CODE_INVALID);
    int provisional = SetValueFromCommandLine(app);
    // Implausible values take precedence in the returned code, yet the file is written with them.
    // The codes 3 and 8 from this action therefore do not mean that the file is absent, unlike 5.
    if (app.SearchImplausibleValues(false, HasTypeCode()))
        provisional = RESULT_IMPLAUSIBLE;

    CDataModelToHMI* document = app.GetModel();
    std::string text;
    // Taken once, so that the text and the file writer get the same creation time.
    const std::string created = CTimeUtilities().GetTimeStamp();
    // The order matters: the text is built in memory first, and the target is written only when
    // that succeeded.
    if (document == nullptr || !document->SaveParameterFile(text, app.GetCreatorInfo(), created) ||
        !files.WriteParameterFile(target, text, app.GetCreatorInfo(), created))
    {
        // Reached when building the text fails and also when writing it fails, so the model is
        // told in both cases that its changes are still unsaved.
        if (document != nullptr)
            document->RestoreUnsavedChanges();
        return finish(RESULT_NOT_WRITTEN);
    }
    LOG_INFO << "New parameter file written: " << target.string();
    return finish(provisional);
}

// Without a loaded device model the type code is passed over and the result is 0, just as when the
// option is missing.
int CCommandLineOptions::ApplyTypeCode(COmnivelApp& app)
{
    const std::string typeCode = GetOption("typeCode");
    CDataModelToHMI* model = app.GetModel();
    if (typeCode.empty() || model == nullptr || !model->HasDeviceModel())
        return RESULT_OK;
    if (model->ApplyTypeCode(typeCode))
        return RESULT_OK;
    ShowMessage("Invalid or implausible typcode parameter: '" + typeCode + "'", MessageButtons::ok,
                MessageIcon::error);
    SetExitCode(RESULT_TYPE_CODE_INVALID);
    return RESULT_TYPE_CODE_INVALID;
}

// Returns true when the parameter holds the value afterwards, including when it held it before. On
// failure, reason gets the text for the user, except without a model, where it stays empty.
bool CCommandLineOptions::SetParameterValue(COmnivelApp& app, const std::string& value,
                                            const std::string& key, const std::string& setNumber,
                                            const std::string& adaptiveSet, bool& notVisible,
                                            std::string& reason)
{
    notVisible = false;
    reason.clear();
    CDataModelToHMI* model = app.GetModel();
    if (model == nullptr)
        return false;
    const std::string valuePath = model->GetParameterFilePath(key, setNumber);
    dt_parameter_info descriptor;
    const bool found = model->GetParameter(key, true, descriptor, setNumber, "");
    const std::size_t adaptiveIndex = AdaptiveIndex(adaptiveSet);
    // An equal value counts as success without marking the parameters modified. This comes before
    // the visibility test, so a hidden parameter that already holds the value is no failure. Mode
    // "directCtrl" is excluded, so its value is set even when equal.
    if (found && !descriptor.section.empty() && !descriptor.mode.empty() && descriptor.mode != "directCtrl")
    {
        std::string current = descriptor.value;
        if (!descriptor.adaptiveValues.empty() && adaptiveIndex < descriptor.adaptiveValues.size())
            current = descriptor.adaptiveValues[adaptiveIndex].value;
        if (CDataModelToHMI::CompareValues(value, current, descriptor.type))
            return true;
    }
    // notVisible stays false here although the text mentions visibility, so callers report this
    // failure in silent mode too.
    if (valuePath.empty())
    {
        reason = "Parameter path or setnumber invalid or currently not visible!";
        return false;
    }
    // Only this branch sets notVisible, which is what lets the callers leave out their message in
    // silent mode.
    if (!model->IsAvailable(valuePath) || !descriptor.moduleAvailable || descriptor.view == "hidden")
    {
        reason = "Parameter currently not visible!";
        notVisible = true;
        return false;
    }
    bool set = false;
    // With adaptive values the index must lie inside the list: for four values 0 to 3 are
    // accepted, and 4 fails without a call to the model.
    if (!descriptor.adaptiveValues.empty())
        set = adaptiveIndex < descriptor.adaptiveValues.size() &&
              model->SetParameterAt(value, adaptiveIndex, key, setNumber, "");
    else
        set = model->SetParameter(value, key, setNumber, "", "");
    if (!set)
    {
        reason = "Parameter could not be set!";
        return false;
    }
    // Must come before the plausibility test, because the model has changed by now. An implausible
    // value returns false but stays set.
    app.SetParametersModified();
    if (model->IsValueImplausible(key, setNumber, valuePath))
    {
        reason = "Parameter modified but value currently implausible!";
        return false;
    }
    return true;
}

int CCommandLineOptions::SetValueFromCommandLine(COmnivelApp& app)
{
    const std::string key = GetOption("paraKey");
    const std::string value = GetOption("paraValue");
    // An incomplete pair of key and value is passed over as if no value had been asked for.
    if (app.GetModel() == nullptr || !app.GetModel()->HasDeviceModel() || key.empty() || value.empty())
        return RESULT_OK;
    const std::string setNumber = HasOption("paraSetnumber") ? GetOption("paraSetnumber") : "0";
    const std::string adaptiveSet = HasOption("paraAdaptiveSet") ? GetOption("paraAdaptiveSet") : "";
    bool notVisible = false;
    std::string reason;
    if (SetParameterValue(app, value, key, setNumber, adaptiveSet, notVisible, reason))
        return RESULT_OK;
    // Silent mode drops the message only for a parameter that is not visible. The exit code below
    // is set in either case.
    if (!(HasSilent() && notVisible))
    {
        std::string text =
            Replace("Can not write Parameter value from command line\nparaKey:\t\t'%s'\nparaValue:\t'%s'"
                    "\nparaSetnumber:\t'%s'",
                    {key, value, setNumber});
        // The adaptive set is named in the message only when one was given.
        text += adaptiveSet.empty()
                    ? Replace("\n\nReason: %s", {reason})
                    : Replace("\nparaAdaptiveSet:\t'%s'\n\nReason: %s", {adaptiveSet, reason});
        ShowMessage(text, MessageButtons::ok, MessageIcon::error);
    }
    SetExitCode(RESULT_VALUE_NOT_SET);
    return RESULT_VALUE_NOT_SET;
}

// Each line holds key, value, set number and adaptive set, separated by single blanks. A line that
// fails does not undo the lines before it, and the following ones are still tried unless the user
// cancels.
int CCommandLineOptions::SetValuesFromListFile(COmnivelApp& app)
{
    const std::string file = GetOption(LIST_FILE_OPTION);
    if (file.empty())
        return RESULT_OK;
    std::string text;
    int errorNumber = 0;
    if (FileAccess::ReadWholeFile(file, LIST_FILE_LIMIT, text, errorNumber) != FileAccess::ReadResult::ok)
    {
        FileAccess::ShowFileError(file, errorNumber);
        SetExitCode(RESULT_LIST_FILE_UNREADABLE);
        return RESULT_LIST_FILE_UNREADABLE;
    }
    // Cuts the text at its first NUL. Ten bytes with a NUL at position 4 leave four; without a
    // NUL, find gives npos, the largest value, and min keeps the full size.
    text.resize(std::min(text.size(), text.find('\0')));
    // An empty file, or one starting with NUL, gets the code of an unreadable one, but no message
    // is shown.
    if (text.empty())
    {
        SetExitCode(RESULT_LIST_FILE_UNREADABLE);
        return RESULT_LIST_FILE_UNREADABLE;
    }

    int result = RESULT_OK;
    int lineNumber = 0;
    std::size_t start = 0;
    // After a cancel the loop still walks the lines without setting values, so that start ends up
    // behind the first empty line and the count of ignored lines below stays right.
    bool stopped = false;
    while (start < text.size())
    {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Moved on before any continue or break, so each round makes progress and the count below
        // can start from here.
        start = end == std::string::npos ? text.size() : end + 1;
        // The list ends at its first empty line.
        if (line.empty())
            break;
        // Comments and skipped lines count too, so the number in a message matches the line in the
        // user's editor.
        ++lineNumber;
        // A line holding only '\r' is not empty, so it is skipped here by its length and does not
        // end the list.
        if (stopped || line.size() < 4 || line.starts_with('#') || line.starts_with(';') ||
            line.starts_with("//"))
            continue;
        // Without this, the '\r' of a Windows line end would become part of the last field: "P1
        // 5\r" would give the value "5\r".
        if (const std::size_t cr = line.rfind('\r'); cr != std::string::npos && cr != 0)
            line.erase(cr, 1);
        const std::vector<std::string> fields = SplitAtSingleBlanks(line);
        const std::string key = fields.size() > 0 ? fields[0] : "";
        const std::string value = fields.size() > 1 ? fields[1] : "";
        std::string setNumber = fields.size() > 2 ? fields[2] : "";
        const std::string adaptiveSet = fields.size() > 3 ? fields[3] : "";
        if (setNumber.empty())
            setNumber = "0";
        // A line without a key or a value is skipped and leaves the result as it is.
        if (key.empty() || value.empty() || app.GetModel() == nullptr || !app.GetModel()->HasDeviceModel())
            continue;
        bool notVisible = false;
        std::string reason;
        if (SetParameterValue(app, value, key, setNumber, adaptiveSet, notVisible, reason))
            continue;
        // Later successes do not reset this, so one failed line is enough for the whole list to
        // return 8.
        result = RESULT_VALUE_NOT_SET;
        if (HasSilent() && notVisible)
            continue;
        const std::string message =
            Replace("Can not write Parameter value from textfile\n'%s'\n\nLine:\t", {file}) +
            std::to_string(lineNumber) + Replace("\nText:\t'%s'\n\nReason: %s", {line, reason});
        if (ShowMessage(message, MessageButtons::ok_cancel, MessageIcon::error) == MessageAnswer::cancel)
            stopped = true;
    }
    // The lines after the first empty one are not read, but they are not passed over in silence.
    std::size_t ignoredLines = 0;
    // When the list had no empty line, start equals the text size and nothing is counted.
    // Otherwise comment lines count as well, but lines that are empty or hold only '\r' do not.
    for (std::size_t at = start; at < text.size();)
    {
        const std::size_t end = text.find('\n', at);
        const std::size_t length = (end == std::string::npos ? text.size() : end) - at;
        if (length > 0 && !(length == 1 && text[at] == '\r'))
            ++ignoredLines;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    if (ignoredLines > 0)
    {
        LOG_WARNING << "List file " << file << ": " << ignoredLines
                    << " line(s) after the first empty line were not processed";
    }
    if (result != RESULT_OK)
        SetExitCode(result);
    return result;
}

int CCommandLineOptions::CreateIEC61850SCD(COmnivelApp& app)
{
    const std::string path = GetOption("iec61850CreateSCD");
    if (path.empty())
        return RESULT_OK;
    int result = RESULT_OK;
    // The connection is checked first, so the example is not written when the check fails.
    if (!CheckConnection(app))
        result = RESULT_NOT_CONNECTED;
    else if (!CIEC61850_Support(app).WriteSCDExample(path))
        result = RESULT_NOT_WRITTEN;
    // Reporting 0 is harmless here, as it does not clear the code of an earlier action.
    SetExitCode(result);
    return result;
}

int CCommandLineOptions::SendIEC61850Config(COmnivelApp& app)
{
    const std::string path = GetOption("iec61850SendConfig");
    if (path.empty())
        return RESULT_OK;
    int result = RESULT_OK;
    // Nothing is sent unless the connection check succeeds. A missing version option is handed on
    // as empty text and does not stop the sending.
    if (!CheckConnection(app))
        result = RESULT_NOT_CONNECTED;
    else if (!CIEC61850_Support(app).SendSCDConfigurationToDevice(path, GetOption("iec61850ConfigVersion")))
        result = RESULT_NOT_SENT;
    SetExitCode(result);
    return result;
}

int CCommandLineOptions::SendScadaConfig(COmnivelApp& app)
{
    const std::string path = GetOption("scadaSendConfig");
    if (path.empty())
        return RESULT_OK;
    int result = RESULT_OK;
    // As for the IEC 61850 configuration, a failed check gives 4 and a failed transfer 7.
    if (!CheckConnection(app))
        result = RESULT_NOT_CONNECTED;
    else if (!CScadaConfiguration(app, {}).SendMappingFileToDevice(path))
        result = RESULT_NOT_SENT;
    SetExitCode(result);
    return result;
}

int CCommandLineOptions::ExportCSV(COmnivelApp& app)
{
    const std::string path = GetOption("exportCSV");
    if (path.empty())
        return RESULT_OK;
    // The list is built in memory first, so a failed build leaves a file already at the path
    // untouched.
    std::string text;
    // A list that cannot be built is a failure of the export, never a success without a file.
    if (!CParameterListCsvExport(app.GetModel(), HasServiceInfo()).Export(app.GetCreatorInfo(), text) ||
        !CFileUtilities::WriteFile(path, text))
    {
        LOG_ERROR << "The CSV export was not written: " << path;
        SetExitCode(RESULT_CSV_NOT_WRITTEN);
        return RESULT_CSV_NOT_WRITTEN;
    }
    LOG_INFO << "CSV export written: " << path;
    return RESULT_OK;
}
