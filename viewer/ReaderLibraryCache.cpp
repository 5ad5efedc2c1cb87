/*
 * Looks a plug-in up by file name and opens it on a miss; just successful handles are stored, so a
 * failure leaves the map as it was. The cache owns the handles, and function pointers taken from
 * them must not be called after its destruction.
 */
#include "viewer/ReaderLibraryCache.h"

#include <dlfcn.h>

ReaderLibraryCache::~ReaderLibraryCache()
{
    for (const auto& [name, handle] : m_Handles)
        ::dlclose(handle);
}

ReaderLibraryCache::Handle ReaderLibraryCache::Load(const std::string& fileName, std::string& error)
{
    error.clear();
    if (const auto found = m_Handles.find(fileName); found != m_Handles.end())
        return found->second;
    // Only a file of the program folder: a name with a folder part or none would reach elsewhere.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == ".." ||
        m_Folder.empty() || !m_Folder.is_absolute())
    {
        error = "not a plug-in of the program folder";
        return nullptr;
    }
    const std::string path = (m_Folder / fileName).string();
    // RTLD_NOW makes unresolved symbols fail here and not at a later call; RTLD_LOCAL keeps a
    // plug-in's symbols out of the lookup for libraries loaded later.
    Handle handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        // Reading dlerror clears its message, so the result of one call is kept.
        const char* reason = ::dlerror();
        error = reason != nullptr ? reason : "cannot be loaded";
        return nullptr;
    }
    m_Handles.emplace(fileName, handle);
    return handle;
}

CreateDisturbanceDataReaderInstanceFunction ReaderLibraryCache::CreateFunction(Handle handle)
{
    return handle != nullptr ? reinterpret_cast<CreateDisturbanceDataReaderInstanceFunction>(
                                   ::dlsym(handle, CREATE_READER_EXPORT))
                             : nullptr;
}

FreeDisturbanceDataReaderInstanceFunction ReaderLibraryCache::FreeFunction(Handle handle)
{
    return handle != nullptr ? reinterpret_cast<FreeDisturbanceDataReaderInstanceFunction>(
                                   ::dlsym(handle, FREE_READER_EXPORT))
                             : nullptr;
}
