#pragma once

// The system clipboard, as far as the program uses it: a text put there for the user to paste.
// The window layer installs the real one; unattended runs and tests without a display have none,
// and a copy then fails.

#include <string>

class CClipboard
{
public:
    virtual ~CClipboard() = default;
    // Replaces the clipboard's content with the text; false when the clipboard refused it.
    virtual bool SetText(const std::u16string& text) = 0;
};

// Installs the clipboard the program uses (null: none) and returns the one it replaces.
CClipboard* SetClipboard(CClipboard* clipboard);

// False without a clipboard or when it refused the text.
bool CopyTextToClipboard(const std::u16string& text);
