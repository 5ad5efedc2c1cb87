/*
 * Checks the registry class through the pattern its callers use: open a key or create it, then
 * write and read values and look at the last result, type and size. The values end up in the user
 * and machine hive files, which the fixture moves into a temporary folder by way of
 * XDG_CONFIG_HOME. Many tests follow the limits and sizes of the Windows calls, counted in UTF-16
 * although the texts here are UTF-8. Output variables start with a marker, so that a failed read
 * can be seen to leave them alone.
 */
#include "platform/Registry.h"

#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace
{

const std::string KEY = "Software\\Vok\\Fenwold\\Settings";

class RegistryTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        // The base class must run first, because the next line needs its folder. The variable has
        // to be set before a test touches a registry key, or the hives would be looked for in the
        // real configuration folder.
        TempFolderTest::SetUp();
        m_Environment.Set("XDG_CONFIG_HOME", Folder().string());
    }

    // The callers' pattern: open an existing key, else create it, then open it.
    static void Open(CRegistry& registry, RegistryRoot root = HKEY_CURRENT_USER)
    {
        // Fatal assertions need a function that returns void. They leave Open alone and not the
        // test that called it, so a test goes on after a failure here.
        if (!registry.OpenExistingKey(root, KEY))
        {
            ASSERT_TRUE(registry.CreateKey(root, KEY));
        }
        ASSERT_TRUE(registry.OpenKey(root, KEY));
    }

private:
    CScopedEnvironment m_Environment;
};

TEST_F(RegistryTest, TheCallersPatternCreatesTheKeyAndAnotherObjectReadsTheValues)
{
    {
        // The block ends the life of the writing object, so the values read below must come from
        // what it stored.
        CRegistry registry(HKEY_LOCAL_MACHINE);
        EXPECT_FALSE(registry.OpenExistingKey(HKEY_LOCAL_MACHINE, KEY));
        EXPECT_EQ(registry.GetLastResult(), CRegistry::RESULT_FILE_NOT_FOUND);
        Open(registry, HKEY_LOCAL_MACHINE);
        EXPECT_EQ(registry.GetKeyName(), KEY);
        EXPECT_TRUE(registry.WriteDword("DISP_CHANNEL_WIDTH", 120));
        EXPECT_TRUE(registry.WriteString("SCALE_TMP", "primary"));
    }
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenExistingKey(HKEY_LOCAL_MACHINE, KEY));
    std::uint32_t width = 0;
    std::string scale;
    // The name is in lower case here and in capitals above: value names are found whatever their
    // case.
    EXPECT_TRUE(registry.ReadDword("disp_channel_width", width));
    EXPECT_EQ(width, 120u);
    EXPECT_TRUE(registry.ReadString("SCALE_TMP", scale));
    EXPECT_EQ(scale, "primary");
    // The machine hive is a file of its own.
    CRegistry user(HKEY_CURRENT_USER);
    EXPECT_FALSE(user.OpenExistingKey(HKEY_CURRENT_USER, KEY));
}

// The limit counts UTF-16 units and not bytes or characters. 99 euro signs are 297 bytes of UTF-8
// but 99 units and fit, while 50 clefs are 100 units and do not.
TEST_F(RegistryTest, ReadStringTakesAtMostNinetyNineUtf16Characters)
{
    CRegistry registry(HKEY_CURRENT_USER);
    Open(registry);
    std::string euros99;
    for (int index = 0; index < 99; ++index)
        euros99 += "€";
    std::string clefs50;
    for (int index = 0; index < 50; ++index)
        clefs50 += "𝄞"; // two UTF-16 units each
    const struct
    {
        const char* what;
        std::string text;
        bool fits;
    } cases[] = {
        {"99 characters", std::string(99, 'x'), true},
        {"100 characters", std::string(100, 'x'), false},
        {"99 characters of three UTF-8 bytes", euros99, true},
        {"50 characters beyond the BMP", clefs50, false},
        {"empty", "", true},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        // A text that is too long to read back can still be written; the limit applies to reading.
        // Each round replaces the value of the one before.
        ASSERT_TRUE(registry.WriteString("Value", entry.text));
        std::string text = "unchanged";
        EXPECT_EQ(registry.ReadString("Value", text), entry.fits);
        EXPECT_EQ(text, entry.fits ? entry.text : "unchanged");
        EXPECT_EQ(registry.GetLastResult(),
                  entry.fits ? CRegistry::RESULT_SUCCESS : CRegistry::RESULT_MORE_DATA);
    }
}

