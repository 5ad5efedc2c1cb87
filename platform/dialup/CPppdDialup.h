#pragma once

// The dial-up backend of a real link: pppd runs on the device path of the entry's port (the COM
// name mapped as ComPortInfo maps it) at the entry's speed, in the foreground, and its messages
// tell when the link is up and what the relay's address is. A connection lasts as long as its
// pppd runs; hanging up ends it. pppd needs the rights to open the port and configure a PPP
// interface; without them its message is logged and the dial fails.

#include "platform/dialup/CDialup.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CPppdDialup : public CDialup
{
public:
    // program: pppd itself (found on the PATH when empty); the dial waits at most dialTimeout for
    // the link.
    explicit CPppdDialup(std::filesystem::path program = {},
                         std::chrono::milliseconds dialTimeout = std::chrono::seconds(60),
                         CRegistryHive phonebook = CRegistryHive::User());
    ~CPppdDialup() override;

    // The arguments pppd gets for a device path and speed.
    static std::vector<std::string> Arguments(const std::string& devicePath, const std::string& speed);

    int Dial(const std::string& name, std::uintptr_t& handle) override;
    std::vector<dt_dialup_connection> EnumConnections() override;
    int GetConnectStatus(std::uintptr_t handle) override;
    int GetServerAddress(std::uintptr_t handle, std::string& address) override;
    int HangUp(std::uintptr_t handle) override;

private:
    struct dt_link;
    // Whether the link's pppd still runs; reaps it when it has ended.
    bool IsRunning(dt_link& link);

    std::filesystem::path m_Program;
    std::chrono::milliseconds m_DialTimeout;
    std::mutex m_LinksMutex;
    std::map<std::uintptr_t, std::shared_ptr<dt_link>> m_Links;
};
