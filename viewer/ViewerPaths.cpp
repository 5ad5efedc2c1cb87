/*
 * Builds the names of reader plug-ins and splits paths at the extension by text alone, without
 * touching the file system. Extension and WithoutExtension share one search for the dot, so their
 * results joined always give the path again.
 */
#include "viewer/ViewerPaths.h"

#include "platform/TextCase.h"

#include <cstdio>

namespace ViewerPaths
{

std::string DsbFamilyPlugin(int sourceType, std::uint16_t version)
{
    // The width 3 is a minimum: version 65535 gives "DR_QB_V65535U.so", which still fits.
    char name[32];
    if (sourceType == 1)
        std::snprintf(name, sizeof name, "DR_QB_V%03uU.so", static_cast<unsigned>(version));
    else if (sourceType == 3)
        std::snprintf(name, sizeof name, "DR_BVL_V%03u.so", static_cast<unsigned>(version));
    else
        return {};
    return name;
}

namespace
{

// The position of the extension's dot, or npos.
std::size_t ExtensionDot(std::string_view path)
{
    // A dot before the last slash belongs to a folder: "a.b/c" has no extension.
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string_view::npos;
    // A file name that only begins with a dot has no extension.
    if (dot == 0 || (slash != std::string_view::npos && dot == slash + 1))
        return std::string_view::npos;
    return dot;
}

} // namespace

std::string Extension(std::string_view path)
{
    const std::size_t dot = ExtensionDot(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string WithoutExtension(std::string_view path)
{
    const std::size_t dot = ExtensionDot(path);
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string Lower(std::string_view text)
{
    return ToLowerAscii(text);
}

} // namespace ViewerPaths
