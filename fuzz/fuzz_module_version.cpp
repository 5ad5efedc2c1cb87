// A module's version is read from its file before the module is loaded, so the file is outside
// input: whatever it holds, the reader gives a record or an error text and no version.
#include "FuzzSupport.h"

#include "platform/ModuleVersion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CScratchFolder scratch("module-version");
    const std::filesystem::path path = scratch.Path("module.so");
    CScratchFolder::Write(path, std::string_view(reinterpret_cast<const char*>(data), size));
    CModuleVersion version;
    if (version.Read(path))
    {
        if (!version.GetErrorText().empty())
            std::abort();
        std::string texts;
        for (const char* name : {"FileVersion", "ProductVersion", "LegalCopyright", "CompanyName"})
            texts += version.GetString(name);
        (void)texts;
    }
    else if (version.GetErrorText().empty() || version.GetFixedFileVersion() != dt_file_version{} ||
             version.GetLanguageId() != 0)
        std::abort();
    return 0;
}
