/*
 * Checks the threading layer: named host threads that carry tasks, the semaphore, the mutex, the
 * condition variable and the fatal assertion. Hosts are created from a table that ends with a null
 * name, a task is started on one of them by name, and the hosts can be deleted once no task is
 * bound to them. A blocking task posts one semaphore when it runs and waits on another, which lets
 * a test hold it in the running state. Cases that end the process run as death tests in a child,
 * judged by its exit code and printed text.
 */
#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/ConditionVariable.h"
#include "erpc_gateway/transport/threading/CountingSemaphore.h"
#include "erpc_gateway/transport/threading/IThreading.h"
#include "erpc_gateway/transport/threading/Mutex.h"
#include "erpc_gateway/transport/threading/Thread.h"

#include "ThreadCount.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace
{

// Two hosts, so that one can be occupied while the other takes a second task.
const IThreading::ThreadHostDescriptor GATEWAY_HOSTS[] = {
    {"C:Selector", 1, 0},
    {"C:Distributor", 1, 0},
    {nullptr, 0, 0},
};

// A task that reports what it saw and runs until it is released.
class CBlockingTask : public IThreading::Thread
{
public:
    void Run() override
    {
        const char* key = IThreading::GetCallerThreadKey();
        // A std::string must not be built from a null pointer, so a missing key is recorded as
        // text.
        m_Key = key != nullptr ? key : "(none)";
        // A task cannot wait for its own end, so this call has to come back with a refusal instead
        // of blocking.
        m_StopFromInside = Stop();
        ++m_Runs;
        // Posted after the fields are written, so a test that has waited for it can read them from
        // its own thread.
        m_Running.Post();
        m_Release.Wait();
    }

    std::string m_Key;
    // Neither result expected from Stop, 0 or 255, so a -1 left here shows that Run did not get
    // that far.
    int m_StopFromInside = -1;
    std::atomic<int> m_Runs{0};
    IThreading::CountingSemaphore m_Running{0};
    IThreading::CountingSemaphore m_Release{0};
};

class ThreadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_ThreadsBefore = ThreadCount();
        ASSERT_TRUE(IThreading::CreateThreadHosts(GATEWAY_HOSTS));
    }
    void TearDown() override
    {
        // Succeeds if each test has stopped its tasks before it ends.
        EXPECT_TRUE(IThreading::DeleteThreadHosts());
        EXPECT_EQ(ThreadCountAfterJoins(m_ThreadsBefore), m_ThreadsBefore);
    }

    int m_ThreadsBefore = 0;
};

TEST_F(ThreadingTest, TasksStartOnTheirHostByNameAndAreJoined)
{
    CBlockingTask task;
    CBlockingTask other;
    EXPECT_EQ(task.Stop(), 0) << "a task never started";
    ASSERT_EQ(task.Start("C:Selector"), 0);
    // Start can return before the task has run, so the fields are read after this wait.
    ASSERT_TRUE(task.m_Running.TryWait(5000));
    EXPECT_EQ(task.m_Key, "C:Selector");
    EXPECT_EQ(task.m_StopFromInside, 255);
    EXPECT_NE(task.GetThreadId(), 0u);
    EXPECT_NE(task.GetThreadId(), IThreading::GetCurrentThreadId());

    // A host taken by another task gives 2. The calls below give 255: the task is already bound,
    // or no host has that name.
    EXPECT_EQ(other.Start("C:Selector"), 2);
    EXPECT_EQ(task.Start("C:Selector"), 255);
    EXPECT_EQ(other.Start("C:Unknown"), 255);
    EXPECT_EQ(other.Start("c:selector"), 255) << "names are compared exactly";

    // The teardown refuses while a task is bound and leaves every host running.
    EXPECT_FALSE(IThreading::DeleteThreadHosts());
    ASSERT_EQ(other.Start("C:Distributor"), 0);
    ASSERT_TRUE(other.m_Running.TryWait(5000));
    EXPECT_EQ(other.m_Key, "C:Distributor");

    // Released before the stop, because Stop waits for Run to return and Run waits for this post.
    task.m_Release.Post();
    EXPECT_EQ(task.Stop(), 0);
    EXPECT_FALSE(task.IsBound());
    // An id of 0 stands for a task without a thread.
    EXPECT_EQ(task.GetThreadId(), 0u);

    // The same task runs again on the same host.
    ASSERT_EQ(task.Start("C:Selector"), 0);
    ASSERT_TRUE(task.m_Running.TryWait(5000));
    EXPECT_EQ(task.m_Runs.load(), 2);
    task.m_Release.Post();
    other.m_Release.Post();
    EXPECT_EQ(task.Stop(), 0);
    EXPECT_EQ(other.Stop(), 0);
}

