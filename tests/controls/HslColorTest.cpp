/*
 * Checks CHslColor, which holds a COLORREF together with its hue, saturation and lightness and
 * converts one form into the other, plus the free HueToChannel helper. Hue is in degrees, with
 * pure red reported as 360, and saturation and lightness run from 0 to 1. Conversion back to
 * channels truncates. Setters first bring their own form up to date from the other, and the fourth
 * byte of the COLORREF survives.
 */
#include "controls/HslColor.h"

#include <gtest/gtest.h>

namespace {
struct HslCase
{
    const char* name;
    BYTE r, g, b;
    float hue, saturation, lightness;
};

TEST(HslColor, FromRgb)
{
    // Traced for brown (128, 64, 32): lightness is (max + min) / 510 = 160 / 510, saturation is
    // (max - min) / (max + min) = 96 / 160 = 0.6, and hue is 60 * (g - b) / (max - min) = 60 * 32
    // / 96 = 20.
    const HslCase cases[] = {
        {"black", 0, 0, 0, 0.0f, 0.0f, 0.0f},
        {"white", 255, 255, 255, 0.0f, 0.0f, 1.0f},
        {"pure red is 360, never 0", 255, 0, 0, 360.0f, 1.0f, 0.5f},
        {"pure green", 0, 255, 0, 120.0f, 1.0f, 0.5f},
        {"pure blue", 0, 0, 255, 240.0f, 1.0f, 0.5f},
        {"red largest, green = blue", 200, 50, 50, 360.0f, 150.0f / 250.0f, 250.0f / 510.0f},
        {"brown", 128, 64, 32, 20.0f, 0.6f, 160.0f / 510.0f},
    };
    for (const HslCase& c : cases)
    {
        CHslColor colour(RGB(c.r, c.g, c.b));
        EXPECT_NEAR(colour.GetHue(), c.hue, 1e-4f) << c.name;
        EXPECT_NEAR(colour.GetSaturation(), c.saturation, 1e-6f) << c.name;
        EXPECT_NEAR(colour.GetLightness(), c.lightness, 1e-6f) << c.name;
    }
}

TEST(HslColor, ToRgbTruncates)
{
    struct Case
    {
        const char* name;
        // SetHsl takes lightness before saturation. For red at 0.54: q = 1 at full saturation, p =
        // 2 * 0.54 - 1 = 0.08, and 0.08 * 255 = 20.4 truncates to 20.
        float hue, lightness, saturation;
        BYTE r, g, b;
    } const cases[] = {
        {"red lightened to 0.54", 360.0f, 0.54f, 1.0f, 255, 20, 20},
        {"red at 0.5", 360.0f, 0.5f, 1.0f, 255, 0, 0},
        {"grey 127.5 truncates", 0.0f, 0.5f, 0.0f, 127, 127, 127},
        {"green", 120.0f, 0.5f, 1.0f, 0, 255, 0},
    };
    for (const Case& c : cases)
    {
        CHslColor colour(0);
        colour.SetHsl(c.hue, c.lightness, c.saturation);
        EXPECT_EQ(colour.GetRed(), c.r) << c.name;
        EXPECT_EQ(colour.GetGreen(), c.g) << c.name;
        EXPECT_EQ(colour.GetBlue(), c.b) << c.name;
    }
}

TEST(HslColor, SettersBringTheirFormUpToDateFirst)
{
    CHslColor colour(RGB(255, 0, 0));
    colour.SetLightness(0.54f);  // hue and saturation computed from the channels first
    EXPECT_EQ(colour.GetRed(), 255);
    EXPECT_EQ(colour.GetGreen(), 20);

    CHslColor other(0);
    other.SetHsl(360.0f, 0.54f, 1.0f);
    other.SetRed(100);  // all three channels computed, then red replaced
    EXPECT_EQ(other.GetColorRef() & 0xFFFFFFu, RGB(100, 20, 20));
}

TEST(HslColor, FourthByteKept)
{
    CHslColor colour(0xAB000000u | RGB(10, 20, 30));
    colour.SetLightness(0.9f);
    EXPECT_EQ(colour.GetColorRef() >> 24, 0xABu);
}

TEST(HslColor, HueToChannelWrapsOnce)
{
    // Traces with p = 0 and q = 1: 480 wraps to 120, which is on the plateau and gives 255. Both
    // 30 and 210 sit halfway along a ramp, so 0.5 * 255 = 127.5 truncates to 127.
    EXPECT_EQ(HueToChannel(0.0f, 1.0f, 480.0f), 255);  // 120 after one wrap
    EXPECT_EQ(HueToChannel(0.0f, 1.0f, -60.0f), 0);    // 300
    EXPECT_EQ(HueToChannel(0.0f, 1.0f, 30.0f), 127);
    EXPECT_EQ(HueToChannel(0.0f, 1.0f, 210.0f), 127);
}
}  // namespace
