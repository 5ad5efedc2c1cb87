#include "platform/CSecretText.h"

#include <string.h>

void WipeText(std::string& text) noexcept
{
    // explicit_bzero is not optimised away even though the bytes are never read again.
    if (text.capacity() > 0)
        ::explicit_bzero(text.data(), text.capacity());
    text.clear();
}

CSecretText::CSecretText(std::string&& text)
{
    Assign(text);
    WipeText(text);
}

CSecretText::CSecretText(CSecretText&& other) noexcept
{
    // A short text lives inside the string object itself, where a move would leave its bytes
    // behind: the buffer is handed over and the source wiped instead.
    m_Text.swap(other.m_Text);
    other.Clear();
}

CSecretText& CSecretText::operator=(const CSecretText& other)
{
    if (this != &other)
        Assign(other.View());
    return *this;
}

CSecretText& CSecretText::operator=(CSecretText&& other) noexcept
{
    if (this != &other)
    {
        Clear();
        m_Text.swap(other.m_Text);
        other.Clear();
    }
    return *this;
}

void CSecretText::Assign(std::string_view text)
{
    // Wiped before the buffer can be reallocated, so the old text is never left in freed memory.
    Clear();
    m_Text.reserve(text.size());
    m_Text.append(text);
}

void CSecretText::Clear() noexcept
{
    WipeText(m_Text);
}
