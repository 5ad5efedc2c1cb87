#pragma once

// Shows the program's messages and questions (platform/MessageBox.h) in message boxes over the
// active window. Installed for its lifetime; the previous presenter comes back afterwards.

#include "platform/MessageBox.h"

#include <functional>
#include <string>

class CQtMessagePresenter : public CMessagePresenter
{
public:
    // caption: the title of a message that names none, the application's name (asked when a
    // message is shown, for the name is known only once start-up has read it).
    explicit CQtMessagePresenter(std::function<std::string()> caption);
    ~CQtMessagePresenter() override;
    CQtMessagePresenter(const CQtMessagePresenter&) = delete;
    CQtMessagePresenter& operator=(const CQtMessagePresenter&) = delete;

    MessageAnswer Present(const dt_message& message) override;

private:
    std::function<std::string()> m_Caption;
    CMessagePresenter* m_Previous;
};
