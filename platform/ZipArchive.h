#pragma once

// A zip archive without password, read or written through libzip.
//
// Writing never touches the target until the archive is complete: entries go into a temporary
// file beside the target, and only a close that libzip reports clean renames it over the target.
// Any failed add marks the archive as failed, so its close removes the temporary file and fails.
//
// Reading trusts no size from the archive: an entry declaring more than the caller's limit is
// refused before anything is allocated, every entry is read to its end (libzip reports a CRC
// error only there and at the close of the entry), and the bytes read must match the declared size.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct zip;

class CZipArchive
{
public:
    enum class Mode
    {
        none,
        reader,
        writer,
    };

    enum class ReadResult
    {
        ok,
        not_found,
        too_large, // the declared size is above the caller's limit
        damaged,   // CRC error, broken stream, or a byte count other than the declared size
    };

    // Entry sizes above this are refused unless the caller gives another limit.
    static constexpr std::uint64_t DEFAULT_ENTRY_LIMIT = 256ull * 1024 * 1024;

    CZipArchive() = default;
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;
    // A writer that was not closed is abandoned: the target stays as it was.
    ~CZipArchive();

    // Writing. Create starts a new archive that Close will put at target (replacing any file there).
    bool Create(const std::filesystem::path& target);
    // Adds an entry with a copy of bytes; deflate or store as asked. A second entry of the same name fails.
    bool Add(std::string_view name, std::string_view bytes, bool deflate = true);
    // Reader: releases the archive. Writer: writes the central directory, checks it, renames the
    // temporary file over the target; on any failure the target is untouched. False on failure.
    bool Close();
    // Drops a writer without writing anything; releases a reader.
    void Abandon();

    // Reading, from a file or from bytes held by the archive object.
    bool Open(const std::filesystem::path& path);
    bool OpenBuffer(std::string bytes);

    Mode GetMode() const { return m_Mode; }
    bool IsOpen() const { return m_Mode != Mode::none; }

    std::size_t GetEntryCount() const { return m_Entries.size(); }
    // Entry name (UTF-8) and declared uncompressed size by index; false for an index out of range.
    bool GetEntryInfo(std::size_t index, std::string& name, std::uint64_t& size) const;
    // The first entry whose name equals name ignoring the case of ASCII letters.
    std::optional<std::size_t> Find(std::string_view name) const;
    // No single entry, and not all of them together, may declare more than limit bytes. Checked
    // before anything is read, so a hostile archive costs no memory; the error text says which.
    bool CheckSizes(std::uint64_t limit);
    // True when two entries have the same name ignoring ASCII case. The name given is the second
    // entry of the clashing name whose first entry comes earliest. Linear in the number of entries.
    bool HasAmbiguousNames(std::string* name = nullptr) const;

    // The whole content of the entry into out (replaced); out is left empty on failure.
    ReadResult Extract(std::size_t index, std::string& out, std::uint64_t limit = DEFAULT_ENTRY_LIMIT);
    ReadResult ExtractByName(std::string_view name, std::string& out,
                             std::uint64_t limit = DEFAULT_ENTRY_LIMIT);

    // Detail of the last failure, in English.
    const std::string& GetErrorText() const { return m_ErrorText; }

    static bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

private:
    struct Entry
    {
        std::string name;
        std::uint64_t size = 0;
    };

    bool ReadDirectory();
    void AddEntry(std::string name, std::uint64_t size);
    void Fail(std::string text);
    void RemoveTemporary();

    zip* m_Archive = nullptr;
    Mode m_Mode = Mode::none;
    std::vector<Entry> m_Entries;
    // The index of the first entry of each name in ASCII lower case: finding a name and telling a
    // clash cost no comparison of every pair, however many entries a hostile archive lists.
    std::unordered_map<std::string, std::size_t> m_FirstOfName;
    std::string m_ErrorText;

    // Reader from memory: the bytes libzip reads from.
    std::string m_Buffer;

    // Writer: the target, the temporary file, the entry bytes libzip reads at close, and whether
    // any step failed.
    std::filesystem::path m_Target;
    std::filesystem::path m_Temporary;
    std::list<std::string> m_Pending;
    bool m_WriteFailed = false;
};
