/*
 * Compares doubles with a tolerance and runs tables of worked cases, each under its own trace so
 * that a failing row is named by its label.
 */
#include "tests/astro/AstroTestSupport.h"

#include <cmath>
#include <iomanip>

::testing::AssertionResult IsNear(double dGot, double dWant, double dTolerance, const char* szUnit)
{
    // A non-finite value fails here with its own message, rather than as an off-by of NaN or
    // infinity from the subtraction below.
    if (!std::isfinite(dGot))
        return ::testing::AssertionFailure()
               << "got a non-finite value " << dGot << " (want " << dWant << " " << szUnit << ")";
    const double dDiff = std::fabs(dGot - dWant);
    if (dDiff <= dTolerance)
        return ::testing::AssertionSuccess();
    // Seventeen significant digits tell any two distinct doubles apart.
    return ::testing::AssertionFailure() << std::setprecision(17) << "want " << dWant << " " << szUnit << ", got "
                                         << dGot << ", off by " << dDiff << " > tolerance " << dTolerance << " "
                                         << szUnit;
}

void ExpectCases(const std::vector<ValueCase>& cases)
{
    for (const ValueCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        EXPECT_WITHIN(c.compute(), c.dWant, c.dTolerance, c.szUnit);
    }
}
