/*
 * Reads and writes zip archives through libzip; one object holds at most one archive, as writer or
 * as reader. A writer goes from Create through Add calls to Close: entry bytes wait in memory,
 * Close has libzip write them to a temporary file, and a rename puts that file at the target. A
 * reader starts with Open or OpenBuffer, which load names and declared sizes into m_Entries;
 * lookups, size checks and extraction work from that list. Abandon leads back to the closed state
 * and leaves m_ErrorText alone, so an error text survives the cleanup.
 */
#include "platform/ZipArchive.h"

#include "platform/TextCase.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace
{

std::string ErrorOf(zip_error_t* error)
{
    const char* text = zip_error_strerror(error);
    return text ? text : "unknown error";
}

std::string ErrorOfCode(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text is copied out before zip_error_fini, which may free the storage it points to.
    std::string text = ErrorOf(&error);
    zip_error_fini(&error);
    return text;
}

// The permissions a new file gets from the process's umask (read without changing it).
mode_t NewFileMode()
{
    // This mask stands when the status file cannot be read or has no "Umask:" line; new files then
    // get 0666 & ~022 = 0644.
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.rfind("Umask:", 0) == 0)
        {
            // The value follows the six characters of "Umask:" as octal digits, and strtoul skips
            // the white space between. A line with 0077 gives 0666 & ~077 = 0600.
            mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
            break;
        }
    }
    return 0666 & ~mask;
}

bool SyncPath(const fs::path& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even when fsync
    // failed; success needs both.
    return ::close(fd) == 0 && ok;
}

} // namespace

CZipArchive::~CZipArchive()
{
    Abandon();
}

bool CZipArchive::EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The leading :: picks the free function from TextCase.h; without it this member would call
    // itself without end.
    return ::EqualsIgnoringAsciiCase(a, b);
}

// In writer mode a failure is kept until Abandon resets it, so later successful adds cannot turn
// an incomplete archive into one that Close puts at the target.
void CZipArchive::Fail(std::string text)
{
    m_ErrorText = std::move(text);
    if (m_Mode == Mode::writer)
        m_WriteFailed = true;
}

void CZipArchive::RemoveTemporary()
{
    if (!m_Temporary.empty())
    {
        std::error_code ignored;
        fs::remove(m_Temporary, ignored);
        m_Temporary.clear();
    }
}

// Safe to call in any state, also twice. The archive is discarded before m_Pending and m_Buffer
// are cleared, because libzip's sources point into those bytes without owning them. zip_discard
// drops changes without writing them.
void CZipArchive::Abandon()
{
    if (m_Archive)
        zip_discard(m_Archive);
    m_Archive = nullptr;
    RemoveTemporary();
    m_Mode = Mode::none;
    m_Entries.clear();
    m_FirstOfName.clear();
    m_Pending.clear();
    m_Buffer.clear();
    m_Target.clear();
    m_WriteFailed = false;
}

