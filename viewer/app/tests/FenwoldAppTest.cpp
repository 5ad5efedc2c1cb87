// The viewer's application without windows: start-up and command line, the decoder's option
// values, the language, the view toggles and command states, the help file and the exit.
#include "PluginFolder.h"
#include "TestRecording.h"

#include "app/CSiblingPrograms.h"
#include "platform/ProgramPaths.h"
#include "platform/RegistryHive.h"
#include "platform/Resources.h"
#include "tests/support/CRecordingMessagePresenter.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/CViewerViews.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/app/CFenwoldApp.h"
#include "viewer/app/ViewerCommands.h"

#include <gtest/gtest.h>

namespace
{

using namespace ViewerCommand;

// The frame, and the views as far as they pass the data manager's calls on to the application.
class CFakeFrame : public CViewerFrame, public CViewerViews
{
public:
    // Set by Start for each new application; the three callbacks at the end of this class
    // dereference it without a check.
    CFenwoldApp* app = nullptr;
    bool shown = false;
    int resets = 0;
    int prints = 0;

    bool IsTimeSliderShown() const override { return shown; }
    void ToggleTimeSlider() override { shown = !shown; }
    void ResetTimeSliderState() override
    {
        shown = false;
        ++resets;
    }
    void Print(bool) override { ++prints; }
    void ShowAboutBox() override {}
    void CloseFrame() override {}
    void ResetViewToggles() override { app->ResetViewToggles(); }
    void AddFileToRecentList(const std::string& path) override { app->AddFileToRecentList(path); }
    void HideTimeSlider() override { app->HideTimeSlider(); }
};

// Gives each test its own settings folders and an almost empty program folder "bin". Language and
// OEM libraries, help files and the release marker are there only when a test puts them in.
class FenwoldAppTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Redirected before an application or the registry hive is used, so the tests read and
        // write settings below their temporary folder instead of those of the user who runs them.
        m_Environment.Set("XDG_CONFIG_HOME", Path("config").string());
        m_Environment.Set("XDG_STATE_HOME", Path("state").string());
        std::filesystem::create_directories(Path("bin"));
        m_Program = Path("bin") / "Sablon";
        // The link gives the application a program file that exists under the name Sablon, and
        // makes "bin" the folder where it looks for its libraries.
        std::filesystem::create_symlink(ProgramFile(), m_Program);
        m_Manager = std::make_unique<CDatenVerwaltung>();
    }
    void TearDown() override
    {
        // The application keeps a plain pointer to the manager, so it has to go first. The
        // resource module is then reset, so a language library chosen by one test does not carry
        // over to the next.
        m_App.reset();
        m_Manager.reset();
        SetResourceModule(nullptr);
        TempFolderTest::TearDown();
    }
    void Library(const char* file)
    {
        // copy_file throws when the target already exists, so a test copies each library once,
        // even if it starts the application several times.
        std::filesystem::copy_file(file, Path("bin") / std::filesystem::path(file).filename());
    }
    bool Start(const std::vector<std::string>& arguments = {})
    {
        // A second call acts as a restart: the application is new, while the manager, the frame
        // and the stored settings stay. The new object is built before the assignment destroys the
        // old one, so references taken from the old application end here.
        m_App = std::make_unique<CFenwoldApp>(m_Program, m_Manager.get());
        m_Frame.app = m_App.get();
        // The frame knows the application and the manager knows its views before InitInstance
        // runs, so a callback during start-up finds both in place.
        m_Manager->SetViews(&m_Frame);
        return m_App->InitInstance(arguments, [this] { return &m_Frame; });
    }
    static std::string UserValue(const std::string& name)
    {
        const CRegistryTree tree = CRegistryHive::User().Read();
        const dt_registry_value* value = tree.FindValue(CFenwoldApp::SETTINGS_KEY, name);
        return value != nullptr ? value->text : "<none>";
    }
    static void StoreLanguage(const std::string& code)
    {
        CRegistryChanges changes;
        changes.CreateKey(CFenwoldApp::SETTINGS_KEY);
        changes.SetString(CFenwoldApp::SETTINGS_KEY, "Language", code);
        // A failed ASSERT leaves only this function; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(CRegistryHive::User().Commit(changes));
    }
    // The arguments come from the function the sibling programs use to start the viewer, so the
    // tests cover the format both sides must agree on.
    static std::vector<std::string> Arguments(const std::string& file, const std::string& language)
    {
        CSiblingPrograms::dt_options options;
        options.language = language;
        return CSiblingPrograms::ViewerArguments(file, options);
    }

    // Declared first and therefore destroyed last, after the manager and the application that work
    // under these variables.
    CScopedEnvironment m_Environment;
    CRecordingMessagePresenter m_Messages;
    std::filesystem::path m_Program;
    CFakeFrame m_Frame;
    std::unique_ptr<CDatenVerwaltung> m_Manager;
    std::unique_ptr<CFenwoldApp> m_App;
};

