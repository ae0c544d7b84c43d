/*
 * Turns drawing calls into row spans and writes them through a Sink. Line builds a LineSteps, asks
 * which steps fall in the sink's ClipBox, walks only those, keeps the pen style's phase and merges
 * neighbouring pixels of one row into spans. PolygonSpansTo scans rows at pixel centres, and
 * EllipseRows computes and caches per-size row tables. DirectSink clips each span against its
 * rectangles and applies the ROP2 per pixel, while PainterSink puts the ROP2 into the painter's
 * composition mode once and fills one-pixel-high rectangles.
 */
#include "platform/gdi/Raster.h"

#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace gdi {

// Only a reference to `clip` is kept, so the vector must outlive the sink. With exactly one
// rectangle, m_bounds is set and Span takes its single-rectangle path; otherwise m_bounds stays a
// null QRect, every rectangle is tried, and an empty clip writes nothing.
DirectSink::DirectSink(std::uint32_t* bits, qsizetype stride, const std::vector<QRect>& clip, const QRect& clipBox,
                       int rop2, bool mono)
    : m_bits(bits), m_stride(stride), m_clip(clip), m_box(clipBox), m_rop2(rop2), m_mono(mono)
{
    if (clip.size() == 1)
        m_bounds = clip.front();
}

// R2_COPYPEN only stores the colour and R2_NOP leaves the row alone, so both skip the per-pixel
// Rop2. Every other mode reads and combines each destination pixel, then, on a monochrome surface,
// maps the result back to black or white, because the destination's bits enter it.
void DirectSink::Fill(std::uint32_t* row, int x0, int x1, std::uint32_t rgb) const
{
    if (m_rop2 == R2_COPYPEN)
    {
        const std::uint32_t value = 0xff000000u | rgb;
        std::fill(row + x0, row + x1, value);
        return;
    }
    if (m_rop2 == R2_NOP)
        return;
    for (int x = x0; x < x1; ++x)
    {
        std::uint32_t value = Rop2(m_rop2, rgb, row[x]);
        if (m_mono)
            value = ToMono(value);
        row[x] = 0xff000000u | value;
    }
}

// QRect::right() and bottom() are inclusive, hence the +1 that makes x1 exclusive: with a clip of
// columns 0 to 99, the span [90, 120) becomes [90, 100). When clamping leaves x1 <= x0, the
// short-run loop below runs zero times.
void DirectSink::Span(int y, int x0, int x1, std::uint32_t rgb)
{
    if (m_mono)
        rgb = ToMono(rgb);
    if (!m_bounds.isNull())
    {
        if (y < m_bounds.top() || y > m_bounds.bottom())
            return;
        x0 = std::max(x0, m_bounds.left());
        x1 = std::min(x1, m_bounds.right() + 1);
        if (x1 - x0 <= 8 && m_rop2 == R2_COPYPEN)
        {
            // Short copy-pen runs (points, small discs) without the call.
            std::uint32_t* row = m_bits + y * m_stride;
            for (int x = x0; x < x1; ++x)
                row[x] = 0xff000000u | rgb;
        }
        else if (x0 < x1)
            Fill(m_bits + y * m_stride, x0, x1, rgb);
        return;
    }
    for (const QRect& r : m_clip)
    {
        if (y < r.top() || y > r.bottom())
            continue;
        const int a = std::max(x0, r.left());
        const int b = std::min(x1, r.right() + 1);
        if (a < b)
            Fill(m_bits + y * m_stride, a, b, rgb);
    }
}

// Only ROP2 modes that read the destination get a QPainter raster operation. R2_BLACK, R2_WHITE,
// R2_NOTCOPYPEN, R2_COPYPEN and unlisted values keep CompositionMode_Source and have their colour
// fixed in Span; R2_NOP is dropped there.
PainterSink::PainterSink(QPainter& painter, int rop2, bool mono, const QRect& clipBox)
    : m_painter(painter), m_clipBox(clipBox), m_rop2(rop2), m_mono(mono)
{
    QPainter::CompositionMode mode = QPainter::CompositionMode_Source;
    switch (rop2)
    {
    case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; break;
    case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; break;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
    default: break;
    }
    m_painter.setCompositionMode(mode);
}

