#include "controls/CreditsScene.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/GdiQt.h"

namespace {
TEST(CreditsScene, SeedTakesXYZInOrder)
{
    std::vector<int> values;
    for (int i = 0; i < 300; ++i)
        values.push_back(i == 0 ? 1024 : i == 1 ? 0 : i == 2 ? 512 : 700);
    std::size_t next = 0;
    CCreditsScene scene;
    scene.SeedStars([&] { return values[next++]; });
    EXPECT_EQ(next, 300u);
    EXPECT_EQ(scene.m_stars[0].m_nX, 512);
    EXPECT_EQ(scene.m_stars[0].m_nY, -512);
    EXPECT_EQ(scene.m_stars[0].m_nZ, 256);
    EXPECT_EQ(scene.m_stars[1].m_nZ, 700 % 513 - 256);
}

TEST(CreditsScene, MoveWrapsAtBothPlanes)
{
    struct Case
    {
        int z, speed, want;
    } const cases[] = {
        {0, 30, -30}, {-240, 30, 255}, {250, -30, -255}, {256, 0, -255}, {-256, 0, 255}, {100, 0, 100},
    };
    for (const Case& c : cases)
    {
        CCreditsStar star{0, 0, c.z};
        CCreditsScene::MoveStar(star, c.speed);
        EXPECT_EQ(star.m_nZ, c.want) << c.z << " " << c.speed;
    }
}

TEST(CreditsScene, ProjectionAndEdges)
{
    struct Case
    {
        CCreditsStar star;
        int x, y, grey;
    } const cases[] = {
        {{0, 0, 0}, 50, 40, 255},        // on the line of sight, depth 0: centre, white
        {{100, -50, 0}, 89, 21, 255},    // 100 * 100 / 256 = 39, -50 * 100 / 256 = -19
        {{-512, 0, -255}, 0, 40, 255},   // left of the panel: onto the left edge
        {{512, 0, -255}, 100, 40, 255},  // right of W - 3: out of sight at W
        {{0, 512, 255}, 50, 80, 0},      // far plane: black; below H - 3: at H
        {{0, 0, 100}, 50, 40, 155},     {{-100, -100, 250}, 50 - 19, 40 - 19, 5},
    };
    for (const Case& c : cases)
    {
        const CreditsStarPoint p = CCreditsScene::ProjectStar(c.star, 100, 80);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.grey, c.grey);
    }
}

TEST(CreditsScene, ScrollSpeedRescaleNeverBelowOne)
{
    EXPECT_EQ(CCreditsScene::RescaleScrollSpeed(4, 100), 8);
    EXPECT_EQ(CCreditsScene::RescaleScrollSpeed(4, 50), 4);
    EXPECT_EQ(CCreditsScene::RescaleScrollSpeed(4, 12), 1);
    EXPECT_EQ(CCreditsScene::RescaleScrollSpeed(4, 0), 1);
    EXPECT_EQ(CCreditsScene::RescaleScrollSpeed(3, 30), 1);
}

TEST(CreditsScene, LineColourFades)
{
    EXPECT_EQ(CCreditsScene::LineColour(256), RGB(255, 255, 255));
    EXPECT_EQ(CCreditsScene::LineColour(255), RGB(255, 255, 255));
    EXPECT_EQ(CCreditsScene::LineColour(100), RGB(100, 100, 100));
    EXPECT_EQ(CCreditsScene::LineColour(1), RGB(1, 1, 1));
}

// A frame drawn into a 100 x 80 picture.
class Frame
{
public:
    Frame() : image(100, 80, QImage::Format_RGB32)
    {
        image.fill(0xff808080u);
        dc.Attach(GdiCreateImageDC(&image));
        screen.Attach(GdiCreateScreenDC());
    }
    ~Frame()
    {
        dc.DeleteDC();
        screen.DeleteDC();
    }
    COLORREF At(int x, int y) const { return GdiRgbToColor(image.pixel(x, y)); }

    QImage image;
    CDC dc;
    CDC screen;
};

TEST(CreditsScene, FrameDrawsStarsAsTwoPixelSquares)
{
    Frame frame;
    CCreditsScene scene;
    for (CCreditsStar& star : scene.m_stars)
        star = CCreditsStar{0, 512, 0};  // all out of sight at the bottom edge
    scene.m_stars[7] = CCreditsStar{0, 0, 30};
    scene.m_nTextTop = 200;
    scene.RenderFrame(&frame.dc, &frame.screen, 100, 80);
    EXPECT_EQ(frame.At(50, 40), RGB(255, 255, 255));
    EXPECT_EQ(frame.At(51, 41), RGB(255, 255, 255));
    EXPECT_EQ(frame.At(52, 40), RGB(0, 0, 0));
    EXPECT_EQ(frame.At(49, 40), RGB(0, 0, 0));
    EXPECT_EQ(frame.At(0, 0), RGB(0, 0, 0));  // the grey background was blacked out
    EXPECT_EQ(scene.m_stars[7].m_nZ, 0);
    EXPECT_EQ(scene.m_nTextTop, 197);
}

