#pragma once

// The threading layer of the eRPC stack: named thread hosts made once at set-up, on which tasks
// (IThreading::Thread) are started by name and joined again, and the synchronisation objects and
// time functions every layer of the stack uses. Broken preconditions end in _assert_occurred_.

#include <cstdint>

namespace IThreading
{

inline constexpr std::uint32_t INFINITE_WAIT = 0xFFFFFFFF;
inline constexpr unsigned MAX_HOST_NAME_LENGTH = 15;

// Windows thread priorities as the descriptor tables give them.
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;

// One row of the table given to CreateThreadHosts; the table ends with a row whose name is null.
struct ThreadHostDescriptor
{
    const char* name; // 1 to 15 characters
    std::int32_t priority;
    std::uint32_t reserved;
};

// Creates one host thread per row, all idle, and registers the calling thread (the set-up thread)
// under the empty name. True when every host runs; false for a null or empty table or a bad name.
bool CreateThreadHosts(const ThreadHostDescriptor* descriptors);
// Ends and deletes every host; false, and nothing changed, while a task is still bound to one.
// Called by the set-up thread once every task has been stopped.
bool DeleteThreadHosts();

// The name of the host the caller runs a task on, the empty text on the set-up thread, or null on
// any other thread and while there are no hosts. Never asserts.
const char* GetCallerThreadKey();

std::uint32_t Sleep(std::uint32_t milliseconds);
// Milliseconds of a monotonic clock; wraps after 2^32 ms.
std::uint32_t GetTickCount();
// The kernel's id of the calling thread.
std::uint32_t GetCurrentThreadId();
// The system timer has millisecond resolution here; kept for the callers' symmetry.
void SetHighTimerResolution(bool high);

// Applies a Windows thread priority to a thread as its nice value. A refusal (a normal user may
// not raise one) is logged once and otherwise ignored.
void SetThreadPriority(std::uint32_t threadId, int priority);

} // namespace IThreading

// The process-wide recursive critical section.
namespace CriticalSection
{
void Enter();
void Leave();
} // namespace CriticalSection