// Leaves the painter in SourceOver, not whatever mode it had before the sink was made.
PainterSink::~PainterSink()
{
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The three modes that ignore the destination become a plain colour here, written by the Source
// mode: R2_NOTCOPYPEN of 0x00FF0000 gives 0x0000FFFF.
void PainterSink::Span(int y, int x0, int x1, std::uint32_t rgb)
{
    if (x0 >= x1 || m_rop2 == R2_NOP)
        return;
    if (m_mono)
        rgb = ToMono(rgb);
    switch (m_rop2)
    {
    case R2_BLACK: rgb = 0; break;
    case R2_WHITE: rgb = 0x00ffffffu; break;
    case R2_NOTCOPYPEN: rgb = ~rgb & 0x00ffffffu; break;
    default: break;
    }
    m_painter.fillRect(QRect(x0, y, x1 - x0, 1), QColor::fromRgb(0xff000000u | rgb));
}

// Run lengths are pixels, alternating drawn and gap and starting drawn; PS_DASH repeats every 24
// pixels, and any other style leaves runs empty.
LineStyle CosmeticStyle(unsigned penStyle, bool opaqueBackground, std::uint32_t bkRgb)
{
    LineStyle style;
    switch (penStyle)
    {
    case PS_DASH: style.runs = {18, 6}; break;
    case PS_DOT: style.runs = {3, 3}; break;
    case PS_DASHDOT: style.runs = {9, 6, 3, 6}; break;
    case PS_DASHDOTDOT: style.runs = {9, 3, 3, 3, 3, 3}; break;
    default: break;
    }
    style.opaqueGaps = opaqueBackground;
    style.gapRgb = bkRgb;
    return style;
}

namespace {

// Products of two spans of the int range need more than 64 bits.
__extension__ using WideInt = __int128;

// ceil(n / d) for n >= 0 and d > 0.
WideInt CeilDiv(WideInt n, WideInt d)
{
    return (n + d - 1) / d;
}

// The distances [lo, hi] from `start`, counted in the direction `sign`, that reach [boxLo, boxHi].
std::pair<long long, long long> StepsWithin(long long start, int sign, long long boxLo, long long boxHi)
{
    // With sign +1 the box lies boxLo - start to boxHi - start steps ahead; with -1 the order
    // flips, so start 10 with box [2, 5] gives {5, 8}. StepsIn clamps results that are negative or
    // past the end.
    return sign > 0 ? std::pair{boxLo - start, boxHi - start} : std::pair{start - boxHi, start - boxLo};
}

}  // namespace

// The spans are computed in long long, so a line from INT_MIN to INT_MAX does not overflow. Ties
// go to x (dx >= dy). A zero-length line has zero steps, or one with includeEnd.
LineSteps::LineSteps(int x0, int y0, int x1, int y1, bool includeEnd)
    : m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1), m_sx(x1 >= x0 ? 1 : -1), m_sy(y1 >= y0 ? 1 : -1)
{
    const long long dx = x1 >= x0 ? static_cast<long long>(x1) - x0 : static_cast<long long>(x0) - x1;
    const long long dy = y1 >= y0 ? static_cast<long long>(y1) - y0 : static_cast<long long>(y0) - y1;
    m_xMajor = dx >= dy;
    m_major = m_xMajor ? dx : dy;
    m_minor = m_xMajor ? dy : dx;
    m_count = m_major + (includeEnd ? 1 : 0);
}

// Evaluates floor((major + 2 i minor) / (2 major)) directly in 128-bit arithmetic, with the
// remainder Walk adds 2 minor to. For major 4, minor 1, i = 2: numerator 8, twice 8, so offset 1
// and remainder 0, matching a walk from step 0 (remainder 4, 6, then 8, which carries). Step 0 and
// major 0 skip the division.
void LineSteps::OffsetAt(long long i, long long& offset, long long& remainder) const
{
    if (i == 0 || m_major == 0)
    {
        offset = 0;
        remainder = m_major;
        return;
    }
    const WideInt twice = 2 * static_cast<WideInt>(m_major);
    const WideInt numerator = static_cast<WideInt>(m_major) + 2 * static_cast<WideInt>(i) * m_minor;
    offset = static_cast<long long>(numerator / twice);
    remainder = static_cast<long long>(numerator % twice);
}

