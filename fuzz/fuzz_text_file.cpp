// The program's text files: any file is read back whole within the limit, byte for byte, or
// refused; any text, even bytes that are no UTF-8, is written as UTF-16 after its byte-order mark
// and read back as such. The input's first byte chooses the read limit.
#include "FuzzSupport.h"

#include "datamodel/TextConversion.h"
#include "parameterfiles/CFileUtilities.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CScratchFolder scratch("text-file");
    const std::filesystem::path path = scratch.Path("text.txt");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CScratchFolder::Write(path, bytes);

    // A limit from a few bytes up to the default, so that files larger than it are refused too.
    const std::uint64_t limit =
        size > 0 && data[0] < 128 ? 1u + data[0] * 16u : CFileUtilities::DEFAULT_READ_LIMIT;
    std::string read = "left over";
    const bool whole = CFileUtilities::OpenAndReadFile(path, read, limit);
    if (whole != (size > 0 && size <= limit) || (whole ? read != bytes : !read.empty()))
        std::abort();

    if (CFileUtilities::WriteFile(path, bytes))
    {
        if (!CFileUtilities::OpenAndReadFile(path, read) || read.size() % 2 != 0 ||
            read.compare(0, 2, "\xFF\xFE") != 0)
            std::abort();
        std::u16string units;
        for (std::size_t at = 2; at + 1 < read.size(); at += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(read[at]) |
                                           (static_cast<unsigned char>(read[at + 1]) << 8));
        if (units != Utf8ToWide(bytes))
            std::abort();
    }
    return 0;
}
