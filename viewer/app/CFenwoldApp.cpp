/*
 * Runs the viewer application: start, idle work, menu commands, the list of recent files and exit.
 * InitInstance connects the shared data manager with the application's preferences and filters,
 * settles the language, creates the frame and then loads the preferences. Afterwards OnCommand
 * turns command numbers into calls of the manager or the frame, after asking GetCommandState
 * whether the command is enabled. Several view switches exist both as a member here and in the
 * manager, and some in the preferences as well, so a change has to reach each copy. ExitInstance
 * writes back what is to last.
 */
#include "viewer/app/CFenwoldApp.h"

#include "app/CCmdLineParser.h"
#include "app/CSiblingPrograms.h"
#include "app/LanguageTable.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/RegistryHive.h"
#include "platform/Resources.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/app/ViewerCommands.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <system_error>

using namespace Viewer;
using namespace ViewerCommand;

namespace
{

// Options handed to the decoder plug-in through the settings key. Each start empties them first,
// so a value from an earlier run does not carry over.
constexpr const char* PLUGIN_OPTIONS[] = {"SCALE_TMP", "RESERVE_TMP", "FULL_NAME_TMP"};

// A language code of the table in its table form; empty for any other text.
std::string TableCode(const std::string& code)
{
    // Only texts of three characters are looked up. The result is the table's own spelling, not
    // the caller's.
    const dt_language* language = code.size() == 3 ? FindLanguageByCode(code) : nullptr;
    return language != nullptr ? language->code : std::string();
}

} // namespace

// Without a manager the shared one is used. The folder is taken from m_ProgramFile, not from the
// moved parameter, so m_ProgramFile must be declared before m_ProgramFolder.
CFenwoldApp::CFenwoldApp(std::filesystem::path programFile, CDatenVerwaltung* manager)
    : m_ProgramFile(std::move(programFile)), m_ProgramFolder(m_ProgramFile.parent_path()),
      m_Manager(manager != nullptr ? manager : GetDatenVerwaltung())
{
}

CFenwoldApp::~CFenwoldApp()
{
    // The manager outlives the application's preference record.
    m_Manager->SetPreferences(nullptr);
    // The filter engine is a member too, so its pointer is withdrawn as well.
    m_Manager->SetFilterEngine(nullptr);
}

// The order of the steps matters: the stored language comes first, the command line may replace
// it, and only then is the language library selected. Returns false when no frame results, before
// the preferences are loaded.
bool CFenwoldApp::InitInstance(const std::vector<std::string>& arguments,
                               const std::function<CViewerFrame*()>& createFrame)
{
    // The manager keeps working with these members, which are filled further down.
    m_Manager->SetPreferences(&m_Preferences);
    m_Manager->SetFilterEngine(&m_Filters);
    m_Manager->SetProgramFolder(m_ProgramFolder);
    // Times and texts follow the user's locale; numbers keep their decimal point, for the files
    // the viewer writes and the texts it reads back.
    std::setlocale(LC_ALL, "");
    // Has to follow the call for LC_ALL, which would otherwise set the number format of the user's
    // locale again.
    std::setlocale(LC_NUMERIC, "C");

    // With an error code exists does not throw; a folder that cannot be examined counts as not
    // released.
    std::error_code missing;
    m_ReleasedInstallation = std::filesystem::exists(m_ProgramFolder / RELEASED_MARKER, missing);
    m_Branding.Load(m_ProgramFolder, m_ReleasedInstallation);
    m_Manager->SetBranding(m_Branding.GetBranding());

    m_LanguageManager = std::make_unique<CLanguageDllManager>(PRODUCT_NAME, SETTINGS_KEY, m_ProgramFile);
    // Read before a language is selected, because ExitInstance puts this value back after a run
    // with a language from the command line.
    m_StoredLanguage = m_LanguageManager->GetStoredLanguage();
    if (const std::string code = TableCode(m_StoredLanguage); !code.empty())
        m_Manager->SetLanguage(code);

    m_Manager->SetCommandLine(arguments);
    ParseViewerCommandLine(CDatenVerwaltung::CommandLineText(arguments));

    // If the language cannot be selected, the manager falls back to English, so that its language
    // matches the texts in use.
    if (m_LanguageManager->SelectLanguageByCode(m_Manager->GetLanguage()))
        m_Branding.SetSavedResources(m_LanguageManager->GetModule());
    else
        m_Manager->SetLanguage("ENG");

    // Clears the time axis switch among others, so it has to come before the stored value is taken
    // over below.
    ResetViewToggles();
    LoadRecentFiles();

    // An empty createFrame counts like one that returns null.
    m_Frame = createFrame ? createFrame() : nullptr;
    if (m_Frame == nullptr)
        return false;

    m_Preferences.Load();
    // Set after Load, so that the manager's initial width is the one that holds.
    m_Preferences.SetChannelWidth(m_Manager->GetInitialCurveWidth());
    // Each switch is reduced to 0 or 1 and passed on to the manager, so both start out equal.
    m_MeasuredValues = m_Preferences.GetMeasuredValues() ? 1 : 0;
    m_Manager->SetMeasuredValues(m_MeasuredValues != 0);
    m_AdjustXAxis = m_Preferences.GetAdjustXAxis() ? 1 : 0;
    m_Manager->SetAdjustXAxis(m_AdjustXAxis != 0);
    m_TimeAxis = m_Preferences.GetTimeAxis() ? 1 : 0;
    m_Manager->SetTimeAxis(m_TimeAxis != 0);
    m_FilterExtension = m_Preferences.GetFilterExtension();
    m_Manager->SetLastExtension(m_FilterExtension);
    LOG_INFO << "Sablon started in " << m_ProgramFolder.string() << " with the language "
             << m_Manager->GetLanguage();
    return true;
}

