#include "sky/AstroCalc.h"

#include "tests/sky/SkyTestSupport.h"

#include <cmath>
#include <limits>

using SkyTextsTest = SkyTest;

TEST_F(SkyTextsTest, FormatAngleTable)
{
    struct Case
    {
        double angle;
        int style;
        const char* want;
    };
    const Case cases[] = {
        {123.456789, ANGLE_UNSIGNED, "123° 27' 24.4\""},
        {5.5, ANGLE_UNSIGNED, "005° 30' 00.0\""},
        {-3.75, ANGLE_UNSIGNED, "003° 45' 00.0\""},
        {7.25, ANGLE_SIGNED, "+ 07° 15' 00.0\""},
        {-23.4392911, ANGLE_SIGNED, "-  23° 26' 21.4\""},
        {0.0, ANGLE_SIGNED, "-  00° 00' 00.0\""},
        {-0.0, ANGLE_SIGNED, "-  00° 00' 00.0\""},
        {14.5125, ANGLE_HOURS, "14h 30m 45.0s"},
        {2.3, ANGLE_HOURS, "02h 17m 60.0s"},
        {0.5, 5, ""},
        {0.5, -1, ""},
        {0.0, ANGLE_UNSIGNED, "000° 00' 00.0\""},
        {0.0, ANGLE_HOURS, "00h 00m 00.0s"},
        {-14.5125, ANGLE_HOURS, "14h 30m 45.0s"},
        {359.99999, ANGLE_UNSIGNED, "359° 59' 60.0\""},
        {10.0 / 60 + 9.97 / 3600, ANGLE_UNSIGNED, "000° 10' 10.0\""},
        {100.5, ANGLE_SIGNED, "+ 100° 30' 00.0\""},
        {123.25, ANGLE_HOURS, "123h 15m 00.0s"},
        {std::numeric_limits<double>::quiet_NaN(), ANGLE_SIGNED, ""},
        {std::numeric_limits<double>::infinity(), ANGLE_UNSIGNED, ""},
        {1e300, ANGLE_HOURS, ""},
    };
    const CAstroCalc calc;
    for (const Case& c : cases)
        EXPECT_EQ(calc.FormatAngle(c.angle, c.style).Str(), c.want) << c.angle << " style " << c.style;
}

TEST_F(SkyTextsTest, FormatDateTimeTable)
{
    struct Case
    {
        int year, month, day, hour, minute;
        double second;
        int style, summer;
        const char* want;
    };
    const Case cases[] = {
        {2007, 7, 13, 15, 5, 9.0, DATE_US, 1, "07/13/2007 AD  03:05:09 PM*"},
        {2007, 7, 13, 15, 5, 9.0, DATE_EUROPEAN, 1, "13.07.2007 AD  15:05:09*"},
        {2007, 1, 2, 0, 30, 59.9, DATE_US, 0, "01/02/2007 AD  12:30:59 AM"},
        {2007, 1, 2, 12, 0, 0.0, DATE_US, 0, "01/02/2007 AD  12:00:00 PM"},
        {-44, 3, 15, 10, 0, 0.0, DATE_EUROPEAN, 0, "15.03.  44 BC  10:00:00"},
        {800, 12, 25, 9, 7, 5.0, DATE_EUROPEAN, 0, "25.12. 800 AD  09:07:05"},
        {0, 1, 1, 0, 0, 0.0, DATE_EUROPEAN, 0, "01.01.   0 AD  00:00:00"},
        {-1, 1, 1, 0, 0, 0.0, DATE_EUROPEAN, 0, "01.01.   1 BC  00:00:00"},
        {12345, 1, 1, 0, 0, 0.0, DATE_EUROPEAN, 0, "01.01.12345 AD  00:00:00"},
        {2007, 1, 2, 13, 0, 9.99, DATE_US, 2, "01/02/2007 AD  01:00:09 PM"},
        {2007, 1, 2, 13, 0, 0.0, DATE_US, -1, "01/02/2007 AD  01:00:00 PM"},
        {2007, 1, 2, 13, 0, 0.0, 2, 1, ""},
    };
    const CAstroCalc calc;
    for (const Case& c : cases)
        EXPECT_EQ(calc.FormatDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.style, c.summer).Str(),
                  c.want)
            << c.want;
}

TEST_F(SkyTextsTest, ZodiacSignTable)
{
    struct Case
    {
        double hours;
        const char* wantName;
        double wantDegrees;
    };
    const Case cases[] = {
        {0.5, "Aries", 7.5},
        {5.0, "Gemini", 15.0},
        {13.99, "Libra", 29.85},
        {6.0, "Cancer", 0.0},
        {0.0, "Aries", 0.0},
        {2.0, "Tarus", 0.0},
        {19.0, "Capicorn", 15.0},
        {23.999, "Pisces", 29.985},
        // Outside [0, 24) the equivalent right ascension names the sign.
        {24.0, "Aries", 0.0},
        {25.0, "Aries", 15.0},
        {-1.0, "Pisces", 15.0},
        {-48.5, "Pisces", 22.5},
    };
    const CAstroCalc calc;
    for (const Case& c : cases)
    {
        CString name;
        double degrees = -1.0;
        calc.ZodiacSign(c.hours, name, degrees);
        EXPECT_EQ(name.Str(), c.wantName) << c.hours;
        EXPECT_NEAR(degrees, c.wantDegrees, 1e-9) << c.hours;
    }
    // The geocentric pane shows the degrees without the first digit.
    CString name;
    double degrees = 0.0;
    calc.ZodiacSign(13.99, name, degrees);
    EXPECT_EQ(calc.FormatAngle(degrees, ANGLE_UNSIGNED).Mid(1).Str(), "29° 51' 00.0\"");
}
