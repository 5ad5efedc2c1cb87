/*
 * Checks the hive file from recorded changes to the XML on disk and back. The tests collect
 * changes, commit them through a hive on a file in a temporary folder, and read a tree back to
 * compare. Further tests cover texts that are refused at recording, two writers on one file,
 * damaged files that a read moves aside, and the folder taken from the environment. The tests that
 * look for warnings must shut the log down before they read its file.
 */
#include "platform/RegistryHive.h"

#include "RegistryHiveCases.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const std::string KEY = "Software\\Vok\\Kestrion\\Omnivel\\Settings";

// The hive lies in a subfolder that is not there at first, so a commit must create the folder too.
class RegistryHiveTest : public TempFolderTest
{
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves a test with the log still open, and log.txt lies in the temporary
        // folder, so the log is closed before the base class tears down.
        Log::Shutdown();
        TempFolderTest::TearDown();
    }
    fs::path HiveFile() const { return Path("Vok") / "registry-user.xml"; }
    // Each call makes a new object, so a value read after a commit does not come from a member of
    // the object that wrote it.
    CRegistryHive Hive() const { return CRegistryHive(HiveFile()); }
};

TEST_F(RegistryHiveTest, EveryTypeAndAwkwardTextsReadBackFromTheFile)
{
    const std::string awkward = "tab\there, line\nfeed, return\r, <tag> & \"quote\" 'apostrophe'  Ä€𝄞 ";
    CRegistryChanges changes;
    ASSERT_TRUE(changes.SetString(KEY, "Awkward", awkward));
    ASSERT_TRUE(changes.SetString(KEY, "Empty", ""));
    ASSERT_TRUE(changes.SetDword(KEY, "Largest", 4294967295u));
    ASSERT_TRUE(changes.SetBinary(KEY, "Bytes", {0x00, 0x7f, 0x80, 0xff}));
    ASSERT_TRUE(changes.SetMultiString(KEY, "Lines", {"first", awkward, ""}));
    ASSERT_TRUE(changes.CreateKey("Software\\Vok\\Empty Key"));
    ASSERT_TRUE(Hive().Commit(changes));

    const CRegistryTree tree = Hive().Read();
    // Names are found whatever their case.
    const dt_registry_value* text = tree.FindValue("software\\VOK\\kestrion\\omnivel\\settings", "AWKWARD");
    // The lines below dereference the pointer, so the test must stop here if it is null.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->type, RegistryType::string);
    EXPECT_EQ(text->text, awkward);
    // The lookup used capitals, but the value keeps the spelling it was written with.
    EXPECT_EQ(text->name, "Awkward");
    EXPECT_EQ(tree.FindValue(KEY, "Empty")->text, "");
    EXPECT_EQ(tree.FindValue(KEY, "Largest")->number, 4294967295u);
    EXPECT_EQ(tree.FindValue(KEY, "Bytes")->bytes, (std::vector<std::uint8_t>{0x00, 0x7f, 0x80, 0xff}));
    EXPECT_EQ(tree.FindValue(KEY, "Lines")->strings, (std::vector<std::string>{"first", awkward, ""}));
    EXPECT_NE(tree.FindKey("Software\\Vok\\Empty Key"), nullptr);
    EXPECT_EQ(tree.FindKey("Software\\Vok\\Missing"), nullptr);

    // Written atomically: no temporary file is left, and the file is the user's alone.
    EXPECT_FALSE(fs::exists(HiveFile().string() + ".tmp"));
    // The word struct is needed because stat is also the name of a function.
    struct stat status
    {
    };
    ASSERT_EQ(::stat(HiveFile().c_str(), &status), 0);
    // 0777 masks off the file type bits, which st_mode holds as well.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// Each text breaks one rule: a control character, a lead byte without its continuation, an encoded
// surrogate, and a slash encoded in two bytes instead of one. A refused text must fail when it is
// recorded, not when the file is written.
TEST_F(RegistryHiveTest, TextsXmlCannotCarryAreRefusedAndNothingIsRecorded)
{
    CRegistryChanges changes;
    EXPECT_FALSE(changes.SetString(KEY, "Control", std::string("bell\x07")));
    EXPECT_FALSE(changes.SetString(KEY, "Broken", "\xc3("));
    EXPECT_FALSE(changes.SetString(KEY, "Surrogate", "\xed\xa0\x80"));
    EXPECT_FALSE(changes.SetString(KEY, "Overlong", "\xc0\xaf"));
    // The length of 4 keeps the null character in the text. One bad line refuses the whole list,
    // although "fine" is valid by itself.
    EXPECT_FALSE(changes.SetMultiString(KEY, "Lines", {"fine", std::string("nul\0", 4)}));
    EXPECT_FALSE(changes.SetDword("Software\\Bad\x01Key", "Value", 1));
    EXPECT_FALSE(changes.SetDword("Software\\" + std::string(256, 'k'), "Value", 1));
    EXPECT_TRUE(changes.IsEmpty());
    // Committing no changes succeeds and does not even create the file.
    EXPECT_TRUE(Hive().Commit(changes));
    EXPECT_FALSE(fs::exists(HiveFile()));
}

TEST_F(RegistryHiveTest, ChangesAreReplayedOntoWhatAnotherWriterStoredMeanwhile)
{
    CRegistryChanges first;
    first.SetString(KEY, "ConnectionType", "PPP");
    first.SetDword(KEY, "TcpIpPort", 52152);
    ASSERT_TRUE(Hive().Commit(first));

    // Two programs read the hive, each changes its own values and saves.
    const CRegistryTree seenByA = Hive().Read();
    const CRegistryTree seenByB = Hive().Read();
    CRegistryChanges byA;
    byA.SetString(KEY, "ConnectionType", "LAN");
    byA.SetString("Software\\Vok\\Fenwold", "FULL_NAME_TMP", "a");
    CRegistryChanges byB;
    byB.SetDword(KEY, "ModbusTcpPort", 503);
    ASSERT_TRUE(Hive().Commit(byA));
    // The second commit contains nothing but ModbusTcpPort. Were a whole tree written back
    // instead, the "LAN" stored just before would return to "PPP".
    ASSERT_TRUE(Hive().Commit(byB));

    const CRegistryTree tree = Hive().Read();
    EXPECT_EQ(tree.FindValue(KEY, "ConnectionType")->text, "LAN");
    EXPECT_EQ(tree.FindValue(KEY, "TcpIpPort")->number, 52152u);
    EXPECT_EQ(tree.FindValue(KEY, "ModbusTcpPort")->number, 503u);
    EXPECT_EQ(tree.FindValue("Software\\Vok\\Fenwold", "FULL_NAME_TMP")->text, "a");
    // A replaced value keeps its place; new ones follow.
    const auto& values = tree.FindKey(KEY)->values;
    // The order is ConnectionType, TcpIpPort, ModbusTcpPort: the value replaced by the first
    // writer stays in front, and the one added by the second goes to the end.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, "ConnectionType");
    EXPECT_EQ(values[2].name, "ModbusTcpPort");
}

TEST_F(RegistryHiveTest, DamagedFileIsKeptAsideWithAWarningAndDefaultsAreUsed)
{
    const fs::path log = Path("log.txt");
    for (const RegistryHiveCases::dt_damaged_hive& damaged : RegistryHiveCases::Damaged())
    {
        SCOPED_TRACE(damaged.what);
        // A ".damaged" file left from the previous case would push this one to a numbered name, so
        // each case starts with an empty folder.
        fs::remove_all(Path("Vok"));
        fs::create_directories(Path("Vok"));
        WriteFile(HiveFile(), damaged.bytes);
        ASSERT_TRUE(Log::Init(log));

        // The read itself moves the file aside, so the checks for the missing hive and its copy
        // must come after it.
        const CRegistryTree tree = Hive().Read();
        EXPECT_TRUE(tree.GetRoot().keys.empty());
        EXPECT_TRUE(tree.GetRoot().values.empty());
        EXPECT_FALSE(fs::exists(HiveFile()));
        EXPECT_EQ(ReadFile(HiveFile().string() + ".damaged"), damaged.bytes);

        // The next write starts a sound file and keeps the damaged one.
        CRegistryChanges changes;
        changes.SetString(KEY, "ConnectionType", "LAN");
        EXPECT_TRUE(Hive().Commit(changes));
        EXPECT_EQ(Hive().Read().FindValue(KEY, "ConnectionType")->text, "LAN");
        EXPECT_EQ(ReadFile(HiveFile().string() + ".damaged"), damaged.bytes);

        // The log is shut down before its text is read, and the file is removed at the end of the
        // round, so a warning found here belongs to this case.
        Log::Shutdown();
        const std::string logText = ReadFile(log);
        EXPECT_NE(logText.find("WARN"), std::string::npos) << logText;
        EXPECT_NE(logText.find("is damaged"), std::string::npos) << logText;
        fs::remove(log);
    }
}

TEST_F(RegistryHiveTest, ASecondDamagedFileDoesNotReplaceTheFirstKeptAside)
{
    fs::create_directories(Path("Vok"));
    WriteFile(HiveFile(), "first damage");
    // The tree is not needed here; the read is made for its side effect of moving the damaged file
    // away, which frees the name for the second one.
    Hive().Read();
    WriteFile(HiveFile(), "second damage");
    Hive().Read();
    EXPECT_EQ(ReadFile(HiveFile().string() + ".damaged"), "first damage");
    EXPECT_EQ(ReadFile(HiveFile().string() + ".damaged-2"), "second damage");
}

TEST_F(RegistryHiveTest, AMissingFileIsAnEmptyHiveWithoutWarning)
{
    ASSERT_TRUE(Log::Init(Path("log.txt")));
    EXPECT_TRUE(Hive().Read().GetRoot().keys.empty());
    Log::Shutdown();
    // find gives npos when the word does not occur, so this holds when nothing was logged as a
    // warning.
    EXPECT_EQ(ReadFile(Path("log.txt")).find("WARN"), std::string::npos);
}

TEST_F(RegistryHiveTest, ConfigFolderFollowsXdgConfigHomeAndFallsBackToHome)
{
    CScopedEnvironment environment;
    environment.Set("HOME", Folder().string());
    environment.Set("XDG_CONFIG_HOME", (Folder() / "config").string());
    EXPECT_EQ(CRegistryHive::ConfigFolder(), Folder() / "config" / "Vok");
    EXPECT_EQ(CRegistryHive::User().GetFile(), Folder() / "config" / "Vok" / "registry-user.xml");
    EXPECT_EQ(CRegistryHive::Machine().GetFile(), Folder() / "config" / "Vok" / "registry-machine.xml");
    // An empty or relative XDG_CONFIG_HOME counts as not set, as the XDG base directory rules ask,
    // so the folder falls back to .config under HOME.
    environment.Set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(CRegistryHive::ConfigFolder(), Folder() / ".config" / "Vok");
    environment.Set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(CRegistryHive::ConfigFolder(), Folder() / ".config" / "Vok");
    environment.Unset("XDG_CONFIG_HOME");
    EXPECT_EQ(CRegistryHive::ConfigFolder(), Folder() / ".config" / "Vok");
}

} // namespace
