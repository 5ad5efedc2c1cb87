// A library under the plug-in's file name that only writes down that it was loaded and called (to
// the file MOTOR_CURVE_LOOKALIKE_NOTE names): placed on the library search path or in the current
// folder, it shows whether a host opens something else than the plug-in of its program folder.
#include <cstdio>
#include <cstdlib>

class DisturbanceDataReader;

namespace
{
void Note(const char* what)
{
    const char* path = std::getenv("MOTOR_CURVE_LOOKALIKE_NOTE");
    if (path == nullptr)
        return;
    if (std::FILE* file = std::fopen(path, "a"))
    {
        std::fprintf(file, "%s\n", what);
        std::fclose(file);
    }
}

__attribute__((constructor)) void Loaded()
{
    Note("loaded");
}
} // namespace

extern "C" __attribute__((visibility("default"))) bool
CreateDisturbanceDataReaderInstance(DisturbanceDataReader**, const char16_t*, const char*, const char16_t*)
{
    Note("create");
    return false;
}
