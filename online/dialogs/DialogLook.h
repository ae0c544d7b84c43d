#pragma once
// What the location dialogs share of their look: the shaded button faces and the colour
// answer of a control.

#include "controls/ShadedButton.h"
#include "platform/gdi/GdiObject.h"

class CDC;

// A tint of the shaded buttons: percent and colour.
struct COnlineTint
{
    BYTE nPercent;
    COLORREF crColour;
};
inline constexpr COnlineTint ONLINE_TINT_RED{15, RGB(255, 0, 0)};
inline constexpr COnlineTint ONLINE_TINT_YELLOW{15, RGB(255, 255, 0)};
inline constexpr COnlineTint ONLINE_TINT_STRONG_RED{23, RGB(255, 0, 0)};

// Effect 8, noise 8, highlight 16 percent, with the tint.
void ApplyOnlineButtonFace(CShadedButton& button, const COnlineTint& tint);

// Sets the text and background colours on `pDC` and answers `brush` for the control.
HBRUSH PaintControl(CDC* pDC, COLORREF crText, COLORREF crBack, CBrush& brush);
