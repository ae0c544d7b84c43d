#pragma once
// Worker threads: start one, wait for it with a time-out. Every worker that was started is
// joined before the program ends (AfxJoinWorkerThreads, or at the latest when static objects
// are destroyed), so exit never races a worker still writing shared state.

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/core/WinTypes.h"

using HANDLE = void*;
using SIZE_T = std::size_t;
using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);

#ifndef INFINITE
#define INFINITE 0xFFFFFFFFu
#endif
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT  0x00000102u
#define WAIT_FAILED   0xFFFFFFFFu

class CWorkerThread
{
public:
    // Runs `work` on a new thread; null when no thread could be made. An exception leaving
    // `work` ends the worker (it is not passed on).
    static std::shared_ptr<CWorkerThread> Start(std::function<void()> work);

    // Waits at most `milliseconds` (INFINITE: no limit) for the work to end; true when it has.
    bool Wait(DWORD milliseconds);
    bool IsFinished() const;

    struct State;
    explicit CWorkerThread(std::shared_ptr<State> state) : m_state(std::move(state)) {}

private:
    std::shared_ptr<State> m_state;
};

// Waits for every worker started so far to end. Called by the application at exit.
void AfxJoinWorkerThreads();

// The system calls' shapes. The handle stays valid until CloseHandle; closing it does not stop
// the thread. `security`, `stackSize` and `flags` are ignored; *threadId gets a non-zero id.
HANDLE CreateThread(void* security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                    LPDWORD threadId);
// WAIT_OBJECT_0 when the thread has ended, WAIT_TIMEOUT when the time ran out, WAIT_FAILED for
// a null handle.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL CloseHandle(HANDLE handle);
