/*
 * Sorts archive entries into one slot per kind of text plus a list of language variants, and hands
 * them out again. Read notes in m_ReadOrder where each text went, so InReadOrder can line them up
 * as the archive had them. Read does not set m_Readable; until SetReadable(true) the getters that
 * copy out a single text refuse. It does not empty the store either, so Clear belongs before a new
 * Read.
 */
#include "containers/CContainerEntries.h"

#include "containers/ContainerArchive.h"
#include "platform/ZipArchive.h"

#include <algorithm>

void CContainerEntries::Clear()
{
    for (auto& held : m_Texts)
        held.reset();
    m_Languages.clear();
    m_SLVPName.clear();
    m_AccessControlName.clear();
    m_ReadOrder.clear();
    m_Readable = false;
}

bool CContainerEntries::Read(CZipArchive& archive, std::uint64_t entrySizeLimit,
                             std::span<const dt_entry_name> known, std::string& errorText)
{
    for (std::size_t i = 0; i < archive.GetEntryCount(); ++i)
    {
        std::string name;
        std::uint64_t size = 0;
        if (!archive.GetEntryInfo(i, name, size))
            continue;
        const auto kind = std::find_if(known.begin(), known.end(),
                                       [&](const dt_entry_name& entry) { return name == entry.name; });
        // Names in known are compared exactly and come first; the language test runs only for a
        // name not found there.
        const bool language = kind == known.end() && ContainerArchive::IsLanguageEntryName(name);
        if (kind == known.end() && !language)
            continue;
        std::string text;
        if (!ContainerArchive::ReadText(archive, i, entrySizeLimit, "Invalid container data checksum!", text,
                                        errorText))
            return false;
        if (language)
        {
            // The language code is what follows the first 14 characters. substr throws on a
            // shorter name, so this relies on IsLanguageEntryName accepting none.
            m_Languages.push_back({name, name.substr(14), std::move(text)});
            m_ReadOrder.emplace_back();
        }
        else
        {
            Held(kind->text) = std::move(text);
            m_ReadOrder.emplace_back(kind->text);
        }
    }
    return true;
}

// The views are taken only now, as the language list may have moved its texts while it grew.
std::vector<std::string_view> CContainerEntries::InReadOrder() const
{
    std::vector<std::string_view> pieces;
    std::size_t language = 0;
    // The n-th empty mark stands for the n-th language variant: slvp, empty, empty gives the slvp
    // text, then m_Languages[0] and m_Languages[1]. A variant put in by AddLanguage before Read
    // would shift that pairing. The views point into this object, so use them before it changes.
    for (const auto& which : m_ReadOrder)
        pieces.emplace_back(which ? std::string_view(*Held(*which)) : m_Languages[language++].text);
    return pieces;
}

bool CContainerEntries::Get(Text which, std::string& text) const
{
    const auto& held = Held(which);
    if (!m_Readable || !held)
        return false;
    text = *held;
    return true;
}

bool CContainerEntries::GetSLVP(std::string& name, std::string& text) const
{
    if (!m_Readable)
        return false;
    name = m_SLVPName;
    return Get(Text::slvp, text);
}

bool CContainerEntries::GetAccessControlConfig(std::string& name, std::string& text) const
{
    if (!m_Readable)
        return false;
    name = m_AccessControlName;
    return Get(Text::accessControlConfig, text);
}

bool CContainerEntries::GetDeviceModelLanguage(std::string_view code, std::string& text) const
{
    if (!m_Readable)
        return false;
    for (const auto& language : m_Languages)
    {
        // The first variant whose code matches wins; text stays untouched when none does.
        if (CZipArchive::EqualsIgnoringAsciiCase(language.languageCode, code))
        {
            text = language.text;
            return true;
        }
    }
    return false;
}

bool CContainerEntries::GetLanguageEntries(std::vector<dt_container_entry>& list) const
{
    list = m_Languages;
    return !list.empty();
}
