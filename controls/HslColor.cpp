/*
 * Holds one colour in two forms, RGB bytes packed in a COLORREF and single-precision hue,
 * saturation and lightness, with a flag per form saying whether it is current. Getters first bring
 * their own form up to date through UpdateRgb or UpdateHsl. Single-value setters do the same
 * before changing one value, then mark the other form stale. SetRgb and SetHsl overwrite a whole
 * form and skip the update. A new colour starts with RGB current and HSL stale, so the first HSL
 * read computes it.
 */
#include "controls/HslColor.h"

#include <algorithm>

namespace {
// Integer part of a byte-range float; values outside 0..255 (only reachable through setters
// given out-of-range values) are held at the ends instead of overflowing the conversion.
BYTE TruncateToByte(double value)
{
    // Written as a negated test so that a NaN also maps to 0.
    if (!(value >= 0.0))
        return 0;
    if (value >= 255.0)
        return 255;
    return static_cast<BYTE>(value);
}
}  // namespace

CHslColor::CHslColor(COLORREF colour) : m_colour(colour) {}

void CHslColor::SetChannel(int shift, BYTE value)
{
    // Clears the eight bits at shift and ors in the new byte; shift 8 with 0x7F turns 0x00112233
    // into 0x00117F33.
    m_colour = (m_colour & ~(0xFFu << shift)) | (static_cast<COLORREF>(value) << shift);
}

COLORREF CHslColor::GetColorRef()
{
    UpdateRgb();
    return m_colour;
}

BYTE CHslColor::GetRed()
{
    UpdateRgb();
    return GetRValue(m_colour);
}

BYTE CHslColor::GetGreen()
{
    UpdateRgb();
    return GetGValue(m_colour);
}

BYTE CHslColor::GetBlue()
{
    UpdateRgb();
    return GetBValue(m_colour);
}

void CHslColor::SetRed(BYTE red)
{
    // Pending HSL edits are applied first; otherwise the two untouched channels would keep values
    // from before them.
    UpdateRgb();
    SetChannel(0, red);
    m_bHslCurrent = false;
}

void CHslColor::SetGreen(BYTE green)
{
    UpdateRgb();
    SetChannel(8, green);
    m_bHslCurrent = false;
}

void CHslColor::SetBlue(BYTE blue)
{
    UpdateRgb();
    SetChannel(16, blue);
    m_bHslCurrent = false;
}

void CHslColor::SetRgb(BYTE red, BYTE green, BYTE blue)
{
    SetChannel(0, red);
    SetChannel(8, green);
    SetChannel(16, blue);
    m_bRgbCurrent = true;
    m_bHslCurrent = false;
}

float CHslColor::GetHue()
{
    UpdateHsl();
    return m_fHue;
}

float CHslColor::GetSaturation()
{
    UpdateHsl();
    return m_fSaturation;
}

float CHslColor::GetLightness()
{
    UpdateHsl();
    return m_fLightness;
}

void CHslColor::SetHue(float hue)
{
    UpdateHsl();
    m_fHue = hue;
    m_bRgbCurrent = false;
}

void CHslColor::SetSaturation(float saturation)
{
    UpdateHsl();
    m_fSaturation = saturation;
    m_bRgbCurrent = false;
}

void CHslColor::SetLightness(float lightness)
{
    UpdateHsl();
    m_fLightness = lightness;
    m_bRgbCurrent = false;
}

void CHslColor::SetHsl(float hue, float lightness, float saturation)
{
    m_fHue = hue;
    m_fLightness = lightness;
    m_fSaturation = saturation;
    m_bHslCurrent = true;
    m_bRgbCurrent = false;
}

