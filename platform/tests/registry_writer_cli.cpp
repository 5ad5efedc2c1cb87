// Writes values into the user hive of $XDG_CONFIG_HOME, one registry write at a time, so that two
// of these running at once show whether a writer loses the other's values.
// Usage: registry_writer_cli <name prefix> <count> [log file]

#include "platform/Log.h"
#include "platform/Registry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s <name prefix> <count> [log file]\n", argv[0]);
        return 2;
    }
    const std::string prefix = argv[1];
    const int count = std::atoi(argv[2]);
    if (argc > 3)
        Log::Init(argv[3]);

    const std::string key = "Software\\Vok\\Writers";
    CRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenExistingKey(HKEY_CURRENT_USER, key) && !registry.CreateKey(HKEY_CURRENT_USER, key))
        return 1;
    if (!registry.OpenKey(HKEY_CURRENT_USER, key))
        return 1;
    for (int index = 0; index < count; ++index)
        if (!registry.WriteString(prefix + std::to_string(index), "value " + std::to_string(index)))
            return 1;
    const std::uint8_t bytes[] = {0, 1, 0x7f, 0xff};
    if (!registry.WriteDword(prefix + "count", static_cast<std::uint32_t>(count)) ||
        !registry.WriteBinary(prefix + "bytes", bytes, sizeof(bytes)) ||
        !registry.WriteMultiString(prefix + "lines", "first\r\n\r\nsecond <&>\r\n"))
        return 1;
    Log::Shutdown();
    return 0;
}
