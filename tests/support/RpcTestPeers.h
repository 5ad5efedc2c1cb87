#pragma once

// Starting the python peers of the client tests and waiting for the client to become idle.

#include "connection/CRpcServicesFromDevice.h"

#include "CPeerProcess.h"

#include <chrono>
#include <string>
#include <thread>

// The port a peer printed as "port N" once it listens; 0 when it did not.
inline int PeerPort(CPeerProcess& peer)
{
    const std::string port = peer.ReadLineStartingWith("port ");
    return port.empty() ? 0 : std::stoi(port);
}

// Whether the client's call ended within the bound (the worker of a call its caller gave up on).
inline bool WaitUntilIdle(const RpcServicesFromDevice::CRpcServicesFromDevice& client,
                          std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (client.IsCallInFlight())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
