#pragma once

// When a command of the menus and the toolbar is enabled, checked, renamed or left out: one pure
// rule per command over a snapshot of the application's state. The windows take the snapshot, ask
// the rule of each command and set their actions by the answer.

#include <cstdint>
#include <string>

struct dt_command_state
{
    // The loaded data.
    bool modelLoaded = false;
    bool numericVersion = false; // the older line's models: three digits and a point
    int parameterSets = 0;       // the model's multiSets
    bool implausible = false;
    bool parametersModified = false;
    bool newDocument = false; // new data not yet saved
    bool transferAllRequired = false;
    std::string productLine;
    bool modelHasAnsiNumbers = false;

    // The device.
    bool connected = false;
    bool linkStatePresent = false; // the last link state the connection watch posted
    bool receiving = false;
    // A receive or a transfer waits for the device: no other may start, nor a disconnect.
    bool deviceOperationRunning = false;
    bool passwordCached = false;
    bool autoRefresh = false;

    // The windows.
    bool documentWindowActive = false;
    int selectedSet = 0;             // the set number of the tree's selected node; 0 for none
    bool activeListEditable = false; // the active list allows editing and has a selected row
    bool diagnosticWindowOpen = false;
    bool displayShortcuts = false;
    bool displayAnsiNumbers = false;

    // The program's surroundings.
    bool oemLibraryLoaded = false;
    bool languagesAvailable = false;
    bool programManualsExist = false;
    bool deviceManualsExist = false;
    bool viewerExists = false;
    bool pageToolExists = false;
    bool scadaToolExists = false;
    std::string viewerName;
};

struct dt_command_update
{
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    // The menu item is left out of its menu.
    bool removed = false;
    // A text that replaces the menu item's own; empty keeps it.
    std::string text;
};

class CCommandUpdateRules
{
public:
    // The rule of the command; a command without a rule is always enabled.
    static dt_command_update GetUpdate(std::uint32_t commandId, const dt_command_state& state);
};
