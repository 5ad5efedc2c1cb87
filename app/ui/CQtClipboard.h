#pragma once

// The system clipboard through Qt, for the texts the program puts there (service information).
// Installed for its lifetime; the previous clipboard comes back afterwards.

#include "platform/Clipboard.h"

class CQtClipboard : public CClipboard
{
public:
    CQtClipboard();
    ~CQtClipboard() override;
    CQtClipboard(const CQtClipboard&) = delete;
    CQtClipboard& operator=(const CQtClipboard&) = delete;

    bool SetText(const std::u16string& text) override;

private:
    CClipboard* m_Previous;
};