bool CZipArchive::Create(const fs::path& target)
{
    Abandon();
    m_ErrorText.clear();
    if (target.empty() || target.filename().empty())
    {
        m_ErrorText = "No file name given";
        return false;
    }
    // The temporary file lives in the target's folder so that the final rename stays on one file system.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the six X characters in place, so pattern afterwards holds the real name:
    // for "out/a.zip" something like "out/.a.zip.k3Xw9b". The file now exists, which reserves the
    // name.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
    {
        m_ErrorText = "Cannot create a temporary file in '" + folder.string() + "': " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    m_Temporary = pattern;

    int code = 0;
    // The file just made is empty; ZIP_TRUNCATE tells libzip to start afresh and ignore what is
    // there.
    m_Archive = zip_open(m_Temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_Archive)
    {
        m_ErrorText = "Cannot create the archive: " + ErrorOfCode(code);
        RemoveTemporary();
        return false;
    }
    m_Target = target;
    m_Mode = Mode::writer;
    return true;
}

// Hands one entry to libzip, which takes the bytes by pointer, and records it in m_Entries. A
// failure at any step after the mode check goes through Fail and so dooms the whole archive, not
// just this entry.
bool CZipArchive::Add(std::string_view name, std::string_view bytes, bool deflate)
{
    if (m_Mode != Mode::writer)
    {
        m_ErrorText = "The archive is not open for writing";
        return false;
    }
    const std::string entryName(name);
    // zip_file_add takes a C string, so a name with an inner NUL would be cut there: "a\0b" would
    // be stored as "a".
    if (entryName.empty() || entryName.find('\0') != std::string::npos)
    {
        Fail("An entry needs a name without NUL characters");
        return false;
    }
    // libzip reads the bytes only at close, so the archive keeps its own copy until then.
    std::string& kept = m_Pending.emplace_back(bytes);
    // The final 0 leaves ownership of the bytes with m_Pending. That is a list because its strings
    // stay in place as more are added; in a vector, growth would move them and leave earlier
    // sources with dangling pointers.
    zip_source_t* source = zip_source_buffer(m_Archive, kept.data(), kept.size(), 0);
    if (!source)
    {
        m_Pending.pop_back();
        Fail("Cannot add '" + entryName + "': " + ErrorOf(zip_get_error(m_Archive)));
        return false;
    }
    // On success the archive owns the source; on failure it is still ours to free. Without an
    // overwrite flag libzip refuses a name that is already present, while names differing only in
    // case are both accepted.
    const zip_int64_t index = zip_file_add(m_Archive, entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0)
    {
        zip_source_free(source);
        m_Pending.pop_back();
        Fail("Cannot add '" + entryName + "': " + ErrorOf(zip_get_error(m_Archive)));
        return false;
    }
    // The entry is already in the archive here, so on failure its bytes must stay in m_Pending;
    // the failure mark makes Close discard everything.
    if (zip_set_file_compression(m_Archive, static_cast<zip_uint64_t>(index),
                                 deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0)
    {
        Fail("Cannot set the compression of '" + entryName + "': " + ErrorOf(zip_get_error(m_Archive)));
        return false;
    }
    AddEntry(entryName, bytes.size());
    return true;
}

// Puts a finished archive at the target in a fixed order: libzip writes the temporary file, its
// permissions are set, it is synced, and only then renamed. A failure before the rename leaves the
// target as it was. In each case that gets past the first check the object ends in mode none.
bool CZipArchive::Close()
{
    if (m_Mode == Mode::none)
        return false;
    if (m_Mode == Mode::reader)
    {
        Abandon();
        return true;
    }
    if (m_WriteFailed)
    {
        const std::string reason = m_ErrorText;
        Abandon();
        m_ErrorText = "The archive was not written, an earlier step failed: " + reason;
        return false;
    }
    if (m_Entries.empty())
    {
        // libzip deletes an archive without entries instead of writing it.
        Abandon();
        m_ErrorText = "An archive without entries is not written";
        return false;
    }

    if (zip_close(m_Archive) != 0)
    {
        // The error belongs to the archive, so its text is taken before Abandon discards it. After
        // a failed zip_close the archive is still allocated and needs that discard.
        const std::string reason = ErrorOf(zip_get_error(m_Archive));
        Abandon();
        m_ErrorText = "Cannot write the archive: " + reason;
        return false;
    }
    // A successful zip_close has freed the archive; a pointer kept here would make Abandon discard
    // it a second time.
    m_Archive = nullptr;
    m_Pending.clear();

    struct stat existing
    {
    };
    // mkstemp creates files with mode 0600, so the wanted mode is set explicitly: that of the file
    // being replaced, or the umask's default for a new one. An existing target with 0640 stays
    // 0640.
    const mode_t mode = ::stat(m_Target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
    std::string reason;
    // Syncing before the rename keeps a crash from leaving the target's name on content that never
    // reached the disk. The conditions run in order and stop at the first failure, so errno is
    // read right after it.
    if (::chmod(m_Temporary.c_str(), mode) != 0 || !SyncPath(m_Temporary, O_RDONLY))
        reason = std::string("Cannot complete the temporary file: ") + std::strerror(errno);
    else if (::rename(m_Temporary.c_str(), m_Target.c_str()) != 0)
        reason = "Cannot replace '" + m_Target.string() + "': " + std::strerror(errno);
    if (!reason.empty())
    {
        Abandon();
        m_ErrorText = reason;
        return false;
    }
    // The temporary name no longer exists after the rename; clearing it keeps Abandon from trying
    // to remove it.
    m_Temporary.clear();
    const fs::path folder = m_Target.has_parent_path() ? m_Target.parent_path() : fs::path(".");
    // Syncing the folder makes the rename itself durable. The new file is already in place, so the
    // outcome does not change the result.
    SyncPath(folder, O_RDONLY | O_DIRECTORY);
    Abandon();
    return true;
}

bool CZipArchive::Open(const fs::path& path)
{
    Abandon();
    m_ErrorText.clear();
    // libzip takes an empty file for an archive without entries; it is no archive at all.
    std::error_code error;
    // If file_size fails it returns the largest value, not 0, so such a path goes on to zip_open,
    // which reports the error.
    if (fs::is_regular_file(path, error) && fs::file_size(path, error) == 0)
    {
        m_ErrorText = "'" + path.string() + "' is empty";
        return false;
    }
    int code = 0;
    m_Archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_Archive)
    {
        m_ErrorText = "Cannot open '" + path.string() + "' as a zip archive: " + ErrorOfCode(code);
        return false;
    }
    m_Mode = Mode::reader;
    return ReadDirectory();
}

bool CZipArchive::OpenBuffer(std::string bytes)
{
    Abandon();
    m_ErrorText.clear();
    if (bytes.empty())
    {
        m_ErrorText = "No bytes to open";
        return false;
    }
    // The source reads straight from m_Buffer, so the pointer is taken only after the move and the
    // buffer must stay unchanged while the archive is open.
    m_Buffer = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(m_Buffer.data(), m_Buffer.size(), 0, &error);
    if (source)
    {
        // The archive takes over the source only if the open succeeds; otherwise it is freed here.
        m_Archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!m_Archive)
            zip_source_free(source);
    }
    if (!m_Archive)
    {
        m_ErrorText = "Cannot open the bytes as a zip archive: " + ErrorOf(&error);
        zip_error_fini(&error);
        m_Buffer.clear();
        return false;
    }
    zip_error_fini(&error);
    m_Mode = Mode::reader;
    return ReadDirectory();
}

// Copies each entry's name and declared size into m_Entries. One unreadable entry fails the whole
// open, so there are no gaps, and an index into m_Entries is also libzip's index, which Extract
// relies on.
bool CZipArchive::ReadDirectory()
{
    const zip_int64_t count = zip_get_num_entries(m_Archive, 0);
    if (count < 0)
    {
        m_ErrorText = "Cannot read the archive's directory";
        Abandon();
        return false;
    }
    m_Entries.reserve(static_cast<std::size_t>(count));
    m_FirstOfName.reserve(static_cast<std::size_t>(count));
    for (zip_int64_t i = 0; i < count; ++i)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_Archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
        {
            m_ErrorText = "Cannot read entry " + std::to_string(i) + " of the archive's directory";
            Abandon();
            return false;
        }
        AddEntry(st.name, st.size);
    }
    return true;
}

