#pragma once

#include <atomic>
#include <cstdint>

namespace IThreading
{

struct ThreadHostEntry;

// A task that runs on a thread host chosen by name. A task leaves Run by its own means (the
// transport's stop flags); Stop only waits until it has.
class Thread
{
public:
    Thread() = default;
    virtual ~Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    virtual void Run() = 0;

    // 0 started; 1 no hosts exist; 2 the host runs another task; 255 a name over 15 characters,
    // this task already started, or no host of that name.
    int Start(const char* hostName);
    // 0 once Run has returned (at once when not started); 255 when called from the task's own host
    // thread. Waits only on a registered thread.
    int Stop();
    // The id of the host thread the task is bound to, 0 while unbound.
    std::uint32_t GetThreadId() const;
    bool IsBound() const { return m_Entry.load() != nullptr; }

private:
    friend void BindTask(Thread& task, ThreadHostEntry* entry);
    std::atomic<ThreadHostEntry*> m_Entry{nullptr};
};

// The task that stays bound to the set-up thread's entry; it is never run.
class ThreadProxy : public Thread
{
public:
    void Run() override;
};

// Binds (entry) or unbinds (null) a task; the registry does it under its mutex.
void BindTask(Thread& task, ThreadHostEntry* entry);

} // namespace IThreading
