#pragma once
// CMoonPhaseImage: draws the Moon picture with the unlit part of the disc black.

#include "platform/gdi/Gdi.h"

// Phase fraction in (0, 1] from the right ascensions (hours) of the Moon and the Sun: near 0
// and at 1 new Moon, 0.5 full Moon.
double MoonPhaseFraction(double moonRA, double sunRA);

// The lit columns [left, right) of picture row 60 + i and 60 - i (i = 0..60) at phase f; the
// columns before `left` and from `right` on are painted black. A phase that is not finite
// lights nothing.
struct MoonRowSpan
{
    int left;
    int right;
};
MoonRowSpan MoonLitSpan(int i, double f);

class CMoonPhaseImage
{
public:
    // Loads picture and mask from the resources and draws through the handle form.
    CMoonPhaseImage(UINT nPictureId, UINT nMaskId, CDC* pDC, CPoint* pTopLeft, double f);
    // Draws: mask ANDed into the destination, the picture shaded, then ORed in. Takes both
    // bitmaps over and deletes them.
    CMoonPhaseImage(HBITMAP hPicture, HBITMAP hMask, HDC hDest, CPoint* pTopLeft, double f);
    virtual ~CMoonPhaseImage() = default;
    CMoonPhaseImage(const CMoonPhaseImage&) = delete;
    CMoonPhaseImage& operator=(const CMoonPhaseImage&) = delete;

private:
    void Draw(HBITMAP hPicture, HBITMAP hMask, HDC hDest, CPoint* pTopLeft, double f);
};
