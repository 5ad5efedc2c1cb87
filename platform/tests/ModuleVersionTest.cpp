/*
 * Version records are read from the notes of ELF files, first from the running program and two
 * fixture libraries, then from damaged copies of a fixture. Each copy is spoiled in one place,
 * located by its offset in the ELF header or by its distance from the note's name. A failed Read
 * must leave an error text and no version or language.
 */
#include "platform/ModuleVersion.h"

#include "KestrionVersion.h"
#include "TempFolder.h"
#include "platform/ProgramPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{

const dt_file_version BUILD = {KESTRION_VERSION_MAJOR, KESTRION_VERSION_MINOR, KESTRION_VERSION_PATCH,
                               KESTRION_VERSION_BUILD};

TEST(ModuleVersion, ReadsTheNoteOfTheProgramAndOfALibraryWithoutLoadingIt)
{
    CModuleVersion program;
    ASSERT_TRUE(program.Read(ProgramFile())) << program.GetErrorText();
    EXPECT_EQ(program.GetFixedFileVersion(), BUILD);
    EXPECT_EQ(program.GetLanguageId(), 0x0409);
    EXPECT_EQ(program.GetString("FileVersion"), KESTRION_VERSION_TEXT);

    CModuleVersion library;
    ASSERT_TRUE(library.Read(RESOURCE_FIXTURE)) << library.GetErrorText();
    EXPECT_EQ(library.GetFixedFileVersion(), BUILD);
    EXPECT_EQ(library.GetLanguageId(), 0x0407);
    EXPECT_EQ(library.GetString("LegalCopyright"), "Copyright (C) Vantrel Vok");
    EXPECT_EQ(library.GetString("NoSuchValue"), "");

    CModuleVersion other;
    ASSERT_TRUE(other.Read(RESOURCE_FIXTURE_OTHER_BUILD));
    // Index 3 is the build number, the last of the four parts.
    EXPECT_EQ(other.GetFixedFileVersion()[3], 99);
}

void Put(std::string& bytes, std::size_t offset, std::uint64_t value, std::size_t size)
{
    // Copies the lowest bytes of the value, which relies on a little-endian host. The offset plus
    // the size must lie within the string, and the size may be at most 8.
    std::memcpy(bytes.data() + offset, &value, size);
}

class ModuleVersionDamage : public TempFolderTest
{
};

TEST_F(ModuleVersionDamage, EveryDamagedFileGivesAnErrorAndNoVersion)
{
    const std::string good = ReadFile(RESOURCE_FIXTURE);
    // The length of 9 keeps the closing null in the search text, so a longer text that merely
    // begins with Kestrion does not match.
    const std::size_t name = good.find(std::string("Kestrion\0", 9));
    ASSERT_NE(name, std::string::npos);
    const std::size_t record = good.find("FixedFileVersion=", name);
    ASSERT_NE(record, std::string::npos);

    const auto patched = [&good](auto change)
    {
        std::string bytes = good;
        change(bytes);
        return bytes;
    };
    // A note starts with three 4-byte words, the name size, the text size and the type, so these
    // sizes lie 12 and 8 bytes before the name. The key with its equals sign is 17 characters
    // long, which makes record + 19 the third character of the version.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated header", good.substr(0, 10)},
        {"no ELF magic", patched([](std::string& b) { b[1] = 'X'; })},
        {"32-bit class", patched([](std::string& b) { b[4] = 1; })},
        {"big-endian", patched([](std::string& b) { b[5] = 2; })},
        {"program headers beyond the end", patched([](std::string& b) { Put(b, 0x20, 1ull << 40, 8); })},
        {"huge header count", patched([](std::string& b) { Put(b, 0x38, 0xffff, 2); })},
        {"wrong header size", patched([](std::string& b) { Put(b, 0x36, 32, 2); })},
        {"note text size beyond its segment",
         patched([&](std::string& b) { Put(b, name - 8, 0x7fffffff, 4); })},
        {"note name size beyond its segment",
         patched([&](std::string& b) { Put(b, name - 12, 0xffffffff, 4); })},
        {"file cut inside the notes", good.substr(0, name + 4)},
        {"version that is no number", patched([&](std::string& b) { b[record + 19] = 'x'; })},
        {"no record of ours", patched([&](std::string& b) { b[name + 7] = 'x'; })},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        WriteFile(Path("damaged.so"), entry.bytes);
        CModuleVersion version;
        EXPECT_FALSE(version.Read(Path("damaged.so")));
        EXPECT_FALSE(version.GetErrorText().empty());
        // A version that was partly parsed before the damage was met must not remain either.
        EXPECT_EQ(version.GetFixedFileVersion(), dt_file_version{});
        EXPECT_EQ(version.GetLanguageId(), 0);
    }
    CModuleVersion folder;
    EXPECT_FALSE(folder.Read(Folder()));
    EXPECT_FALSE(folder.Read(Path("missing.so")));
}

} // namespace
