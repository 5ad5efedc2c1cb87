/*
 * Checks CZipArchive by writing archives into a temporary folder and reading them back through
 * Open or OpenBuffer. A write runs Create, Add, then Close, and the target changes only in a
 * successful Close; the tests therefore compare the old file's bytes and count the folder's
 * entries to show that a failed write left nothing behind. The damage tests take the archive that
 * TwoEntries builds, change bytes of it in memory and expect extraction to fail with an empty
 * output string.
 */
#include "platform/ZipArchive.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace
{

class ZipArchiveTest : public TempFolderTest
{
protected:
    // Everything in the folder, to show that no temporary file was left behind.
    std::size_t FileCount() const
    {
        // Direct entries only, folders included, so a folder counts as one whatever it holds.
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()));
    }

    // An archive of two entries, the first stored and the second deflated.
    std::string TwoEntries()
    {
        const fs::path path = Folder() / "two.zip";
        CZipArchive zip;
        EXPECT_TRUE(zip.Create(path));
        // false stores the bytes as they are, so a test can find the run of 3000 s in the file and
        // knows where the data begin.
        EXPECT_TRUE(zip.Add("Stored", std::string(3000, 's'), false));
        EXPECT_TRUE(zip.Add("Deflated", std::string(5000, 'd')));
        EXPECT_TRUE(zip.Close()) << zip.GetErrorText();
        return ReadFile(path);
    }
};

TEST_F(ZipArchiveTest, WrittenEntriesReadBackInOrderAndAreFoundIgnoringCase)
{
    const fs::path path = Folder() / "a.zip";
    CZipArchive writer;
    ASSERT_TRUE(writer.Create(path));
    ASSERT_TRUE(writer.Add("Parameter", "<p/>"));
    ASSERT_TRUE(writer.Add("Empty", ""));
    ASSERT_TRUE(writer.Add("Big", std::string(200000, 'x')));
    EXPECT_FALSE(fs::exists(path)) << "the target appears only at close";
    ASSERT_TRUE(writer.Close()) << writer.GetErrorText();
    EXPECT_EQ(FileCount(), 1u);

    CZipArchive reader;
    ASSERT_TRUE(reader.Open(path)) << reader.GetErrorText();
    ASSERT_EQ(reader.GetEntryCount(), 3u);
    const char* names[] = {"Parameter", "Empty", "Big"};
    const std::uint64_t sizes[] = {4, 0, 200000};
    for (std::size_t i = 0; i < 3; ++i)
    {
        std::string name;
        std::uint64_t size = 0;
        ASSERT_TRUE(reader.GetEntryInfo(i, name, size));
        EXPECT_EQ(name, names[i]);
        EXPECT_EQ(size, sizes[i]);
    }
    std::string name;
    std::uint64_t size;
    EXPECT_FALSE(reader.GetEntryInfo(3, name, size));

    EXPECT_EQ(reader.Find("PARAMETER"), 0u);
    EXPECT_EQ(reader.Find("big"), 2u);
    EXPECT_FALSE(reader.Find("Paramete"));
    EXPECT_FALSE(reader.HasAmbiguousNames());

    std::string text;
    EXPECT_EQ(reader.ExtractByName("parameter", text), CZipArchive::ReadResult::ok);
    EXPECT_EQ(text, "<p/>");
    // text still holds the previous entry, so an empty entry has to clear it.
    EXPECT_EQ(reader.ExtractByName("Empty", text), CZipArchive::ReadResult::ok);
    EXPECT_EQ(text, "");
    EXPECT_EQ(reader.Extract(2, text), CZipArchive::ReadResult::ok);
    EXPECT_EQ(text, std::string(200000, 'x'));
    EXPECT_EQ(reader.ExtractByName("Missing", text), CZipArchive::ReadResult::not_found);
    EXPECT_TRUE(reader.Close());
}

TEST_F(ZipArchiveTest, NewFileTakesTheUmaskAndAReplacedFileKeepsItsMode)
{
    // 0666 less 027 gives the 0640 expected for the new file. The kept file's 0604 would shrink to
    // 0600 under this mask, so finding 0604 proves that the mode was carried over. The mask
    // belongs to the whole process and is put back after the writes.
    const mode_t old = ::umask(027);
    const fs::path fresh = Folder() / "fresh.zip";
    const fs::path kept = Folder() / "kept.zip";
    WriteFile(kept, "old");
    ::chmod(kept.c_str(), 0604);
    for (const auto& path : {fresh, kept})
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Create(path));
        ASSERT_TRUE(zip.Add("A", "a"));
        ASSERT_TRUE(zip.Close());
    }
    ::umask(old);
    struct stat st;
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
}

