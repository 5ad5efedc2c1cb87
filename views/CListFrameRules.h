#pragma once

// The rules of the document windows' frames that need no window: the five document templates, the
// toolbar a value-list window gets for the node it shows, the buttons of every toolbar, which of
// their commands the list carries out and when each is enabled or checked, the help buttons' help
// contexts and the diagram windows that the list toolbars open.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class DocumentKind
{
    list,
    chart,
    vector,
    gauge,
    histogram,
};

// The toolbars of the frames, by their resource ids.
namespace ListToolbar
{
inline constexpr std::uint32_t START_RECORDER = 314;
inline constexpr std::uint32_t EVENT_RECORDER = 343;
inline constexpr std::uint32_t DISTURBANCE_RECORDER = 317;
inline constexpr std::uint32_t FAULT_RECORDER = 319;
inline constexpr std::uint32_t TREND_RECORDER = 315;
inline constexpr std::uint32_t STATISTIC_RECORDER = 328;
inline constexpr std::uint32_t MESSAGES = 543;
inline constexpr std::uint32_t MESSAGES_OLDER_DEVICE = 542;
inline constexpr std::uint32_t LOGIC_FUNCTIONS = 344;
inline constexpr std::uint32_t IEC61850 = 347;
inline constexpr std::uint32_t SCADA = 546;
inline constexpr std::uint32_t CHART = 348;
inline constexpr std::uint32_t VECTOR = 547;
inline constexpr std::uint32_t GAUGE = 553;
inline constexpr std::uint32_t HISTOGRAM = 560;
inline constexpr std::uint32_t OTHER = 339;
// The frames of the diagram windows.
inline constexpr std::uint32_t CHART_FRAME = 450;
inline constexpr std::uint32_t GAUGE_FRAME = 554;
inline constexpr std::uint32_t VECTOR_FRAME = 550;
inline constexpr std::uint32_t HISTOGRAM_FRAME = 559;
} // namespace ListToolbar

// What the toolbar of a list window depends on. The services version and the diagram data are
// asked only when the rules reach them.
struct dt_list_frame_node
{
    std::string style;
    // The product-line number of the loaded parameter data; 1 and 2 are the older line.
    int modelFamily = 0;
    std::function<double()> servicesVersion;
    std::function<bool(DocumentKind kind)> hasDiagramData;
};

// The state of the active list on which the update rules of its frame's commands decide.
struct dt_list_frame_state
{
    bool hasView = false;
    bool hasSelection = false;
    int itemCount = 0;
    bool connected = false;
    bool connectionTml3sl = false;
    // The display switch of a message category is on (system and security messages).
    std::function<bool(std::uint32_t id)> categoryShown;
};

struct dt_frame_command_state
{
    // False when the command has no update rule: its state stays as it is.
    bool hasRule = false;
    bool enabled = true;
    // Set for a switch: whether it is checked.
    bool checkable = false;
    bool checked = false;
};

namespace CListFrameRules
{

// The device services version from which the message lists have their display switches.
inline constexpr double MESSAGE_FILTER_SERVICES_VERSION = 1.70;

// The toolbar of a list window for its node: the first rule that holds.
std::uint32_t GetListToolbar(const dt_list_frame_node& node);
// The buttons of a toolbar by command id; 0 is a separator.
std::vector<std::uint32_t> GetToolbarButtons(std::uint32_t toolbar);
// The window icon of a diagram frame.
std::uint32_t GetFrameIcon(DocumentKind kind);

// The commands a list frame passes to the list of its active view unchanged.
bool IsForwardedCommand(std::uint32_t id);
// The update rule of a list frame's command for the node style of its window.
dt_frame_command_state GetListCommandState(std::uint32_t id, std::string_view style,
                                           const dt_list_frame_state& state);
// The help context of a help button; 0 for any other command.
std::uint32_t GetHelpContext(std::uint32_t id);
// The diagram window a list toolbar's command opens; false for any other command.
bool GetDiagramCommandKind(std::uint32_t id, DocumentKind& kind);
// The "Device Time" buttons, whose texts the recorder lists set.
bool IsDeviceTimeButton(std::uint32_t id);

} // namespace CListFrameRules
