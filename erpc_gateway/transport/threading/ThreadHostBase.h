#pragma once

#include "erpc_gateway/transport/threading/CountingSemaphore.h"
#include "erpc_gateway/transport/threading/IThreading.h"

#include <atomic>
#include <cstdint>

namespace IThreading
{

class Thread;
class ThreadHostBase;

// One registered thread: the set-up thread (empty name) or a host.
struct ThreadHostEntry
{
    const char* name;
    ThreadHostBase* host = nullptr;
    std::atomic<Thread*> task{nullptr};
    std::uint32_t threadId = 0;
};

// A registered thread's side of the registry. The state changes only under the registry mutex.
class ThreadHostBase
{
public:
    enum State
    {
        STATE_STOPPED = 0,
        STATE_IDLE = 1,
        STATE_RUNNING = 2,
        STATE_TERMINATE_REQUESTED = 3,
    };

    explicit ThreadHostBase(ThreadHostEntry* entry);
    virtual ~ThreadHostBase();
    ThreadHostBase(const ThreadHostBase&) = delete;
    ThreadHostBase& operator=(const ThreadHostBase&) = delete;

    // Starts the thread for a descriptor row; its id, or 0.
    virtual std::uint32_t Start(const ThreadHostDescriptor* row) = 0;
    virtual bool IsProxy() const = 0;

    ThreadHostEntry* GetEntry() const { return m_Entry; }
    int m_State = STATE_IDLE;

private:
    friend class ConditionVariable;
    CountingSemaphore m_WakeUp{0};
    ThreadHostBase* m_NextWaiter = nullptr;
    bool m_Waiting = false;
    ThreadHostEntry* m_Entry;
};

// Stands for the thread that set the registry up.
class ThreadHostProxy : public ThreadHostBase
{
public:
    ThreadHostProxy(ThreadHostEntry* entry, std::uint32_t threadId);
    std::uint32_t Start(const ThreadHostDescriptor*) override { return m_ThreadId; }
    bool IsProxy() const override { return true; }

private:
    std::uint32_t m_ThreadId;
};

} // namespace IThreading
