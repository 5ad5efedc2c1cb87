#pragma once

// The "ExtendedSettings" entry of a recorder container: a checksummed XML document whose root
// "extendedSettings" carries the writer and time, and whose section "TextReplacementItems" lists
// the text replacements and overloads as "Item1", "Item2"... in one running count. The main program
// writes it; the recorder decoder library verifies it and collects the pairs.

#include "containers/dt_extended_settings.h"
#include "platform/XmlKit.h"

#include <string>
#include <string_view>

class CRecorderContainer_ExtendedSettings
{
public:
    CRecorderContainer_ExtendedSettings() = default;
    CRecorderContainer_ExtendedSettings(const CRecorderContainer_ExtendedSettings&) = delete;
    CRecorderContainer_ExtendedSettings& operator=(const CRecorderContainer_ExtendedSettings&) = delete;

    // A new document: declaration and root with type, versionSyntax, generator and created.
    bool Init(std::string_view generator, std::string_view created);
    // Adds the section with one item per pair, replacements first; false, with nothing changed,
    // when there is no document or both lists are empty.
    bool AddTextReplacementItems(const dt_extended_settings& settings);
    void UpdateChecksum();
    // The stored text of the whole document; false when there is none.
    bool ToText(std::string& text) const;

    // Replaces the document by the entry text after checking its checksum comment, its type and
    // versionSyntax 1. A text that does not parse fails without an error text.
    bool Verify(std::string_view text);
    // The pairs of every section of type "sectionTextReplacement", in document order, appended;
    // items of other types are passed over.
    void GetItems(dt_extended_settings& settings) const;

    const std::string& GetErrorText() const { return m_ErrorText; }

private:
    pug::xml_document m_Document;
    pug::xml_node m_Root;
    std::string m_ErrorText;
};
