#pragma once
// Pixel rules: where lines, rectangles, ellipses and polygons put their pixels, as runs of one
// row ("spans"), and the sinks that write those runs: straight into a 32-bit image, or through
// QPainter. Both sinks get the same spans, so both paths give the same pixels.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <utility>
#include <vector>

namespace gdi {

// Binary raster operation (R2_*) of pen/brush colour p on destination d, on the low 24 bits.
inline std::uint32_t Rop2(int rop, std::uint32_t p, std::uint32_t d)
{
    const unsigned code = static_cast<unsigned>(rop - 1) & 15u;
    std::uint32_t r = 0;
    if (code & 1u)
        r |= ~p & ~d;
    if (code & 2u)
        r |= ~p & d;
    if (code & 4u)
        r |= p & ~d;
    if (code & 8u)
        r |= p & d;
    return r & 0x00ffffffu;
}

// Ternary raster operation (the code byte of a ROP) of pattern p, source s and destination d.
inline std::uint32_t Rop3(unsigned code, std::uint32_t p, std::uint32_t s, std::uint32_t d)
{
    std::uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i)
    {
        if (!(code & (1u << i)))
            continue;
        const std::uint32_t pm = (i & 4u) ? p : ~p;
        const std::uint32_t sm = (i & 2u) ? s : ~s;
        const std::uint32_t dm = (i & 1u) ? d : ~d;
        r |= pm & sm & dm;
    }
    return r & 0x00ffffffu;
}

class Sink
{
public:
    virtual ~Sink() = default;
    // Pixels [x0, x1) of row y in `rgb` (0x00RRGGBB), through the sink's ROP2; clipped inside.
    virtual void Span(int y, int x0, int x1, std::uint32_t rgb) = 0;
    // The smallest box holding every pixel the sink may write (null when there is none).
    virtual QRect ClipBox() const = 0;
};

// Writes into a 32-bit image (RGB32, ARGB32 or ARGB32_Premultiplied; alpha set opaque).
class DirectSink final : public Sink
{
public:
    // `bits` is the first pixel of row 0 and `stride` the row length in pixels.
    // `clipBox` is the bounding box of the rectangles of `clip`.
    DirectSink(std::uint32_t* bits, qsizetype stride, const std::vector<QRect>& clip, const QRect& clipBox, int rop2,
               bool mono);
    void Span(int y, int x0, int x1, std::uint32_t rgb) override;
    QRect ClipBox() const override { return m_box; }

private:
    void Fill(std::uint32_t* row, int x0, int x1, std::uint32_t rgb) const;
    std::uint32_t* m_bits;
    qsizetype m_stride;  // in pixels
    const std::vector<QRect>& m_clip;
    QRect m_bounds;  // the clip when it is one rectangle
    QRect m_box;     // the clip's bounding box
    int m_rop2;
    bool m_mono;
};

// Draws the same spans with QPainter::fillRect (the painter's clip already set; `clipBox` is
// its bounding box).
class PainterSink final : public Sink
{
public:
    PainterSink(QPainter& painter, int rop2, bool mono, const QRect& clipBox);
    ~PainterSink() override;
    void Span(int y, int x0, int x1, std::uint32_t rgb) override;
    QRect ClipBox() const override { return m_clipBox; }

private:
    QPainter& m_painter;
    QRect m_clipBox;
    int m_rop2;
    bool m_mono;
};

// Monochrome surfaces keep black and white only.
inline std::uint32_t ToMono(std::uint32_t rgb)
{
    const int grey = (11 * ((rgb >> 16) & 0xff) + 16 * ((rgb >> 8) & 0xff) + 5 * (rgb & 0xff)) / 32;
    return grey >= 128 ? 0x00ffffffu : 0u;
}

// A styled pen: on/off run lengths (empty = solid).
struct LineStyle
{
    std::vector<int> runs;
    bool opaqueGaps = false;
    std::uint32_t gapRgb = 0;
};
LineStyle CosmeticStyle(unsigned penStyle, bool opaqueBackground, std::uint32_t bkRgb);

