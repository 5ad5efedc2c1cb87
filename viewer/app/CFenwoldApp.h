#pragma once

// The application of the recorder viewer Sablon: the start-up in its fixed order (locale, program
// folder, branding, language, command line, main window, preferences), the on/off states of the
// view commands, the commands routed to the data manager and the preference record with their
// enabled and checked states, the file given on the command line opened once the program is idle,
// the recent files, and at exit the preferences saved and a language of the command line taken
// back. It writes the three option values from its command line that the recorder decoder reads.
// No window: the main frame implements CViewerFrame and is made by the caller during start-up.

#include "app/CLanguageDllManager.h"
#include "viewer/CChannelFilters.h"
#include "viewer/COemBranding.h"
#include "viewer/CPreferences.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDatenVerwaltung;

// What the application asks of its main frame.
class CViewerFrame
{
public:
    virtual ~CViewerFrame() = default;
    virtual bool IsTimeSliderShown() const = 0;
    virtual void ToggleTimeSlider() = 0;
    // The slider counts as hidden and the data manager leaves its time-slider mode.
    virtual void ResetTimeSliderState() = 0;
    virtual void Print(bool preview) = 0;
    virtual void ShowAboutBox() = 0;
    // Asks the data manager and closes the window when it may.
    virtual void CloseFrame() = 0;
    virtual void RecentFilesChanged() {}

protected:
    CViewerFrame() = default;
    CViewerFrame(const CViewerFrame&) = default;
    CViewerFrame& operator=(const CViewerFrame&) = default;
};

class CFenwoldApp
{
public:
    // The user hive's key of the viewer: the language, the decoder's option values, the recent
    // files and the window placement below it.
    static constexpr const char* SETTINGS_KEY = "Software\\Vok\\Fenwold\\Tracent\\Settings";
    static constexpr const char* RECENT_KEY = "Software\\Vok\\Fenwold\\Tracent\\Recent File List";
    static constexpr const char* PLACEMENT_KEY = "Software\\Vok\\Fenwold\\Tracent\\Mainwinow";
    static constexpr const char* PRODUCT_NAME = "Tracent"; // names the language libraries
    static constexpr const char* RELEASED_MARKER = "ReleasedInstallation";
    static constexpr std::size_t RECENT_FILES = 9;

    struct dt_command_state
    {
        bool enabled = true;
        bool checked = false;
    };

    // The program file's folder holds the language, OEM and reader libraries and the help files,
    // and the language libraries carry the program's version; the manager is the program's one
    // data manager (a test brings its own).
    explicit CFenwoldApp(std::filesystem::path programFile, CDatenVerwaltung* manager = nullptr);
    CFenwoldApp(const CFenwoldApp&) = delete;
    CFenwoldApp& operator=(const CFenwoldApp&) = delete;
    ~CFenwoldApp();

    // The start-up with the program's arguments (without its name); createFrame makes and shows
    // the main frame and returns null when it could not. False when start-up ends there.
    bool InitInstance(const std::vector<std::string>& arguments,
                      const std::function<CViewerFrame*()>& createFrame);
    // Takes back a language of the command line, saves the preferences and the recent files; 0.
    int ExitInstance();
    // Opens the pending file of the command line once; true when it did.
    bool OnIdle();
    // A recent file or a file handed over by the desktop.
    bool OpenDocumentFile(const std::string& path);

    // Clears the decoder's three option values, then reads the options of the command-line text.
    void ParseViewerCommandLine(const std::string& commandLine);
    static void WritePluginOption(const std::string& name, const std::string& value);

    void AddFileToRecentList(const std::string& path);
    void ResetViewToggles();
    void HideTimeSlider();
    CLanguageDllManager* GetLanguageManager() { return m_LanguageManager.get(); }
    void ClearLanguageFromCommandLine() { m_LanguageFromCommandLine = false; }

    dt_command_state GetCommandState(std::uint32_t id) const;
    void OnCommand(std::uint32_t id);

    // The help file of the language, in the program folder.
    std::filesystem::path GetHelpFile() const;
    void ShowHelp() const;

    const std::vector<std::string>& GetRecentFiles() const { return m_RecentFiles; }
    const std::string& GetPendingFile() const { return m_PendingFile; }
    CPreferences& GetPreferences() { return m_Preferences; }
    COemBranding& GetBranding() { return m_Branding; }
    CDatenVerwaltung& Manager() const { return *m_Manager; }
    const std::filesystem::path& GetProgramFolder() const { return m_ProgramFolder; }
    bool IsReleasedInstallation() const { return m_ReleasedInstallation; }
    bool IsLanguageFromCommandLine() const { return m_LanguageFromCommandLine; }
    CViewerFrame* GetFrame() const { return m_Frame; }
    void SetFrame(CViewerFrame* frame) { m_Frame = frame; }

private:
    void LoadRecentFiles();
    void SaveRecentFiles() const;
    void Toggle(int& toggle);

    std::filesystem::path m_ProgramFile;
    std::filesystem::path m_ProgramFolder;
    CDatenVerwaltung* m_Manager;
    CPreferences m_Preferences;
    CChannelFilters m_Filters;
    COemBranding m_Branding;
    std::unique_ptr<CLanguageDllManager> m_LanguageManager;
    CViewerFrame* m_Frame = nullptr;
    int m_AdjustXAxis = 0;
    int m_AxisStretching = 0;
    int m_TimeAxis = 0;
    int m_SamplePoints = 0;
    int m_MeasuredValues = 0;
    int m_Grid = 0;
    std::string m_PendingFile;
    std::string m_FilterExtension;
    bool m_ReleasedInstallation = false;
    std::string m_StoredLanguage; // the stored code before the command line's
    bool m_LanguageFromCommandLine = false;
    std::vector<std::string> m_RecentFiles;
};
