// The password dialogs of a run without windows: every request is refused with a message that
// says where the password is given, nobody is asked, and no password is handed back.
#include "connection/CDeviceAccessManager.h"
#include "connection/CUnattendedPasswordDialogs.h"

#include "CFakeDeviceAccessHost.h"
#include "CRecordingMessagePresenter.h"
#include "RelaySimFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(UnattendedPasswordDialogs, EveryRequestSaysWhereThePasswordIsGivenAndAsksNobody)
{
    CUnattendedPasswordDialogs dialogs;
    CFakeDeviceAccessHost host;
    host.dialogs = &dialogs;
    CDeviceAccessManager manager(host);
    CSecretText password("left-over");
    struct Case
    {
        const char* what;
        std::function<bool()> request;
        const char* text;
        bool emptiesPassword;
    };
    const Case cases[] = {
        {"a level", [&] { return dialogs.EnterDevicePassword("Operator", password); },
         "A password is needed for \"Operator\" and nobody can be asked without a window: give it with the "
         "option password or the environment variable QUARROW_PASSWORD.",
         true},
        {"no level", [&] { return dialogs.EnterDevicePassword("", password); },
         "A password is needed for the device and nobody can be asked without a window: give it with the "
         "option password or the environment variable QUARROW_PASSWORD.",
         true},
        {"the connection", [&] { return dialogs.EnterConnectionPassword(manager); },
         "The connection needs a password and nobody can be asked without a window: give it with the option "
         "connectionPassword or the environment variable QUARROW_CONNECTION_PASSWORD.",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRecordingMessagePresenter messages;
        // An answer a person might give changes nothing: the request is refused all the same.
        messages.QueueAnswer(MessageAnswer::yes);
        password.Assign("left-over");
        EXPECT_FALSE(c.request());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.text});
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::ok);
        EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::warning);
        EXPECT_EQ(password.empty(), c.emptiesPassword);
    }

    // A change is refused without a message, both passwords emptied; the delay is only told.
    CRecordingMessagePresenter messages;
    CSecretText oldPassword("old-one"), newPassword("new-one");
    EXPECT_FALSE(dialogs.ChangeDevicePassword("Operator", oldPassword, newPassword));
    EXPECT_TRUE(oldPassword.empty());
    EXPECT_TRUE(newPassword.empty());
    dialogs.ShowPasswordDelay(30);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"An invalid password has been entered multiple times. Checking the "
                                       "password is now delayed. The next password check is possible in:\n"
                                       "30 Seconds"});
}

// Without a window the message goes to standard error and into a WARNING record, and the password
// that the out-parameter held is in neither.
TEST(UnattendedPasswordDialogs, WithoutAWindowTheRefusalIsOnStandardErrorAndInTheLog)
{
    CUnattendedPasswordDialogs dialogs;
    CLogCapture log;
    CSecretText password("Pw-left-9e1");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dialogs.EnterDevicePassword("Operator", password));
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(password.empty());
    EXPECT_NE(shown.find("A password is needed for \"Operator\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("QUARROW_PASSWORD"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Pw-left-9e1"), std::string::npos) << shown;
    EXPECT_EQ(log.Count(Log::Severity::warning, "A password is needed for \"Operator\""), 1);
    EXPECT_FALSE(log.Mentions("Pw-left-9e1"));
}
