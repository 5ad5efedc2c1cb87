#pragma once

// What the value methods read of the device model for one value: the relay's numbers of the value
// (local id and set number, both 16 bits) and the items of its selection list, unfiltered, in the
// order the relay counts them.

#include "datamodel/DataModelTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDataModelToHMI;

namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
{

// A decimal number of 0 to 65535 and nothing else; none for any other text.
std::optional<std::uint16_t> ParseNumber16(const std::string& text);

// The descriptor's unfiltered items: its allItems, or for a model of another product line (which
// fills only the items in range) the whole list its selection names.
std::vector<dt_selection_item> UnfilteredItems(CDataModelToHMI& model, const dt_parameter_info& descriptor);

} // namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC
