/*
 * Checks the command line from the raw arguments to the settings it changes. JoinArguments turns
 * argv into one line, Parse splits that line into keys and values, the accessors answer from them,
 * and the Apply methods carry connection options over into a CApplicationSettings. Most tests run
 * a table of cases and name the current line in the trace, so a failure shows which case broke.
 * The settings objects are never loaded here, so no registry file is involved.
 */
#include "app/CCommandLineOptions.h"

#include "CommandLineCases.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "app/CApplicationSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{

TEST(CmdLineParser, ParsesTheSyntaxWithLinuxPathsAsValues)
{
    // Only the keys a case lists as present or absent are checked; a further key in the line would
    // not fail the test.
    for (const CommandLineCases::dt_parse_case& entry : CommandLineCases::ParseCases())
    {
        SCOPED_TRACE(entry.line);
        CCmdLineParser parser;
        parser.Parse(entry.line);
        for (const auto& [key, value] : entry.values)
        {
            // HasKey is asked separately because a key given without a value also reads as an
            // empty text.
            EXPECT_TRUE(parser.HasKey(key)) << key;
            EXPECT_EQ(parser.GetValue(key), value) << key;
        }
        for (const char* key : entry.absent)
            EXPECT_FALSE(parser.HasKey(key)) << key;
    }
}

TEST(CommandLineOptions, ArgumentsWithBlanksAreQuotedAsTheShellOfTheOriginalPlatformDoes)
{
    // For an option only the part after the colon is put in quotes, so the key stays readable to
    // the parser; a bare path is quoted whole. Text that already carries quotes is passed on
    // unchanged, and the program name is dropped.
    const char* argv[] = {"Quarrow",      "-file:/home/ina/my relays/a.KsnPara",
                          "-quit",        "/home/ina/b c.KsnPara",
                          "-paraValue:x", "-typeCode:\"already quoted\" here"};
    const std::string line = CCommandLineOptions::JoinArguments(6, argv);
    EXPECT_EQ(line, R"(-file:"/home/ina/my relays/a.KsnPara" -quit "/home/ina/b c.KsnPara" -paraValue:x )"
                    R"(-typeCode:"already quoted" here)");
    CCommandLineOptions options;
    options.Parse(line);
    EXPECT_EQ(options.GetFile(), "/home/ina/my relays/a.KsnPara");
    EXPECT_TRUE(options.HasQuit());
    // The program name alone gives an empty line.
    EXPECT_EQ(CCommandLineOptions::JoinArguments(1, argv), "");
}

class CommandLineFile : public TempFolderTest
{
};

TEST_F(CommandLineFile, ABarePathIsFoundByTheFallbacks)
{
    const std::string spaced = Path("bay 7 relay.KsnPara").string();
    const std::string plain = Path("F400.KsnPara").string();
    WriteFile(spaced, "x");
    WriteFile(plain, "x");
    // A bare path counts only if it exists, and a folder will do as well as a file. An explicit
    // -file wins without that check: in the last case the missing file is returned although the
    // existing one follows it. With "-silent" at the end the path is neither the whole line nor
    // its last word, so nothing is found.
    const struct
    {
        std::vector<std::string> arguments;
        std::string file;
    } cases[] = {
        {{}, ""},
        {{plain}, plain},   // a path starting with "/" is also a key, but names a file
        {{spaced}, spaced}, // quoted by JoinArguments, found without the quotes
        {{Folder().string()}, Folder().string()},
        {{"-silent", plain}, plain}, // the last word of the line
        {{plain, "-silent"}, ""},
        {{Path("missing.KsnPara").string()}, ""},
        {{"-file:" + Path("missing.KsnPara").string(), plain}, Path("missing.KsnPara").string()},
    };
    for (const auto& entry : cases)
    {
        // The first element stands for the program name, which JoinArguments skips. The other
        // pointers refer to the strings of the case and stay valid for the whole round.
        std::vector<const char*> argv = {"Quarrow"};
        for (const std::string& argument : entry.arguments)
            argv.push_back(argument.c_str());
        const std::string line =
            CCommandLineOptions::JoinArguments(static_cast<int>(argv.size()), argv.data());
        SCOPED_TRACE(line);
        CCommandLineOptions options;
        options.Parse(line);
        EXPECT_EQ(options.GetFile(), entry.file);
    }
}

