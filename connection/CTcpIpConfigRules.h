#pragma once

// What the device TCP/IP configuration dialog (CDlgTcpIpDeviceConfig) enables, shows and sends,
// without a window. Nothing is sent that was not read: a failed read leaves OK disabled. The
// address fields take dotted IPv4 only, and OK refuses an enabled field that is incomplete.

#include "connection/TcpIpConfiguration.h"

#include <string>

class CTcpIpConfigRules
{
public:
    static constexpr const char* ACCESS_KEY = "hmiTcpIpConfig";
    static constexpr const char* RED_ETHERNET_MODULE = "RedEthernet";

    // The controls' state for the two check boxes.
    struct dt_controls
    {
        bool propertiesGroupEnabled = false; // group "TCP/IP Properties"
        bool dhcpShown = false;
        bool dhcpEnabled = false;
        bool addressesEnabled = false; // labels and the three address fields
        bool ethernetEnabled = false;  // group "Ethernet Properties:", its values and the MAC address
        bool linkDetailsShown = false; // Speed, Duplex mode, Link
    };

    // supportDhcp is the read's SupportDHCP; showLinkDetails false for a model with "RedEthernet".
    // addressesFollow is what the last click decided for the address fields: after the read and
    // a click on DHCP, TCP/IP active and DHCP off; after a click on Activate, TCP/IP active alone.
    static dt_controls GetControls(bool supportDhcp, bool showLinkDetails, bool tcpIpChecked,
                                   bool addressesEnabled);
    static bool AddressesAfterRead(bool tcpIpChecked, bool dhcpChecked)
    {
        return tcpIpChecked && !dhcpChecked;
    }

    // "a.b.c.d" with four decimal numbers 0 to 255, no leading zeros beyond one digit, nothing else.
    static bool IsDottedIPv4(const std::string& text);
    // The message for OK, empty when the record may be sent: every address field that is enabled
    // must be a whole dotted IPv4 address.
    static std::string CheckForSend(bool addressesEnabled,
                                    const RpcServicesFromDevice::TcpIpConfiguration& record);
};
