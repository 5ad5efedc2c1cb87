/*
 * Hands each message to the installed presenter or, when there is none, prints and logs it and
 * returns its default answer. The overload taking separate values fills a dt_message and calls the
 * other one, so both meet at a single test of the global presenter pointer. Callers get an answer
 * either way and need not know which route was taken.
 */
#include "platform/MessageBox.h"

#include "platform/Log.h"

#include <cstdio>

namespace
{

// ShowMessage reads this without a lock, so the object must stay alive until another pointer, or
// nullptr, replaces it.
CMessagePresenter* g_Presenter = nullptr;

// Without a window: the message goes to standard error and the log, and the default answer is taken.
MessageAnswer PresentOnConsole(const dt_message& message)
{
    const char* answer = AnswerName(message.defaultAnswer);
    if (message.caption.empty())
        std::fprintf(stderr, "%s\n[answer: %s]\n", message.text.c_str(), answer);
    else
        std::fprintf(stderr, "%s: %s\n[answer: %s]\n", message.caption.c_str(), message.text.c_str(), answer);
    std::fflush(stderr);
    switch (message.icon)
    {
    case MessageIcon::error:
        LOG_ERROR << message.text << " [answer: " << answer << "]";
        break;
    case MessageIcon::warning:
        LOG_WARNING << message.text << " [answer: " << answer << "]";
        break;
    // Questions, information and messages without an icon are all logged as info.
    default:
        LOG_INFO << message.text << " [answer: " << answer << "]";
        break;
    }
    return message.defaultAnswer;
}

} // namespace

const char* AnswerName(MessageAnswer answer)
{
    switch (answer)
    {
    case MessageAnswer::ok:
        return "OK";
    case MessageAnswer::cancel:
        return "Cancel";
    case MessageAnswer::yes:
        return "Yes";
    case MessageAnswer::no:
        return "No";
    }
    return "OK";
}

MessageAnswer DefaultAnswer(MessageButtons buttons)
{
    switch (buttons)
    {
    case MessageButtons::yes_no:
    case MessageButtons::yes_no_cancel:
        return MessageAnswer::yes;
    case MessageButtons::ok:
    case MessageButtons::ok_cancel:
        break;
    }
    return MessageAnswer::ok;
}

MessageAnswer ShowMessage(const dt_message& message)
{
    return g_Presenter ? g_Presenter->Present(message) : PresentOnConsole(message);
}

MessageAnswer ShowMessage(std::string_view text, MessageButtons buttons, MessageIcon icon,
                          std::string_view caption)
{
    dt_message message;
    message.text = text;
    message.caption = caption;
    message.buttons = buttons;
    message.icon = icon;
    // yes_no_cancel gives yes here; a caller that needs no or cancel as its default has to fill a
    // dt_message itself.
    message.defaultAnswer = DefaultAnswer(buttons);
    return ShowMessage(message);
}

CMessagePresenter* SetMessagePresenter(CMessagePresenter* presenter)
{
    // Handed back so that a caller can install a presenter for a while and then restore the old
    // one.
    CMessagePresenter* previous = g_Presenter;
    g_Presenter = presenter;
    return previous;
}

bool IsMessagePresenterInstalled()
{
    return g_Presenter != nullptr;
}