TEST_F(RegistryTest, WriteStringStoresTheTerminatedUtf16Size)
{
    CRegistry registry(HKEY_CURRENT_USER);
    Open(registry);
    ASSERT_TRUE(registry.WriteString("Three", "abc"));
    EXPECT_EQ(registry.GetLastType(), 1u);
    // After a write the size counts UTF-16 units: three letters and the terminator make 4.
    EXPECT_EQ(registry.GetLastSize(), 4u);
    std::string text;
    ASSERT_TRUE(registry.ReadString("Three", text));
    EXPECT_EQ(registry.GetLastType(), 1u);
    // After a read the size counts bytes, so the same text gives 4 * 2 = 8.
    EXPECT_EQ(registry.GetLastSize(), 8u);
}

// Both CRLF and a bare LF end a line, empty lines are dropped, and reading puts CRLF after each
// line that is left.
TEST_F(RegistryTest, MultiStringsRoundTripAsLinesWithoutEmptyOnes)
{
    CRegistry registry(HKEY_CURRENT_USER);
    Open(registry);
    const struct
    {
        const char* what;
        std::string written;
        std::string read;
        std::uint32_t size;
    } cases[] = {
        {"two lines", "a\r\nb", "a\r\nb\r\n", 10},
        {"an empty line between", "a\r\n\r\nb", "a\r\nb\r\n", 10},
        {"line feeds only and a trailing one", "AA_*\n\n\nBB_?\n", "AA_*\r\nBB_?\r\n", 24},
        {"a leading empty line", "\r\nfirst\r\nsecond", "first\r\nsecond\r\n", 28},
        {"empty", "", "", 4},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        ASSERT_TRUE(registry.WriteMultiString("Patterns", entry.written));
        EXPECT_EQ(registry.GetLastType(), 7u);
        EXPECT_EQ(registry.GetLastSize(), entry.size);
        std::string text = "unchanged";
        ASSERT_TRUE(registry.ReadMultiString("Patterns", text));
        EXPECT_EQ(text, entry.read);
    }
    ASSERT_TRUE(registry.WriteMultiString("Patterns", "a\r\n\r\nb"));
    // Reading the hive directly shows that the empty line is already dropped when writing and not
    // just skipped when reading.
    EXPECT_EQ(CRegistryHive::User().Read().FindValue(KEY, "Patterns")->strings,
              (std::vector<std::string>{"a", "b"}));
}

TEST_F(RegistryTest, ReadMultiStringTakesAtMost1024Bytes)
{
    CRegistry registry(HKEY_CURRENT_USER);
    Open(registry);
    // Lines of 254 and 255 characters: 255 * 2 + 256 * 2 + 2 = 1024 bytes; one character more is 1026.
    const std::string line(254, 'p');
    ASSERT_TRUE(registry.WriteMultiString("Patterns", line + "\n" + line + "p"));
    std::string text;
    // Exactly 1024 bytes still fit; the limit itself is allowed.
    EXPECT_TRUE(registry.ReadMultiString("Patterns", text));
    ASSERT_TRUE(registry.WriteMultiString("Patterns", line + "p\n" + line + "p"));
    text = "unchanged";
    EXPECT_FALSE(registry.ReadMultiString("Patterns", text));
    EXPECT_EQ(registry.GetLastResult(), CRegistry::RESULT_MORE_DATA);
    EXPECT_EQ(text, "unchanged");
}

