/*
 * Finds languages by code, by LANGID or by the user's locale, walking one constant table from the
 * top each time. The lookups hand out pointers into that table, which lives as long as the
 * program, so callers have nothing to free. The system default is worked out anew from the
 * environment on each call and always yields a LANGID, with English as the last resort.
 */
#include "app/LanguageTable.h"

#include "platform/TextCase.h"

#include <cstdlib>
#include <string>

namespace
{

// A LANGID holds the primary language in its low ten bits and the sublanguage above them: 0x0816
// is 0x16 plus 2 * 0x400 and 0x0416 is 0x16 plus 1 * 0x400. The lookups compare the whole number
// and stop at the first hit, so a new row needs a code, a LANGID and a locale of its own, or it is
// hidden by the earlier one.
const dt_language LANGUAGES[] = {
    {"AFK", 0x0436, "Afrikaans", "af"},
    {"SQI", 0x041c, "Albanian", "sq"},
    {"ARA", 0x0401, "Arabic", "ar"},
    {"HYE", 0x042b, "Armenian", "hy"},
    {"ASM", 0x044d, "Assamese", "as"},
    {"AZE", 0x042c, "Azerbaijani", "az"},
    {"EUQ", 0x042d, "Basque", "eu"},
    {"BEL", 0x0423, "Belarusian", "be"},
    {"BEN", 0x0445, "Bengali", "bn"},
    {"BGR", 0x0402, "Bulgarian", "bg"},
    {"CAT", 0x0403, "Catalan", "ca"},
    {"CHS", 0x0404, "Chinese", "zh"},
    {"HRV", 0x041a, "Croatian", "hr"},
    {"CSY", 0x0405, "Czech", "cs"},
    {"DAN", 0x0406, "Danish", "da"},
    {"NLD", 0x0413, "Dutch", "nl"},
    {"ENG", 0x0409, "English", "en"},
    {"ETI", 0x0425, "Estonian", "et"},
    {"FOS", 0x0438, "Faroese", "fo"},
    {"FAR", 0x0429, "Persian", "fa"},
    {"FIN", 0x040b, "Finnish", "fi"},
    {"FRA", 0x040c, "French", "fr"},
    {"KAT", 0x0437, "Georgian", "ka"},
    {"DEU", 0x0407, "German", "de"},
    {"ELL", 0x0408, "Greek", "el"},
    {"GUJ", 0x0447, "Gujarati", "gu"},
    {"HEB", 0x040d, "Hebrew", "he"},
    {"HIN", 0x0439, "Hindi", "hi"},
    {"HUN", 0x040e, "Hungarian", "hu"},
    {"ISL", 0x040f, "Icelandic", "is"},
    {"IND", 0x0421, "Indonesian", "id"},
    {"ITA", 0x0410, "Italian", "it"},
    {"JPN", 0x0411, "Japanese", "ja"},
    {"KAN", 0x044b, "Kannada", "kn"},
    {"KAI", 0x0460, "Kashmiri", "ks"},
    {"KAZ", 0x043f, "Kazakh", "kk"},
    {"KOK", 0x0457, "Konkani", "kok"},
    {"KOR", 0x0412, "Korean", "ko"},
    {"LVI", 0x0426, "Latvian", "lv"},
    {"LTH", 0x0427, "Lithuanian", "lt"},
    {"MKD", 0x042f, "Macedonian", "mk"},
    {"MSL", 0x043e, "Malay", "ms"},
    {"MAL", 0x044c, "Malayalam", "ml"},
    {"MAN", 0x0458, "Manipuri", "mni"},
    {"MAR", 0x044e, "Marathi", "mr"},
    {"NEI", 0x0861, "Nepali", "ne"},
    {"NOR", 0x0414, "Norwegian", "nb"},
    {"ORI", 0x0448, "Odia", "or"},
    {"PLK", 0x0415, "Polish", "pl"},
    {"PTG", 0x0816, "Portuguese (Portugal)", "pt"},
    {"PTB", 0x0416, "Portuguese (Brazil)", "pt_BR"},
    {"PAN", 0x0446, "Punjabi", "pa"},
    {"ROM", 0x0418, "Romanian", "ro"},
    {"RUS", 0x0419, "Russian", "ru"},
    {"SAN", 0x044f, "Sanskrit", "sa"},
    {"SRB", 0x0c1a, "Serbian", "sr"},
    {"SND", 0x0459, "Sindhi", "sd"},
    {"SKY", 0x041b, "Slovak", "sk"},
    {"SLV", 0x0424, "Slovenian", "sl"},
    {"ESP", 0x040a, "Spanish", "es"},
    {"SVE", 0x041d, "Swedish", "sv"},
    {"TAM", 0x0449, "Tamil", "ta"},
    {"TAT", 0x0444, "Tatar", "tt"},
    {"TEL", 0x044a, "Telugu", "te"},
    {"THA", 0x041e, "Thai", "th"},
    {"TRK", 0x041f, "Turkish", "tr"},
    {"UKR", 0x0422, "Ukrainian", "uk"},
    {"URD", 0x0420, "Urdu", "ur"},
    {"UZB", 0x0443, "Uzbek", "uz"},
    {"VIT", 0x042a, "Vietnamese", "vi"},
};

constexpr std::uint16_t ENGLISH = 0x0409;

} // namespace

std::span<const dt_language> LanguageTable()
{
    return LANGUAGES;
}

const dt_language* FindLanguageByCode(std::string_view code)
{
    for (const dt_language& language : LANGUAGES)
        if (EqualsIgnoringAsciiCase(language.code, code))
            return &language;
    return nullptr;
}

const dt_language* FindLanguageById(std::uint16_t langId)
{
    for (const dt_language& language : LANGUAGES)
        if (language.langId == langId)
            return &language;
    return nullptr;
}

std::uint16_t SystemDefaultLangId()
{
    std::string locale;
    // The first variable that is set and not empty decides alone, even when its locale is unknown:
    // LC_ALL=C with LANG=de_DE gives English, not German.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
        {
            locale = value;
            break;
        }
    }
    // "pt_BR.UTF-8@euro": language and territory first, then the language alone.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Without an underscore find returns npos and substr keeps the whole text, so "de" is simply
    // tried twice.
    const std::string language = locale.substr(0, locale.find('_'));
    // The names must be the outer loop: the "pt" row stands before "pt_BR", and with the loops
    // swapped "pt_BR" would stop at Portugal's entry. As written it gives 0x0416, while "pt_AO"
    // falls back to "pt" and 0x0816. The comparison is case-sensitive.
    for (const std::string& name : {locale, language})
        for (const dt_language& entry : LANGUAGES)
            if (!name.empty() && name == entry.locale)
                return entry.langId;
    return ENGLISH;
}
