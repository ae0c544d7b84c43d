#pragma once
// CTime: a point in time as seconds since 1970-01-01 00:00 UTC, read as local time.
// CTimeSpan: whole seconds between two of them.

#include <ctime>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CTimeSpan
{
public:
    CTimeSpan() = default;
    CTimeSpan(std::time_t seconds) : m_span(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds);

    LONGLONG GetDays() const { return m_span / 86400; }
    LONGLONG GetTotalHours() const { return m_span / 3600; }
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_span / 60; }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_span; }
    LONG GetSeconds() const { return static_cast<LONG>(GetTotalSeconds() - GetTotalMinutes() * 60); }
    std::time_t GetTimeSpan() const { return m_span; }

    bool operator==(const CTimeSpan& other) const { return m_span == other.m_span; }
    bool operator!=(const CTimeSpan& other) const { return m_span != other.m_span; }
    bool operator<(const CTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const CTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const CTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const CTimeSpan& other) const { return m_span >= other.m_span; }
    CTimeSpan operator+(const CTimeSpan& other) const { return CTimeSpan(m_span + other.m_span); }
    CTimeSpan operator-(const CTimeSpan& other) const { return CTimeSpan(m_span - other.m_span); }
    CTimeSpan& operator+=(const CTimeSpan& other);
    CTimeSpan& operator-=(const CTimeSpan& other);

private:
    std::time_t m_span = 0;
};

class CTime
{
public:
    // Now, from the clock of platform/core/Clock.h.
    static CTime GetCurrentTime();

    CTime() = default;
    CTime(std::time_t t) : m_time(t) {}
    // Local date and time; dst < 0 lets the system decide whether summer time applies.
    // Fields that do not form a time give the value -1.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

    std::time_t GetTime() const { return m_time; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    std::tm GetLocalTm() const;

    // strftime of the local time.
    CString Format(const char* format) const;

    bool operator==(const CTime& other) const { return m_time == other.m_time; }
    bool operator!=(const CTime& other) const { return m_time != other.m_time; }
    bool operator<(const CTime& other) const { return m_time < other.m_time; }
    bool operator>(const CTime& other) const { return m_time > other.m_time; }
    bool operator<=(const CTime& other) const { return m_time <= other.m_time; }
    bool operator>=(const CTime& other) const { return m_time >= other.m_time; }
    CTimeSpan operator-(const CTime& other) const { return CTimeSpan(m_time - other.m_time); }
    CTime operator+(const CTimeSpan& span) const { return CTime(m_time + span.GetTimeSpan()); }
    CTime operator-(const CTimeSpan& span) const { return CTime(m_time - span.GetTimeSpan()); }
    CTime& operator+=(const CTimeSpan& span);
    CTime& operator-=(const CTimeSpan& span);

private:
    std::time_t m_time = 0;
};