// Undoes a language meant for this run, then collects the last extension from the manager before
// the preferences are saved.
int CFenwoldApp::ExitInstance()
{
    if (m_LanguageManager)
    {
        // A language of the command line is for this run only.
        if (m_LanguageFromCommandLine)
        {
            CRegistryChanges changes;
            changes.CreateKey(m_LanguageManager->GetKeyPath());
            changes.SetString(m_LanguageManager->GetKeyPath(), "Language", m_StoredLanguage);
            CRegistryHive::User().Commit(changes);
        }
        // Released only after its key path has been used above.
        m_LanguageManager.reset();
    }
    m_FilterExtension = m_Manager->GetLastExtension();
    m_Preferences.SetFilterExtension(m_FilterExtension);
    m_Preferences.Save();
    SaveRecentFiles();
    m_Frame = nullptr;
    return 0;
}

// Opens the file named on the command line, which had to wait until the frame existed. Returns
// true when there was a file to open, whether or not opening it succeeded.
bool CFenwoldApp::OnIdle()
{
    if (m_PendingFile.empty())
        return false;
    const std::string path = std::move(m_PendingFile);
    // A moved-from string has no specified content, so it is cleared explicitly. This happens
    // before the file is opened, so an idle call during the opening finds nothing pending.
    m_PendingFile.clear();
    m_Manager->OpenRecorderFile(path);
    return true;
}

bool CFenwoldApp::OpenDocumentFile(const std::string& path)
{
    // The slider is hidden and the offer to freeze a changed workspace is made before the manager
    // opens the next recording.
    HideTimeSlider();
    if (m_Manager->IsWorkspaceChanged())
        m_Manager->OfferFreezeView();
    return m_Manager->OpenRecorderFile(path);
}

void CFenwoldApp::WritePluginOption(const std::string& name, const std::string& value)
{
    // Each option is a commit of its own. A failure is logged and not reported to the caller.
    CRegistryChanges changes;
    changes.CreateKey(SETTINGS_KEY);
    changes.SetString(SETTINGS_KEY, name, value);
    // The decoder reads what it finds; a value that could not be written is as good as empty.
    std::string error;
    if (!CRegistryHive::User().Commit(changes, &error))
    {
        LOG_WARNING << "the option " << name << " for the decoder was not written: " << error;
    }
}

// Empties the decoder options even when there is no command line, then takes the file, the
// language and the options given. The file is only remembered here; OnIdle opens it.
void CFenwoldApp::ParseViewerCommandLine(const std::string& commandLine)
{
    for (const char* name : PLUGIN_OPTIONS)
        WritePluginOption(name, "");
    if (commandLine.empty())
        return;
    CCmdLineParser parser;
    parser.Parse(commandLine);
    if (parser.HasKey("file"))
        m_PendingFile = parser.GetValue("file");
    if (parser.HasKey("language"))
    {
        // Only a code of the language table names a library or a help file.
        const std::string code = TableCode(parser.GetValue("language"));
        // An unknown code leaves the language set earlier in place and does not mark the run as
        // one with its own language.
        if (code.empty())
        {
            LOG_WARNING << "the language \"" << parser.GetValue("language")
                        << "\" of the command line is not known";
        }
        else
        {
            m_LanguageFromCommandLine = true;
            m_Manager->SetLanguage(code);
        }
    }
    // Pairs the key on the command line with the name under which the value is written.
    const std::pair<const char*, const char*> options[] = {
        {"reserve", "RESERVE_TMP"}, {"scale", "SCALE_TMP"}, {"fullname", "FULL_NAME_TMP"}};
    for (const auto& [key, name] : options)
        if (parser.HasKey(key))
            WritePluginOption(name, parser.GetValue(key));
}

