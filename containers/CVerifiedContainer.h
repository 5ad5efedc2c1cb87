#pragma once

// What the parameter and the device container have in common towards their callers: the texts
// an Open verified, the error text and the entry size limit, on the sequence both go through.

#include "containers/CContainerSequence.h"
#include "containers/dt_container_entry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CVerifiedContainer
{
public:
    bool GetDeviceModel(std::string& text) const { return Entries().Get(Text::deviceModel, text); }
    bool GetMasterICD(std::string& text) const { return Entries().Get(Text::masterICD, text); }
    bool GetSLVP(std::string& name, std::string& text) const { return Entries().GetSLVP(name, text); }
    bool GetAccessControlConfig(std::string& name, std::string& text) const
    {
        return Entries().GetAccessControlConfig(name, text);
    }
    bool GetDeviceModelLanguage(std::string_view code, std::string& text) const
    {
        return Entries().GetDeviceModelLanguage(code, text);
    }
    bool GetLanguageEntries(std::vector<dt_container_entry>& list) const
    {
        return Entries().GetLanguageEntries(list);
    }
    const std::string& GetErrorText() const { return m_Sequence.GetErrorText(); }
    // Gives up a write in progress without completing it: the target stays as it was. A container
    // that is destroyed while writing completes the file, so a writer that failed half-way calls this.
    void Abandon() { m_Sequence.Abandon(); }

    // An archive with an entry, or entries together, declaring more bytes than this is refused.
    void SetEntrySizeLimit(std::uint64_t limit) { m_Sequence.SetEntrySizeLimit(limit); }

protected:
    using Text = CContainerEntries::Text;

    explicit CVerifiedContainer(const char* containerName) : m_Sequence(containerName) {}
    ~CVerifiedContainer() = default;
    CVerifiedContainer(const CVerifiedContainer&) = delete;
    CVerifiedContainer& operator=(const CVerifiedContainer&) = delete;

    CContainerEntries& Entries() { return m_Sequence.Entries(); }
    const CContainerEntries& Entries() const { return m_Sequence.Entries(); }

    CContainerSequence m_Sequence;
};
