// Lines, shapes, fills and pixels.

#include <QPainterPath>

#include <cmath>
#include <utility>

#include "platform/gdi/DcInternal.h"

namespace gdi {

namespace {

// ---- Pens and brushes ----

bool NullPen(const HPEN__& pen)
{
    return pen.style == PS_NULL;
}

bool WidePen(const HPEN__& pen)
{
    // A null pen never counts as wide, whatever its width, so callers test NullPen first and then
    // send only wide visible pens to QPainter.
    return pen.width > 1 && pen.style != PS_NULL;
}

LineStyle StyleOf(const HDC__& dc, const HPEN__& pen)
{
    // Only one-pixel pens keep their dash style, together with the background mode and colour.
    // Wider pens get the default style, which matches QtPen drawing every pen wider than one pixel
    // as solid.
    if (pen.width > 1)
        return LineStyle{};
    return CosmeticStyle(pen.style, dc.state.bkMode == OPAQUE, Rgb(dc.state.bkColour));
}

bool HatchBit(int hatch, int x, int y)
{
    // Coordinates are reduced modulo 8 by masking with 7, which also folds negative values onto
    // the same 8-pixel tile: x = -1 gives 7. A forward diagonal is set where x - y is a multiple
    // of 8, as at (3, 3). A backward diagonal is set where x + y is, as at (5, 3).
    const int h = y & 7, v = x & 7;
    const bool horizontal = h == 0;
    const bool vertical = v == 0;
    const bool forward = ((x - y) & 7) == 0;
    const bool backward = ((x + y) & 7) == 0;
    switch (hatch)
    {
    case HS_HORIZONTAL: return horizontal;
    case HS_VERTICAL: return vertical;
    case HS_FDIAGONAL: return forward;
    case HS_BDIAGONAL: return backward;
    case HS_CROSS: return horizontal || vertical;
    case HS_DIAGCROSS: return forward || backward;
    // A hatch index outside the six known ones sets no pixel.
    default: return false;
    }
}

// Fills [x0, x1) of row y with the brush.
void BrushSpan(Sink& sink, const HDC__& dc, const HBRUSH__& brush, int y, int x0, int x1)
{
    // An empty or reversed span, or a null brush, writes nothing.
    if (x0 >= x1 || brush.style == BS_NULL)
        return;
    // Every style other than hatched is written as one run of the brush colour.
    if (brush.style != BS_HATCHED)
    {
        sink.Span(y, x0, x1, Rgb(brush.colour));
        return;
    }
    const bool opaque = dc.state.bkMode == OPAQUE;
    const QPoint org = dc.state.brushOrg;
    // Hatch bits are taken relative to the brush origin, so the pattern lines up across separate
    // calls. A pixel off the hatch gets the background colour only in OPAQUE mode; otherwise it is
    // left as it was.
    for (int x = x0; x < x1; ++x)
    {
        if (HatchBit(brush.hatch, x - org.x(), y - org.y()))
            sink.Span(y, x, x + 1, Rgb(brush.colour));
        else if (opaque)
            sink.Span(y, x, x + 1, Rgb(dc.state.bkColour));
    }
}

QPen QtPen(const HPEN__& pen, bool mono)
{
    if (NullPen(pen))
        return QPen(Qt::NoPen);
    // In a monochrome operation the colour is reduced through ToMono before it reaches Qt.
    std::uint32_t rgb = Rgb(pen.colour);
    if (mono)
        rgb = ToMono(rgb);
    // The 0xff000000 mask sets full alpha over the 24-bit colour.
    QPen qpen(QColor::fromRgb(0xff000000u | rgb));
    // A width of 0 is Qt's cosmetic one-pixel pen. Thin pens get flat caps, and wide pens get
    // round caps and joins.
    qpen.setWidth(pen.width <= 1 ? 0 : pen.width);
    qpen.setCapStyle(pen.width <= 1 ? Qt::FlatCap : Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
    // Dash styles apply only to pens of width one or less, so a wider pen is switched to PS_SOLID.
    // Styles not listed, such as PS_INSIDEFRAME, keep the solid line the pen was built with.
    switch (pen.width <= 1 ? pen.style : PS_SOLID)
    {
    case PS_DASH: qpen.setStyle(Qt::DashLine); break;
    case PS_DOT: qpen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: qpen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: qpen.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    return qpen;
}

QBrush QtBrush(const HDC__& dc, const HBRUSH__& brush, bool mono)
{
    if (brush.style == BS_NULL)
        return QBrush(Qt::NoBrush);
    std::uint32_t rgb = Rgb(brush.colour);
    if (mono)
        rgb = ToMono(rgb);
    if (brush.style != BS_HATCHED)
        return QBrush(QColor::fromRgb(0xff000000u | rgb));
    // The table follows the HS_ order. The clamp keeps any out-of-range hatch index inside it, so
    // a value of 9 uses the last pattern.
    static const Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                            Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    (void)dc;
    return QBrush(QColor::fromRgb(0xff000000u | rgb), styles[std::clamp(brush.hatch, 0, 5)]);
}

// A wide pen's stroke of a path in device pixel centres.
void StrokeWide(Op& op, const HPEN__& pen, const QPainterPath& path)
{
    // The brush is cleared so only the outline is stroked. Callers pass paths already shifted by
    // half a pixel onto pixel centres.
    QPainter& painter = op.Painter();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QtPen(pen, op.Mono()));
    painter.drawPath(path);
}

}  // namespace

// Gives the colour the brush would give at one device pixel. For a hatched brush, pixels off the
// hatch give the background colour whatever the background mode.
std::uint32_t PatternAt(const HDC__& dc, const HBRUSH__& brush, int x, int y)
{
    // A null brush answers white.
    if (brush.style == BS_NULL)
        return 0x00ffffffu;
    if (brush.style == BS_HATCHED)
    {
        const QPoint org = dc.state.brushOrg;
        return HatchBit(brush.hatch, x - org.x(), y - org.y()) ? Rgb(brush.colour) : Rgb(dc.state.bkColour);
    }
    return Rgb(brush.colour);
}

void FillBox(HDC__& dc, Op& op, const Box& box, const HBRUSH__& brush, int rop2)
{
    // The box is half-open, [left, right) by [top, bottom), so an empty or inverted box draws
    // nothing.
    if (box.left >= box.right || box.top >= box.bottom || brush.style == BS_NULL)
        return;
    if (op.Vector())
    {
        // Vector output fills through QPainter, and rop2 plays no part there.
        op.Painter().fillRect(QRect(box.left, box.top, box.Width(), box.Height()), QtBrush(dc, brush, false));
        return;
    }
    // Raster output takes the sink for the raster operation and fills one row at a time.
    Sink& sink = op.SinkFor(rop2);
    for (int y = box.top; y < box.bottom; ++y)
        BrushSpan(sink, dc, brush, y, box.left, box.right);
}

}  // namespace gdi

using namespace gdi;

// ---- Lines and shapes ----

namespace {

// A line of a solid one-pixel pen wholly inside a single-rectangle clip of a 32-bit surface,
// written pixel by pixel: the pixels Line gives. Answers false (nothing drawn) for any other case.
bool SolidLineDirect(HDC__& dc, QPoint from, QPoint to)
{
    const HPEN__& pen = PenOf(dc);
    // Only copy-mode, one-pixel, solid or inside-frame pens qualify. Any other pen needs the
    // styled Line through a sink.
    if (dc.state.rop2 != R2_COPYPEN || pen.width > 1 || (pen.style != PS_SOLID && pen.style != PS_INSIDEFRAME))
        return false;
    const std::optional<DirectPixels> pixels = DirectPixelsOf(dc);
    // Both ends lie inside a single clip rectangle, and the pixels of a line stay within its ends'
    // bounding box, so every write lands inside the clip.
    if (!pixels || !pixels->clip.contains(from) || !pixels->clip.contains(to))
        return false;
    const std::uint32_t value = 0xff000000u | Rgb(pen.colour);
    std::uint32_t* bits = pixels->bits;
    const qsizetype stride = pixels->stride;
    // The stride is counted in 32-bit pixels, so y * stride + x addresses the pixel directly.
    ForEachLinePixel(from.x(), from.y(), to.x(), to.y(), false, [&](int x, int y) { bits[y * stride + x] = value; });
    return true;
}

void DrawLineDevice(HDC__& dc, Op& op, QPoint from, QPoint to)
{
    const HPEN__& pen = PenOf(dc);
    if (NullPen(pen))
        return;
    if (op.Vector() || WidePen(pen))
    {
        QPainter& painter = op.Painter();
        painter.setPen(QtPen(pen, op.Mono()));
        // The half-pixel shift puts the stroke through pixel centres, so it covers the same pixels
        // the raster Line does.
        painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
        return;
    }
    // Cosmetic pens on raster output draw through the sink for the context's raster operation,
    // with the dash style from StyleOf.
    Line(op.SinkFor(dc.state.rop2), from.x(), from.y(), to.x(), to.y(), Rgb(pen.colour), StyleOf(dc, pen));
}

// Closed outline through device points with the pen (each corner once).
void OutlineDevice(HDC__& dc, Op& op, const std::vector<QPoint>& points)
{
    const HPEN__& pen = PenOf(dc);
    if (NullPen(pen) || points.empty())
        return;
    if (op.Vector() || WidePen(pen))
    {
        QPolygonF polygon;
        for (const QPoint& p : points)
            polygon << QPointF(p) + QPointF(0.5, 0.5);
        QPainterPath path;
        path.addPolygon(polygon);
        path.closeSubpath();
        StrokeWide(op, pen, path);
        return;
    }
    Sink& sink = op.SinkFor(dc.state.rop2);
    const LineStyle style = StyleOf(dc, pen);
    // The modulo closes the loop. Four points give edges 0-1, 1-2, 2-3 and 3-0, and a single point
    // gives a line from itself to itself.
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % points.size()];
        Line(sink, a.x(), a.y(), b.x(), b.y(), Rgb(pen.colour), style);
    }
}

}  // namespace

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    // The old position is reported before it is overwritten.
    if (previous)
        *previous = POINT{dc->state.position.x(), dc->state.position.y()};
    // The position stays in logical coordinates; it is converted only when a line is drawn.
    dc->state.position = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    // Both ends are converted first, because the stored position is replaced in logical form just
    // after.
    const QPoint from = ToDevice(*dc, dc->state.position.x(), dc->state.position.y());
    const QPoint to = ToDevice(*dc, x, y);
    dc->state.position = QPoint(x, y);
    // The direct path needs no Op. When it declines, the general path draws the line.
    if (SolidLineDirect(*dc, from, to))
        return TRUE;
    Op op(*dc);
    DrawLineDevice(*dc, op, from, to);
    return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    // The Op is built before the null-pen test, so a null pen still returns TRUE. The current
    // position is neither used nor changed.
    Op op(*dc);
    const HPEN__& pen = PenOf(*dc);
    if (NullPen(pen))
        return TRUE;
    // One path for all segments lets QPainter join the corners with round joins instead of capping
    // each segment separately.
    if (op.Vector() || WidePen(pen))
    {
        QPainterPath path;
        path.moveTo(QPointF(ToDevice(*dc, points[0].x, points[0].y)) + QPointF(0.5, 0.5));
        for (int i = 1; i < count; ++i)
            path.lineTo(QPointF(ToDevice(*dc, points[i].x, points[i].y)) + QPointF(0.5, 0.5));
        StrokeWide(op, pen, path);
        return TRUE;
    }
    // Otherwise each segment goes through DrawLineDevice with its own pair of converted points.
    for (int i = 1; i < count; ++i)
        DrawLineDevice(*dc, op, ToDevice(*dc, points[i - 1].x, points[i - 1].y),
                       ToDevice(*dc, points[i].x, points[i].y));
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int count)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    // Points are converted once and reused by both the fill and the outline.
    std::vector<QPoint> device;
    device.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        device.push_back(ToDevice(*dc, points[i].x, points[i].y));
    Op op(*dc);
    const HBRUSH__& brush = BrushOf(*dc);
    // The fill mode chooses between the winding and odd-even rules for both the Qt path and the
    // span builder.
    const bool winding = dc->state.polyFillMode == WINDING;
    if (op.Vector())
    {
        QPolygon polygon;
        for (const QPoint& p : device)
            polygon << p;
        QPainter& painter = op.Painter();
        if (brush.style != BS_NULL)
        {
            QPainterPath path;
            path.setFillRule(winding ? Qt::WindingFill : Qt::OddEvenFill);
            path.addPolygon(QPolygonF(polygon));
            // The vector fill uses the unshifted integer points; only the outline gets the
            // half-pixel shift.
            painter.fillPath(path, QtBrush(*dc, brush, false));
        }
    }
    else if (brush.style != BS_NULL)
    {
        std::vector<std::pair<int, std::pair<int, int>>> spans;
        // Each span is a row y with a half-open [x0, x1) range, filled with the brush under the
        // context's raster operation.
        PolygonSpansTo(device, winding, spans);
        Sink& sink = op.SinkFor(dc->state.rop2);
        for (const auto& [y, range] : spans)
            BrushSpan(sink, *dc, brush, y, range.first, range.second);
    }
    // The outline is drawn after the fill so the pen lies on top of it.
    OutlineDevice(*dc, op, device);
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const Box box = DeviceBox(*dc, left, top, right, bottom);
    // A box of zero width or height draws nothing but still succeeds.
    if (box.Width() == 0 || box.Height() == 0)
        return TRUE;
    Op op(*dc);
    const HPEN__& pen = PenOf(*dc);
    const HBRUSH__& brush = BrushOf(*dc);
    // The brush fills inside the pen's path, which runs through the last column and row.
    if (NullPen(pen) || WidePen(pen) || op.Vector())
        FillBox(*dc, op, Box{box.left, box.top, box.right - 1, box.bottom - 1}, brush, dc->state.rop2);
    else
        FillBox(*dc, op, Box{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, brush, dc->state.rop2);
    // With a null pen only the fill is drawn. A thin pen fills the inside one pixel in from every
    // edge; for a box from (0,0) to (10,5) that is [1,9) by [1,4), with the outline through (0,0),
    // (9,0), (9,4) and (0,4).
    if (NullPen(pen))
        return TRUE;
    int inset = 0;
    // An inside-frame wide pen is pulled in by half its width so its stroke stays within the box.
    // A width of 4 on a box from 0 to 10 puts the corners at 2 and 7.
    if (pen.style == PS_INSIDEFRAME && pen.width > 1)
        inset = pen.width / 2;
    OutlineDevice(
        *dc, op,
        {QPoint(box.left + inset, box.top + inset), QPoint(box.right - 1 - inset, box.top + inset),
         QPoint(box.right - 1 - inset, box.bottom - 1 - inset), QPoint(box.left + inset, box.bottom - 1 - inset)});
    return TRUE;
}

