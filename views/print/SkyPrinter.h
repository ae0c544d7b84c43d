#pragma once
// CSkyPrinter: the one printed page of each sky view. A navigation form's print step builds one
// on its stack and calls the page of its view once, between the start and the end of the page.
// The pages take their geometry from the printer context's device values and draw in device
// units (1/96-inch layout constants times the print scale s = LOGPIXELSX / 96); the page works
// on its own copy of the sky and keeps nothing.

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/Object.h"
#include "sky/AstroCalc.h"
#include "sky/SkyState.h"
#include "views/common/TableFit.h"
#include "views/print/PageFit.h"
#include "views/print/PrintRules.h"

class CPrintInfo;

// The footer's texts.
inline constexpr const char* PRINT_MAKER_NAME = "Velmo Software Inc.";
inline constexpr const char* PRINT_PRODUCT = " Velmo Razoraridoz v";
inline constexpr const char* PRINT_VERSION = "2.20";

class CSkyPrinter : public CObject
{
public:
    CSkyPrinter() = default;
    ~CSkyPrinter() override = default;

    // The horizontal view's portrait page: the sky disc, the table of azimuths and altitudes,
    // the footer block and the title line.
    void PrintHorizontal(CDC* pDC, CPrintInfo* pInfo, CSkyState sky);
    // The geocentric view's landscape page: the chart, the planet table with the horoscope
    // data, the footer block and the title line.
    void PrintGeocentric(CDC* pDC, CPrintInfo* pInfo, CSkyState sky);
    // The heliocentric view's portrait page at the view's zoom (screen pixels per AU): the
    // orbit chart, the planet table, the footer block and the two title lines.
    void PrintHeliocentric(CDC* pDC, CPrintInfo* pInfo, CSkyState sky, int zoom);

    CAstroCalc m_calc;

private:
    // Where a page puts the footer block.
    enum class Footer
    {
        Horizontal,
        Geocentric,
        Heliocentric,
    };
    // Reads the device values and sets the text mapping mode and the white text background.
    static CPageFrame EnterPage(CDC& dc);
    // The logo with the maker's name beside it, and the three text lines, from the page's
    // anchors X and Y. `smallFont` serves the heliocentric page's two middle lines.
    void DrawFooter(CDC& dc, const CPageFrame& f, Footer kind, int X, int Y, CFont& textFont, CFont* smallFont);
    static void DrawLogo(CDC& dc, int x, int y);
    // `font`, or where one of `texts` is wider than its room, `smaller` made in which they fit.
    static CFont& FitFont(CDC& dc, CFont& font, CFont& smaller, const std::vector<CFittedText>& texts);
    // The table box of the portrait pages: 30 s to 740 s across, 178 s high from `top`, with
    // its divider at `dividerX`.
    static void DrawPortraitTableBox(CDC& dc, const CPageFrame& f, int top, int dividerX);
    // The title text of the place of the sky's selected location slot.
    static CString PlaceName(const CSkyState& sky);
    CString DateText(const CSkyState& sky) const;

    void DrawHoriDisc(CDC& dc, const CPageFrame& f, const CHoriPageLayout& l);
    void DrawHoriCatalogue(CDC& dc, const CPageFrame& f, const CHoriPageLayout& l, const CSkyState& sky);
    // The bodies with their names, and the table's headers and rows.
    void DrawHoriBodiesAndRows(CDC& dc, const CPageFrame& f, const CHoriPageLayout& l, const CSkyState& sky);
    // The horizontal table's columns, placed for the selected font's texts.
    std::vector<CTableColumn> PlaceHoriPageColumns(CDC& dc, const CPageFrame& f, const CSkyState& sky);
    static void DrawHoriTableFrame(CDC& dc, const CPageFrame& f, const CHoriPageLayout& l);

    void DrawGeoGrid(CDC& dc, const CPageFrame& f, const CGeoPageLayout& l);
    void DrawGeoCatalogue(CDC& dc, const CPageFrame& f, const CGeoPageLayout& l);
    void DrawGeoBodies(CDC& dc, const CPageFrame& f, const CGeoPageLayout& l, const CSkyState& sky);
    void DrawGeoTable(CDC& dc, const CPageFrame& f, const CGeoPageLayout& l, const CSkyState& sky);
    // The geocentric table's columns from x0, placed for the selected font's texts.
    std::vector<CTableColumn> PlaceGeoPageColumns(CDC& dc, const CPageFrame& f, int x0, const CSkyState& sky);

    void DrawHelioChart(CDC& dc, const CPageFrame& f, const CHelioPageLayout& l, const CSkyState& sky, CFont& textFont);
    void DrawHelioTable(CDC& dc, const CPageFrame& f, const CHelioPageLayout& l, const CSkyState& sky);
    // The heliocentric table's columns, placed for the selected font's texts.
    std::vector<CTableColumn> PlaceHelioPageColumns(CDC& dc, const CPageFrame& f, const CSkyState& sky);
};

// A page font: a zero-filled logical font with only the height, weight and face set.
void CreatePageFont(CFont& font, int height, int weight, const char* face);
// A black line of `width` device units from (x1, y1) to (x2, y2) on a pen already selected.
void PageLine(CDC& dc, int x1, int y1, int x2, int y2);
