#include "parameterfiles/FileAccess.h"

#include "platform/FileDescriptor.h"
#include "platform/MessageBox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace FileAccess
{

namespace
{

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO that someone put in a folder from
// blocking the open; anything but a regular file is refused.
int OpenRegularFile(const std::filesystem::path& path, struct stat& status, int& errorNumber)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
    {
        errorNumber = errno;
        return -1;
    }
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        errorNumber = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Reads up to count bytes at the end of data; false with errorNumber on a read error.
bool ReadInto(int descriptor, std::size_t count, std::string& data, int& errorNumber)
{
    const std::size_t start = data.size();
    data.resize(start + count);
    std::size_t done = 0;
    while (done < count)
    {
        const ssize_t got = ::read(descriptor, data.data() + start + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
        {
            errorNumber = errno;
            data.clear();
            return false;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    data.resize(start + done);
    return true;
}

// Reads at most count bytes; for a whole file count is the limit its size must keep to.
ReadResult Read(const std::filesystem::path& path, std::uint64_t count, bool wholeFile, std::string& data,
                int& errorNumber)
{
    data.clear();
    errorNumber = 0;
    struct stat status
    {
    };
    CFileDescriptor file(OpenRegularFile(path, status, errorNumber));
    if (file.Get() < 0)
        return ReadResult::not_opened;
    const std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
    if (wholeFile && size > count)
    {
        errorNumber = EFBIG;
        return ReadResult::too_large;
    }
    // One byte beyond the size tells a file that grew while it was read.
    const std::uint64_t wanted = wholeFile ? size + 1 : count;
    if (!ReadInto(file.Get(), static_cast<std::size_t>(wanted), data, errorNumber))
        return ReadResult::read_error;
    if (wholeFile && data.size() > size)
    {
        data.clear();
        errorNumber = EIO;
        return ReadResult::read_error;
    }
    return ReadResult::ok;
}

} // namespace

ReadResult ReadWholeFile(const std::filesystem::path& path, std::uint64_t limit, std::string& data,
                         int& errorNumber)
{
    return Read(path, limit, true, data, errorNumber);
}

ReadResult ReadFileStart(const std::filesystem::path& path, std::size_t count, std::string& data,
                         int& errorNumber)
{
    return Read(path, count, false, data, errorNumber);
}

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, int& errorNumber)
{
    return ReplaceFileAtomically(path, bytes, KEEP_FILE_MODE, errorNumber);
}

std::string FileErrorText(const std::filesystem::path& path, int errorNumber)
{
    std::string text = path.string() + "\n";
    if (errorNumber == EFBIG)
        text += "The file is larger than this program accepts.";
    else
        text += std::strerror(errorNumber != 0 ? errorNumber : EIO);
    return text;
}

void ShowFileError(const std::filesystem::path& path, int errorNumber)
{
    ShowMessage(FileErrorText(path, errorNumber), MessageButtons::ok, MessageIcon::error);
}

} // namespace FileAccess