namespace {

// Discs up to this size (stars, markers) are stamped straight into the surface.
constexpr int kStampLimit = 16;

// Sets `count` pixels (at most kStampLimit; none when not positive) to `value`: a jump into a
// run of stores, cheaper than a loop for the few pixels of a disc's row.
inline void FillShort(std::uint32_t* pixels, int count, std::uint32_t value)
{
    // Any count above 16 also falls to the default and writes nothing.
    switch (count)
    {
    case 16: pixels[15] = value; [[fallthrough]];
    case 15: pixels[14] = value; [[fallthrough]];
    case 14: pixels[13] = value; [[fallthrough]];
    case 13: pixels[12] = value; [[fallthrough]];
    case 12: pixels[11] = value; [[fallthrough]];
    case 11: pixels[10] = value; [[fallthrough]];
    case 10: pixels[9] = value; [[fallthrough]];
    case 9: pixels[8] = value; [[fallthrough]];
    case 8: pixels[7] = value; [[fallthrough]];
    case 7: pixels[6] = value; [[fallthrough]];
    case 6: pixels[5] = value; [[fallthrough]];
    case 5: pixels[4] = value; [[fallthrough]];
    case 4: pixels[3] = value; [[fallthrough]];
    case 3: pixels[2] = value; [[fallthrough]];
    case 2: pixels[1] = value; [[fallthrough]];
    case 1: pixels[0] = value; [[fallthrough]];
    default: break;
    }
}

// Writes the pixels of a small ellipse in the box (at most kStampLimit square) wholly inside
// `pixels`' clip, row by row from the cached spans: the outline in `penValue`, the inside in
// `brushValue` unless hollow. The pixels EllipseDevice gives with a one-pixel pen, without a sink.
void StampEllipse(const DirectPixels& pixels, const Box& box, std::uint32_t penValue, std::uint32_t brushValue,
                  bool hollow)
{
    // The cache holds one row list per width and height from 1 to kStampLimit, found at index size
    // - 1. StampTarget keeps both sizes in that range.
    static const std::vector<EllipseRow>* cache[kStampLimit][kStampLimit] = {};
    const std::vector<EllipseRow>*& rows = cache[box.Width() - 1][box.Height() - 1];
    if (!rows)
        rows = &EllipseRows(box.Width(), box.Height());
    // The line starts at the box's top-left pixel, and row offsets count from box.left.
    std::uint32_t* line = pixels.bits + box.top * pixels.stride + box.left;
    for (const EllipseRow& row : *rows)
    {
        // When pen and brush colours match and the inside is filled, the whole row is one run.
        if (!hollow && penValue == brushValue)
            FillShort(line + row.x0, row.x1 - row.x0, penValue);
        else
        {
            // The right outline begins at the larger of i0 and i1. On a row with no inside (i1 <
            // i0) the two outline runs x0..i0 and i0..x1 cover the whole row.
            const int inner = std::max(row.i0, row.i1);
            FillShort(line + row.x0, row.i0 - row.x0, penValue);
            if (!hollow)
                FillShort(line + row.i0, row.i1 - row.i0, brushValue);
            FillShort(line + inner, row.x1 - inner, penValue);
        }
        line += pixels.stride;
    }
}

// The context's pixels when an ellipse of the box may be stamped into them: copy-pen, at most
// kStampLimit square and wholly inside a single-rectangle clip of a 32-bit surface.
std::optional<DirectPixels> StampTarget(HDC__& dc, const Box& box)
{
    // Only copy mode and boxes from 1 to kStampLimit pixels on each side can be stamped.
    if (dc.state.rop2 != R2_COPYPEN || box.Width() <= 0 || box.Height() <= 0 || box.Width() > kStampLimit ||
        box.Height() > kStampLimit)
        return std::nullopt;
    std::optional<DirectPixels> pixels = DirectPixelsOf(dc);
    // QRect right() and bottom() are inclusive, hence the +1 against the box's exclusive edges. A
    // clip of width 100 from 0 admits box.right up to 100.
    if (!pixels || box.left < pixels->clip.left() || box.top < pixels->clip.top() ||
        box.right > pixels->clip.right() + 1 || box.bottom > pixels->clip.bottom() + 1)
        return std::nullopt;
    return pixels;
}

// Ellipse's fast path: a solid one-pixel pen and a solid or hollow brush. Answers false
// (nothing drawn) when the ellipse cannot be stamped.
bool StampSmallEllipse(HDC__& dc, const Box& box)
{
    const HPEN__& pen = PenOf(dc);
    const HBRUSH__& brush = BrushOf(dc);
    // Hatched and other brush styles, and null or wide pens, take the general path.
    if (NullPen(pen) || WidePen(pen) || (brush.style != BS_SOLID && brush.style != BS_NULL))
        return false;
    const std::optional<DirectPixels> pixels = StampTarget(dc, box);
    if (!pixels)
        return false;
    // The brush value is still computed for a hollow brush, but StampEllipse ignores it then.
    StampEllipse(*pixels, box, 0xff000000u | Rgb(pen.colour), 0xff000000u | Rgb(brush.colour), brush.style == BS_NULL);
    return true;
}

void EllipseDevice(HDC__& dc, Op& op, Box box, bool fill)
{
    const HPEN__& pen = PenOf(dc);
    const HBRUSH__& brush = BrushOf(dc);
    if (NullPen(pen))
    {
        // Without a pen the shape is one pixel smaller to the right and bottom.
        box.right -= 1;
        box.bottom -= 1;
    }
    // A degenerate box, including one of width 1 under a null pen, draws nothing.
    if (box.Width() <= 0 || box.Height() <= 0)
        return;
    if (op.Vector())
    {
        QPainter& painter = op.Painter();
        painter.setPen(QtPen(pen, false));
        painter.setBrush(fill ? QtBrush(dc, brush, false) : QBrush(Qt::NoBrush));
        // The rectangle is shifted half a pixel and shrunk by one so the stroke passes through the
        // centres of the outermost pixels. A box from 0 to 10 gives a rectangle from 0.5 of size
        // 9.
        painter.drawEllipse(QRectF(box.left + 0.5, box.top + 0.5, box.Width() - 1, box.Height() - 1));
        // The brush is cleared afterwards so later line drawing on the shared painter does not
        // carry the fill.
        painter.setBrush(Qt::NoBrush);
        return;
    }
    // The row list gives, per row, the outer extent x0..x1 and the inner extent i0..i1, both
    // relative to box.left.
    const std::vector<EllipseRow>& rows = EllipseRows(box.Width(), box.Height());
    const bool wide = WidePen(pen);
    // Only a thin pen's outline is drawn from the rows. A wide pen is stroked by QPainter after
    // the fill.
    const bool outline = !NullPen(pen) && !wide;
    const bool brushFill = fill && brush.style != BS_NULL;
    if (brushFill || outline)
    {
        Sink& sink = op.SinkFor(dc.state.rop2);
        const std::uint32_t penRgb = Rgb(pen.colour);
        // A disc whose outline and inside share one solid colour: one run per row.
        const bool oneColour = outline && brushFill && brush.style == BS_SOLID && brush.colour == pen.colour;
        for (int j = 0; j < box.Height(); ++j)
        {
            const EllipseRow& row = rows[static_cast<std::size_t>(j)];
            const int y = box.top + j;
            if (oneColour)
            {
                sink.Span(y, box.left + row.x0, box.left + row.x1, penRgb);
                continue;
            }
            // Without a thin outline the brush covers the whole row; a wide pen's stroke is laid
            // over its edge afterwards.
            if (!outline)
            {
                BrushSpan(sink, dc, brush, y, box.left + row.x0, box.left + row.x1);
                continue;
            }
            sink.Span(y, box.left + row.x0, box.left + row.i0, penRgb);
            if (brushFill)
                BrushSpan(sink, dc, brush, y, box.left + row.i0, box.left + row.i1);
            // The right run starts after the inside, or at i0 when the row has no inside, matching
            // StampEllipse.
            sink.Span(y, box.left + std::max(row.i0, row.i1), box.left + row.x1, penRgb);
        }
    }
    if (wide)
    {
        QPainterPath path;
        path.addEllipse(QRectF(box.left + 0.5, box.top + 0.5, box.Width() - 1, box.Height() - 1));
        StrokeWide(op, pen, path);
    }
}

}  // namespace

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    // The stamp path needs no Op; if it declines, the general path runs with the same box.
    if (StampSmallEllipse(*dc, DeviceBox(*dc, left, top, right, bottom)))
        return TRUE;
    Op op(*dc);
    EllipseDevice(*dc, op, DeviceBox(*dc, left, top, right, bottom), true);
    return TRUE;
}

