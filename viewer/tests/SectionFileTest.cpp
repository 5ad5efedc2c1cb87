/*
 * Checks the section files from the bottom up: the CRC, the file object that does the input and
 * output, and the writer and reader on top of it. Most tests write sections through the writer and
 * then compare the raw bytes or read them back, while the damaged files are put together byte by
 * byte. Writer and reader work on a file object they are given and need Open before the section
 * calls and Close after them. Within a section the reader goes from finding it to Read and then
 * EndSection, which checks the CRC. Success is 0 and failure -1 throughout.
 */
#include "TempFolder.h"
#include "datamodel/TextConversion.h"
#include "viewer/dt_crc16.h"
#include "viewer/dt_file_object_pc.h"
#include "viewer/dt_section_file_header.h"
#include "viewer/dt_section_file_read.h"
#include "viewer/dt_section_file_write.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Uses a new object for each call, so no state is carried over from an earlier text.
std::uint16_t Crc(std::string_view bytes)
{
    dt_crc16 crc;
    crc.Update(bytes.data(), bytes.size());
    return crc.Value();
}

// Entry 3 is entries 1 and 2 combined by exclusive or: 0x8005 ^ 0x800F = 0x000A. The running value
// starts at 0xFFFF, is carried from one Update to the next, and returns to 0xFFFF on Reset.
TEST(Crc16Test, TableAndValues)
{
    EXPECT_EQ(dt_crc16::TableEntry(1), 0x8005);
    EXPECT_EQ(dt_crc16::TableEntry(2), 0x800F);
    EXPECT_EQ(dt_crc16::TableEntry(3), 0x000A);
    EXPECT_EQ(dt_crc16::TableEntry(128), 0x8303);
    EXPECT_EQ(dt_crc16::TableEntry(255), 0x0202);
    EXPECT_EQ(Crc("123456789"), 0x82A7);
    EXPECT_EQ(Crc("A"), 0x037B);
    EXPECT_EQ(Crc(""), 0xFFFF);
    dt_crc16 crc;
    crc.Update("1234", 4);
    crc.Update("56789", 5);
    EXPECT_EQ(crc.Value(), 0x82A7) << "pieces give the same value";
    crc.Reset();
    EXPECT_EQ(crc.Value(), 0xFFFF);
}

// Supplies file objects and byte strings for the tests. The caller owns the file object and hands
// a plain pointer to writer and reader, so it has to outlive their use of it.
class SectionFileTest : public TempFolderTest
{
protected:
    // A file object on a path in the test's folder.
    std::unique_ptr<dt_file_object_pc> File(const std::string& name)
    {
        auto file = std::make_unique<dt_file_object_pc>();
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(file->SetPath(Utf8ToWide(Path(name).string()).c_str()), 0);
        return file;
    }

    // Builds the text byte by byte because it holds zeros, at which a string made from a literal
    // would end.
    std::string Bytes(std::initializer_list<int> bytes)
    {
        std::string text;
        for (const int b : bytes)
            text += static_cast<char>(b);
        return text;
    }
};

// A section is a header of 10 bytes (id, a second number, the length in four bytes, flags), the
// payload and a trailer of four bytes, low bytes first. With 8 bytes of payload that is 22 bytes.
TEST_F(SectionFileTest, WrittenLayout)
{
    const std::string payload = "ABCDEFGH";
    auto file = File("layout.snp");
    dt_section_file_write writer;
    ASSERT_EQ(writer.Open(file.get()), 0);
    // Without flag 1 no CRC is stored, yet the trailer is still written, as four zeros.
    ASSERT_EQ(writer.WriteSection(7, 4, 8, 0, payload.data()), 0);
    ASSERT_EQ(writer.WriteSection(7, 4, 8, 1, payload.data()), 0);
    // The extra word counts as part of the section: the stored length is 8 + 2 = 10, and the flags
    // become 1 + 4 = 5.
    ASSERT_EQ(writer.WriteSectionEx(7, 4, 0x1234, 8, 1, payload.data(), true), 0);
    ASSERT_EQ(writer.Close(), 0);
    EXPECT_EQ(writer.Close(), -1);

    const std::uint16_t crc = Crc(payload);
    // The CRC takes in the extra word as it lies in the file, 0x34 before 0x12, and then the
    // payload.
    const std::uint16_t crcExtra = Crc("\x34\x12" + payload);
    const std::string expected = Bytes({7, 0, 4, 0, 8, 0, 0, 0, 0, 0}) + payload + Bytes({0, 0, 0, 0}) +
                                 Bytes({7, 0, 4, 0, 8, 0, 0, 0, 1, 0}) + payload +
                                 Bytes({crc & 0xFF, crc >> 8, 0, 0}) +
                                 Bytes({7, 0, 4, 0, 10, 0, 0, 0, 5, 0, 0x34, 0x12}) + payload +
                                 Bytes({crcExtra & 0xFF, crcExtra >> 8, 0, 0});
    EXPECT_EQ(ReadFile(Path("layout.snp")), expected);
}

