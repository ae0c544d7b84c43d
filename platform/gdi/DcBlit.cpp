// Block transfers: PatBlt, BitBlt, StretchBlt and the DIB transfers.

#include <cstring>

#include "platform/gdi/DcInternal.h"

namespace gdi {
namespace {

// The code byte of a ternary raster operation.
constexpr unsigned RopCode(DWORD rop)
{
    return (rop >> 16) & 0xffu;
}

// ---- Block transfers ----

bool UsesSource(unsigned code)
{
    return (((code >> 2) ^ code) & 0x33u) != 0;
}

bool UsesPattern(unsigned code)
{
    return (((code >> 4) ^ code) & 0x0fu) != 0;
}

struct SourceView
{
    const QImage* image = nullptr;
    bool mono = false;
    std::uint32_t bkRgb = 0;  // source context's background colour (colour to monochrome)
};

SourceView SourceOf(HDC__& source)
{
    SourceView view;
    HBITMAP__* bitmap = SelectedBitmap(source);
    if (bitmap && bitmap->dib)
        bitmap->PullBits();
    view.image = RasterOf(source);
    view.mono = bitmap && bitmap->IsMono();
    view.bkRgb = Rgb(source.state.bkColour);
    return view;
}

// Runs a raster operation over the device rectangle `area` of the destination, with
// source(x, y) giving the source pixel of destination pixel (x, y).
template <typename SourceAt>
BOOL Transfer(HDC__& dc, const QRect& area, unsigned code, bool useSource, SourceAt&& sourceAt)
{
    Op op(dc);
    const HBRUSH__& brush = BrushOf(dc);
    const bool usePattern = UsesPattern(code);
    const bool destMono = op.Mono();
    const std::uint32_t textRgb = Rgb(dc.state.textColour);
    const std::uint32_t bkRgb = Rgb(dc.state.bkColour);
    auto combine = [&](int x, int y, std::uint32_t d, const SourceView* view, std::uint32_t s) {
        (void)view;
        std::uint32_t r;
        switch (code)
        {
        case RopCode(SRCCOPY): r = s; break;
        case RopCode(SRCAND): r = s & d; break;
        case RopCode(SRCPAINT): r = s | d; break;
        case RopCode(SRCINVERT): r = s ^ d; break;
        case RopCode(DSTINVERT): r = ~d & 0x00ffffffu; break;
        case RopCode(BLACKNESS): r = 0; break;
        case RopCode(WHITENESS): r = 0x00ffffffu; break;
        default:
        {
            const std::uint32_t p = usePattern ? PatternAt(dc, brush, x, y) : 0;
            r = Rop3(code, destMono ? ToMono(p) : p, s, d);
            break;
        }
        }
        return destMono ? ToMono(r) : r;
    };
    auto convert = [&](const SourceView& view, std::uint32_t s) -> std::uint32_t {
        s &= 0x00ffffffu;
        if (view.mono && !destMono)
            return s ? bkRgb : textRgb;  // monochrome source: 0 = text colour, 1 = background
        if (!view.mono && destMono)
            return s == view.bkRgb ? 0x00ffffffu : 0u;  // the background colour becomes white
        return s;
    };
    if (op.Vector())
    {
        // No destination to read: build the result over white and draw it.
        QImage result(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
            {
                const int dx = area.left() + x, dy = area.top() + y;
                std::uint32_t s = 0;
                const SourceView* view = nullptr;
                if (useSource && !sourceAt(dx, dy, s, view))
                    continue;
                result.setPixel(x, y, 0xff000000u | combine(dx, dy, 0x00ffffffu, view, view ? convert(*view, s) : s));
            }
        op.Painter().drawImage(area.topLeft(), result);
        return TRUE;
    }
    QImage& raster = *op.Raster();
    const QRegion clipped = op.ClipInfo().region.intersected(area);
    if (clipped.isEmpty())
        return TRUE;
    if (op.Direct())
    {
        op.Changed();
        for (const QRect& r : clipped)
            for (int y = r.top(); y <= r.bottom(); ++y)
            {
                auto* row = reinterpret_cast<std::uint32_t*>(raster.scanLine(y));
                for (int x = r.left(); x <= r.right(); ++x)
                {
                    std::uint32_t s = 0;
                    const SourceView* view = nullptr;
                    if (useSource && !sourceAt(x, y, s, view))
                        continue;
                    row[x] = 0xff000000u | combine(x, y, row[x] & 0x00ffffffu, view, view ? convert(*view, s) : s);
                }
            }
        return TRUE;
    }
    // Through QPainter: compute the result from the current pixels, then draw it clipped.
    const QRect box = clipped.boundingRect();
    QImage result = raster.copy(box).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < box.height(); ++y)
    {
        auto* row = reinterpret_cast<std::uint32_t*>(result.scanLine(y));
        for (int x = 0; x < box.width(); ++x)
        {
            const int dx = box.left() + x, dy = box.top() + y;
            std::uint32_t s = 0;
            const SourceView* view = nullptr;
            if (useSource && !sourceAt(dx, dy, s, view))
                continue;
            row[x] = 0xff000000u | combine(dx, dy, row[x] & 0x00ffffffu, view, view ? convert(*view, s) : s);
        }
    }
    QPainter& painter = op.Painter();
    painter.setClipRegion(clipped);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(box.topLeft(), result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setClipRegion(Clip(dc).region);
    return TRUE;
}

// The source combined with the destination pixel of a row for SRCAND, SRCPAINT or SRCINVERT.
template <typename Combine>
void CombineRow(std::uint32_t* out, const std::uint32_t* in, int count, Combine&& combine)
{
    for (int x = 0; x < count; ++x)
        out[x] = 0xff000000u | (combine(in[x], out[x]) & 0x00ffffffu);
}

// SRCCOPY, SRCAND, SRCPAINT and SRCINVERT without stretching between two 32-bit colour
// surfaces: whole rows at a time. Answers false (nothing done) for anything else.
bool FastRows(HDC__& dc, const QRect& area, const SourceView& view, int offsetX, int offsetY, unsigned code)
{
    const bool copy = code == RopCode(SRCCOPY);
    if (!copy && code != RopCode(SRCAND) && code != RopCode(SRCPAINT) && code != RopCode(SRCINVERT))
        return false;
    Op op(dc);
    if (!op.Direct() || op.Mono() || view.mono || !DirectFormat(*view.image))
        return false;
    QImage& raster = *op.Raster();
    const QRegion clipped =
        op.ClipInfo().region.intersected(area).intersected(view.image->rect().translated(-offsetX, -offsetY));
    op.Changed();
    for (const QRect& r : clipped)
    {
        for (int y = r.top(); y <= r.bottom(); ++y)
        {
            const auto* in =
                reinterpret_cast<const std::uint32_t*>(view.image->constScanLine(y + offsetY)) + r.left() + offsetX;
            auto* out = reinterpret_cast<std::uint32_t*>(raster.scanLine(y)) + r.left();
            if (code == RopCode(SRCAND))
                CombineRow(out, in, r.width(), [](std::uint32_t s, std::uint32_t d) { return s & d; });
            else if (code == RopCode(SRCPAINT))
                CombineRow(out, in, r.width(), [](std::uint32_t s, std::uint32_t d) { return s | d; });
            else if (code == RopCode(SRCINVERT))
                CombineRow(out, in, r.width(), [](std::uint32_t s, std::uint32_t d) { return s ^ d; });
            else
            {
                std::memmove(out, in, static_cast<std::size_t>(r.width()) * 4);
                if (raster.format() != QImage::Format_RGB32 || view.image->format() != QImage::Format_RGB32)
                    for (int x = 0; x < r.width(); ++x)
                        out[x] |= 0xff000000u;
            }
        }
    }
    return true;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// ---- Block transfers ----

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const unsigned code = RopCode(rop);
    if (UsesSource(code))
        return FALSE;
    const Box b = DeviceBox(*dc, x, y, x + width, y + height);
    const QRect area(b.left, b.top, b.Width(), b.Height());
    if (area.isEmpty())
        return TRUE;
    // Solid fills without the destination go through the span path.
    const HBRUSH__& brush = BrushOf(*dc);
    if (code == RopCode(PATCOPY) && brush.style == BS_SOLID)
    {
        Op op(*dc);
        FillBox(*dc, op, b, brush, R2_COPYPEN);
        return TRUE;
    }
    return Transfer(*dc, area, code, false, [](int, int, std::uint32_t&, const SourceView*&) { return true; });
}

BOOL StretchBlt(HDC handle, int x, int y, int width, int height, HDC sourceHandle, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, DWORD rop)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const unsigned code = RopCode(rop);
    const bool useSource = UsesSource(code);
    HDC__* source = useSource ? LookupDC(sourceHandle) : nullptr;
    if (useSource && (!source || !RasterOf(*source)))
        return FALSE;
    if (width == 0 || height == 0 || (useSource && (sourceWidth == 0 || sourceHeight == 0)))
        return TRUE;
    // Mirroring when the signs of the two extents differ.
    const bool flipX = (width < 0) != (sourceWidth < 0);
    const bool flipY = (height < 0) != (sourceHeight < 0);
    const Box b = DeviceBox(*dc, x, y, x + width, y + height);
    const QRect area(b.left, b.top, b.Width(), b.Height());
    if (!useSource)
        return PatBlt(handle, x, y, width, height, rop);
    SourceView view = SourceOf(*source);
    QPoint s0 = ToDevice(*source, std::min(sourceX, sourceX + sourceWidth), std::min(sourceY, sourceY + sourceHeight));
    const int sw = std::abs(sourceWidth), sh = std::abs(sourceHeight);
    // A transfer within one surface reads the source as it was before the call: rows and clip
    // rectangles are written in an order that would otherwise read pixels already written.
    QImage before;
    if (view.image == RasterOf(*dc))
    {
        const QRect read = QRect(s0, QSize(sw, sh)) & view.image->rect();
        before = view.image->copy(read);
        view.image = &before;
        s0 -= read.topLeft();
    }
    const int dw = area.width(), dh = area.height();
    if (sw == dw && sh == dh && !flipX && !flipY)
    {
        const int offsetX = s0.x() - area.left(), offsetY = s0.y() - area.top();
        if (FastRows(*dc, area, view, offsetX, offsetY, code))
            return TRUE;
        const QRect sourceRect = view.image->rect();
        return Transfer(*dc, area, code, true, [&](int dx, int dy, std::uint32_t& s, const SourceView*& v) {
            const int sx = dx + offsetX, sy = dy + offsetY;
            if (!sourceRect.contains(sx, sy))
                return false;
            s = reinterpret_cast<const std::uint32_t*>(view.image->constScanLine(sy))[sx];
            v = &view;
            return true;
        });
    }
    // Stretching: destination pixel i takes source pixels [i*sw/dw, (i+1)*sw/dw); shrinking
    // combines them by the stretching mode (AND, OR, the first one, or their average).
    const int mode = dc->state.stretchMode;
    const QRect sourceRect = view.image->rect();
    auto range = [](int i, int sourceSize, int destSize) {
        const int a = static_cast<int>(static_cast<long long>(i) * sourceSize / destSize);
        const int b = std::max(a + 1, static_cast<int>(static_cast<long long>(i + 1) * sourceSize / destSize));
        return std::pair<int, int>{a, b};
    };
    return Transfer(*dc, area, code, true, [&](int dx, int dy, std::uint32_t& s, const SourceView*& v) {
        int i = dx - area.left(), j = dy - area.top();
        if (flipX)
            i = dw - 1 - i;
        if (flipY)
            j = dh - 1 - j;
        auto [x0, x1] = range(i, sw, dw);
        auto [y0, y1] = range(j, sh, dh);
        if (mode == COLORONCOLOR)
        {
            x1 = x0 + 1;
            y1 = y0 + 1;
        }
        std::uint32_t acc = mode == BLACKONWHITE ? 0x00ffffffu : 0u;
        long sums[3] = {0, 0, 0};
        int count = 0;
        for (int yy = y0; yy < y1; ++yy)
            for (int xx = x0; xx < x1; ++xx)
            {
                const int sx = s0.x() + xx, sy = s0.y() + yy;
                if (!sourceRect.contains(sx, sy))
                    continue;
                const std::uint32_t p =
                    reinterpret_cast<const std::uint32_t*>(view.image->constScanLine(sy))[sx] & 0x00ffffffu;
                if (mode == BLACKONWHITE)
                    acc &= p;
                else if (mode == WHITEONBLACK)
                    acc |= p;
                else
                {
                    sums[0] += (p >> 16) & 0xff;
                    sums[1] += (p >> 8) & 0xff;
                    sums[2] += p & 0xff;
                    if (count == 0)
                        acc = p;
                }
                ++count;
            }
        if (count == 0)
            return false;
        if (mode == HALFTONE)
            acc = (static_cast<std::uint32_t>(sums[0] / count) << 16) |
                  (static_cast<std::uint32_t>(sums[1] / count) << 8) | static_cast<std::uint32_t>(sums[2] / count);
        s = acc;
        v = &view;
        return true;
    });
}

BOOL BitBlt(HDC handle, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    return StretchBlt(handle, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

int StretchDIBits(HDC handle, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                  int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    if (!info || !bits)
        return 0;
    const int colourCount = DibColourCount(info->bmiHeader);
    (void)usage;
    QImage image = DibToImage(info->bmiHeader, info->bmiColors, colourCount, bits);
    if (image.isNull())
        return 0;
    HDC memory = GdiCreateImageDC(&image);
    const BOOL ok = StretchBlt(handle, x, y, width, height, memory, sourceX, sourceY, sourceWidth, sourceHeight, rop);
    DeleteDC(memory);
    return ok ? image.height() : 0;
}

int SetDIBitsToDevice(HDC handle, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    (void)startScan;
    (void)lines;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    return StretchDIBits(handle, x, y, w, h, sourceX, sourceY, w, h, bits, info, usage, SRCCOPY);
}

void GdiShowImage(QPainter& painter, const QImage& image, const QRegion& region)
{
    constexpr int BAND_ROWS = 64;
    for (const QRect& rect : region)
    {
        const QRect area = rect & image.rect();
        for (int top = area.top(); top <= area.bottom(); top += BAND_ROWS)
        {
            const QRect band(area.left(), top, area.width(), std::min(BAND_ROWS, area.bottom() + 1 - top));
            painter.drawImage(band.topLeft(), image, band);
        }
    }
}
