// The rules of the document frames: the toolbar a list window gets for its node, and when the
// commands of the list toolbars are enabled or checked.
#include "views/CListFrameRules.h"

#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

// Style rules come before the diagram data: "startRecorder" with chart data still gets its
// recorder toolbar. A style without a rule of its own, such as "measuredValues", is decided by the
// data, and without data the result is OTHER.
TEST(ListFrameRulesTest, TheToolbarOfAListWindowIsTheFirstRuleThatHolds)
{
    struct
    {
        const char* style;
        // Decides for the fault recorder: family 3 gets its toolbar, while 1 and 2 go on to the
        // diagram data.
        int family;
        // Separates the two message toolbars: 1.65 still gets the older one and 1.70 already the
        // full one, so the limit lies above 1.65 and not above 1.70.
        double services;
        DocumentKind diagram; // the kind the node has data for; list for none
        std::uint32_t toolbar;
    } const cases[] = {
        {"startRecorder", 3, 0, DocumentKind::chart, ListToolbar::START_RECORDER},
        {"eventRecorder", 3, 0, DocumentKind::list, ListToolbar::EVENT_RECORDER},
        {"disturbanceRecorder", 1, 0, DocumentKind::list, ListToolbar::DISTURBANCE_RECORDER},
        {"faultRecorder", 3, 0, DocumentKind::list, ListToolbar::FAULT_RECORDER},
        // The fault recorder of the older line falls through to the node's data.
        {"faultRecorder", 1, 0, DocumentKind::list, ListToolbar::OTHER},
        {"faultRecorder", 2, 0, DocumentKind::gauge, ListToolbar::GAUGE},
        {"trendRecorder", 3, 0, DocumentKind::list, ListToolbar::TREND_RECORDER},
        {"statisticRecorder", 3, 0, DocumentKind::list, ListToolbar::STATISTIC_RECORDER},
        {"systemRecorder", 3, 1.70, DocumentKind::list, ListToolbar::MESSAGES},
        {"securityRecorder", 3, 1.80, DocumentKind::list, ListToolbar::MESSAGES},
        {"systemRecorder", 3, 1.65, DocumentKind::list, ListToolbar::MESSAGES_OLDER_DEVICE},
        {"logicFunctions", 3, 0, DocumentKind::chart, ListToolbar::LOGIC_FUNCTIONS},
        {"iec61850", 3, 0, DocumentKind::list, ListToolbar::IEC61850},
        {"scadaConfig", 3, 0, DocumentKind::list, ListToolbar::SCADA},
        {"", 3, 0, DocumentKind::chart, ListToolbar::CHART},
        {"", 3, 0, DocumentKind::vector, ListToolbar::VECTOR},
        {"", 3, 0, DocumentKind::gauge, ListToolbar::GAUGE},
        {"measuredValues", 3, 0, DocumentKind::histogram, ListToolbar::HISTOGRAM},
        {"protectionParameter", 3, 0, DocumentKind::list, ListToolbar::OTHER},
    };
    for (const auto& c : cases)
    {
        // Declared inside the loop so that each row counts from zero; the callback below captures
        // it by reference.
        int versionAsked = 0;
        dt_list_frame_node node;
        node.style = c.style;
        node.modelFamily = c.family;
        node.servicesVersion = [&]
        {
            ++versionAsked;
            return c.services;
        };
        // A row with the kind list answers false for chart, vector, gauge and histogram, which is
        // how "no data" is expressed here.
        node.hasDiagramData = [&](DocumentKind kind) { return kind == c.diagram; };
        EXPECT_EQ(CListFrameRules::GetListToolbar(node), c.toolbar) << c.style << " " << c.family;
        // Only the message lists ask the device for its services version.
        const std::string_view style = c.style;
        // The count must be exact, so asking twice for one decision fails too. The style is a
        // string_view because == on two char pointers would compare addresses instead of text.
        EXPECT_EQ(versionAsked, style == "systemRecorder" || style == "securityRecorder" ? 1 : 0) << c.style;
    }
}

