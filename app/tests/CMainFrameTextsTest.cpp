// The texts the main frame shows: title, connection, access-level and refresh panes, the tab of the
// device tree, menu tooltips and the release line.
#include "app/CMainFrameTexts.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

namespace
{

// The base state that the title test changes step by step. Path and document name are equal, and
// modified, connected and selectionStatus keep their defaults; the first expectations hold only
// while those defaults add no mark to the title.
dt_title_state TitleState()
{
    dt_title_state state;
    state.applicationName = "Omnivel";
    state.filePath = "/data/feeder.KsnPara";
    state.documentName = "/data/feeder.KsnPara";
    return state;
}

TEST(MainFrameTexts, TitleByDocumentModificationAndRemoteDevice)
{
    dt_title_state state = TitleState();
    // An empty first argument gives the bare application name, although the state holds a path.
    EXPECT_EQ(CMainFrameTexts::MakeTitle("", state), "Omnivel");
    // The first argument only decides whether a document is shown: "x" does not appear, the text
    // comes from filePath. The blank before the modification mark stays when there is no mark,
    // hence two blanks before the dash.
    EXPECT_EQ(CMainFrameTexts::MakeTitle("x", state), "/data/feeder.KsnPara  - Omnivel");
    state.modified = true;
    EXPECT_EQ(CMainFrameTexts::MakeTitle("x", state), "/data/feeder.KsnPara * - Omnivel");
    state.selectionStatus = " (Remote Device)";
    // The remote device's mark only while connected.
    EXPECT_EQ(CMainFrameTexts::MakeTitle("x", state), "/data/feeder.KsnPara * - Omnivel");
    state.connected = true;
    // The status goes between the path and the star and brings its own leading blank, so none is
    // added before it.
    EXPECT_EQ(CMainFrameTexts::MakeTitle("x", state), "/data/feeder.KsnPara (Remote Device) * - Omnivel");
    // New data has no path: its name stands in.
    dt_title_state fresh = TitleState();
    fresh.filePath.clear();
    fresh.documentName = "Untitled";
    EXPECT_EQ(CMainFrameTexts::MakeTitle("Untitled", fresh), "Untitled  - Omnivel");
}

TEST(MainFrameTexts, ConnectionPaneByLinkAndKind)
{
    // One row of the table. The loop streams what into each expectation, because otherwise a
    // failure would not tell which row it belongs to.
    struct dt_case
    {
        const char* what;
        dt_connection_state state;
        std::uint32_t image;
        std::string text, title, description;
    };
    const auto make =
        [](bool connected, bool secure, bool older, const char* description, const char* serial, bool service)
    {
        dt_connection_state s;
        s.connected = connected;
        s.secure = secure;
        s.olderSerialLine = older;
        s.description = description;
        s.slaveAddress = 7;
        s.serialNumber = serial;
        s.deviceAddress = "192.168.1.5";
        s.serviceInfo = service;
        s.tlsListenAddress = "127.0.0.3";
        return s;
    };
    // The link decides the image: not connected, connected, or encrypted. An older serial line
    // names the connection and the slave address instead of serial number and device address. An
    // empty serial number loses its quotes too: S/N: "123" becomes S/N: with a trailing blank.
    // Where there is nothing to describe, the description is a single blank and not an empty
    // string. A new row must give these blanks exactly.
    const dt_case cases[] = {
        {"lost with a description", make(false, false, false, "LAN 192.168.1.5", "", false),
         IDB_PANE_NOT_CONNECTED, "Device not connected (LAN 192.168.1.5)", "No connection with a device.",
         " "},
        {"lost without", make(false, false, false, "", "", false), IDB_PANE_NOT_CONNECTED,
         "Device not connected", "No connection with a device.", " "},
        {"plain link", make(true, false, false, "LAN", "123", false), IDB_PANE_CONNECTED,
         "Device connected: LAN", "Connected with device S/N: \"123\"", "At address \"192.168.1.5\""},
        {"empty serial number", make(true, false, false, "LAN", "", false), IDB_PANE_CONNECTED,
         "Device connected: LAN", "Connected with device S/N: ", "At address \"192.168.1.5\""},
        {"older serial line", make(true, false, true, "TML3SL COM3", "9", false), IDB_PANE_CONNECTED,
         "Device connected: TML3SL COM3", "Connected with: TML3SL COM3 Slave Address: 7", " "},
        {"encrypted in service mode", make(true, true, false, "PPP", "5", true), IDB_PANE_ENCRYPTED,
         "Device connected: PPP", "Connected with device S/N: \"5\"",
         "At address \"192.168.1.5\"\nEncrypted connection\nSERVICE INFO:\nTLS Proxy Listen Address: "
         "127.0.0.3"},
        {"encrypted", make(true, true, false, "PPP", "5", false), IDB_PANE_ENCRYPTED, "Device connected: PPP",
         "Connected with device S/N: \"5\"", "At address \"192.168.1.5\"\nEncrypted connection"},
    };
    for (const dt_case& c : cases)
    {
        const dt_pane_display pane = CMainFrameTexts::MakeConnectionPane(c.state);
        EXPECT_EQ(pane.image, c.image) << c.what;
        EXPECT_EQ(pane.text, c.text) << c.what;
        EXPECT_EQ(pane.tooltipTitle, c.title) << c.what;
        EXPECT_EQ(pane.tooltipDescription, c.description) << c.what;
    }
}

TEST(MainFrameTexts, AccessLevelPaneJoinsTheLevelsEachFollowedByTheSeparator)
{
    // A level is passed although the device is locked; it must not show up in the description.
    const dt_pane_display locked = CMainFrameTexts::MakeAccessLevelPane(false, {"A"});
    EXPECT_EQ(locked.image, 0u);
    EXPECT_EQ(locked.tooltipTitle, "");
    EXPECT_EQ(locked.tooltipDescription, "Doubleclick: Reset to 'Read only' Status");
    // The separator follows the last level as well, so A and B become "A; B; " with a trailing
    // blank inside the quotes.
    const dt_pane_display unlocked = CMainFrameTexts::MakeAccessLevelPane(true, {"A", "B"});
    EXPECT_EQ(unlocked.image, IDB_PANE_UNLOCKED);
    EXPECT_EQ(unlocked.tooltipTitle, "Device is opened for parameter modifications!");
    EXPECT_EQ(unlocked.tooltipDescription,
              "Doubleclick: Reset to 'Read only' Status\nCurrent used Access Level \"A; B; \"");
    // With no levels the whole second line is dropped, so no empty pair of quotes is left behind.
    EXPECT_EQ(CMainFrameTexts::MakeAccessLevelPane(true, {}).tooltipDescription,
              "Doubleclick: Reset to 'Read only' Status");
}

TEST(MainFrameTexts, AutoRefreshPaneAnimatesOnlyWhenARefreshCanRun)
{
    // The one combination that animates: refresh switched on, connected, a window present and
    // nothing busy. The cases below start from it.
    const dt_pane_display running = CMainFrameTexts::MakeAutoRefreshPane(true, true, true, false);
    EXPECT_TRUE(running.animate);
    EXPECT_EQ(running.animationPeriodMs, 1000);
    EXPECT_EQ(running.tooltipTitle, "Auto Refresh is activated");
    // Each tuple differs from the running case (true, true, false) in exactly one value. This
    // shows that each condition blocks the refresh by itself; a tuple that changed two values
    // would hide which one did it.
    for (const auto& [connected, window, busy] :
         {std::tuple{false, true, false}, std::tuple{true, false, false}, std::tuple{true, true, true}})
    {
        const dt_pane_display blocked = CMainFrameTexts::MakeAutoRefreshPane(true, connected, window, busy);
        EXPECT_FALSE(blocked.animate);
        EXPECT_EQ(blocked.image, IDB_PANE_REFRESH_NOT_POSSIBLE);
        EXPECT_EQ(blocked.tooltipTitle, "Auto Refresh not possible at the moment");
    }
    // Switched off, the pane shows neither image nor title, even though a refresh could run. The
    // description is again a single blank.
    const dt_pane_display off = CMainFrameTexts::MakeAutoRefreshPane(false, true, true, false);
    EXPECT_FALSE(off.animate);
    EXPECT_EQ(off.image, 0u);
    EXPECT_EQ(off.tooltipTitle, "");
    EXPECT_EQ(off.tooltipDescription, " ");
}

TEST(MainFrameTexts, TabStatePerOriginRemoteDeviceAndConnection)
{
    struct dt_case
    {
        int origin;
        bool remote, connected;
        std::string text;
        int icon;
        bool yellow;
    };
    // Origin 1 is data from a device, 2 data from a file; the other origins tried, 0 and 7, give
    // the neutral text with icon 0 whatever the flags say. For origin 1 the remote flag alone
    // changes text, icon and colour. For origin 2 it counts only together with a connection: {2,
    // true, false} stays plain, {2, true, true} turns yellow while the file icon 1 remains.
    const dt_case cases[] = {
        {1, false, false, "Data from Device", 2, false},
        {1, false, true, "Data from Device", 2, false},
        {1, true, true, "Data from Remote Device", 3, true},
        {2, false, false, "Data from File", 1, false},
        {2, true, false, "Data from File", 1, false},
        {2, false, true, "Data from File (Device connected!)", 1, false},
        {2, true, true, "Data from File (Remote Device connected!)", 1, true},
        {0, true, true, "Device Data", 0, false},
        {7, false, false, "Device Data", 0, false},
    };
    for (const dt_case& c : cases)
    {
        const dt_tab_display tab = CMainFrameTexts::MakeTabDisplay({c.origin, c.remote, c.connected});
        // The three inputs are printed without gaps, the flags as digits: 201 means origin 2, not
        // remote, connected.
        EXPECT_EQ(tab.text, c.text) << c.origin << c.remote << c.connected;
        EXPECT_EQ(tab.icon, c.icon) << c.text;
        EXPECT_EQ(tab.yellow, c.yellow) << c.text;
    }
}

TEST(MainFrameTexts, MenuToolTipsReleaseLineAndDevicePane)
{
    // Both the ampersand that marks the access key and the closing dots are removed.
    EXPECT_EQ(CMainFrameTexts::MakeMenuToolTip("Save &As..."), "Save As");
    EXPECT_EQ(CMainFrameTexts::MakeMenuToolTip("&Close"), "Close");
    // A label made of dots alone leaves an empty tooltip.
    EXPECT_EQ(CMainFrameTexts::MakeMenuToolTip("..."), "");
    // Release and build number are used only as a pair. If either is empty, the third argument
    // replaces the release and "Developer" the build, so the given 5.70 is dropped when its build
    // is missing.
    EXPECT_EQ(CMainFrameTexts::MakeReleaseLine("5.70", "64017", "1.0.0.0"), "Release 5.70 (Build 64017)");
    EXPECT_EQ(CMainFrameTexts::MakeReleaseLine("", "64017", "1.0.0.0"), "Release 1.0.0.0 (Build Developer)");
    EXPECT_EQ(CMainFrameTexts::MakeReleaseLine("5.70", "", "1.0.0.0"), "Release 1.0.0.0 (Build Developer)");
    EXPECT_EQ(CMainFrameTexts::MakeDevicePaneText(true, "KSR-F400A1VA0R", "1.20"), "KSR-F400A1VA0R 1.20");
    // Without the flag the pane stays empty even though name and version are given.
    EXPECT_EQ(CMainFrameTexts::MakeDevicePaneText(false, "KSR-F400A1VA0R", "1.20"), "");
    EXPECT_EQ(CMainFrameTexts::MakeServiceInfoPane(true).image, IDB_PANE_SERVICE_INFO);
    EXPECT_EQ(CMainFrameTexts::MakeServiceInfoPane(true).tooltipTitle,
              "Display of additional Service Info is enabled");
    EXPECT_EQ(CMainFrameTexts::MakeServiceInfoPane(false).image, 0u);
}

} // namespace
