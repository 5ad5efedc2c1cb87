#pragma once

// The two C functions every reader plug-in exports, as a host looks them up after loading the
// plug-in by its full path. Paths and options are UTF-16, the language a narrow three-letter code.

class DisturbanceDataReader;

// On success writes a new, fully loaded reader to *reader and answers true; on failure answers
// false and *reader holds no reader. options: "-key:value" or "/key:\"value\"" items, may be null.
using CreateDisturbanceDataReaderInstanceFunction = bool (*)(DisturbanceDataReader** reader,
                                                             const char16_t* path, const char* language,
                                                             const char16_t* options);
// Frees a reader created by the same plug-in; null is ignored.
using FreeDisturbanceDataReaderInstanceFunction = void (*)(DisturbanceDataReader* reader);

inline constexpr const char* CREATE_READER_EXPORT = "CreateDisturbanceDataReaderInstance";
inline constexpr const char* FREE_READER_EXPORT = "FreeDisturbanceDataReaderInstance";
