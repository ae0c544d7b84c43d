#include "platform/gdi/Raster.h"

#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace gdi {

DirectSink::DirectSink(std::uint32_t* bits, qsizetype stride, const std::vector<QRect>& clip, int rop2, bool mono)
    : m_bits(bits), m_stride(stride), m_clip(clip), m_rop2(rop2), m_mono(mono)
{
    if (clip.size() == 1)
        m_bounds = clip.front();
}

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

PainterSink::PainterSink(QPainter& painter, int rop2, bool mono) : m_painter(painter), m_rop2(rop2), m_mono(mono)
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

PainterSink::~PainterSink()
{
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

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

void Line(Sink& sink, int x0, int y0, int x1, int y1, std::uint32_t rgb, const LineStyle& style, bool includeEnd)
{
    // Style position.
    std::size_t run = 0;
    int left = style.runs.empty() ? 0 : style.runs[0];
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
    auto flush = [&] {
        if (haveRun && runDraw)
            sink.Span(runY, std::min(runStart, runLast), std::max(runStart, runLast) + 1, runColour);
    };
    ForEachLinePixel(x0, y0, x1, y1, includeEnd, [&](int x, int y) {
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
        row.i0 = std::max({row.x0 + 1, above.x0, below.x0});
        row.i1 = std::min({row.x1 - 1, above.x1, below.x1});
        if (row.i1 < row.i0)
            row.i1 = row.i0;
    }
    return rows;
}

}  // namespace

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
