/*
 * Replaces files through ReplaceFileAtomically and checks content, mode and error number
 * afterwards. Counting the folder's entries shows whether a temporary file stayed behind, after
 * success as after failure.
 */
#include "platform/FileDescriptor.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

class ReplaceFileTest : public TempFolderTest
{
protected:
    int ModeOf(const std::filesystem::path& path)
    {
        struct stat status
        {
        };
        // The mask drops the file type bits, and -1 for a failed stat can equal no real mode.
        return ::stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
    }
    std::size_t Files() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(Folder()),
                                                      std::filesystem::directory_iterator()));
    }
};

TEST_F(ReplaceFileTest, ReplacesKeepingTheModeAndLeavesNothingElse)
{
    const std::filesystem::path file = Path("settings.xml");
    int error = 0;
    ASSERT_TRUE(ReplaceFileAtomically(file, "first", 0600, error)) << error;
    EXPECT_EQ(ModeOf(file), 0600);
    ::chmod(file.c_str(), 0640);
    // The file now has 0640 from chmod, so keeping the mode must give that and not the 0600 it was
    // created with.
    ASSERT_TRUE(ReplaceFileAtomically(file, "second", KEEP_FILE_MODE, error)) << error;
    EXPECT_EQ(ReadFile(file), "second");
    EXPECT_EQ(ModeOf(file), 0640);
    EXPECT_EQ(Files(), 1u);
}

TEST_F(ReplaceFileTest, AFailureLeavesTheTargetAsItWas)
{
    const std::filesystem::path file = Path("kept.txt");
    WriteFile(file, "old");
    int error = 0;
    EXPECT_FALSE(ReplaceFileAtomically(Path("missing") / "x.txt", "new", KEEP_FILE_MODE, error));
    EXPECT_EQ(error, ENOENT);
    // A folder in the target's place cannot be replaced by a file.
    std::filesystem::create_directory(Path("folder"));
    EXPECT_FALSE(ReplaceFileAtomically(Path("folder"), "new", KEEP_FILE_MODE, error));
    EXPECT_NE(error, 0);
    EXPECT_EQ(ReadFile(file), "old");
    // The two are kept.txt and the folder; a leftover would make three.
    EXPECT_EQ(Files(), 2u);
}

} // namespace
