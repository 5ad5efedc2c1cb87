#pragma once

// The events the application's threads post for the user-interface thread: the connection-state
// thread's change of the link (present or lost) and the auto-refresh thread's tick. A thread never
// touches a window: it posts, and the receiver handles the event on the user-interface thread.
//
// The windowed program installs a sink that turns each event into a posted Qt event to the main
// frame (COmnivelApp::SetEventSink); the main frame then calls COmnivelApp::OnLinkStateChanged for
// the link and COmnivelApp::OnRefresh for the tick, besides updating its own panes and title.
// Without a sink (unattended runs) the application queues the events itself and handles them while
// a device call waits and between the batch actions.

enum class AppEventKind : int
{
    // WM_USER+1: value 1 the link is present, 0 it is lost.
    UpdateConnectStatus = 1,
    // WM_USER+2: the open list, phasor, gauge and histogram views read their values again.
    AutoRefresh = 2,
    // The Modbus tunnel's thread queued reports or socket messages (COmnivelApp::OnTunnelReports).
    TunnelReports = 3,
};

struct dt_app_event
{
    AppEventKind kind = AppEventKind::UpdateConnectStatus;
    int value = 0;
};

class CAppEventSink
{
public:
    virtual ~CAppEventSink() = default;
    // Called from the posting thread; must not block and must not call back into the application.
    virtual void PostAppEvent(const dt_app_event& event) = 0;
};