TEST_F(FenwoldAppTest, EveryStartClearsTheDecodersOptionsAndTakesOnlyItsOwn)
{
    // Plays the part of a value left by an earlier run, which the next start must empty although
    // its command line does not mention it.
    CFenwoldApp::WritePluginOption("SCALE_TMP", "left over");
    ASSERT_TRUE(Start({"/reserve:x"}));
    EXPECT_EQ(UserValue("RESERVE_TMP"), "x");
    EXPECT_EQ(UserValue("SCALE_TMP"), "");
    EXPECT_EQ(UserValue("FULL_NAME_TMP"), "");
    EXPECT_TRUE(m_App->GetPendingFile().empty());
    EXPECT_FALSE(m_App->OnIdle());
    m_App->ExitInstance();

    // An option may begin with "-" as well as "/", the case of its name does not matter, and its
    // value keeps its spaces: "-Scale:2 x" stores "2 x". The "x" of the first start is gone from
    // RESERVE_TMP afterwards.
    ASSERT_TRUE(Start({"-Scale:2 x", "-FULLNAME:relay one"}));
    EXPECT_EQ(UserValue("SCALE_TMP"), "2 x");
    EXPECT_EQ(UserValue("FULL_NAME_TMP"), "relay one");
    EXPECT_EQ(UserValue("RESERVE_TMP"), "");
    m_App->ExitInstance();
}

TEST_F(FenwoldAppTest, QuarrowsEmptyFileOpensNothingAndAGivenFileOpensAtIdle)
{
    ASSERT_TRUE(Start(Arguments("", "eng")));
    EXPECT_TRUE(m_App->GetPendingFile().empty());
    EXPECT_FALSE(m_App->OnIdle());
    // The code was passed in small letters and comes out in the capitals of the language table.
    EXPECT_EQ(m_Manager->GetLanguage(), "ENG");
    m_App->ExitInstance();

    // A missing file is told once, at the first idle time, and not tried again.
    ASSERT_TRUE(Start(Arguments(Path("gone.KsnDr").string(), "eng")));
    EXPECT_EQ(m_App->GetPendingFile(), Path("gone.KsnDr").string());
    // Start-up only remembers the path. Nothing has been tried yet, so there is no message before
    // the first idle call.
    EXPECT_TRUE(m_Messages.Texts().empty());
    // True means that a pending file was taken up, not that it could be opened: this one does not
    // exist. The second call returns false because the path was cleared.
    EXPECT_TRUE(m_App->OnIdle());
    EXPECT_FALSE(m_App->OnIdle());
    EXPECT_TRUE(m_App->GetPendingFile().empty());
    m_App->ExitInstance();
}

