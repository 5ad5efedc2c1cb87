/*
 * Keeps the installed clipboard as an atomic pointer it never deletes, and passes texts to copy on
 * to it.
 */
#include "platform/Clipboard.h"

#include <atomic>

namespace
{

std::atomic<CClipboard*> g_Clipboard{nullptr};

} // namespace

CClipboard* SetClipboard(CClipboard* clipboard)
{
    return g_Clipboard.exchange(clipboard);
}

bool CopyTextToClipboard(const std::u16string& text)
{
    CClipboard* clipboard = g_Clipboard.load();
    return clipboard != nullptr && clipboard->SetText(text);
}
