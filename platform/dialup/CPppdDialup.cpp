/*
 * Makes dial-up links by running one pppd process per link and following its output. Dial starts
 * the process and a reader thread, then waits until the thread finds the remote address, the
 * output ends or time runs out. Links are kept in m_Links under the process id, which serves as
 * the handle; status queries poll the process, and HangUp ends it, collects its exit status and
 * joins the thread. m_LinksMutex guards the map and each link's mutex guards its changing state;
 * methods copy the shared pointer out of the map and release the map's lock before using the link.
 */
#include "platform/dialup/CPppdDialup.h"

#include "platform/ComPortInfo.h"
#include "platform/Log.h"
#include "platform/ProcessLauncher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <thread>

extern char** environ;

namespace
{

constexpr const char* REMOTE_ADDRESS = "remote IP address ";
constexpr std::chrono::seconds HANG_UP_BOUND{5};

} // namespace

// One running pppd and what its messages said.
struct CPppdDialup::dt_link
{
    pid_t pid = -1;
    // Set once waitpid has collected the process. From then on the system may give the pid to
    // another process, so it must not be signalled or waited for again.
    bool reaped = false;
    std::string entryName;
    std::string deviceName;
    std::mutex mutex;
    std::condition_variable changed;
    // Empty until pppd reports the address, and not cleared when the link ends; whether it still
    // stands is for IsRunning to say.
    std::string remoteAddress;
    bool outputEnded = false;
    std::thread reader;

    // Destroying a joinable std::thread terminates the program. No thread exists when the spawn
    // failed, hence the check.
    ~dt_link()
    {
        if (reader.joinable())
            reader.join();
    }
};

CPppdDialup::CPppdDialup(std::filesystem::path program, std::chrono::milliseconds dialTimeout,
                         CRegistryHive phonebook)
    : CDialup(std::move(phonebook)), m_Program(std::move(program)), m_DialTimeout(dialTimeout)
{
    if (m_Program.empty())
        m_Program = FindProgramOnPath("pppd");
    // /usr/sbin is often not on an ordinary user's PATH, so it is tried separately. If this fails
    // too, m_Program stays empty and Dial refuses.
    if (m_Program.empty() && ::access("/usr/sbin/pppd", X_OK) == 0)
        m_Program = "/usr/sbin/pppd";
}

CPppdDialup::~CPppdDialup()
{
    // The handles are copied first because HangUp locks m_LinksMutex itself and erases from the
    // map being walked.
    std::vector<std::uintptr_t> handles;
    {
        std::lock_guard<std::mutex> lock(m_LinksMutex);
        for (const auto& [handle, link] : m_Links)
            handles.push_back(handle);
    }
    for (const std::uintptr_t handle : handles)
        HangUp(handle);
}

std::vector<std::string> CPppdDialup::Arguments(const std::string& devicePath, const std::string& speed)
{
    // nodetach keeps pppd as our direct child, which the pid, waitpid and the pipe depend on.
    // nopersist and maxfail 1 make it exit instead of retrying, so a failed attempt ends the
    // output and Dial need not wait out its timeout.
    return {devicePath,    speed.empty() ? "115200" : speed,
            "nodetach",    "noauth",
            "local",       "nodefaultroute",
            "noipdefault", "nopersist",
            "maxfail",     "1"};
}

