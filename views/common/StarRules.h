#pragma once
// How the sky panes show a catalogue star: its size class, its colour and the constellation its
// designation names.

#include "platform/core/CString.h"
#include "platform/core/Colour.h"
#include "platform/gdi/Gdi.h"

#include <vector>

class CSkyCatalog;

// Radius of a disc star (1..3), or 0 for a star drawn as a single pixel; a pane narrower than
// 1200 pixels draws the brightest class with radius 2.
int StarRadius(double magnitude, int paneWidth);
// Colour of a spectral type's first letter; white for any other or an empty type.
COLORREF SpectralColour(const CString& spectrum);
// Colour of a single-pixel star: grey when faint, else spectral (starColor 1) or white.
COLORREF PixelStarColour(double magnitude, const CString& spectrum, int starColor);

// Whether a declination (degrees) lies strictly inside the equatorial chart's band, -45 to +45.
bool InGeoBand(double dec);
// A figure segment of the equatorial chart between two stars is drawn when both stand inside
// the band and the end star's right ascension lies between 1 h and 23.5 h (so no segment
// crosses the 0 h seam).
bool GeoSegmentShown(double raEnd, double decStart, double decEnd);

// The constellation abbreviation of a designation: its last three characters, blanks removed.
CString ConstellationOfDesignation(const CString& designation);

// A pen and a brush for each spectral letter with a colour of its own, and white ones for the
// rest; made once by their owner.
struct CStarPaints
{
    static constexpr int SPECTRAL_COUNT = 7;

    CStarPaints();
    // The pen and brush of a spectral type; the white ones for any other letter.
    void ForSpectrum(const CString& spectrum, CPen*& pen, CBrush*& brush);

    CPen whiteStarPen{PS_SOLID, 1, RGB(255, 255, 255)};
    CBrush whiteStarBrush{RGB(255, 255, 255)};
    CPen starPen[SPECTRAL_COUNT];
    CBrush starBrush[SPECTRAL_COUNT];
};

// The stars that some constellation figure row names, worked out again only when the catalogue's
// star count changes.
class CFigureStars
{
public:
    void Prepare(const CSkyCatalog& catalog);
    // The star count the flags were worked out for; -1 before the first Prepare.
    int Count() const { return m_nStars; }
    bool Contains(int star) const
    {
        return star >= 0 && star < static_cast<int>(m_bFigureStar.size()) && m_bFigureStar[star];
    }

private:
    std::vector<char> m_bFigureStar;
    int m_nStars = -1;
};