TEST(CreditsScene, TextScrollsAndRestartsAfterItsLastLine)
{
    Frame frame;
    CCreditsScene scene;
    for (CCreditsStar& star : scene.m_stars)
        star = CCreditsStar{0, 512, 0};
    scene.m_lines.Add("WWWWWW");
    scene.m_nScrollSpeed = 4;
    scene.m_nTextTop = 30;
    scene.RenderFrame(&frame.dc, &frame.screen, 100, 80);
    EXPECT_EQ(scene.m_nTextTop, 26);
    int lit = 0, litInTopRows = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            if (frame.At(x, y) != RGB(0, 0, 0))
            {
                ++lit;
                litInTopRows += y < 30;
            }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(litInTopRows, 0);  // the line starts at row 30

    scene.m_nTextTop = 0;  // the last line's top is at row 0: not drawn, restart from the bottom
    scene.RenderFrame(&frame.dc, &frame.screen, 100, 80);
    EXPECT_EQ(scene.m_nTextTop, 80 - 4);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(frame.At(x, y), RGB(0, 0, 0));
}

// The widest line in the scene's font, in the frame's context.
int WidestLine(Frame& frame, CCreditsScene& scene)
{
    CSelectGuard keep(frame.dc, scene.m_font);
    int widest = 0;
    for (INT_PTR i = 0; i < scene.m_lines.GetSize(); ++i)
        widest = std::max(widest, static_cast<int>(frame.dc.GetTextExtent(scene.m_lines[i]).cx));
    return widest;
}

// Lines keep the 36-pixel cell while the widest fits the panel less its side margins; a wider
// line makes the font just small enough, also when it is added while the text runs.
TEST(CreditsScene, FontShrinksUntilTheWidestLineFits)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> lines;
        int width;
        bool shrinks;
    } const cases[] = {
        {"short lines", {"OK", "Hi"}, 100, false},
        {"one wide line", {"OK", "Portuguese translation: someone"}, 400, true},
        {"no lines", {}, 100, false},
    };
    for (const Case& c : cases)
    {
        Frame frame;
        CCreditsScene scene;
        for (const char* line : c.lines)
            scene.m_lines.Add(line);
        scene.RenderText(&frame.dc, &frame.screen, c.width, 80);
        EXPECT_EQ(scene.m_nFontHeight < CCreditsScene::kFontHeight, c.shrinks) << c.name;
        EXPECT_LE(WidestLine(frame, scene), c.width - 2 * CCreditsScene::kSideMargin) << c.name;
    }

    Frame frame;
    CCreditsScene scene;
    scene.m_lines.Add("OK");
    scene.RenderFrame(&frame.dc, &frame.screen, 100, 80);
    ASSERT_EQ(scene.m_nFontHeight, CCreditsScene::kFontHeight);
    scene.m_lines.Add("WWWWWW");
    scene.RenderFrame(&frame.dc, &frame.screen, 100, 80);
    const int fitted = scene.m_nFontHeight;
    EXPECT_LT(fitted, CCreditsScene::kFontHeight);
    EXPECT_LE(WidestLine(frame, scene), 100 - 2 * CCreditsScene::kSideMargin);
    // One pixel more and the line would not fit: the font is the largest that does.
    CCreditsScene larger;
    larger.m_font.DeleteObject();
    larger.m_font.CreateFont(fitted + 1, 0, 0, 0, 700, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0x20, "Tahoma");
    larger.m_lines.Add("WWWWWW");
    EXPECT_GT(WidestLine(frame, larger), 100 - 2 * CCreditsScene::kSideMargin);

    // The widest line at the full cell exactly as wide as the room keeps that cell, one pixel
    // less room takes a smaller one; a line too wide even for the least cell gets the least.
    CCreditsScene full;
    full.m_lines.Add("WWWWWW");
    const int room = WidestLine(frame, full) + 2 * CCreditsScene::kSideMargin;
    struct Edge
    {
        const char* name;
        int width;
        bool smaller;  // a cell below the full one
        int height;    // the cell, when not just smaller
    } const edges[] = {
        {"the room exactly", room, false, CCreditsScene::kFontHeight},
        {"one pixel less", room - 1, true, 0},
        {"far too narrow", 20, false, CCreditsScene::kMinFontHeight},
    };
    for (const Edge& e : edges)
    {
        CCreditsScene scene;
        scene.m_lines.Add("WWWWWW");
        scene.RenderText(&frame.dc, &frame.screen, e.width, 80);
        if (e.smaller)
            EXPECT_LT(scene.m_nFontHeight, CCreditsScene::kFontHeight) << e.name;
        else
            EXPECT_EQ(scene.m_nFontHeight, e.height) << e.name;
    }
}

TEST(CreditsScene, NoLinesNeverRestarts)
{
    Frame frame;
    CCreditsScene scene;
    scene.m_nTextTop = 2;
    scene.RenderFrame(&frame.dc, &frame.screen, 100, 80);
    scene.RenderFrame(&frame.dc, &frame.screen, 100, 80);
    EXPECT_EQ(scene.m_nTextTop, 2 - 6);
}
}  // namespace
