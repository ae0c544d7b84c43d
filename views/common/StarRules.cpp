#include "views/common/StarRules.h"

int StarRadius(double magnitude, int paneWidth)
{
    if (magnitude >= 4.9 || magnitude <= -5.0)
        return 0;
    if (magnitude >= 3.0)
        return 1;
    if (magnitude >= 2.0)
        return 2;
    return paneWidth < 1200 ? 2 : 3;
}

COLORREF SpectralColour(const CString& spectrum)
{
    switch (spectrum.IsEmpty() ? '\0' : spectrum[0])
    {
    case 'B': return RGB(128, 128, 255);
    case 'A': return RGB(146, 255, 208);
    case 'F': return RGB(255, 255, 170);
    case 'G': return RGB(255, 255, 0);
    case 'K': return RGB(255, 225, 60);
    case 'M': return RGB(246, 116, 52);
    case 'O': return RGB(212, 52, 246);
    default: return RGB(255, 255, 255);
    }
}

COLORREF PixelStarColour(double magnitude, const CString& spectrum, int starColor)
{
    if (magnitude > 6.0)
        return RGB(170, 170, 170);
    if (magnitude > 5.5)
        return RGB(200, 200, 200);
    return starColor == 1 ? SpectralColour(spectrum) : RGB(255, 255, 255);
}

CString ConstellationOfDesignation(const CString& designation)
{
    CString abbreviation = designation.Right(3);
    abbreviation.Remove(' ');
    return abbreviation;
}