TEST_F(ThreadingTest, CallerThreadKeys)
{
    // SetUp created the hosts on this thread, which gives it an empty key. A thread the layer does
    // not know gets null, so the two results mean different things.
    const char* key = IThreading::GetCallerThreadKey();
    ASSERT_NE(key, nullptr);
    EXPECT_STREQ(key, "");
    // Starts as something other than null, so that the null below must come from the call.
    const char* unregistered = "not asked";
    std::thread([&] { unregistered = IThreading::GetCallerThreadKey(); }).join();
    EXPECT_EQ(unregistered, nullptr);
}

TEST(ThreadHostSetupTest, TablesThatSetNothingUp)
{
    EXPECT_FALSE(IThreading::CreateThreadHosts(nullptr));
    EXPECT_EQ(IThreading::GetCallerThreadKey(), nullptr);

    const IThreading::ThreadHostDescriptor empty[] = {{nullptr, 0, 0}};
    EXPECT_FALSE(IThreading::CreateThreadHosts(empty));
    // The refused tables left no hosts behind, and deleting nothing is reported as false.
    EXPECT_FALSE(IThreading::DeleteThreadHosts());

    const int before = ThreadCount();
    // The names have 15 and 16 characters, and the second is one too long. The result for the
    // table is false, yet the first host exists and works, so the hosts still have to be deleted.
    const IThreading::ThreadHostDescriptor names[] = {
        {"ABCDEFGHIJKLMNO", 0, 0}, {"ABCDEFGHIJKLMNOP", 0, 0}, {nullptr, 0, 0}};
    EXPECT_FALSE(IThreading::CreateThreadHosts(names));
    CBlockingTask task;
    EXPECT_EQ(task.Start("ABCDEFGHIJKLMNOP"), 255);
    ASSERT_EQ(task.Start("ABCDEFGHIJKLMNO"), 0) << "fifteen characters are a name";
    ASSERT_TRUE(task.m_Running.TryWait(5000));
    task.m_Release.Post();
    EXPECT_EQ(task.Stop(), 0);
    EXPECT_TRUE(IThreading::DeleteThreadHosts());
    EXPECT_EQ(ThreadCountAfterJoins(before), before);
}

TEST(CountingSemaphoreTest, WaitsAndCounts)
{
    IThreading::CountingSemaphore semaphore(2);
    EXPECT_EQ(semaphore.GetCount(), 2u);
    EXPECT_TRUE(semaphore.TryWait(0));
    EXPECT_TRUE(semaphore.TryWait(0));
    EXPECT_EQ(semaphore.GetCount(), 0u);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(semaphore.TryWait(0));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1ms) << "0 waits 1 ms";

    std::thread poster(
        [&]
        {
            // Gives the main thread time to block first, so that Post has to wake it. Should Post
            // come first, the count keeps it and the wait still succeeds.
            IThreading::Sleep(20);
            semaphore.Post();
        });
    EXPECT_TRUE(semaphore.TryWait(IThreading::INFINITE_WAIT));
    poster.join();
    EXPECT_EQ(semaphore.GetCount(), 0u);
}

TEST(MutexTest, ARecursiveMutexNeedsAsManyUnlocks)
{
    IThreading::Mutex mutex(true);
    // Lock returns how often the caller held the mutex before: 0 for the first lock, then 1 and 2.
    EXPECT_EQ(mutex.Lock(), 0);
    EXPECT_EQ(mutex.Lock(), 1);
    EXPECT_EQ(mutex.Lock(), 2);
    std::atomic<bool> locked{false};
    std::thread other(
        [&]
        {
            mutex.Lock();
            locked = true;
            mutex.Unlock();
        });
    mutex.Unlock();
    mutex.Unlock();
    // Two of three unlocks leave the mutex held; the pause gives the other thread time to get in
    // if it could.
    IThreading::Sleep(20);
    EXPECT_FALSE(locked.load());
    mutex.Unlock();
    other.join();
    EXPECT_TRUE(locked.load());
}