TEST_F(SectionFileTest, ReadingBack)
{
    auto file = File("sections.snp");
    dt_section_file_write writer;
    ASSERT_EQ(writer.Open(file.get()), 0);
    // Zeroed first, so that the bytes behind the copied texts have a known value when the whole
    // structure is written.
    dt_section_file_header header{};
    std::strcpy(header.identification, "Sablon view settings");
    std::strcpy(header.date, "2024-03-05");
    header.sourceType = 2;
    header.version = 1;
    ASSERT_EQ(writer.WriteSection(0, 0, sizeof header, 0, &header), 0);
    ASSERT_EQ(writer.WriteSection(10, 1, 5, 1, "first"), 0);
    ASSERT_EQ(writer.WriteSectionEx(10, 1, 77, 6, 3, "second", true), 0);
    // A null payload is accepted with the length 0.
    ASSERT_EQ(writer.WriteSection(20, 0, 0, 1, nullptr), 0);
    ASSERT_EQ(writer.Close(), 0);

    dt_section_file_read reader;
    ASSERT_EQ(reader.Open(file.get()), 0);
    dt_section_info info;
    ASSERT_EQ(reader.FirstSection(&info), 0);
    EXPECT_EQ(info.id, 0);
    EXPECT_EQ(info.length, 100u);
    EXPECT_EQ(info.extraWord, dt_section_info::NO_EXTRA_WORD);
    // The payload of the section before was not read; NextSection steps over it by itself.
    ASSERT_EQ(reader.NextSection(&info), 0);
    EXPECT_EQ(info.id, 10);
    EXPECT_EQ(info.length, 5u);
    ASSERT_EQ(reader.NextSection(&info), 0);
    EXPECT_EQ(info.extraWord, 77);
    // The file stores 8 for this section; the reader takes off the two bytes of the extra word and
    // reports the payload alone.
    EXPECT_EQ(info.length, 6u);
    char buffer[16] = {};
    std::uint32_t read = 0;
    // Asking for 16 bytes stops at the end of the section and does not run on into the trailer.
    ASSERT_EQ(reader.Read(16, buffer, &read), 0);
    EXPECT_EQ(read, 6u);
    EXPECT_EQ(std::string(buffer, 6), "second");
    EXPECT_EQ(reader.EndSection(), 0) << "the CRC over the extra word and the payload";
    ASSERT_EQ(reader.NextSection(&info), 0);
    EXPECT_EQ(info.id, 20);
    EXPECT_EQ(reader.NextSection(&info), -1) << "the end of the file";

    // Searches: the section with an extra word is found only by the search that asks for one; a
    // search from the end wraps round to the start; a missing one stops after one round. After a
    // failed search the file is opened again, as its position is then anywhere.
    std::uint32_t length = 0;
    ASSERT_EQ(reader.FindSection(10, 1, &length), 0) << "from the end, round to the start";
    EXPECT_EQ(length, 5u);
    ASSERT_EQ(reader.Read(5, buffer, &read), 0);
    ASSERT_EQ(reader.EndSection(), 0);
    // The id and second number fit, but the word is 77 and not 78, so all three have to agree.
    EXPECT_EQ(reader.FindSectionEx(10, 1, 78, &length), -1);
    reader.Close();
    ASSERT_EQ(reader.Open(file.get()), 0);
    ASSERT_EQ(reader.FindSectionEx(10, 1, 77, &length), 0);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(reader.EndSection(), -1) << "its payload was not read";
    EXPECT_EQ(reader.FindSection(99, 0, &length), -1);
    reader.Close();
    ASSERT_EQ(reader.Open(file.get()), 0);
    // ReadSection finds the section, compares the length and reads the payload in one call.
    ASSERT_EQ(reader.ReadSection(0, 0, 100, &header), 0);
    EXPECT_STREQ(header.identification, "Sablon view settings");
    ASSERT_EQ(reader.ReadSectionEx(10, 1, 77, 6, buffer), 0);
    EXPECT_EQ(reader.ReadSection(10, 1, 4, buffer), -1) << "the length must be the section's";
    ASSERT_EQ(reader.Close(), 0);
    EXPECT_EQ(reader.Close(), -1);
}

