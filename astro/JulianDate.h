// Calendar date and Julian day (Meeus, Astronomical Algorithms, 2nd ed., ch. 7).
#pragma once

#include "astro/AstroBuild.h"

// A calendar date: astronomical year, month 1..12, day of the month.
struct CCalendarDate
{
    int nYear;
    int nMonth;
    int nDay;
};

/*
**  CJulianDate: a Julian day with a calendar flag.
**
**  m_dJD          Julian day with its fraction (2451545.0 = 2000 January 1, 12 h)
**  m_bGregorian   nonzero: dates given to Set are Gregorian, and the leap-year
**                 rule of the members is Gregorian; 0: Julian calendar.
**
**  The calendar fields are not stored: every getter decomposes m_dJD afresh with
**  ToCalendar, whose calendar follows the Julian day alone (Julian before
**  1582 October 15, Gregorian from then on).
*/
class CJulianDate
{
public:
    CJulianDate();
    CJulianDate(int nYear, int nMonth, double dDay, int bGregorian);
    CJulianDate(int nYear, int nMonth, double dDay, double dHour, double dMinute, double dSecond, int bGregorian);
    CJulianDate(double dJD, int bGregorian);

    /*
    **  Set: store the flag and the Julian day of a calendar date and time.
    **  Given:  nYear, nMonth, dDay, dHour, dMinute, dSecond; bGregorian the calendar
    **  Notes:  fields out of range count on (hour 25, day 32, second -1).
    */
    void Set(int nYear, int nMonth, double dDay, double dHour, double dMinute, double dSecond, int bGregorian);
    void SetJD(double dJD, int bGregorian);

    double GetJD() const;
    int GetGregorian() const;

    /*
    **  ToCalendar: calendar date and time of m_dJD (Meeus ch. 7).
    **  Returned: year, month, day, hour, minute (whole parts), second (the rest).
    **  Notes:    nothing is rounded: a whole second may come back as the second
    **            before plus a fraction just under one.  The Julian day is split
    **            with floor, so days before -0.5 decompose in the same way.
    */
    void ToCalendar(int& nYear, int& nMonth, int& nDay, int& nHour, int& nMinute, double& dSecond) const;

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    double GetSecond() const;

    int GetWeekday() const;            // 0 Sunday .. 6 Saturday (from JD -1.5 on)
    int GetDaysInMonth() const;        // length of the month of the stored date
    int GetDaysInYear() const;         // 365 or 366
    double GetDayOfYear() const;       // 1.0 at January 1, 0 h
    double GetFractionalYear() const;  // year plus the elapsed fraction of it
    int IsLeap() const;                // IsLeapYear(GetYear(), m_bGregorian)

    double m_dJD;
    int m_bGregorian;
};

/*
**  CalendarToJD: Julian day of a calendar date (Meeus 7.1).
**  Given:    nYear (astronomical), nMonth (-9..14 count on past the year's ends),
**            dDay with its fraction (any value counts on from the month's start),
**            bGregorian  nonzero Gregorian, 0 Julian calendar (never inferred)
**  Returned: the Julian day
*/
double CalendarToJD(int nYear, int nMonth, double dDay, int bGregorian);

// 1 for a leap year of the given calendar (nonzero Gregorian, 0 Julian), else 0.
int IsLeapYear(int nYear, int bGregorian);

/*
**  IntPart: the greatest integer not greater than x (INT of Meeus ch. 7).
**  Notes:  a value beyond the range of int (or NaN) saturates to INT_MAX or
**          INT_MIN instead of converting with undefined behaviour.
*/
int IntPart(double x);

// Month and day of the month of day nDayOfYear (1..365/366); bLeap nonzero in a leap year.
void DayOfYearToDate(int nDayOfYear, int bLeap, int& nDay, int& nMonth);

// The same day as a Julian-calendar date, in the calendar in force on it
// (dates before 1582 October 15 come back unchanged).
CCalendarDate JulianToGregorian(int nYear, int nMonth, int nDay);

// The same day as a Gregorian-calendar date, in the Julian calendar.
CCalendarDate GregorianToJulian(int nYear, int nMonth, int nDay);
