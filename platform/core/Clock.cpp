#include "platform/core/Clock.h"

#include <chrono>
#include <cstring>
#include <locale.h>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/WinTypes.h"

namespace {
std::mutex g_clockMutex;
std::function<std::time_t()> g_clock;
std::function<unsigned int()> g_ticks;
}  // namespace

std::time_t VelmoClockNow()
{
    std::function<std::time_t()> clock;
    {
        std::lock_guard lock(g_clockMutex);
        clock = g_clock;
    }
    return clock ? clock() : std::time(nullptr);
}

void SetClockForTesting(std::function<std::time_t()> clock)
{
    std::lock_guard lock(g_clockMutex);
    g_clock = std::move(clock);
}

void SetTickCountForTesting(std::function<unsigned int()> ticks)
{
    std::lock_guard lock(g_clockMutex);
    g_ticks = std::move(ticks);
}

DWORD GetTickCount()
{
    std::function<unsigned int()> ticks;
    {
        std::lock_guard lock(g_clockMutex);
        ticks = g_ticks;
    }
    if (ticks)
        return ticks();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return static_cast<DWORD>(static_cast<unsigned long long>(ms));
}

std::tm VelmoLocalTime(std::time_t t)
{
    std::tm fields{};
    localtime_r(&t, &fields);
    return fields;
}

std::string VelmoFormatTm(const char* format, const std::tm& fields)
{
    if (!format || !*format)
        return std::string();
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    std::vector<char> buffer(64 + 4 * std::strlen(format));
    // strftime answers 0 both for a buffer too small and for an empty result: grow a few times.
    for (int attempt = 0; attempt < 6; ++attempt)
    {
        const std::size_t n = cLocale ? strftime_l(buffer.data(), buffer.size(), format, &fields, cLocale)
                                      : std::strftime(buffer.data(), buffer.size(), format, &fields);
        if (n > 0)
            return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 4);
    }
    return std::string();
}