TEST(CommandLineOptions, AccessorsOfFlagsAndValues)
{
    CCommandLineOptions options;
    // Keys match without regard to case, as -CHECKPARAMETER shows. -saveParameter has no colon, so
    // it is present with an empty file name and does not swallow the option after it.
    options.Parse("-sendParameter:MODIFIED -CHECKPARAMETER -minimize -newFile:/tmp/n.KsnPara -nologo "
                  "-receiveParameter -serviceInfo -typeCode:ABC -xqUserRights -saveParameter "
                  "-serviceTrace:/tmp/t.csv -language:deu");
    EXPECT_TRUE(options.IsSendModifiedOnly());
    EXPECT_TRUE(options.HasSendParameter());
    EXPECT_TRUE(options.HasCheckParameter());
    EXPECT_TRUE(options.HasMinimize());
    EXPECT_TRUE(options.HasNewFile());
    EXPECT_TRUE(options.HasNoLogo());
    EXPECT_TRUE(options.HasReceiveParameter());
    EXPECT_TRUE(options.HasServiceInfo());
    EXPECT_TRUE(options.HasTypeCode());
    EXPECT_TRUE(options.HasXqUserRights());
    EXPECT_TRUE(options.HasSaveParameter());
    EXPECT_EQ(options.GetSaveParameterFile(), "");
    EXPECT_TRUE(options.HasServiceTrace());
    EXPECT_EQ(options.GetServiceTrace(), "/tmp/t.csv");
    EXPECT_EQ(options.GetLanguage(), "deu");
    EXPECT_FALSE(options.HasQuit());
    EXPECT_FALSE(options.HasSilent());

    // Without the value the option still asks for sending, but for all parameters and not just the
    // modified ones.
    CCommandLineOptions all;
    all.Parse("-sendParameter");
    EXPECT_TRUE(all.HasSendParameter());
    EXPECT_FALSE(all.IsSendModifiedOnly());
}

TEST(CommandLineOptions, DeviceModelFolderEndsInASeparator)
{
    // The fallback is used only when the option is absent; given without a value, the option
    // yields an empty folder. A backslash at the end counts as a separator, so no slash is added
    // to it. An empty folder stays empty, since a lone "/" would name the root.
    const struct
    {
        const char* line;
        const char* fallback;
        const char* folder;
    } cases[] = {
        {"-DeviceModelFolder:/opt/models", "/default", "/opt/models/"},
        {"-DeviceModelFolder:/opt/models/", "/default", "/opt/models/"},
        {"-DeviceModelFolder:C:\\models\\", "/default", "C:\\models\\"},
        {"", "/srv/default", "/srv/default/"},
        {"", "", ""},
        {"-DeviceModelFolder", "/default", ""},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.line);
        CCommandLineOptions options;
        options.Parse(entry.line);
        EXPECT_EQ(options.GetDeviceModelFolder(entry.fallback), entry.folder);
    }
}

TEST(CommandLineOptions, ExitCodeKeepsTheFirstFailure)
{
    CCommandLineOptions options;
    EXPECT_EQ(options.GetExitCode(), 0);
    // A 0 neither sets nor clears anything: after 0, 8, 3, 0 the code is still 8, the first that
    // was not 0.
    options.SetExitCode(0);
    options.SetExitCode(8);
    options.SetExitCode(3);
    options.SetExitCode(0);
    EXPECT_EQ(options.GetExitCode(), 8);
}

TEST(CommandLineOptions, ComPortOptionsNeedANumberAboveZero)
{
    // The number is read from the front, with a blank and a plus sign allowed, and stops at the
    // first other character: "12abc" gives 12, but "COM3" gives nothing. 99999999999 does not fit
    // an int and is refused, not cut down.
    const struct
    {
        const char* value;
        bool applied;
        int port;
    } cases[] = {
        {"3", true, 3},  {"12abc", true, 12}, {" +7", true, 7}, {"COM3", false, 0},
        {"0", false, 0}, {"", false, 0},      {"-3", false, 0}, {"99999999999", false, 0},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.value);
        for (const bool newerLine : {false, true})
        {
            CCommandLineOptions options;
            // The value is put in quotes so that the leading blank of " +7" reaches the option and
            // does not end the word.
            options.Parse(std::string(newerLine ? "-ZULineV2Connection:\"" : "-Tml3SlConnection:\"") +
                          entry.value + "\"");
            CApplicationSettings settings;
            // A starting type that neither option sets makes it visible that a refused option
            // leaves the type as well as the port untouched.
            settings.SetConnectionType("LAN");
            const bool applied = newerLine ? options.ApplyZuLineV2Connection(settings)
                                           : options.ApplyTml3SlConnection(settings);
            EXPECT_EQ(applied, entry.applied);
            EXPECT_EQ(newerLine ? settings.GetZuLineV2ComPort() : settings.GetTml3SlComPort(), entry.port);
            EXPECT_EQ(settings.GetConnectionType(), !entry.applied ? "LAN"
                                                    : newerLine    ? "ZU Line (V2)"
                                                                   : "TML3SL");
        }
    }
}

