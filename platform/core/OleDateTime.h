#pragma once
// COleDateTime: a local date and time as days since 1899-12-30 00:00 in a double, with a
// status. The whole part counts days (negative before 1899-12-30); the fractional part is
// the time of day, and for negative values it still counts forward within that day
// (-1.25 = 1899-12-29 06:00). Valid years are 100 to 9999. Reading the fields rounds the
// value to the nearest second.
//
// COleDateTimeSpan: a signed length of time in days.

#include <ctime>
#include <type_traits>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

using DATE = double;

class COleDateTimeSpan;

class COleDateTime
{
public:
    enum DateTimeStatus
    {
        error = -1,
        valid = 0,
        invalid = 1,
        null = 2,
    };

    // Local time now, from the clock of platform/core/Clock.h.
    static COleDateTime GetCurrentTime();

    COleDateTime() = default;
    COleDateTime(DATE value);
    // Local time of `t` (only a real time_t, so that COleDateTime(0) stays a day count).
    template <typename T, std::enable_if_t<std::is_same_v<T, std::time_t>, int> = 0>
    explicit COleDateTime(T t)
    {
        SetFromTimeT(t);
    }
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    DATE m_dt = 0.0;
    DateTimeStatus m_status = valid;

    // 0 on success; otherwise 1, the status becomes invalid and m_dt stays. Fields must form a real date
    // of years 100..9999 and a time of 00:00:00..23:59:59.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    // Each answers -1 when the value is not valid or out of range.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
    int GetDayOfYear() const;  // 1 = 1 January

    // strftime conversions over the value's fields (%Y %m %d %H %M %S %I %p %y %A %a %B %b %j
    // %w and the others strftime knows, in the "C" locale). Empty for a null value, "Invalid
    // DateTime" for an invalid one. Without a format: "%m/%d/%Y %H:%M:%S", dropping the time
    // at midnight and the date on day 0.
    CString Format(const char* format) const;
    CString Format() const;

    operator DATE() const { return m_dt; }
    COleDateTime& operator=(DATE value);

    // Comparisons and arithmetic follow the time line, also for the negative encoding.
    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);
    COleDateTimeSpan operator-(const COleDateTime& other) const;

    // Broken-down fields of the value rounded to the second; false when not valid or out of
    // range. tm_year counts from 1900, tm_mon from 0, tm_wday from 0 = Sunday, tm_yday from 0.
    bool GetAsTm(std::tm& fields) const;

private:
    void SetFromTimeT(std::time_t t);
    // One field of GetAsTm plus `offset`, or -1.
    int Field(int std::tm::*member, int offset) const;
};

// The UT calendar fields of `t` (seconds since 1970 UTC) as a date-time without zone, whatever
// the computer's zone; invalid when t has none.
COleDateTime UtDateTime(std::time_t t);

class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus
    {
        valid = 0,
        invalid = 1,
        null = 2,
    };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double days) : m_span(days) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    void SetDateTimeSpan(long days, int hours, int minutes, int seconds);
    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    // The span is first rounded to the nearest second (half away from zero). The totals are
    // truncated toward zero; the parts carry the span's sign.
    double GetTotalDays() const;
    double GetTotalHours() const;
    double GetTotalMinutes() const;
    double GetTotalSeconds() const;
    long GetDays() const;
    long GetHours() const;    // -23..23
    long GetMinutes() const;  // -59..59
    long GetSeconds() const;  // -59..59

    operator double() const { return m_span; }
    COleDateTimeSpan& operator=(double days);

    bool operator==(const COleDateTimeSpan& other) const { return m_span == other.m_span; }
    bool operator!=(const COleDateTimeSpan& other) const { return m_span != other.m_span; }
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return m_span > other.m_span; }
    bool operator<=(const COleDateTimeSpan& other) const { return m_span <= other.m_span; }
    bool operator>=(const COleDateTimeSpan& other) const { return m_span >= other.m_span; }

    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other);
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other);
    COleDateTimeSpan operator-() const;

    double m_span = 0.0;
    DateTimeSpanStatus m_status = valid;

private:
    long long RoundedSeconds() const;
};
