#pragma once

// Reads a command line of options: "-" or "/" starts a key, ":" starts its value, keys are matched
// without regard to case. The syntax:
// 1. Scanning starts at the beginning of the text; the next "-" or "/" anywhere in the rest starts a
//    key (also inside a word that is no option).
// 2. The key runs from the character after it to the first blank or ":" (or to the end).
// 3. A key that ends at a blank, at a ":" that is the last character, or at the end has an empty
//    value.
// 4. After a ":" followed by more text the value follows: from a double quote to the next one (the
//    quotes are not part of it; without a closing quote to the end), otherwise to the next blank or
//    the end. Scanning resumes after the blank or quote that ended the value, so "-" and "/" inside a
//    value start no key: "-file:/home/me/relay.KsnPara" gives file the whole path.
// 5. An empty key is ignored; a key given twice keeps its first value.

#include <map>
#include <string>
#include <string_view>

class CCmdLineParser
{
public:
    void Parse(std::string commandLine);

    // Whether the key was given, with or without a value.
    bool HasKey(std::string_view key) const;
    // The value of the key; empty when it is absent or has none.
    std::string GetValue(std::string_view key) const;
    // The text given to Parse.
    const std::string& GetCommandLine() const { return m_strCommandLine; }

private:
    std::string m_strCommandLine;
    std::map<std::string, std::string, std::less<>> m_Values; // keys in lower case
};
