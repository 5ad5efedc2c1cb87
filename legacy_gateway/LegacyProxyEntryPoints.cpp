/*
 * Holds the one gateway session: Create opens its link, Start identifies the device and brings up
 * the server, Close takes both down. The pointer changes only on the entry points' own thread,
 * which therefore reads it without the lock. The changes and the port queries take the lock, so a
 * query from another thread does not meet a session that is being removed.
 */
#include "legacy_gateway/LegacyProxyEntryPoints.h"

#include "platform/serial/CSerialPort.h"

#include <memory>
#include <mutex>

namespace
{

std::mutex g_SessionMutex;
std::unique_ptr<CLegacyRelayProxy> g_Session;

// The session without the lock: only the entry points' own thread replaces or destroys it.
CLegacyRelayProxy* Session()
{
    return g_Session.get();
}

} // namespace

bool LEGACY_PROXY_Create(int comPort, bool modbus, const std::string& modelFolder, bool german,
                         const dt_legacy_timing& timing)
{
    // A second create closes the first session: its server thread and its port end with it.
    LEGACY_PROXY_Close();
    auto session = std::make_unique<CLegacyRelayProxy>(comPort, modbus, modelFolder, german, timing);
    // Opened before the lock is taken, so a port query need not wait for it. The session is kept
    // even when the port failed to open, so that GetPortOpenState can tell why.
    const bool open = session->CreateLink();
    std::lock_guard lock(g_SessionMutex);
    g_Session = std::move(session);
    return open;
}

bool LEGACY_PROXY_Start(int slaveAddress, const dt_legacy_listen& listen)
{
    CLegacyRelayProxy* session = Session();
    if (session == nullptr)
        return false;
    session->SetSlaveAddress(slaveAddress);
    // Without an identification no server is started, but the session and its link stay.
    const std::string identification = session->ReadIdentification(slaveAddress);
    if (identification.empty())
        return false;
    session->SetModelName(CLegacyRelayProxy::LookUpModelName(identification));
    return session->StartServer(listen.address, listen.port);
}

bool LEGACY_PROXY_ScanDevices(std::vector<LegacyDeviceEntry>& devices)
{
    devices.clear();
    if (CLegacyRelayProxy* session = Session())
        devices = session->ScanDevices();
    return !devices.empty();
}

int LEGACY_PROXY_GetPortOpenState()
{
    std::lock_guard lock(g_SessionMutex);
    if (!g_Session || g_Session->GetLink() == nullptr)
        return 2;
    switch (g_Session->GetLink()->GetOpenError())
    {
    case CSerialPort::OPEN_NO_SUCH_PORT:
        return 0;
    case CSerialPort::OPEN_IN_USE:
        return 1;
    default:
        return 2;
    }
}

bool LEGACY_PROXY_IsPortOpen()
{
    std::lock_guard lock(g_SessionMutex);
    return g_Session && g_Session->GetLink() != nullptr && g_Session->GetLink()->IsLineAlive();
}

void LEGACY_PROXY_Close()
{
    CLegacyRelayProxy* session = Session();
    if (session == nullptr)
        return;
    // The server thread leaves its loop before the link and the session go.
    session->StopServer();
    // Declared outside the locked block, so the session is destroyed after the lock is released.
    std::unique_ptr<CLegacyRelayProxy> closing;
    {
        std::lock_guard lock(g_SessionMutex);
        // Under the lock, because the port queries use the link pointer.
        session->DeleteLink();
        closing = std::move(g_Session);
    }
}

void LEGACY_PROXY_Delete()
{
    LEGACY_PROXY_Close();
}