// The CRC is built from the bytes that pass through Read. After 3 of 8 bytes it cannot equal the
// stored one, so EndSection fails, but a search may still follow.
TEST_F(SectionFileTest, PartlyReadSectionFailsItsCrc)
{
    auto file = File("partly.snp");
    dt_section_file_write writer;
    ASSERT_EQ(writer.Open(file.get()), 0);
    ASSERT_EQ(writer.WriteSection(1, 0, 8, 1, "12345678"), 0);
    ASSERT_EQ(writer.WriteSection(2, 0, 8, 0, "12345678"), 0);
    writer.Close();
    dt_section_file_read reader;
    ASSERT_EQ(reader.Open(file.get()), 0);
    std::uint32_t length = 0, read = 0;
    char buffer[8];
    ASSERT_EQ(reader.FindSection(1, 0, &length), 0);
    ASSERT_EQ(reader.Read(3, buffer, &read), 0);
    EXPECT_EQ(reader.EndSection(), -1);
    ASSERT_EQ(reader.FindSection(2, 0, &length), 0);
    ASSERT_EQ(reader.Read(3, buffer, &read), 0);
    EXPECT_EQ(reader.EndSection(), 0) << "no CRC to check";
    reader.Close();
}

TEST_F(SectionFileTest, DamagedFiles)
{
    // A whole section of 10 + 2 + 4 = 16 bytes, which is cut short further down.
    const std::string good = Bytes({1, 0, 0, 0, 2, 0, 0, 0, 0, 0}) + "ab" + Bytes({0, 0, 0, 0});
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        // An extra word in a section of length 0 or 1 would leave a length below zero.
        {"extra word without room", Bytes({1, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0x34, 0x12, 0, 0, 0, 0})},
        {"extra word, length 0", Bytes({1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0})},
        {"short header", Bytes({1, 0, 0})},
        {"empty", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFile(Path("damaged.snp"), c.bytes);
        auto file = File("damaged.snp");
        dt_section_file_read reader;
        // Opening does not look at the contents, so it succeeds even for an empty file; the damage
        // shows at the first section.
        ASSERT_EQ(reader.Open(file.get()), 0);
        dt_section_info info;
        EXPECT_EQ(reader.FirstSection(&info), -1);
        std::uint32_t length = 0;
        // The search has to give up as well, and not go round for ever on a header it cannot use.
        EXPECT_EQ(reader.FindSectionEx(1, 0, 0x1234, &length), -1);
        reader.Close();
    }
    {
        // A length far beyond the file: the reads come up short, nothing is read outside.
        WriteFile(Path("long.snp"), Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0}) + "abc");
        // The four bytes 0xFF make the length 0xFFFFFFFF, though just three bytes of payload
        // follow.
        auto file = File("long.snp");
        dt_section_file_read reader;
        ASSERT_EQ(reader.Open(file.get()), 0);
        dt_section_info info;
        ASSERT_EQ(reader.FirstSection(&info), 0);
        EXPECT_EQ(info.length, 0xFFFFFFFFu);
        char buffer[64];
        std::uint32_t read = 0;
        // A short read is a success here, and the count tells how much came. EndSection then
        // fails, as no trailer follows.
        ASSERT_EQ(reader.Read(64, buffer, &read), 0);
        EXPECT_EQ(read, 3u);
        EXPECT_EQ(reader.EndSection(), -1);
        EXPECT_EQ(reader.NextSection(&info), -1);
        std::uint32_t length = 0;
        EXPECT_EQ(reader.FindSection(2, 0, &length), -1);
        reader.Close();
    }
    {
        // Leaves 14 of the 16 bytes: the header, the payload and half of the trailer.
        WriteFile(Path("trailer.snp"), good.substr(0, good.size() - 2));
        auto file = File("trailer.snp");
        dt_section_file_read reader;
        ASSERT_EQ(reader.Open(file.get()), 0);
        char buffer[2];
        EXPECT_EQ(reader.ReadSection(1, 0, 2, buffer), -1) << "a trailer cut short";
        reader.Close();
    }
}