// Shared by Add and ReadDirectory. The map is filled before the push, while m_Entries.size() is
// still the new entry's index and name has not been moved away.
void CZipArchive::AddEntry(std::string name, std::uint64_t size)
{
    // emplace keeps the index already there: the first entry of a name stays the one found.
    m_FirstOfName.emplace(ToLowerAscii(name), m_Entries.size());
    m_Entries.push_back({std::move(name), size});
}

bool CZipArchive::GetEntryInfo(std::size_t index, std::string& name, std::uint64_t& size) const
{
    if (index >= m_Entries.size())
        return false;
    name = m_Entries[index].name;
    size = m_Entries[index].size;
    return true;
}

std::optional<std::size_t> CZipArchive::Find(std::string_view name) const
{
    const auto found = m_FirstOfName.find(ToLowerAscii(name));
    if (found == m_FirstOfName.end())
        return std::nullopt;
    return found->second;
}

// With a limit of 100, sizes 60 and 40 pass, while 60 and 50 each fit but fail together at 110. An
// empty archive passes.
bool CZipArchive::CheckSizes(std::uint64_t limit)
{
    std::uint64_t total = 0;
    for (const auto& entry : m_Entries)
    {
        if (entry.size > limit)
        {
            m_ErrorText = "Entry '" + entry.name + "' declares " + std::to_string(entry.size) +
                          " bytes, more than the limit of " + std::to_string(limit) + " bytes";
            return false;
        }
        total += entry.size; // cannot overflow: each term is at most limit, and so is the sum so far
        if (total > limit)
        {
            m_ErrorText = "The entries declare more than " + std::to_string(limit) + " bytes together";
            return false;
        }
    }
    return true;
}

