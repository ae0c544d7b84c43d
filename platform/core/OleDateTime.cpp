#include "platform/core/OleDateTime.h"

#include <cmath>

#include "platform/core/Clock.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kHalfSecond = 0.5 / kSecondsPerDay;  // days
// Day numbers (days since 1899-12-30) of 0100-01-01 and 9999-12-31.
constexpr long long kFirstDay = -657434;
constexpr long long kLastDay = 2958465;

constexpr int kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

bool IsLeapYear(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(long long year, int month)
{
    const int days = kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1];
    return (month == 2 && IsLeapYear(year)) ? days + 1 : days;
}

// Days from 0001-01-01 to 1 January of `year` (year >= 1), proleptic Gregorian.
long long DaysBeforeYear(long long year)
{
    const long long y = year - 1;
    return 365 * y + y / 4 - y / 100 + y / 400;
}

int DaysBeforeMonth(long long year, int month)
{
    return kDaysBeforeMonth[month - 1] + ((month > 2 && IsLeapYear(year)) ? 1 : 0);
}

// 1899-12-30 counted from 0001-01-01.
const long long kEpochOffset = DaysBeforeYear(1899) + DaysBeforeMonth(1899, 12) + 29;

long long DayNumber(int year, int month, int day)
{
    return DaysBeforeYear(year) + DaysBeforeMonth(year, month) + (day - 1) - kEpochOffset;
}

struct CivilDate
{
    int year;
    int month;
    int day;
    int dayOfYear;  // 1-based
};

CivilDate CivilFromDayNumber(long long dayNumber)
{
    const long long absolute = dayNumber + kEpochOffset;  // days since 0001-01-01, >= 0 in range
    long long year = absolute * 400 / 146097 + 1;
    while (year > 1 && DaysBeforeYear(year) > absolute)
        --year;
    while (DaysBeforeYear(year + 1) <= absolute)
        ++year;
    const int dayOfYear = static_cast<int>(absolute - DaysBeforeYear(year));  // 0-based
    int month = 1;
    while (month < 12 && DaysBeforeMonth(year, month + 1) <= dayOfYear)
        ++month;
    return {static_cast<int>(year), month, dayOfYear - DaysBeforeMonth(year, month) + 1, dayOfYear + 1};
}

// The value as a point on a straight time line (days since 1899-12-30 00:00), undoing the
// forward-counting fraction of negative values.
double ToLinear(double value)
{
    if (value >= 0.0)
        return value;
    const double whole = std::trunc(value);
    return whole + (whole - value);
}

double FromLinear(double linear)
{
    if (linear >= 0.0)
        return linear;
    const double day = std::floor(linear);
    return day - (linear - day);
}

// Day number and second of the day of `value` rounded to the nearest second; false outside
// the years 100..9999.
bool SplitValue(double value, long long& dayNumber, int& secondOfDay)
{
    if (!std::isfinite(value) || value <= static_cast<double>(kFirstDay - 1) ||
        value >= static_cast<double>(kLastDay + 1))
        return false;
    const double rounded = value + (value > 0.0 ? kHalfSecond : -kHalfSecond);
    dayNumber = static_cast<long long>(std::trunc(rounded));
    const double magnitude = std::fabs(rounded);
    secondOfDay = static_cast<int>((magnitude - std::floor(magnitude)) * kSecondsPerDay);
    if (secondOfDay > 86399)
        secondOfDay = 86399;
    return dayNumber >= kFirstDay && dayNumber <= kLastDay;
}

bool InDateRange(double value)
{
    long long day = 0;
    int second = 0;
    return SplitValue(value, day, second);
}

}  // namespace

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(VelmoClockNow());
}

COleDateTime::COleDateTime(DATE value) : m_dt(value), m_status(InDateRange(value) ? valid : invalid) {}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

void COleDateTime::SetFromTimeT(std::time_t t)
{
    const std::tm fields = VelmoLocalTime(t);
    SetDateTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
}

COleDateTime UtDateTime(std::time_t t)
{
    COleDateTime result;
    std::tm fields{};
    if (gmtime_r(&t, &fields) == nullptr)
        result.SetStatus(COleDateTime::invalid);
    else
        result.SetDateTime(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                           fields.tm_sec);
    return result;
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                    day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
                    second >= 0 && second <= 59;
    if (!ok)
    {
        m_status = invalid;
        return 1;
    }
    const long long dayNumber = DayNumber(year, month, day);
    const double time = (hour * 3600 + minute * 60 + second) / kSecondsPerDay;
    m_dt = static_cast<double>(dayNumber) + (dayNumber >= 0 ? time : -time);
    m_status = valid;
    return 0;
}

bool COleDateTime::GetAsTm(std::tm& fields) const
{
    long long dayNumber = 0;
    int second = 0;
    if (m_status != valid || !SplitValue(m_dt, dayNumber, second))
        return false;
    const CivilDate date = CivilFromDayNumber(dayNumber);
    fields = std::tm{};
    fields.tm_year = date.year - 1900;
    fields.tm_mon = date.month - 1;
    fields.tm_mday = date.day;
    fields.tm_hour = second / 3600;
    fields.tm_min = second / 60 % 60;
    fields.tm_sec = second % 60;
    // 1899-12-30 (day 0) was a Saturday.
    fields.tm_wday = static_cast<int>(((dayNumber % 7) + 7 + 6) % 7);
    fields.tm_yday = date.dayOfYear - 1;
    fields.tm_isdst = -1;
    return true;
}

