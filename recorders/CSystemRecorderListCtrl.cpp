/*
 * Reads the messages of one category from the device and shows them in one of two layouts.
 * AddColumns asks the device which layout applies and stores the answer in m_bCategorized, which
 * then steers the menu, the fill, the display switches and the message details. FillRecords keeps
 * the full result of the last read in m_Messages, while m_Rows holds only what is on display, with
 * null for a separator row. ToggleCategory can therefore show hidden messages again without
 * reading them anew. Row commands go through m_Rows, never through an index into m_Messages.
 */
#include "recorders/CSystemRecorderListCtrl.h"

#include "connection/CRpcServicesFromDevice.h"
#include "parameterfiles/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace
{

// The values of TypeClass and SubtypeClass that the categorised list tells apart. A message with
// another TypeClass gets no row there.
constexpr int TYPE_ERROR = 0;
constexpr int TYPE_INFORMATION = 1;
constexpr int TYPE_WARNING = 2;
constexpr int SUBTYPE_START = 0;
constexpr int SUBTYPE_END = 1;

// Turns the two characters backslash and n into one real line break. In a text of four characters
// with the pair at position 1, the result has three, and the search goes on at position 2, just
// behind the new break.
std::string WithLineBreaks(std::string text)
{
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

} // namespace

CSystemRecorderListCtrl::CSystemRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs, int category)
    : CRecorderListCtrl(host, dialogs), m_nCategory(category)
{
}

void CSystemRecorderListCtrl::AddColumns(CDeviceDataList& owner)
{
    // Must be set before the first column is added, because the type column moves the others by
    // one: the record number is column 1 with it and column 0 without it. Both fill methods write
    // their cells by these fixed numbers.
    m_bCategorized = GetHost().GetRpcServices().IsServices170();
    int column = 0;
    if (m_bCategorized)
    {
        owner.SetRowImages({IMAGE_ICONS.begin(), IMAGE_ICONS.end()});
        owner.InsertColumn(column++, LoadString(IDS_COLUMN_TYPE), 150);
    }
    owner.InsertColumn(column++, LoadString(IDS_COLUMN_RECORD_NO), 80);
    owner.InsertColumn(
        column++,
        LoadString(GetHost().IsConnectionTypeZuLineV2() ? IDS_COLUMN_RUNTIME : IDS_COLUMN_DATE_OF_RECORD),
        150);
    owner.InsertColumn(column++, LoadString(IDS_COLUMN_MESSAGE), 150);
    owner.InsertColumn(column, LoadString(IDS_COLUMN_VALUE), 80);
}

// Until the columns exist m_bCategorized is false, so a list not yet connected offers the short
// menu. The delete entry has no rowText and keeps its plain text, but is still disabled on a row
// without a record.
std::vector<dt_recorder_menu_entry> CSystemRecorderListCtrl::GetMenu() const
{
    if (!m_bCategorized)
        return {{ID_REFRESH_MESSAGES, "&Refresh System Messages"},
                {},
                {ID_HELP_SYSTEM_MESSAGES, "System Messages &Help"}};
    return {
        {ID_REFRESH_MESSAGES, "&Refresh System Messages"},
        {},
        {ID_DISPLAY_INFORMATION, "Display &Information (On/Off)"},
        {ID_DISPLAY_WARNINGS, "Display &Warnings (On/Off)"},
        {ID_DISPLAY_ERRORS, "Display &Errors (On/Off)"},
        {},
        {ID_DELETE_SYSTEM_MESSAGES, "&Delete System Messages", 0, false, true},
        {},
        {ID_HELP_SYSTEM_MESSAGES, "System Messages &Help"},
    };
}

bool CSystemRecorderListCtrl::GetRowRecord(const CDeviceDataList& owner, int row,
                                           dt_recorder_row& record) const
{
    const SystemRecorderMessage* message = m_Rows.Get(owner, row);
    if (message == nullptr)
        return false;
    record = {message->RecordNumber, message->Time, message->TimeText};
    return true;
}