TEST_F(RegistryTest, ReadBinaryNeedsABinaryValueOfExactlyTheSize)
{
    CRegistry registry(HKEY_CURRENT_USER);
    Open(registry);
    std::array<std::uint8_t, 92> font{};
    // The cast keeps the low byte, so the pattern wraps: index 37 gives 259, stored as 3.
    for (std::size_t index = 0; index < font.size(); ++index)
        font[index] = static_cast<std::uint8_t>(index * 7);
    // A binary write leaves the last type as it was, so the type is noted before the write to
    // compare with it after.
    const std::uint32_t lastType = registry.GetLastType();
    ASSERT_TRUE(registry.WriteBinary("FONT_CHANNEL", font.data(), font.size()));
    EXPECT_EQ(registry.GetLastType(), lastType);
    // 45 letters and the terminator are 46 units, or 92 bytes. The size then matches the read
    // below, and the type alone can be the reason for its refusal.
    ASSERT_TRUE(registry.WriteString("TEXT", std::string(45, 't')));

    std::array<std::uint8_t, 92> read{};
    EXPECT_TRUE(registry.ReadBinary("FONT_CHANNEL", read.data(), 92));
    EXPECT_EQ(read, font);
    EXPECT_EQ(registry.GetLastType(), 3u);
    EXPECT_EQ(registry.GetLastSize(), 92u);

    std::array<std::uint8_t, 92> untouched{};
    // A buffer smaller than the value is refused as a whole; the first 60 bytes are not handed
    // out.
    EXPECT_FALSE(registry.ReadBinary("FONT_CHANNEL", untouched.data(), 60));
    EXPECT_EQ(registry.GetLastResult(), CRegistry::RESULT_MORE_DATA);
    // A string of 92 bytes is no binary value.
    EXPECT_FALSE(registry.ReadBinary("TEXT", untouched.data(), 92));
    // The refused read still reports the type it found, here that of a string.
    EXPECT_EQ(registry.GetLastType(), 1u);
    EXPECT_EQ(untouched, (std::array<std::uint8_t, 92>{}));
}

// The bytes are taken with the lowest first, and missing ones count as zero: 34 12 gives 0x1234.
// "A" with its terminator is exactly four bytes, 41 00 00 00, and reads as 65, whereas "AB" needs
// six and fails.
TEST_F(RegistryTest, ReadDwordTakesUpToFourBytesOfAnyType)
{
    CRegistry registry(HKEY_CURRENT_USER);
    Open(registry);
    const std::uint8_t two[] = {0x34, 0x12};
    const std::uint8_t five[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(registry.WriteDword("Number", 0xdeadbeef));
    ASSERT_TRUE(registry.WriteBinary("Two", two, sizeof(two)));
    ASSERT_TRUE(registry.WriteBinary("Five", five, sizeof(five)));
    ASSERT_TRUE(registry.WriteString("Letter", "A"));
    ASSERT_TRUE(registry.WriteString("Word", "AB"));
    const struct
    {
        const char* name;
        bool ok;
        std::uint32_t number;
    } cases[] = {
        {"Number", true, 0xdeadbeef}, {"Two", true, 0x1234}, {"Five", false, 7},
        {"Letter", true, 'A'},        {"Word", false, 7},    {"Missing", false, 7},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        // 7 is no expected result of a successful read, so finding it afterwards means that the
        // variable was not touched.
        std::uint32_t number = 7;
        EXPECT_EQ(registry.ReadDword(entry.name, number), entry.ok);
        EXPECT_EQ(number, entry.number);
    }
}

TEST_F(RegistryTest, ClosedKeyAndBadNamesFailWithTheirResult)
{
    CRegistry registry(HKEY_CURRENT_USER);
    Open(registry);
    EXPECT_FALSE(registry.WriteString("Bad", std::string("\x01")));
    EXPECT_EQ(registry.GetLastResult(), CRegistry::RESULT_INVALID_PARAMETER);
    // The failed creation leaves the object usable: the Close after it still succeeds.
    EXPECT_FALSE(registry.CreateKey(HKEY_CURRENT_USER, "Software\\" + std::string(300, 'k')));
    EXPECT_EQ(registry.Close(), CRegistry::RESULT_SUCCESS);
    std::string text = "unchanged";
    // After Close the object has no key, so reads and writes fail until one is opened again.
    EXPECT_FALSE(registry.ReadString("Value", text));
    EXPECT_EQ(registry.GetLastResult(), CRegistry::RESULT_INVALID_HANDLE);
    EXPECT_FALSE(registry.WriteDword("Value", 1));
    EXPECT_EQ(text, "unchanged");
    // Closing a second time is allowed and reports success.
    EXPECT_EQ(registry.Close(), CRegistry::RESULT_SUCCESS);
}

} // namespace
