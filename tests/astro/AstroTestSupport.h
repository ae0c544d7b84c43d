// Numeric checks for the astronomy tests: want, got and a tolerance with its unit.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// |got - want| <= tolerance, and got finite; the message names the unit.
::testing::AssertionResult IsNear(double dGot, double dWant, double dTolerance, const char* szUnit);

#define EXPECT_WITHIN(got, want, tol, unit) EXPECT_TRUE(IsNear((got), (want), (tol), (unit)))

// One row of a table of worked examples.
struct ValueCase
{
    const char* szName;  // what is computed and where the value comes from
    std::function<double()> compute;
    double dWant;
    double dTolerance;
    const char* szUnit;
};

void ExpectCases(const std::vector<ValueCase>& cases);

// Sexagesimal helpers for wanted values: hours/degrees, minutes, seconds.
inline double Hms(double h, double m, double s)
{
    return h + m / 60.0 + s / 3600.0;
}
