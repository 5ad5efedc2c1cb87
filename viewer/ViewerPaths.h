#pragma once

// The file names the viewer works with: the reader plug-ins of the program folder, the recording
// extensions and the extension of a path.

#include <cstdint>
#include <string>
#include <string_view>

namespace ViewerPaths
{

inline constexpr const char* COMTRADE_PLUGIN = "Mardusk.so";
inline constexpr const char* DECODER_PLUGIN = "Trevalin.so";
inline constexpr const char* DSB_PLUGIN = "Pellwarn.so";
// The older family's disturbance and trend files, which the decoder plug-in reads too.
inline constexpr const char* OLDER_EXTENSIONS[] = {"TmlDr", "TmlTr"};

// The plug-in of a ".dsb" family: source type 1 "DR_QB_V012U.so", 3 "DR_BVL_V005.so" (version 12
// and 5); empty for another type.
std::string DsbFamilyPlugin(int sourceType, std::uint16_t version);

// The extension of the path's file name with its dot ("" when it has none).
std::string Extension(std::string_view path);
// The path without the extension of its file name.
std::string WithoutExtension(std::string_view path);
std::string Lower(std::string_view text);

} // namespace ViewerPaths
