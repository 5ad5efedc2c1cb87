#pragma once

// What the main frame shows of the application's state: the window title, the texts, images and
// tooltips of its status panes, and the text, icon and colour of the device tree's tab. Each is a
// pure function of the state it is given, so the frame only puts the answers on its widgets.

#include <cstdint>
#include <string>
#include <vector>

// A status pane: its image (0 for none), text and tooltip.
struct dt_pane_display
{
    std::uint32_t image = 0;
    std::string text;
    std::string tooltipTitle;
    std::string tooltipDescription;
    // The pane animates its frames instead of showing the image.
    bool animate = false;
    int animationPeriodMs = 0;
};

struct dt_title_state
{
    std::string applicationName;
    std::string filePath;     // of the parameter document, UTF-8
    std::string documentName; // "Untitled" for new data
    bool modified = false;
    bool connected = false;
    std::string selectionStatus; // " (Remote Device)" after the remote device was chosen
};

struct dt_connection_state
{
    bool connected = false;
    bool secure = false;
    bool olderSerialLine = false; // the connection type TML3SL
    std::string description;      // the connection's description, empty when none
    int slaveAddress = 0;
    std::string serialNumber;
    std::string deviceAddress;
    bool serviceInfo = false;
    std::string tlsListenAddress;
};

struct dt_tab_state
{
    int dataOrigin = 0; // 0 unknown, 1 from the device, 2 from a file
    bool remoteDevice = false;
    bool connected = false;
};

struct dt_tab_display
{
    std::string text;
    int icon = 0; // 0 no data, 1 file, 2 device, 3 remote device
    bool yellow = false;
};

class CMainFrameTexts
{
public:
    // The yellow of the tab and of the document tabs while the data concerns the remote device.
    static constexpr std::uint32_t TAB_YELLOW_RGB = 0xFFF06E;

    // The window title for the text the frame is given (empty: the application name alone).
    static std::string MakeTitle(const std::string& text, const dt_title_state& state);
    // The connection pane.
    static dt_pane_display MakeConnectionPane(const dt_connection_state& state);
    // The access-level pane: the unlock image while passwords are cached, the names of the
    // unlocked levels in the tooltip.
    static dt_pane_display MakeAccessLevelPane(bool unlocked, const std::vector<std::string>& levelNames);
    // The automatic-refresh pane.
    static dt_pane_display MakeAutoRefreshPane(bool on, bool connected, bool documentWindowActive,
                                               bool refreshBusy);
    // The service-information pane.
    static dt_pane_display MakeServiceInfoPane(bool on);
    // The device pane: "<type code> <version>" of the loaded data, empty without a header.
    static std::string MakeDevicePaneText(bool headerRead, const std::string& typeCode,
                                          const std::string& versionContent);
    // The tab of the device tree.
    static dt_tab_display MakeTabDisplay(const dt_tab_state& state);
    // The tooltip of a menu button: its text without "&" and without trailing points.
    static std::string MakeMenuToolTip(const std::string& buttonText);
    // The release line of the program information: the release and build constants, or the file
    // version and "Developer" when either is empty.
    static std::string MakeReleaseLine(const std::string& release, const std::string& build,
                                       const std::string& fileVersion);
};