class ThreadingDeathTest : public ::testing::Test
{
protected:
    // In this style the child starts the test program afresh instead of going on from a fork,
    // which matters as the statements start threads of their own.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ThreadingDeathTest, TheAssertionReportNamesModuleLineAndThread)
{
    // This thread has no key, so the report ends after the line number; the closing $ would reject
    // a Thread line.
    EXPECT_EXIT(_assert_occurred_("eRPC_Client", 192), ::testing::ExitedWithCode(255),
                "^Assertion failed in the eRPC stack!\nModule: eRPC_Client\nLine: 192\n$");

    class CAssertingTask : public IThreading::Thread
    {
    public:
        void Run() override { _assert_occurred_("FragmentSelector", 77); }
    };
    // The assertion fails on the host's thread, whose key adds a Thread line. The sleep keeps the
    // child from reaching the end of the block first, which would fail the death test.
    EXPECT_EXIT(
        {
            IThreading::CreateThreadHosts(GATEWAY_HOSTS);
            CAssertingTask task;
            task.Start("C:Selector");
            IThreading::Sleep(10000);
        },
        ::testing::ExitedWithCode(255), "Module: FragmentSelector\nLine: 77\nThread: C:Selector\n$");
}

TEST_F(ThreadingDeathTest, BrokenPreconditionsAreFatal)
{
    // Locking a plain mutex again from the thread that holds it.
    EXPECT_EXIT(
        {
            IThreading::Mutex plain(false);
            plain.Lock();
            plain.Lock();
        },
        ::testing::ExitedWithCode(255), "Module: MutexImpl");
    // Unlocking from a thread that does not hold the mutex.
    EXPECT_EXIT(
        {
            IThreading::Mutex plain(false);
            plain.Lock();
            std::thread([&] { plain.Unlock(); }).join();
        },
        ::testing::ExitedWithCode(255), "Module: MutexImpl");
    // A condition variable on a plain mutex is fatal even though the caller holds the mutex.
    EXPECT_EXIT(
        {
            IThreading::Mutex mutex(false);
            IThreading::ConditionVariable condition(mutex);
            mutex.Lock();
            condition.Wait();
        },
        ::testing::ExitedWithCode(255), "Module: ConditionVariable");
    // A second set of hosts without deleting the first.
    EXPECT_EXIT(
        {
            IThreading::CreateThreadHosts(GATEWAY_HOSTS);
            IThreading::CreateThreadHosts(GATEWAY_HOSTS);
        },
        ::testing::ExitedWithCode(255), "Module: ithreading_setup");
}

// Records the log's warnings.
class CWarnings : public Log::CLogSink
{
public:
    void Write(Log::Severity severity, std::string_view) override
    {
        if (severity == Log::Severity::warning)
            ++m_Count;
    }
    std::atomic<int> m_Count{0};
};

TEST_F(ThreadingDeathTest, ARefusedPriorityIsLoggedOnceAndNotFatal)
{
    // Done in a child because root cannot take this setuid back. Exit code 2 means that the rights
    // could not be given up, 1 a wrong number of warnings, and 0 exactly one warning for the two
    // calls.
    EXPECT_EXIT(
        {
            // A normal user may not raise a priority.
            if (::geteuid() == 0 && ::setuid(65534) != 0)
                std::_Exit(2);
            auto warnings = std::make_shared<CWarnings>();
            Log::AddSink(warnings);
            IThreading::SetThreadPriority(IThreading::GetCurrentThreadId(),
                                          IThreading::THREAD_PRIORITY_HIGHEST);
            IThreading::SetThreadPriority(IThreading::GetCurrentThreadId(),
                                          IThreading::THREAD_PRIORITY_HIGHEST);
            std::_Exit(warnings->m_Count == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
