/*
 * Decides which address controls are usable and whether the typed addresses may be sent, with no
 * state kept between calls. GetControls turns four flags into control states. CheckForSend runs
 * IsDottedIPv4 over the three address texts in order and stops at the first bad one, so the user
 * gets one message at a time.
 */
#include "connection/CTcpIpConfigRules.h"

#include <charconv>

CTcpIpConfigRules::dt_controls CTcpIpConfigRules::GetControls(bool supportDhcp, bool showLinkDetails,
                                                              bool tcpIpChecked, bool addressesEnabled)
{
    dt_controls controls;
    controls.propertiesGroupEnabled = tcpIpChecked;
    controls.dhcpShown = supportDhcp;
    controls.dhcpEnabled = supportDhcp && tcpIpChecked;
    controls.addressesEnabled = addressesEnabled;
    controls.ethernetEnabled = tcpIpChecked;
    controls.linkDetailsShown = showLinkDetails;
    return controls;
}

bool CTcpIpConfigRules::IsDottedIPv4(const std::string& text)
{
    std::size_t at = 0;
    for (int part = 0; part < 4; ++part)
    {
        if (part > 0)
        {
            if (at >= text.size() || text[at] != '.')
                return false;
            ++at;
        }
        const std::size_t begin = at;
        // Reads up to four digits, one more than allowed, so that an overlong number shows itself:
        // "1234" gives length 4 and fails below.
        while (at < text.size() && at - begin < 4 && text[at] >= '0' && text[at] <= '9')
            ++at;
        const std::size_t length = at - begin;
        // Length 0 catches "1..2.3"; a lone "0" passes, but "01" is refused.
        if (length == 0 || length > 3 || (length > 1 && text[begin] == '0'))
            return false;
        int number = 0;
        // At most three digits arrive here, so the value cannot exceed 999 and the conversion
        // cannot overflow.
        std::from_chars(text.data() + begin, text.data() + at, number);
        if (number > 255)
            return false;
    }
    // Text left after the fourth number, as in "1.2.3.4.5", makes the whole address invalid.
    return at == text.size();
}

std::string CTcpIpConfigRules::CheckForSend(bool addressesEnabled,
                                            const RpcServicesFromDevice::TcpIpConfiguration& record)
{
    if (!addressesEnabled)
        return {};
    const std::pair<const char*, const std::string*> fields[] = {{"IP address", &record.TcpIpAddress},
                                                                 {"Subnet mask", &record.NetMask},
                                                                 {"Default gateway", &record.Gateway}};
    for (const auto& [name, value] : fields)
        if (!IsDottedIPv4(*value))
            return std::string("The ") + name + " \"" + *value +
                   "\" is not a complete IPv4 address (four numbers from 0 to 255, separated by points).";
    return {};
}
