// Driver of the containers for the python peers: writes, opens and rewrites containers from the
// command line and prints what it saw as one JSON object (texts as MD5 digests).
//
//   container_cli write-parameter OUT [--generator G] [--created C] ITEM...
//   container_cli write-device OUT [--generator G] [--created C] ITEM...
//       ITEM, added in the order given: parameter=FILE model=FILE icd=FILE lang:CODE=FILE
//       slvp:SOURCE=FILE acc:SOURCE=FILE
//   container_cli open-parameter IN [--limit N]
//   container_cli open-device IN [--limit N]
//   container_cli rewrite-parameter IN parameter=FILE [slvp:SOURCE=FILE] [--generator G] [--created C]
//   container_cli open-generic IN [--limit N] [--file NAME]... [--userdata KEY=VALUE] [--group NAME]
//   container_cli write-recorder OUT [--generator G] [--created C] [--extended] [--replacement NAME=REF]...
//                 [--overload FROM=TO]... ITEM...
//       ITEM: entry:NAME=FILE (given to Create in order), recorder=FILE; --extended or any pair writes
//       the extended settings
//
// Exit code 0 when the operation succeeded, 1 when it failed, 2 on a usage error.

#include "CJsonReport.h"
#include "CRecordingMessagePresenter.h"
#include "containers/CDeviceContainer.h"
#include "containers/CGenericContainer.h"
#include "containers/CParameterContainer.h"
#include "containers/CRecorderContainer.h"
#include "datamodel/CMD5.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// An empty optional means the file could not be opened. An empty file gives an empty string, which
// callers treat as valid content. Binary mode keeps line ends unchanged on Windows, so the
// containers and the digests work on the exact bytes of the file.
std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the command line asks for, shared by the commands; each command reads just the fields it
// needs. The generator and creation time have constant defaults, so runs without these options
// pass the same values to the container.
struct dt_options
{
    std::string generator = "Kestrion, 1.0.0.0";
    std::string created = "20240305 13:04:59";
    std::uint64_t limit = CZipArchive::DEFAULT_ENTRY_LIMIT;
    std::vector<std::string> items;
    std::vector<std::string> files;
    std::vector<std::string> groups;
    std::string userData;
    bool extended = false;
    dt_extended_settings settings;
};

// Splits at the first '=', so the second part may hold more of them: "A=B=C" gives "A" and "B=C".
// Without an '=' the pair is left as it was.
bool SplitPair(const std::string& text, std::pair<std::string, std::string>& pair)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos)
        return false;
    pair = {text.substr(0, equals), text.substr(equals + 1)};
    return true;
}

// Collects options and items from argv[first] on, in any mixture. Options that may repeat are
// appended in the order given, while a repeated single option keeps its last value. False means a
// usage error.
bool ParseOptions(int argc, char** argv, int first, dt_options& options)
{
    for (int i = first; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // An option that needs a value but stands last matches none of the branches that take one.
        // It then reaches the test for a leading "--" below and is refused instead of being taken
        // for an item.
        const bool hasValue = i + 1 < argc;
        if (arg == "--generator" && hasValue)
            options.generator = argv[++i];
        else if (arg == "--created" && hasValue)
            options.created = argv[++i];
        else if (arg == "--limit" && hasValue)
            options.limit = std::stoull(argv[++i]);
        else if (arg == "--file" && hasValue)
            options.files.push_back(argv[++i]);
        else if (arg == "--group" && hasValue)
            options.groups.push_back(argv[++i]);
        else if (arg == "--userdata" && hasValue)
            options.userData = argv[++i];
        else if (arg == "--extended")
            options.extended = true;
        else if ((arg == "--replacement" || arg == "--overload") && hasValue)
        {
            std::pair<std::string, std::string> pair;
            if (!SplitPair(argv[++i], pair))
                return false;
            (arg == "--replacement" ? options.settings.textReplacements : options.settings.overloads)
                .push_back(pair);
            options.extended = true;
        }
        else if (arg.rfind("--", 0) == 0)
            return false;
        else
            options.items.push_back(arg);
    }
    return true;
}