// For the names a, B, b, A the entry b clashes with index 1 and is noted first; then A clashes
// with index 0, which is earlier, so A is reported. A third entry of the same name does not
// replace the second, because its first index is not smaller.
bool CZipArchive::HasAmbiguousNames(std::string* name) const
{
    // The clash told is the one a comparison of every pair in order would meet first.
    std::size_t earliest = m_Entries.size();
    const std::string* clash = nullptr;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        // at() finds a key for each entry, since AddEntry registers every name it stores.
        const std::size_t first = m_FirstOfName.at(ToLowerAscii(m_Entries[i].name));
        if (first != i && first < earliest)
        {
            earliest = first;
            clash = &m_Entries[i].name;
        }
    }
    if (clash != nullptr && name != nullptr)
        *name = *clash;
    return clash != nullptr;
}

// Reads exactly the declared number of bytes, then checks that the stream ends there. The limit is
// compared before out grows, so an excessive declared size costs no memory.
CZipArchive::ReadResult CZipArchive::Extract(std::size_t index, std::string& out, std::uint64_t limit)
{
    out.clear();
    if (m_Mode != Mode::reader || index >= m_Entries.size())
    {
        m_ErrorText = "No such entry";
        return ReadResult::not_found;
    }
    const Entry& entry = m_Entries[index];
    if (entry.size > limit)
    {
        m_ErrorText = "Entry '" + entry.name + "' declares " + std::to_string(entry.size) +
                      " bytes, more than the limit of " + std::to_string(limit) + " bytes";
        return ReadResult::too_large;
    }

    zip_file_t* file = zip_fopen_index(m_Archive, index, 0);
    if (!file)
    {
        m_ErrorText = "Cannot read entry '" + entry.name + "': " + ErrorOf(zip_get_error(m_Archive));
        return ReadResult::damaged;
    }
    out.resize(static_cast<std::size_t>(entry.size));
    std::size_t done = 0;
    std::string failure;
    // zip_fread may return fewer bytes than asked, hence the loop. An entry declaring 100 bytes
    // but holding 60 gives 60, then 0, and is reported as damaged. A declared size of 0 skips the
    // loop and leaves only the probe below.
    while (done < out.size())
    {
        const zip_int64_t n = zip_fread(file, out.data() + done, out.size() - done);
        if (n < 0)
        {
            failure = ErrorOf(zip_file_get_error(file));
            break;
        }
        if (n == 0)
        {
            failure = "the entry holds " + std::to_string(done) + " of its " + std::to_string(entry.size) +
                      " declared bytes";
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (failure.empty())
    {
        // The read past the end is where libzip checks the CRC; any further byte means a false size.
        char probe;
        const zip_int64_t n = zip_fread(file, &probe, 1);
        if (n < 0)
            failure = ErrorOf(zip_file_get_error(file));
        else if (n > 0)
            failure = "the entry holds more than its " + std::to_string(entry.size) + " declared bytes";
    }
    // The close runs on failure too, to release the handle. Its own error counts only if reading
    // found none, so the first cause is the one reported.
    const int closed = zip_fclose(file);
    if (failure.empty() && closed != 0)
        failure = ErrorOfCode(closed);
    if (!failure.empty())
    {
        out.clear();
        m_ErrorText = "Entry '" + entry.name + "' is damaged: " + failure;
        return ReadResult::damaged;
    }
    return ReadResult::ok;
}

// Goes by Find, so case is ignored for ASCII letters and the first of several equal names is read.
CZipArchive::ReadResult CZipArchive::ExtractByName(std::string_view name, std::string& out,
                                                   std::uint64_t limit)
{
    const auto index = Find(name);
    if (!index)
    {
        out.clear();
        m_ErrorText = "Entry '" + std::string(name) + "' not found";
        return ReadResult::not_found;
    }
    return Extract(*index, out, limit);
}
