#pragma once

// The dial-up backend of the tests: the phone book is the real one (in the test's settings folder),
// the links are what the test scripts. Dialling an entry makes a connection unless a failure is
// scripted; a test can also add a connection that was made outside the program, drop one as a
// pulled cable would, and read back the calls it received.

#include "platform/dialup/CDialup.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class CScriptedDialup : public CDialup
{
public:
    using CDialup::CDialup;

    // ---- The script ----
    void SetDialResult(int result);
    void SetServerAddress(const std::string& address);
    // Phone-book writes fail with ERROR_ACCESS_DENIED.
    void DenyWrites(bool deny);
    // A connection of the entry on the device, as if dialled elsewhere; its handle.
    std::uintptr_t AddConnection(const std::string& entryName, const std::string& deviceName);
    // The connection goes away without a hang-up.
    void DropConnection(std::uintptr_t handle);
    // "Dial <entry>", "HangUp <handle>", in order.
    std::vector<std::string> Calls() const;
    int ConnectionCount() const;

    // ---- CDialup ----
    int SetEntryProperties(const std::string& name, const dt_dialup_entry_properties& properties) override;
    int WriteEntryKey(const std::string& name, const std::string& key, const std::string& value) override;
    int Dial(const std::string& name, std::uintptr_t& handle) override;
    std::vector<dt_dialup_connection> EnumConnections() override;
    int GetConnectStatus(std::uintptr_t handle) override;
    int GetServerAddress(std::uintptr_t handle, std::string& address) override;
    int HangUp(std::uintptr_t handle) override;

private:
    mutable std::mutex m_ScriptMutex;
    int m_DialResult = DIALUP_SUCCESS;
    std::string m_ServerAddress = "127.0.0.1";
    bool m_DenyWrites = false;
    std::uintptr_t m_NextHandle = 1;
    std::map<std::uintptr_t, dt_dialup_connection> m_Connections;
    std::vector<std::string> m_Calls;
};
