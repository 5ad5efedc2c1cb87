/*
 * Shows a dt_message as a modal QMessageBox and returns the user's choice as a MessageAnswer. The
 * constructor registers the object as the current presenter and keeps the one it replaced; the
 * destructor puts that one back. Present builds the box from the table ButtonsOf returns and reads
 * the answer from the same table, so the buttons shown and the answers possible cannot drift
 * apart.
 */
#include "ui_common/CQtMessagePresenter.h"

#include "platform/Log.h"
#include "ui_common/UiText.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <utility>
#include <vector>

namespace
{

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon)
    {
    case MessageIcon::information:
        return QMessageBox::Information;
    case MessageIcon::warning:
        return QMessageBox::Warning;
    case MessageIcon::error:
        return QMessageBox::Critical;
    case MessageIcon::question:
        return QMessageBox::Question;
    case MessageIcon::none:
        break;
    }
    return QMessageBox::NoIcon;
}

struct dt_button
{
    QMessageBox::StandardButton button;
    MessageAnswer answer;
};

// The order matters: Present matches buttonTexts to these entries by index. The return after the
// switch covers a value outside the enumeration, so the list has at least one entry and back() is
// valid.
std::vector<dt_button> ButtonsOf(MessageButtons buttons)
{
    switch (buttons)
    {
    case MessageButtons::ok:
        return {{QMessageBox::Ok, MessageAnswer::ok}};
    case MessageButtons::ok_cancel:
        return {{QMessageBox::Ok, MessageAnswer::ok}, {QMessageBox::Cancel, MessageAnswer::cancel}};
    case MessageButtons::yes_no:
        return {{QMessageBox::Yes, MessageAnswer::yes}, {QMessageBox::No, MessageAnswer::no}};
    case MessageButtons::yes_no_cancel:
        return {{QMessageBox::Yes, MessageAnswer::yes},
                {QMessageBox::No, MessageAnswer::no},
                {QMessageBox::Cancel, MessageAnswer::cancel}};
    }
    return {{QMessageBox::Ok, MessageAnswer::ok}};
}

} // namespace

// m_Caption is declared before m_Previous and so is ready before the object is registered and can
// be asked to present.
CQtMessagePresenter::CQtMessagePresenter(std::function<std::string()> caption)
    : m_Caption(std::move(caption)), m_Previous(SetMessagePresenter(this))
{
}

// Nested presenters must end in the reverse order of their creation, because each one reinstates
// the pointer it found.
CQtMessagePresenter::~CQtMessagePresenter()
{
    SetMessagePresenter(m_Previous);
}

MessageAnswer CQtMessagePresenter::Present(const dt_message& message)
{
    LOG_INFO << "Message: " << message.text;
    QMessageBox box(ToQtIcon(message.icon),
                    ToQString(message.caption.empty() && m_Caption ? m_Caption() : message.caption),
                    ToQString(message.text), QMessageBox::NoButton, QApplication::activeWindow());
    // Messages carry texts of devices, models and files: never read as rich text.
    box.setTextFormat(Qt::PlainText);
    const std::vector<dt_button> buttons = ButtonsOf(message.buttons);
    for (std::size_t i = 0; i < buttons.size(); ++i)
    {
        QAbstractButton* button = box.addButton(buttons[i].button);
        // A missing or empty text keeps Qt's own caption for that button.
        if (i < message.buttonTexts.size() && !message.buttonTexts[i].empty())
            button->setText(ToQString(message.buttonTexts[i]));
        if (buttons[i].answer == message.defaultAnswer)
            box.setDefaultButton(buttons[i].button);
    }
    // Escape answers Cancel where there is one, else the default.
    box.setEscapeButton(box.button(message.buttons == MessageButtons::yes_no_cancel ||
                                           message.buttons == MessageButtons::ok_cancel
                                       ? QMessageBox::Cancel
                                       : buttons.back().button));
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // The buttons are compared by pointer, since their texts may have been replaced. With no match
    // the answer is Cancel where the box offers it, else the message's default.
    for (const dt_button& entry : buttons)
        if (clicked != nullptr && clicked == box.button(entry.button))
            return entry.answer;
    return message.buttons == MessageButtons::yes_no_cancel || message.buttons == MessageButtons::ok_cancel
               ? MessageAnswer::cancel
               : message.defaultAnswer;
}
