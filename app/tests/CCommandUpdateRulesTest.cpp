// The enable rules of the menu commands over the application's state.
#include "app/CCommandUpdateRules.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Reduces the full update to its enabled flag. A test that is about an item's text, check mark or
// removal calls GetUpdate itself.
bool Enabled(std::uint32_t id, const dt_command_state& state)
{
    return CCommandUpdateRules::GetUpdate(id, state).enabled;
}

// A loaded model of four sets that the windows show, with nothing special about it.
dt_command_state LoadedModel()
{
    // Every field not set here keeps its default. The tests rely on that: no set is selected,
    // nothing is modified and the document is not new until a test says so.
    dt_command_state state;
    state.modelLoaded = true;
    state.parameterSets = 4;
    return state;
}

TEST(CommandUpdateRules, WithoutParameterDataTheCommandsThatNeedAModelAreDisabled)
{
    // A default state stands for a program just started, with no model and no link. The id is
    // streamed into each expectation because a failure inside the loop would not tell which
    // command broke.
    const dt_command_state none;
    for (std::uint32_t id :
         {ID_COMPARE_WITH_FILE, ID_EDIT_DEVICE_CONFIGURATION, ID_COPY_PARAMETER_SETS, ID_COPY_SELECTED_SET,
          ID_COMPARE_PARAMETER_SETS, ID_COMPARE_SELECTED_SET, ID_TRANSFER_MODIFIED, ID_TRANSFER_ALL,
          ID_FILE_PRINT, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE, ID_RECONNECT})
        EXPECT_FALSE(Enabled(id, none)) << id;
    // The commands without a model rule stay available.
    for (std::uint32_t id : {ID_FILE_NEW, ID_FILE_OPEN, ID_RECEIVE_PARAMETER, ID_APP_ABOUT, ID_PROPERTIES,
                             ID_CONNECTION_SETTINGS, ID_DISPLAY_SHORTCUTS, ID_DISPLAY_ANSI_NUMBERS})
        EXPECT_TRUE(Enabled(id, none)) << id;
}

// Checks the same four commands with four sets and then with one, so the number of sets is the
// only thing that can explain the change.
TEST(CommandUpdateRules, OneParameterSetDisablesCopyingAndComparingSets)
{
    dt_command_state state = LoadedModel();
    // The two commands for the selected set also need a selection. Without this line they would be
    // disabled for that reason and the first loop would fail.
    state.selectedSet = 1;
    for (std::uint32_t id :
         {ID_COPY_PARAMETER_SETS, ID_COPY_SELECTED_SET, ID_COMPARE_PARAMETER_SETS, ID_COMPARE_SELECTED_SET})
        EXPECT_TRUE(Enabled(id, state)) << id;
    // Set 1 stays selected and still exists, so the selection cannot be what disables the
    // commands.
    state.parameterSets = 1;
    for (std::uint32_t id :
         {ID_COPY_PARAMETER_SETS, ID_COPY_SELECTED_SET, ID_COMPARE_PARAMETER_SETS, ID_COMPARE_SELECTED_SET})
        EXPECT_FALSE(Enabled(id, state)) << id;
    // The other commands of loaded data stay enabled.
    for (std::uint32_t id : {ID_COMPARE_WITH_FILE, ID_EDIT_DEVICE_CONFIGURATION, ID_TRANSFER_ALL,
                             ID_FILE_PRINT, ID_FILE_SAVE_AS, ID_FILE_CLOSE, ID_RECONNECT})
        EXPECT_TRUE(Enabled(id, state)) << id;
}

