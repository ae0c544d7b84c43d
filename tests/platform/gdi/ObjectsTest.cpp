// Handles, stock objects, selection, deletion, system colours and device capabilities.

#include <gtest/gtest.h>

#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

TEST(Selection, SelectObjectAnswersThePreviousObject)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // A new context holds the black pen, the white brush and the system font.
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetCurrentFont()->m_hObject, GetStockObject(SYSTEM_FONT));
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    // The answer is the wrapper of the stock black pen that the new pen replaced.
    CPen* stock = dc.SelectObject(&pen);
    EXPECT_EQ(stock->m_hObject, GetStockObject(BLACK_PEN));
    // Selecting the stock pen back answers the address of `pen` itself, the wrapper attached to
    // that handle.
    EXPECT_EQ(dc.SelectObject(stock), &pen);
    // Handles and wrappers meet: FromHandle answers the attached wrapper.
    EXPECT_EQ(CPen::FromHandle(pen), &pen);
    EXPECT_EQ(CDC::FromHandle(dc.m_hDC), &dc);
}

TEST(Selection, DeletingASelectedObjectWaitsForTheContext)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    HGDIOBJ old = SelectObject(dc.m_hDC, pen);
    // Deleting a selected pen succeeds at once, but the pen is only freed after it has been
    // selected out.
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));  // still alive while selected
    SelectObject(dc.m_hDC, old);
    EXPECT_EQ(GetObjectType(pen), 0u);  // freed when let go
}

TEST(Selection, GuardsHandBackWhatTheScopeSelected)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    {
        // A select guard gives back its one object and leaves the colours as the scope set them.
        CSelectGuard keep(dc, pen);
        EXPECT_EQ(dc.GetCurrentPen(), &pen);
        dc.SetTextColor(RGB(7, 8, 9));
    }
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetTextColor(), RGB(7, 8, 9));
    {
        // A saved state on the bare handle gives back everything.
        CSaveDC keep(dc.m_hDC);
        // Selecting through the raw handle bypasses the wrapper, yet the saved state still puts
        // back the stock pen.
        SelectObject(dc.m_hDC, pen);
        dc.SelectObject(&brush);
        dc.SetTextColor(RGB(0, 0, 0));
    }
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentBrush()->m_hObject, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetTextColor(), RGB(7, 8, 9));
}

TEST(Selection, StockObjectsSurviveDeletion)
{
    HGDIOBJ brush = GetStockObject(NULL_BRUSH);
    // DeleteObject reports success on a stock object, but the brush stays a brush and still
    // answers its description.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    LOGBRUSH lb{};
    EXPECT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, BS_NULL);
    // An index that names no stock object answers null.
    EXPECT_EQ(GetStockObject(12345), nullptr);
    LOGFONT lf{};
    ASSERT_EQ(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_STREQ(lf.lfFaceName, "MS Shell Dlg");
    EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_PALETTE)), static_cast<DWORD>(OBJ_PAL));
    // A null font maps to the default GUI font, whose height of -11 becomes a pixel size of 11.
    EXPECT_EQ(GdiFontToQFont(nullptr).pixelSize(), 11);  // no font: the default GUI font
}

TEST(Selection, UnknownHandlesAreRefused)
{
    int notAnObject = 0;
    // The address of a plain int is no GDI object, so deletion, type queries and selection all
    // refuse it.
    EXPECT_FALSE(DeleteObject(&notAnObject));
    EXPECT_EQ(GetObjectType(&notAnObject), 0u);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(dc.m_hDC, &notAnObject), nullptr);
}

TEST(Objects, LogicalDescriptionsRoundTrip)
{
    CPen pen(PS_DASH, 1, RGB(1, 2, 3));
    LOGPEN lp{};
    EXPECT_EQ(pen.GetLogPen(&lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, PS_DASH);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    // This constructor makes a hatched brush, and the hatch style is read back in lbHatch.
    CBrush hatch(HS_CROSS, RGB(4, 5, 6));
    LOGBRUSH lb{};
    hatch.GetLogBrush(&lb);
    EXPECT_EQ(lb.lbStyle, BS_HATCHED);
    EXPECT_EQ(lb.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    LOGFONT lf{};
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    CFont points;
    points.CreatePointFont(120, "Arial");  // 12 points at 96 dpi: 16 pixels
    points.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -16);
}

TEST(Palettes, CreateFromLogicalPaletteAndHalftone)
{
    // LOGPALETTE holds one PALETTEENTRY, so two more follow it in the same block to give three
    // entries, and {} zeroes them all.
    struct
    {
        LOGPALETTE head;
        PALETTEENTRY more[2];
    } block{};
    block.head.palVersion = 0x300;
    block.head.palNumEntries = 3;
    block.head.palPalEntry[0] = PALETTEENTRY{255, 0, 0, 0};
    block.more[0] = PALETTEENTRY{0, 255, 0, 0};
    block.more[1] = PALETTEENTRY{0, 0, 255, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&block.head));
    EXPECT_EQ(palette.GetEntryCount(), 3);
    PALETTEENTRY entry{};
    EXPECT_EQ(palette.GetPaletteEntries(2, 1, &entry), 1u);
    EXPECT_EQ(entry.peBlue, 255);
    // RGB(10, 240, 0) lies nearest to the pure green entry, at index 1.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(10, 240, 0)), 1u);
    CPalette halftone;
    ASSERT_TRUE(halftone.CreateHalftonePalette(nullptr));
    EXPECT_EQ(halftone.GetEntryCount(), 256);
}