// Each way a write can fail leaves the old file as it was and no temporary file behind.
TEST_F(ZipArchiveTest, FailedWriteLeavesTheOldFileUntouched)
{
    const fs::path path = Folder() / "old.zip";
    const std::string old = "the only copy";

    struct Case
    {
        const char* what;
        void (*write)(CZipArchive& zip, bool& closeResult);
    };
    const Case cases[] = {{"duplicate entry name",
                           [](CZipArchive& zip, bool& result)
                           {
                               EXPECT_TRUE(zip.Add("Parameter", "a"));
                               EXPECT_FALSE(zip.Add("Parameter", "b"));
                               EXPECT_TRUE(zip.Add("MetaData", "c"))
                                   << "later adds still go in, but the close refuses";
                               result = zip.Close();
                           }},
                          {"empty entry name",
                           [](CZipArchive& zip, bool& result)
                           {
                               EXPECT_FALSE(zip.Add("", "a"));
                               result = zip.Close();
                           }},
                          {"no entries", [](CZipArchive& zip, bool& result) { result = zip.Close(); }},
                          {"abandoned", [](CZipArchive& zip, bool& result)
                           {
                               EXPECT_TRUE(zip.Add("Parameter", "a"));
                               zip.Abandon();
                               // Close isn't called here, so false is set by hand to meet the
                               // shared check below.
                               result = false;
                           }}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFile(path, old);
        CZipArchive zip;
        ASSERT_TRUE(zip.Create(path));
        // Starts as true so that a case that never sets it fails.
        bool result = true;
        c.write(zip, result);
        EXPECT_FALSE(result);
        EXPECT_EQ(ReadFile(path), old);
        // zip is still alive here, so Close or Abandon must have removed the temporary file
        // already; cleanup by the destructor is tested in the block below.
        EXPECT_EQ(FileCount(), 1u);
    }

    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Create(path));
        ASSERT_TRUE(zip.Add("Parameter", "a"));
    } // destroyed without Close
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(ZipArchiveTest, RenameFailureIsReportedAndRemovesTheTemporary)
{
    const fs::path target = Folder() / "folder.zip";
    // A file can't be renamed over a folder, so the failure comes in Close; Create succeeds
    // because it leaves the target alone. The one entry counted afterwards is this folder.
    fs::create_directories(target / "inside");
    CZipArchive zip;
    ASSERT_TRUE(zip.Create(target));
    ASSERT_TRUE(zip.Add("A", "a"));
    EXPECT_FALSE(zip.Close());
    EXPECT_NE(zip.GetErrorText().find("Cannot replace"), std::string::npos) << zip.GetErrorText();
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(FileCount(), 1u);

    CZipArchive nowhere;
    EXPECT_FALSE(nowhere.Create(Folder() / "missing" / "a.zip"));
    EXPECT_FALSE(nowhere.Add("A", "a"));
    EXPECT_FALSE(nowhere.Close());
}

TEST_F(ZipArchiveTest, NotAnArchiveIsRefused)
{
    CZipArchive zip;
    const fs::path text = Folder() / "text.zip";
    WriteFile(text, "just some text, no zip at all");
    EXPECT_FALSE(zip.Open(text));
    EXPECT_FALSE(zip.Open(Folder() / "missing.zip"));
    // Has the signature of a zip end record but only 14 bytes, where that record needs at least
    // 22.
    EXPECT_FALSE(zip.OpenBuffer("PK\x05\x06 too short"));
    EXPECT_FALSE(zip.OpenBuffer(""));
    EXPECT_FALSE(zip.IsOpen());
    EXPECT_FALSE(zip.GetErrorText().empty());
}

TEST_F(ZipArchiveTest, SizeLimitRefusesBeforeReading)
{
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenBuffer(TwoEntries()));
    std::string out = "previous";
    // The limit itself is still allowed: 4999 refuses an entry of 5000 bytes, 5000 lets it
    // through. The refusal also clears what out held before.
    EXPECT_EQ(zip.ExtractByName("Deflated", out, 4999), CZipArchive::ReadResult::too_large);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(zip.GetErrorText().find("5000"), std::string::npos) << zip.GetErrorText();
    EXPECT_EQ(zip.ExtractByName("Deflated", out, 5000), CZipArchive::ReadResult::ok);
    EXPECT_EQ(out.size(), 5000u);
}

