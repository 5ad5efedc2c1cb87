/*
 * Finds a module's version record by walking the ELF program headers on disk and parsing the text
 * of the first matching note. Read checks offsets and sizes against the file size before using
 * them, passes PT_NOTE segments to FindNote, and gives the text found to ParseRecord, which fills
 * the fields. Failures go through Fail, which empties those fields and stores the message, so
 * after a false result only the error text holds anything. The getters describe the latest Read.
 */
#include "platform/ModuleVersion.h"

#include <elf.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace
{

// The length is given because the stored name includes its terminating NUL: eight letters and one
// byte make 9. Built from the literal alone, the view would stop before the NUL and match no such
// note.
constexpr std::string_view NOTE_NAME("Kestrion\0", 9);
constexpr std::uint32_t NOTE_TYPE = 1;
// Far above any real header table or note segment; a larger one is taken as damage.
constexpr std::uint64_t MAX_PROGRAM_HEADERS = 4096;
constexpr std::uint64_t MAX_NOTE_SEGMENT = 1 << 20;

// Rounds up to a multiple of alignment, which must not be zero: 21 becomes 24 for an alignment of
// 4, and 24 stays 24.
std::uint64_t AlignUp(std::uint64_t value, std::uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

bool ReadAt(std::ifstream& in, std::uint64_t offset, void* buffer, std::size_t size)
{
    // A short read leaves the stream in a failed state, in which seekg does nothing; clearing it
    // first makes each call independent of the one before.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(size));
    return in.gcount() == static_cast<std::streamsize>(size);
}

// The text of our note in one note segment, if the segment holds it.
std::optional<std::string> FindNote(const std::vector<char>& segment, std::uint64_t alignment, bool& damaged)
{
    std::uint64_t position = 0;
    // The subtraction cannot wrap: position starts at 0 and only moves to a next that is below the
    // segment size.
    while (segment.size() - position >= 12)
    {
        std::uint32_t header[3];
        std::memcpy(header, segment.data() + position, sizeof(header));
        // The header is three words; name and text each start at the segment's alignment.
        const std::uint64_t nameStart = position + 12;
        const std::uint64_t textStart = AlignUp(nameStart + header[0], alignment);
        const std::uint64_t next = AlignUp(textStart + header[1], alignment);
        // This one test covers the name too, since the text starts at or after the name's end. The
        // sums are 64-bit and the sizes 32-bit, so they cannot wrap. With a 9-byte name at
        // position 0, the name starts at 12, ends at 21, and the text starts at 24.
        if (textStart + header[1] > segment.size())
        {
            damaged = true;
            return std::nullopt;
        }
        const std::string_view name(segment.data() + nameStart, header[0]);
        if (name == NOTE_NAME && header[2] == NOTE_TYPE)
            return std::string(segment.data() + textStart, header[1]);
        // The padding after the last note may be absent, so a next beyond the end is a normal
        // finish and not damage.
        if (next >= segment.size())
            break;
        position = next;
    }
    return std::nullopt;
}

// Accepts only text that is a number from first to last character and fits 16 bits: "12a", "-1",
// an empty text and "65536" all give nullopt.
std::optional<std::uint16_t> ParseNumber(std::string_view text, int base)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > 0xFFFF)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

} // namespace

bool CModuleVersion::Fail(std::string text)
{
    // Fields set by earlier lines of a record must not outlive its rejection. The constant false
    // lets callers fail with a single return statement.
    m_FixedFileVersion = {};
    m_LanguageId = 0;
    m_Strings.clear();
    m_ErrorText = std::move(text);
    return false;
}

