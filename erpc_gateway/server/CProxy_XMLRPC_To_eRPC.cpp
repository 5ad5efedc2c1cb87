/*
 * Builds the gateway's method objects, binds a loopback address and serves calls until asked to
 * stop. The constructor creates the five groups, whose method objects register with this server.
 * InitServer then tries the addresses of the range in turn and runs the work loop on the calling
 * thread, while ExitServer, called from another thread, raises the exit flag and waits for that
 * loop to end. The mutex and condition variable carry the handshake between the two threads. The
 * exit flag is not lowered again, so one object serves at most once.
 */
#include "erpc_gateway/server/CProxy_XMLRPC_To_eRPC.h"

#include "connection/RpcServiceGroups.h"
#include "erpc_gateway/server/CProxyMethod_GetValue.h"
#include "erpc_gateway/server/CProxyMethod_SetValue.h"
#include "erpc_gateway/server/ProxyConnectionMethods.h"
#include "erpc_gateway/server/ProxyPasswordTimeMethods.h"
#include "erpc_gateway/server/ProxyRecorderMethods.h"
#include "platform/Log.h"
#include "platform/xmlrpc/XmlRpcLogHandler.h"
#include "platform/xmlrpc/XmlRpcPeerUser.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>

using namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC;

// Each group holds the catalogue's descriptors of its service and the method objects made from
// them, which register with the server under the descriptors' wire names.
struct CProxy_XMLRPC_To_eRPC::CConnectionGroup
{
    // The services member is declared before the methods in each group, because members are built
    // in declaration order and the methods take their descriptors from it. Moving it below them
    // would hand out descriptors that do not exist yet.
    explicit CConnectionGroup(CProxy_XMLRPC_To_eRPC& server)
        : login(services.Login, server), logout(services.Logout, server),
          deviceInfo(services.GetDeviceInfo, server)
    {
    }
    RpcServiceGroup_Connection services;
    CProxyMethod_Login login;
    CProxyMethod_Logout logout;
    CProxyMethod_GetDeviceInfo deviceInfo;
};

struct CProxy_XMLRPC_To_eRPC::CValueGroup
{
    explicit CValueGroup(CProxy_XMLRPC_To_eRPC& server)
        : getValue(services.GetValue, server), setValue(services.SetValue, server)
    {
    }
    RpcServiceGroup_Value services;
    CProxyMethod_GetValue getValue;
    CProxyMethod_SetValue setValue;
};

struct CProxy_XMLRPC_To_eRPC::CPasswordGroup
{
    explicit CPasswordGroup(CProxy_XMLRPC_To_eRPC& server)
        : checkPassword(services.CheckPassword, server), changePassword(services.ChangePassword, server)
    {
    }
    RpcServiceGroup_Password services;
    CProxyMethod_CheckPassword checkPassword;
    CProxyMethod_ChangePassword changePassword;
};

struct CProxy_XMLRPC_To_eRPC::CRecorderGroup
{
    explicit CRecorderGroup(CProxy_XMLRPC_To_eRPC& server)
        : systemRecorder(services.GetSystemRecorder, server),
          deleteMessages(services.DeleteSystemRecorderMessages, server),
          faultInfo(services.GetFaultInfo, server), faultDetails(services.GetFaultDetails, server)
    {
    }
    RpcServiceGroup_Recorder services;
    CProxyService_GetSystemRecorder systemRecorder;
    CProxyService_DeleteSystemRecorderMessages deleteMessages;
    CProxyService_GetFaultInfo faultInfo;
    CProxyService_GetFaultDetails faultDetails;
};

struct CProxy_XMLRPC_To_eRPC::CTimeGroup
{
    explicit CTimeGroup(CProxy_XMLRPC_To_eRPC& server) : getTime(services.GetTime, server) {}
    RpcServiceGroup_Time services;
    CProxyMethod_GetTime getTime;
};

CProxy_XMLRPC_To_eRPC::CProxy_XMLRPC_To_eRPC()
    : m_Connection(std::make_unique<CConnectionGroup>(*this)), m_Value(std::make_unique<CValueGroup>(*this)),
      m_Password(std::make_unique<CPasswordGroup>(*this)),
      m_Recorder(std::make_unique<CRecorderGroup>(*this)), m_Time(std::make_unique<CTimeGroup>(*this))
{
}

CProxy_XMLRPC_To_eRPC::~CProxy_XMLRPC_To_eRPC()
{
    // The method objects were built with a reference to this server, so they are released while
    // its base class and remaining members still exist.
    m_Connection.reset();
    m_Value.reset();
    m_Password.reset();
    m_Recorder.reset();
    m_Time.reset();
}