TEST(CommandLineOptions, ConnectionOptionsAppliedInTheirOrderLeaveTheLastType)
{
    CCommandLineOptions options;
    // The options stand in a different order from the calls below. -ZULineV2Connection comes first
    // in the line but is applied last and decides the type, so the order of the calls counts, not
    // that of the line. The address, entry and ports of the earlier options all remain set.
    options.Parse(
        R"(-ZULineV2Connection:5 -rasConnection:"Bay 7 modem" -TcpIp:10.0.0.7 -Tml3SlConnection:2)");
    CApplicationSettings settings;
    EXPECT_TRUE(options.ApplyTcpIpConnection(settings));
    EXPECT_EQ(settings.GetConnectionType(), "LAN");
    EXPECT_TRUE(options.ApplyRasConnection(settings));
    EXPECT_TRUE(options.ApplyTml3SlConnection(settings));
    EXPECT_TRUE(options.ApplyZuLineV2Connection(settings));
    EXPECT_EQ(settings.GetConnectionType(), "ZU Line (V2)");
    EXPECT_EQ(settings.GetTcpIpAddress(), "10.0.0.7");
    EXPECT_EQ(settings.GetActualRasEntry(), "Bay 7 modem");
    EXPECT_EQ(settings.GetTml3SlComPort(), 2);
    EXPECT_EQ(settings.GetZuLineV2ComPort(), 5);

    // Without a value these two options still choose their connection type and count as applied,
    // while the address and the dial-up entry keep what the settings held.
    CCommandLineOptions bare;
    bare.Parse("-TcpIp -rasConnection");
    CApplicationSettings kept;
    kept.SetTcpIpAddress("relay.local");
    kept.SetActualRasEntry("Kestrion Direct Connection");
    EXPECT_TRUE(bare.ApplyTcpIpConnection(kept));
    EXPECT_EQ(kept.GetTcpIpAddress(), "relay.local");
    EXPECT_TRUE(bare.ApplyRasConnection(kept));
    EXPECT_EQ(kept.GetConnectionType(), "PPP");
    EXPECT_EQ(kept.GetActualRasEntry(), "Kestrion Direct Connection");
    // These options are absent from the line, so nothing is applied.
    EXPECT_FALSE(bare.ApplyTml3SlConnection(kept));
    EXPECT_FALSE(bare.ApplyZuLineV2Connection(kept));
}

TEST(CommandLineOptions, PasswordsComeFromTheCommandLineOrElseTheEnvironment)
{
    // A key on the command line wins even without a value: the third case has a password, an empty
    // one, and "env-3" is not used. In the environment it is the other way round, where an empty
    // variable counts as none.
    const struct
    {
        const char* line;
        const char* environment; // both variables, or null for unset
        bool has;
        const char* password;
    } cases[] = {
        {"-password:cmd-1 -connectionPassword:cmd-1", "env-1", true, "cmd-1"},
        {"-quit", "env-2", true, "env-2"},
        {"-password -connectionPassword", "env-3", true, ""},
        {"-quit", nullptr, false, ""},
        {"-quit", "", false, ""},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.line);
        CScopedEnvironment environment;
        for (const char* name :
             {CCommandLineOptions::PASSWORD_VARIABLE, CCommandLineOptions::CONNECTION_PASSWORD_VARIABLE})
        {
            // Null unsets the variables explicitly, since the environment the tests are run from
            // might define them.
            if (entry.environment != nullptr)
                environment.Set(name, entry.environment);
            else
                environment.Unset(name);
        }
        CCommandLineOptions options;
        options.Parse(entry.line);
        EXPECT_EQ(options.HasPassword(), entry.has);
        EXPECT_EQ(options.GetPassword().View(), entry.password);
        EXPECT_EQ(options.HasConnectionPassword(), entry.has);
        EXPECT_EQ(options.GetConnectionPassword().View(), entry.password);
        // Taken out of the environment: programs started later do not inherit them.
        EXPECT_EQ(std::getenv(CCommandLineOptions::PASSWORD_VARIABLE), nullptr);
        EXPECT_EQ(std::getenv(CCommandLineOptions::CONNECTION_PASSWORD_VARIABLE), nullptr);
    }
}

} // namespace
