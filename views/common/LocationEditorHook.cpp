#include "views/common/LocationEditorHook.h"

#include <utility>

namespace {

LocationEditorRunner& Runner()
{
    static LocationEditorRunner runner;
    return runner;
}

}  // namespace

void SetLocationEditorRunner(LocationEditorRunner runner)
{
    Runner() = std::move(runner);
}

void RunLocationEditor()
{
    if (Runner())
        Runner()();
}
