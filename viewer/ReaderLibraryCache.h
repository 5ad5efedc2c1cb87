#pragma once

// The reader plug-ins loaded so far, by file name. A plug-in is loaded only by its full path in the
// program folder (dlopen never searches the library path) and stays loaded until the cache is
// destroyed; one that failed to load is tried again at the next request.

#include "recorder_reader/ReaderExports.h"

#include <filesystem>
#include <map>
#include <string>

class ReaderLibraryCache
{
public:
    // A plug-in's handle; null for none.
    using Handle = void*;

    ReaderLibraryCache() = default;
    ReaderLibraryCache(const ReaderLibraryCache&) = delete;
    ReaderLibraryCache& operator=(const ReaderLibraryCache&) = delete;
    ~ReaderLibraryCache();

    void SetProgramFolder(const std::filesystem::path& folder) { m_Folder = folder; }
    const std::filesystem::path& GetProgramFolder() const { return m_Folder; }

    // The cached handle, or the plug-in loaded now from the program folder; null (with the
    // loader's reason in error) when it cannot be loaded or the name is not a plain file name.
    Handle Load(const std::string& fileName, std::string& error);
    bool IsLoaded(const std::string& fileName) const { return m_Handles.count(fileName) != 0; }

    // The two exports of a loaded plug-in; null when it lacks them.
    static CreateDisturbanceDataReaderInstanceFunction CreateFunction(Handle handle);
    static FreeDisturbanceDataReaderInstanceFunction FreeFunction(Handle handle);

private:
    std::filesystem::path m_Folder;
    std::map<std::string, Handle> m_Handles;
};
