#include "views/heliocentric/HelioPlan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "astro/Mercury.h"
#include "astro/Perihelion.h"
#include "platform/la/La.h"
#include "sky/GlobalState.h"
#include "sky/SkyState.h"
#include "views/common/PaneTexts.h"

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

// Mercury's curve is wider than its orbit (e 0.23, not 0.2056); Mars' perihelion angle is a
// fixed 286 degrees.
constexpr double MERCURY_A = 0.38709893;  // AU
constexpr double MERCURY_E = 0.23;
constexpr double MARS_A = 1.52366231;  // AU
constexpr double MARS_E = 0.09341233;
constexpr double MARS_PERIHELION = 286.0;  // degrees

// Curves and glyphs by zoom (pixels per AU) and year.
constexpr int CURVES_BEFORE_YEAR = 2400;
constexpr int MERCURY_CURVE_ABOVE_ZOOM = 40;

// The texts: a 16-pixel cell, the copyright line 185 pixels from the right edge.
constexpr int TEXT_HEIGHT = 16;
constexpr int CREDIT_X = 5;
constexpr int COPYRIGHT_FROM_RIGHT = 185;
constexpr int DST_X = 10;
constexpr int DST_Y = 12;

// The bodies with a circle, in drawing order (Neptune inwards; Mercury and Mars are curves).
constexpr int CIRCLE_BODIES[] = {BODY_NEPTUNE, BODY_URANUS, BODY_SATURN, BODY_JUPITER,
                                 BODY_EARTH,   BODY_VENUS,  BODY_SUN};

constexpr COLORREF ORBIT_FILL = RGB(0, 0, 0);

// Whether the circle in `box` holds every pixel of a width x height pane inside its outline,
// with two pixels to spare.
bool HoldsWholePane(const CRect& box, int width, int height)
{
    const double centreX = (box.left + box.right) / 2.0;
    const double centreY = (box.top + box.bottom) / 2.0;
    const double inner = std::min(box.Width(), box.Height()) / 2.0 - 2.0;
    if (inner <= 0)
        return false;
    for (const double x : {0.0, double(width)})
        for (const double y : {0.0, double(height)})
            if (std::hypot(x - centreX, y - centreY) >= inner)
                return false;
    return true;
}

// A real pane coordinate truncated toward zero; what no pane can show stays far outside.
int Pixel(double value)
{
    constexpr double FAR = 1.0e6;
    if (!(value > -FAR))
        return static_cast<int>(-FAR);
    if (!(value < FAR))
        return static_cast<int>(FAR);
    return static_cast<int>(value);
}

}  // namespace

CHelioCurve HelioMercuryCurve(double perihelion)
{
    return {MERCURY_A, MERCURY_E, perihelion, -90.0, 0.0125, 0.03333, 10};
}

CHelioCurve HelioMarsCurve()
{
    return {MARS_A, MARS_E, MARS_PERIHELION, 0.0, 0.017, 0.0, 2};
}

void HelioCurvePoints(const CHelioCurve& curve, double zoom, int cx, int cy, std::vector<CPoint>& points)
{
    points.clear();
    if (curve.step <= 0)
        return;
    const double semiLatus = curve.a * (1 - curve.e * curve.e);
    for (int t = 0; t <= 360; t += curve.step)
    {
        const double r =
            semiLatus / (1 + curve.e * std::cos((t - curve.perihelion + curve.offset) / DEGREES_PER_RADIAN));
        const double angle = t / DEGREES_PER_RADIAN;
        points.emplace_back(Pixel((r * std::cos(angle) - curve.shiftX) * zoom + cx),
                            Pixel((r * std::sin(angle) + curve.shiftY) * zoom + cy));
    }
}

int HelioMercuryPassage(int year, int month, int day)
{
    const double fractionalYear = year + month / 12.0 + day / 365.25;
    return MercuryPerihelionK(fractionalYear);
}

double HelioMercuryPerihelion(int passage)
{
    return MercuryHelioLongitude(MercuryPerihelionJD(passage));
}

bool HelioMercuryCurveShown(int year, int zoom)
{
    return year < CURVES_BEFORE_YEAR && zoom > MERCURY_CURVE_ABOVE_ZOOM;
}

bool HelioMarsCurveShown(int year)
{
    return year < CURVES_BEFORE_YEAR;
}

bool HelioGlyphShown(int body, int zoom)
{
    if (zoom < 50 && body == BODY_MERCURY)
        return false;
    if (zoom < 40 && (body == BODY_MERCURY || body == BODY_VENUS))
        return false;
    if (zoom < 15 && body >= BODY_MERCURY && body <= BODY_MARS)
        return false;
    return true;
}

CHelioPlan::CHelioPlan() : m_penOrbit(PS_SOLID, 1, HELIO_ORBIT_COLOUR), m_brOrbitFill(ORBIT_FILL)
{
    LOGFONT logFont;
    std::memset(&logFont, 0, sizeof(logFont));
    logFont.lfHeight = TEXT_HEIGHT;
    m_font.CreateFontIndirect(&logFont);
}

void CHelioPlan::DrawPlan(CDC* pDC, int width, int height)
{
    // From one tick of a run to the next mostly the glyphs move; the orbits are drawn again only
    // when a circle or a curve has changed.
    const LayerKey key = CurrentLayerKey(pDC, width, height);
    if (!(key == m_layerKey))
        BuildLayer(pDC, key);
    CDC& frame = m_frame.BeginFrame(pDC, width, height);
    {
        const CSaveDC saved(frame);
        frame.SetBkColor(key.background);
        DrawBodies(frame, width, height);
        DrawTexts(frame, width, height);
    }
    m_frame.Present(pDC);
}

