// The command line comes from whoever starts the program, a script or a file dropped on it. The
// input is read twice: as one command line, and as arguments split at its zero bytes joined the
// way the program joins its arguments. Every option is then asked for and the four connection
// options are applied to the settings. With FUZZ_COMMAND_LINE_SEEDS naming a folder, the lines
// of the parser's tests are written there first, as seeds.
#include "CommandLineCases.h"

#include "app/CApplicationSettings.h"
#include "app/CCommandLineOptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

void AskEveryOption(const std::string& line)
{
    CCommandLineOptions options;
    options.Parse(line);
    std::string texts = options.GetFile() + options.GetLanguage() + options.GetDeviceModelFolder("/models") +
                        options.GetSaveParameterFile() + options.GetServiceTrace();
    const bool flags[] = {options.HasPassword(),       options.HasConnectionPassword(),
                          options.HasSaveParameter(),  options.HasServiceTrace(),
                          options.HasCheckParameter(), options.HasMinimize(),
                          options.HasNewFile(),        options.HasNoLogo(),
                          options.HasQuit(),           options.HasReceiveParameter(),
                          options.HasSendParameter(),  options.HasServiceInfo(),
                          options.HasSilent(),         options.HasTypeCode(),
                          options.HasXqUserRights(),   options.IsSendModifiedOnly()};
    (void)flags;
    options.GetPassword();
    options.GetConnectionPassword();
    for (const char* key : {"paraKey", "paraValue", "paraSetnumber", "paraAdaptiveSet",
                            CCommandLineOptions::LIST_FILE_OPTION, "deviceModel", "typeCode", "exportCSV"})
        texts += options.GetOption(key);
    CApplicationSettings settings;
    options.ApplyTcpIpConnection(settings);
    options.ApplyRasConnection(settings);
    options.ApplyTml3SlConnection(settings);
    options.ApplyZuLineV2Connection(settings);
    options.SetExitCode(3);
    options.SetExitCode(0);
    if (options.GetExitCode() != 3)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("FUZZ_COMMAND_LINE_SEEDS"))
    {
        int number = 0;
        for (const CommandLineCases::dt_parse_case& entry : CommandLineCases::ParseCases())
            std::ofstream(std::filesystem::path(seeds) /
                              ("command-line-" + std::to_string(++number) + ".txt"),
                          std::ios::binary)
                << entry.line;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    AskEveryOption(std::string(input));

    std::vector<std::string> arguments = {"Quarrow"};
    for (std::size_t start = 0; start <= input.size();)
    {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    AskEveryOption(CCommandLineOptions::JoinArguments(static_cast<int>(argv.size()), argv.data()));
    return 0;
}
