/*
 * Ties an XML-RPC server to the process-wide eRPC client stack and manages the life of both. Init
 * creates the server object and opens the stack. Connect then starts a listener thread, which
 * checks the device's protocol versions before it enters the server, and waits until the server
 * listens or the thread has ended. Close undoes this in a fixed order: transport, server, thread,
 * stack. The thread leaves its outcome in m_ConnectResult, from which GetConnectState derives the
 * caller's code.
 */
#include "erpc_gateway/CzuRPC_Proxy_XMLRPC_To_eRPC.h"

#include "erpc_gateway/services/ConnectionClient_XXX_ZUC.h"
#include "platform/EntryPlogObject.h"
#include "platform/Log.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <chrono>
#include <cstdlib>
#include <exception>

namespace
{

// Only the end of the thread is signalled here, so Connect looks for a listening server again
// after at most this time; it also paces the pump.
constexpr auto CONNECT_SLICE = std::chrono::milliseconds(10);

} // namespace

CzuRPC_Proxy_XMLRPC_To_eRPC::CzuRPC_Proxy_XMLRPC_To_eRPC(std::function<void()> pump,
                                                         const eRPC_Client::dt_stack_waits& waits)
    : m_Waits(waits), m_Pump(std::move(pump))
{
    TakeStack();
}

void CzuRPC_Proxy_XMLRPC_To_eRPC::TakeStack()
{
    // The stack is process-wide: a gateway made while another still holds it takes it over once
    // that one is gone.
    if (!m_OwnsStack && eRPC_Client::GetClientState() == eRPC_Client::STATE_NONE)
    {
        eRPC_Client::Setup_eRPC_Client();
        m_OwnsStack = true;
    }
}

CzuRPC_Proxy_XMLRPC_To_eRPC::~CzuRPC_Proxy_XMLRPC_To_eRPC()
{
    // Close can throw, and an exception leaving a destructor would terminate the process.
    try
    {
        Close();
    }
    catch (const std::exception& e)
    {
        // A work loop that did not end in time is waited for: the stack it uses goes with this object.
        LOG_ERROR_(this) << e.what();
        // Destroying a thread that is still joinable calls std::terminate.
        if (m_Listener.joinable())
            m_Listener.join();
        eRPC_Client::Clear_eRPC_Client();
        m_pServer.reset();
    }
    if (m_OwnsStack)
        eRPC_Client::Destroy_eRPC_Client();
}

bool CzuRPC_Proxy_XMLRPC_To_eRPC::Init(const std::string& portName, int traceLevel, int listenPort)
{
    if (m_pServer)
        Close();
    TakeStack();
    m_pServer = std::make_unique<CProxy_XMLRPC_To_eRPC>();
    m_Port = listenPort == 0 ? DEFAULT_LISTEN_PORT : listenPort;
    m_Range = {};
    const char* addresses = std::getenv(ADDRESSES_VARIABLE);
    // An unset or empty variable keeps the default range, and an unreadable one only causes a
    // warning.
    if (addresses != nullptr && *addresses != '\0' &&
        !CProxy_XMLRPC_To_eRPC::ParseAddressRange(addresses, m_Range))
    {
        LOG_WARNING_(this) << ADDRESSES_VARIABLE << " is no range of loopback addresses: " << addresses;
    }
    {
        std::lock_guard lock(m_Mutex);
        // Left over from an earlier run, a true flag would end the wait in Connect at once.
        m_ThreadEnded = false;
    }
    m_ConnectResult = CONNECT_PENDING;
    return eRPC_Client::Init_eRPC_Client(portName, traceLevel, m_Waits);
}

bool CzuRPC_Proxy_XMLRPC_To_eRPC::Connect()
{
    EntryPlogObject entry("CzuRPC_Proxy_XMLRPC_To_eRPC::Connect");
    // A thread that has ended stays joinable until it is joined, so after a failed attempt Close
    // or Init must come before the next Connect.
    if (!m_pServer || m_Listener.joinable())
        return false;
    m_Listener = std::thread([this] { ThreadFunction_Listen_RPC_Calls(); });
    std::unique_lock lock(m_Mutex);
    while (!m_pServer->IsListening() && !m_ThreadEnded)
    {
        if (!m_Pump)
        {
            m_StateChanged.wait_for(lock, CONNECT_SLICE);
            continue;
        }
        // The pump runs unlocked so that the thread can meanwhile take the mutex and report its
        // end.
        lock.unlock();
        m_Pump();
        lock.lock();
        m_StateChanged.wait_for(lock, CONNECT_SLICE);
    }
    return m_pServer->IsListening();
}

