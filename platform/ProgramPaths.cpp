/*
 * Reads the /proc/self/exe link for the program's file; a failed read leaves file and folder
 * empty.
 */
#include "platform/ProgramPaths.h"

#include <system_error>

std::filesystem::path ProgramFile()
{
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return file;
}

std::filesystem::path ProgramFolder()
{
    return ProgramFile().parent_path();
}
