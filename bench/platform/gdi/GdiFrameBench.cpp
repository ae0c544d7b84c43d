// One sky frame through CDC: 11,000 stars (points and small discs, drawn as the sky panes draw
// them: SetPixelV and GdiSolidEllipse), 400 one-pixel lines and 50 short texts into a
// 1600 x 1000 memory bitmap, then the copy to a window-sized image. Beside it one line across
// the bitmap, with its ends on the edges or far outside.

#include <benchmark/benchmark.h>

#include "bench/FixedIterations.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench_platform_gdi";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QGuiApplication(argc, argv);
}

struct Star
{
    int x, y, size, colour;
};

struct Segment
{
    int x0, y0, x1, y1;
};

// A fixed pseudo-random scene (linear congruential, so every run draws the same frame).
struct Scene
{
    std::vector<Star> stars;
    std::vector<Segment> lines;
    std::vector<POINT> labels;

    Scene()
    {
        std::uint32_t seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
        };
        for (int i = 0; i < 11000; ++i)
            stars.push_back(Star{next(kWidth), next(kHeight), next(4), next(5)});  // size 0 = a point
        for (int i = 0; i < 400; ++i)
        {
            const int x = next(kWidth), y = next(kHeight);
            lines.push_back(Segment{x, y, x + next(200) - 100, y + next(200) - 100});
        }
        for (int i = 0; i < 50; ++i)
            labels.push_back(POINT{next(kWidth - 100), next(kHeight - 20)});
    }
};

// A memory context with a kWidth x kHeight bitmap compatible with the screen.
struct MemoryBitmap
{
    MemoryBitmap()
    {
        screen.Attach(GdiCreateScreenDC());
        memory.CreateCompatibleDC(&screen);
        bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
        oldBitmap = memory.SelectObject(&bitmap);
    }
    ~MemoryBitmap() { memory.SelectObject(oldBitmap); }

    CDC screen;
    CDC memory;
    CBitmap bitmap;
    CBitmap* oldBitmap = nullptr;
};

// Parts of the frame, selected by the benchmark's argument (bit 0 stars, bit 1 lines, bit 2
// texts); the clear and the copy always run.
void BM_SkyFrame(benchmark::State& state)
{
    const long parts = state.range(0);
    EnsureApplication();
    static const Scene scene;
    static const std::array<COLORREF, 5> colours = {RGB(255, 255, 255), RGB(255, 220, 180), RGB(180, 200, 255),
                                                    RGB(255, 180, 150), RGB(255, 255, 200)};
    MemoryBitmap target;
    CDC& memory = target.memory;

    QImage window(kWidth, kHeight, QImage::Format_RGB32);
    CDC windowDC;
    windowDC.Attach(GdiCreateImageDC(&window));

    CPen linePen(PS_SOLID, 1, RGB(0, 128, 255));
    CFont font;
    font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    CPen* oldPen = memory.SelectObject(&linePen);
    CFont* oldFont = memory.SelectObject(&font);

    for (auto _ : state)
    {
        memory.FillSolidRect(0, 0, kWidth, kHeight, RGB(0, 0, 0));
        for (const Star& star : scene.stars)
        {
            if (!(parts & 1))
                break;
            const COLORREF colour = colours[static_cast<std::size_t>(star.colour)];
            if (star.size == 0)
            {
                memory.SetPixelV(star.x, star.y, colour);
                continue;
            }
            const int s = star.size;
            GdiSolidEllipse(memory.m_hDC, star.x - s, star.y - s, star.x + s, star.y + s, colour);
        }
        for (const Segment& line : scene.lines)
        {
            if (!(parts & 2))
                break;
            memory.MoveTo(line.x0, line.y0);
            memory.LineTo(line.x1, line.y1);
        }
        memory.SetBkMode(TRANSPARENT);
        memory.SetTextColor(RGB(200, 200, 200));
        char text[32];
        for (std::size_t i = 0; i < scene.labels.size() && (parts & 4); ++i)
        {
            std::snprintf(text, sizeof text, "Star %zu", i);
            memory.TextOut(scene.labels[i].x, scene.labels[i].y, text, -1);
        }
        windowDC.BitBlt(0, 0, kWidth, kHeight, &memory, 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(window.constBits());
    }
    memory.SelectObject(oldPen);
    memory.SelectObject(oldFont);
}
// 7: the whole frame; 0: only the clear and the copy; 1, 2, 4: one layer each.
BENCHMARK(BM_SkyFrame)
    ->Arg(7)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true)
    ->Apply(FixedIterationsFromEnvironment);

// One dashed line down the bitmap, slightly slanted: 0 from its top row to its bottom row, 1 from
// 10^8 pixels above it to 10^8 below (the visible part is as long).
void BM_LineAcross(benchmark::State& state)
{
    const int reach = state.range(0) == 0 ? 0 : 100000000;
    EnsureApplication();
    MemoryBitmap target;
    CDC& memory = target.memory;
    CPen pen(PS_DASH, 1, RGB(0, 128, 255));
    CPen* oldPen = memory.SelectObject(&pen);
    for (auto _ : state)
    {
        memory.MoveTo(kWidth / 2 - 5, -reach);
        memory.LineTo(kWidth / 2 + 5, kHeight + reach);
    }
    memory.SelectObject(oldPen);
}
BENCHMARK(BM_LineAcross)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Apply(FixedIterationsFromEnvironment);

}  // namespace
