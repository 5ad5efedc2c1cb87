#pragma once

// A file descriptor closed on every way out, and the two file steps every writer of the program
// needs: writing all bytes, and replacing a file atomically.

#include <filesystem>
#include <string_view>

class CFileDescriptor
{
public:
    explicit CFileDescriptor(int descriptor = -1) : m_Descriptor(descriptor) {}
    ~CFileDescriptor();
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    int Get() const { return m_Descriptor; }
    bool IsOpen() const { return m_Descriptor >= 0; }
    // Closes now, reporting a failure: the last chance to hear of a failed write.
    bool Close();

private:
    int m_Descriptor;
};

// Writes every byte, going on after interruptions; false with errno set on an error.
bool WriteAll(int descriptor, std::string_view bytes);

// The mode of ReplaceFileAtomically that keeps the target's permissions (a new file gets 0666 less
// the umask).
inline constexpr int KEEP_FILE_MODE = -1;

// Writes the bytes to a new file in the target's folder, syncs it and renames it over the target,
// then syncs the folder. On any failure the target is as it was, no temporary file stays and
// errorNumber tells why.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, int mode,
                           int& errorNumber);
