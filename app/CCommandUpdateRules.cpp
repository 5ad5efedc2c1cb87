/*
 * Turns a command id and a snapshot of the state into an answer through a single switch. Enabled
 * and Checked start from a default answer and fill in what a rule decides; a few rules then add a
 * text or remove the item. Nothing is stored and the application is not called, so an answer is
 * only as current as its snapshot and must be asked for again after a change.
 */
#include "app/CCommandUpdateRules.h"

#include "platform/StringIds.h"

namespace
{

dt_command_update Enabled(bool enabled)
{
    dt_command_update update;
    update.enabled = enabled;
    return update;
}

// Sets checkable even when checked is false, so the item remains a toggle while it is off.
dt_command_update Checked(bool enabled, bool checked)
{
    dt_command_update update;
    update.enabled = enabled;
    update.checkable = true;
    update.checked = checked;
    return update;
}

// Copying or comparing needs a source and a target, so a model with 0 or 1 sets does not qualify.
bool HasSets(const dt_command_state& s)
{
    return s.modelLoaded && s.parameterSets >= 2;
}

} // namespace

dt_command_update CCommandUpdateRules::GetUpdate(std::uint32_t commandId, const dt_command_state& s)
{
    switch (commandId)
    {
    case ID_OPEN_PROGRAM_MANUALS:
        return Enabled(s.programManualsExist);
    case ID_OPEN_DEVICE_MANUALS:
        return Enabled(s.deviceManualsExist);
    case ID_COMPARE_WITH_FILE:
    case ID_FILE_PRINT:
    case ID_FILE_SAVE_AS:
        return Enabled(s.modelLoaded);
    // No document opens or closes while a device operation waits: its windows read the model.
    case ID_FILE_CLOSE:
        return Enabled(s.modelLoaded && !s.deviceOperationRunning);
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
        return Enabled(!s.deviceOperationRunning);
    case ID_MODIFY_PARAMETERS:
        return Enabled(s.activeListEditable);
    case ID_EDIT_DEVICE_CONFIGURATION:
        return Enabled(s.modelLoaded && !s.numericVersion);
    case ID_COPY_PARAMETER_SETS:
        return Enabled(HasSets(s) && !s.implausible && !s.numericVersion);
    case ID_COPY_SELECTED_SET:
        // Set 0 means that no set is selected in the tree, so the first usable number is 1.
        return Enabled(HasSets(s) && !s.implausible && s.selectedSet > 0);
    case ID_COMPARE_PARAMETER_SETS:
        return Enabled(HasSets(s) && !s.numericVersion);
    case ID_COMPARE_SELECTED_SET:
        return Enabled(HasSets(s) && s.selectedSet > 0);
    case ID_TRANSFER_MODIFIED:
        // When a full transfer is required, the partial one is blocked while ID_TRANSFER_ALL stays
        // available.
        return Enabled(s.modelLoaded && !s.implausible && !s.transferAllRequired && s.parametersModified &&
                       s.productLine != "Zu_Line_V2" && !s.deviceOperationRunning);
    case ID_TRANSFER_ALL:
        return Enabled(s.modelLoaded && !s.implausible && !s.deviceOperationRunning);
    case ID_RECEIVE_PARAMETER:
        return Enabled(!s.receiving && !s.deviceOperationRunning);
    case ID_RESET_READ_ONLY:
        return Enabled(s.passwordCached);
    case ID_LANGUAGE:
        return Enabled(s.languagesAvailable);
    case ID_DISPLAY_SHORTCUTS:
        return Checked(true, s.displayShortcuts);
    case ID_DISPLAY_ANSI_NUMBERS:
    {
        // Can be toggled before a model is loaded; afterwards only if the model has such numbers.
        dt_command_update update = Checked(!s.modelLoaded || s.modelHasAnsiNumbers, s.displayAnsiNumbers);
        update.removed = s.oemLibraryLoaded;
        return update;
    }
    case ID_CLOSE_ALL_WINDOWS:
        return Enabled(s.documentWindowActive);
    case ID_FILE_SAVE:
        return Enabled(s.parametersModified || s.newDocument);
    case ID_REFRESH:
        return Enabled(s.documentWindowActive && s.connected);
    case ID_AUTO_REFRESH:
        // While it is on, the command stays enabled even if the connection or the window is gone,
        // so that it can be switched off.
        return Checked((s.documentWindowActive && s.connected) || s.autoRefresh, s.autoRefresh);
    case ID_DIAGNOSTIC_WINDOW:
        return Checked(true, s.diagnosticWindowOpen);
    case ID_START_VIEWER:
    {
        dt_command_update update = Enabled(s.viewerExists);
        update.text = s.viewerName;
        return update;
    }
    case ID_START_PAGE_TOOL:
        // numericVersion counts only together with a loaded model, so the tool can be started with
        // no document open.
        return Enabled(s.pageToolExists && !(s.modelLoaded && s.numericVersion));
    case ID_START_SCADA_TOOL:
    {
        dt_command_update update = Enabled(!(s.modelLoaded && s.numericVersion));
        update.removed = !s.scadaToolExists;
        return update;
    }
    case ID_RECONNECT:
        return Enabled(s.modelLoaded && !s.linkStatePresent);
    case ID_DISCONNECT_KEEP_DATA:
        return Enabled(s.linkStatePresent && !s.deviceOperationRunning);
    default:
        // The default answer is enabled, so a new command that must depend on the state needs its
        // own case.
        return {};
    }
}
