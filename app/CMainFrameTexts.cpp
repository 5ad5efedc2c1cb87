/*
 * Turns snapshots of the program's state into the title, pane, tab and tooltip texts the main
 * frame displays. Callers fill a state structure or pass plain values, and the result is built
 * afresh from these and, for most texts, the string resources. Fields that a method leaves alone
 * keep the defaults of the display structure, so image 0 or an empty text is a meaningful answer.
 * Loaded wording is fixed at the time of the call, so texts must be made again after the resource
 * module changes.
 */
#include "app/CMainFrameTexts.h"

#include "parameterfiles/MessageText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace
{

// The title format numbers its places ("%1 %2 - %3"), so a translation may reorder them.
std::string FormatNumbered(const std::string& format, const std::vector<std::string>& values)
{
    // The format is read in one pass and inserted values are not scanned again, so a "%1" inside a
    // file path stays literal. With "%1 %2 - %3", a modified a.txt in App gives "a.txt * - App".
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        // Only % followed by 1 to 9 is a place; any other %, such as "%0" or one at the end, is
        // copied as it stands. A single digit is read, so "%12" is place 1 followed by a "2".
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9')
        {
            // Places count from 1 and the vector from 0: "%3" reads values[2]. A place without a
            // value adds nothing, yet its two characters are still skipped.
            const std::size_t index = static_cast<std::size_t>(format[i + 1] - '1');
            if (index < values.size())
                text += values[index];
            ++i;
        }
        else
            text += format[i];
    }
    return text;
}

} // namespace

std::string CMainFrameTexts::MakeTitle(const std::string& text, const dt_title_state& state)
{
    if (text.empty())
        return state.applicationName;
    const std::string mark = state.modified ? "*" : "";
    // New data has no path yet: its name ("Untitled") stands for it.
    std::string document = state.filePath.empty() ? state.documentName : state.filePath;
    // The status is appended without a separator because it brings its own leading space.
    if (state.connected && !state.selectionStatus.empty())
        document += state.selectionStatus;
    return FormatNumbered(LoadString(IDS_TITLE_FORMAT), {document, mark, state.applicationName});
}

dt_pane_display CMainFrameTexts::MakeConnectionPane(const dt_connection_state& state)
{
    dt_pane_display pane;
    pane.tooltipDescription = " ";
    if (state.connected)
    {
        pane.image = state.secure ? IDB_PANE_ENCRYPTED : IDB_PANE_CONNECTED;
        pane.text = MessageText::Format(LoadString(IDS_DEVICE_CONNECTED), {state.description});
        // An older serial line is identified by its slave address. Here secure changes only the
        // image, since the encryption line belongs to the other branch.
        if (state.olderSerialLine)
        {
            pane.tooltipTitle = MessageText::Format(LoadString(IDS_CONNECTED_WITH_SLAVE),
                                                    {state.description, std::to_string(state.slaveAddress)});
        }
        else
        {
            // Quotes are added only around a number that is present, so an empty one does not show
            // as a bare pair.
            const std::string serial = state.serialNumber.empty() ? "" : "\"" + state.serialNumber + "\"";
            pane.tooltipTitle = MessageText::Format(LoadString(IDS_CONNECTED_WITH_SERIAL), {serial});
            pane.tooltipDescription = MessageText::Format(LoadString(IDS_AT_ADDRESS), {state.deviceAddress});
            if (state.secure)
            {
                pane.tooltipDescription += "\n" + LoadString(IDS_ENCRYPTED_CONNECTION);
                if (state.serviceInfo)
                    pane.tooltipDescription +=
                        "\nSERVICE INFO:\nTLS Proxy Listen Address: " + state.tlsListenAddress;
            }
        }
    }
    else
    {
        pane.image = IDB_PANE_NOT_CONNECTED;
        pane.text = LoadString(IDS_DEVICE_NOT_CONNECTED);
        if (!state.description.empty())
            pane.text += " (" + state.description + ")";
        pane.tooltipTitle = LoadString(IDS_NO_CONNECTION_WITH_DEVICE);
    }
    return pane;
}