TEST(Regions, CombineAndQuery)
{
    CRgn a, b, c;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // CombineRgn writes into an existing region, so c starts out empty.
    c.CreateRectRgn(0, 0, 0, 0);
    // The squares (0,0,10,10) and (5,5,15,15) overlap in (5,5,10,10), a single rectangle, so the
    // result is SIMPLEREGION.
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    c.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    EXPECT_TRUE(c.PtInRegion(9, 9));
    EXPECT_FALSE(c.PtInRegion(10, 10));  // right and bottom are outside
    // The union of the two squares is no rectangle, so it is COMPLEXREGION, while a region minus
    // itself is NULLREGION.
    EXPECT_EQ(c.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_EQ(c.CombineRgn(&a, &a, RGN_DIFF), NULLREGION);
}

TEST(SystemColours, FixedClassicScheme)
{
    struct
    {
        int index;
        COLORREF colour;
    } table[] = {{COLOR_BTNFACE, RGB(212, 208, 200)},
                 {COLOR_BTNSHADOW, RGB(128, 128, 128)},
                 {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
                 {COLOR_3DDKSHADOW, RGB(64, 64, 64)},
                 {COLOR_WINDOW, RGB(255, 255, 255)},
                 {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
                 {COLOR_HIGHLIGHT, RGB(10, 36, 106)},
                 {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
                 {COLOR_BTNTEXT, RGB(0, 0, 0)},
                 {COLOR_GRAYTEXT, RGB(128, 128, 128)}};
    for (const auto& row : table)
        EXPECT_EQ(GetSysColor(row.index), row.colour) << row.index;
    // Indexes outside the table, negative or too large, answer 0.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(999), 0u);
    // One brush per index, made once, kept through DeleteObject.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    DeleteObject(face);
    LOGBRUSH lb{};
    // The brush still answers its description after DeleteObject, with the face colour of the
    // table above.
    ASSERT_EQ(GetObject(face, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(212, 208, 200));
}

TEST(DeviceCaps, ScreenAnswersFixedValues)
{
    CDC dc;
    dc.Attach(GdiCreateScreenDC());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    EXPECT_EQ(dc.GetDeviceCaps(BITSPIXEL), 32);
    EXPECT_EQ(dc.GetDeviceCaps(PLANES), 1);
    // NUMCOLORS answers -1, as GDI does for devices with more than 8 bits per pixel.
    EXPECT_EQ(dc.GetDeviceCaps(NUMCOLORS), -1);
    EXPECT_GT(dc.GetDeviceCaps(HORZRES), 0);
    EXPECT_TRUE(dc.GetDeviceCaps(RASTERCAPS) & RC_BITBLT);
    EXPECT_FALSE(dc.IsPrinting());
}

// A capabilities hook: 203 for HORZSIZE, 600 for both logical resolutions and 0 for every other
// index.
class FakePrinterCaps : public GdiDeviceCaps
{
public:
    int GetDeviceCaps(int index) const override
    {
        switch (index)
        {
        case HORZSIZE: return 203;
        case LOGPIXELSX:
        case LOGPIXELSY: return 600;
        default: return 0;
        }
    }
};

TEST(DeviceCaps, DeviceContextAsksTheHookAndDrawsThroughQPainter)
{
    QImage page(200, 100, QImage::Format_RGB888);  // not a direct-pixel format
    page.fill(Qt::white);
    FakePrinterCaps caps;
    CDC dc;
    // The context asks `caps` for its device capabilities instead of answering fixed screen
    // values.
    dc.Attach(GdiCreateDeviceDC(&page, &caps, true));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 203);
    CBrush black(RGB(0, 0, 0));
    dc.SelectObject(&black);
    dc.Ellipse(10, 10, 50, 50);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.DeleteDC();
    // (30, 30) is the centre of the disc at (10,10)-(50,50), and (5, 5) lies outside its bounding
    // box, so it keeps the white fill.
    EXPECT_EQ(page.pixel(30, 30), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(BitmapLoader, HookAnswersIdsAndNames)
{
    // The loader answers a 3 x 2 bitmap for id 132 or the name "TILE" and null otherwise, so
    // LoadBitmap(7) fails.
    SetBitmapLoader([](UINT id, const char* name) -> HBITMAP {
        if (id == 132 || (name && std::string(name) == "TILE"))
            return CreateBitmap(3, 2, 1, 32, nullptr);
        return nullptr;
    });
    CBitmap byId, byName, missing;
    EXPECT_TRUE(byId.LoadBitmap(132));
    EXPECT_TRUE(byName.LoadBitmap("TILE"));
    EXPECT_FALSE(missing.LoadBitmap(7));
    BITMAP info{};
    byId.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 3);
    // The loader is global state, so it is cleared before the next test.
    SetBitmapLoader(nullptr);
}

TEST(ImageBridge, IndexedImageBecomesAnEightBitSection)
{
    QImage image(3, 2, QImage::Format_Indexed8);
    image.setColorCount(2);
    image.setColor(0, qRgb(0, 0, 0));
    image.setColor(1, qRgb(200, 100, 50));
    image.fill(0);
    // Pixel (2, 0) takes palette index 1, while the fill leaves every other pixel at index 0.
    image.setPixel(2, 0, 1);
    HBITMAP section = GdiCreateBitmapFromImage(image, true);
    ASSERT_NE(section, nullptr);
    BITMAP info{};
    GetObject(section, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 8);
    const QImage back = GdiBitmapToImage(section);
    // Reading the section back gives index 1's colour, compared without alpha.
    EXPECT_EQ(back.pixel(2, 0) & 0xffffffu, qRgb(200, 100, 50) & 0xffffffu);
    DeleteObject(section);
}

}  // namespace

#include <QPdfWriter>
#include <cstdlib>

#include "tests/support/RenderPdf.h"
#include <QTemporaryDir>

namespace {

// A whole page through a paint device that is no image: shapes, wide pens, text and a copy of
// a bitmap reach the PDF without a crash.
TEST(DeviceContext, DrawsAPageIntoAPdf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        CDC dc;
        dc.Attach(GdiCreateDeviceDC(&writer, nullptr, true));
        // 600 comes from the writer's resolution, since no capabilities hook is given.
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        CPen thick(PS_SOLID, 6, RGB(0, 0, 0));
        CBrush blue(RGB(0, 0, 255));
        CPen* oldPen = dc.SelectObject(&thick);
        CBrush* oldBrush = dc.SelectObject(&blue);
        // At 600 dpi rendered at 60 the page shrinks tenfold: this disc's centre (600, 600) lands
        // on (60, 60), and (5, 5) comes from (50, 50), outside its bounding box.
        dc.Ellipse(100, 100, 1100, 1100);
        const POINT points[] = {{1200, 100}, {1800, 200}, {1500, 700}};
        dc.Polygon(points, 3);
        dc.Arc(100, 1200, 600, 1700, 600, 1450, 600, 1450);
        CFont font;
        font.CreateFont(96, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "SansSerif");
        CFont* oldFont = dc.SelectObject(&font);
        dc.TextOut(100, 2000, CString("Printed page"));
        CRect box(100, 2200, 2000, 2400);
        dc.DrawText(CString("centred"), &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        // A 20 x 20 canvas filled red, the source of the copy.
        gditest::Canvas logo(20, 20, RGB(255, 0, 0));
        // The copy covers (2000, 100) to (2020, 120), which is (200, 10) to (202, 12) after
        // rendering, so (201, 11) lies inside it.
        dc.BitBlt(2000, 100, 20, 20, &logo.dc, 0, 0, SRCCOPY);
        dc.SelectObject(oldFont);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    // Rendered back at a tenth of the resolution: the filled disc, the page outside it, the copy.
    const QImage page = RenderPdfPage(path, 60, dir.filePath(QStringLiteral("render")));
    ASSERT_FALSE(page.isNull()) << "pdftoppm could not render the page";
    // The renderer may shade a colour by a few steps.
    const auto near = [&](int x, int y, QRgb want) {
        const QRgb got = page.pixel(x, y);
        return std::abs(qRed(got) - qRed(want)) <= 8 && std::abs(qGreen(got) - qGreen(want)) <= 8 &&
               std::abs(qBlue(got) - qBlue(want)) <= 8;
    };
    EXPECT_TRUE(near(60, 60, qRgb(0, 0, 255))) << "disc centre";
    EXPECT_TRUE(near(5, 5, qRgb(255, 255, 255))) << "outside the disc";
    EXPECT_TRUE(near(201, 11, qRgb(255, 0, 0))) << "the copied bitmap";
}

}  // namespace
