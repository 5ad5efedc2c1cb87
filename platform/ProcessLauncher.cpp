/*
 * Starts programs through posix_spawn with this process's environment. Both starters clear the
 * error and go through Spawn, then differ in who calls waitpid: a detached thread, or the calling
 * thread, which blocks until the program ends. The PATH search stands apart and only yields a path
 * that can be handed to them.
 */
#include "platform/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace
{

pid_t Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
            std::string& error)
{
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(program.string());
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers are taken once texts is complete, since a later growth could move the strings;
    // the null pointer after them ends the list.
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int result = posix_spawn(&pid, texts.front().c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (result != 0)
    {
        error = std::strerror(result);
        return -1;
    }
    return pid;
}

} // namespace

bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  std::string& error)
{
    error.clear();
    const pid_t pid = Spawn(program, arguments, error);
    if (pid < 0)
        return false;
    // Nobody waits for a started sibling; this thread only keeps its end from lingering as a zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               std::string& error)
{
    error.clear();
    const pid_t pid = Spawn(program, arguments, error);
    if (pid < 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait with EINTR, which is no failure, so the wait is repeated.
    while (waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
        {
            error = std::strerror(errno);
            return -1;
        }
    }
    if (!WIFEXITED(status))
    {
        error = "the program did not exit normally";
        return -1;
    }
    // An exit code lies in 0 to 255, so it cannot be mistaken for the -1 of a failure.
    return WEXITSTATUS(status);
}

std::filesystem::path FindProgramOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr || name.empty() || name.find('/') != std::string::npos)
        return {};
    std::string_view rest(path);
    while (true)
    {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // An empty entry, as in "/bin::/usr/bin", would mean the current folder by POSIX rules;
        // here it is skipped.
        if (!folder.empty())
        {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            // Folders that may be entered pass X_OK too, hence the directory test.
            if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
                return candidate;
        }
        if (colon == std::string_view::npos)
            return {};
        rest.remove_prefix(colon + 1);
    }
}
