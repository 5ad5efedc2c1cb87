/*
 * Provides time, thread ids, priorities and a process-wide recursive lock on top of the standard
 * library and Linux calls. The kernel thread id serves both the priority call and the ownership
 * checks of Mutex.
 */
#include "erpc_gateway/transport/threading/IThreading.h"

#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/Mutex.h"
#include "platform/Log.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace IThreading
{

std::uint32_t Sleep(std::uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return 0;
}

std::uint32_t GetTickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Cutting to 32 bits causes the wrap. Unsigned differences survive it: 5 - 0xFFFFFFFB gives
    // 10.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::uint32_t GetCurrentThreadId()
{
    // Cached per thread, so the kernel is asked once. Mutex uses 0 for "no owner", so an id must
    // not be 0.
    thread_local const std::uint32_t id = static_cast<std::uint32_t>(::gettid());
    ERPC_ASSERT(id != 0, "thread");
    return id;
}

void SetHighTimerResolution(bool) {}

void SetThreadPriority(std::uint32_t threadId, int priority)
{
    if (priority == THREAD_PRIORITY_NORMAL)
        return;
    // A higher Windows priority is a lower nice value.
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(threadId), -priority) == 0)
        return;
    static std::atomic<bool> s_Logged{false};
    // Saved before the logging calls can change errno.
    const int error = errno;
    if (!s_Logged.exchange(true))
    {
        LOG_WARNING << "The thread priority " << priority << " was refused (" << std::strerror(error)
                    << "); the threads of the serial transport run at normal priority.";
    }
}

} // namespace IThreading

namespace CriticalSection
{
namespace
{
IThreading::Mutex& ProcessMutex()
{
    // Constructed on first use, so static initialisers elsewhere can already enter the section.
    static IThreading::Mutex s_Mutex(true);
    return s_Mutex;
}
} // namespace

void Enter()
{
    ProcessMutex().Lock();
}

void Leave()
{
    ProcessMutex().Unlock();
}

} // namespace CriticalSection
