/*
 * Turns device answers and typed text into what the password dialogs show and how they go on,
 * leaving the windows to the caller. A connection login runs from SubmitConnectionPassword through
 * the length check and the manager to a result that tells the dialog whether to close. A new
 * password passes the same length check in AcceptNewPassword. Nothing is kept between calls: the
 * countdown's state lives in the caller's variables.
 */
#include "connection/PasswordDialogRules.h"

#include "connection/CDeviceAccessManager.h"
#include "connection/MessageText.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace PasswordDialogRules
{

using RpcServicesFromDevice::FormatMessageText;

dt_password_prompt GetEnterPasswordPrompt(const std::string& levelText, bool connectionMode,
                                          const std::string& connectionType)
{
    dt_password_prompt prompt;
    prompt.text = LoadString(IDS_ENTER_DEVICE_PASSWORD);
    prompt.bitmap = IDB_PASSWORD_ACCESS_LEVEL;
    if (!levelText.empty())
    {
        prompt.text = FormatMessageText(LoadString(IDS_ENTER_PASSWORD_FOR_LEVEL), {levelText});
        prompt.showIcon = true;
    }
    // Runs after the level block on purpose: in connection mode its text and picture replace those
    // of a level.
    if (connectionMode)
    {
        const bool local = connectionType == "PPP";
        prompt.text =
            LoadString(local ? IDS_ENTER_LOCAL_CONNECTION_PASSWORD : IDS_ENTER_REMOTE_CONNECTION_PASSWORD);
        prompt.bitmap = local ? IDB_PASSWORD_LOCAL_CONNECTION : IDB_PASSWORD_REMOTE_CONNECTION;
        prompt.showIcon = true;
    }
    return prompt;
}

std::size_t CountCharacters(std::string_view text)
{
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 and they
    // are skipped. "ä" (C3 A4) counts once.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

bool CheckPasswordLength(std::string_view password)
{
    if (CountCharacters(password) <= MAX_PASSWORD_LENGTH)
        return true;
    ShowMessage(FormatMessageText(LoadString(IDS_MAXIMUM_CHARACTERS), {std::to_string(MAX_PASSWORD_LENGTH)}),
                MessageButtons::ok);
    return false;
}

void ReportConnectionLoginFailure(std::optional<int> answer)
{
    if (!answer)
        ShowMessage(CONNECTION_LOGIN_NO_ANSWER, MessageButtons::ok, MessageIcon::error);
    else
        ShowMessage(FormatMessageText(CONNECTION_LOGIN_FAILURE, {std::to_string(*answer)}),
                    MessageButtons::ok, MessageIcon::error);
}

ConnectionLogin SubmitConnectionPassword(CDeviceAccessManager& manager, const CSecretText& password)
{
    // Checked before sending, so an over-long text does not reach the manager. The message has
    // already been shown by then.
    if (!CheckPasswordLength(password.View()))
        return ConnectionLogin::failed;
    const std::optional<int> answer = manager.SendConnectionPassword(password);
    if (answer && *answer == 0)
        return ConnectionLogin::accepted;
    // No answer is no acceptance: the user may try again or give up.
    if (!answer || *answer < 0)
    {
        ReportConnectionLoginFailure(answer);
        return ConnectionLogin::failed;
    }
    // What remains is a positive answer, a refused password. The manager gets the number and its
    // return value decides between closing the dialog and leaving it open.
    return manager.ShowPasswordDelay(*answer) ? ConnectionLogin::delayed : ConnectionLogin::invalid;
}

std::string FormatDelayCountdown(int seconds)
{
    return std::to_string(seconds) + " " + LoadString(IDS_SECONDS);
}

bool TickDelayCountdown(int& secondsLeft, std::string& shown)
{
    const bool show = secondsLeft >= 0;
    if (show)
        shown = FormatDelayCountdown(secondsLeft);
    // Stops at -1. Starting from 2, the ticks show 2, 1 and 0; the next returns false and leaves
    // both the count and the shown text as they are.
    if (secondsLeft >= 0)
        --secondsLeft;
    return show;
}

std::vector<std::size_t> GetSelectableLevels(const std::vector<AccessControlEntry>& entries,
                                             bool deviceChoiceMade)
{
    std::vector<std::size_t> rows;
    for (std::size_t index = 0; index < entries.size(); ++index)
    {
        const AccessControlEntry& entry = entries[index];
        // Both flags are compared with the exact text "true", so another spelling such as "True"
        // hides the row.
        const bool level = ReadLeadingInt(entry.level) > 0 && entry.show == "true";
        const bool password = entry.type == "password" && entry.visibleRemote == "true";
        if (!level && !password)
            continue;
        if (entry.name == REMOTE_DEVICE_PASSWORD_ENTRY && !deviceChoiceMade)
            continue;
        // Positions rather than copies are returned, so they hold only while entries keeps its
        // order and size.
        rows.push_back(index);
    }
    return rows;
}

std::string GetChangePasswordLevelLine(const std::string& levelText)
{
    if (levelText.empty())
        return {};
    return FormatMessageText(LoadString(IDS_CHANGE_PASSWORD_FOR_LEVEL), {levelText});
}

bool IsNewPasswordConfirmed(std::string_view newPassword, std::string_view confirmation)
{
    return newPassword == confirmation;
}

bool AcceptNewPassword(std::string_view newPassword)
{
    // The confirmation is not compared here; IsNewPasswordConfirmed must have held before.
    if (!CheckPasswordLength(newPassword))
        return false;
    if (!newPassword.empty())
        return true;
    dt_message question;
    question.text = LoadString(IDS_DISABLE_PASSWORD_QUESTION);
    question.buttons = MessageButtons::yes_no;
    question.icon = MessageIcon::question;
    question.defaultAnswer = MessageAnswer::no;
    return ShowMessage(question) == MessageAnswer::yes;
}

} // namespace PasswordDialogRules
