/*
 * Loads a hive from its XML file and writes changes back so that several processes can share it.
 * Read takes no lock unless the file looks damaged; then it reads again under the lock before the
 * file is moved aside. Commit reads, changes and replaces the file under one lock, because content
 * read before locking could lack another process's write. An object holds just the path, and an
 * empty path reads as an empty hive and cannot be written.
 */
#include "platform/RegistryHive.h"

#include "platform/FileDescriptor.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace
{

// Reads errno, so no other call that may set it can come between the failure and this one.
std::string ErrnoText(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// The hive's lock, held while a file is read for a change and replaced. Waits at most the timeout.
bool Lock(const CFileDescriptor& lock, std::string& error)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(CRegistryHive::LOCK_TIMEOUT_MS);
    // flock has no timeout of its own, so the lock is tried every 2 ms without blocking until the
    // deadline. The steady clock keeps a change of the system time from altering the wait.
    while (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0)
    {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
        {
            error = ErrnoText("cannot lock the settings");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix)
{
    fs::path result = file;
    result += suffix;
    return result;
}

} // namespace

fs::path CRegistryHive::ConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && *config != '\0' && fs::path(config).is_absolute())
        return fs::path(config) / "Vok";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return fs::path(home) / ".config" / "Vok";
    return {};
}

CRegistryHive CRegistryHive::User()
{
    const fs::path folder = ConfigFolder();
    // Joining an empty folder with the name would give a file in the working directory; the empty
    // path stands for no hive instead.
    return CRegistryHive(folder.empty() ? fs::path() : folder / "registry-user.xml");
}

CRegistryHive CRegistryHive::Machine()
{
    const fs::path folder = ConfigFolder();
    return CRegistryHive(folder.empty() ? fs::path() : folder / "registry-machine.xml");
}

CRegistryHive::FileState CRegistryHive::ReadFile(CRegistryTree& tree, std::string& bytes,
                                                 std::string& error) const
{
    std::error_code failure;
    // A check that fails also counts as missing, as exists answers false when it reports an error.
    if (m_File.empty() || !fs::exists(m_File, failure))
        return FileState::missing;
    const std::uintmax_t size = fs::file_size(m_File, failure);
    if (failure)
    {
        error = "cannot read the file: " + failure.message();
        return FileState::damaged;
    }
    // Checked before loading, so that an oversized file is not read into memory; exactly 67108864
    // bytes still pass.
    if (size > MAX_FILE_SIZE)
    {
        error = "the file is larger than " + std::to_string(MAX_FILE_SIZE) + " bytes";
        return FileState::damaged;
    }
    std::ifstream in(m_File, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad())
    {
        error = "cannot read the file";
        return FileState::damaged;
    }
    if (!tree.FromXml(bytes, error))
        return FileState::damaged;
    return FileState::read;
}

void CRegistryHive::KeepDamaged(const std::string& reason) const
{
    fs::path aside = WithSuffix(m_File, ".damaged");
    std::error_code failure;
    // Looks for a free name: with .damaged and .damaged-2 present, the choice is .damaged-3.
    for (int number = 2; fs::exists(aside, failure) && number < 1000; ++number)
        aside = WithSuffix(m_File, ".damaged-" + std::to_string(number));
    fs::rename(m_File, aside, failure);
    if (failure)
        LOG_WARNING << "The settings file " << m_File.string() << " is damaged (" << reason
                    << ") and could not be kept aside (" << failure.message() << "); defaults are used";
    else
        LOG_WARNING << "The settings file " << m_File.string() << " is damaged (" << reason << "); kept as "
                    << aside.string() << ", defaults are used";
}

CRegistryTree CRegistryHive::Read() const
{
    CRegistryTree tree;
    std::string bytes;
    std::string error;
    if (ReadFile(tree, bytes, error) != FileState::damaged)
        return tree;

    // Only under the lock: another process may be replacing the file this very moment.
    const CFileDescriptor lock(
        ::open(WithSuffix(m_File, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    std::string lockError;
    if (lock.Get() >= 0 && Lock(lock, lockError))
    {
        tree = CRegistryTree();
        // ReadValue takes a non-empty error as a failure, so text left from the first attempt
        // would make a good file count as damaged.
        error.clear();
        const FileState state = ReadFile(tree, bytes, error);
        if (state == FileState::damaged)
            KeepDamaged(error);
        if (state == FileState::read)
            return tree;
    }
    else
        LOG_WARNING << "The settings file " << m_File.string() << " is damaged (" << error
                    << "); defaults are used";
    return CRegistryTree();
}

bool CRegistryHive::Commit(const CRegistryChanges& changes, std::string* error) const
{
    std::string reason;
    const auto fail = [&](std::string text)
    {
        LOG_WARNING << "The settings file " << m_File.string() << " was not written: " << text;
        if (error != nullptr)
            *error = std::move(text);
        return false;
    };
    // Nothing to write counts as success, even without a configuration folder.
    if (changes.IsEmpty())
        return true;
    if (m_File.empty())
        return fail("no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)");

    std::error_code failure;
    fs::create_directories(m_File.parent_path(), failure);
    if (failure)
        return fail("cannot create the folder: " + failure.message());
    // The lock lies on a file of its own because the hive file is replaced by a rename: a lock on
    // the old file would not hold back a process that opens the new one. Deleting the lock file
    // would open the same gap, so it stays.
    const CFileDescriptor lock(
        ::open(WithSuffix(m_File, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (lock.Get() < 0)
        return fail(ErrnoText("cannot open the lock file"));
    if (!Lock(lock, reason))
        return fail(reason);

    CRegistryTree tree;
    std::string bytes;
    if (ReadFile(tree, bytes, reason) == FileState::damaged)
    {
        KeepDamaged(reason);
        tree = CRegistryTree();
    }
    changes.ApplyTo(tree);
    const std::string text = tree.ToXml();

    if (int errorNumber = 0; !ReplaceFileAtomically(m_File, text, 0600, errorNumber))
        return fail("cannot replace the file: " + std::string(std::strerror(errorNumber)));
    return true;
}

bool CRegistryHive::IsWritable() const
{
    if (m_File.empty())
        return false;
    std::error_code failure;
    if (fs::exists(m_File, failure))
        return ::access(m_File.c_str(), W_OK) == 0;
    fs::path folder = m_File.parent_path();
    while (!folder.empty() && !fs::exists(folder, failure) && folder != folder.parent_path())
        folder = folder.parent_path();
    return !folder.empty() && ::access(folder.c_str(), W_OK) == 0;
}
