#pragma once

// Starting another program: always by its path with an argument vector (never through a shell),
// so that no argument can change what is run or how the others are split.

#include <filesystem>
#include <string>
#include <vector>

// Starts the program and returns at once; the program is not waited for, and its end is reaped in
// the background. False, with the system's reason in error, when it could not be started.
bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  std::string& error);

// Runs the program to its end and gives its exit code; -1, with the reason in error, when it could
// not be started or did not exit normally.
int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               std::string& error);

// The first file called name in the folders of the PATH variable that may be executed; empty when
// there is none.
std::filesystem::path FindProgramOnPath(const std::string& name);
