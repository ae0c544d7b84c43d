#include "platform/core/Time.h"

#include "platform/core/Clock.h"

CTimeSpan::CTimeSpan(LONG days, int hours, int minutes, int seconds)
    : m_span(static_cast<std::time_t>(days) * 86400 + static_cast<std::time_t>(hours) * 3600 +
             static_cast<std::time_t>(minutes) * 60 + seconds)
{}

CTimeSpan& CTimeSpan::operator+=(const CTimeSpan& other)
{
    m_span += other.m_span;
    return *this;
}

CTimeSpan& CTimeSpan::operator-=(const CTimeSpan& other)
{
    m_span -= other.m_span;
    return *this;
}

CTime CTime::GetCurrentTime()
{
    return CTime(VelmoClockNow());
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
    m_time = std::mktime(&fields);
}

std::tm CTime::GetLocalTm() const
{
    return VelmoLocalTime(m_time);
}

int CTime::GetYear() const
{
    return GetLocalTm().tm_year + 1900;
}
int CTime::GetMonth() const
{
    return GetLocalTm().tm_mon + 1;
}
int CTime::GetDay() const
{
    return GetLocalTm().tm_mday;
}
int CTime::GetHour() const
{
    return GetLocalTm().tm_hour;
}
int CTime::GetMinute() const
{
    return GetLocalTm().tm_min;
}
int CTime::GetSecond() const
{
    return GetLocalTm().tm_sec;
}
int CTime::GetDayOfWeek() const
{
    return GetLocalTm().tm_wday + 1;
}

CString CTime::Format(const char* format) const
{
    return CString(VelmoFormatTm(format, GetLocalTm()));
}

CTime& CTime::operator+=(const CTimeSpan& span)
{
    m_time += span.GetTimeSpan();
    return *this;
}

CTime& CTime::operator-=(const CTimeSpan& span)
{
    m_time -= span.GetTimeSpan();
    return *this;
}