std::pair<long long, long long> LineSteps::StepsIn(const QRect& box) const
{
    if (box.isEmpty() || m_count == 0)
        return {0, 0};
    if (box.contains(m_x0, m_y0) && box.contains(m_x1, m_y1))
        return {0, m_count};  // every pixel lies between the two ends
    const int majorStart = m_xMajor ? m_x0 : m_y0;
    const int minorStart = m_xMajor ? m_y0 : m_x0;
    const int majorSign = m_xMajor ? m_sx : m_sy;
    const int minorSign = m_xMajor ? m_sy : m_sx;
    const auto [majorLo, majorHi] = m_xMajor ? std::pair{box.left(), box.right()} : std::pair{box.top(), box.bottom()};
    const auto [minorLo, minorHi] = m_xMajor ? std::pair{box.top(), box.bottom()} : std::pair{box.left(), box.right()};

    // Along the longer axis the step is the distance from the start.
    auto [first, last] = StepsWithin(majorStart, majorSign, majorLo, majorHi);
    first = std::max(first, 0LL);
    last = std::min(last, m_count - 1);

    // Along the shorter one the offset q(i) never falls as i grows and never exceeds minor.
    auto [offsetLo, offsetHi] = StepsWithin(minorStart, minorSign, minorLo, minorHi);
    offsetLo = std::max(offsetLo, 0LL);
    offsetHi = std::min(offsetHi, m_minor);
    if (offsetLo > offsetHi)
        return {0, 0};
    if (m_minor > 0)
    {
        // q(i) >= k from i = ceil((2k - 1) major / (2 minor)) on; q(i) <= k up to
        // i = ceil((2k + 1) major / (2 minor)) - 1.
        const WideInt twiceMinor = 2 * static_cast<WideInt>(m_minor);
        // For major 4, minor 1, offsetLo 1 gives ceil(4 / 2) = 2, the step where the offset first
        // reaches 1. Likewise offsetHi 0 gives last ceil(4 / 2) - 1 = 1.
        if (offsetLo > 0)
            first = std::max(
                first, static_cast<long long>(CeilDiv((2 * static_cast<WideInt>(offsetLo) - 1) * m_major, twiceMinor)));
        const WideInt beyond = CeilDiv((2 * static_cast<WideInt>(offsetHi) + 1) * m_major, twiceMinor) - 1;
        if (beyond < last)
            last = static_cast<long long>(beyond);
    }
    return first <= last ? std::pair{first, last + 1} : std::pair{0LL, 0LL};
}

void Line(Sink& sink, int x0, int y0, int x1, int y1, std::uint32_t rgb, const LineStyle& style, bool includeEnd)
{
    const LineSteps steps(x0, y0, x1, y1, includeEnd);
    const auto [first, end] = steps.StepsIn(sink.ClipBox());
    if (first >= end)
        return;
    // Style position at the first visible step, as if every step before it had been drawn.
    std::size_t run = 0;
    int left = 0;
    if (!style.runs.empty())
    {
        // Reduces first modulo the style's period and finds its run. For PS_DASH (18, 6) and first
        // = 20, the 18-pixel dash is passed, run becomes 1, a gap, and left is 6 - 2 = 4.
        long long period = 0;
        for (const int length : style.runs)
            period += length;
        long long into = period > 0 ? first % period : 0;
        while (into >= style.runs[run])
            into -= style.runs[run++];
        left = style.runs[run] - static_cast<int>(into);
    }
    // Advances the style by one pixel per call; odd runs are gaps, drawn in gapRgb only with
    // opaqueGaps and otherwise skipped.
    auto colourAt = [&](bool& draw) -> std::uint32_t {
        if (style.runs.empty())
        {
            draw = true;
            return rgb;
        }
        const bool on = (run % 2) == 0;
        draw = on || style.opaqueGaps;
        const std::uint32_t c = on ? rgb : style.gapRgb;
        if (--left == 0)
        {
            run = (run + 1) % style.runs.size();
            left = style.runs[run];
        }
        return c;
    };
    // Neighbouring pixels of one row and one colour go out as one span.
    bool haveRun = false;
    bool runDraw = false;
    int runY = 0;
    int runStart = 0;
    int runLast = 0;
    std::uint32_t runColour = 0;
    // The walk may run right to left, so the span goes from the smaller x to the larger x plus
    // one. Skipped gap runs are tracked like drawn ones but never sent.
    auto flush = [&] {
        if (haveRun && runDraw)
            sink.Span(runY, std::min(runStart, runLast), std::max(runStart, runLast) + 1, runColour);
    };
    steps.Walk(first, end, [&](int x, int y) {
        bool draw;
        const std::uint32_t c = colourAt(draw);
        if (haveRun && y == runY && c == runColour && draw == runDraw)
        {
            runLast = x;
            return;
        }
        flush();
        haveRun = true;
        runStart = runLast = x;
        runY = y;
        runColour = c;
        runDraw = draw;
    });
    flush();
}

