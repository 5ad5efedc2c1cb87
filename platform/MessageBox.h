#pragma once

// Every message and question the programs show goes through ShowMessage. The window program
// installs a presenter that shows a dialog; without one (unattended runs, tests without a
// double) the message is written to standard error and the log and the default answer is taken.

#include <string>
#include <string_view>
#include <vector>

enum class MessageButtons
{
    ok,
    ok_cancel,
    yes_no,
    yes_no_cancel,
};

enum class MessageIcon
{
    none,
    information,
    warning,
    error,
    question,
};

enum class MessageAnswer
{
    ok,
    cancel,
    yes,
    no,
};

struct dt_message
{
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::ok;
    MessageIcon icon = MessageIcon::none;
    MessageAnswer defaultAnswer = MessageAnswer::ok; // the answer when nobody can be asked
    // Texts of the buttons in their order (Yes, No, Cancel or OK, Cancel), where a question names
    // its own ("&Save", "Do&n't Save", "Cancel"); empty for the standard texts.
    std::vector<std::string> buttonTexts;
};

// Shows a message and returns the button chosen.
class CMessagePresenter
{
public:
    virtual ~CMessagePresenter() = default;
    virtual MessageAnswer Present(const dt_message& message) = 0;
};

// The first button of a set, which is the answer taken when no window can be shown.
MessageAnswer DefaultAnswer(MessageButtons buttons);

MessageAnswer ShowMessage(const dt_message& message);
MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons = MessageButtons::ok,
                          MessageIcon icon = MessageIcon::none, std::string_view caption = {});

// Installs the presenter (not owned; nullptr restores standard error and the log) and returns the
// one it replaces. Call from the user-interface thread only.
CMessagePresenter* SetMessagePresenter(CMessagePresenter* presenter);
// Whether a presenter is installed, that is, whether a question can get another answer than its
// default one.
bool IsMessagePresenterInstalled();

const char* AnswerName(MessageAnswer answer);