int COleDateTime::Field(int std::tm::*member, int offset) const
{
    std::tm fields;
    return GetAsTm(fields) ? fields.*member + offset : -1;
}

int COleDateTime::GetYear() const
{
    return Field(&std::tm::tm_year, 1900);
}
int COleDateTime::GetMonth() const
{
    return Field(&std::tm::tm_mon, 1);
}
int COleDateTime::GetDay() const
{
    return Field(&std::tm::tm_mday, 0);
}
int COleDateTime::GetHour() const
{
    return Field(&std::tm::tm_hour, 0);
}
int COleDateTime::GetMinute() const
{
    return Field(&std::tm::tm_min, 0);
}
int COleDateTime::GetSecond() const
{
    return Field(&std::tm::tm_sec, 0);
}
int COleDateTime::GetDayOfWeek() const
{
    return Field(&std::tm::tm_wday, 1);
}
int COleDateTime::GetDayOfYear() const
{
    return Field(&std::tm::tm_yday, 1);
}

CString COleDateTime::Format(const char* format) const
{
    if (m_status == null)
        return CString();
    std::tm fields;
    if (!GetAsTm(fields))
        return CString("Invalid DateTime");
    return CString(VelmoFormatTm(format, fields));
}

CString COleDateTime::Format() const
{
    std::tm fields;
    if (m_status == valid && GetAsTm(fields))
    {
        const bool midnight = fields.tm_hour == 0 && fields.tm_min == 0 && fields.tm_sec == 0;
        const bool dayZero = fields.tm_year == -1 && fields.tm_mon == 11 && fields.tm_mday == 30;
        if (dayZero && !midnight)
            return Format("%H:%M:%S");
        if (midnight)
            return Format("%m/%d/%Y");
    }
    return Format("%m/%d/%Y %H:%M:%S");
}

COleDateTime& COleDateTime::operator=(DATE value)
{
    m_dt = value;
    m_status = InDateRange(value) ? valid : invalid;
    return *this;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    return m_status == other.m_status && ToLinear(m_dt) == ToLinear(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    return ToLinear(m_dt) < ToLinear(other.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    COleDateTime result;
    if (m_status == null || span.GetStatus() == COleDateTimeSpan::null)
    {
        result.m_status = null;
        return result;
    }
    if (m_status != valid || span.GetStatus() != COleDateTimeSpan::valid)
    {
        result.m_status = invalid;
        return result;
    }
    result = FromLinear(ToLinear(m_dt) + span.m_span);
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + (-span);
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span)
{
    *this = *this + span;
    return *this;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span)
{
    *this = *this - span;
    return *this;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan result;
    if (m_status == null || other.m_status == null)
        result.SetStatus(COleDateTimeSpan::null);
    else if (m_status != valid || other.m_status != valid)
        result.SetStatus(COleDateTimeSpan::invalid);
    else
        result.m_span = ToLinear(m_dt) - ToLinear(other.m_dt);
    return result;
}

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    m_span = static_cast<double>(days) + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0;
    m_status = valid;
}

long long COleDateTimeSpan::RoundedSeconds() const
{
    if (!std::isfinite(m_span) || std::fabs(m_span) > 1e12)
        return 0;
    return std::llround(m_span * kSecondsPerDay);
}

double COleDateTimeSpan::GetTotalDays() const
{
    return static_cast<double>(RoundedSeconds() / 86400);
}

double COleDateTimeSpan::GetTotalHours() const
{
    return static_cast<double>(RoundedSeconds() / 3600);
}

double COleDateTimeSpan::GetTotalMinutes() const
{
    return static_cast<double>(RoundedSeconds() / 60);
}

double COleDateTimeSpan::GetTotalSeconds() const
{
    return static_cast<double>(RoundedSeconds());
}

long COleDateTimeSpan::GetDays() const
{
    return static_cast<long>(RoundedSeconds() / 86400);
}

long COleDateTimeSpan::GetHours() const
{
    return static_cast<long>(RoundedSeconds() / 3600 % 24);
}

long COleDateTimeSpan::GetMinutes() const
{
    return static_cast<long>(RoundedSeconds() / 60 % 60);
}

long COleDateTimeSpan::GetSeconds() const
{
    return static_cast<long>(RoundedSeconds() % 60);
}

COleDateTimeSpan& COleDateTimeSpan::operator=(double days)
{
    m_span = days;
    m_status = valid;
    return *this;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result(m_span + other.m_span);
    if (m_status != valid || other.m_status != valid)
        result.m_status = (m_status == null || other.m_status == null) ? null : invalid;
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + (-other);
}

COleDateTimeSpan& COleDateTimeSpan::operator+=(const COleDateTimeSpan& other)
{
    *this = *this + other;
    return *this;
}

COleDateTimeSpan& COleDateTimeSpan::operator-=(const COleDateTimeSpan& other)
{
    *this = *this - other;
    return *this;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    COleDateTimeSpan result(-m_span);
    result.m_status = m_status;
    return result;
}