dt_pane_display CMainFrameTexts::MakeAccessLevelPane(bool unlocked,
                                                     const std::vector<std::string>& levelNames)
{
    dt_pane_display pane;
    pane.tooltipDescription = LoadString(IDS_RESET_READ_ONLY_TIP);
    if (!unlocked)
        return pane;
    pane.image = IDB_PANE_UNLOCKED;
    pane.tooltipTitle = LoadString(IDS_DEVICE_OPENED_FOR_MODIFICATION);
    std::string joined;
    // The separator follows each name, so "A" and "B" give "A; B; " with the last one kept.
    // Without names the access-level line is left out.
    for (const std::string& name : levelNames)
        joined += name + "; ";
    if (!joined.empty())
        pane.tooltipDescription += "\n" + MessageText::Format(LoadString(IDS_CURRENT_ACCESS_LEVEL), {joined});
    return pane;
}

dt_pane_display CMainFrameTexts::MakeAutoRefreshPane(bool on, bool connected, bool documentWindowActive,
                                                     bool refreshBusy)
{
    dt_pane_display pane;
    // Animation needs all four conditions; when refresh is on but another one fails, a still image
    // says it is not possible. With refresh off neither is set and the image stays 0.
    if (on && connected && documentWindowActive && !refreshBusy)
    {
        pane.animate = true;
        pane.animationPeriodMs = 1000;
        pane.tooltipTitle = LoadString(IDS_AUTO_REFRESH_ACTIVATED);
    }
    else if (on)
    {
        pane.image = IDB_PANE_REFRESH_NOT_POSSIBLE;
        pane.tooltipTitle = LoadString(IDS_AUTO_REFRESH_NOT_POSSIBLE);
    }
    pane.tooltipDescription = " ";
    return pane;
}

dt_pane_display CMainFrameTexts::MakeServiceInfoPane(bool on)
{
    dt_pane_display pane;
    if (on)
    {
        pane.image = IDB_PANE_SERVICE_INFO;
        pane.tooltipTitle = LoadString(IDS_SERVICE_INFO_ENABLED);
    }
    return pane;
}

std::string CMainFrameTexts::MakeDevicePaneText(bool headerRead, const std::string& typeCode,
                                                const std::string& versionContent)
{
    return headerRead ? typeCode + " " + versionContent : std::string();
}

dt_tab_display CMainFrameTexts::MakeTabDisplay(const dt_tab_state& state)
{
    dt_tab_display tab;
    if (state.dataOrigin == 1)
    {
        tab.text = LoadString(state.remoteDevice ? IDS_DATA_FROM_REMOTE_DEVICE : IDS_DATA_FROM_DEVICE);
        tab.icon = state.remoteDevice ? 3 : 2;
        tab.yellow = state.remoteDevice;
    }
    else if (state.dataOrigin == 2)
    {
        tab.text = LoadString(IDS_DATA_FROM_FILE);
        tab.icon = 1;
        // Without a connection remoteDevice is ignored for file data: no mark and no yellow.
        if (state.connected)
        {
            tab.text += " (" +
                        LoadString(state.remoteDevice ? IDS_REMOTE_DEVICE_CONNECTED_MARK
                                                      : IDS_DEVICE_CONNECTED_MARK) +
                        ")";
            tab.yellow = state.remoteDevice;
        }
    }
    else
    {
        tab.text = LoadString(IDS_DEVICE_DATA);
        tab.icon = 0;
    }
    return tab;
}

std::string CMainFrameTexts::MakeMenuToolTip(const std::string& buttonText)
{
    std::string text;
    for (char c : buttonText)
        if (c != '&')
            text += c;
    // "&Save as..." has lost its ampersand by now and loses all its trailing points here, giving
    // "Save as"; points inside the text stay.
    while (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

std::string CMainFrameTexts::MakeReleaseLine(const std::string& release, const std::string& build,
                                             const std::string& fileVersion)
{
    if (release.empty() || build.empty())
        return MessageText::Format(LoadString(IDS_RELEASE_BUILD), {fileVersion, "Developer"});
    return MessageText::Format(LoadString(IDS_RELEASE_BUILD), {release, build});
}
