// A section file (view settings and the like) read through the file object from disk: the walk
// from section to section with the payloads read in pieces and their trailers checked, and the
// searches the loaders make, for ids the input's first bytes choose. Every walk ends, and no read
// gives more bytes than were asked or than the file holds.
#include "FuzzSupport.h"

#include "viewer/dt_file_object_pc.h"
#include "viewer/dt_section_file_read.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace
{

std::uint16_t Word(const std::uint8_t* data, std::size_t size, std::size_t at)
{
    return at + 1 < size ? static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8)) : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CScratchFolder scratch("section-file");
    const std::filesystem::path path = scratch.Path("settings.snp");
    CScratchFolder::Write(path, std::string_view(reinterpret_cast<const char*>(data), size));

    dt_file_object_pc file;
    if (file.SetPath(path.u16string().c_str()) != 0)
        std::abort();
    std::uint64_t fileSize = 0;
    if (file.GetSize(&fileSize) != 0 || fileSize != size)
        std::abort();

    dt_section_file_read reader;
    if (reader.Open(&file) != 0)
        std::abort();
    // Every section takes at least its header of 10 bytes, so the walk has at most size / 10 steps.
    std::vector<std::uint8_t> buffer(4096);
    dt_section_info info;
    std::size_t sections = 0;
    for (int result = reader.FirstSection(&info); result == 0; result = reader.NextSection(&info))
    {
        if (++sections > size / 10 + 1)
            std::abort();
        std::uint64_t payload = 0;
        const std::uint32_t piece = 1 + info.id % 4096;
        for (;;)
        {
            std::uint32_t read = 0;
            if (reader.Read(piece, buffer.data(), &read) != 0 || read == 0)
                break;
            if (read > piece)
                std::abort();
            payload += read;
        }
        if (payload > info.length || payload > size)
            std::abort();
        if (info.subId % 2 == 0)
            reader.EndSection();
    }

    // The searches of the loaders: by id, by id and extra word, and whole sections of a length.
    const std::uint16_t id = Word(data, size, 0);
    const std::uint16_t subId = Word(data, size, 2);
    std::uint32_t length = 0;
    if (reader.FindSection(id, subId, &length) == 0)
        reader.EndSection();
    reader.Close();
    if (reader.Open(&file) != 0)
        std::abort();
    if (reader.FindSectionEx(id, subId, Word(data, size, 10), &length) == 0 && length <= buffer.size())
        reader.ReadSectionEx(id, subId, Word(data, size, 10), length, buffer.data());
    reader.ReadSection(id, subId, static_cast<std::uint32_t>(buffer.size() / 2), buffer.data());
    std::uint64_t position = 0;
    file.Tell(&position);
    reader.Close();
    return 0;
}
