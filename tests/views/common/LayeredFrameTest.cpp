// The layered frame on a window's backing image: after every paint the image holds the frame,
// whether the paint copied only what moved or had to copy it whole (something else drew there,
// or the last paint covered only part of it).

#include "views/common/LayeredFrame.h"

#include <QImage>

#include <string>
#include <vector>

#include "platform/gdi/GdiQt.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/views/support/ViewsTestSupport.h"

namespace {

constexpr int W = 64;
constexpr int H = 48;
constexpr COLORREF SKY = RGB(0, 0, 90);
constexpr COLORREF ORBIT = RGB(90, 90, 200);
constexpr COLORREF GLYPH = RGB(250, 40, 0);

// What the frame shows with the glyph at x: the layer (sky and a line) and a 6 x 6 glyph.
void DrawLayer(CDC& dc)
{
    dc.FillSolidRect(0, 0, W, H, SKY);
    dc.FillSolidRect(0, 20, W, 2, ORBIT);
}

CRect GlyphAt(int x)
{
    return CRect(x, 18, x + 6, 24);
}

QImage Expected(int x)
{
    QImage image(W, H, QImage::Format_RGB32);
    CDC dc;
    dc.Attach(GdiCreateImageDC(&image));
    DrawLayer(dc);
    dc.FillSolidRect(GlyphAt(x), GLYPH);
    dc.DeleteDC();
    return image;
}

// A pane window's backing image and the numbering of the contexts made on it.
class LayeredFrameTest : public ::testing::Test
{
protected:
    LayeredFrameTest() : m_backing(W, H, QImage::Format_RGB32) { m_backing.fill(Qt::white); }

    // One paint of the frame with the glyph at x, on a new context, clipped to `clip` if given.
    void Paint(int x, const CRect* clip = nullptr)
    {
        CDC dc;
        dc.Attach(GdiCreateImageDC(&m_backing));
        GdiMarkWindowSurface(dc.m_hDC, ++m_sessions);
        if (clip)
            dc.IntersectClipRect(clip);
        if (!m_bLayerDrawn)
        {
            DrawLayer(m_frame.BeginLayer(&dc, W, H));
            m_bLayerDrawn = true;
        }
        CDC& frame = m_frame.BeginFrame(&dc, W, H);
        frame.FillSolidRect(GlyphAt(x), GLYPH);
        m_frame.MarkDrawn(GlyphAt(x));
        m_frame.Present(&dc);
        dc.DeleteDC();
    }

    // Another context on the backing image draws over it.
    void Scribble()
    {
        CDC dc;
        dc.Attach(GdiCreateImageDC(&m_backing));
        GdiMarkWindowSurface(dc.m_hDC, ++m_sessions);
        dc.FillSolidRect(2, 2, 20, 10, RGB(0, 255, 0));
        dc.DeleteDC();
    }

    QImage m_backing;
    std::uint64_t m_sessions = 0;
    CLayeredFrame m_frame;
    bool m_bLayerDrawn = false;
};

TEST_F(LayeredFrameTest, TheBackingHoldsEveryFrame)
{
    const CRect leftHalf(0, 0, W / 2, H);
    struct Step
    {
        std::string what;
        bool scribbleFirst;
        int x;
        const CRect* clip;
    };
    const std::vector<Step> steps = {
        {"first frame", false, 4, nullptr},
        {"the glyph moves", false, 12, nullptr},
        {"and again", false, 30, nullptr},
        {"after another context drew", true, 36, nullptr},
        {"a paint of the left half only", false, 10, &leftHalf},
        {"the next whole paint", false, 50, nullptr},
        {"the glyph stays", false, 50, nullptr},
    };
    for (const Step& step : steps)
    {
        if (step.scribbleFirst)
            Scribble();
        Paint(step.x, step.clip);
        if (step.clip)
            continue;
        EXPECT_EQ(gditest::PixelDifferences(m_backing, Expected(step.x)), 0) << step.what;
    }
}

TEST_F(LayeredFrameTest, ANextPaintCopiesOnlyWhatMoved)
{
    Paint(4);
    // A pixel far from the glyph, changed behind the window layer's back, is not copied again.
    m_backing.setPixel(60, 44, 0xff00ff00u);
    Paint(12);
    EXPECT_EQ(m_backing.pixel(60, 44), 0xff00ff00u);
    EXPECT_EQ(gditest::PixelDifferences(m_backing, Expected(12)), 1);
}

}  // namespace