TEST(ListFrameRulesTest, EveryToolbarButtonHasAPictureAndItsCommandAnAction)
{
    // The list is kept by hand: a new toolbar is checked only after it has been added here.
    const std::uint32_t toolbars[] = {ListToolbar::START_RECORDER,
                                      ListToolbar::EVENT_RECORDER,
                                      ListToolbar::DISTURBANCE_RECORDER,
                                      ListToolbar::FAULT_RECORDER,
                                      ListToolbar::TREND_RECORDER,
                                      ListToolbar::STATISTIC_RECORDER,
                                      ListToolbar::MESSAGES,
                                      ListToolbar::MESSAGES_OLDER_DEVICE,
                                      ListToolbar::LOGIC_FUNCTIONS,
                                      ListToolbar::IEC61850,
                                      ListToolbar::SCADA,
                                      ListToolbar::CHART,
                                      ListToolbar::VECTOR,
                                      ListToolbar::GAUGE,
                                      ListToolbar::HISTOGRAM,
                                      ListToolbar::OTHER};
    for (const std::uint32_t toolbar : toolbars)
    {
        const std::vector<std::uint32_t> buttons = CListFrameRules::GetToolbarButtons(toolbar);
        // Fatal, because front() and back() on an empty vector are undefined.
        ASSERT_FALSE(buttons.empty()) << toolbar;
        // A zero is a separator, so it may stand between buttons but not at either end of a
        // toolbar.
        EXPECT_NE(buttons.front(), 0u) << toolbar;
        EXPECT_NE(buttons.back(), 0u) << toolbar;
        for (const std::uint32_t id : buttons)
        {
            // Separators carry no command and would fail the check below.
            if (id == 0)
                continue;
            // Each button is the list's, a help button, a diagram window, a device time or one
            // of the application's two commands.
            DocumentKind kind{};
            // GetDiagramCommandKind needs somewhere to put the kind, but only its return value
            // counts here. The last two ids are named one by one because no rule function has to
            // know them.
            const bool handled =
                CListFrameRules::IsForwardedCommand(id) || CListFrameRules::GetHelpContext(id) != 0 ||
                CListFrameRules::GetDiagramCommandKind(id, kind) || CListFrameRules::IsDeviceTimeButton(id) ||
                id == ID_MODIFY_PARAMETERS || id == ID_FILE_PRINT;
            EXPECT_TRUE(handled) << toolbar << ": " << id;
        }
    }
    // The whole list is compared, so a message filter button slipping into this toolbar would
    // fail.
    EXPECT_EQ(CListFrameRules::GetToolbarButtons(ListToolbar::MESSAGES_OLDER_DEVICE),
              (std::vector<std::uint32_t>{ID_REFRESH_MESSAGES, 0, ID_HELP_SYSTEM_MESSAGES}));
    // The contexts are written as plain numbers, so a changed mapping shows up here instead of
    // opening another help page.
    EXPECT_EQ(CListFrameRules::GetHelpContext(ID_HELP_DISTURBANCE_RECORDER), 98438u);
    EXPECT_EQ(CListFrameRules::GetHelpContext(ID_HELP_SCADA), 98500u);
}

