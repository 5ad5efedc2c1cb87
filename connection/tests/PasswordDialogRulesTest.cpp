// What the password dialogs check of the typed text and what they show, without their windows.
#include "connection/PasswordDialogRules.h"

#include "platform/StringIds.h"

#include "AccessControlConfigFiles.h"
#include "CRecordingMessagePresenter.h"

#include <gtest/gtest.h>

using namespace PasswordDialogRules;

TEST(PasswordDialogRules, ThePromptOfThePasswordDialog)
{
    struct Case
    {
        const char* levelText;
        bool connectionMode;
        const char* connectionType;
        const char* text;
        std::uint32_t bitmap;
        bool icon;
    };
    // With connectionMode set, only the exact text "PPP" gives the local prompt; "ppp" and
    // "PPP-TlsProxy" count as remote. Without it the connection type plays no part: "Operator"
    // with "PPP" still gets the access level text and bitmap. The icon is left out only when there
    // is neither a level text nor connection mode.
    const Case cases[] = {
        {"", false, "LAN", "Enter password to make changes on the device", IDB_PASSWORD_ACCESS_LEVEL, false},
        {"Operator", false, "PPP", "Enter Password for Access Level \"Operator\"", IDB_PASSWORD_ACCESS_LEVEL,
         true},
        {"", true, "LAN", "Enter Password for Remote Device Connection (e.g. via Ethernet)",
         IDB_PASSWORD_REMOTE_CONNECTION, true},
        {"", true, "PPP", "Enter Password for Local Device Connection (e.g. via USB)",
         IDB_PASSWORD_LOCAL_CONNECTION, true},
        {"", true, "ppp", "Enter Password for Remote Device Connection (e.g. via Ethernet)",
         IDB_PASSWORD_REMOTE_CONNECTION, true},
        {"", true, "PPP-TlsProxy", "Enter Password for Remote Device Connection (e.g. via Ethernet)",
         IDB_PASSWORD_REMOTE_CONNECTION, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.levelText) + "/" + c.connectionType);
        const dt_password_prompt prompt =
            GetEnterPasswordPrompt(c.levelText, c.connectionMode, c.connectionType);
        EXPECT_EQ(prompt.text, c.text);
        EXPECT_EQ(prompt.bitmap, c.bitmap);
        EXPECT_EQ(prompt.showIcon, c.icon);
    }
}

// At most 500 characters, counted as the user typed them, not as bytes.
TEST(PasswordDialogRules, ThePasswordLengthLimit)
{
    // The two bytes C3 A4 are one character in UTF-8. 500 of them make 1000 bytes and must pass,
    // while 501 plain letters must fail, so a limit that compared size() would break the third
    // case.
    std::string umlauts;
    for (int i = 0; i < 500; ++i)
        umlauts += "\xC3\xA4";
    struct Case
    {
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {std::string(500, 'a'), true},
        {std::string(501, 'a'), false},
        {umlauts, true},
        {umlauts + "a", false},
        {"", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.size());
        // The presenter isn't handed to the function; it records what is shown while it is in
        // scope. A new one for each case keeps the messages of earlier cases out of Texts().
        CRecordingMessagePresenter messages;
        EXPECT_EQ(CheckPasswordLength(c.text), c.accepted);
        EXPECT_EQ(messages.Texts(),
                  c.accepted ? std::vector<std::string>{}
                             : std::vector<std::string>{"A maximum of 500 characters can be entered."});
        // This comes after the look at Texts(), because accepting can show messages of its own.
        // For the empty text no answer is queued to the question it raises, so the result is false
        // although the length is fine.
        EXPECT_EQ(AcceptNewPassword(c.text), c.accepted && !c.text.empty());
    }
}

