#pragma once

// Dial-up (PPP) links to a relay on a serial or USB port: the phone-book entries and their keys,
// dialling an entry, the active connections with their status and the relay's (server's) address,
// and hanging up. The phone book is kept in the user settings store: each entry is a key below
// "Software\Vok\Phonebook" whose values are the entry's properties and its phone-book keys
// ("PreferredPort", "ConnectBPS", ...), so an entry outlives the program as it does on the original
// platform. How a link is made is the backend's: CPppdDialup runs pppd on the entry's port,
// CScriptedDialup plays what a test scripts.
//
// Results follow the original interface: 0 for success, otherwise one of the codes below. The
// phone-book operations and the link queries may be called from two threads at once.

#include "platform/RegistryHive.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// What an entry says about its link; the defaults are those of a direct serial PPP connection.
struct dt_dialup_entry_properties
{
    std::string deviceType = "modem";
    std::string deviceName;
    int entryType = 1; // 1 a phone line (a direct cable counts as one), 2 VPN, 3 direct, 4 internet
    bool ipProtocol = true;
    bool pppFraming = true;
    int subEntries = 1;
    std::uint32_t options = 0;
};

struct dt_dialup_connection
{
    std::uintptr_t handle = 0;
    std::string entryName;
    std::string deviceName;
};

class CDialup
{
public:
    static constexpr int DIALUP_SUCCESS = 0;
    static constexpr int ERROR_ACCESS_DENIED = 5;
    static constexpr int ERROR_INVALID_HANDLE = 6;
    static constexpr int ERROR_INVALID_NAME = 123;
    static constexpr int ERROR_CANNOT_FIND_PHONEBOOK_ENTRY = 623;
    static constexpr int ERROR_PORT_NOT_AVAILABLE = 633;
    static constexpr int ERROR_NO_CONNECTION = 668;
    static constexpr int ERROR_PPP_TIMEOUT = 718;

    static constexpr const char* PHONEBOOK_KEY = "Software\\Vok\\Phonebook";

    explicit CDialup(CRegistryHive phonebook = CRegistryHive::User());
    virtual ~CDialup() = default;
    CDialup(const CDialup&) = delete;
    CDialup& operator=(const CDialup&) = delete;

    // ---- The phone book ----

    // The names of the entries, as stored.
    std::vector<std::string> EnumEntries() const;
    // The stored name of the entry that equals name ignoring case; empty when there is none.
    std::string FindEntry(const std::string& name) const;
    // The file the phone book is kept in, for messages.
    std::string GetPhonebookPath() const { return m_Phonebook.GetFile().string(); }
    bool GetEntryProperties(const std::string& name, dt_dialup_entry_properties& properties) const;
    // 0 when name can be a new entry's name, ERROR_INVALID_NAME otherwise.
    int ValidateEntryName(const std::string& name) const;
    // Creates or updates the entry.
    virtual int SetEntryProperties(const std::string& name, const dt_dialup_entry_properties& properties);
    // A key of the entry; fallback when the entry or key is missing.
    std::string ReadEntryKey(const std::string& name, const std::string& key,
                             const std::string& fallback) const;
    int ReadEntryInt(const std::string& name, const std::string& key, int fallback) const;
    // 0, or ERROR_ACCESS_DENIED when the store cannot be written, ERROR_CANNOT_FIND_PHONEBOOK_ENTRY
    // for an unknown entry.
    virtual int WriteEntryKey(const std::string& name, const std::string& key, const std::string& value);

    // ---- The link ----

    // Dials the entry and waits until the link is up or has failed; the connection's handle.
    virtual int Dial(const std::string& name, std::uintptr_t& handle) = 0;
    virtual std::vector<dt_dialup_connection> EnumConnections() = 0;
    // 0 while the connection stands, ERROR_INVALID_HANDLE once it has gone, another code when it
    // failed.
    virtual int GetConnectStatus(std::uintptr_t handle) = 0;
    // The address of the far end (the relay) of an established connection.
    virtual int GetServerAddress(std::uintptr_t handle, std::string& address) = 0;
    virtual int HangUp(std::uintptr_t handle) = 0;

protected:
    // The entry's key path, or empty.
    std::string EntryKeyPath(const std::string& name) const;

private:
    CRegistryHive m_Phonebook;
    mutable std::mutex m_Mutex;
};