BOOL GdiSolidEllipse(HDC handle, int left, int top, int right, int bottom, COLORREF colour)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const Box box = DeviceBox(*dc, left, top, right, bottom);
    // A small ellipse inside the clip is stamped with pen and brush of one value, which fills each
    // row as a single run.
    if (const std::optional<DirectPixels> pixels = StampTarget(*dc, box))
    {
        const std::uint32_t value = 0xff000000u | Rgb(colour);
        StampEllipse(*pixels, box, value, value, false);
        return TRUE;
    }
    // Anything else takes Ellipse's general path with a pen and brush of the colour in place of
    // the selected ones for this one call.
    HPEN__ pen;
    // Pen and brush keep the other fields of their types' defaults; only the colour is set.
    pen.colour = colour & 0x00ffffffu;
    HBRUSH__ brush;
    brush.colour = colour & 0x00ffffffu;
    HPEN keptPen = std::exchange(dc->state.pen, &pen);
    HBRUSH keptBrush = std::exchange(dc->state.brush, &brush);
    {
        // The Op is scoped so that it ends while the temporary pen and brush are still selected,
        // before the originals come back.
        Op op(*dc);
        EllipseDevice(*dc, op, box, true);
    }
    dc->state.pen = keptPen;
    dc->state.brush = keptBrush;
    return TRUE;
}

