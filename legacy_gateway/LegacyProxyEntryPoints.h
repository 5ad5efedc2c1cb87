#pragma once

// The older-line gateway's entry points as the application's connection steps call them: one
// session at a time, held process-wide. Create, scan, start and close come from one thread;
// IsPortOpen may come from another at the same time and shares a lock with Close.

#include "legacy_gateway/CLegacyRelayProxy.h"

#include <string>
#include <vector>

// Where the gateway's server listens (the application's RPC client connects there).
struct dt_legacy_listen
{
    std::string address = "127.0.0.1";
    int port = 52158;
};

// Replaces any session (a running one is closed first) and opens the link on the COM port; true
// when the port opened.
bool LEGACY_PROXY_Create(int comPort, bool modbus, const std::string& modelFolder, bool german,
                         const dt_legacy_timing& timing = {});
// Selects the slave address and starts the server when the device there identifies itself.
bool LEGACY_PROXY_Start(int slaveAddress, const dt_legacy_listen& listen = {});
bool LEGACY_PROXY_ScanDevices(std::vector<LegacyDeviceEntry>& devices);
// 0 unknown or invalid port, 1 in use, 2 anything else (and without a session).
int LEGACY_PROXY_GetPortOpenState();
bool LEGACY_PROXY_IsPortOpen();
// Ends the server's work loop and its thread, closes the port and destroys the session.
void LEGACY_PROXY_Close();
void LEGACY_PROXY_Delete();
