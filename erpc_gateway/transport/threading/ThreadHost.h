#pragma once

#include "erpc_gateway/transport/threading/ThreadHostBase.h"

#include <thread>

namespace Threading
{

// A host that owns its thread: made at set-up, it runs the tasks started on it one after another
// until the teardown asks it to end. Deleting it joins the thread.
class ThreadHost : public IThreading::ThreadHostBase
{
public:
    explicit ThreadHost(IThreading::ThreadHostEntry* entry) : ThreadHostBase(entry) {}
    ~ThreadHost() override;

    std::uint32_t Start(const IThreading::ThreadHostDescriptor* row) override;
    bool IsProxy() const override { return false; }

private:
    std::thread m_Thread;
    IThreading::CountingSemaphore m_Started{0};
    IThreading::CountingSemaphore m_Resume{0};
    std::atomic<std::uint32_t> m_ThreadId{0};
};

} // namespace Threading
