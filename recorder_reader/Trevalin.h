/*
 * Hands a host a reader through an out pointer and takes it back through a second function; C
 * linkage keeps both symbol names unmangled, so a loader can find them by name.
 */
#pragma once

// The two exports of the Trevalin reader plug-in (see ReaderExports.h).

class DisturbanceDataReader;

#if defined(TREVALIN_BUILDING)
#define TREVALIN_API __attribute__((visibility("default")))
#else
#define TREVALIN_API
#endif

extern "C"
{
    TREVALIN_API bool CreateDisturbanceDataReaderInstance(DisturbanceDataReader** reader,
                                                          const char16_t* path, const char* language,
                                                          const char16_t* options);
    TREVALIN_API void FreeDisturbanceDataReaderInstance(DisturbanceDataReader* reader);
}
