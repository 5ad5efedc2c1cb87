#pragma once

// What the password dialogs check and show, apart from their windows: the prompt and picture of
// the password dialog, the length limit, the answers of the secured link's login, the delay
// countdown, the levels offered for a password change and the confirmation of a new password.
// The dialogs check only what the user types; whether a password is right is the device's
// decision. Messages go through the message seam.

#include "connection/CAccessControlConfig.h"
#include "platform/CSecretText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDeviceAccessManager;

namespace PasswordDialogRules
{

inline constexpr std::size_t MAX_PASSWORD_LENGTH = 500;
// The entry of the routed remote device's connection password, offered only while the choice
// between the local and the remote device is in force.
inline constexpr const char* REMOTE_DEVICE_PASSWORD_ENTRY = "PW_COMMUNICATION2";
inline constexpr const char* DELAY_TEXT =
    "An invalid password has been entered multiple times. Checking the password is now delayed. The "
    "next password check is possible in:";
inline constexpr const char* CONNECTION_LOGIN_FAILURE =
    "Device Connection Login fails with internal error %d";
inline constexpr const char* CONNECTION_LOGIN_NO_ANSWER =
    "Device Connection Login fails: the device did not answer.";

// The prompt line, picture and icon of the password dialog.
struct dt_password_prompt
{
    std::string text;
    std::uint32_t bitmap = 0;
    bool showIcon = false;
};

// For an access level (its display text, or empty for the device password) or, in connection
// mode, for the secured link: local for the connection type "PPP", remote for any other.
dt_password_prompt GetEnterPasswordPrompt(const std::string& levelText, bool connectionMode,
                                          const std::string& connectionType);

// The length of a password as the user typed it, in characters (UTF-8 sequences count once).
std::size_t CountCharacters(std::string_view text);
// Up to 500 characters pass; a longer text is refused with a message and the dialog stays open.
bool CheckPasswordLength(std::string_view password);

// What the password dialog does after its OK in connection mode.
enum class ConnectionLogin
{
    accepted, // closes with OK
    invalid,  // stays open with "Invalid Password!" in its error line
    delayed,  // the delay was shown: closes with Cancel
    failed,   // a message was shown; stays open
};
// Sends the password through the manager and reads the device's answer.
ConnectionLogin SubmitConnectionPassword(CDeviceAccessManager& manager, const CSecretText& password);
// The message of a login that got no answer or failed on the way (a negative answer).
void ReportConnectionLoginFailure(std::optional<int> answer);

// The delay dialog's countdown text: "<seconds> Seconds".
std::string FormatDelayCountdown(int seconds);
// One tick of the countdown: the text of the current count into shown when the count is 0 or
// more (true), then the count goes down by one. The first tick shows the starting value again.
bool TickDelayCountdown(int& secondsLeft, std::string& shown);

// The positions in entries of the rows the level selection offers: shown levels numbered above 0
// and password entries visible for a remote change.
std::vector<std::size_t> GetSelectableLevels(const std::vector<AccessControlEntry>& entries,
                                             bool deviceChoiceMade);

// The level line of the change dialog; empty (hidden) without a level text.
std::string GetChangePasswordLevelLine(const std::string& levelText);
// OK of the change dialog is enabled exactly when the new and the confirmation text are equal.
bool IsNewPasswordConfirmed(std::string_view newPassword, std::string_view confirmation);
// The change dialog's OK: an over-long new password is refused; an empty one needs a Yes to
// "Disable password?" (No is the default). True when the dialog closes with OK.
bool AcceptNewPassword(std::string_view newPassword);

} // namespace PasswordDialogRules
