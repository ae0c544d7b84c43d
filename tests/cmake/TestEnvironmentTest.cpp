// The environment CTest gives every test program registered by velmo_add_test: all of its
// variables, not only the first. Meaningful only when run through ctest.

#include <gtest/gtest.h>
#include <cstdlib>

namespace {
TEST(TestEnvironment, EveryVariableReachesTheTest)
{
    struct Case
    {
        const char* name;
        const char* want;
    };
    const Case cases[] = {
        {"QT_QPA_PLATFORM", "offscreen"}, {"VELMO_TESTING", "1"},  // keeps the test programs off the sound device
    };
    for (const Case& c : cases)
    {
        const char* got = std::getenv(c.name);
        EXPECT_STREQ(got ? got : "(unset)", c.want) << c.name;
    }
}
}  // namespace
