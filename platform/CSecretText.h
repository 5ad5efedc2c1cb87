#pragma once

// A text that must not outlive its use, such as a password: kept in memory only, and every byte
// of its buffer is overwritten when it is cleared, replaced or destroyed, so no copy of it stays
// behind in freed memory. Copies are explicit and each one wipes itself in turn.

#include <cstddef>
#include <string>
#include <string_view>

class CSecretText
{
public:
    CSecretText() = default;
    explicit CSecretText(std::string_view text) { Assign(text); }
    explicit CSecretText(const char* text) { Assign(text); }
    // Takes the text over and overwrites the source, which is left empty.
    explicit CSecretText(std::string&& text);
    CSecretText(const CSecretText& other) { Assign(other.View()); }
    CSecretText(CSecretText&& other) noexcept;
    CSecretText& operator=(const CSecretText& other);
    CSecretText& operator=(CSecretText&& other) noexcept;
    ~CSecretText() { Clear(); }

    void Assign(std::string_view text);
    // Overwrites the whole buffer and leaves the text empty; the buffer stays allocated.
    void Clear() noexcept;

    std::string_view View() const { return m_Text; }
    // For the calls that take a standard string; the reference is valid until the next change.
    const std::string& Get() const { return m_Text; }
    bool empty() const { return m_Text.empty(); }
    std::size_t size() const { return m_Text.size(); }

    bool operator==(const CSecretText& other) const { return m_Text == other.m_Text; }

private:
    std::string m_Text;
};

// Overwrites every byte of the string's buffer, its spare capacity included, and empties it.
void WipeText(std::string& text) noexcept;
