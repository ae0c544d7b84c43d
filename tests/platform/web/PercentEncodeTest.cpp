// Percent-encoding of the texts that go into mail links: every byte is checked on its own
// against the unreserved characters, which alone stay as they are.

#include "platform/web/WebLinks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

TEST(PercentEncode, OnlyUnreservedBytesStay)
{
    constexpr char UNRESERVED[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    for (int byte = 1; byte < 256; ++byte)
    {
        const char c = static_cast<char>(byte);
        std::string want(1, c);
        if (std::strchr(UNRESERVED, c) == nullptr)
        {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            want = code;
        }
        EXPECT_EQ(PercentEncode(CString(std::string(1, c))).Str(), want) << "byte " << byte;
    }
    EXPECT_EQ(PercentEncode("G\u00e4ste: 3/4").Str(), "G%C3%A4ste%3A%203%2F4");
    EXPECT_EQ(PercentEncode("").Str(), "");
}

}  // namespace