// Stored quantities are single precision; expressions are evaluated in double and rounded
// when stored, as extended-precision floating point does (so that 0.54 + 1 - 0.54 x 1 is 1).
void CHslColor::UpdateHsl()
{
    if (m_bHslCurrent)
        return;
    const int red = GetRValue(m_colour), green = GetGValue(m_colour), blue = GetBValue(m_colour);
    const int mx = std::max({red, green, blue});
    const int mn = std::min({red, green, blue});
    const float delta = static_cast<float>(mx - mn);
    const float sum = static_cast<float>(mx + mn);
    // Worked case 255, 128, 0: sum 255 gives lightness 0.5, and delta 255 gives saturation 1. Red
    // is largest, so hue is (6 + 1 - 0.498) x 60 = 390.1, brought down to 30.1 below.
    m_fLightness = static_cast<float>(static_cast<double>(sum) / 510.0);
    if (mx == mn)
    {
        m_fSaturation = 0.0f;
        m_fHue = 0.0f;
    }
    else
    {
        const float dR = static_cast<float>((mx - red) / static_cast<double>(delta));
        const float dG = static_cast<float>((mx - green) / static_cast<double>(delta));
        const float dB = static_cast<float>((mx - blue) / static_cast<double>(delta));
        // The divisor is never zero here: mx above mn makes sum positive and 510 - sum positive.
        m_fSaturation = static_cast<float>(m_fLightness <= 0.5f ? static_cast<double>(delta) / sum
                                                                : static_cast<double>(delta) / (510.0 - sum));
        // Later tests replace earlier ones: blue wins over green wins over red on ties.
        if (red == mx)
            m_fHue = static_cast<float>((6.0 + dB - dG) * 60.0);
        if (green == mx)
            m_fHue = static_cast<float>((2.0 + dR - dB) * 60.0);
        if (blue == mx)
            m_fHue = static_cast<float>((4.0 + dG - dR) * 60.0);
        // Only the red branch can pass 360; pure red lands exactly on 360 and stays, which is why
        // hue lies in (0, 360].
        if (m_fHue > 360.0f)
            m_fHue = static_cast<float>(m_fHue - 360.0);
    }
    m_bHslCurrent = true;
}

void CHslColor::UpdateRgb()
{
    if (m_bRgbCurrent)
        return;
    const double l = m_fLightness, s = m_fSaturation;
    if (m_fSaturation == 0.0f)
    {
        // Lightness 0.5 gives 127.5, truncated to 127.
        const BYTE grey = TruncateToByte(l * 255.0);
        SetChannel(0, grey);
        SetChannel(8, grey);
        SetChannel(16, grey);
    }
    else
    {
        // For lightness 0.5 and saturation 1, m2 is 1 and m1 is 0.
        const float m2 = static_cast<float>(l <= 0.5 ? l * s + l : (l + s) - l * s);
        const float m1 = static_cast<float>(2.0 * l - m2);
        // Red is read 120 degrees ahead of the hue and blue 120 behind; HueToChannel wraps the
        // result back.
        SetChannel(0, HueToChannel(m1, m2, static_cast<float>(m_fHue + 120.0)));
        SetChannel(8, HueToChannel(m1, m2, m_fHue));
        SetChannel(16, HueToChannel(m1, m2, static_cast<float>(m_fHue - 120.0)));
    }
    m_bRgbCurrent = true;
}

BYTE HueToChannel(float m1, float m2, float hue)
{
    double h = hue;
    if (h > 360.0)
        h -= 360.0;
    else if (h < 0.0)
        h += 360.0;
    double v;
    // With m1 0, m2 1 and hue 30: red at 150 gives 1, green at 30 gives 0.5, and blue at -90 wraps
    // to 270 and gives 0. That makes 255, 127, 0, one below the 128 it came from, since truncation
    // drops the fraction.
    if (h < 60.0)
        v = m1 + (static_cast<double>(m2) - m1) * h / 60.0;
    else if (h < 180.0)
        v = m2;
    else if (h < 240.0)
        v = m1 + (static_cast<double>(m2) - m1) * (240.0 - h) / 60.0;
    else
        v = m1;
    return TruncateToByte(v * 255.0);
}