TEST_F(FenwoldAppTest, ALanguageOfTheCommandLineHoldsForTheRunOnly)
{
    Library(VIEWER_LIBRARY_DEU);
    // FRA is the value to be restored: the run below uses DEU from the command line, and
    // ExitInstance must leave FRA in the settings.
    StoreLanguage("FRA");
    ASSERT_TRUE(Start(Arguments("", "deu")));
    EXPECT_EQ(m_Manager->GetLanguage(), "DEU");
    // The German text proves that the library itself was loaded, not just that its code was taken
    // over.
    EXPECT_EQ(LoadString(Viewer::IDS_MENU_FILE), "&Datei");
    EXPECT_TRUE(m_App->IsLanguageFromCommandLine());
    m_App->ExitInstance();
    EXPECT_EQ(UserValue("Language"), "FRA");

    // A language chosen on the language page stays.
    ASSERT_TRUE(Start(Arguments("", "deu")));
    // Clearing the mark is what lets the choice last. With it still set, ExitInstance would take
    // DEU back and restore FRA.
    m_App->ClearLanguageFromCommandLine();
    m_App->GetLanguageManager()->SelectLanguageByCode("DEU");
    m_App->ExitInstance();
    EXPECT_EQ(UserValue("Language"), "DEU");
}

TEST_F(FenwoldAppTest, OnlyCodesOfTheLanguageTableAreTaken)
{
    Library(VIEWER_LIBRARY_DEU);
    // The German library is present, so "DE" and "DEUT" show that neither a shortened nor a
    // lengthened code matches DEU. "../" shows that path characters never become part of a library
    // name.
    for (const char* stored : {"DE", "DEUT", "../"})
    {
        StoreLanguage(stored);
        ASSERT_TRUE(Start());
        EXPECT_EQ(m_Manager->GetLanguage(), "ENG") << stored;
        m_App->ExitInstance();
    }
    ASSERT_TRUE(Start({"/language:../x"}));
    EXPECT_EQ(m_Manager->GetLanguage(), "ENG");
    // A refused code leaves the mark unset, so ExitInstance has no language to take back.
    EXPECT_FALSE(m_App->IsLanguageFromCommandLine());
    // The expected names differ in case, "eng" here and "DEU" further down, which matters on a
    // file system that distinguishes case.
    EXPECT_EQ(m_App->GetHelpFile(), Path("bin") / "Sablon_L_eng.CHM");
    // No help file: a message names the one looked for.
    m_App->OnCommand(HELP);
    // Exactly one message since the test began, so the refused codes above fell back to English
    // silently.
    ASSERT_EQ(m_Messages.Texts().size(), 1U);
    EXPECT_NE(m_Messages.Texts()[0].find("Sablon_L_eng.CHM"), std::string::npos);
    m_App->ExitInstance();

    StoreLanguage("DEU");
    WriteFile(Path("bin") / "Sablon_L_DEU.CHM", "help");
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_Manager->GetLanguage(), "DEU");
    EXPECT_EQ(m_App->GetHelpFile(), Path("bin") / "Sablon_L_DEU.CHM");
    m_App->ExitInstance();
}

TEST_F(FenwoldAppTest, AFrameThatCannotBeMadeEndsTheStart)
{
    m_App = std::make_unique<CFenwoldApp>(m_Program, m_Manager.get());
    // Start always hands over a frame, so the application is made by hand here. Start-up ended
    // early, and the test therefore calls no ExitInstance.
    EXPECT_FALSE(m_App->InitInstance({}, [] { return nullptr; }));
}

