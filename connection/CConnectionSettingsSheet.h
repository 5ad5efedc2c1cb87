#pragma once

// What the connection settings sheet (CDlgConnectionSettings_PropSheet) shows, checks and stores,
// without a window: the pages offered and their order, the start page by the connection type, the
// read-only state with its note, when OK may be pressed, the range checks of the numeric fields,
// what the page active at OK writes, the recent-address lists in the settings store, the COM-port
// lists of the serial pages and the dial-up set-up of the USB and Serial pages.
//
// The sheet never connects. Only the page that is active when OK is pressed changes a setting;
// Cancel changes nothing and writes nothing to the settings store.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CRasDialup;

// The settings the sheet reads and the active page writes (the names of the settings).
struct dt_connection_settings
{
    std::string connectionType;
    bool usbDeviceUsed = false;
    std::string tcpIpAddress;
    std::string tcpIpAddressModbusGateway;
    int modbusSlaveId = 1;
    int modbusTcpPort = 502;
    int tml3slComPort = 0;
    int tml3slSlaveId = 1;
    bool tml3slBusScanUsed = false;
    bool tml3slModbusUsed = false;
    int zuLineV2ComPort = 0;
};

class CConnectionSettingsSheet
{
public:
    enum class Page
    {
        usb,
        ethernet,
        serial,
        zu_line_v2,
        tml3sl,
        modbus_gateway,
    };
    // The COM-port list of each serial page.
    enum PortListKind
    {
        PORTS_SERIAL = 0,
        PORTS_USB = 1,
        PORTS_TML3SL = 2,
        PORTS_ZU_LINE_V2 = 3,
    };

    struct dt_page
    {
        Page page;
        std::uint32_t icon;
        // The caption: the product family and this word on two lines, or the fixed caption.
        std::uint32_t captionWord;
        const char* caption;
    };

    struct dt_port_entry
    {
        std::string text;
        int port = -1;
    };
    struct dt_port_list
    {
        std::vector<dt_port_entry> entries;
        int selected = -1; // none
    };

    struct dt_recent_list
    {
        std::vector<std::string> entries; // Item1 first
        int selected = -1;                // the entry equal to the current address
        std::string editText;             // the current address when no entry matches
    };

    static constexpr const char* RECENT_TCPIP_LIST = "Recent TcpIp List";
    static constexpr const char* RECENT_MODBUS_GATEWAY_LIST = "Recent TcpIp List ModbusGateway";
    static constexpr const char* VALUE_TCPIP_ADDRESS = "TcpIpAddress";
    static constexpr const char* VALUE_MODBUS_GATEWAY_ADDRESS = "TcpIpAddressModbusGateway";
    static constexpr int RECENT_ADDRESSES = 9;

    // productLineEnabled answers for the product lines 1 (older serial line), 2 (Modbus gateway)
    // and 4 (newer serial line). Both flags are taken once, when the sheet is made.
    CConnectionSettingsSheet(const std::function<bool(int)>& productLineEnabled, bool deviceConnected,
                             bool dialupActive);

    const std::vector<dt_page>& GetPages() const { return m_Pages; }
    // The index of the page shown first; 0 (the USB page) for any other type and for a page that
    // is not offered.
    int GetStartPage(const std::string& connectionType, bool usbDeviceUsed) const;
    // The page's caption as the sheet shows it.
    static std::string GetCaption(const dt_page& page, const std::string& productFamily);

    bool IsDeviceConnected() const { return m_bDeviceConnected; }
    // Connected; the USB and Serial pages also while the dial-up entry has a usable connection.
    bool IsReadOnly(Page page) const;
    // The note of a page; empty when the page can be edited.
    std::string GetReadOnlyNote(Page page, const std::string& rasEntry) const;
    // OK of a network page: a non-empty address while not connected.
    bool IsOkEnabledForAddress(const std::string& address) const;
    // OK of a serial page: a port selected while not connected.
    bool IsOkEnabledForPort(int selected) const { return selected >= 0 && !m_bDeviceConnected; }

    // An integer field's text against its range: empty when it is good, else the message the page
    // shows before it stays open.
    static std::string CheckIntegerField(const std::string& text, int low, int high, int& value);

    // What OK on the network and the older serial line pages writes: the changed settings.
    static void ApplyEthernet(dt_connection_settings& settings, const std::string& address);
    static void ApplyModbusGateway(dt_connection_settings& settings, const std::string& address, int slaveId,
                                   int tcpPort);
    static void ApplyZuLineV2(dt_connection_settings& settings, int port);
    static void ApplyTml3Sl(dt_connection_settings& settings, int port, int slaveId, bool busScan,
                            bool modbus);
    // The USB or Serial page after the dial-up entry was set up for its port.
    static void ApplyDialup(dt_connection_settings& settings, bool usb);

    // The recent list below the settings key, and which entry (or text) shows the current address.
    static dt_recent_list FillRecentAddressList(const std::string& settingsKeyPath,
                                                const std::string& listName,
                                                const std::string& currentAddress);
    // Rewrites the list with the entered text (trimmed) first, then the list's other entries in
    // order, nine at most; gives the trimmed text, which becomes the setting. False with an error
    // when the settings store could not be written.
    static bool SaveRecentAddressList(const std::string& settingsKeyPath, const std::string& listName,
                                      const std::string& enteredText, const std::vector<std::string>& entries,
                                      std::string& address, std::string* error = nullptr);

    // "COMn" gives n; a name whose fourth character is not a digit 0; three characters or fewer -1.
    static int ParseComPortNumber(const std::string& portName);
    // The ports of the workstation enumerated anew for the page's kind, with the one to select.
    // portToSelect is the stored port of the older and newer serial line pages; the USB and Serial
    // pages take the dial-up entry's port.
    static dt_port_list FillComPortList(int kind, int portToSelect, const CRasDialup& dialup);
    // The dial-up entry prepared for the port: its direct-cable modem installed after question 476
    // when missing, then the entry configured. False when the user said No or a step failed.
    static bool SetUpDialupForComPort(int port, CRasDialup& dialup);

private:
    std::vector<dt_page> m_Pages;
    bool m_bDeviceConnected;
    bool m_bDialupActive;
};