BOOL Arc(HDC handle, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const Box box = DeviceBox(*dc, left, top, right, bottom);
    Op op(*dc);
    // The ends are compared in logical coordinates; equal ends draw the full unfilled outline
    // through EllipseDevice.
    if (startX == endX && startY == endY)
    {
        // Coinciding ends: the whole outline.
        EllipseDevice(*dc, op, box, false);
        return TRUE;
    }
    const HPEN__& pen = PenOf(*dc);
    // A null pen or a box one pixel thin or less draws nothing.
    if (NullPen(pen) || box.Width() <= 1 || box.Height() <= 1)
        return TRUE;
    const QPoint start = ToDevice(*dc, startX, startY);
    const QPoint end = ToDevice(*dc, endX, endY);
    // The centre of a half-open box: from 0 to 10 gives 5.
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    // Device y grows downward, so it is negated to get counterclockwise degrees. A start point
    // straight above the centre gives 90.
    const double a0 = std::atan2(-(start.y() - cy), start.x() - cx) * kDegrees;
    const double a1 = std::atan2(-(end.y() - cy), end.x() - cx) * kDegrees;
    double sweep = a1 - a0;
    // The sweep is kept in (0, 360]. Going from 90 to 0 gives -90, which becomes 270.
    while (sweep <= 0)
        sweep += 360.0;  // counterclockwise from start to end
    QPainter& painter = op.Painter();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QtPen(pen, op.Mono()));
    // Qt takes arc angles in sixteenths of a degree. Arcs always go through QPainter, even on
    // raster output.
    painter.drawArc(QRectF(box.left + 0.5, box.top + 0.5, box.Width() - 1, box.Height() - 1),
                    static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(sweep * 16)));
    return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle)
{
    HDC__* dc = LookupDC(handle);
    auto* brush = As<HBRUSH__>(brushHandle, Kind::Brush);
    if (!dc || !rect || !brush)
        return FALSE;
    Op op(*dc);
    // FillRect always copies the brush, whatever the context's raster operation.
    FillBox(*dc, op, DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom), *brush, R2_COPYPEN);
    return TRUE;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brushHandle)
{
    HDC__* dc = LookupDC(handle);
    auto* brush = As<HBRUSH__>(brushHandle, Kind::Brush);
    if (!dc || !rect || !brush)
        return FALSE;
    const Box b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
    if (b.Width() <= 0 || b.Height() <= 0)
        return TRUE;
    Op op(*dc);
    // The top and bottom rows span the full width, and the side columns skip the corners so each
    // corner is filled once.
    FillBox(*dc, op, Box{b.left, b.top, b.right, b.top + 1}, *brush, R2_COPYPEN);
    FillBox(*dc, op, Box{b.left, b.bottom - 1, b.right, b.bottom}, *brush, R2_COPYPEN);
    FillBox(*dc, op, Box{b.left, b.top + 1, b.left + 1, b.bottom - 1}, *brush, R2_COPYPEN);
    FillBox(*dc, op, Box{b.right - 1, b.top + 1, b.right, b.bottom - 1}, *brush, R2_COPYPEN);
    return TRUE;
}