// The pixels of the one-pixel line from (x0, y0) toward (x1, y1), as numbered steps: step i
// lies i pixels from the start along the longer axis and floor((2 i minor + major) / (2 major))
// pixels along the shorter one (major and minor the two axes' spans), the other coordinate
// rounded half away from the start's. The steps run from 0 to major - 1, leaving out (x1, y1),
// or to major with `includeEnd`.
class LineSteps
{
public:
    LineSteps(int x0, int y0, int x1, int y1, bool includeEnd);

    long long Count() const { return m_count; }
    // The steps [first, end) whose pixels lie inside `box`: the pixels of a line run one way
    // along each axis, so those inside a box are one unbroken run. first >= end when none is.
    std::pair<long long, long long> StepsIn(const QRect& box) const;
    // Calls plot(x, y) for each pixel of the steps [first, end), in order.
    template <typename Plot>
    void Walk(long long first, long long end, Plot&& plot) const;

private:
    // The offset along the shorter axis at step i and the remainder that carries it on.
    void OffsetAt(long long i, long long& offset, long long& remainder) const;

    int m_x0, m_y0;
    int m_x1, m_y1;
    int m_sx, m_sy;  // +1 or -1
    bool m_xMajor;
    long long m_major, m_minor;  // pixels
    long long m_count;
};

template <typename Plot>
void LineSteps::Walk(long long first, long long end, Plot&& plot) const
{
    if (first >= end)
        return;
    long long offset = 0;
    long long remainder = 0;
    OffsetAt(first, offset, remainder);
    for (long long i = first; i < end; ++i)
    {
        if (i > first)
        {
            remainder += 2 * m_minor;
            if (remainder >= 2 * m_major)
            {
                remainder -= 2 * m_major;
                ++offset;
            }
        }
        // Every step's pixel lies between the two ends, so it fits an int.
        if (m_xMajor)
            plot(static_cast<int>(m_x0 + i * m_sx), static_cast<int>(m_y0 + m_sy * offset));
        else
            plot(static_cast<int>(m_x0 + m_sx * offset), static_cast<int>(m_y0 + i * m_sy));
    }
}

// Calls plot(x, y) for each pixel of the one-pixel line from (x0, y0) toward (x1, y1) (see
// LineSteps), leaving out (x1, y1) unless `includeEnd`.
template <typename Plot>
void ForEachLinePixel(int x0, int y0, int x1, int y1, bool includeEnd, Plot&& plot)
{
    const LineSteps steps(x0, y0, x1, y1, includeEnd);
    steps.Walk(0, steps.Count(), plot);
}

// A one-pixel line from (x0, y0) toward (x1, y1), leaving out (x1, y1). With `includeEnd` the
// end pixel is drawn as well. Only the steps inside the sink's clip box are walked, so a line
// costs what its visible part costs; a styled pen keeps the phase it has from the true start.
void Line(Sink& sink, int x0, int y0, int x1, int y1, std::uint32_t rgb, const LineStyle& style,
          bool includeEnd = false);

// Row spans of the ellipse that fills the pixel box [left, right) x [top, bottom).
struct EllipseRow
{
    int x0, x1;  // filled pixels [x0, x1), relative to the box's left edge
    int i0, i1;  // inner pixels (all four neighbours inside), relative; i0 >= i1 when none
};
const std::vector<EllipseRow>& EllipseRows(int width, int height);

// Fill spans of a polygon by pixel centres (even-odd or winding), leaving out the right and
// bottom edges the way rectangles do.
void PolygonSpans(Sink& sink, const std::vector<QPoint>& points, bool winding, std::uint32_t rgb);
// As PolygonSpans, handing out the spans (row, [x0, x1)) instead.
void PolygonSpansTo(const std::vector<QPoint>& points, bool winding,
                    std::vector<std::pair<int, std::pair<int, int>>>& out);

}  // namespace gdi
