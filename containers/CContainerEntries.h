#pragma once

// The texts of a parameter or device container: one text for each kind of entry, the language variants
// of the device model, and the names of the single-line page and the access-control configuration.
//
// The getters serve only while the container has declared the texts readable, that is from an Open that
// verified them until its archive leaves reading. Each container keeps its own entry names, where it takes
// the page and configuration names from, and the order its digest covers.

#include "containers/dt_container_entry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CZipArchive;

class CContainerEntries
{
public:
    enum class Text
    {
        parameter,
        deviceModel,
        slvp,
        masterICD,
        accessControlConfig,
    };
    static constexpr std::size_t TEXT_KINDS = static_cast<std::size_t>(Text::accessControlConfig) + 1;

    // An entry name a container knows, and the text its content goes to.
    struct dt_entry_name
    {
        const char* name;
        Text text;
    };

    // Drops every text and name and makes the store unreadable.
    void Clear();
    void SetReadable(bool readable) { m_Readable = readable; }
    bool Readable() const { return m_Readable; }

    // Reads, in archive order, each entry named in known or by a language entry name, up to its first NUL
    // byte. False, with errorText set, when an entry cannot be read (a damaged one fails the digest, as its
    // text is missing); the archive's error text then says what went wrong.
    bool Read(CZipArchive& archive, std::uint64_t entrySizeLimit, std::span<const dt_entry_name> known,
              std::string& errorText);
    // The texts Read placed, in the archive order it found them.
    std::vector<std::string_view> InReadOrder() const;

    std::optional<std::string>& Held(Text which) { return m_Texts[static_cast<std::size_t>(which)]; }
    const std::optional<std::string>& Held(Text which) const
    {
        return m_Texts[static_cast<std::size_t>(which)];
    }
    void AddLanguage(dt_container_entry language) { m_Languages.push_back(std::move(language)); }
    const std::vector<dt_container_entry>& GetLanguages() const { return m_Languages; }
    void SetSLVPName(std::string name) { m_SLVPName = std::move(name); }
    const std::string& GetSLVPName() const { return m_SLVPName; }
    void SetAccessControlName(std::string name) { m_AccessControlName = std::move(name); }
    const std::string& GetAccessControlName() const { return m_AccessControlName; }

    // The containers' getters: false, with nothing handed out, unless readable and held.
    bool Get(Text which, std::string& text) const;
    bool GetSLVP(std::string& name, std::string& text) const;
    bool GetAccessControlConfig(std::string& name, std::string& text) const;
    bool GetDeviceModelLanguage(std::string_view code, std::string& text) const;
    // The language variants held, readable or not.
    bool GetLanguageEntries(std::vector<dt_container_entry>& list) const;

private:
    std::array<std::optional<std::string>, TEXT_KINDS> m_Texts;
    std::vector<dt_container_entry> m_Languages;
    std::string m_SLVPName;
    std::string m_AccessControlName;
    // What Read placed, in archive order; no kind of text stands for the next language variant.
    std::vector<std::optional<Text>> m_ReadOrder;
    bool m_Readable = false;
};
