/*
 * Both functions work on the text alone and never look at the disk: one makes a part of a name,
 * the other checks a finished path.
 */
#include "parameterfiles/FileNames.h"

namespace FileNames
{

std::string SafeNamePart(std::string_view text)
{
    std::string name(text);
    for (char& c : name)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '/' || c == '\\' || c == ':' || c == '"' || c == '\'')
            c = '_';
    }
    // A single point stays: "3.6.a" is kept, while "a...b" becomes "a___b".
    for (std::size_t start = name.find(".."); start != std::string::npos; start = name.find("..", start))
    {
        std::size_t end = start;
        while (end < name.size() && name[end] == '.')
            name[end++] = '_';
        start = end;
    }
    return name;
}

bool IsInsideFolder(const std::filesystem::path& folder, const std::filesystem::path& path)
{
    const std::filesystem::path normal = path.lexically_normal();
    if (!normal.has_filename() || normal.filename() == "." || normal.filename() == "..")
        return false;
    std::filesystem::path base = folder.lexically_normal();
    // A folder ending in a slash normalizes to an empty last part; dropping it makes "/a/" equal
    // "/a".
    if (!base.has_filename())
        base = base.parent_path();
    return normal.parent_path() == base;
}

} // namespace FileNames
