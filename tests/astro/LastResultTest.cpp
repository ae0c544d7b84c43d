#include "astro/Earth.h"
#include "astro/Nutation.h"
#include "astro/Sun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <thread>
#include <vector>

namespace {
using Values = std::array<double, 6>;

Values Evaluate(double jd)
{
    return {EarthHelioLongitude(jd), EarthHelioLatitude(jd), EarthRadiusVector(jd),
            NutationLongitude(jd),   NutationObliquity(jd),  SunApparentLongitude(jd)};
}

// Each instant evaluated first in a thread of its own, where nothing was remembered before.
Values EvaluateInFreshThread(double jd)
{
    Values v{};
    std::thread worker([&] { v = Evaluate(jd); });
    worker.join();
    return v;
}
}  // namespace

// The remembered last result is the value of a fresh evaluation, whatever came before.
TEST(LastResult, SameBitsAsAFreshEvaluation)
{
    const std::vector<double> instants = {2451545.0, 2448908.5, 2451545.0 + 1e-9, 2451545.0,
                                          -0.0,      0.0,       2460000.25,       2448908.5};
    std::vector<Values> fresh;
    for (double jd : instants)
        fresh.push_back(EvaluateInFreshThread(jd));
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < instants.size(); ++i)
        {
            const Values got = Evaluate(instants[i]);
            EXPECT_EQ(std::memcmp(got.data(), fresh[i].data(), sizeof(Values)), 0) << "instant " << i;
        }
}
