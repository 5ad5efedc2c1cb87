/*
 * Checks the argument lists built for the viewer, the page tool and the SCADA tool, and how
 * programs are found, run and reported when missing. The lists are made from the options alone and
 * handed to the launcher as separate strings. A small shell script takes the viewer's place and
 * writes down what reaches it, so the test compares the arguments as received and not as sent.
 */
#include "app/CSiblingPrograms.h"

#include "platform/ProcessLauncher.h"

#include "CRecordingMessagePresenter.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

using Options = CSiblingPrograms::dt_options;
using Arguments = std::vector<std::string>;

TEST(SiblingPrograms, ArgumentVectors)
{
    Options options;
    options.language = "deu";
    // Without a recording the switch is still passed, with nothing after the colon.
    EXPECT_EQ(CSiblingPrograms::ViewerArguments("", options),
              (Arguments{"/file:", "/language:deu", "/DisplayAnsiDeviceNumbers:0"}));
    options.displayAnsiDeviceNumbers = true;
    // The blank in the path needs no quotes, since the path is one element of the list.
    EXPECT_EQ(CSiblingPrograms::ViewerArguments("/data/rec 1.KsnDr", options),
              (Arguments{"/file:/data/rec 1.KsnDr", "/language:deu", "/DisplayAnsiDeviceNumbers:1"}));

    EXPECT_EQ(CSiblingPrograms::PageToolArguments(options), (Arguments{"--language=deu"}));
    // The map comes first and without a switch. It keeps its place even when empty, so the
    // language is always the second argument here.
    EXPECT_EQ(CSiblingPrograms::ScadaToolArguments("", options), (Arguments{"", "--language=deu"}));
    // A folder that ends in a separator stays one argument and takes nothing after it along.
    options.serviceInfo = true;
    options.deviceModelFolder = "/models with blanks\\";
    EXPECT_EQ(CSiblingPrograms::PageToolArguments(options),
              (Arguments{"--language=deu", "--serviceinfo", "--dm_search_path=/models with blanks\\"}));
    EXPECT_EQ(CSiblingPrograms::ScadaToolArguments("/maps/a.KsnSMap", options),
              (Arguments{"/maps/a.KsnSMap", "--language=deu", "--serviceinfo",
                         "--dm_search_path=/models with blanks\\"}));
}

class SiblingProgramsTest : public TempFolderTest
{
protected:
    // A program that writes each of its arguments on a line of its own into out.txt.
    void MakeEchoProgram(const std::string& name)
    {
        // The script finds its own folder through $0, so out.txt lands beside it whatever the
        // working directory is. A newly written file is not executable, hence the chmod.
        const std::filesystem::path program = Path(name);
        WriteFile(
            program,
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/out.txt\"\n");
        ::chmod(program.c_str(), 0755);
    }
};

TEST_F(SiblingProgramsTest, ArgumentsArriveUnchangedAndAMissingProgramIsReported)
{
    MakeEchoProgram("Tracent");
    CSiblingPrograms programs;
    // Only the viewer was created in the folder, so the other two programs must be reported as
    // absent.
    programs.SetPaths(Folder(), "Tracent");
    EXPECT_TRUE(programs.ViewerExists());
    EXPECT_FALSE(programs.PageToolExists());
    EXPECT_FALSE(programs.ScadaToolExists());
    EXPECT_EQ(programs.GetProgramManualsFolder(), Folder() / "Manuals");

    Options options;
    options.language = "eng";
    std::string error;
    // Blank, quotes, semicolon and $(x) would all be changed or acted on by a shell. They arrive
    // as written only if the arguments go to the program directly.
    const Arguments arguments = CSiblingPrograms::ViewerArguments("/a b/\"c\";$(x)", options);
    // RunProgram returns the exit code and so has waited for the end; out.txt is complete when it
    // is read next.
    ASSERT_EQ(RunProgram(programs.GetViewerPath(), arguments, error), 0) << error;
    EXPECT_EQ(ReadFile(Path("out.txt")),
              "/file:/a b/\"c\";$(x)\n/language:eng\n/DisplayAnsiDeviceNumbers:0\n");

    // Must exist before the start is tried, as it records the message about the missing program.
    CRecordingMessagePresenter messages;
    EXPECT_FALSE(programs.StartPageTool(options));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_NE(messages.Texts().front().find("could not be started:\n" + (Folder() / "Velmora").string()),
              std::string::npos)
        << messages.Texts().front();
}

TEST(ProcessLauncher, ExitCodesAndFailures)
{
    std::string error;
    EXPECT_EQ(RunProgram("/bin/sh", {"-c", "exit 3"}, error), 3);
    // A program that cannot be started gives -1 and an error text, which sets it apart from one
    // that ran and returned a code such as the 3 above.
    EXPECT_EQ(RunProgram("/no/such/program", {}, error), -1);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(StartProgram("/no/such/program", {}, error));
    EXPECT_EQ(FindProgramOnPath("sh").filename(), "sh");
    EXPECT_TRUE(FindProgramOnPath("no-such-program-anywhere").empty());
}

} // namespace
