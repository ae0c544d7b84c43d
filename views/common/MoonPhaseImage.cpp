#include "views/common/MoonPhaseImage.h"

#include <cmath>

#include "platform/res/Resources.h"

namespace {

// The picture's disc: centre column and row, radius and width in pixels; fixed, whatever the
// bitmap's measured size.
constexpr int DISC_CENTRE = 60;
constexpr double DISC_RADIUS = 61.0;
constexpr int PICTURE_WIDTH = 120;
constexpr double PHASE_PI = 3.141592654;

}  // namespace

double MoonPhaseFraction(double moonRA, double sunRA)
{
    double d = (moonRA - sunRA) * 15.0 + 360.0;
    if (d > 360.0)
        d -= 360.0;
    return d / 360.0;
}

MoonRowSpan MoonLitSpan(int i, double f)
{
    if (!std::isfinite(f))
        return {DISC_CENTRE, DISC_CENTRE};  // no phase: nothing lit
    const double k = std::cos(2.0 * PHASE_PI * f);
    const double w = DISC_RADIUS * std::cos(std::asin(i / DISC_RADIUS));
    if (f < 0.5)
        return {static_cast<int>(DISC_CENTRE + k * w), static_cast<int>(DISC_CENTRE + w)};
    return {static_cast<int>(DISC_CENTRE - w), static_cast<int>(DISC_CENTRE - k * w)};
}

CMoonPhaseImage::CMoonPhaseImage(UINT nPictureId, UINT nMaskId, CDC* pDC, CPoint* pTopLeft, double f)
{
    static const bool loadersInstalled = (InstallResourceLoaders(), true);
    (void)loadersInstalled;
    CBitmap picture;
    CBitmap mask;
    picture.LoadBitmap(nPictureId);
    mask.LoadBitmap(nMaskId);
    Draw(static_cast<HBITMAP>(picture.Detach()), static_cast<HBITMAP>(mask.Detach()), pDC->m_hDC, pTopLeft, f);
}

CMoonPhaseImage::CMoonPhaseImage(HBITMAP hPicture, HBITMAP hMask, HDC hDest, CPoint* pTopLeft, double f)
{
    Draw(hPicture, hMask, hDest, pTopLeft, f);
}

void CMoonPhaseImage::Draw(HBITMAP hPicture, HBITMAP hMask, HDC hDest, CPoint* pTopLeft, double f)
{
    CBitmap picture;
    CBitmap mask;
    picture.Attach(hPicture);
    mask.Attach(hMask);
    if (!hPicture || !hMask || !hDest)
        return;

    CDC* dest = CDC::FromHandle(hDest);
    CDC memory;
    memory.CreateCompatibleDC(dest);
    CSaveDC keep(memory);
    memory.SelectObject(&mask);

    BITMAP info{};
    picture.GetBitmap(&info);
    const int width = info.bmWidth;
    const int height = info.bmHeight;
    dest->BitBlt(pTopLeft->x, pTopLeft->y, width, height, &memory, 0, 0, SRCAND);

    memory.SelectObject(&picture);
    for (int i = 0; i <= DISC_CENTRE; ++i)
    {
        const MoonRowSpan span = MoonLitSpan(i, f);
        for (const int row : {DISC_CENTRE + i, DISC_CENTRE - i})
        {
            if (span.left > 0)
                memory.FillSolidRect(0, row, span.left, 1, RGB(0, 0, 0));
            if (span.right < PICTURE_WIDTH)
                memory.FillSolidRect(span.right, row, PICTURE_WIDTH - span.right, 1, RGB(0, 0, 0));
            if (i == 0)
                break;
        }
    }
    dest->BitBlt(pTopLeft->x, pTopLeft->y, width, height, &memory, 0, 0, SRCPAINT);
}