// Works from a table: a base state enables every command listed, and each case changes one field
// in a copy of it. To cover a new condition, add a case and make sure that the base enables its
// commands.
TEST(CommandUpdateRules, EachConditionOfTheLoadedDataTurnsItsCommandsOff)
{
    struct dt_case
    {
        const char* what;
        // Receives the state by reference and alters it in place. One field per case keeps the
        // cause of a failure clear.
        std::function<void(dt_command_state&)> change;
        // Only the commands named here are checked. A command that the condition disables but that
        // is not listed goes unnoticed.
        std::vector<std::uint32_t> disabled;
    };
    const std::vector<dt_case> cases = {
        {"older-line model",
         [](dt_command_state& s) { s.numericVersion = true; },
         {ID_EDIT_DEVICE_CONFIGURATION, ID_COPY_PARAMETER_SETS, ID_COMPARE_PARAMETER_SETS, ID_START_PAGE_TOOL,
          ID_START_SCADA_TOOL}},
        {"implausible values",
         [](dt_command_state& s) { s.implausible = true; },
         {ID_COPY_PARAMETER_SETS, ID_COPY_SELECTED_SET, ID_TRANSFER_MODIFIED, ID_TRANSFER_ALL}},
        {"no set selected",
         [](dt_command_state& s) { s.selectedSet = 0; },
         {ID_COPY_SELECTED_SET, ID_COMPARE_SELECTED_SET}},
        {"transfer of all required",
         [](dt_command_state& s) { s.transferAllRequired = true; },
         {ID_TRANSFER_MODIFIED}},
        {"newer serial line",
         [](dt_command_state& s) { s.productLine = "Zu_Line_V2"; },
         {ID_TRANSFER_MODIFIED}},
        {"unmodified",
         [](dt_command_state& s) { s.parametersModified = false; },
         {ID_TRANSFER_MODIFIED, ID_FILE_SAVE}},
        {"link present", [](dt_command_state& s) { s.linkStatePresent = true; }, {ID_RECONNECT}},
        {"receiving", [](dt_command_state& s) { s.receiving = true; }, {ID_RECEIVE_PARAMETER}},
        {"device operation running",
         [](dt_command_state& s) { s.deviceOperationRunning = true; },
         {ID_RECEIVE_PARAMETER, ID_TRANSFER_MODIFIED, ID_TRANSFER_ALL, ID_FILE_NEW, ID_FILE_OPEN,
          ID_FILE_CLOSE}},
    };
    // The link state is left absent on purpose: ID_RECONNECT has to be enabled here for the "link
    // present" case to turn it off.
    dt_command_state base = LoadedModel();
    // Any set but 0 would do, since 0 means that none is selected.
    base.selectedSet = 2;
    // Needed by ID_TRANSFER_MODIFIED and ID_FILE_SAVE, which several cases expect to find enabled
    // first.
    base.parametersModified = true;
    // Both tools have to exist, otherwise the start commands in the first case would already be
    // unavailable in the base.
    base.pageToolExists = true;
    base.scadaToolExists = true;
    for (const dt_case& c : cases)
    {
        // A new copy for each case keeps the change of one case from leaking into the next.
        dt_command_state state = base;
        c.change(state);
        for (std::uint32_t id : c.disabled)
        {
            // Shows that the command was available before the change. Without this check a command
            // disabled by some other rule would pass the next line for the wrong reason.
            EXPECT_TRUE(Enabled(id, base)) << c.what << ": " << id;
            EXPECT_FALSE(Enabled(id, state)) << c.what << ": " << id;
        }
    }
}

// A loaded model alone gives nothing to save. Either of the two flags is enough, so each is tried
// while the other is off.
TEST(CommandUpdateRules, SaveFollowsNewOrModifiedData)
{
    dt_command_state state = LoadedModel();
    EXPECT_FALSE(Enabled(ID_FILE_SAVE, state));
    state.newDocument = true;
    EXPECT_TRUE(Enabled(ID_FILE_SAVE, state));
    // Cleared first, so that the last expectation rests on the modification alone.
    state.newDocument = false;
    state.parametersModified = true;
    EXPECT_TRUE(Enabled(ID_FILE_SAVE, state));
}

