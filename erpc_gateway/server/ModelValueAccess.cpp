/*
 * Reads 16-bit numbers strictly from text and finds the complete item list of a selection value,
 * with the model as fallback when the descriptor does not carry it.
 */
#include "erpc_gateway/server/ModelValueAccess.h"

#include "datamodel/CDataModelToHMI.h"

#include <charconv>

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

std::optional<std::uint16_t> ParseNumber16(const std::string& text)
{
    std::uint16_t value = 0;
    const char* end = text.data() + text.size();
    // Signs, spaces and trailing characters are refused, so "12a" stops before the end and gives
    // none. "65536" gives a range error, while "007" is taken as 7.
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end)
        return std::nullopt;
    return value;
}

std::vector<dt_selection_item> UnfilteredItems(CDataModelToHMI& model, const dt_parameter_info& descriptor)
{
    const dt_selection_list& selection = descriptor.selection;
    if (!selection.allItems.empty() || selection.listPath.empty())
        return selection.allItems;
    dt_selection_list list;
    model.GetSelectionList(selection.listPath, list);
    return list.items;
}

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
