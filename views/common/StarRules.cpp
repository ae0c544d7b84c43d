/*
 * Works out a catalogue star's drawn radius and colour from its magnitude and spectral letter, and
 * flags the stars that constellation figure rows name. CStarPaints builds its pens and brushes
 * from SpectralColour of each letter in SPECTRAL_LETTERS, so its discs match the single-pixel
 * colours. CFigureStars::Prepare must run before Contains is asked, and it does little work when
 * repeated.
 */
#include "views/common/StarRules.h"

#include <algorithm>

#include "catalog/SkyCatalog.h"

namespace {

// Star letters with a colour of their own, in the order of CStarPaints::starPen.
constexpr char SPECTRAL_LETTERS[CStarPaints::SPECTRAL_COUNT] = {'B', 'A', 'F', 'G', 'K', 'M', 'O'};
// Degrees either side of the equator that the equatorial chart shows.
constexpr double GEO_BAND_DEC = 45.0;

}  // namespace

int StarRadius(double magnitude, int paneWidth)
{
    // Magnitudes at or above 4.9, or at or below -5.0, become pixels. For example, 3.5 gives 1,
    // 2.4 gives 2, and 1.0 gives 2 at a width of 1000 but 3 at 1600.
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
    // Only the first character counts, with its case as written. An empty type switches on the
    // null character and falls through to white.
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
    // There are two grey steps: above 6.0 the darker grey, above 5.5 the lighter one. Any
    // starColor other than 1 gives white.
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

CStarPaints::CStarPaints()
{
    for (int i = 0; i < SPECTRAL_COUNT; ++i)
    {
        const COLORREF colour = SpectralColour(CString(SPECTRAL_LETTERS[i]));
        starPen[i].CreatePen(PS_SOLID, 1, colour);
        starBrush[i].CreateSolidBrush(colour);
    }
}

void CStarPaints::ForSpectrum(const CString& spectrum, CPen*& pen, CBrush*& brush)
{
    const char letter = spectrum.IsEmpty() ? '\0' : spectrum[0];
    // This is the same first-letter rule as SpectralColour, so a letter without its own entry gets
    // the white pair.
    for (int i = 0; i < SPECTRAL_COUNT; ++i)
        if (SPECTRAL_LETTERS[i] == letter)
        {
            pen = &starPen[i];
            brush = &starBrush[i];
            return;
        }
    pen = &whiteStarPen;
    brush = &whiteStarBrush;
}

bool InGeoBand(double dec)
{
    return dec > -GEO_BAND_DEC && dec < GEO_BAND_DEC;
}

bool GeoSegmentShown(double raEnd, double decStart, double decEnd)
{
    return raEnd > 1.0 && raEnd < 23.5 && InGeoBand(decStart) && InGeoBand(decEnd);
}

void CFigureStars::Prepare(const CSkyCatalog& catalog)
{
    const int stars = std::clamp(catalog.m_nStars, 0, MAX_STARS);
    // The flags are rebuilt only when the clamped star count differs from the one last prepared
    // for. The first call always rebuilds, since the count starts at -1.
    if (stars == m_nStars)
        return;
    m_nStars = stars;
    m_bFigureStar.assign(stars, 0);
    const int rows = std::clamp(catalog.m_nFigureRows, 0, MAX_FIGURE_ROWS);
    for (int k = 0; k < rows; ++k)
        for (int l = 0; l < FIGURE_ROW_LEN; ++l)
        {
            const int star = catalog.m_nFigure[k][l];
            // Index 0 and indices at or past the count are never flagged, so Contains is false for
            // them.
            if (star > 0 && star < stars)
                m_bFigureStar[star] = 1;
        }
}