int CPppdDialup::Dial(const std::string& name, std::uintptr_t& handle)
{
    const std::string entry = FindEntry(name);
    if (entry.empty())
        return ERROR_CANNOT_FIND_PHONEBOOK_ENTRY;
    const std::string port = ReadEntryKey(entry, "PreferredPort", "");
    const std::string device = GetComPortDevicePath(port);
    if (device.empty() || m_Program.empty())
    {
        LOG_ERROR_(this) << (m_Program.empty() ? "pppd is not installed" : "No device for port " + port);
        return ERROR_PORT_NOT_AVAILABLE;
    }
    int output[2];
    // Close-on-exec keeps both pipe ends out of other programs started meanwhile; a stray copy of
    // the write end would hold back the end of output. The copies made for descriptors 1 and 2
    // below do not carry the flag and stay open in pppd.
    if (::pipe2(output, O_CLOEXEC) != 0)
        return ERROR_PORT_NOT_AVAILABLE;
    std::vector<std::string> arguments = Arguments(device, ReadEntryKey(entry, "ConnectBPS", "115200"));
    arguments.insert(arguments.begin(), m_Program.string());
    // The pointers refer to the strings in arguments, which must not change until the spawn has
    // returned. The program's path goes first as argv[0], and the list ends with a null pointer.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    auto link = std::make_shared<dt_link>();
    link->entryName = entry;
    dt_dialup_entry_properties properties;
    GetEntryProperties(entry, properties);
    link->deviceName = properties.deviceName;
    const int spawned = ::posix_spawn(&link->pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent also gives up its write end once the spawn is over. If it stayed open, the reader
    // would never see the end of output and joining it would hang.
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0)
    {
        ::close(output[0]);
        LOG_ERROR_(this) << "pppd could not be started: " << spawned;
        return ERROR_PORT_NOT_AVAILABLE;
    }
    const int readFd = output[0];
    // The thread gets a plain pointer, since a shared one could make it the last owner and have
    // the destructor join its own thread. The link outlives the thread because that destructor
    // waits for it.
    dt_link* raw = link.get();
    link->reader = std::thread(
        [raw, readFd]
        {
            std::string pending;
            char buffer[512];
            for (;;)
            {
                const ssize_t got = ::read(readFd, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                pending.append(buffer, static_cast<std::size_t>(got));
                for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n'))
                {
                    const std::string line = pending.substr(0, end);
                    pending.erase(0, end + 1);
                    LOG_INFO << "pppd: " << line;
                    const std::size_t at = line.find(REMOTE_ADDRESS);
                    if (at != std::string::npos)
                    {
                        std::lock_guard<std::mutex> lock(raw->mutex);
                        raw->remoteAddress = line.substr(at + std::string(REMOTE_ADDRESS).size());
                        raw->changed.notify_all();
                    }
                }
            }
            ::close(readFd);
            // Marking the end wakes Dial at once when pppd exits without having reported an
            // address.
            std::lock_guard<std::mutex> lock(raw->mutex);
            raw->outputEnded = true;
            raw->changed.notify_all();
        });
    bool up = false;
    {
        std::unique_lock<std::mutex> lock(link->mutex);
        // The condition is tested before waiting, so an address that came earlier is not missed.
        // The wait also succeeds when output merely ended, hence the second check for an address.
        up = link->changed.wait_for(lock, m_DialTimeout,
                                    [&] { return !link->remoteAddress.empty() || link->outputEnded; }) &&
             !link->remoteAddress.empty();
    }
    // The link enters the map even when dialling failed, because HangUp finds it there and does
    // the cleanup.
    handle = static_cast<std::uintptr_t>(link->pid);
    {
        std::lock_guard<std::mutex> lock(m_LinksMutex);
        m_Links[handle] = link;
    }
    if (!up)
    {
        HangUp(handle);
        handle = 0;
        return ERROR_PPP_TIMEOUT;
    }
    return DIALUP_SUCCESS;
}

// Asks without blocking and records the exit when waitpid returns the pid. Holding the link's
// mutex keeps two threads from collecting the same process. Callers must not hold that mutex
// already.
bool CPppdDialup::IsRunning(dt_link& link)
{
    std::lock_guard<std::mutex> lock(link.mutex);
    if (link.reaped)
        return false;
    int status = 0;
    if (::waitpid(link.pid, &status, WNOHANG) == link.pid)
        link.reaped = true;
    return !link.reaped;
}

// Lists only links that run and have an address; one whose dialling failed and awaits cleanup is
// left out.
std::vector<dt_dialup_connection> CPppdDialup::EnumConnections()
{
    std::vector<std::shared_ptr<dt_link>> links;
    {
        std::lock_guard<std::mutex> lock(m_LinksMutex);
        for (const auto& [handle, link] : m_Links)
            links.push_back(link);
    }
    std::vector<dt_dialup_connection> connections;
    for (const auto& link : links)
    {
        if (!IsRunning(*link))
            continue;
        std::lock_guard<std::mutex> lock(link->mutex);
        if (!link->remoteAddress.empty())
            connections.push_back(
                {static_cast<std::uintptr_t>(link->pid), link->entryName, link->deviceName});
    }
    return connections;
}

int CPppdDialup::GetConnectStatus(std::uintptr_t handle)
{
    std::shared_ptr<dt_link> link;
    {
        std::lock_guard<std::mutex> lock(m_LinksMutex);
        const auto found = m_Links.find(handle);
        if (found == m_Links.end())
            return ERROR_INVALID_HANDLE;
        link = found->second;
    }
    // An ended link keeps its place in the map here, so HangUp must still be called for it.
    return IsRunning(*link) ? DIALUP_SUCCESS : ERROR_INVALID_HANDLE;
}

int CPppdDialup::GetServerAddress(std::uintptr_t handle, std::string& address)
{
    std::shared_ptr<dt_link> link;
    {
        std::lock_guard<std::mutex> lock(m_LinksMutex);
        const auto found = m_Links.find(handle);
        if (found == m_Links.end())
            return ERROR_INVALID_HANDLE;
        link = found->second;
    }
    // A known handle without a usable link gives ERROR_NO_CONNECTION, an unknown one
    // ERROR_INVALID_HANDLE. The address is written only on success.
    if (!IsRunning(*link))
        return ERROR_NO_CONNECTION;
    std::lock_guard<std::mutex> lock(link->mutex);
    if (link->remoteAddress.empty())
        return ERROR_NO_CONNECTION;
    address = link->remoteAddress;
    return DIALUP_SUCCESS;
}

int CPppdDialup::HangUp(std::uintptr_t handle)
{
    std::shared_ptr<dt_link> link;
    {
        std::lock_guard<std::mutex> lock(m_LinksMutex);
        const auto found = m_Links.find(handle);
        if (found == m_Links.end())
            return ERROR_INVALID_HANDLE;
        link = found->second;
        // Finding and erasing under one lock lets a single caller take the link; a second HangUp
        // for the handle gets ERROR_INVALID_HANDLE.
        m_Links.erase(found);
    }
    // The signal is sent only to a process not yet collected. SIGTERM lets pppd close the link
    // itself; it is polled every 20 ms for up to five seconds before SIGKILL.
    if (IsRunning(*link))
    {
        ::kill(link->pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + HANG_UP_BOUND;
        while (IsRunning(*link) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (IsRunning(*link))
        {
            ::kill(link->pid, SIGKILL);
            // After SIGKILL a blocking wait is enough to collect the process, and reaped is set
            // under the same lock.
            std::lock_guard<std::mutex> lock(link->mutex);
            ::waitpid(link->pid, nullptr, 0);
            link->reaped = true;
        }
    }
    // Joined with no lock held, since the reader needs the link's mutex for its last step.
    if (link->reader.joinable())
        link->reader.join();
    return DIALUP_SUCCESS;
}
