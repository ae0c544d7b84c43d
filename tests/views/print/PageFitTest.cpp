// What keeps a printed page's texts whole: where a chart's body names go (beside their own marks,
// clear of the chart's edge, of every mark and of the names before them, and clearly nearer their
// own mark than any other), the fonts fitted to a line's room or a table's end, and a place name
// cut to its room.

#include "views/print/PageFit.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/views/support/ViewsTestSupport.h"
#include "views/print/SkyPrinter.h"

namespace {

// A mark of radius 10 at (500, 500) whose names stand 60 from its centre and 10 above it: the
// right place of a 100 x 20 name is (560, 490), 50 from the mark; the left one (340, 490).
const CRect OWN(490, 490, 510, 510);
const CSize NAME(100, 20);
const CPoint RIGHT(560, 490);
const CPoint LEFT(340, 490);

TEST(ChartNames, ANameStandsBesideItsOwnMarkClearOfTheRest)
{
    struct Case
    {
        const char* name;
        CRect area;
        std::vector<CRect> others;   // marks besides its own
        std::vector<CPoint> before;  // centres of marks 10 wide named before it
        CPoint want;
    };
    const CRect chart(0, 0, 1000, 1000);
    const Case cases[] = {
        {"alone: right of the mark", chart, {}, {}, RIGHT},
        // Clearly nearer its own mark: by a sixth of the gap (10) at least.
        {"another mark 61 right of the place", chart, {CRect(721, 490, 741, 510)}, {}, RIGHT},
        {"another mark 60 right of the place: it would read as that one's",
         chart,
         {CRect(720, 490, 740, 510)},
         {},
         LEFT},
        {"the chart's edge cuts the right place", CRect(0, 0, 659, 1000), {}, {}, LEFT},
        {"the chart's edge just holds it", CRect(0, 0, 660, 1000), {}, {}, RIGHT},
        {"a mark under the right place", chart, {CRect(600, 495, 610, 505)}, {}, LEFT},
        // The other mark's name cannot stand right of it inside the chart: left of it, on the
        // right place.
        {"a name there already", CRect(0, 0, 870, 1000), {}, {CPoint(720, 500)}, LEFT},
        {"a second mark on its own: no place names it, the first clear one", chart, {OWN}, {}, RIGHT},
        {"no place clear of the marks: the first inside",
         chart,
         {CRect(0, 0, 489, 1000), CRect(511, 0, 1000, 1000)},
         {},
         RIGHT},
    };
    for (const Case& c : cases)
    {
        CChartNames names(c.area, 60, 10);
        for (const CPoint& at : c.before)
        {
            const int mark = names.AddMark(CRect(at.x - 5, at.y - 5, at.x + 5, at.y + 5), at);
            EXPECT_EQ(names.Place(mark, NAME), RIGHT) << c.name << ": the name before";
        }
        const int own = names.AddMark(OWN, OWN.CenterPoint());
        for (const CRect& other : c.others)
            names.AddMark(other, other.CenterPoint());
        EXPECT_EQ(names.Place(own, NAME), c.want) << c.name;
    }
}

// A name's first place is its mark's point on the chart moved by the gap and the raise, each sum
// truncated once: at 600 dpi (s = 6.25, 9 s = 56.25 and 12 s = 75) 56 right of the point and 57
// above it, not the 56 that a truncated 9 s would give; near the chart's top the sum is negative
// and truncates toward zero, 56 above.
TEST(ChartNames, TheFirstPlaceIsThePointMovedAndTruncatedOnce)
{
    struct Case
    {
        const char* name;
        double gap, raise;
        CPoint corner;  // the chart's
        CPoint point;   // the mark's, on the chart
        CPoint want;
    };
    const Case cases[] = {
        {"600 dpi, the horizontal page", 56.25, 56.25, CPoint(0, 0), CPoint(2000, 1500), CPoint(2056, 1443)},
        {"600 dpi, a chart of its own", 56.25, 56.25, CPoint(187, 300), CPoint(1000, 800), CPoint(1243, 1043)},
        {"600 dpi, the orbit plan's gap", 75.0, 56.25, CPoint(187, 300), CPoint(1000, 800), CPoint(1262, 1043)},
        {"300 dpi", 28.125, 28.125, CPoint(0, 0), CPoint(500, 400), CPoint(528, 371)},
        {"above the chart's top", 56.25, 56.25, CPoint(100, 200), CPoint(300, 30), CPoint(456, 174)},
    };
    for (const Case& c : cases)
    {
        CChartNames names(CRect(0, 0, 5000, 5000), c.gap, c.raise);
        const CPoint centre(c.corner.x + c.point.x, c.corner.y + c.point.y);
        const int own = names.AddDisc(c.corner, c.point.x, c.point.y, 25.0);
        EXPECT_EQ(names.Mark(own), CRect(centre.x - 25, centre.y - 25, centre.x + 25, centre.y + 25)) << c.name;
        EXPECT_EQ(names.Place(own, NAME), c.want) << c.name;
    }
}

// Where every place at the pages' own gap is taken, a name stands closer, then farther out.
TEST(ChartNames, ACrowdedMarkTakesACloserPlaceThenAFartherOne)
{
    CChartNames names(CRect(0, 0, 1000, 1000), 60, 10);
    const int own = names.AddMark(OWN, OWN.CenterPoint());
    // Marks 30 beyond every place at the gap of 60, right, left, above and below: as near those
    // places as the own mark is, but clearly farther from the places at 40.
    for (const CRect& other :
         {CRect(690, 400, 700, 600), CRect(300, 400, 310, 600), CRect(400, 380, 600, 390), CRect(400, 610, 600, 620)})
        names.AddMark(other, other.CenterPoint());
    EXPECT_EQ(names.Place(own, NAME), CPoint(540, 490)) << "two thirds of the gap out";
}

// A title font: its own height where the text fits its room exactly, smaller from a pixel less,
// and never below three fifths of it.
TEST(PageFit, AFontFittedToItsRoom)
{
    constexpr int HEIGHT = 96;
    constexpr int WEIGHT = 600;
    constexpr const char* FACE = "Times New Roman";
    viewstest::Canvas canvas(8, 8);
    const CString text("Thousand Oaks, California, USA");
    const auto widthAt = [&](int height) {
        CFont font;
        CreatePageFont(font, height, WEIGHT, FACE);
        CSelectGuard selected(canvas.dc, font);
        return static_cast<int>(canvas.dc.GetTextExtent(text).cx);
    };
    const int room = widthAt(HEIGHT);
    EXPECT_EQ(FittedFontHeight(canvas.dc, HEIGHT, WEIGHT, FACE, {{text, room}}), HEIGHT);
    const int smaller = FittedFontHeight(canvas.dc, HEIGHT, WEIGHT, FACE, {{text, room - 1}});
    EXPECT_LT(smaller, HEIGHT);
    EXPECT_LE(widthAt(smaller), room - 1);
    EXPECT_EQ(FittedFontHeight(canvas.dc, HEIGHT, WEIGHT, FACE, {{text, 1}}), 57) << "three fifths of 96";
}

// A place name whole where it fits its room exactly, cut with "..." from a pixel less.
TEST(PageFit, APlaceNameCutToItsRoom)
{
    viewstest::Canvas canvas(8, 8);
    CFont font;
    CreatePageFont(font, 96, 600, "Times New Roman");
    CSelectGuard selected(canvas.dc, font);
    const CString text("Llanfairpwllgwyngyll, Isle of Anglesey");
    const int room = static_cast<int>(canvas.dc.GetTextExtent(text).cx);
    EXPECT_EQ(EllipsizedText(canvas.dc, text, room), text);
    const CString cut = EllipsizedText(canvas.dc, text, room - 1);
    EXPECT_EQ(cut.Right(3), CString("..."));
    EXPECT_EQ(text.Find(cut.Left(cut.GetLength() - 3)), 0) << "the text's beginning";
    EXPECT_LE(canvas.dc.GetTextExtent(cut).cx, room - 1);
    EXPECT_EQ(EllipsizedText(canvas.dc, text, 0), CString("...")) << "nothing of it fits";
}

// A table whose columns end at ten times the font's height keeps the selected font where that
// ends at the table's end, takes a smaller one from a pixel less, and no smaller than three
// fifths of it.
TEST(PageFit, ATableFontFittedToItsEnd)
{
    viewstest::Canvas canvas(8, 8);
    CFont text;
    CreatePageFont(text, 100, 700, "Arial");
    CSelectGuard selected(canvas.dc, text);
    const auto place = [](CDC& dc) {
        TEXTMETRIC metrics{};
        dc.GetTextMetrics(&metrics);
        CTableColumn column;
        column.valueWidth = 10 * static_cast<int>(metrics.tmHeight);
        return std::vector<CTableColumn>{column};
    };
    struct Case
    {
        int end;
        int height;
    };
    for (const Case c : {Case{1000, 100}, Case{999, 95}, Case{1, 60}})
    {
        CFont table;
        const std::vector<CTableColumn> columns = FitPageTable(canvas.dc, table, c.end, place);
        LOGFONT chosen{};
        table.GetLogFont(&chosen);
        EXPECT_EQ(chosen.lfHeight, c.height) << c.end;
        EXPECT_EQ(canvas.dc.GetCurrentFont()->GetSafeHandle(), table.GetSafeHandle()) << "selected";
        canvas.dc.SelectObject(&text);
    }
}

}  // namespace