bool CProxy_XMLRPC_To_eRPC::InitServer(int listenPort, const dt_address_range& range)
{
    LOG_INFO_(this) << "Entered into CProxy_XMLRPC_To_eRPC::InitServer";
    XmlRpc::XmlRpcLogHandler::setVerbosity(0);

    bool bound = false;
    std::string address;
    for (std::uint32_t i = 0; i < range.count && !m_bExitRequested.load(); ++i)
    {
        address = AddressText(range.first + i);
        // Address reuse on Linux never shares a port another socket listens on; without it the
        // remains of this program's last session's connections would keep the address for a minute.
        bound = bindAndListen(address, listenPort, 1, true);
        if (bound)
            break;
        // A taken address is passed over; the pause ends early when the caller gives up.
        std::unique_lock lock(m_Mutex);
        m_WorkEnded.wait_for(lock, std::chrono::milliseconds(BIND_PAUSE_MS),
                             [this] { return m_bExitRequested.load(); });
    }
    // An exit request that arrives after a successful bind also ends here, without a warning,
    // since nothing failed. The socket is closed and the caller gets false because nothing was
    // served.
    if (!bound || m_bExitRequested.load())
    {
        if (!bound && !m_bExitRequested.load())
        {
            LOG_WARNING_(this) << "BindAndListen failed: ListIp " << address << " Port, " << listenPort;
        }
        shutdown();
        LOG_INFO_(this) << "Exited from  CProxy_XMLRPC_To_eRPC::InitServer";
        return false;
    }

    enableIntrospection(true);
    // The user check is installed before the first work slice, so it is in place when the loop
    // starts serving.
    setAcceptCheck(&XmlRpc::IsConnectionOfThisUser);
    {
        // The address and the working flag change under one lock, so a thread that holds the mutex
        // sees both or neither.
        std::lock_guard lock(m_Mutex);
        m_ListenAddress = address;
        m_bWorking = true;
    }
    m_bListening = true;
    // The flag is looked at between slices of at most 2000 ms of waiting; a call being answered is
    // finished first.
    while (!m_bExitRequested.load())
    {
        work(WORK_SLICE_MS);
        LOG_VERBOSE << "work timeout";
    }
    // The sockets are closed on the thread that serves them.
    shutdown();
    {
        std::lock_guard lock(m_Mutex);
        m_bWorking = false;
    }
    m_WorkEnded.notify_all();
    LOG_INFO_(this) << "Exited from  CProxy_XMLRPC_To_eRPC::InitServer";
    return true;
}

bool CProxy_XMLRPC_To_eRPC::ExitServer()
{
    const auto started = std::chrono::steady_clock::now();
    {
        // Although the flag is atomic, it is set under the mutex. Otherwise it could change
        // between the predicate check and the sleep of the bind pause, and the notification would
        // be lost.
        std::lock_guard lock(m_Mutex);
        m_bExitRequested = true;
    }
    m_bListening = false;
    exit();
    m_WorkEnded.notify_all();
    bool ended = false;
    {
        std::unique_lock lock(m_Mutex);
        // The predicate holds at once when the loop never started, so the wait then costs nothing
        // and the answer is true. After 30 s with the loop still running the answer is false.
        ended = m_WorkEnded.wait_for(lock, std::chrono::milliseconds(EXIT_WAIT_MS),
                                     [this] { return !m_bWorking; });
    }
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    LOG_DEBUG << "Finished after (ms): " << waited.count();
    return ended;
}

std::string CProxy_XMLRPC_To_eRPC::GetListenAddress() const
{
    std::lock_guard lock(m_Mutex);
    return m_ListenAddress;
}

bool CProxy_XMLRPC_To_eRPC::ParseAddressRange(const std::string& text, dt_address_range& range)
{
    // The text is split at the first dash, so a second dash stays in the last address and makes
    // its conversion fail. Without a dash both ends are the same address and the count is 1. The
    // range is left untouched on failure.
    const std::size_t dash = text.find('-');
    const std::string firstText = text.substr(0, dash);
    const std::string lastText = dash == std::string::npos ? firstText : text.substr(dash + 1);
    in_addr first{};
    in_addr last{};
    if (::inet_pton(AF_INET, firstText.c_str(), &first) != 1 ||
        ::inet_pton(AF_INET, lastText.c_str(), &last) != 1)
        return false;
    const std::uint32_t from = ntohl(first.s_addr);
    const std::uint32_t to = ntohl(last.s_addr);
    // Loopback only: the gateway answers no other host.
    if ((from >> 24U) != 127U || (to >> 24U) != 127U || to < from)
        return false;
    range.first = from;
    range.count = to - from + 1;
    return true;
}

std::string CProxy_XMLRPC_To_eRPC::AddressText(std::uint32_t address)
{
    in_addr value{};
    value.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}
