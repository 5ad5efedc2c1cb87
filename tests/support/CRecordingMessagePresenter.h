#pragma once

// Test double of the message seam: installs itself for its lifetime, records every message, and
// answers with the queued answers in order, then with each message's default answer.

#include "platform/MessageBox.h"

#include <deque>
#include <string>
#include <vector>

class CRecordingMessagePresenter : public CMessagePresenter
{
public:
    CRecordingMessagePresenter() : m_Previous(SetMessagePresenter(this)) {}
    ~CRecordingMessagePresenter() override { SetMessagePresenter(m_Previous); }
    CRecordingMessagePresenter(const CRecordingMessagePresenter&) = delete;
    CRecordingMessagePresenter& operator=(const CRecordingMessagePresenter&) = delete;

    void QueueAnswer(MessageAnswer answer) { m_Answers.push_back(answer); }

    MessageAnswer Present(const dt_message& message) override
    {
        m_Messages.push_back(message);
        if (m_Answers.empty())
            return message.defaultAnswer;
        const MessageAnswer answer = m_Answers.front();
        m_Answers.pop_front();
        return answer;
    }

    const std::vector<dt_message>& Messages() const { return m_Messages; }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& message : m_Messages)
            texts.push_back(message.text);
        return texts;
    }
    void Clear() { m_Messages.clear(); }

private:
    CMessagePresenter* m_Previous;
    std::deque<MessageAnswer> m_Answers;
    std::vector<dt_message> m_Messages;
};