void CFenwoldApp::AddFileToRecentList(const std::string& path)
{
    // Removing the path first keeps it from appearing twice: with A, B, C in the list, adding C
    // gives C, A, B. The comparison is by exact text, so two spellings of one path count as two
    // files.
    std::erase(m_RecentFiles, path);
    m_RecentFiles.insert(m_RecentFiles.begin(), path);
    if (m_RecentFiles.size() > RECENT_FILES)
        m_RecentFiles.resize(RECENT_FILES);
    SaveRecentFiles();
    if (m_Frame != nullptr)
        m_Frame->RecentFilesChanged();
    ResetViewToggles();
}

void CFenwoldApp::LoadRecentFiles()
{
    m_RecentFiles.clear();
    const CRegistryTree tree = CRegistryHive::User().Read();
    for (std::size_t i = 1; i <= RECENT_FILES; ++i)
    {
        // Missing, empty or differently typed entries are skipped and the rest close up: with only
        // File1 and File3 filled, the list has two files.
        const dt_registry_value* value = tree.FindValue(RECENT_KEY, "File" + std::to_string(i));
        if (value != nullptr && value->type == RegistryType::string && !value->text.empty())
            m_RecentFiles.push_back(value->text);
    }
}

void CFenwoldApp::SaveRecentFiles() const
{
    CRegistryChanges changes;
    changes.CreateKey(RECENT_KEY);
    // Every slot is written, the unused ones as empty text, so that entries of a longer earlier
    // list do not come back at the next start.
    for (std::size_t i = 1; i <= RECENT_FILES; ++i)
        changes.SetString(RECENT_KEY, "File" + std::to_string(i),
                          i <= m_RecentFiles.size() ? m_RecentFiles[i - 1] : std::string());
    std::string error;
    if (!CRegistryHive::User().Commit(changes, &error))
    {
        LOG_WARNING << "the recent files were not saved: " << error;
    }
}

void CFenwoldApp::ResetViewToggles()
{
    if (m_Frame != nullptr)
        m_Frame->ResetTimeSliderState();
    // The switches here and in the manager are cleared together; the preferences are left alone.
    m_Grid = m_SamplePoints = m_TimeAxis = m_AxisStretching = 0;
    m_Manager->SetGrid(false);
    m_Manager->SetSamplePoints(false);
    m_Manager->SetTimeAxis(false);
    m_Manager->SetAxisStretching(false);
}

void CFenwoldApp::HideTimeSlider()
{
    // Asks first, because toggling a hidden slider would show it.
    if (m_Frame != nullptr && m_Frame->IsTimeSliderShown())
        m_Frame->ToggleTimeSlider();
}

void CFenwoldApp::Toggle(int& toggle)
{
    toggle = toggle != 0 ? 0 : 1;
}

// Gives for a command whether it is enabled and whether it carries a check mark, in that order. It
// changes nothing, and OnCommand relies on the first value.
CFenwoldApp::dt_command_state CFenwoldApp::GetCommandState(std::uint32_t id) const
{
    const CDatenVerwaltung& manager = *m_Manager;
    const bool rows = manager.IsFileDisplayed();
    switch (id)
    {
    case FREEZE_VIEW:
    case PRINT:
    case PRINT_PREVIEW:
    case ORIGINAL_SIZE:
        return {rows, false};
    case EXPORT_ASCII:
    case EXPORT_LOOK:
    case EXPORT_COMTRADE_1997:
    case EXPORT_COMTRADE_2013:
        return {manager.CanExport(), false};
    case ADJUST_X_AXIS:
        return {true, m_AdjustXAxis != 0};
    case MEASURED_VALUES:
        return {true, m_MeasuredValues != 0};
    case TIME_AXIS:
        return {true, m_TimeAxis != 0};
    case DIGITAL_CHANNELS:
        return {true, m_Manager->GetDigitalOffset()};
    case SAMPLE_POINTS:
        return {true, m_SamplePoints != 0};
    case GRID:
        return {true, m_Grid != 0};
    case TIME_SLIDER:
        return {rows, rows && m_Frame != nullptr && m_Frame->IsTimeSliderShown()};
    case ZOOM_IN:
        return {rows && manager.CanZoomIn(), false};
    case ZOOM_OUT:
        return {manager.CanZoomOut(), false};
    case AXIS_STRETCHING:
        return {rows, rows && m_AxisStretching != 0};
    // Available only while axis stretching is switched on.
    case STRETCH_TIME_AXIS:
        return {m_AxisStretching != 0, false};
    default:
        // With two recent files, RECENT_FIRST + 1 is enabled and RECENT_FIRST + 2 is not. Any
        // other unlisted number counts as enabled, but OnCommand does nothing for it.
        if (id >= RECENT_FIRST && id <= RECENT_LAST)
            return {id - RECENT_FIRST < m_RecentFiles.size(), false};
        return {true, false};
    }
}

