#include "views/common/ObjectDetail.h"

#include <utility>

namespace {
std::function<void()>& Opener()
{
    static std::function<void()> opener;
    return opener;
}
}  // namespace

void SetObjectDetailOpener(std::function<void()> opener)
{
    Opener() = std::move(opener);
}

void OpenObjectDetail()
{
    // A copy: the opener may be replaced while its dialog runs.
    if (const std::function<void()> opener = Opener())
        opener();
}
