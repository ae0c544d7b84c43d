// Calendar date and Julian day.
// Reference: Meeus, Astronomical Algorithms, 2nd ed., chapter 7.

#include "astro/JulianDate.h"

#include <climits>
#include <cmath>

namespace {
// Constants of Meeus chapter 7.
const double DAYS_PER_YEAR = 365.25;
const double MONTH_FACTOR = 30.6001;
const int YEAR_OFFSET = 4716;
const int DAY_OFFSET = 1524;
const double JD_OFFSET = 1524.5;
const double YEAR_SHIFT = 122.1;
const double GREGORIAN_ALPHA_BASE = 1867216.25;
const double DAYS_PER_CENTURY = 36524.25;
const int FIRST_GREGORIAN_DAY = 2299161;  // day number of 1582 October 15
const int JULIAN_YEAR_EPOCH = 1721423;    // day number of the day before year 1, January 1 (Julian)

const int DAYS_IN_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Conversion of a whole-numbered double to int, saturating outside the range of int (NaN -> INT_MIN).
int SaturateToInt(double dWhole)
{
    if (dWhole >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (!(dWhole > static_cast<double>(INT_MIN)))
        return INT_MIN;
    return static_cast<int>(dWhole);
}

// Gregorian correction of a day number (Meeus ch. 7): A from Z.  Worked in 64 bits
// so that a saturated day number cannot overflow.
long long GregorianCorrected(long long nZ)
{
    if (nZ < FIRST_GREGORIAN_DAY)
        return nZ;
    const int nAlpha = IntPart((nZ - GREGORIAN_ALPHA_BASE) / DAYS_PER_CENTURY);
    return nZ + 1 + nAlpha - IntPart(nAlpha / 4.0);
}

// Steps 3, 5 and 6 of the decomposition: from A (and the day fraction F) to
// year, month and the day with its fraction.
void DecomposeDayNumber(long long nA, double dF, int& nYear, int& nMonth, double& dDayWithFraction)
{
    const long long nB = nA + DAY_OFFSET;
    const int nC = IntPart((nB - YEAR_SHIFT) / DAYS_PER_YEAR);
    const long long nD = IntPart(nC * DAYS_PER_YEAR);
    const int nE = IntPart((nB - nD) / MONTH_FACTOR);
    dDayWithFraction = static_cast<double>(nB - nD - IntPart(nE * MONTH_FACTOR)) + dF;
    nMonth = nE < 14 ? nE - 1 : nE - 13;
    nYear = nMonth > 2 ? nC - YEAR_OFFSET : nC - (YEAR_OFFSET - 1);
}

// One full decomposition of a Julian date.
struct CalendarFields
{
    int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0;
    double dSecond = 0.0;
};

CalendarFields CalendarFieldsOf(const CJulianDate& date)
{
    CalendarFields fields;
    date.ToCalendar(fields.nYear, fields.nMonth, fields.nDay, fields.nHour, fields.nMinute, fields.dSecond);
    return fields;
}

CCalendarDate MakeDate(int nYear, int nMonth, double dDay)
{
    CCalendarDate date;
    date.nYear = nYear;
    date.nMonth = nMonth;
    date.nDay = IntPart(dDay);
    return date;
}
}  // namespace

int IntPart(double x)
{
    return SaturateToInt(std::floor(x));
}

double CalendarToJD(int nYear, int nMonth, double dDay, int bGregorian)
{
    // 64-bit integers, so that no year or month can overflow.
    long long y = nYear;
    long long m = nMonth;
    if (m < 3)
    {
        y -= 1;
        m += 12;
    }
    int nB = 0;
    if (bGregorian)
    {
        const int nA = IntPart(y / 100.0);
        nB = 2 - nA + IntPart(nA / 4.0);
    }
    // The two integer parts add as integers, then the day, B and the offset in this order (7.1).
    const long long nWhole =
        static_cast<long long>(IntPart((y + YEAR_OFFSET) * DAYS_PER_YEAR)) + IntPart((m + 1) * MONTH_FACTOR);
    return static_cast<double>(nWhole) + dDay + nB - JD_OFFSET;
}

int IsLeapYear(int nYear, int bGregorian)
{
    if (!bGregorian)
        return nYear % 4 == 0 ? 1 : 0;
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0 ? 1 : 0;
}

void DayOfYearToDate(int nDayOfYear, int bLeap, int& nDay, int& nMonth)
{
    const int nK = bLeap ? 1 : 2;
    nMonth = IntPart(9 * (nK + nDayOfYear) / 275.0 + 0.98);
    if (nDayOfYear < 32)
        nMonth = 1;
    nDay = nDayOfYear - IntPart(275 * nMonth / 9.0) + nK * IntPart((nMonth + 9) / 12.0) + 30;
}

CCalendarDate JulianToGregorian(int nYear, int nMonth, int nDay)
{
    // Day of the year in the Julian calendar, then the day number of the date.
    const double dN = CalendarToJD(nYear, nMonth, nDay, 0) - CalendarToJD(nYear, 1, 1.0, 0) + 1;
    const int nJ = SaturateToInt(IntPart((nYear - 1) * DAYS_PER_YEAR) + dN + JULIAN_YEAR_EPOCH);
    int nY = 0, nM = 0;
    double dD = 0.0;
    DecomposeDayNumber(GregorianCorrected(nJ), 0.0, nY, nM, dD);
    return MakeDate(nY, nM, dD);
}

CCalendarDate GregorianToJulian(int nYear, int nMonth, int nDay)
{
    // Day number of the Gregorian date, decomposed without the Gregorian correction.
    const int nZ = SaturateToInt(CalendarToJD(nYear, nMonth, nDay, 1) + 0.5);
    int nY = 0, nM = 0;
    double dD = 0.0;
    DecomposeDayNumber(nZ, 0.0, nY, nM, dD);
    return MakeDate(nY, nM, dD);
}

CJulianDate::CJulianDate() : m_dJD(0.0), m_bGregorian(1) {}

CJulianDate::CJulianDate(int nYear, int nMonth, double dDay, int bGregorian) : m_dJD(0.0), m_bGregorian(1)
{
    Set(nYear, nMonth, dDay, 0.0, 0.0, 0.0, bGregorian);
}

CJulianDate::CJulianDate(int nYear, int nMonth, double dDay, double dHour, double dMinute, double dSecond,
                         int bGregorian)
    : m_dJD(0.0), m_bGregorian(1)
{
    Set(nYear, nMonth, dDay, dHour, dMinute, dSecond, bGregorian);
}

CJulianDate::CJulianDate(double dJD, int bGregorian) : m_dJD(0.0), m_bGregorian(1)
{
    SetJD(dJD, bGregorian);
}

void CJulianDate::Set(int nYear, int nMonth, double dDay, double dHour, double dMinute, double dSecond, int bGregorian)
{
    m_bGregorian = bGregorian;
    m_dJD = CalendarToJD(nYear, nMonth, ((dHour / 24 + dDay) + dMinute / 1440) + dSecond / 86400, m_bGregorian);
}

void CJulianDate::SetJD(double dJD, int bGregorian)
{
    m_dJD = dJD;
    m_bGregorian = bGregorian;
}

double CJulianDate::GetJD() const
{
    return m_dJD;
}
int CJulianDate::GetGregorian() const
{
    return m_bGregorian;
}

void CJulianDate::ToCalendar(int& nYear, int& nMonth, int& nDay, int& nHour, int& nMinute, double& dSecond) const
{
    // Whole day number and fraction, split with floor so that days before -0.5 decompose too.
    const double t = m_dJD + 0.5;
    const double dZ = std::floor(t);
    const double dF = t - dZ;
    double dDayWithFraction = 0.0;
    DecomposeDayNumber(GregorianCorrected(SaturateToInt(dZ)), dF, nYear, nMonth, dDayWithFraction);
    nDay = IntPart(dDayWithFraction);
    // Time of day from the fraction of the day: whole hours and minutes, the rest in seconds.
    const double f = dDayWithFraction - nDay;
    nHour = IntPart(f * 24);
    nMinute = IntPart((f - nHour / 24.0) * 1440);
    dSecond = ((f - nHour / 24.0) - nMinute / 1440.0) * 86400;
}

int CJulianDate::GetYear() const
{
    return CalendarFieldsOf(*this).nYear;
}
int CJulianDate::GetMonth() const
{
    return CalendarFieldsOf(*this).nMonth;
}
int CJulianDate::GetDay() const
{
    return CalendarFieldsOf(*this).nDay;
}
int CJulianDate::GetHour() const
{
    return CalendarFieldsOf(*this).nHour;
}
int CJulianDate::GetMinute() const
{
    return CalendarFieldsOf(*this).nMinute;
}
double CJulianDate::GetSecond() const
{
    return CalendarFieldsOf(*this).dSecond;
}

int CJulianDate::GetWeekday() const
{
    return SaturateToInt(std::trunc(m_dJD + 1.5)) % 7;
}

int CJulianDate::GetDaysInMonth() const
{
    const CalendarFields fields = CalendarFieldsOf(*this);
    const int nIndex = ((fields.nMonth - 1) % 12 + 12) % 12;  // months always 1..12; guard the table
    int nDays = DAYS_IN_MONTH[nIndex];
    if (fields.nMonth == 2 && IsLeapYear(fields.nYear, m_bGregorian))
        nDays += 1;
    return nDays;
}

int CJulianDate::GetDaysInYear() const
{
    return IsLeapYear(GetYear(), m_bGregorian) ? 366 : 365;
}

double CJulianDate::GetDayOfYear() const
{
    return m_dJD - CalendarToJD(GetYear(), 1, 1.0, m_bGregorian) + 1.0;
}

double CJulianDate::GetFractionalYear() const
{
    const int nYear = GetYear();
    const int nDays = IsLeapYear(nYear, m_bGregorian) ? 366 : 365;
    return nYear + (m_dJD - CalendarToJD(nYear, 1, 1.0, m_bGregorian)) / nDays;
}

int CJulianDate::IsLeap() const
{
    return IsLeapYear(GetYear(), m_bGregorian);
}
