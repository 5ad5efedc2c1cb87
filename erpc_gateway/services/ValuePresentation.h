#pragma once

// The relay's table of value presentations (unit text, factor, decimals), which the device model
// names by its rawType attribute for values the relay wants shown scaled. The gateway keeps one
// copy for the process, read from the relay and read again when the relay's presentation version
// changes.

#include "erpc_gateway/services/DeviceServiceTypes.h"
#include "erpc_gateway/transport/erpc/ErpcStatus.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace valuePresentation
{

class ITable
{
public:
    virtual ~ITable() = default;
    // 0 when the entries of that version are loaded, reading them from the relay when they are
    // not (version 0 always reads); else the status of the failed read, the table then empty.
    virtual erpc_status_t Load(std::int16_t version) = 0;
    virtual int Reserved() { return 0; }
    // 0 and the text (the scaled number, a blank, the unit); -1 no entries could be loaded, -2 the
    // key selects no entry, -3 the text does not fit. A key that is neither a number nor a known
    // presentation name throws std::invalid_argument, a number beyond int std::out_of_range.
    virtual int Format(float value, const std::string& key, std::string& text) = 0;
};

class implTable : public ITable
{
public:
    // Reads the relay's entries and their version; the status of the read.
    using Loader = std::function<erpc_status_t(std::vector<ZucServices::dt_presentation_entry>& entries,
                                               std::uint16_t& version)>;

    explicit implTable(Loader loader);

    // The process's table, which reads through the gateway's service client.
    static implTable& Instance();

    erpc_status_t Load(std::int16_t version) override;
    int Format(float value, const std::string& key, std::string& text) override;

    // The entry index a presentation key selects (see Format for what it throws).
    static std::uint16_t PresentationIndex(const std::string& key);

    std::int16_t GetVersion() const { return m_Version; }
    std::size_t GetCount() const { return m_Entries.size(); }

private:
    Loader m_Loader;
    std::int16_t m_Version = 0;
    std::vector<ZucServices::dt_presentation_entry> m_Entries;
};

} // namespace valuePresentation