// A changed byte in the data is found by the CRC, which libzip checks only on the read past the end.
TEST_F(ZipArchiveTest, DamagedDataIsReportedNotReturned)
{
    const std::string good = TwoEntries();
    for (const char* entry : {"Stored", "Deflated"})
    {
        SCOPED_TRACE(entry);
        std::string bad = good;
        // The stored entry's data are the 3000 's' after its local header; the deflated one is short
        // enough that its middle byte sits right after the stored data and the second local header.
        const std::size_t stored = bad.find(std::string(3000, 's'));
        ASSERT_NE(stored, std::string::npos);
        // The run is 3000 bytes long, so offset 1500 hits its middle. The length stays the same;
        // only the checksum can tell.
        if (std::strcmp(entry, "Stored") == 0)
            bad[stored + 1500] = 't';
        else
        {
            const std::size_t header = bad.find("PK\x03\x04", stored);
            ASSERT_NE(header, std::string::npos);
            // The fixed part of a local header is 30 bytes, followed by the name, here 8, so the
            // data begin at header + 38. This counts on there being no extra field between name
            // and data.
            const std::size_t data = header + 30 + std::strlen("Deflated");
            // XOR with a value other than zero is certain to change the byte. Whether inflating
            // breaks or only the checksum differs, the result has to be damaged.
            bad[data + 5] = static_cast<char>(bad[data + 5] ^ 0x55);
        }
        CZipArchive zip;
        ASSERT_TRUE(zip.OpenBuffer(bad)) << zip.GetErrorText();
        std::string out;
        EXPECT_EQ(zip.ExtractByName(entry, out), CZipArchive::ReadResult::damaged);
        EXPECT_TRUE(out.empty());
        EXPECT_NE(zip.GetErrorText().find("damaged"), std::string::npos) << zip.GetErrorText();
    }
}

// The declared size in both headers made smaller or larger than the data actually held.
TEST_F(ZipArchiveTest, DeclaredSizeMustMatchTheBytesRead)
{
    const std::string good = TwoEntries();
    for (const std::uint32_t declared : {2999u, 3001u, 100u})
    {
        SCOPED_TRACE(declared);
        std::string bad = good;
        // Uncompressed size: offset 22 in a local header, 24 in a central header.
        const std::size_t local = bad.find("PK\x03\x04");
        // Stored was added first, so the first local header and the first central header found are
        // both its own.
        ASSERT_EQ(local, 0u);
        // Both headers get the same wrong size, so comparing the two finds nothing and the 3000
        // bytes held have to expose it. Zip fields are little-endian, so copying the integer as it
        // lies in memory needs a little-endian host.
        std::memcpy(&bad[local + 22], &declared, 4);
        const std::size_t central = bad.find("PK\x01\x02");
        ASSERT_NE(central, std::string::npos);
        std::memcpy(&bad[central + 24], &declared, 4);
        CZipArchive zip;
        if (!zip.OpenBuffer(bad))
            continue; // refusing the archive as a whole is as good
        std::string out;
        EXPECT_NE(zip.ExtractByName("Stored", out), CZipArchive::ReadResult::ok);
        EXPECT_TRUE(out.empty());
    }
}

TEST_F(ZipArchiveTest, NamesEqualIgnoringCaseAreAmbiguous)
{
    CZipArchive writer;
    const fs::path path = Folder() / "case.zip";
    ASSERT_TRUE(writer.Create(path));
    ASSERT_TRUE(writer.Add("Parameter", "a"));
    ASSERT_TRUE(writer.Add("SLVP", "b"));
    ASSERT_TRUE(writer.Add("parameter", "c"));
    ASSERT_TRUE(writer.Close());
    CZipArchive reader;
    ASSERT_TRUE(reader.Open(path));
    std::string name;
    EXPECT_TRUE(reader.HasAmbiguousNames(&name));
    // The name told is the later spelling, the one that clashes with an earlier entry.
    EXPECT_EQ(name, "parameter");
    EXPECT_EQ(reader.Find("PARAMETER"), 0u) << "the first entry of a name is the one found";

    // Of two clashes the one told is that of the name whose first entry comes first, wherever the
    // other clash lies.
    const fs::path twice = Folder() / "twice.zip";
    ASSERT_TRUE(writer.Create(twice));
    for (const char* entry : {"Model", "Data", "DATA", "model"})
        ASSERT_TRUE(writer.Add(entry, "x"));
    ASSERT_TRUE(writer.Close());
    ASSERT_TRUE(reader.Open(twice));
    EXPECT_TRUE(reader.HasAmbiguousNames(&name));
    // Data and DATA, at positions 1 and 2, are the first pair to be complete, but Model stands at
    // 0 and its partner at 3, so model is told.
    EXPECT_EQ(name, "model");
    EXPECT_TRUE(CZipArchive::EqualsIgnoringAsciiCase("DeviceModel_l_DEU", "devicemodel_L_deu"));
    EXPECT_FALSE(CZipArchive::EqualsIgnoringAsciiCase("\xC3\x84", "\xC3\xA4")) << "only ASCII letters fold";
}

} // namespace
