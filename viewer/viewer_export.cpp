// Writes an export of a recording without a window, as the viewer's export commands do:
//
//   viewer_export RECORDING --ascii FILE|--look FILE|--comtrade1997 FILE.cfg|--comtrade2013 FILE.cff
//                 [--channels NAME,...]
//
// The recording is opened as the viewer opens it, with the viewer's default preferences (a view
// settings file beside it is applied), through the reader plug-ins of this program's folder. The
// channels are those named (by their names in the channel list, comma separated), else those of
// the displayed rows, else all. Messages go to the standard error output.
// Exit code 0 when the file was written, 1 when the recording did not open, 2 on a usage error
// (also for a channel name the recording does not have), 3 when the file was not written.

#include "viewer/CDatenVerwaltung.h"
#include "viewer/CViewerDialogs.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace
{

enum class ExportKind
{
    none,
    ascii,
    look,
    comtrade1997,
    comtrade2013,
};

struct dt_arguments
{
    std::string recording;
    ExportKind kind = ExportKind::none;
    std::string target;
    bool channelsGiven = false;
    std::vector<std::string> channels;
};

void PrintUsage()
{
    std::fputs("usage: viewer_export RECORDING --ascii FILE|--look FILE|--comtrade1997 FILE.cfg|"
               "--comtrade2013 FILE.cff [--channels NAME,...]\n",
               stderr);
}

std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size())
    {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        if (end > start)
            names.push_back(list.substr(start, end - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return names;
}

bool ParseArguments(int argc, char** argv, dt_arguments& arguments)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        ExportKind kind = ExportKind::none;
        if (argument == "--ascii")
            kind = ExportKind::ascii;
        else if (argument == "--look")
            kind = ExportKind::look;
        else if (argument == "--comtrade1997")
            kind = ExportKind::comtrade1997;
        else if (argument == "--comtrade2013")
            kind = ExportKind::comtrade2013;
        if (kind != ExportKind::none)
        {
            if (arguments.kind != ExportKind::none || i + 1 >= argc || argv[i + 1][0] == '\0')
                return false;
            arguments.kind = kind;
            arguments.target = argv[++i];
        }
        else if (argument == "--channels")
        {
            if (arguments.channelsGiven || i + 1 >= argc)
                return false;
            arguments.channelsGiven = true;
            arguments.channels = SplitNames(argv[++i]);
            if (arguments.channels.empty())
                return false;
        }
        else if (argument.size() > 1 && argument[0] == '-')
            return false;
        else if (arguments.recording.empty() && !argument.empty())
            arguments.recording = argument;
        else
            return false;
    }
    return !arguments.recording.empty() && arguments.kind != ExportKind::none;
}

// The export dialog answered by the command line: its file and its channel choice.
class CCommandLineDialogs : public CViewerDialogs
{
public:
    explicit CCommandLineDialogs(const dt_arguments& arguments) : m_Arguments(arguments) {}

    bool RunExportDialog(dt_export_dialog& dialog) override
    {
        dialog.fileName = m_Arguments.target;
        dialog.chosenStates.assign(dialog.names.size(), 0);
        if (m_Arguments.channelsGiven)
        {
            const std::set<std::string> wanted(m_Arguments.channels.begin(), m_Arguments.channels.end());
            for (std::size_t i = 0; i < dialog.names.size(); ++i)
                dialog.chosenStates[i] = wanted.count(dialog.names[i]) != 0 ? 1 : 0;
            return true;
        }
        bool anyPreset = false;
        for (const int state : dialog.presetStates)
            anyPreset = anyPreset || state != 0;
        for (std::size_t i = 0; i < dialog.names.size(); ++i)
            dialog.chosenStates[i] =
                !anyPreset || (i < dialog.presetStates.size() && dialog.presetStates[i] != 0);
        return true;
    }

private:
    const dt_arguments& m_Arguments;
};

} // namespace

int main(int argc, char** argv)
{
    dt_arguments arguments;
    if (!ParseArguments(argc, argv, arguments))
    {
        PrintUsage();
        return 2;
    }
    CDatenVerwaltung manager;
    CCommandLineDialogs dialogs(arguments);
    manager.SetDialogs(&dialogs);
    manager.SetCommandLine(std::vector<std::string>{arguments.recording});
    if (!manager.OpenRecorderFile(arguments.recording) || !manager.IsFileLoaded())
    {
        std::fprintf(stderr, "viewer_export: %s was not opened\n", arguments.recording.c_str());
        return 1;
    }
    if (arguments.channelsGiven)
    {
        std::set<std::string> known;
        const std::vector<CChannelBase*>& channels = manager.GetAllChannels();
        for (std::size_t i = 1; i < channels.size(); ++i)
            known.insert(channels[i]->GetName());
        for (const std::string& name : arguments.channels)
        {
            if (known.count(name) == 0)
            {
                std::fprintf(stderr, "viewer_export: the recording has no channel \"%s\"\n", name.c_str());
                return 2;
            }
        }
    }
    bool written = false;
    switch (arguments.kind)
    {
    case ExportKind::ascii:
        written = manager.ExportAscii();
        break;
    case ExportKind::look:
        written = manager.ExportLook();
        break;
    case ExportKind::comtrade1997:
        written = manager.ExportComtrade(false);
        break;
    case ExportKind::comtrade2013:
        written = manager.ExportComtrade(true);
        break;
    case ExportKind::none:
        break;
    }
    manager.SetDialogs(nullptr);
    return written ? 0 : 3;
}
