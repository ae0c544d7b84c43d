#pragma once
// A colour readable and changeable as red/green/blue bytes or as hue/saturation/lightness.
// Both forms are kept; the stale one is recomputed from the current one when it is asked for.
// Hue in degrees (0 for greys, otherwise in (0, 360]); saturation and lightness in [0, 1].

#include "platform/core/Colour.h"

class CHslColor
{
public:
    explicit CHslColor(COLORREF colour);

    COLORREF GetColorRef();
    BYTE GetRed();
    BYTE GetGreen();
    BYTE GetBlue();
    void SetRed(BYTE red);
    void SetGreen(BYTE green);
    void SetBlue(BYTE blue);
    void SetRgb(BYTE red, BYTE green, BYTE blue);

    float GetHue();
    float GetSaturation();
    float GetLightness();
    void SetHue(float hue);
    void SetSaturation(float saturation);
    void SetLightness(float lightness);
    // Note the order: lightness second, saturation third.
    void SetHsl(float hue, float lightness, float saturation);

    void UpdateHsl();
    void UpdateRgb();

private:
    COLORREF m_colour;  // byte 0 red, 1 green, 2 blue; byte 3 kept from the constructor
    float m_fHue = 0.0f;
    float m_fSaturation = 0.0f;
    float m_fLightness = 0.0f;
    bool m_bRgbCurrent = true;
    bool m_bHslCurrent = false;

    void SetChannel(int shift, BYTE value);
};

// One channel of the HSL to RGB conversion, truncated to a byte.
BYTE HueToChannel(float m1, float m2, float hue);
