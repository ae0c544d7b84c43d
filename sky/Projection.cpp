// Chart projections and body colours. Every real-to-int conversion cuts toward zero.

#include "sky/AstroCalc.h"

#include "astro/Coordinates.h"
#include "sky/GlobalState.h"

#include <cmath>
#include <limits>

namespace {

// Truncation toward zero that saturates at the ends of int (and gives 0 for NaN) instead of
// converting out of range.
int TruncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// Display colours by body index (BODY_SUN .. BODY_MOON).
constexpr COLORREF BODY_COLOURS[NUM_BODIES] = {
    RGB(255, 255, 0),    // Sun
    RGB(255, 0, 0),      // Mercury
    RGB(0, 255, 0),      // Venus
    RGB(0, 0, 255),      // Earth
    RGB(200, 40, 40),    // Mars
    RGB(255, 160, 80),   // Jupiter
    RGB(255, 255, 128),  // Saturn
    RGB(160, 120, 120),  // Uranus
    RGB(128, 128, 255),  // Neptune
    RGB(20, 20, 200),    // Pluto
    RGB(255, 255, 255),  // Moon
};

// sin and cos of the latitude last asked for: a sky pane places every star for one place.
struct LatitudeTerms
{
    double dLatitude = std::numeric_limits<double>::quiet_NaN();
    double dSin = 0.0;
    double dCos = 0.0;
};
thread_local LatitudeTerms t_latitude;

// The terms of EquatorialToHorizontal for one star, the latitude's taken from the cache.
CHorizontalTerms StarTerms(double hourAngle, double dec, double latitude)
{
    if (!(t_latitude.dLatitude == latitude))
    {
        const double p = DegToRad(latitude);
        t_latitude = {latitude, std::sin(p), std::cos(p)};
    }
    const double h = HoursToRad(hourAngle), d = DegToRad(dec);
    CHorizontalTerms terms;
    terms.dCosH = std::cos(h);
    terms.dSinDelta = std::sin(d);
    terms.dCosDelta = std::cos(d);
    terms.dSinPhi = t_latitude.dSin;
    terms.dCosPhi = t_latitude.dCos;
    return terms;
}

}  // namespace

void CAstroCalc::ProjectEquatorial(double ra, double dec, int& x, int& y, double width, double height,
                                   int direction) const
{
    if (direction != 0)
    {
        x = TruncToInt(-ra * width / 24 + width);
        y = TruncToInt(dec * height / 90 * (-1) + height / 2);
    }
    else
    {
        x = TruncToInt(width + ra * width / 24);
        y = TruncToInt(height / 2 + dec * height / 90);
    }
}

void CAstroCalc::PolarToXY(double lon, double dist, double scale, int& x, int& y) const
{
    double angle = -lon - 90;  // degrees, counter-clockwise from the screen's x axis
    if (angle < 0)
        angle += 360;
    x = TruncToInt(std::cos(angle / DEG_PER_RAD) * dist * scale);
    y = TruncToInt(std::sin(angle / DEG_PER_RAD) * dist * scale);
}

void DiscPoint(int centreX, int centreY, double sinG, double cosG, double l, int& x, int& y)
{
    const double dx = TruncToInt(sinG * l);
    const double dy = TruncToInt(cosG * l);
    x = TruncToInt(centreX + dx + 0.5);
    y = TruncToInt(centreY - dy + 0.5);
}

void CAstroCalc::ProjectHorizon(int centreX, int centreY, double radius, double azimuth, double altitude, int& x,
                                int& y, int eastWest) const
{
    const double g = (azimuth + 180) * eastWest;       // degrees from north, turned by the factor
    const double l = (90 - altitude) * (radius / 90);  // distance from the zenith point
    DiscPoint(centreX, centreY, std::sin(g / DEG_PER_RAD), std::cos(g / DEG_PER_RAD), l, x, y);
}

void CAstroCalc::StarToDisc(const CSkyState& sky, double ra, double dec, int centreX, int centreY, int radius,
                            int& visible, int& x, int& y) const
{
    // Most stars below the horizon need no azimuth.
    const double hourAngle = HourAngleAt(sky, ra);
    visible = 0;
    x = OFF_DISC;
    y = OFF_DISC;
    // The altitude's arc sine is positive exactly when its argument is.
    CHorizontalTerms terms = StarTerms(hourAngle, dec, sky.m_dLatitude);
    if (!(HorizontalAltitudeSine(terms) > 0))
        return;
    const double h = HoursToRad(hourAngle);
    terms.dSinH = std::sin(h);
    terms.dTanDelta = std::tan(DegToRad(dec));
    const CCoord2 hor = EquatorialToHorizontal(terms);
    visible = hor.y > 0 ? 1 : 0;
    if (visible)
        ProjectHorizon(centreX, centreY, radius, hor.x, hor.y, x, y, theState.m_nEW);
}

double CAstroCalc::EclipticDec(double ra, double obliquity) const
{
    return obliquity * std::sin(ra * 360 / 24 / DEG_PER_RAD);
}

COLORREF CAstroCalc::PlanetColor(int body) const
{
    if (body < 0 || body >= NUM_BODIES)
        return RGB(0, 0, 0);
    return BODY_COLOURS[body];
}