BOOL InvertRect(HDC handle, const RECT* rect)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !rect)
        return FALSE;
    Op op(*dc);
    // Vector contexts have no pixels to invert, so the call succeeds without drawing.
    if (op.Vector())
        return TRUE;
    const Box b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
    // With R2_NOT the destination is inverted, so the colour passed to Span plays no part.
    Sink& sink = op.SinkFor(R2_NOT);
    for (int y = b.top; y < b.bottom; ++y)
        sink.Span(y, b.left, b.right, 0);
    return TRUE;
}

BOOL DrawFocusRect(HDC handle, const RECT* rect)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !rect)
        return FALSE;
    Op op(*dc);
    if (op.Vector())
        return TRUE;
    const Box b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
    if (b.Width() <= 0 || b.Height() <= 0)
        return TRUE;
    // Every other pixel of the frame inverted, each frame pixel visited once.
    Sink& sink = op.SinkFor(R2_XORPEN);
    // XOR with white inverts the colour bits, so a second call restores the pixels. The (x + y)
    // parity gives the checkerboard in device coordinates.
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            sink.Span(y, x, x + 1, 0x00ffffffu);
    };
    for (int x = b.left; x < b.right; ++x)
    {
        dot(x, b.top);
        // A one-row frame skips the bottom pass, since XORing the same pixel twice would cancel
        // it.
        if (b.bottom - 1 > b.top)
            dot(x, b.bottom - 1);
    }
    // The side columns run between the top and bottom rows, leaving out the corners already
    // visited.
    for (int y = b.top + 1; y < b.bottom - 1; ++y)
    {
        dot(b.left, y);
        if (b.right - 1 > b.left)
            dot(b.right - 1, y);
    }
    return TRUE;
}

