// Compiled into every folder's test program: each runs in UTC under the C locale, whatever the
// environment of the caller, so dates and numbers come out the same on every machine. (An
// ENVIRONMENT list of several entries does not survive the test discovery of this CMake version.)
#include <cstdlib>
#include <ctime>

namespace
{

const bool g_FixedEnvironment = []
{
    ::setenv("TZ", "UTC", 1);
    ::setenv("LC_ALL", "C", 1);
    ::tzset();
    return true;
}();

} // namespace
