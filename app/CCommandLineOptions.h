#pragma once

// The program's command line after parsing: one accessor per option, the four connection options
// applied to the settings, and the process exit code of the batch actions. The syntax is
// CCmdLineParser's. The passwords are also taken from the environment variables QUARROW_PASSWORD
// and QUARROW_CONNECTION_PASSWORD, so that a script need not show them in the process list; the
// command line wins when both are given. No password is ever logged or written anywhere.

#include "app/CCmdLineParser.h"
#include "platform/CSecretText.h"

#include <optional>
#include <string>
#include <string_view>

class CApplicationSettings;
class COmnivelApp;

class CCommandLineOptions
{
public:
    // The command line of a program started with argv, as one text without the program name. An
    // argument holding a blank is quoted the way the shell of the original platform hands it on: a
    // value after "key:" gets the quotes, any other argument is quoted whole.
    static std::string JoinArguments(int argc, const char* const* argv);

    // Parses the command line once, at start-up, and takes the password variables out of the
    // environment so that no program started later inherits them.
    void Parse(const std::string& commandLine);

    int GetExitCode() const { return m_nExitCode; }
    // Keeps the first non-zero code: a later failure never replaces it and 0 never clears it.
    void SetExitCode(int code);

    // The option file; else the whole command line without quotes, or its last word, when it names
    // an existing file or folder (a file dropped on the program); else empty.
    std::string GetFile() const;
    std::string GetLanguage() const;
    CSecretText GetPassword() const;
    bool HasPassword() const;
    CSecretText GetConnectionPassword() const;
    bool HasConnectionPassword() const;
    // DeviceModelFolder when given, else defaultFolder; with "/" appended unless empty or ending in
    // "/" or "\".
    std::string GetDeviceModelFolder(const std::string& defaultFolder) const;
    std::string GetSaveParameterFile() const;
    bool HasSaveParameter() const;
    std::string GetServiceTrace() const;
    bool HasServiceTrace() const;
    bool HasCheckParameter() const;
    bool HasMinimize() const;
    bool HasNewFile() const;
    bool HasNoLogo() const;
    bool HasQuit() const;
    bool HasReceiveParameter() const;
    bool HasSendParameter() const;
    bool HasServiceInfo() const;
    bool HasSilent() const;
    bool HasTypeCode() const;
    bool HasXqUserRights() const;
    // sendParameter given with the value "modified" in any case.
    bool IsSendModifiedOnly() const;

    // TcpIp: type "LAN", a value becomes the TCP/IP address.
    bool ApplyTcpIpConnection(CApplicationSettings& settings) const;
    // rasConnection: type "PPP", a value becomes the dial-up entry.
    bool ApplyRasConnection(CApplicationSettings& settings) const;
    // Tml3SlConnection with a COM port number above 0: type "TML3SL" on that port.
    bool ApplyTml3SlConnection(CApplicationSettings& settings) const;
    // ZULineV2Connection with a COM port number above 0: type "ZU Line (V2)" on that port.
    bool ApplyZuLineV2Connection(CApplicationSettings& settings) const;

    // Any option by its key: whether it was given, and its value.
    bool HasOption(std::string_view key) const { return m_Parser.HasKey(key); }
    std::string GetOption(std::string_view key) const { return m_Parser.GetValue(key); }

    // ---- The unattended batch actions (CCommandLineOptions_Batch.cpp) ----
    //
    // Each returns its result code and reports it through SetExitCode; all but the first return 0
    // at once when their option is absent or empty.
    int CreateNewParameterFile(COmnivelApp& app);
    int ApplyTypeCode(COmnivelApp& app);
    int SetValueFromCommandLine(COmnivelApp& app);
    int SetValuesFromListFile(COmnivelApp& app);
    // The one value setter of both value actions; reason tells why it failed.
    bool SetParameterValue(COmnivelApp& app, const std::string& value, const std::string& key,
                           const std::string& setNumber, const std::string& adaptiveSet, bool& notVisible,
                           std::string& reason);
    int CreateIEC61850SCD(COmnivelApp& app);
    int SendIEC61850Config(COmnivelApp& app);
    int SendScadaConfig(COmnivelApp& app);
    int ExportCSV(COmnivelApp& app);

    // The list file's lines after its first empty line are not read; a batch says how many there were.
    static constexpr const char* LIST_FILE_OPTION = "paraListFile";

    static constexpr const char* PASSWORD_VARIABLE = "QUARROW_PASSWORD";
    static constexpr const char* CONNECTION_PASSWORD_VARIABLE = "QUARROW_CONNECTION_PASSWORD";

private:
    std::optional<int> ComPortOption(const char* key) const;

    CCmdLineParser m_Parser;
    int m_nExitCode = 0;
    CSecretText m_EnvironmentPassword;
    CSecretText m_EnvironmentConnectionPassword;
};
