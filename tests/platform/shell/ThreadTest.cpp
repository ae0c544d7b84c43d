/*
 * Runs work on worker threads in two ways, first through CWorkerThread::Start with a lambda and
 * then through the Win32-shaped CreateThread, WaitForSingleObject, CloseHandle and
 * AfxJoinWorkerThreads calls. In each test a promise holds the work back, so waits with a finite
 * time-out are seen to fail while the work is blocked. Once the promise is set, the waits succeed.
 * The third test passes data to WorkerProc through g_release and g_ran, so g_release must point at
 * a live promise before CreateThread runs.
 */
#include "platform/shell/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace {
TEST(WorkerThread, WaitTimesOutWhileTheWorkRunsAndSucceedsAfter)
{
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> result{0};
    auto worker = CWorkerThread::Start([gate, &result] {
        gate.wait();
        result = 7;
    });
    ASSERT_TRUE(worker);
    EXPECT_FALSE(worker->Wait(0));
    EXPECT_FALSE(worker->Wait(20));
    EXPECT_FALSE(worker->IsFinished());
    release.set_value();
    EXPECT_TRUE(worker->Wait(INFINITE));
    EXPECT_TRUE(worker->IsFinished());
    EXPECT_EQ(result.load(), 7);
}

TEST(WorkerThread, ExceptionEndsTheWorkerQuietly)
{
    // The thrown int must stay inside the worker: Wait still reports the thread as ended, and the
    // test process goes on.
    auto worker = CWorkerThread::Start([] { throw 1; });
    ASSERT_TRUE(worker);
    EXPECT_TRUE(worker->Wait(INFINITE));
}

std::promise<void>* g_release = nullptr;
std::atomic<int> g_ran{0};

DWORD WorkerProc(LPVOID parameter)
{
    g_release->get_future().wait();
    // parameter points at the test's local step; it stays alive because the test joins every
    // worker before it returns.
    g_ran += *static_cast<int*>(parameter);
    return 0;
}

TEST(WorkerThread, SystemShapesWaitWithTimeOutAndJoinAtExit)
{
    std::promise<void> release;
    g_release = &release;
    int step = 3;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, &WorkerProc, &step, 0, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(WaitForSingleObject(thread, 10), WAIT_TIMEOUT);
    // Closing the handle does not stop the thread; the exit join waits for it.
    EXPECT_TRUE(CloseHandle(thread));
    release.set_value();
    // The join runs after the handle is closed and the promise is set, so g_ran is read only after
    // WorkerProc has added 3.
    AfxJoinWorkerThreads();
    EXPECT_EQ(g_ran.load(), 3);
    // The error shapes: a null handle fails the wait with WAIT_FAILED, and a null start routine
    // creates no thread.
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}
}  // namespace
