// The settings hive is a file any program or person may have written: read from disk, it gives a
// tree that writes back to the same XML, or the file is kept aside as damaged and the hive is
// empty. A change committed onto a sound hive keeps what the file held. With
// FUZZ_REGISTRY_HIVE_SEEDS naming a folder, the tests' sound hive and damaged files are written
// there first, as seeds.
#include "FuzzSupport.h"
#include "RegistryHiveCases.h"

#include "platform/RegistryHive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace
{

namespace fs = std::filesystem;

const std::string KEY = "Software\\Vok\\Kestrion\\Omnivel\\Settings";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("FUZZ_REGISTRY_HIVE_SEEDS"))
    {
        std::ofstream(fs::path(seeds) / "registry-hive-sound.xml", std::ios::binary)
            << RegistryHiveCases::Sound();
        int number = 0;
        for (const RegistryHiveCases::dt_damaged_hive& damaged : RegistryHiveCases::Damaged())
            std::ofstream(fs::path(seeds) / ("registry-hive-damaged-" + std::to_string(++number) + ".xml"),
                          std::ios::binary)
                << damaged.bytes;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CScratchFolder hive("registry-hive");
    const fs::path file = hive.Path("registry-user.xml");
    std::error_code ignored;
    fs::remove(file.string() + ".damaged", ignored);
    CScratchFolder::Write(file, std::string_view(reinterpret_cast<const char*>(data), size));

    const CRegistryHive registry(file);
    const CRegistryTree tree = registry.Read();
    if (!fs::exists(file))
    {
        // Damaged: kept aside as it was, and the hive is empty.
        if (!tree.GetRoot().keys.empty() || !tree.GetRoot().values.empty() ||
            fs::file_size(file.string() + ".damaged") != size)
            std::abort();
        return 0;
    }
    const std::string text = tree.ToXml();
    CRegistryTree again;
    std::string error;
    if (!again.FromXml(text, error) || again.ToXml() != text)
        std::abort();

    CRegistryChanges changes;
    changes.SetString(KEY, "ConnectionType", "LAN");
    if (!registry.Commit(changes))
        std::abort();
    CRegistryTree expected = tree;
    changes.ApplyTo(expected);
    if (registry.Read().ToXml() != expected.ToXml())
        std::abort();
    return 0;
}