TEST_F(SectionFileTest, FileObject)
{
    dt_file_object_pc file;
    EXPECT_EQ(file.SetPath(nullptr), -1);
    EXPECT_EQ(file.SetPath(u""), -1);
    EXPECT_EQ(file.OpenRead(), -1) << "no path";
    // 259 units are the longest path taken; one more is refused.
    EXPECT_EQ(file.SetPath(std::u16string(259, u'a').c_str()), 0);
    EXPECT_EQ(file.SetPath(std::u16string(260, u'a').c_str()), -1);

    ASSERT_EQ(file.SetPath(Utf8ToWide(Path("object.bin").string()).c_str()), 0);
    char buffer[8];
    std::uint32_t count = 0;
    EXPECT_EQ(file.Read(1, buffer, &count), -1) << "not open";
    ASSERT_EQ(file.OpenWrite(), 0);
    EXPECT_EQ(file.OpenRead(), -1) << "already open";
    // The path is fixed while the file is open.
    EXPECT_EQ(file.SetPath(u"/other"), -1) << "open";
    EXPECT_EQ(file.Seek(0), -1) << "only while reading";
    ASSERT_EQ(file.Write(5, "hello", &count), 0);
    EXPECT_EQ(count, 5u);
    std::uint64_t position = 0;
    ASSERT_EQ(file.Tell(&position), 0);
    EXPECT_EQ(position, 5u);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.Write(1, "x", nullptr), -1);
    std::uint64_t size = 0;
    // The size can be asked for while the file is closed.
    ASSERT_EQ(file.GetSize(&size), 0);
    EXPECT_EQ(size, 5u);

    ASSERT_EQ(file.OpenRead(), 0);
    // The file has 5 bytes, so 8 cannot be had, and without a count the caller could not learn of
    // it.
    EXPECT_EQ(file.Read(8, buffer, nullptr), -1) << "a short read without a count";
    // Sets the position anew after the failed read; from 3, two of the five bytes are left.
    ASSERT_EQ(file.Seek(3), 0);
    ASSERT_EQ(file.Read(8, buffer, &count), 0);
    EXPECT_EQ(count, 2u);
    ASSERT_EQ(file.Read(8, buffer, &count), 0);
    EXPECT_EQ(count, 0u) << "the end of the file is no failure with a count";
    EXPECT_EQ(file.Read(8, nullptr, &count), -1);
    EXPECT_EQ(file.GetBlockSize(), 1000000);
    file.Close();

    dt_file_object_pc missing;
    // The path is accepted without looking for the file; opening it is what fails.
    missing.SetPath(u"/nonexistent/file");
    EXPECT_EQ(missing.OpenRead(), -1);
    EXPECT_EQ(missing.GetSize(&size), -1);
    dt_section_file_read reader;
    // The reader opens the file object itself and passes its failure on.
    EXPECT_EQ(reader.Open(&missing), -1);
    EXPECT_EQ(reader.Open(nullptr), -1);
}

// What the stream still buffers is written by the close: a full device fails there.
TEST(FileObjectTest, AFailedCloseIsAFailedWrite)
{
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    dt_file_object_pc file;
    ASSERT_EQ(file.SetPath(u"/dev/full"), 0);
    dt_section_file_write writer;
    ASSERT_EQ(writer.Open(&file), 0);
    // The 22 bytes of this section fit into the stream's buffer, so the device has not refused
    // anything yet.
    EXPECT_EQ(writer.WriteSection(7, 4, 8, 0, "ABCDEFGH"), 0);
    EXPECT_EQ(writer.Close(), -1);
}

} // namespace
