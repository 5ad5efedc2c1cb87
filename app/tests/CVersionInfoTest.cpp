/*
 * Checks the version and language queries of CVersionInfo against the running test program, the
 * test language libraries, a text file named like a module and a file that does not exist.
 */
#include "app/CVersionInfo.h"

#include "KestrionVersion.h"
#include "TempFolder.h"
#include "platform/ProgramPaths.h"

#include <gtest/gtest.h>

namespace
{

class VersionInfoTest : public TempFolderTest
{
};

TEST_F(VersionInfoTest, VersionsAndLanguagesOfTheProgramAndItsLibraries)
{
    const CVersionInfo info;
    WriteFile(Path("text.so"), "not a module");
    EXPECT_EQ(info.CompareFileVersions(ProgramFile(), LIBRARY_DEU), 0);
    EXPECT_EQ(info.CompareFileVersions(ProgramFile(), LIBRARY_FRA), -1);
    EXPECT_EQ(info.CompareFileVersions(ProgramFile(), Path("text.so")), -1);
    // Two files without a version do not count as equal: the result is -1, not 0.
    EXPECT_EQ(info.CompareFileVersions(Path("missing.so"), Path("missing.so")), -1);

    EXPECT_EQ(info.GetFileVersion(ProgramFile()), KESTRION_VERSION_TEXT);
    EXPECT_EQ(info.GetFileVersion(ProgramFile(), "FileVersion"), KESTRION_VERSION_TEXT);
    // The first three numbers are the program's own; the library ends in 99, and the comparison
    // above gives -1 for it.
    EXPECT_EQ(info.GetFileVersion(LIBRARY_FRA), std::to_string(KESTRION_VERSION_MAJOR) + "." +
                                                    std::to_string(KESTRION_VERSION_MINOR) + "." +
                                                    std::to_string(KESTRION_VERSION_PATCH) + ".99");
    EXPECT_EQ(info.GetFileVersion(Path("text.so")), "");
    EXPECT_EQ(info.GetLegalText(ProgramFile()), "Copyright (C) Vantrel Vok");

    EXPECT_EQ(info.GetLanguageId(LIBRARY_DEU), 0x0407);
    EXPECT_EQ(info.GetLanguageName(LIBRARY_DEU), "German");
    // The id 0 goes with an empty name; the text file, which is no module, also gives 0.
    EXPECT_EQ(info.GetLanguageId(LIBRARY_NUL), 0);
    EXPECT_EQ(info.GetLanguageName(LIBRARY_NUL), "");
    EXPECT_EQ(info.GetLanguageId(Path("text.so")), 0);
}

} // namespace
