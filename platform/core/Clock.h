#pragma once
// The wall clock behind COleDateTime::GetCurrentTime and CTime::GetCurrentTime, replaceable
// by tests.

#include <ctime>
#include <functional>
#include <string>

// Seconds since 1970-01-01 00:00 UTC, from the installed clock or the system's.
std::time_t VelmoClockNow();

// Installs a clock for tests; an empty function restores the system clock.
void SetClockForTesting(std::function<std::time_t()> clock);

// Replaces the millisecond counter behind GetTickCount for tests; empty restores it.
void SetTickCountForTesting(std::function<unsigned int()> ticks);

// Local broken-down time of `t` (thread-safe).
std::tm VelmoLocalTime(std::time_t t);

// strftime of `fields` in the "C" locale, however long the result; "" for an empty format.
std::string VelmoFormatTm(const char* format, const std::tm& fields);