namespace {

std::vector<EllipseRow> ComputeEllipse(int width, int height)
{
    std::vector<EllipseRow> rows(static_cast<std::size_t>(std::max(height, 0)));
    if (width <= 0 || height <= 0)
        return rows;
    // Pixel centres inside the ellipse inscribed in the box.
    const double a = width / 2.0;
    const double b = height / 2.0;
    for (int j = 0; j < height; ++j)
    {
        // For a 4 x 4 box, row 0 has v = -0.75 and half about 1.32, giving columns [1, 3); row 1
        // has v = -0.25 and half about 1.94, giving [0, 4). The 1e-9 slack keeps centres on the
        // outline inside.
        const double v = (j + 0.5 - b) / b;
        const double half = a * std::sqrt(std::max(0.0, 1.0 - v * v));
        // Columns i with |i + 0.5 - a| <= half.
        int x0 = static_cast<int>(std::ceil(a - half - 0.5 - 1e-9));
        int x1 = static_cast<int>(std::floor(a + half - 0.5 + 1e-9)) + 1;
        x0 = std::clamp(x0, 0, width);
        x1 = std::clamp(x1, x0, width);
        if (x0 == x1)
        {
            // Never leave a row of the box empty: keep the middle pixel(s).
            x0 = (width - 1) / 2;
            x1 = width / 2 + 1;
        }
        rows[static_cast<std::size_t>(j)] = EllipseRow{x0, x1, 0, 0};
    }
    for (int j = 0; j < height; ++j)
    {
        EllipseRow& row = rows[static_cast<std::size_t>(j)];
        if (j == 0 || j == height - 1)
        {
            row.i0 = row.i1 = row.x0;
            continue;
        }
        const EllipseRow& above = rows[static_cast<std::size_t>(j - 1)];
        const EllipseRow& below = rows[static_cast<std::size_t>(j + 1)];
        // A pixel is inner if it lies one pixel in from its own row's ends and within the rows
        // above and below; in the 4 x 4 box, row 1 gets max(1, 1, 0) = 1 to min(3, 3, 4) = 3.
        row.i0 = std::max({row.x0 + 1, above.x0, below.x0});
        row.i1 = std::min({row.x1 - 1, above.x1, below.x1});
        if (row.i1 < row.i0)
            row.i1 = row.i0;
    }
    return rows;
}

}  // namespace

// Sizes 1 to 64 on both axes are computed once and kept for the program's life, so their
// references stay valid. Other sizes, zero and negative included, go to the map, which is emptied
// once it holds more than 256 entries; that destroys the vectors, so a reference from it lasts
// only until a later call clears it.
const std::vector<EllipseRow>& EllipseRows(int width, int height)
{
    constexpr int kCached = 64;
    if (width > 0 && height > 0 && width <= kCached && height <= kCached)
    {
        static std::unique_ptr<std::vector<EllipseRow>> cache[kCached][kCached];
        auto& slot = cache[width - 1][height - 1];
        if (!slot)
            slot = std::make_unique<std::vector<EllipseRow>>(ComputeEllipse(width, height));
        return *slot;
    }
    static std::map<std::pair<int, int>, std::vector<EllipseRow>> large;
    if (large.size() > 256)
        large.clear();
    auto [it, added] = large.try_emplace({width, height});
    if (added)
        it->second = ComputeEllipse(width, height);
    return it->second;
}

// Appends to `out` without clearing it; fewer than three points give nothing. Rows top to bottom -
// 1 are sampled at y + 0.5, so the last row of the bounds is never filled.
void PolygonSpansTo(const std::vector<QPoint>& points, bool winding,
                    std::vector<std::pair<int, std::pair<int, int>>>& out)
{
    const std::size_t n = points.size();
    if (n < 3)
        return;
    int top = points[0].y(), bottom = points[0].y();
    for (const QPoint& p : points)
    {
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    struct Crossing
    {
        double x;
        int dir;
    };
    std::vector<Crossing> crossings;
    for (int y = top; y < bottom; ++y)
    {
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i)
        {
            const QPoint& a = points[i];
            const QPoint& b = points[(i + 1) % n];
            if (a.y() == b.y())
                continue;
            const bool down = b.y() > a.y();
            const double ya = a.y(), yb = b.y();
            if ((down && (cy < ya || cy >= yb)) || (!down && (cy < yb || cy >= ya)))
                continue;
            const double x = a.x() + (cy - ya) * (b.x() - a.x()) / (yb - ya);
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int wind = 0;
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k)
        {
            wind += winding ? crossings[k].dir : 1;
            const bool inside = winding ? wind != 0 : (wind % 2) != 0;
            if (!inside)
                continue;
            // Pixel centres in [x_k, x_k+1).
            const int x0 = static_cast<int>(std::ceil(crossings[k].x - 0.5));
            const int x1 = static_cast<int>(std::ceil(crossings[k + 1].x - 0.5));
            if (x0 < x1)
                out.push_back({y, {x0, x1}});
        }
    }
}

void PolygonSpans(Sink& sink, const std::vector<QPoint>& points, bool winding, std::uint32_t rgb)
{
    std::vector<std::pair<int, std::pair<int, int>>> spans;
    PolygonSpansTo(points, winding, spans);
    for (const auto& [y, range] : spans)
        sink.Span(y, range.first, range.second, rgb);
}

}  // namespace gdi