// Splits "kind:argument=FILE" and reads FILE.
bool ParseItem(const std::string& item, std::string& kind, std::string& argument, std::string& text)
{
    // The first '=' ends the kind and argument. "slvp:abc=x.xml" gives kind "slvp", argument "abc"
    // and the content of x.xml. The colon is looked for in front of the '=' only, so a path with a
    // drive letter stays whole.
    const std::size_t equals = item.find('=');
    if (equals == std::string::npos)
        return false;
    kind = item.substr(0, equals);
    const std::size_t colon = kind.find(':');
    // The argument has to be cut out before kind is shortened. Without a colon the argument is
    // empty, and substr(0, npos) on the next line leaves the kind as it is.
    argument = colon == std::string::npos ? "" : kind.substr(colon + 1);
    kind = kind.substr(0, colon);
    const auto content = ReadFile(item.substr(equals + 1));
    if (!content)
        return false;
    text = *content;
    return true;
}

// Adds the items in the order given and closes the container. An item that cannot be split or
// whose file cannot be opened ends the run with 2, before Close. An item the container refuses, or
// one of an unknown kind, only turns "added" to false: the items after it are still tried, and the
// exit code then rests on Close alone.
template <typename Container> int Write(Container& container, const dt_options& options, CJsonReport& report)
{
    bool added = true;
    for (const auto& item : options.items)
    {
        std::string kind, argument, text;
        if (!ParseItem(item, kind, argument, text))
            return 2;
        bool ok = false;
        // The branch is compiled for the parameter container only, so the device container needs
        // no AddParameter. There a "parameter" item matches no kind below, and ok stays false.
        if constexpr (std::is_same_v<Container, CParameterContainer>)
        {
            if (kind == "parameter")
                ok = container.AddParameter(text);
        }
        if (kind == "model")
            ok = container.AddDeviceModel(text);
        else if (kind == "icd")
            ok = container.AddMasterICD(text);
        else if (kind == "lang")
            ok = container.AddDeviceModelLanguage(argument, text);
        else if (kind == "slvp")
            ok = container.AddSLVP(argument, text);
        else if (kind == "acc")
            ok = container.AddAccessControlConfig(argument, text);
        added = added && ok;
    }
    // Add is handed finished JSON, here a bare true or false, whereas AddText is handed plain
    // text.
    report.Add("added", added ? "true" : "false");
    return container.Close() ? 0 : 1;
}

// Puts a digest into the report for each entry the container hands out. An entry whose getter
// returns false is left out, so a peer tells a missing entry by its missing key. The language list
// is written in any case, as "[]" when there are none.
template <typename Container> void ReportEntries(const Container& container, CJsonReport& report)
{
    std::string text, name;
    if constexpr (std::is_same_v<Container, CParameterContainer>)
    {
        if (container.GetParameter(text))
            report.AddText("Parameter", GetMD5(text));
    }
    if (container.GetDeviceModel(text))
        report.AddText("DeviceModel", GetMD5(text));
    if (container.GetMasterICD(text))
        report.AddText("MasterICD", GetMD5(text));
    if (container.GetSLVP(name, text))
    {
        report.AddText("SLVP", GetMD5(text));
        report.AddText("nameSLVP", name);
    }
    if (container.GetAccessControlConfig(name, text))
    {
        report.AddText("AccessControlConfig", GetMD5(text));
        report.AddText("nameAccessControlConfig", name);
    }
    std::vector<dt_container_entry> languages;
    container.GetLanguageEntries(languages);
    std::string list = "[";
    // The list starts as "[", so a size above 1 means that an element is already there and a
    // separator is due. Each element is the entry name, the language code and the digest of the
    // text.
    for (const auto& language : languages)
        list += std::string(list.size() > 1 ? ", " : "") + "[" + Json(language.entryName) + ", " +
                Json(language.languageCode) + ", " + Json(GetMD5(language.text)) + "]";
    report.Add("languages", list + "]");
}

