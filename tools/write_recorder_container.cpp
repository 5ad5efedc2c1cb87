// Writes a recorder container with the program's own writer, for the sample recordings and the
// generated ones of tests and benchmarks:
//
//   write_recorder_container OUT RECORDERDATA [--entry NAME=FILE]... [--replacement NAME=REF]...
//                            [--overload FROM=TO]... [--generator G] [--created C]
//
// The entries go first, in the order given, then "RecorderData", then "ExtendedSettings" when a
// pair is given. Exit code 0 on success, 1 when the container was not written, 2 on a usage error.

#include "containers/CRecorderContainer.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

namespace
{

std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Split(const std::string& text, std::pair<std::string, std::string>& pair)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return false;
    pair = {text.substr(0, equals), text.substr(equals + 1)};
    return true;
}

int Usage()
{
    std::cerr << "usage: write_recorder_container OUT RECORDERDATA [--entry NAME=FILE]... "
                 "[--replacement NAME=REF]... [--overload FROM=TO]... [--generator G] [--created C]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string out = argv[1];
    const auto record = ReadFile(argv[2]);
    if (!record)
    {
        std::cerr << "cannot read " << argv[2] << "\n";
        return 2;
    }
    std::string generator = "Kestrion, 1.0.0.0";
    std::string created = "20240305 13:04:59";
    CRecorderContainer::dt_entries entries;
    dt_extended_settings settings;
    for (int i = 3; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return Usage();
        const std::string value = argv[++i];
        std::pair<std::string, std::string> pair;
        if (arg == "--generator")
            generator = value;
        else if (arg == "--created")
            created = value;
        else if (!Split(value, pair))
            return Usage();
        else if (arg == "--entry")
        {
            const auto text = ReadFile(pair.second);
            if (!text)
            {
                std::cerr << "cannot read " << pair.second << "\n";
                return 2;
            }
            entries.emplace_back(pair.first, *text);
        }
        else if (arg == "--replacement")
            settings.textReplacements.push_back(pair);
        else if (arg == "--overload")
            settings.overloads.push_back(pair);
        else
            return Usage();
    }
    CRecorderContainer container;
    bool ok = container.Create(out, generator, created, entries) && container.AddRecorderData(*record);
    if (ok && (!settings.textReplacements.empty() || !settings.overloads.empty()))
        ok = container.WriteExtendedSettings(settings);
    if (!ok || !container.Close())
    {
        std::cerr << container.GetErrorText();
        return 1;
    }
    return 0;
}