void CSystemRecorderListCtrl::FillRecords(CDeviceDataList& owner)
{
    // Has to come before m_bCategorized is tested below, since the first fill may be what lays out
    // the columns and sets it.
    if (!BeginFill(owner))
        return;
    CRecorderWait wait(GetHost());
    std::vector<SystemRecorderMessage> messages;
    // A failed read changes neither the rows nor the messages the filters work on.
    if (!GetHost().GetRpcServices().GetSystemRecorder(m_nCategory, messages))
        return;
    m_Messages = std::move(messages);
    if (m_bCategorized)
        FillCategorizedList(owner);
    else
        FillPlainList(owner);
}

// Writes the message text as the device sent it, whereas the categorised list treats the same Info
// field as a key to look up.
void CSystemRecorderListCtrl::FillPlainList(CDeviceDataList& owner)
{
    owner.DeleteAllRows();
    m_Rows.Clear();
    for (const SystemRecorderMessage& message : m_Messages)
    {
        const int row = owner.InsertRow(owner.GetRowCount(), message.RecordNumber, -1);
        owner.SetCellText(row, 1, message.TimeText);
        owner.SetCellText(row, 2, message.Info);
        owner.SetCellText(row, 3, message.Value);
        m_Rows.PushBack(std::make_shared<const SystemRecorderMessage>(message));
    }
    owner.NotifyRowsChanged();
}

// Runs after a read and also after a display switch. In both cases it asks the device for its
// clock or runtime, though the messages themselves come from m_Messages.
void CSystemRecorderListCtrl::FillCategorizedList(CDeviceDataList& owner)
{
    CRecorderHost& host = GetHost();
    UpdateDeviceTime(owner, ID_DEVICE_TIME_SYSTEM, true);
    const int selected = owner.GetSelectedRow();
    owner.DeleteAllRows();
    m_Rows.Clear();
    // Start-up number of the last message shown. Numbers 7, 7, 6 give two rows, an empty row and a
    // third message. Hidden messages are skipped before this is compared or updated, so they cause
    // no separator of their own.
    int previous = 0;
    for (const SystemRecorderMessage& message : m_Messages)
    {
        std::string text;
        int image = 1;
        // Returns the text to append and sets the image through its last parameter. An error that
        // has ended gets image 3, a warning that has ended image 4; other subtypes keep the plain
        // image of their type and add no text. Information messages do not use it and stay at
        // image 1.
        const auto suffix = [&message](int startImage, int endImage, int otherImage, int& chosen)
        {
            if (message.SubtypeClass == SUBTYPE_START)
            {
                chosen = startImage;
                return ", " + LoadString(IDS_MESSAGE_START);
            }
            if (message.SubtypeClass == SUBTYPE_END)
            {
                chosen = endImage;
                return ", " + LoadString(IDS_MESSAGE_END);
            }
            chosen = otherImage;
            return std::string();
        };
        if (message.TypeClass == TYPE_ERROR && m_bShowErrors)
            text = LoadString(IDS_COLUMN_ERROR) + suffix(0, 3, 0, image);
        else if (message.TypeClass == TYPE_INFORMATION && m_bShowInformation)
            text = LoadString(IDS_INFORMATION);
        else if (message.TypeClass == TYPE_WARNING && m_bShowWarnings)
            text = LoadString(IDS_WARNING) + suffix(2, 4, 2, image);
        else
            continue;
        // An empty row above the first message of a lower start-up.
        if (message.StartupNumber < previous)
        {
            owner.InsertRow(owner.GetRowCount(), std::string(), -1);
            // The null entry keeps m_Rows as long as the owner's list. Without it the sizes would
            // differ and Get would return null for all rows.
            m_Rows.PushBack(nullptr);
        }
        previous = message.StartupNumber;
        const int row = owner.InsertRow(owner.GetRowCount(), std::move(text), image);
        owner.SetCellText(row, 1, message.RecordNumber);
        owner.SetCellText(row, 2, message.TimeText);
        owner.SetCellText(row, 3, message.Code + " " + host.GetValueTextByKey(message.Info));
        // A value sent as text wins over a value key; with neither, the cell is left unset.
        if (!message.Value.empty())
            owner.SetCellText(row, 4, message.Value);
        else if (!message.ValueKey.empty())
            owner.SetCellText(row, 4, host.GetValueTextByKey(message.ValueKey));
        // Stores a copy, so the records behind the rows do not depend on m_Messages, which the
        // next read replaces.
        m_Rows.PushBack(std::make_shared<const SystemRecorderMessage>(message));
    }
    owner.NotifyRowsChanged();
    Reselect(owner, selected);
}

