// Angle, date and zodiac texts.

#include "sky/AstroCalc.h"

#include "platform/la/La.h"

#include <cmath>

namespace {

constexpr int HOURS_PER_SIGN = 2;
constexpr double HOURS_PER_DAY = 24.0;

// Angles at or beyond this size (and non-finite ones) give no text.
constexpr double MAX_ANGLE = 1e9;

// "%d" of a number with zeros put in front up to `minDigits` (2 or 3) digits; a negative
// number below 10 gets its zero as well ("0-1"), as the prefix is added by comparison.
CString PadNumber(int number, int minDigits = 2)
{
    CString text;
    if (minDigits == 3 && number < 10)
        text.Format("00%d", number);
    else if ((minDigits == 3 && number < 100) || number < 10)
        text.Format("0%d", number);
    else
        text.Format("%d", number);
    return text;
}

}  // namespace

CString CAstroCalc::FormatAngle(double angle, int style) const
{
    const double magnitude = std::fabs(angle) + 0.0;
    if ((style != ANGLE_UNSIGNED && style != ANGLE_SIGNED && style != ANGLE_HOURS) || !(magnitude < MAX_ANGLE))
        return CString();

    const bool positive = angle > 0.0;
    // Whole degrees and minutes, then the rest in seconds; nothing carries.
    const int degrees = static_cast<int>(magnitude);
    const int minutes = static_cast<int>((magnitude - degrees) * 60);
    const double seconds = (magnitude - (degrees + minutes / 60.0)) * 3600;

    // At least three digits for unsigned angles, two for the others.
    const CString degreeText = style == ANGLE_UNSIGNED ? PadNumber(degrees, 3) : PadNumber(degrees);
    const CString minuteText = PadNumber(minutes);
    CString secondText;
    secondText.Format(seconds < 10.0 ? "0%0.1f" : "%0.1f", seconds);
    if (secondText == "010.0")
        secondText = "10.0";

    CString text;
    switch (style)
    {
    case ANGLE_UNSIGNED: text.Format("%s° %s' %s%s", degreeText, minuteText, secondText, "\""); break;
    case ANGLE_SIGNED:
        text.Format("%s %s° %s' %s%s", positive ? "+" : "- ", degreeText, minuteText, secondText, "\"");
        break;
    default: text.Format("%sh %sm %ss", degreeText, minuteText, secondText); break;
    }
    return text;
}

CString CAstroCalc::FormatDateTime(int year, int month, int day, int hour, int minute, double second, int style,
                                   int summerMark) const
{
    if (style != DATE_US && style != DATE_EUROPEAN)
        return CString();

    const char* const summer = summerMark == 1 ? "*" : "";
    // Astronomical year numbers: the sign moves into the era (year -1 is 1 BC, year 0 is 0 AD).
    const char* era = "AD";
    long long yearNumber = year;
    if (year < 0)
    {
        era = "BC";
        yearNumber = -yearNumber;
    }
    CString yearText;
    yearText.Format("%4lld %s", yearNumber, era);

    const char* marker = "";
    if (style == DATE_US)
    {
        marker = "AM";
        if (hour >= 12)
        {
            marker = "PM";
            hour -= 12;
        }
        if (hour == 0)
            hour = 12;
    }
    const int wholeSecond = std::isfinite(second) ? static_cast<int>(std::fmax(std::fmin(second, 1e9), -1e9)) : 0;
    CString secondText;
    secondText.Format(second < 10.0 ? "0%d" : "%d", wholeSecond);

    CString text;
    if (style == DATE_US)
        text.Format("%s/%s/%s  %s:%s:%s %s%s", PadNumber(month), PadNumber(day), yearText, PadNumber(hour),
                    PadNumber(minute), secondText, marker, summer);
    else
        text.Format("%s.%s.%s  %s:%s:%s%s", PadNumber(day), PadNumber(month), yearText, PadNumber(hour),
                    PadNumber(minute), secondText, summer);
    return text;
}

void CAstroCalc::ZodiacSign(double hours, CString& name, double& degrees) const
{
    const char* const signs[] = {
        LaGetStr("Aries"),       LaGetStr("Tarus"),    LaGetStr("Gemini"),   LaGetStr("Cancer"),
        LaGetStr("Leo"),         LaGetStr("Virgo"),    LaGetStr("Libra"),    LaGetStr("Scorpio"),
        LaGetStr("Sagittarius"), LaGetStr("Capicorn"), LaGetStr("Aquarius"), LaGetStr("Pisces"),
    };
    constexpr int signCount = static_cast<int>(sizeof signs / sizeof signs[0]);

    // Wrap into [0, 24): a right ascension outside it names the sign of its equivalent.
    double wrapped = std::isfinite(hours) ? std::fmod(hours, HOURS_PER_DAY) : 0.0;
    if (wrapped < 0)
        wrapped += HOURS_PER_DAY;
    if (wrapped >= HOURS_PER_DAY)
        wrapped = 0.0;

    int index = static_cast<int>(wrapped / HOURS_PER_SIGN);
    if (index >= signCount)
        index = signCount - 1;
    name = signs[index];
    degrees = (wrapped - HOURS_PER_SIGN * index) * 15;
}
