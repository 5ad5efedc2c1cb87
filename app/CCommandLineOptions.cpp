/*
 * Turns the program's arguments into one line, parses it and answers what was asked for. Parse
 * hands the line to the option parser and takes two passwords out of the environment, so it must
 * run before the queries. A password option on the command line wins over its environment
 * variable. The connection options go further than a query: they write the connection type and its
 * address, entry or port into the settings.
 */
#include "app/CCommandLineOptions.h"

#include "app/CApplicationSettings.h"
#include "platform/TextCase.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace
{

// Takes a variable out of the environment; empty when it is not set.
// Takes a secret out of the environment: its text is overwritten where the environment holds it,
// so neither programs started later nor a reader of the process's environment find it.
CSecretText TakeVariable(const char* name)
{
    char* value = std::getenv(name);
    // The copy must be taken before the overwrite, because value points into the environment
    // itself.
    CSecretText text(value != nullptr ? value : "");
    if (value != nullptr)
        std::memset(value, 0, std::strlen(value));
    ::unsetenv(name);
    return text;
}

bool Exists(const std::string& path)
{
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

} // namespace

// The COM port number of a connection option: leading digits after blanks and an optional sign,
// accepted only above 0 and within range, so no negative or overflowing port reaches the settings.
std::optional<int> CCommandLineOptions::ComPortOption(const char* key) const
{
    if (!m_Parser.HasKey(key))
        return std::nullopt;
    const std::string value = m_Parser.GetValue(key);
    std::string_view text = value;
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // from_chars accepts a minus sign but no plus sign, so the plus is removed here.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Text after the digits is ignored, so 4x gives 4. COM3 has no leading digits and 99999999999
    // does not fit an int, so both give no port.
    if (error != std::errc() || number <= 0)
        return std::nullopt;
    return number;
}

std::string CCommandLineOptions::JoinArguments(int argc, const char* const* argv)
{
    std::string line;
    for (int index = 1; index < argc; ++index)
    {
        std::string argument = argv[index];
        // The arguments arrive without the quotes the user typed, so one with blanks gets new
        // ones, or the parser would end its value at the first blank. An argument that already
        // contains a quote stays unchanged.
        if (argument.find(' ') != std::string::npos && argument.find('"') == std::string::npos)
        {
            // For an option only the value is quoted, since the parser expects the quote right
            // after the colon: -file:/home/my dir/a becomes -file:"/home/my dir/a". With no colon,
            // or a blank before it, the whole argument is quoted.
            const std::size_t colon = argument.find(':');
            if ((argument.starts_with('-') || argument.starts_with('/')) && colon != std::string::npos &&
                argument.find(' ') > colon)
                argument = argument.substr(0, colon + 1) + '"' + argument.substr(colon + 1) + '"';
            else
                argument = '"' + argument + '"';
        }
        if (!line.empty())
            line += ' ';
        line += argument;
    }
    return line;
}

void CCommandLineOptions::Parse(const std::string& commandLine)
{
    m_Parser.Parse(commandLine);
    // TakeVariable removes the variables, so a second Parse would find them gone and replace both
    // passwords with empty ones.
    m_EnvironmentPassword = TakeVariable(PASSWORD_VARIABLE);
    m_EnvironmentConnectionPassword = TakeVariable(CONNECTION_PASSWORD_VARIABLE);
}

void CCommandLineOptions::SetExitCode(int code)
{
    // The first failure is kept: codes 0, 3 and 5 in turn leave 3.
    if (m_nExitCode == 0)
        m_nExitCode = code;
}

std::string CCommandLineOptions::GetFile() const
{
    // A given file option is final, even when it is empty or names no existing file; the guesses
    // below serve a line without it.
    if (m_Parser.HasKey("file"))
        return m_Parser.GetValue("file");
    std::string line;
    for (const char c : m_Parser.GetCommandLine())
        if (c != '"')
            line += c;
    if (Exists(line))
        return line;
    // With -silent /tmp/a the whole line names no file, so the part after the last blank, /tmp/a,
    // is tried. The whole line goes first so that a path with blanks is found.
    const std::string last = line.substr(line.rfind(' ') == std::string::npos ? 0 : line.rfind(' ') + 1);
    if (Exists(last))
        return last;
    return {};
}

std::string CCommandLineOptions::GetLanguage() const
{
    return m_Parser.GetValue("language");
}

CSecretText CCommandLineOptions::GetPassword() const
{
    // A password option without a value still wins over the environment and gives an empty
    // password.
    return m_Parser.HasKey("password") ? CSecretText(m_Parser.GetValue("password")) : m_EnvironmentPassword;
}

bool CCommandLineOptions::HasPassword() const
{
    return m_Parser.HasKey("password") || !m_EnvironmentPassword.empty();
}

CSecretText CCommandLineOptions::GetConnectionPassword() const
{
    return m_Parser.HasKey("connectionPassword") ? CSecretText(m_Parser.GetValue("connectionPassword"))
                                                 : m_EnvironmentConnectionPassword;
}

bool CCommandLineOptions::HasConnectionPassword() const
{
    return m_Parser.HasKey("connectionPassword") || !m_EnvironmentConnectionPassword.empty();
}

std::string CCommandLineOptions::GetDeviceModelFolder(const std::string& defaultFolder) const
{
    std::string folder =
        m_Parser.HasKey("DeviceModelFolder") ? m_Parser.GetValue("DeviceModelFolder") : defaultFolder;
    // An empty folder stays empty, because adding a slash would turn it into the root folder.
    if (!folder.empty() && !folder.ends_with('/') && !folder.ends_with('\\'))
        folder += '/';
    return folder;
}

std::string CCommandLineOptions::GetSaveParameterFile() const
{
    return m_Parser.GetValue("saveParameter");
}

bool CCommandLineOptions::HasSaveParameter() const
{
    return m_Parser.HasKey("saveParameter");
}

std::string CCommandLineOptions::GetServiceTrace() const
{
    return m_Parser.GetValue("serviceTrace");
}

bool CCommandLineOptions::HasServiceTrace() const
{
    return m_Parser.HasKey("serviceTrace");
}

bool CCommandLineOptions::HasCheckParameter() const
{
    return m_Parser.HasKey("checkParameter");
}

bool CCommandLineOptions::HasMinimize() const
{
    return m_Parser.HasKey("minimize");
}

bool CCommandLineOptions::HasNewFile() const
{
    return m_Parser.HasKey("newFile");
}

bool CCommandLineOptions::HasNoLogo() const
{
    return m_Parser.HasKey("nologo");
}

bool CCommandLineOptions::HasQuit() const
{
    return m_Parser.HasKey("quit");
}

bool CCommandLineOptions::HasReceiveParameter() const
{
    return m_Parser.HasKey("receiveParameter");
}

bool CCommandLineOptions::HasSendParameter() const
{
    return m_Parser.HasKey("sendParameter");
}

bool CCommandLineOptions::HasServiceInfo() const
{
    return m_Parser.HasKey("serviceInfo");
}

bool CCommandLineOptions::HasSilent() const
{
    return m_Parser.HasKey("silent");
}

bool CCommandLineOptions::HasTypeCode() const
{
    return m_Parser.HasKey("typeCode");
}

bool CCommandLineOptions::HasXqUserRights() const
{
    return m_Parser.HasKey("xqUserRights");
}

bool CCommandLineOptions::IsSendModifiedOnly() const
{
    return m_Parser.HasKey("sendParameter") &&
           EqualsIgnoringAsciiCase(m_Parser.GetValue("sendParameter"), "modified");
}

bool CCommandLineOptions::ApplyTcpIpConnection(CApplicationSettings& settings) const
{
    if (!m_Parser.HasKey("TcpIp"))
        return false;
    settings.SetConnectionType(CONNECTION_TYPE_LAN);
    const std::string address = m_Parser.GetValue("TcpIp");
    // Without an address the option still selects the LAN connection and keeps the address already
    // in the settings.
    if (!address.empty())
        settings.SetTcpIpAddress(address);
    return true;
}

bool CCommandLineOptions::ApplyRasConnection(CApplicationSettings& settings) const
{
    if (!m_Parser.HasKey("rasConnection"))
        return false;
    settings.SetConnectionType(CONNECTION_TYPE_PPP);
    const std::string entry = m_Parser.GetValue("rasConnection");
    if (!entry.empty())
        settings.SetActualRasEntry(entry);
    return true;
}

bool CCommandLineOptions::ApplyTml3SlConnection(CApplicationSettings& settings) const
{
    const std::optional<int> port = ComPortOption("Tml3SlConnection");
    // A missing or invalid port leaves the settings untouched, connection type included.
    if (!port)
        return false;
    settings.SetConnectionType(CONNECTION_TYPE_TML3SL);
    settings.SetTml3SlComPort(*port);
    return true;
}

bool CCommandLineOptions::ApplyZuLineV2Connection(CApplicationSettings& settings) const
{
    const std::optional<int> port = ComPortOption("ZULineV2Connection");
    if (!port)
        return false;
    // Each connection option overwrites the type, so when several are applied the last successful
    // call decides.
    settings.SetConnectionType(CONNECTION_TYPE_ZU_LINE_V2);
    settings.SetZuLineV2ComPort(*port);
    return true;
}
