#include "platform/shell/Thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

struct CWorkerThread::State
{
    std::mutex lock;
    std::condition_variable ended;
    bool finished = false;
};

namespace {
// The threads not yet joined, with their states.
class WorkerRegistry
{
public:
    ~WorkerRegistry() { JoinAll(); }

    void Add(std::shared_ptr<CWorkerThread::State> state, std::thread thread)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        JoinFinishedLocked();
        m_workers.emplace_back(std::move(state), std::move(thread));
    }

    void JoinAll()
    {
        std::vector<std::pair<std::shared_ptr<CWorkerThread::State>, std::thread>> workers;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            workers.swap(m_workers);
        }
        for (auto& worker : workers)
            if (worker.second.joinable())
                worker.second.join();
    }

private:
    void JoinFinishedLocked()
    {
        for (auto it = m_workers.begin(); it != m_workers.end();)
        {
            bool finished = false;
            {
                std::lock_guard<std::mutex> guard(it->first->lock);
                finished = it->first->finished;
            }
            if (finished)
            {
                it->second.join();
                it = m_workers.erase(it);
            }
            else
                ++it;
        }
    }

    std::mutex m_lock;
    std::vector<std::pair<std::shared_ptr<CWorkerThread::State>, std::thread>> m_workers;
};

WorkerRegistry& Registry()
{
    static WorkerRegistry registry;
    return registry;
}

struct ThreadHandle
{
    std::shared_ptr<CWorkerThread> worker;
};

std::atomic<DWORD> g_nextThreadId{1};
}  // namespace

std::shared_ptr<CWorkerThread> CWorkerThread::Start(std::function<void()> work)
{
    auto state = std::make_shared<State>();
    WorkerRegistry& registry = Registry();  // made before the first thread, destroyed after it
    std::thread thread;
    try
    {
        thread = std::thread([state, work = std::move(work)] {
            try
            {
                work();
            }
            catch (...)
            {}
            std::lock_guard<std::mutex> guard(state->lock);
            state->finished = true;
            state->ended.notify_all();
        });
    }
    catch (const std::system_error&)
    {
        return nullptr;
    }
    registry.Add(state, std::move(thread));
    return std::make_shared<CWorkerThread>(state);
}

bool CWorkerThread::Wait(DWORD milliseconds)
{
    std::unique_lock<std::mutex> guard(m_state->lock);
    if (milliseconds == INFINITE)
    {
        m_state->ended.wait(guard, [this] { return m_state->finished; });
        return true;
    }
    return m_state->ended.wait_for(guard, std::chrono::milliseconds(milliseconds),
                                   [this] { return m_state->finished; });
}

bool CWorkerThread::IsFinished() const
{
    std::lock_guard<std::mutex> guard(m_state->lock);
    return m_state->finished;
}

void AfxJoinWorkerThreads()
{
    Registry().JoinAll();
}

HANDLE CreateThread(void*, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD, LPDWORD threadId)
{
    if (start == nullptr)
        return nullptr;
    auto worker = CWorkerThread::Start([start, parameter] { start(parameter); });
    if (!worker)
        return nullptr;
    if (threadId != nullptr)
        *threadId = g_nextThreadId.fetch_add(1);
    return new ThreadHandle{std::move(worker)};
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    if (handle == nullptr)
        return WAIT_FAILED;
    return static_cast<ThreadHandle*>(handle)->worker->Wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE handle)
{
    if (handle == nullptr)
        return FALSE;
    delete static_cast<ThreadHandle*>(handle);
    return TRUE;
}
