/*
 * Owns file descriptors and writes files so that a reader of the target sees either the old
 * content or the new, not a half-written mix. The replacement goes through a temporary file in the
 * same folder: set its mode, write all bytes, sync, close, rename, sync the folder. That order
 * matters, because the rename must not publish bytes that are not yet on disk.
 */
#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace
{

// The process's umask, read without changing it (umask() itself would, for a moment, for every
// thread of the process).
mode_t ProcessUmask()
{
    // The line looks like "Umask:", a tab and "0022"; std::stoul skips the tab and reads the rest
    // as octal, giving 022.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    // Reached when the file cannot be read or has no such line; 022 is the usual default and
    // leaves a new file at 0644.
    return 022;
}

} // namespace

CFileDescriptor::~CFileDescriptor()
{
    if (m_Descriptor >= 0)
        ::close(m_Descriptor);
}

bool CFileDescriptor::Close()
{
    const int descriptor = m_Descriptor;
    // Cleared before the close, so that neither a second Close nor the destructor closes a number
    // the system may have given to another file meanwhile. Closing an empty object counts as
    // success.
    m_Descriptor = -1;
    return descriptor < 0 || ::close(descriptor) == 0;
}

bool WriteAll(int descriptor, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
    {
        // One write may take fewer bytes than asked: of 10 bytes it may take 4, and the next round
        // then offers the remaining 6.
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
        {
            // A write that returns 0 sets no errno, so one is supplied for the caller.
            if (count == 0)
                errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes, int mode,
                           int& errorNumber)
{
    errorNumber = 0;
    // A bare file name has no parent path and means the current folder. The temporary file must
    // share the target's folder, as a rename does not work across file systems.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkostemp replaces the six X in place, so afterwards the string holds the real name, which
    // the rename and the unlink use.
    CFileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.IsOpen())
    {
        errorNumber = errno;
        return false;
    }
    if (mode == KEEP_FILE_MODE)
    {
        struct stat status
        {
        };
        if (::stat(target.c_str(), &status) == 0)
            mode = static_cast<int>(status.st_mode & 07777);
        else
            mode = static_cast<int>(0666 & ~ProcessUmask());
    }
    // mkostemp creates the file with mode 0600, so the wanted mode has to be set explicitly;
    // fchmod is not subject to the umask.
    const bool written = ::fchmod(file.Get(), static_cast<mode_t>(mode)) == 0 &&
                         WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    if (!written || !file.Close() || ::rename(temporary.c_str(), target.c_str()) != 0)
    {
        // Read before the clean-up, whose own calls may overwrite errno.
        errorNumber = errno != 0 ? errno : EIO;
        file.Close();
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself lives in the folder.
    const CFileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The target is already replaced at this point, so a failure to open or sync the folder does
    // not turn the result into false.
    if (directory.IsOpen())
        ::fsync(directory.Get());
    return true;
}
