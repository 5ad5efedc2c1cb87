/*
 * Keeps the paths of the helper programs, turns the options into each program's arguments and
 * starts it. SetPaths has to run first: until then the paths are empty and the existence queries
 * answer false. The folder opener is the exception, as it is looked up when a folder is to be
 * shown. All starts end in Start, which logs and shows a failed one.
 */
#include "app/CSiblingPrograms.h"

#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/ProcessLauncher.h"

#include <unistd.h>

namespace
{

bool IsProgram(const std::filesystem::path& path)
{
    // The error code keeps a missing or unreachable path from throwing; it simply counts as no
    // program. The file test is needed because X_OK is also granted for folders that may be
    // entered.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored) && ::access(path.c_str(), X_OK) == 0;
}

void AddCommonToolOptions(std::vector<std::string>& arguments, const CSiblingPrograms::dt_options& options)
{
    if (options.serviceInfo)
        arguments.emplace_back("--serviceinfo");
    // An empty folder text still counts as given and is passed on as "--dm_search_path=".
    if (options.deviceModelFolder)
        arguments.push_back("--dm_search_path=" + *options.deviceModelFolder);
}

} // namespace

void CSiblingPrograms::SetPaths(const std::filesystem::path& programFolder, const std::string& viewerName)
{
    // The paths are only joined here, not looked up on disk.
    m_ProgramManualsFolder = programFolder / "Manuals";
    m_ViewerPath = programFolder / viewerName;
    m_PageToolPath = programFolder / "Velmora";
    m_ScadaToolPath = programFolder / "Drumlin";
}

bool CSiblingPrograms::ViewerExists() const
{
    return IsProgram(m_ViewerPath);
}

bool CSiblingPrograms::PageToolExists() const
{
    return IsProgram(m_PageToolPath);
}

bool CSiblingPrograms::ScadaToolExists() const
{
    return IsProgram(m_ScadaToolPath);
}

std::vector<std::string> CSiblingPrograms::ViewerArguments(const std::string& file, const dt_options& options)
{
    // The viewer takes options with a slash and a colon, unlike the two tools: "/file:a.rec",
    // "/language:eng", "/DisplayAnsiDeviceNumbers:0". The std::string is needed because two
    // character pointers cannot be added.
    return {"/file:" + file, "/language:" + options.language,
            std::string("/DisplayAnsiDeviceNumbers:") + (options.displayAnsiDeviceNumbers ? "1" : "0")};
}

std::vector<std::string> CSiblingPrograms::PageToolArguments(const dt_options& options)
{
    std::vector<std::string> arguments{"--language=" + options.language};
    AddCommonToolOptions(arguments, options);
    return arguments;
}

std::vector<std::string> CSiblingPrograms::ScadaToolArguments(const std::string& file,
                                                              const dt_options& options)
{
    // The file goes first and without an option name.
    std::vector<std::string> arguments{file, "--language=" + options.language};
    AddCommonToolOptions(arguments, options);
    return arguments;
}

bool CSiblingPrograms::OpenRecorderFileInViewer(const std::string& file, const dt_options& options) const
{
    return Start(m_ViewerPath, ViewerArguments(file, options));
}

bool CSiblingPrograms::StartPageTool(const dt_options& options) const
{
    return Start(m_PageToolPath, PageToolArguments(options));
}

bool CSiblingPrograms::StartScadaMappingTool(const std::string& file, const dt_options& options) const
{
    return Start(m_ScadaToolPath, ScadaToolArguments(file, options));
}

bool CSiblingPrograms::OpenFolderInExplorer(const std::filesystem::path& folder) const
{
    const std::filesystem::path opener = FindProgramOnPath("xdg-open");
    // Without an opener there is no program to hand to Start, so this case has its own log record
    // and message.
    if (opener.empty())
    {
        LOG_WARNING_(this) << "No desktop opener (xdg-open) to show " << folder.string();
        ShowMessage("The folder cannot be shown: this desktop has no program to open folders (xdg-open).\n" +
                        folder.string(),
                    MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    return Start(opener, {folder.string()});
}

bool CSiblingPrograms::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments)
{
    // The same error text goes to the log and to the user. Being static, the method has no this
    // for the log macro used above.
    std::string error;
    if (StartProgram(program, arguments, error))
        return true;
    LOG_ERROR << "The program " << program.string() << " could not be started: " << error;
    ShowMessage("The program could not be started:\n" + program.string() + "\n\n" + error, MessageButtons::ok,
                MessageIcon::error);
    return false;
}