void CzuRPC_Proxy_XMLRPC_To_eRPC::ThreadFunction_Listen_RPC_Calls()
{
    EntryPlogObject entry("CzuRPC_Proxy_XMLRPC_To_eRPC::ThreadFunction_Listen_RPC_Calls");
    try
    {
        m_ConnectResult = CheckDiscovery();
        if (m_ConnectResult == CONNECT_OK && !m_pServer->InitServer(m_Port, m_Range))
            m_ConnectResult = CONNECT_NOT_BOUND;
    }
    catch (const std::exception& e)
    {
        // If the discovery check itself threw, the result stays CONNECT_PENDING, which
        // GetConnectState reports as 6.
        LOG_ERROR_(this) << "eRPC-call InitServer() internal : ('" << e.what() << "')";
    }
    catch (...)
    {
        LOG_ERROR_(this) << "ThreadFunction_Listen_RPC_Calls failed.!";
    }
    {
        // Set under the mutex, so the change cannot slip between Connect's test and its wait.
        std::lock_guard lock(m_Mutex);
        m_ThreadEnded = true;
    }
    m_StateChanged.notify_all();
}

int CzuRPC_Proxy_XMLRPC_To_eRPC::CheckDiscovery()
{
    ConnectionClient_XXX_ZUC* client = eRPC_Client::GetServiceClient();
    if (client == nullptr || client->EnsureConnected() != erpc::ERPC_STATUS_SUCCESS)
        return CONNECT_DISCOVERY_FAILED;
    std::uint16_t ownLowest = 0;
    std::uint16_t ownHighest = 0;
    std::uint16_t deviceLowest = 0;
    std::uint16_t deviceHighest = 0;
    if (!client->GetProtocolVersions(ownLowest, ownHighest, deviceLowest, deviceHighest))
        return CONNECT_VERSION_MISMATCH;
    // The two ranges must share a version: 2 to 4 and 4 to 6 meet at 4, while 1 to 2 and 3 to 5 do
    // not.
    if (ownLowest > deviceHighest || ownHighest < deviceLowest)
        return CONNECT_VERSION_MISMATCH;
    return CONNECT_OK;
}

void CzuRPC_Proxy_XMLRPC_To_eRPC::Close()
{
    EntryPlogObject entry("CzuRPC_Proxy_XMLRPC_To_eRPC::Close");
    if (m_pServer)
    {
        // Calls waiting for the relay end first, so that the work loop can.
        eRPC_Client::StopTransport();
        if (!m_pServer->ExitServer())
            throw XmlRpc::XmlRpcException("ExitServer: Finish m_hServer - work failed.", -1);
        if (m_Listener.joinable())
            m_Listener.join();
    }
    const int state = eRPC_Client::GetClientState();
    if (state == eRPC_Client::STATE_OPENING || state == eRPC_Client::STATE_INITIALISED)
        eRPC_Client::Clear_eRPC_Client();
    m_pServer.reset();
}

int CzuRPC_Proxy_XMLRPC_To_eRPC::GetPortOpenState()
{
    switch (eRPC_Client::GetPortOpenResult())
    {
    case 0:
        return 0;
    case 2:
        return 1;
    case 5:
        return 2;
    default:
        return 3;
    }
}

int CzuRPC_Proxy_XMLRPC_To_eRPC::GetConnectState()
{
    // Atomic, as the listener thread may be writing it. Pending and not bound both fall to the
    // default.
    switch (m_ConnectResult.load())
    {
    case CONNECT_OK:
        return 0;
    case CONNECT_DISCOVERY_FAILED:
        return 5;
    case CONNECT_VERSION_MISMATCH:
        return 4;
    default:
        return 6;
    }
}

std::string CzuRPC_Proxy_XMLRPC_To_eRPC::GetListenIp() const
{
    return m_pServer ? m_pServer->GetListenAddress() : std::string();
}

void CzuRPC_Proxy_XMLRPC_To_eRPC::SetDataModel(CDataModelToHMI* model)
{
    eRPC_Client::SetDataModel(model);
}
