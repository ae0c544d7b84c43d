#include "tests/views/support/ViewsTestSupport.h"

#include <cstdlib>
#include <ctime>

#include "platform/core/Clock.h"
#include "platform/gdi/GdiQt.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"

namespace viewstest {

Canvas::Canvas(int w, int h, COLORREF background) : width(w), height(h)
{
    dc.CreateCompatibleDC(nullptr);
    CDC screen;
    screen.Attach(GdiCreateScreenDC());
    bitmap.CreateCompatibleBitmap(&screen, w, h);
    previous = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, background);
    dc.SetBkColor(RGB(0, 0, 0));
}

Canvas::~Canvas()
{
    dc.SelectObject(previous);
}

QImage Canvas::Image() const
{
    return GdiBitmapToImage(bitmap);
}

COLORREF Canvas::Pixel(int x, int y) const
{
    return GdiRgbToColor(Image().pixel(x, y));
}

int Canvas::Count(COLORREF colour) const
{
    return Count(colour, CRect(0, 0, width, height));
}

int Canvas::Count(COLORREF colour, const CRect& area) const
{
    const QImage image = Image();
    int count = 0;
    for (int y = std::max(0, int(area.top)); y < std::min(height, int(area.bottom)); ++y)
        for (int x = std::max(0, int(area.left)); x < std::min(width, int(area.right)); ++x)
            if (GdiRgbToColor(image.pixel(x, y)) == colour)
                ++count;
    return count;
}

void ResetSharedRecords()
{
    theSky = CSkyState();
    theSky.m_nLastLocation = MAX_LOCATIONS - 1;
    theSky.m_dLatitude = 90.0;
    theSky.m_dLongitude = 0.0;
    theSky.m_dSiderealTime = 0.0;
    theSky.m_dObliquity = 23.44;
    for (int body = 0; body < NUM_BODIES; ++body)
        theSky.m_dAltitude[body] = -30.0;

    theState.m_bEquGrid = theState.m_bAziGrid = theState.m_bEcliptic = 0;
    theState.m_nEquGridAnim = theState.m_nAziGridAnim = theState.m_nEclipticAnim = 0;
    theState.m_bHoriRunning = 0;
    theState.m_bSmallMode = 0;
    theState.m_nSmallDialog = 0;
    theState.m_nOldKeyNav = 0;
    theState.m_nHoriRunInterval = 5;
    theState.m_nNS = 0;
    theState.m_nEW = 1;
    theState.m_nSelStar = -1;
    theState.m_nSelMessier = -1;
    theState.m_strConstellation = "";
    theState.m_nPlanetMode = 1;
    theState.m_nStarsVisible = 0;
    theState.m_nShowConst = 1;
    theState.m_nNoStars = 0;
    theState.m_nStarColor = 1;
    theState.m_dtCurrent = COleDateTime(2007, 3, 17, 14, 25, 0);
}

void LoadFixtureCatalogue()
{
    CSkyCatalog& cat = theState.m_catalog;
    cat.m_nStars = 5;
    cat.m_nFigureRows = 1;
    cat.m_nMessier = 1;
    for (int i = 0; i < MAX_STARS; ++i)
        cat.m_rcStar[i] = CRect();
    struct Star
    {
        double ra, dec, mag;
        const char* spectrum;
        const char* designation;
        int shown;
    };
    const Star stars[] = {
        {0.0, 0.0, 0.0, "", "zero/zero", 1},     {0.5, 60.0, 1.0, "A0V", "43 Bet And", 1},
        {3.0, 50.0, 6.2, "", " 53    Aqr", 1},   {6.0, 70.0, 3.5, "K2III", "12 Alp And", 0},
        {9.0, -20.0, 2.5, "M1", "5 Gam Cyg", 1},
    };
    for (int i = 0; i < 5; ++i)
    {
        cat.m_dRA[i] = stars[i].ra;
        cat.m_dDec[i] = stars[i].dec;
        cat.m_dMag[i] = stars[i].mag;
        cat.m_strSpectrum[i] = stars[i].spectrum;
        cat.m_strDesignation[i] = stars[i].designation;
        cat.m_bShown[i] = stars[i].shown;
    }
    for (int l = 0; l < FIGURE_ROW_LEN; ++l)
        cat.m_nFigure[0][l] = 0;
    cat.m_nFigure[0][0] = 1;
    cat.m_nFigure[0][1] = 3;
    cat.m_nFigure[0][2] = 4;
    cat.m_dMessierRA[0] = 12.0;
    cat.m_dMessierDec[0] = 45.0;
    cat.m_rcMessier[0] = CRect();
}

void ViewsTest::SetUp()
{
    setenv("TZ", "UTC", 1);
    tzset();
    std::string pattern = (std::filesystem::temp_directory_path() / "viewstest-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
    setenv("VELMO_CONFIG", (m_dir / "settings.conf").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
    ResetSharedRecords();
    LoadFixtureCatalogue();
}

void ViewsTest::TearDown()
{
    SetClockForTesting({});
    unsetenv("VELMO_CONFIG");
    unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

}  // namespace viewstest