// One state is built up step by step and each block relies on what the earlier ones set, so the
// order of the blocks matters.
TEST(CommandUpdateRules, TheDeviceAndWindowCommandsFollowLinkWindowsAndPasswords)
{
    dt_command_state state;
    EXPECT_FALSE(Enabled(ID_REFRESH, state));
    EXPECT_FALSE(Enabled(ID_AUTO_REFRESH, state));
    EXPECT_FALSE(Enabled(ID_CLOSE_ALL_WINDOWS, state));
    EXPECT_FALSE(Enabled(ID_DISCONNECT_KEEP_DATA, state));
    EXPECT_FALSE(Enabled(ID_RESET_READ_ONLY, state));
    EXPECT_FALSE(Enabled(ID_LANGUAGE, state));

    // The window comes before the connection, which shows that a refresh stays disabled with a
    // window alone and needs the connection as well.
    state.documentWindowActive = true;
    EXPECT_TRUE(Enabled(ID_CLOSE_ALL_WINDOWS, state));
    EXPECT_FALSE(Enabled(ID_REFRESH, state));
    state.connected = true;
    EXPECT_TRUE(Enabled(ID_REFRESH, state));
    EXPECT_TRUE(Enabled(ID_AUTO_REFRESH, state));

    // Automatic refresh that is on can always be switched off again.
    dt_command_state on;
    // A separate state without window or connection, where ID_AUTO_REFRESH was disabled above.
    // Here the running refresh alone enables it.
    on.autoRefresh = true;
    const dt_command_update update = CCommandUpdateRules::GetUpdate(ID_AUTO_REFRESH, on);
    EXPECT_TRUE(update.enabled);
    EXPECT_TRUE(update.checkable);
    EXPECT_TRUE(update.checked);

    // Three flags are set together for the three commands that were still disabled at the start.
    // The test does not show which flag belongs to which command.
    state.linkStatePresent = true;
    state.passwordCached = true;
    state.languagesAvailable = true;
    EXPECT_TRUE(Enabled(ID_DISCONNECT_KEEP_DATA, state));
    EXPECT_TRUE(Enabled(ID_RESET_READ_ONLY, state));
    // The disconnect would delete the client under the call a device operation waits for.
    state.deviceOperationRunning = true;
    // The link state is still present, so the running operation overrides a condition that would
    // otherwise enable the command.
    EXPECT_FALSE(Enabled(ID_DISCONNECT_KEEP_DATA, state));
    // Reset so that the language command is checked without a running operation. Whether one would
    // disable it is not tested here.
    state.deviceOperationRunning = false;
    EXPECT_TRUE(Enabled(ID_LANGUAGE, state));
}

// Covers the parts of an update beyond the enabled flag: the text, the removal from the menu and
// the check mark.
TEST(CommandUpdateRules, MenuItemsThatChangeThemselves)
{
    dt_command_state state;
    // Only the name is given, so the item shows it as its text and still stays disabled.
    state.viewerName = "Tracent";
    const dt_command_update viewer = CCommandUpdateRules::GetUpdate(ID_START_VIEWER, state);
    EXPECT_EQ(viewer.text, "Tracent");
    EXPECT_FALSE(viewer.enabled);

    // A missing tool takes the item out of the menu instead of greying it.
    EXPECT_TRUE(CCommandUpdateRules::GetUpdate(ID_START_SCADA_TOOL, state).removed);
    state.scadaToolExists = true;
    EXPECT_FALSE(CCommandUpdateRules::GetUpdate(ID_START_SCADA_TOOL, state).removed);

    // ANSI numbers: left out with the OEM library, else enabled unless the loaded model lacks them.
    state.displayAnsiNumbers = true;
    // No model is loaded yet, so it does not matter that modelHasAnsiNumbers is false.
    dt_command_update ansi = CCommandUpdateRules::GetUpdate(ID_DISPLAY_ANSI_NUMBERS, state);
    EXPECT_FALSE(ansi.removed);
    EXPECT_TRUE(ansi.enabled);
    EXPECT_TRUE(ansi.checked);
    // With a model loaded the same false flag now counts and disables the item, until the model is
    // said to have the numbers.
    state.modelLoaded = true;
    EXPECT_FALSE(Enabled(ID_DISPLAY_ANSI_NUMBERS, state));
    state.modelHasAnsiNumbers = true;
    EXPECT_TRUE(Enabled(ID_DISPLAY_ANSI_NUMBERS, state));
    // Set last, while the model does have the numbers, to show that the library removes the item
    // even then.
    state.oemLibraryLoaded = true;
    EXPECT_TRUE(CCommandUpdateRules::GetUpdate(ID_DISPLAY_ANSI_NUMBERS, state).removed);

    // The two check marks follow their flags although the state still holds everything set above.
    state.displayShortcuts = true;
    EXPECT_TRUE(CCommandUpdateRules::GetUpdate(ID_DISPLAY_SHORTCUTS, state).checked);
    state.diagnosticWindowOpen = true;
    EXPECT_TRUE(CCommandUpdateRules::GetUpdate(ID_DIAGNOSTIC_WINDOW, state).checked);
}

} // namespace
