/*
 * Sets up one QGuiApplication for the whole test program through a googletest global environment,
 * and supplies the pixel helpers the GDI tests share. A Canvas pairs a memory context with a
 * bitmap made compatible with a screen context, fills it with its background and reads the bitmap
 * back through GdiBitmapToImage, either as rows of characters or as a count of one colour. The
 * constructor selects the bitmap and keeps what it replaced, and the destructor selects that back
 * before the bitmap member is destroyed. PixelDifferences compares two images over their common
 * area, ignoring the alpha byte.
 */
#include "tests/platform/gdi/GdiTestSupport.h"

#include <QGuiApplication>
#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Fonts need the GUI application; one for the whole test program.
class GuiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // Static, because a Qt application keeps references to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "platform_gdi_test";
        static char* argv[] = {name, nullptr};
        // When an application already exists it is left alone and m_app stays null, so TearDown
        // deletes nothing.
        if (!QCoreApplication::instance())
            m_app = new QGuiApplication(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QGuiApplication* m_app = nullptr;
};

// Registered during static initialisation; googletest takes ownership and runs SetUp before the
// first test and TearDown after the last.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

namespace gditest {

Canvas::Canvas(int w, int h, COLORREF back) : width(w), height(h), background(back)
{
    dc.CreateCompatibleDC(nullptr);
    CDC screen;
    screen.Attach(GdiCreateScreenDC());
    // The bitmap takes the format of a screen context rather than that of the fresh memory
    // context.
    bitmap.CreateCompatibleBitmap(&screen, w, h);
    previous = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, w, h, back);
}

Canvas::~Canvas()
{
    dc.SelectObject(previous);
}

std::vector<std::string> Canvas::Picture(COLORREF ink) const
{
    // The bitmap's own pixels, in device coordinates, whatever the clip and origins.
    const QImage image = GdiBitmapToImage(bitmap);
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y)
    {
        std::string row;
        for (int x = 0; x < width; ++x)
        {
            const COLORREF c = GdiRgbToColor(image.pixel(x, y));
            // Ink is tested first, so if ink equals the background every such pixel prints '#'.
            row += c == ink ? '#' : c == background ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

std::string Canvas::Rows(COLORREF ink) const
{
    std::string out;
    for (const std::string& row : Picture(ink))
    {
        if (!out.empty())
            out += '|';
        out += row;
    }
    return out;
}

int Canvas::Count(COLORREF colour) const
{
    const QImage image = GdiBitmapToImage(bitmap);
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            n += GdiRgbToColor(image.pixel(x, y)) == colour ? 1 : 0;
    return n;
}

int PixelDifferences(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if ((a.pixel(x, y) & 0xffffffu) != (b.pixel(x, y) & 0xffffffu))
                ++count;
    return count;
}

}  // namespace gditest