TEST_F(FenwoldAppTest, TheOemLibraryBrandsTheViewer)
{
    // Without an OEM library the branding falls back to the product name.
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_App->GetBranding().GetApplicationName(), "Tracent");
    EXPECT_FALSE(m_App->GetBranding().IsOemInUse());
    m_App->ExitInstance();

    Library(VIEWER_LIBRARY_OEM);
    ASSERT_TRUE(Start());
    // This reference points into the current application and must not be used after the next
    // Start, which replaces it.
    const COemBranding& branding = m_App->GetBranding();
    EXPECT_TRUE(branding.IsOemInUse());
    EXPECT_EQ(branding.GetApplicationName(), "OxView");
    EXPECT_EQ(branding.GetProductFamily(), "");
    EXPECT_EQ(branding.GetBrandText(), "Oxwell Relays");
    // The start-up also passes the branding on to the data manager, which gets the OEM file
    // extension and the restriction from it.
    EXPECT_EQ(m_Manager->GetBranding().extensions[0], "OxDr");
    EXPECT_TRUE(m_Manager->GetBranding().restricted);
    EXPECT_FALSE(branding.GetIcon().empty());
    EXPECT_FALSE(branding.GetLogo().empty());
    m_App->ExitInstance();
    // A copy, because the logo is compared after the restart has destroyed the branding it comes
    // from.
    const std::vector<std::uint8_t> plain = branding.GetLogo();
    // The marker is an empty file: its presence in the program folder counts, not its content.
    WriteFile(Path("bin") / CFenwoldApp::RELEASED_MARKER, "");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_App->IsReleasedInstallation());
    EXPECT_NE(m_App->GetBranding().GetLogo(), plain);
    m_App->ExitInstance();
}

// Adds a reader library and a small recording, so that commands can be tested with and without
// displayed rows.
class CommandStateTest : public FenwoldAppTest
{
protected:
    // Call it after Start, since it opens the recording through m_App. It uses one analog channel
    // with 100 values, matching sampleCount, and index 0 below relies on that channel.
    void OpenRecording()
    {
        m_Plugins = std::make_unique<CPluginFolder>(Path("bin"));
        dt_test_recording recording;
        recording.sampleCount = 100;
        dt_test_analog analog;
        analog.name = "I L1";
        analog.values.assign(100, 1.0);
        recording.analog.push_back(analog);
        m_Plugins->Install(VIEWER_TEST_PLUGIN, "Trevalin.so", &recording);
        WriteFile(Path("a.KsnDr"), "recording");
        ASSERT_TRUE(m_App->OpenDocumentFile(Path("a.KsnDr").string()));
        // The view commands follow the displayed rows, so the channel is put into a row by hand.
        // The row gets a plain pointer; the channel stays with the manager.
        auto row = std::make_unique<ChannelView>();
        row->Add(m_Manager->GetAnalogChannels()[0].get());
        m_Manager->AddView(std::move(row));
    }
    void TearDown() override
    {
        // The manager may still hold objects that come from the reader library, so it and the
        // application go before the plug-in folder. The base class resets both again, which does
        // nothing on empty pointers.
        m_App.reset();
        m_Manager.reset();
        m_Plugins.reset();
        FenwoldAppTest::TearDown();
    }

    std::unique_ptr<CPluginFolder> m_Plugins;
};

