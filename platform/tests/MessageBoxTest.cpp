/*
 * Without a presenter, ShowMessage prints the text and the answer to stderr and returns the
 * message's default answer. A recording presenter takes over while it lives and gives way to the
 * one before it when destroyed, so they can be nested.
 */
#include "platform/MessageBox.h"
#include "CRecordingMessagePresenter.h"

#include <gtest/gtest.h>

namespace
{

TEST(MessageBoxTest, WithoutAWindowTheDefaultAnswerIsTaken)
{
    testing::internal::CaptureStderr();
    // No default was named here, so Yes is taken even though the buttons include Cancel.
    EXPECT_EQ(ShowMessage("Save?", MessageButtons::yes_no_cancel, MessageIcon::question), MessageAnswer::yes);
    EXPECT_EQ(ShowMessage("Done"), MessageAnswer::ok);
    dt_message careful;
    careful.text = "Overwrite?";
    careful.buttons = MessageButtons::yes_no;
    careful.defaultAnswer = MessageAnswer::no;
    EXPECT_EQ(ShowMessage(careful), MessageAnswer::no);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Save?\n[answer: Yes]"), std::string::npos) << err;
    EXPECT_NE(err.find("Overwrite?\n[answer: No]"), std::string::npos) << err;
}

TEST(MessageBoxTest, DoubleRecordsAndAnswersAsScriptedThenRestores)
{
    {
        CRecordingMessagePresenter outer;
        {
            CRecordingMessagePresenter inner;
            inner.QueueAnswer(MessageAnswer::cancel);
            inner.QueueAnswer(MessageAnswer::no);
            EXPECT_EQ(ShowMessage("first", MessageButtons::yes_no_cancel), MessageAnswer::cancel);
            EXPECT_EQ(ShowMessage("second", MessageButtons::yes_no), MessageAnswer::no);
            // Both queued answers are used up, so the third message falls back to its default.
            EXPECT_EQ(ShowMessage("third", MessageButtons::yes_no), MessageAnswer::yes);
            EXPECT_EQ(inner.Texts(), (std::vector<std::string>{"first", "second", "third"}));
            EXPECT_EQ(inner.Messages()[1].buttons, MessageButtons::yes_no);
        }
        ShowMessage("after inner", MessageButtons::ok, MessageIcon::error, "Caption");
        // Only the message shown after the inner presenter's end arrives here; the three before it
        // went to the inner one alone.
        ASSERT_EQ(outer.Messages().size(), 1u);
        EXPECT_EQ(outer.Messages()[0].caption, "Caption");
        EXPECT_EQ(outer.Messages()[0].icon, MessageIcon::error);
    }
    // The call returns the presenter it replaces, so null shows that none was left installed.
    EXPECT_EQ(SetMessagePresenter(nullptr), nullptr);
}

} // namespace