TEST(ListFrameRulesTest, UpdateRulesFollowTheSelectionTheCountTheLinkAndTheCategories)
{
    dt_list_frame_state state;
    state.hasView = true;
    // The state is captured by reference, so each call sees the changes made since the last one.
    // Checking hasRule here makes a false result mean "disabled by a rule" and not "no rule
    // found".
    const auto enabled = [&state](std::uint32_t id, const char* style = "")
    {
        const dt_frame_command_state command = CListFrameRules::GetListCommandState(id, style, state);
        EXPECT_TRUE(command.hasRule) << id;
        return command.enabled;
    };
    // Start from nothing: no selection, no rows and no link, so all four commands are off.
    EXPECT_FALSE(enabled(ID_RECEIVE_START_RECORDER));
    EXPECT_FALSE(enabled(ID_DELETE_ALL_START_RECORDER));
    EXPECT_FALSE(enabled(ID_DELETE_ALL_DISTURBANCE_RECORDER));
    EXPECT_FALSE(enabled(ID_VIEW_MEASUREMENT_DEVICE));
    state.hasSelection = true;
    state.itemCount = 1;
    EXPECT_TRUE(enabled(ID_RECEIVE_START_RECORDER));
    // The limits differ by command. With one row, deleting all start records stays off while
    // deleting all disturbance records is on; receiving all disturbance records needs two rows.
    EXPECT_FALSE(enabled(ID_DELETE_ALL_START_RECORDER));      // more than one
    EXPECT_TRUE(enabled(ID_DELETE_ALL_DISTURBANCE_RECORDER)); // at least one
    EXPECT_FALSE(enabled(ID_RECEIVE_ALL_DISTURBANCE_RECORDER));
    state.itemCount = 2;
    EXPECT_TRUE(enabled(ID_RECEIVE_ALL_DISTURBANCE_RECORDER));
    EXPECT_TRUE(enabled(ID_DELETE_DISTURBANCE_RECORDER));
    state.connectionTml3sl = true;
    // The selection is unchanged, so it is this kind of connection alone that turns the single
    // delete off.
    EXPECT_FALSE(enabled(ID_DELETE_DISTURBANCE_RECORDER));
    // connectionTml3sl does not stand for a link: the commands that need one wait for connected.
    EXPECT_FALSE(enabled(ID_SEND_IEC_CONFIGURATION));
    state.connected = true;
    for (const std::uint32_t id :
         {ID_SEND_IEC_CONFIGURATION, ID_CREATE_SCD_EXAMPLE, ID_SCADA_CONFIGURATION,
          ID_VIEW_MEASUREMENT_DEVICE, ID_VIEW_HISTOGRAM, ID_VIEW_PHASE_VECTOR, ID_DEVICE_TIME_EVENT})
        EXPECT_TRUE(enabled(id)) << id;

    // Commands without a rule, and every command without a view, keep their state.
    EXPECT_FALSE(CListFrameRules::GetListCommandState(ID_REFRESH_EVENT_RECORDER, "", state).hasRule);
    // Unlike the histogram and the phase vector above, this view command is not tied to the link.
    EXPECT_FALSE(CListFrameRules::GetListCommandState(ID_VIEW_CHARACTERISTIC, "", state).hasRule);
    state.hasView = false;
    // The same command had a rule at the start of the test; without a view it has none, whatever
    // the selection and the count say.
    EXPECT_FALSE(CListFrameRules::GetListCommandState(ID_RECEIVE_START_RECORDER, "", state).hasRule);
    state.hasView = true;

    // The message filters are checked by the list's categories, in the message lists only.
    std::set<std::uint32_t> shown = {ID_DISPLAY_WARNINGS};
    // The callback looks into the set at the time of the call; only the warnings are in it, so the
    // information filter must come back unchecked.
    state.categoryShown = [&shown](std::uint32_t id) { return shown.contains(id); };
    for (const char* style : {"systemRecorder", "securityRecorder"})
    {
        EXPECT_FALSE(CListFrameRules::GetListCommandState(ID_DISPLAY_INFORMATION, style, state).checked);
        const dt_frame_command_state warnings =
            CListFrameRules::GetListCommandState(ID_DISPLAY_WARNINGS, style, state);
        EXPECT_TRUE(warnings.hasRule && warnings.checkable && warnings.checked) << style;
    }
    // The id and the state are the same as in the loop, so the style alone takes the rule away.
    EXPECT_FALSE(CListFrameRules::GetListCommandState(ID_DISPLAY_WARNINGS, "eventRecorder", state).hasRule);
}

} // namespace