// Gives ToggleCategory the flag itself to change; null marks an id that is no display switch.
// IsCategoryShown maps the same ids and has to be kept in step.
bool* CSystemRecorderListCtrl::CategoryFlag(std::uint32_t id)
{
    switch (id)
    {
    case ID_DISPLAY_INFORMATION:
        return &m_bShowInformation;
    case ID_DISPLAY_WARNINGS:
        return &m_bShowWarnings;
    case ID_DISPLAY_ERRORS:
        return &m_bShowErrors;
    default:
        return nullptr;
    }
}

bool CSystemRecorderListCtrl::IsCategoryShown(std::uint32_t id) const
{
    switch (id)
    {
    case ID_DISPLAY_INFORMATION:
        return m_bShowInformation;
    case ID_DISPLAY_WARNINGS:
        return m_bShowWarnings;
    case ID_DISPLAY_ERRORS:
        return m_bShowErrors;
    default:
        return false;
    }
}

// Ignored for a plain list, whose columns do not fit the categorised rows.
void CSystemRecorderListCtrl::ToggleCategory(CDeviceDataList& owner, std::uint32_t id)
{
    bool* flag = CategoryFlag(id);
    if (flag == nullptr || !m_bCategorized)
        return;
    *flag = !*flag;
    FillCategorizedList(owner);
}

bool CSystemRecorderListCtrl::ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row)
{
    switch (id)
    {
    case ID_DISPLAY_INFORMATION:
    case ID_DISPLAY_WARNINGS:
    case ID_DISPLAY_ERRORS:
        ToggleCategory(owner, id);
        return true;
    case ID_DELETE_SYSTEM_MESSAGES:
        DeleteMessagesUpTo(owner, row);
        return true;
    default:
        return false;
    }
}

// Uses the message's Info as the key to its help text. Shows nothing for a plain list, a separator
// row, an unknown key or an empty help text.
void CSystemRecorderListCtrl::ShowMessageDetails(CDeviceDataList& owner, int row)
{
    const SystemRecorderMessage* message = m_Rows.Get(owner, row);
    if (!m_bCategorized || message == nullptr)
        return;
    dt_parameter_info descriptor;
    if (!GetHost().FindValueByKey(message->Info, descriptor) || descriptor.helpText.empty())
        return;
    std::string text =
        message->SubtypeClass == SUBTYPE_END ? LoadString(IDS_MESSAGE_RESOLVED) + "\n\n" : std::string();
    text += WithLineBreaks(descriptor.helpText);
    ShowMessage(text, MessageButtons::ok, MessageIcon::information);
}

void CSystemRecorderListCtrl::DeleteMessagesUpTo(CDeviceDataList& owner, int row)
{
    const SystemRecorderMessage* message = m_Rows.Get(owner, row);
    if (message == nullptr)
        return;
    // Copied because the message belongs to m_Rows, which a refill clears.
    const std::string number = message->RecordNumber;
    CRecorderHost& host = GetHost();
    CRefreshBracket bracket(host);
    if (!AskYes(MessageText::Format(LoadString(IDS_DELETE_MESSAGES_QUESTION), {number}), false) ||
        !AccessGranted("hmiDateTime"))
        return;
    {
        // The inner scope ends this wait cursor before FillRecords starts its own.
        CRecorderWait wait(host);
        if (!host.GetRpcServices().DeleteSystemRecorderMessages(number))
        {
            wait.End();
            ShowMessage(LoadString(IDS_CANNOT_DELETE_MESSAGES), MessageButtons::ok);
        }
    }
    // Also runs after a failed delete, once the message box is closed, and still under the refresh
    // mark.
    FillRecords(owner);
}