// Runs one command and returns the exit code. A usage error returns 2 without a report; otherwise
// the report is printed once at the end and printed is set, by which main decides on the usage
// hint.
int Run(int argc, char** argv, CJsonReport& report, CRecordingMessagePresenter& messages, bool& printed)
{
    if (argc < 3)
        return 2;
    const std::string command = argv[1];
    const std::string path = argv[2];
    dt_options options;
    if (!ParseOptions(argc, argv, 3, options))
        return 2;
    // Stays 2 when no command below matches, which makes an unknown command a usage error.
    int rc = 2;
    if (command == "write-parameter")
    {
        CParameterContainer container;
        if (!container.Create(path, options.generator, options.created))
            rc = 1;
        else
            rc = Write(container, options, report);
        report.AddText("error", container.GetErrorText());
    }
    else if (command == "write-device")
    {
        CDeviceContainer container;
        rc = container.Create(path, options.generator, options.created) ? Write(container, options, report)
                                                                        : 1;
        report.AddText("error", container.GetErrorText());
    }
    else if (command == "open-parameter" || command == "rewrite-parameter")
    {
        CParameterContainer container;
        // Set before Open so that the limit already holds while the container is read.
        container.SetEntrySizeLimit(options.limit);
        rc = container.Open(path) ? 0 : 1;
        // The entries are reported even after a failed Open, which shows what the container still
        // hands out then. A rewrite goes on only with a container that was opened.
        if (command == "open-parameter")
            ReportEntries(container, report);
        else if (rc == 0)
        {
            // All replacements are set before the single Rewrite. An unreadable item returns
            // before Rewrite is called, and items of other kinds are passed over.
            for (const auto& item : options.items)
            {
                std::string kind, argument, text;
                if (!ParseItem(item, kind, argument, text))
                    return 2;
                if (kind == "parameter")
                    container.SetParameter(text);
                else if (kind == "slvp")
                    container.SetSLVP(argument, text);
            }
            rc = container.Rewrite(options.generator, options.created) ? 0 : 1;
        }
        report.AddText("error", container.GetErrorText());
    }
    else if (command == "open-device")
    {
        CDeviceContainer container;
        container.SetEntrySizeLimit(options.limit);
        rc = container.Open(path) ? 0 : 1;
        ReportEntries(container, report);
        report.AddText("error", container.GetErrorText());
    }
    else if (command == "open-generic")
    {
        CGenericContainer container;
        container.SetEntrySizeLimit(options.limit);
        rc = container.OpenContainer(path) ? 0 : 1;
        std::string files = "{";
        // A name the container cannot deliver is left out of the object and changes neither the
        // exit code nor the other names.
        for (const auto& name : options.files)
        {
            std::string text;
            if (container.GetFileData(name, text))
                files += std::string(files.size() > 1 ? ", " : "") + Json(name) + ": " + Json(GetMD5(text));
        }
        report.Add("files", files + "}");
        if (!options.userData.empty())
        {
            const std::size_t equals = options.userData.find('=');
            std::string text;
            if (container.GetFileDataByUserData(options.userData.substr(0, equals),
                                                options.userData.substr(equals + 1), text))
                report.AddText("byUserData", GetMD5(text));
        }
        // Each group starts with its own empty pairs and gets its own key in the report, so a
        // group for which no pairs are delivered still shows up, as "[]".
        for (const auto& group : options.groups)
        {
            dt_user_data pairs;
            container.GetUserData(group, pairs);
            std::string list = "[";
            for (const auto& [key, value] : pairs)
                list += std::string(list.size() > 1 ? ", " : "") + "[" + Json(key) + ", " + Json(value) + "]";
            report.Add("group:" + group, list + "]");
        }
        report.AddText("error", container.GetErrorText());
    }
    else if (command == "write-recorder")
    {
        // Create takes all entries at once, so the items are read in full first. A bad item or an
        // unknown kind thus returns before Create is called.
        CRecorderContainer::dt_entries entries;
        // The optional tells "no recorder item" from a recorder file that is empty; the latter is
        // still passed to AddRecorderData. With several recorder items the last one counts.
        std::optional<std::string> record;
        for (const auto& item : options.items)
        {
            std::string kind, argument, text;
            if (!ParseItem(item, kind, argument, text))
                return 2;
            if (kind == "entry")
                entries.emplace_back(argument, text);
            else if (kind == "recorder")
                record = text;
            else
                return 2;
        }
        CRecorderContainer container;
        // Each step runs only when the one before it succeeded: Create, recorder data, extended
        // settings, Close. After a failure Close is not called, and the error text is read from
        // the container as the failed step left it.
        bool ok = container.Create(path, options.generator, options.created, entries);
        if (ok && record)
            ok = container.AddRecorderData(*record);
        if (ok && options.extended)
            ok = container.WriteExtendedSettings(options.settings);
        rc = ok && container.Close() ? 0 : 1;
        report.AddText("error", container.GetErrorText());
    }
    if (rc != 2)
    {
        report.Print(rc == 0, messages);
        printed = true;
    }
    return rc;
}

} // namespace

// The presenter is created ahead of Run and outlives the containers made there; Run hands it to
// the report when it prints. The usage hint goes to stderr, which keeps stdout free for the JSON
// object.
int main(int argc, char** argv)
{
    CRecordingMessagePresenter messages;
    CJsonReport report;
    bool printed = false;
    const int rc = Run(argc, argv, report, messages, printed);
    if (rc == 2 && !printed)
        std::cerr << "usage: see the head of container_cli.cpp\n";
    return rc;
}