BOOL FillRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle)
{
    HDC__* dc = LookupDC(handle);
    auto* region = As<HRGN__>(regionHandle, Kind::Region);
    auto* brush = As<HBRUSH__>(brushHandle, Kind::Brush);
    if (!dc || !region || !brush)
        return FALSE;
    Op op(*dc);
    for (const QRect& r : region->region)
        FillBox(*dc, op, Box{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, *brush, R2_COPYPEN);
    return TRUE;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return CLR_INVALID;
    const QPoint p = ToDevice(*dc, x, y);
    // On a directly writable surface the pixel is stored without building an Op, after a check
    // against the single clip rectangle.
    if (const std::optional<DirectPixels> pixels = DirectPixelsOf(*dc))
    {
        if (!pixels->clip.contains(p))
            return CLR_INVALID;
        pixels->bits[p.y() * pixels->stride + p.x()] = 0xff000000u | Rgb(colour);
        return colour & 0x00ffffffu;
    }
    Op op(*dc);
    // Only raster output is checked against the clip rectangles here.
    if (!op.Vector() && !Visible(*dc, p))
        return CLR_INVALID;
    std::uint32_t rgb = Rgb(colour);
    if (op.Mono())
        rgb = ToMono(rgb);
    op.SinkFor(R2_COPYPEN).Span(p.y(), p.x(), p.x() + 1, rgb);
    // The answer is the colour actually written, after any monochrome reduction.
    return ColourOf(rgb);
}

BOOL SetPixelV(HDC handle, int x, int y, COLORREF colour)
{
    // SetPixelV succeeds whenever SetPixel does not answer CLR_INVALID.
    return SetPixel(handle, x, y, colour) != CLR_INVALID;
}

COLORREF GetPixel(HDC handle, int x, int y)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return CLR_INVALID;
    const QPoint p = ToDevice(*dc, x, y);
    Op op(*dc);
    // Vector contexts and pixels outside the clip have no readable colour.
    if (op.Vector() || !Visible(*dc, p))
        return CLR_INVALID;
    if (op.Direct())
        return ColourOf(reinterpret_cast<const std::uint32_t*>(op.Raster()->constScanLine(p.y()))[p.x()] & 0x00ffffffu);
    return ColourOf(op.Raster()->pixel(p) & 0x00ffffffu);
}
