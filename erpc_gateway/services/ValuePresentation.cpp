/*
 * Turns a float into display text using entries read from the relay: a key selects the entry, its
 * factor scales the value, its format index picks the decimals and its unit is appended. The
 * entries stay in the table between calls; Format fetches them when there are none, and Load when
 * given another version than the one held. Instance builds the one table whose loader asks the
 * gateway's service client, while a table built directly uses the loader it is given.
 */
#include "erpc_gateway/services/ValuePresentation.h"

#include "erpc_gateway/eRPC_Client.h"
#include "erpc_gateway/services/ConnectionClient_XXX_ZUC.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace valuePresentation
{
namespace
{

constexpr std::size_t TEXT_BUFFER = 19;

const char* FormatOf(std::uint16_t index)
{
    // The index is the number of decimals; from 6 on, %f prints its default six. The trailing
    // blank separates the number from the unit.
    static const char* const FORMATS[] = {"%.0f ", "%.1f ", "%.2f ", "%.3f ", "%.4f ", "%.5f "};
    return index < std::size(FORMATS) ? FORMATS[index] : "%f ";
}

const std::map<std::string, std::uint16_t>& PresentationNames()
{
    static const std::map<std::string, std::uint16_t> names = {
        {"DefaultFLOAT", 0},
        {"IPhaseFLOAT", 1},
        {"IEarthFLOAT", 2},
    };
    return names;
}

} // namespace

implTable::implTable(Loader loader) : m_Loader(std::move(loader)) {}

implTable& implTable::Instance()
{
    static implTable table(
        [](std::vector<ZucServices::dt_presentation_entry>& entries, std::uint16_t& version)
        {
            ConnectionClient_XXX_ZUC* client = eRPC_Client::GetServiceClient();
            if (client == nullptr)
                return erpc::ERPC_STATUS_CONNECTION_FAILURE;
            std::uint16_t deviceResult = 0;
            return client->RPC_GetValuePresentation(entries, version, deviceResult);
        });
    return table;
}

erpc_status_t implTable::Load(std::int16_t version)
{
    if (version != 0 && version == m_Version)
        return erpc::ERPC_STATUS_SUCCESS;
    // Dropped before the read, so that a failed one leaves no entries of an old version behind and
    // the next Format tries again.
    m_Entries.clear();
    m_Version = 0;
    std::vector<ZucServices::dt_presentation_entry> entries;
    std::uint16_t read = 0;
    const erpc_status_t status = m_Loader(entries, read);
    if (status != erpc::ERPC_STATUS_SUCCESS)
        return status;
    m_Entries = std::move(entries);
    m_Version = static_cast<std::int16_t>(read);
    return erpc::ERPC_STATUS_SUCCESS;
}

std::uint16_t implTable::PresentationIndex(const std::string& key)
{
    if (key.empty())
        return 0;
    if (key.size() == 1)
        return static_cast<std::uint16_t>(key[0] - '0');
    try
    {
        // "12" gives 12, while "-1" wraps to 65535, which Format's range check then refuses.
        // "IEarthFLOAT" makes stoi throw and is looked up by name, giving 2.
        return static_cast<std::uint16_t>(std::stoi(key));
    }
    catch (const std::invalid_argument&)
    {
        const auto found = PresentationNames().find(key);
        if (found == PresentationNames().end())
            throw;
        return found->second;
    }
}

int implTable::Format(float value, const std::string& key, std::string& text)
{
    if (m_Entries.empty())
    {
        Load(0);
        if (m_Entries.empty())
            return -1;
    }
    const std::uint16_t index = PresentationIndex(key);
    if (index >= m_Entries.size())
        return -2;
    const ZucServices::dt_presentation_entry& entry = m_Entries[index];
    const double scaled = static_cast<double>(entry.factor * value);
    char buffer[TEXT_BUFFER];
    const int length = std::snprintf(buffer, sizeof buffer, FormatOf(entry.formatIndex), scaled);
    // At most 17 characters pass, the blank included; the unit is added afterwards and does not
    // count.
    if (length < 0 || length >= static_cast<int>(TEXT_BUFFER) - 1)
        return -3;
    text = std::string(buffer, static_cast<std::size_t>(length)) + entry.unit;
    return 0;
}

} // namespace valuePresentation