// The delay dialog shows its start, the start again after the first second, counts down to 0 and
// stays there.
TEST(PasswordDialogRules, TheDelayCountdown)
{
    // The tick changes both the number and the text through its arguments, so the same two
    // variables go into each call. Nine ticks add nine texts to the start: tick 1 repeats 5, tick
    // 6 reaches 0 and ticks 7 to 9 leave it there.
    int seconds = 5;
    std::string shown = FormatDelayCountdown(seconds);
    std::vector<std::string> texts = {shown};
    for (int tick = 0; tick < 9; ++tick)
    {
        TickDelayCountdown(seconds, shown);
        texts.push_back(shown);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"5 Seconds", "5 Seconds", "4 Seconds", "3 Seconds", "2 Seconds",
                                        "1 Seconds", "0 Seconds", "0 Seconds", "0 Seconds", "0 Seconds"}));
    // From a start of 0 the first tick still returns true, as it is the one that repeats the
    // start. Only the second returns false, so reaching 0 on the display is not yet the end of the
    // countdown.
    int zero = 0;
    EXPECT_TRUE(TickDelayCountdown(zero, shown));
    EXPECT_FALSE(TickDelayCountdown(zero, shown));
}

TEST(PasswordDialogRules, TheLevelsOfferedForAChange)
{
    CAccessControlConfigFiles files;
    ASSERT_TRUE(files.Written());
    CAccessControlConfig manager(nullptr);
    ASSERT_TRUE(manager.Load(files.Text("manager")));
    // GetSelectableLevels returns row indexes into the entries it was given, not the entries. They
    // are valid only for that same list, so the names are looked up in the same config.
    auto names = [&](const CAccessControlConfig& config, bool chosen)
    {
        std::vector<std::string> result;
        for (const std::size_t row : GetSelectableLevels(config.GetEntries(), chosen))
            result.push_back(config.GetEntries()[row].name);
        return result;
    };
    // The flag only widens the list: with true the same six names come in the same order, and
    // PW_COMMUNICATION2 follows them.
    EXPECT_EQ(names(manager, false), (std::vector<std::string>{"L1", "L2", "L3", "L5", "Top", "Connection"}));
    EXPECT_EQ(names(manager, true),
              (std::vector<std::string>{"L1", "L2", "L3", "L5", "Top", "Connection", "PW_COMMUNICATION2"}));
    // Levels numbered 0 or below are never offered, nor a password not visible for a remote change.
    CAccessControlConfig zero(nullptr);
    ASSERT_TRUE(zero.Load(files.Text("level_zero")));
    EXPECT_TRUE(names(zero, true).empty());
}

TEST(PasswordDialogRules, TheNewPasswordAndItsConfirmation)
{
    // The comparison is exact, so case and a trailing blank matter. Two empty texts do count as
    // confirmed; whether an empty password may be set is decided by AcceptNewPassword.
    EXPECT_TRUE(IsNewPasswordConfirmed("", ""));
    EXPECT_TRUE(IsNewPasswordConfirmed("Neu", "Neu"));
    EXPECT_FALSE(IsNewPasswordConfirmed("Neu", "neu"));
    EXPECT_FALSE(IsNewPasswordConfirmed("Neu", "Neu "));
    EXPECT_EQ(GetChangePasswordLevelLine(""), "");
    EXPECT_EQ(GetChangePasswordLevelLine("Operator"), "Change Password for Access Level \"Operator\"");

    CRecordingMessagePresenter messages;
    // One answer serves two calls. The first call uses up the yes and accepts the empty password;
    // the second finds no answer queued and is refused. Both must have asked, which the two
    // recorded texts show.
    messages.QueueAnswer(MessageAnswer::yes);
    EXPECT_TRUE(AcceptNewPassword(""));
    EXPECT_FALSE(AcceptNewPassword(""));
    ASSERT_EQ(messages.Texts(), (std::vector<std::string>{"Disable password?", "Disable password?"}));
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::yes_no);
    EXPECT_EQ(messages.Messages()[0].defaultAnswer, MessageAnswer::no);
}