const std::vector<CPoint>& CHelioPlan::CurveCache::For(const CHelioCurve& curve, int z, int x, int y)
{
    if (z != zoom || x != cx || y != cy || curve.perihelion != perihelion || points.empty())
    {
        HelioCurvePoints(curve, z, x, y, points);
        zoom = z;
        cx = x;
        cy = y;
        perihelion = curve.perihelion;
    }
    return points;
}

double CHelioPlan::MercuryPerihelion()
{
    // The passage changes every 88 days; its longitude is looked up once for each.
    const int passage = HelioMercuryPassage(theSky.m_nYear, theSky.m_nMonth, theSky.m_nDay);
    if (passage != m_nMercuryPassage)
    {
        m_dMercuryPerihelion = HelioMercuryPerihelion(passage);
        m_nMercuryPassage = passage;
    }
    return m_dMercuryPerihelion;
}

CHelioPlan::LayerKey CHelioPlan::CurrentLayerKey(CDC* pDC, int width, int height)
{
    LayerKey key;
    key.width = width;
    key.height = height;
    key.background = pDC->GetBkColor();
    const int zoom = theState.m_nHelioZoom;
    const int cx = width / 2;
    const int cy = height / 2;
    // Outer circles that hold the whole pane change nothing while the pane is still all
    // background of the fill's colour: they are left out, and their growing and shrinking with
    // the distance does not make the orbits be drawn again.
    bool blank = key.background == ORBIT_FILL;
    for (const int body : CIRCLE_BODIES)
    {
        const double radius = zoom * theSky.m_dHelioDist[body];
        const CRect box(Pixel(cx - radius), Pixel(cy - radius), Pixel(cx + radius), Pixel(cy + radius));
        if (blank && HoldsWholePane(box, width, height))
        {
            key.circles.emplace_back();
            continue;
        }
        blank = false;
        key.circles.emplace_back(box);
    }
    const int year = theSky.m_nYear;
    if (HelioMercuryCurveShown(year, zoom))
        key.mercury = m_mercury.For(HelioMercuryCurve(MercuryPerihelion()), zoom, cx, cy);
    if (HelioMarsCurveShown(year))
        key.mars = m_mars.For(HelioMarsCurve(), zoom, cx, cy);
    return key;
}

void CHelioPlan::BuildLayer(CDC* pDC, const LayerKey& key)
{
    CDC& dc = m_frame.BeginLayer(pDC, key.width, key.height);
    dc.FillSolidRect(0, 0, key.width, key.height, key.background);
    const CSaveDC saved(dc);
    dc.SelectObject(&m_brOrbitFill);
    dc.SelectObject(&m_penOrbit);
    std::size_t circle = 0;
    for (int body = BODY_NEPTUNE; body >= BODY_SUN; --body)
    {
        if (body == BODY_MERCURY)
            DrawCurve(dc, key.mercury);
        else if (body == BODY_MARS)
            DrawCurve(dc, key.mars);
        else if (circle < key.circles.size())
        {
            if (const std::optional<CRect>& box = key.circles[circle++])
                dc.Ellipse(&*box);
        }
    }
    m_layerKey = key;
}

void CHelioPlan::DrawCurve(CDC& dc, const std::vector<CPoint>& points)
{
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        if (i == 0)
            dc.MoveTo(points[i]);
        else
            dc.LineTo(points[i]);
    }
}

void CHelioPlan::DrawBodies(CDC& dc, int width, int height)
{
    const int zoom = theState.m_nHelioZoom;
    const int style = theState.m_nPlanetMode;
    const int cx = width / 2;
    const int cy = height / 2;
    const auto draw = [&](int body, int x, int y) {
        m_painter.DrawGlyph(&dc, body, x, y, style);
        m_frame.MarkDrawn(CRect(x - GLYPH_REACH, y - GLYPH_REACH, x + GLYPH_REACH, y + GLYPH_REACH));
    };
    draw(BODY_SUN, cx, cy);
    for (int body = BODY_MERCURY; body <= BODY_NEPTUNE; ++body)
    {
        if (!HelioGlyphShown(body, zoom))
            continue;
        int x = 0;
        int y = 0;
        m_calc.PolarToXY(theSky.m_dHelioLon[body], theSky.m_dHelioDist[body], zoom, x, y);
        draw(body, cx + x, cy + y);
    }
}

CHelioCopyrightPlace PlaceHelioCopyright(int width, int creditWidth, int copyrightWidth)
{
    const int x = width - std::max(COPYRIGHT_FROM_RIGHT, copyrightWidth + CREDIT_X);
    return {x, CREDIT_X + creditWidth + CREDIT_X > x};
}

void CHelioPlan::DrawTexts(CDC& dc, int width, int height)
{
    dc.SelectObject(&m_font);
    dc.SetTextColor(HELIO_TEXT_COLOUR);
    const int foot = height - TEXT_HEIGHT;
    const CString credit = TranslationCredit();
    dc.TextOut(CREDIT_X, foot, credit);
    const CString copyright(MAKER_COPYRIGHT);
    const CHelioCopyrightPlace place = PlaceHelioCopyright(width, static_cast<int>(dc.GetTextExtent(credit).cx),
                                                           static_cast<int>(dc.GetTextExtent(copyright).cx));
    const int copyrightY = place.above ? foot - TEXT_HEIGHT : foot;
    dc.TextOut(place.x, copyrightY, copyright);
    if (theSky.m_nDST == 1)
        dc.TextOut(DST_X, DST_Y, CString(LaGetStr("Day light saving ON")));
    // The text rows are restored whole before the next texts.
    m_frame.MarkDrawn(CRect(0, copyrightY, width, height));
    m_frame.MarkDrawn(CRect(0, DST_Y, width, DST_Y + TEXT_HEIGHT));
}