void CFenwoldApp::OnCommand(std::uint32_t id)
{
    // A disabled command is dropped here, so the cases below need not repeat the conditions of
    // GetCommandState.
    if (!GetCommandState(id).enabled)
        return;
    CDatenVerwaltung& manager = *m_Manager;
    switch (id)
    {
    case OPEN:
        manager.ShowOpenDialog();
        break;
    case FREEZE_VIEW:
        manager.SaveViewSettings();
        break;
    case EXPORT_ASCII:
        manager.ExportAscii();
        break;
    case EXPORT_LOOK:
        manager.ExportLook();
        break;
    case EXPORT_COMTRADE_1997:
        manager.ExportComtrade(false);
        // The argument selects the edition: false for 1997, true for 2013.
        break;
    case EXPORT_COMTRADE_2013:
        manager.ExportComtrade(true);
        break;
    case PRINT:
    case PRINT_PREVIEW:
        if (m_Frame != nullptr)
            m_Frame->Print(id == PRINT_PREVIEW);
        break;
    case ADJUST_X_AXIS:
        // The switch is flipped first; the preferences and the manager then get the same new
        // value.
        Toggle(m_AdjustXAxis);
        m_Preferences.SetAdjustXAxis(m_AdjustXAxis != 0);
        manager.SetAdjustXAxis(m_AdjustXAxis != 0);
        break;
    case MEASURED_VALUES:
        Toggle(m_MeasuredValues);
        m_Preferences.SetMeasuredValues(m_MeasuredValues != 0);
        manager.SetMeasuredValues(m_MeasuredValues != 0);
        break;
    case TIME_AXIS:
        Toggle(m_TimeAxis);
        m_Preferences.SetTimeAxis(m_TimeAxis != 0);
        manager.SetTimeAxis(m_TimeAxis != 0);
        break;
    case DIGITAL_CHANNELS:
        // This switch has no member here; its state is held by the manager alone.
        manager.SetDigitalOffset(!manager.GetDigitalOffset());
        break;
    case SAMPLE_POINTS:
        // Sample points and grid go to the manager but not to the preferences, so they start
        // switched off in the next run.
        Toggle(m_SamplePoints);
        manager.SetSamplePoints(m_SamplePoints != 0);
        break;
    case GRID:
        Toggle(m_Grid);
        manager.SetGrid(m_Grid != 0);
        break;
    case TIME_SLIDER:
        if (m_Frame != nullptr)
            m_Frame->ToggleTimeSlider();
        break;
    case ORIGINAL_SIZE:
        manager.OriginalSize();
        break;
    case ZOOM_IN:
        manager.ZoomIn();
        break;
    case ZOOM_OUT:
        manager.ZoomOut();
        break;
    case AXIS_STRETCHING:
        Toggle(m_AxisStretching);
        manager.SetAxisStretching(m_AxisStretching != 0);
        break;
    case STRETCH_TIME_AXIS:
        manager.StretchTimeAxis();
        break;
    case EDIT_PREFERENCES:
        manager.EditPreferences();
        break;
    case HELP:
        ShowHelp();
        break;
    case ABOUT:
        if (m_Frame != nullptr)
            m_Frame->ShowAboutBox();
        break;
    case EXIT:
        if (m_Frame != nullptr)
            m_Frame->CloseFrame();
        break;
    default:
        if (id >= RECENT_FIRST && id - RECENT_FIRST < m_RecentFiles.size())
            OpenDocumentFile(m_RecentFiles[id - RECENT_FIRST]);
        break;
    }
}

std::filesystem::path CFenwoldApp::GetHelpFile() const
{
    // A language outside the table gives an empty code, for which the English help is named.
    std::string code = TableCode(m_Manager->GetLanguage());
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return CLanguageDllManager::GetHelpFile(m_ProgramFolder / "Sablon.CHM", code.empty() ? "eng" : code);
}

void CFenwoldApp::ShowHelp() const
{
    const std::filesystem::path file = GetHelpFile();
    std::error_code ignored;
    // The message appears when the file is missing, cannot be examined or could not be opened; the
    // second test runs only if the first succeeds.
    if (std::filesystem::exists(file, ignored) && CSiblingPrograms().OpenFolderInExplorer(file))
        return;
    ShowMessage(ViewerText::Fill(LoadString(IDS_HELP_MISSING), {file.string()}), MessageButtons::ok,
                MessageIcon::information);
}