TEST_F(CommandStateTest, CommandsFollowTheDisplayedRowsAndTheToggles)
{
    ASSERT_TRUE(Start());
    // Without a row there is nothing to print, zoom or export, and RECENT_FIRST is off because the
    // fresh settings hold no recent file.
    for (const std::uint32_t id :
         {FREEZE_VIEW, PRINT, PRINT_PREVIEW, ORIGINAL_SIZE, ZOOM_IN, ZOOM_OUT, AXIS_STRETCHING,
          STRETCH_TIME_AXIS, TIME_SLIDER, EXPORT_ASCII, RECENT_FIRST})
        EXPECT_FALSE(m_App->GetCommandState(id).enabled) << id;
    for (const std::uint32_t id : {OPEN, EDIT_PREFERENCES, ABOUT, GRID, TIME_AXIS, DIGITAL_CHANNELS})
        EXPECT_TRUE(m_App->GetCommandState(id).enabled) << id;
    // A disabled command does nothing.
    m_App->OnCommand(PRINT);
    EXPECT_EQ(m_Frame.prints, 0);

    OpenRecording();
    for (const std::uint32_t id : {FREEZE_VIEW, PRINT, ORIGINAL_SIZE, ZOOM_IN, AXIS_STRETCHING, TIME_SLIDER,
                                   EXPORT_ASCII, RECENT_FIRST})
        EXPECT_TRUE(m_App->GetCommandState(id).enabled) << id;
    // A displayed row is not enough for this command: it also needs AXIS_STRETCHING switched on,
    // as the next steps show.
    EXPECT_FALSE(m_App->GetCommandState(STRETCH_TIME_AXIS).enabled);
    m_App->OnCommand(AXIS_STRETCHING);
    EXPECT_TRUE(m_App->GetCommandState(AXIS_STRETCHING).checked);
    EXPECT_TRUE(m_App->GetCommandState(STRETCH_TIME_AXIS).enabled);
    m_App->OnCommand(ZOOM_IN);
    // ZOOM_OUT is tested only now, after a ZOOM_IN has given it something to go back from.
    EXPECT_TRUE(m_App->GetCommandState(ZOOM_OUT).enabled);
    m_App->OnCommand(DIGITAL_CHANNELS);
    EXPECT_TRUE(m_App->GetCommandState(DIGITAL_CHANNELS).checked);
    // The time slider's check mark comes from the frame, where ToggleTimeSlider flips shown; the
    // others are states of the application.
    for (const std::uint32_t id : {GRID, SAMPLE_POINTS, TIME_AXIS, TIME_SLIDER})
    {
        m_App->OnCommand(id);
        EXPECT_TRUE(m_App->GetCommandState(id).checked) << id;
    }
    EXPECT_EQ(m_App->GetRecentFiles(), std::vector<std::string>{Path("a.KsnDr").string()});

    // Opening again switches grid, sample points, time axis and stretching off and hides the slider.
    m_App->OnCommand(ADJUST_X_AXIS);
    // Opens a.KsnDr again through the recent list. ADJUST_X_AXIS was switched on just before to
    // show that it outlives the reset.
    m_App->OnCommand(RECENT_FIRST);
    for (const std::uint32_t id : {GRID, SAMPLE_POINTS, TIME_AXIS, AXIS_STRETCHING, TIME_SLIDER})
        EXPECT_FALSE(m_App->GetCommandState(id).checked) << id;
    EXPECT_TRUE(m_App->GetCommandState(ADJUST_X_AXIS).checked);
    m_App->ExitInstance();
}

TEST_F(CommandStateTest, TheTogglesOfThePreferencesSurviveARestart)
{
    ASSERT_TRUE(Start());
    m_App->OnCommand(MEASURED_VALUES);
    m_App->OnCommand(TIME_AXIS);
    m_Manager->SetLastExtension("ksnsr");
    // The toggles are written at exit and read by the next start. TIME_AXIS survives here because
    // no recording is opened in between.
    m_App->ExitInstance();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_App->GetCommandState(MEASURED_VALUES).checked);
    EXPECT_TRUE(m_App->GetCommandState(TIME_AXIS).checked);
    EXPECT_EQ(m_Manager->GetLastExtension(), "ksnsr");
    m_App->ExitInstance();
}

// No application is started, so the texts are the built-in English ones.
TEST(ViewerCommandsTest, ButtonTooltipsAreTheMenuTextsWithoutMarksShortcutsAndDots)
{
    EXPECT_EQ(ButtonTooltip(OPEN), "Open Existing Disturbance File");
    EXPECT_EQ(ButtonTooltip(PRINT), "Print");
    EXPECT_EQ(ButtonTooltip(AXIS_STRETCHING), "Axis stretching");
    EXPECT_EQ(ButtonTooltip(0), "");
    // An id without a table entry gives an empty tooltip, just like the separator 0.
    EXPECT_EQ(ButtonTooltip(12345), "");
    // The toolbar's commands in their order, every one with a menu text.
    std::vector<std::uint32_t> buttons;
    for (const std::uint32_t id : TOOLBAR)
        if (id != 0)
        {
            buttons.push_back(id);
            EXPECT_FALSE(ButtonTooltip(id).empty()) << id;
        }
    // TOOLBAR has 24 entries, 8 of them separators. A button added there changes this number.
    EXPECT_EQ(buttons.size(), 16U);
    EXPECT_EQ(buttons.front(), OPEN);
    EXPECT_EQ(buttons.back(), HELP);
}

} // namespace
