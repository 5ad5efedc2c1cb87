/*
 * Collects output in a buffer and writes it to a working file that a rename puts in the target's
 * place. The order is Open, Write as often as needed, Complete, then Replace, which refuses until
 * Complete has succeeded. A failure sets m_Failed, which stops later writes and the replacement,
 * and the destructor abandons whatever was not replaced.
 */
#include "viewer/CExportFile.h"

#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>

namespace
{

constexpr std::size_t BUFFER_SIZE = 1 << 20;

// A name of its own for every new file, so that two writers in one folder never meet.
std::string WorkingName(const std::filesystem::path& target)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned seed = std::random_device{}();
    return "." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
           std::to_string(seed % 100000) + "-" + std::to_string(counter++);
}

} // namespace

CExportFile::~CExportFile()
{
    if (!m_Replaced)
        Abandon();
}

void CExportFile::Fail(int errorNumber)
{
    // Keeps the number of the first failure, since later ones may only follow from it; a zero
    // becomes EIO so that a failure recorded here has a reason.
    if (!m_Failed)
        m_ErrorNumber = errorNumber != 0 ? errorNumber : EIO;
    m_Failed = true;
}

bool CExportFile::Open(const std::filesystem::path& target)
{
    m_Target = target;
    m_Buffer.clear();
    m_Buffer.reserve(BUFFER_SIZE);
    struct stat status
    {
    };
    if (::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
    {
        if (S_ISDIR(status.st_mode))
        {
            Fail(EISDIR);
            return false;
        }
        m_InPlace = true;
        m_Working = target;
        m_Descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    }
    else
    {
        // The working file lies in the target's folder because rename cannot move a file between
        // file systems.
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        for (int attempt = 0; attempt < 100 && m_Descriptor < 0; ++attempt)
        {
            m_Working = folder / WorkingName(target);
            // The umask decides the new file's permissions, as for any file the program makes.
            m_Descriptor = ::open(m_Working.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_Descriptor < 0 && errno != EEXIST)
                break;
        }
    }
    if (m_Descriptor < 0)
    {
        // The path is cleared after a failed open so that Abandon does not unlink a file this
        // object never made.
        Fail(errno);
        m_Working.clear();
        return false;
    }
    return true;
}

bool CExportFile::Flush()
{
    if (m_Failed)
        return false;
    if (!m_Buffer.empty() && m_Descriptor >= 0 && !WriteAll(m_Descriptor, m_Buffer))
        Fail(errno);
    m_Buffer.clear();
    return !m_Failed;
}

bool CExportFile::Write(std::string_view bytes)
{
    if (m_Failed || m_Descriptor < 0)
        return false;
    // Flushing first keeps the bytes in order, also for a large piece that bypasses the buffer.
    // With 1,000,000 bytes held, 100,000 more would pass 1,048,576, so the held ones are written
    // before.
    if (m_Buffer.size() + bytes.size() > BUFFER_SIZE && !Flush())
        return false;
    if (bytes.size() >= BUFFER_SIZE)
    {
        if (!WriteAll(m_Descriptor, bytes))
            Fail(errno);
        return !m_Failed;
    }
    m_Buffer.append(bytes);
    return true;
}

void CExportFile::CloseForPathWriter()
{
    Flush();
    if (m_Descriptor >= 0 && ::close(m_Descriptor) != 0)
        Fail(errno);
    m_Descriptor = -1;
}

bool CExportFile::Complete()
{
    if (m_Completed)
        return !m_Failed;
    m_Completed = true;
    Flush();
    if (m_Descriptor >= 0)
    {
        // The data must be synced before the rename, or a crash could leave the target's name on
        // an incomplete file. In-place targets are left out, as a pipe or device may not support
        // syncing.
        if (!m_InPlace && ::fsync(m_Descriptor) != 0)
            Fail(errno);
        if (::close(m_Descriptor) != 0)
            Fail(errno);
        m_Descriptor = -1;
    }
    return !m_Failed && !m_Working.empty();
}

bool CExportFile::Replace()
{
    if (!m_Completed || m_Failed || m_Working.empty())
        return false;
    if (m_InPlace)
    {
        m_Replaced = true;
        return true;
    }
    struct stat status
    {
    };
    // An existing target hands on its permission bits: mode 0100640 masked with 07777 gives 0640.
    // Done before the rename, so the new file does not appear under the target's name with other
    // permissions.
    if (::stat(m_Target.c_str(), &status) == 0 && ::chmod(m_Working.c_str(), status.st_mode & 07777) != 0)
    {
        Fail(errno);
        return false;
    }
    if (::rename(m_Working.c_str(), m_Target.c_str()) != 0)
    {
        Fail(errno);
        return false;
    }
    m_Replaced = true;
    // The rename itself lives in the folder.
    const std::filesystem::path folder = m_Target.has_parent_path() ? m_Target.parent_path() : ".";
    // A failed folder sync is not reported, because the new file is already in place by then.
    const CFileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.IsOpen())
        ::fsync(directory.Get());
    return true;
}

void CExportFile::Abandon()
{
    if (m_Descriptor >= 0)
        ::close(m_Descriptor);
    m_Descriptor = -1;
    if (!m_InPlace && !m_Replaced && !m_Working.empty())
        ::unlink(m_Working.c_str());
    m_Working.clear();
    m_Failed = true;
}
