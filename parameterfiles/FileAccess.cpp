#include "parameterfiles/FileAccess.h"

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

// Closes the descriptor when it goes out of scope.
class CDescriptor
{
public:
    explicit CDescriptor(int descriptor) : m_Descriptor(descriptor) {}
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    ~CDescriptor()
    {
        if (m_Descriptor >= 0)
            ::close(m_Descriptor);
    }
    int Get() const { return m_Descriptor; }
    // Closes now, so that a write error reported only by close is seen.
    bool Close()
    {
        const int descriptor = m_Descriptor;
        m_Descriptor = -1;
        return ::close(descriptor) == 0;
    }

private:
    int m_Descriptor;
};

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
    CDescriptor file(OpenRegularFile(path, status, errorNumber));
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
    errorNumber = 0;
    std::filesystem::path temporary = path;
    temporary += ".part" + std::to_string(::getpid());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0)
    {
        errorNumber = errno;
        return false;
    }
    CDescriptor file(descriptor);
    std::size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t written = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            errorNumber = written < 0 ? errno : EIO;
            file.Close();
            ::unlink(temporary.c_str());
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    if (::fsync(file.Get()) != 0 || !file.Close())
    {
        errorNumber = errno;
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0)
    {
        errorNumber = errno;
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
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