bool CModuleVersion::Read(const std::filesystem::path& file)
{
    *this = CModuleVersion();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return Fail("not a file: " + file.string());
    const std::uint64_t fileSize = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in)
        return Fail("cannot read " + file.string());

    Elf64_Ehdr header;
    if (!ReadAt(in, 0, &header, sizeof(header)) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return Fail("not an ELF file: " + file.string());
    // The place, width and byte order of the remaining header fields depend on these two bytes, so
    // they are checked before any other field is used.
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
        return Fail("not a 64-bit little-endian ELF file: " + file.string());
    // e_phoff is compared first so that fileSize - e_phoff cannot wrap; adding offset and length
    // instead could overflow on a damaged header.
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum > MAX_PROGRAM_HEADERS ||
        header.e_phoff > fileSize || header.e_phnum * sizeof(Elf64_Phdr) > fileSize - header.e_phoff)
        return Fail("damaged program headers: " + file.string());

    for (std::uint64_t index = 0; index < header.e_phnum; ++index)
    {
        Elf64_Phdr program;
        if (!ReadAt(in, header.e_phoff + index * sizeof(Elf64_Phdr), &program, sizeof(program)))
            return Fail("damaged program headers: " + file.string());
        if (program.p_type != PT_NOTE)
            continue;
        // The same order of tests as above, and the size cap comes before the vector is allocated
        // from a length the file supplies.
        if (program.p_offset > fileSize || program.p_filesz > fileSize - program.p_offset ||
            program.p_filesz > MAX_NOTE_SEGMENT)
            return Fail("damaged note segment: " + file.string());
        std::vector<char> segment(program.p_filesz);
        if (!ReadAt(in, program.p_offset, segment.data(), segment.size()))
            return Fail("damaged note segment: " + file.string());
        bool damaged = false;
        // Any p_align other than 8 counts as 4, so a value of 0 never reaches the division in
        // AlignUp.
        const std::optional<std::string> text = FindNote(segment, program.p_align == 8 ? 8 : 4, damaged);
        if (damaged)
            return Fail("damaged note: " + file.string());
        if (text)
        {
            // The first matching note decides; a malformed one fails the whole Read and later
            // segments are not tried. The message is built from m_ErrorText before Fail overwrites
            // it.
            if (!ParseRecord(*text))
                return Fail("damaged version record: " + file.string() + ": " + m_ErrorText);
            return true;
        }
    }
    return Fail("no version record: " + file.string());
}

bool CModuleVersion::ParseRecord(std::string_view text)
{
    // NUL bytes at the end of the note text would otherwise become part of the last value.
    while (!text.empty() && text.back() == '\0')
        text.remove_suffix(1);
    bool haveVersion = false;
    while (!text.empty())
    {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0)
            return Fail("line without a name: " + std::string(line));
        const std::string_view name = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (name == "FixedFileVersion")
        {
            std::string_view rest = value;
            for (std::size_t part = 0; part < 4; ++part)
            {
                const std::size_t dot = rest.find('.');
                // Parts 0 to 2 must be followed by a dot and part 3 must not be. "1.0.0" fails at
                // part 2, "1.0.0.0.0" at part 3.
                if ((part < 3) == (dot == std::string_view::npos))
                    return Fail("fixed file version is not four numbers: " + std::string(value));
                const std::optional<std::uint16_t> number = ParseNumber(rest.substr(0, dot), 10);
                if (!number)
                    return Fail("fixed file version is not four numbers: " + std::string(value));
                m_FixedFileVersion[part] = *number;
                rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
            }
            haveVersion = true;
        }
        else if (name == "Translation")
        {
            const bool hex = value.starts_with("0x") || value.starts_with("0X");
            // "0x0409" and "1033" both give 1033; a bare "0x" leaves an empty text, which
            // ParseNumber refuses.
            const std::optional<std::uint16_t> id = ParseNumber(hex ? value.substr(2) : value, hex ? 16 : 10);
            if (!id)
                return Fail("translation is no LANGID: " + std::string(value));
            m_LanguageId = *id;
        }
        // The two names handled above are kept as text as well, so GetString finds them. emplace
        // keeps the first value of a repeated name.
        m_Strings.emplace(name, value);
    }
    if (!haveVersion)
        return Fail("no FixedFileVersion");
    m_ErrorText.clear();
    return true;
}

// The name is compared with regard to case, and an absent name looks the same as an empty value.
std::string CModuleVersion::GetString(std::string_view name) const
{
    const auto found = m_Strings.find(name);
    return found == m_Strings.end() ? std::string() : found->second;
}
