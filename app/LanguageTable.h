#pragma once

// The languages a language library may carry: the Windows abbreviated language name (a
// three-letter code such as "DEU"), its LANGID (primary language plus sublanguage times 1024), the
// language's name and the locale name by which the system's default language is recognised.

#include <cstdint>
#include <span>
#include <string_view>

struct dt_language
{
    const char* code;
    std::uint16_t langId;
    const char* name;
    const char* locale; // "de", or "pt_BR" where one language has two entries
};

// The 70 languages in their fixed order.
std::span<const dt_language> LanguageTable();

// The first entry whose code equals code without regard to case; null when none.
const dt_language* FindLanguageByCode(std::string_view code);
// The first entry with this LANGID; null when none.
const dt_language* FindLanguageById(std::uint16_t langId);

// The LANGID of the user's language from the locale environment (LC_ALL, LC_MESSAGES, LANG), English
// (0x0409) when it names none of the table.
std::uint16_t SystemDefaultLangId();
