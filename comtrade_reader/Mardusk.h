#pragma once

// The two exports of the Mardusk reader plug-in (see ReaderExports.h). The path is the recording
// without its extension; the language and the options are not used.

class DisturbanceDataReader;

#if defined(MARDUSK_BUILDING)
#define MARDUSK_API __attribute__((visibility("default")))
#else
#define MARDUSK_API
#endif

extern "C"
{
    MARDUSK_API bool CreateDisturbanceDataReaderInstance(DisturbanceDataReader** reader, const char16_t* path,
                                                         const char* language, const char16_t* options);
    MARDUSK_API void FreeDisturbanceDataReaderInstance(DisturbanceDataReader* reader);
}
