#pragma once
// Long work that must not freeze the window: it runs on a worker thread under the busy cursor
// while the interface thread keeps painting and running its timers.

#include <functional>

// Runs `work` on a worker thread and returns when it has finished. Meanwhile the calling
// (interface) thread shows the wait cursor and handles every event but user input, which waits
// in the queue until the work is done. `work` must touch no window and no state the interface
// thread changes.
void AfxRunBusyWork(const std::function<void()>& work);
