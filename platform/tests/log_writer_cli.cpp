// Writes a given number of log records of every severity into the log file named by the first
// argument, with a small file limit so that the log rolls; used by the python CSV reader test.
#include "platform/EntryPlogObject.h"
#include "platform/Log.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const int count = std::atoi(argv[2]);
    if (!Log::Init(argv[1], static_cast<std::size_t>(std::atol(argv[3])), Log::DEFAULT_MAX_FILES))
        return 1;
    EntryPlogObject trace("main");
    for (int i = 0; i < count; ++i)
    {
        LOG_FATAL << "fatal " << i;
        LOG_ERROR << "error " << i << " with \"quotes\"; semicolons and a\nline break";
        LOG_WARNING << "warning " << i;
        LOG_INFO_(&count) << "info " << i;
        LOG_DEBUG << "debug " << i;
        LOG_VERBOSE << "verbose " << i;
    }
    return 0;
}
