// One full ephemeris at one instant, called the way the sky computation calls the library.
#include "astro/Astro.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
struct Body
{
    double (*longitude)(double);
    double (*latitude)(double);
    double (*radius)(double);
};

const Body PLANETS[] = {
    {MercuryHelioLongitude, MercuryHelioLatitude, MercuryRadiusVector},
    {VenusHelioLongitude, VenusHelioLatitude, VenusRadiusVector},
    {MarsHelioLongitude, MarsHelioLatitude, MarsRadiusVector},
    {JupiterHelioLongitude, JupiterHelioLatitude, JupiterRadiusVector},
    {SaturnHelioLongitude, SaturnHelioLatitude, SaturnRadiusVector},
    {UranusHelioLongitude, UranusHelioLatitude, UranusRadiusVector},
    {NeptuneHelioLongitude, NeptuneHelioLatitude, NeptuneRadiusVector},
};

// Heliocentric ecliptic (degrees, AU) of a planet and of the Earth to geocentric ecliptic.
void HelioToGeo(double l0, double b0, double r0, double l, double b, double r, double& lambda, double& beta,
                double& delta)
{
    const double dl0 = DegToRad(l0), db0 = DegToRad(b0), dl = DegToRad(l), db = DegToRad(b);
    const double x = r * std::cos(db) * std::cos(dl) - r0 * std::cos(db0) * std::cos(dl0);
    const double y = r * std::cos(db) * std::sin(dl) - r0 * std::cos(db0) * std::sin(dl0);
    const double z = r * std::sin(db) - r0 * std::sin(db0);
    lambda = RadToDeg(std::atan2(y, x));
    beta = RadToDeg(std::atan2(z, std::sqrt(x * x + y * y)));
    delta = std::sqrt(x * x + y * y + z * z);
}

// Ecliptic to equatorial to horizontal for an observer at 52 N, 13 E (longitude positive west).
double ToHorizon(double lambda, double beta, double dObliquity, double dSidereal)
{
    const CCoord2 eq = EclipticToEquatorial(lambda, beta, dObliquity);
    const double dHourAngle = dSidereal - DegToHours(-13.4) - eq.x;
    const CCoord2 hor = EquatorialToHorizontal(dHourAngle, eq.y, 52.5);
    return hor.x + hor.y;
}

void BM_FullEphemeris(benchmark::State& state)
{
    double jd = 2460658.8125;  // 2024 December 14, 7:30 UT
    for (auto _ : state)
    {
        const double dObliquity = TrueObliquity(jd);
        const double dSidereal = ApparentSiderealTime(jd);
        const double l0 = EarthHelioLongitude(jd), b0 = EarthHelioLatitude(jd), r0 = EarthRadiusVector(jd);
        double dSink = dObliquity + dSidereal + l0 + b0 + r0;
        // Moon.
        const double dMoonLon = MoonLongitude(jd), dMoonLat = MoonLatitude(jd), dMoonDist = MoonDistance(jd);
        dSink += MoonParallax(dMoonDist) + ToHorizon(dMoonLon, dMoonLat, dObliquity, dSidereal);
        // Sun.
        dSink += ToHorizon(SunApparentLongitude(jd), SunApparentLatitude(jd), dObliquity, dSidereal);
        // Planets.
        for (const Body& p : PLANETS)
        {
            double lambda = 0, beta = 0, delta = 0;
            HelioToGeo(l0, b0, r0, p.longitude(jd), p.latitude(jd), p.radius(jd), lambda, beta, delta);
            dSink += delta + ToHorizon(lambda, beta, dObliquity, dSidereal);
        }
        benchmark::DoNotOptimize(dSink);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullEphemeris);

void BM_NutationLongitude(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(NutationLongitude(2460658.8125));
}
BENCHMARK(BM_NutationLongitude);

void BM_SaturnLongitude(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SaturnHelioLongitude(2460658.8125));
}
BENCHMARK(BM_SaturnLongitude);

void BM_MoonLongitude(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MoonLongitude(2460658.8125));
}
BENCHMARK(BM_MoonLongitude);
}  // namespace
