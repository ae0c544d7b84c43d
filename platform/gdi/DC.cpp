#include "platform/gdi/DC.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Raster.h"

namespace gdi {
namespace {

std::unordered_set<const HDC__*>& LiveDCs()
{
    static std::unordered_set<const HDC__*> live;
    return live;
}

std::unordered_map<QPaintDevice*, HDC__*>& PainterOwners()
{
    static std::unordered_map<QPaintDevice*, HDC__*> owners;
    return owners;
}

std::uint32_t Rgb(COLORREF colour)
{
    return ((colour & 0xffu) << 16) | (colour & 0xff00u) | ((colour >> 16) & 0xffu);
}

COLORREF ColourOf(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xffu) | (rgb & 0xff00u) | ((rgb & 0xffu) << 16);
}

bool DirectFormat(const QImage& image)
{
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

namespace {

// The last context looked up answers without a hash lookup.
const HDC__* g_recentDC = nullptr;

}  // namespace

HDC__* LookupDC(HDC dc)
{
    if (!dc)
        return nullptr;
    if (dc == g_recentDC)
        return dc;
    if (!LiveDCs().count(dc))
        return nullptr;
    g_recentDC = dc;
    return dc;
}

void EndPainter(HDC__& dc)
{
    if (!dc.painterDevice)
        return;
    if (dc.painter.isActive())
        dc.painter.end();
    PainterOwners().erase(dc.painterDevice);
    dc.painterDevice = nullptr;
    dc.painterBits = nullptr;
}

void ReleaseDevicePainter(QPaintDevice* device)
{
    auto it = PainterOwners().find(device);
    if (it != PainterOwners().end())
        EndPainter(*it->second);
}

namespace {

// ---- Surfaces and clipping ----

HBITMAP__* SelectedBitmap(const HDC__& dc)
{
    return dc.target == Target::Memory ? static_cast<HBITMAP__*>(dc.state.bitmap) : nullptr;
}

QImage* RasterOf(HDC__& dc)
{
    switch (dc.target)
    {
    case Target::Memory: return &SelectedBitmap(dc)->image;
    case Target::Image: return dc.image;
    case Target::Device: return nullptr;
    }
    return nullptr;
}

// The context's surface, cached (see HDC__::surfaceVersion).
void RefreshSurface(HDC__& dc)
{
    if (dc.target == Target::Memory && dc.surfaceCacheVersion == dc.surfaceVersion)
        return;
    if (dc.target == Target::Image && dc.surfaceCacheVersion == dc.surfaceVersion &&
        dc.surfaceCacheBits == dc.image->constBits() && dc.surfaceRect == dc.image->rect())
        return;
    QImage* raster = RasterOf(dc);
    dc.surfaceRaster = raster;
    dc.surfaceCacheVersion = dc.surfaceVersion;
    if (raster)
    {
        dc.surfaceRect = raster->rect();
        dc.surfaceDirect = DirectFormat(*raster);
        dc.surfaceBits = dc.surfaceDirect ? reinterpret_cast<std::uint32_t*>(raster->bits()) : nullptr;
        dc.surfaceStride = raster->bytesPerLine() / 4;
        dc.surfaceCacheBits = raster->constBits();
    }
    else
    {
        dc.surfaceRect = dc.device ? QRect(0, 0, dc.device->width(), dc.device->height()) : QRect();
        dc.surfaceDirect = false;
        dc.surfaceBits = nullptr;
        dc.surfaceCacheBits = nullptr;
    }
}

QRect SurfaceRect(HDC__& dc)
{
    RefreshSurface(dc);
    return dc.surfaceRect;
}

void SurfaceChanged(HDC__& dc)
{
    ++dc.surfaceVersion;
}

struct ClipCache
{
    int version;
    const QRegion& region;
    const std::vector<QRect>& rects;
};

ClipCache Clip(HDC__& dc)
{
    const QRect surface = SurfaceRect(dc);
    if (dc.clipCacheVersion != dc.clipVersion || dc.clipCacheSurface != surface)
    {
        QRegion region(surface);
        if (dc.systemClip)
            region &= *dc.systemClip;
        if (dc.state.clip)
            region &= *dc.state.clip;
        dc.clipCacheVersion = dc.clipVersion;
        dc.clipCacheSurface = surface;
        dc.clipRegion = region;
        dc.clipRects.assign(region.begin(), region.end());
    }
    return ClipCache{dc.clipCacheVersion, dc.clipRegion, dc.clipRects};
}

bool Visible(HDC__& dc, QPoint p)
{
    for (const QRect& r : Clip(dc).rects)
        if (r.contains(p))
            return true;
    return false;
}

void ClipChanged(HDC__& dc)
{
    ++dc.clipVersion;
}

QPainter& PainterOn(HDC__& dc, QPaintDevice* device)
{
    if (dc.painterDevice && dc.painterDevice != device)
        EndPainter(dc);
    QImage* raster = RasterOf(dc);
    if (dc.painterDevice && raster && raster->constBits() != dc.painterBits)
        EndPainter(dc);  // the image's pixels moved (detached or replaced)
    if (!dc.painterDevice)
    {
        ReleaseDevicePainter(device);
        if (raster)
        {
            raster->bits();  // detach first, so the painter and direct writes share one buffer
            SurfaceChanged(dc);
            RefreshSurface(dc);
        }
        dc.painter.begin(device);
        dc.painter.setRenderHint(QPainter::Antialiasing, false);
        dc.painter.setRenderHint(QPainter::TextAntialiasing, false);
        dc.painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        dc.painterDevice = device;
        dc.painterFont = 0;
        dc.painterBits = raster ? raster->constBits() : nullptr;
        dc.painterClipVersion = -1;
        PainterOwners()[device] = &dc;
    }
    if (dc.painterLent)
    {
        dc.painter.resetTransform();
        dc.painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        dc.painter.setRenderHint(QPainter::Antialiasing, false);
        dc.painter.setRenderHint(QPainter::TextAntialiasing, false);
        dc.painter.setBrush(Qt::NoBrush);
        dc.painterFont = 0;
        dc.painterClipVersion = -1;
        dc.painterLent = false;
    }
    const ClipCache clip = Clip(dc);
    if (dc.painterClipVersion != clip.version)
    {
        dc.painter.setClipRegion(clip.region);
        dc.painterClipVersion = clip.version;
    }
    return dc.painter;
}

// One drawing call on a context: the surface, the clip and the sink to write spans into.
class Op
{
public:
    explicit Op(HDC__& dc) : m_dc(dc)
    {
        m_bitmap = SelectedBitmap(dc);
        if (m_bitmap && m_bitmap->dib)
            m_bitmap->PullBits();
        RefreshSurface(dc);
        m_raster = dc.surfaceRaster;
        m_mono = m_bitmap && m_bitmap->IsMono();
        m_vector = !m_raster;
        m_direct = m_raster && dc.direct && dc.surfaceDirect;
        if (m_direct && dc.painterDevice && reinterpret_cast<const uchar*>(dc.surfaceBits) != dc.painterBits)
            EndPainter(dc);
    }
    ~Op()
    {
        if (m_changed && m_bitmap && m_bitmap->dib)
            m_bitmap->PushBits();
    }
    Op(const Op&) = delete;
    Op& operator=(const Op&) = delete;

    bool Vector() const { return m_vector; }
    bool Mono() const { return m_mono; }
    QImage* Raster() const { return m_raster; }
    bool Direct() const { return m_direct; }
    ClipCache ClipInfo() const { return Clip(m_dc); }

    Sink& SinkFor(int rop2)
    {
        m_changed = true;
        m_sinkDirect.reset();
        m_sinkPainter.reset();
        if (m_direct)
            return m_sinkDirect.emplace(m_dc.surfaceBits, m_dc.surfaceStride, Clip(m_dc).rects, rop2, m_mono);
        return m_sinkPainter.emplace(Painter(), rop2, m_mono);
    }
    QPainter& Painter()
    {
        m_changed = true;
        m_sinkPainter.reset();
        return PainterOn(m_dc, m_raster ? static_cast<QPaintDevice*>(m_raster) : m_dc.device);
    }
    void Changed() { m_changed = true; }

private:
    HDC__& m_dc;
    HBITMAP__* m_bitmap = nullptr;
    QImage* m_raster = nullptr;
    bool m_mono = false;
    bool m_vector = false;
    bool m_direct = false;
    bool m_changed = false;
    std::optional<DirectSink> m_sinkDirect;
    std::optional<PainterSink> m_sinkPainter;
};

// ---- Coordinates ----

QPoint ToDevice(const HDC__& dc, int x, int y)
{
    return QPoint(x - dc.state.windowOrg.x() + dc.state.viewportOrg.x(),
                  y - dc.state.windowOrg.y() + dc.state.viewportOrg.y());
}

QPoint ToLogical(const HDC__& dc, int x, int y)
{
    return QPoint(x + dc.state.windowOrg.x() - dc.state.viewportOrg.x(),
                  y + dc.state.windowOrg.y() - dc.state.viewportOrg.y());
}

// Normalised device box [left, right) x [top, bottom).
struct Box
{
    int left, top, right, bottom;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

Box DeviceBox(const HDC__& dc, int left, int top, int right, int bottom)
{
    const QPoint a = ToDevice(dc, left, top);
    const QPoint b = ToDevice(dc, right, bottom);
    return Box{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

// ---- Pens and brushes ----

HPEN__& PenOf(const HDC__& dc)
{
    return *dc.state.pen;
}

HBRUSH__& BrushOf(const HDC__& dc)
{
    return *dc.state.brush;
}

bool NullPen(const HPEN__& pen)
{
    return pen.style == PS_NULL;
}

bool WidePen(const HPEN__& pen)
{
    return pen.width > 1 && pen.style != PS_NULL;
}

LineStyle StyleOf(const HDC__& dc, const HPEN__& pen)
{
    if (pen.width > 1)
        return LineStyle{};
    return CosmeticStyle(pen.style, dc.state.bkMode == OPAQUE, Rgb(dc.state.bkColour));
}

bool HatchBit(int hatch, int x, int y)
{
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
    default: return false;
    }
}

// Fills [x0, x1) of row y with the brush.
void BrushSpan(Sink& sink, const HDC__& dc, const HBRUSH__& brush, int y, int x0, int x1)
{
    if (x0 >= x1 || brush.style == BS_NULL)
        return;
    if (brush.style != BS_HATCHED)
    {
        sink.Span(y, x0, x1, Rgb(brush.colour));
        return;
    }
    const bool opaque = dc.state.bkMode == OPAQUE;
    const QPoint org = dc.state.brushOrg;
    for (int x = x0; x < x1; ++x)
    {
        if (HatchBit(brush.hatch, x - org.x(), y - org.y()))
            sink.Span(y, x, x + 1, Rgb(brush.colour));
        else if (opaque)
            sink.Span(y, x, x + 1, Rgb(dc.state.bkColour));
    }
}

// The brush colour of pixel (x, y) for block transfers.
std::uint32_t PatternAt(const HDC__& dc, const HBRUSH__& brush, int x, int y)
{
    if (brush.style == BS_NULL)
        return 0x00ffffffu;
    if (brush.style == BS_HATCHED)
    {
        const QPoint org = dc.state.brushOrg;
        return HatchBit(brush.hatch, x - org.x(), y - org.y()) ? Rgb(brush.colour) : Rgb(dc.state.bkColour);
    }
    return Rgb(brush.colour);
}

QPen QtPen(const HPEN__& pen, bool mono)
{
    if (NullPen(pen))
        return QPen(Qt::NoPen);
    std::uint32_t rgb = Rgb(pen.colour);
    if (mono)
        rgb = ToMono(rgb);
    QPen qpen(QColor::fromRgb(0xff000000u | rgb));
    qpen.setWidth(pen.width <= 1 ? 0 : pen.width);
    qpen.setCapStyle(pen.width <= 1 ? Qt::FlatCap : Qt::RoundCap);
    qpen.setJoinStyle(Qt::RoundJoin);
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
    static const Qt::BrushStyle styles[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                            Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    (void)dc;
    return QBrush(QColor::fromRgb(0xff000000u | rgb), styles[std::clamp(brush.hatch, 0, 5)]);
}

// A wide pen's stroke of a path in device pixel centres.
void StrokeWide(Op& op, const HPEN__& pen, const QPainterPath& path)
{
    QPainter& painter = op.Painter();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QtPen(pen, op.Mono()));
    painter.drawPath(path);
}

// ---- Object selection ----

template <typename H>
void Swap(H& slot, H handle)
{
    Retain(static_cast<Object*>(static_cast<void*>(handle)));
    H old = slot;
    slot = handle;
    Release(static_cast<Object*>(static_cast<void*>(old)));
}

void RetainState(const DcState& state)
{
    Retain(state.pen);
    Retain(state.brush);
    Retain(state.font);
    Retain(state.bitmap);
    Retain(state.palette);
}

void ReleaseState(const DcState& state)
{
    Release(state.pen);
    Release(state.brush);
    Release(state.font);
    Release(state.bitmap);
    Release(state.palette);
}

HDC__* NewDC(Target target)
{
    auto* dc = new HDC__();
    dc->target = target;
    dc->state.pen = StockPen(BLACK_PEN);
    dc->state.brush = StockBrush(WHITE_BRUSH);
    dc->state.font = StockFont(SYSTEM_FONT);
    dc->state.palette = static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
    dc->state.bitmap = target == Target::Memory ? StockBitmap() : nullptr;
    RetainState(dc->state);
    LiveDCs().insert(dc);
    return dc;
}

HGDIOBJ SelectBitmap(HDC__& dc, HBITMAP__* bitmap)
{
    if (dc.target != Target::Memory)
        return nullptr;
    if (!bitmap->stock && bitmap->selectedInto && bitmap->selectedInto != &dc)
        return nullptr;  // a bitmap is in one context at a time (the stock one excepted)
    EndPainter(dc);
    HBITMAP old = dc.state.bitmap;
    if (old && old != bitmap && old->selectedInto == &dc)
        old->selectedInto = nullptr;
    if (!bitmap->stock)
        bitmap->selectedInto = &dc;
    Swap(dc.state.bitmap, static_cast<HBITMAP>(bitmap));
    ClipChanged(dc);
    SurfaceChanged(dc);
    return old;
}

int SetClip(HDC__& dc, const std::optional<QRegion>& clip)
{
    dc.state.clip = clip;
    ClipChanged(dc);
    const QRegion& region = Clip(dc).region;
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

QRegion CurrentClipRegion(HDC__& dc)
{
    return dc.state.clip ? *dc.state.clip : QRegion(SurfaceRect(dc));
}

// ---- Text ----

const HFONT__& FontOf(HDC__& dc)
{
    return ResolveFont(*dc.state.font);
}

QString ToQString(LPCTSTR text, int count)
{
    if (!text)
        return QString();
    if (count < 0)
        count = static_cast<int>(std::strlen(text));
    return QString::fromUtf8(text, count);
}

int Advance(const HFONT__& font, const QString& text)
{
    return ShapeText(font, text).width;
}

// Draws one line with the top-left of its cell at device (x, y); `limit` clips it further.
void DrawTextCell(HDC__& dc, int x, int y, const QString& text, const std::optional<QRect>& limit, bool opaque,
                  int underlineIndex = -1)
{
    const HFONT__& font = FontOf(dc);
    const TextShape& shape = ShapeText(font, text);
    const int width = shape.width;
    const int height = font.metrics.ascent + font.metrics.descent;
    Op op(dc);
    if (opaque && width > 0)
    {
        QRect cell(x, y, width, height);
        if (limit)
            cell &= *limit;
        Sink& sink = op.SinkFor(R2_COPYPEN);
        for (int row = cell.top(); row <= cell.bottom(); ++row)
            sink.Span(row, cell.left(), cell.right() + 1, Rgb(dc.state.bkColour));
    }
    if (text.isEmpty())
        return;
    QPainter& painter = op.Painter();
    if (limit)
        painter.setClipRegion(Clip(dc).region.intersected(*limit));
    std::uint32_t rgb = Rgb(dc.state.textColour);
    if (op.Mono())
        rgb = ToMono(rgb);
    // Setting a font on the painter is costly; keep the last one.
    if (dc.painterFont != font.serial)
    {
        painter.setFont(font.font);
        dc.painterFont = font.serial;
    }
    painter.setPen(QColor::fromRgb(0xff000000u | rgb));
    const int escapement = dc.state.font->logFont.lfEscapement;
    if (escapement != 0)
    {
        painter.save();
        painter.translate(x, y);
        painter.rotate(-escapement / 10.0);
        painter.drawText(QPoint(0, font.metrics.ascent), text);
        painter.restore();
    }
    else if (op.Vector())
    {
        // Printers and other devices lay the text out at their own resolution.
        painter.drawText(QPoint(x, y + font.metrics.ascent), text);
    }
    else
    {
        // The laid-out glyphs with their baseline at the cell's top + ascent (the same pixels
        // as QPainter::drawText, without laying the line out again).
        const QPointF origin(x, y + font.metrics.ascent - shape.lineAscent);
        for (const QGlyphRun& run : shape.runs)
            painter.drawGlyphRun(origin, run);
    }
    if (underlineIndex >= 0 && underlineIndex < text.size())
    {
        const QFontMetrics metrics(font.font);
        const int ux = x + metrics.horizontalAdvance(text.left(underlineIndex));
        const int uw = metrics.horizontalAdvance(text.mid(underlineIndex, 1));
        painter.fillRect(QRect(ux, y + font.metrics.ascent + 1, uw, 1), QColor::fromRgb(0xff000000u | rgb));
    }
    if (limit)
        painter.setClipRegion(Clip(dc).region);
}

// DrawText's prefix rule: "&&" is "&", "&x" is x underlined.
QString StripPrefix(const QString& text, int* underline)
{
    QString out;
    out.reserve(text.size());
    if (underline)
        *underline = -1;
    for (int i = 0; i < text.size(); ++i)
    {
        if (text[i] == QLatin1Char('&'))
        {
            if (i + 1 < text.size())
            {
                ++i;
                if (text[i] != QLatin1Char('&') && underline && *underline < 0)
                    *underline = static_cast<int>(out.size());
                out += text[i];
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QStringList BreakWords(const HFONT__& font, const QString& line, int width)
{
    QStringList lines;
    QString current;
    int i = 0;
    const int n = static_cast<int>(line.size());
    while (i < n)
    {
        // Next word with its trailing spaces.
        int j = i;
        while (j < n && line[j] != QLatin1Char(' '))
            ++j;
        const QString word = line.mid(i, j - i);
        int k = j;
        while (k < n && line[k] == QLatin1Char(' '))
            ++k;
        const QString candidate = current + word;
        if (!current.isEmpty() && Advance(font, candidate) > width)
        {
            lines << current.trimmed();
            current = word + line.mid(j, k - j);
        }
        else
        {
            current = candidate + line.mid(j, k - j);
        }
        i = k;
    }
    if (!current.isEmpty() || lines.isEmpty())
    {
        while (current.endsWith(QLatin1Char(' ')))
            current.chop(1);
        lines << current;
    }
    return lines;
}

QString EndEllipsis(const HFONT__& font, const QString& text, int width)
{
    if (Advance(font, text) <= width)
        return text;
    const QString dots = QStringLiteral("...");
    QString cut = text;
    while (!cut.isEmpty() && Advance(font, cut + dots) > width)
        cut.chop(1);
    return cut + dots;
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
        case 0xCC: r = s; break;                 // SRCCOPY
        case 0x88: r = s & d; break;             // SRCAND
        case 0xEE: r = s | d; break;             // SRCPAINT
        case 0x66: r = s ^ d; break;             // SRCINVERT
        case 0x55: r = ~d & 0x00ffffffu; break;  // DSTINVERT
        case 0x00: r = 0; break;                 // BLACKNESS
        case 0xFF: r = 0x00ffffffu; break;       // WHITENESS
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

bool FastCopy(HDC__& dc, const QRect& area, const SourceView& view, int offsetX, int offsetY)
{
    // SRCCOPY between two 32-bit colour surfaces: row copies.
    Op op(dc);
    if (!op.Direct() || op.Mono() || view.mono || !DirectFormat(*view.image))
        return false;
    QImage& raster = *op.Raster();
    const QRegion clipped =
        op.ClipInfo().region.intersected(area).intersected(view.image->rect().translated(-offsetX, -offsetY));
    op.Changed();
    const bool same = view.image == &raster;
    for (const QRect& r : clipped)
    {
        const int rows = r.height();
        const bool upward = same && offsetY < 0;
        for (int k = 0; k < rows; ++k)
        {
            const int y = upward ? r.bottom() - k : r.top() + k;
            const auto* in = reinterpret_cast<const std::uint32_t*>(view.image->constScanLine(y + offsetY));
            auto* out = reinterpret_cast<std::uint32_t*>(raster.scanLine(y));
            std::memmove(out + r.left(), in + r.left() + offsetX, static_cast<std::size_t>(r.width()) * 4);
            if (raster.format() != QImage::Format_RGB32 || view.image->format() != QImage::Format_RGB32)
                for (int x = r.left(); x <= r.right(); ++x)
                    out[x] |= 0xff000000u;
        }
    }
    return true;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// ---- Contexts ----

HDC CreateCompatibleDC(HDC)
{
    return NewDC(Target::Memory);
}

HDC GdiCreateImageDC(QImage* image)
{
    if (!image)
        return nullptr;
    HDC dc = NewDC(Target::Image);
    dc->image = image;
    return dc;
}

HDC GdiCreateDeviceDC(QPaintDevice* device, const GdiDeviceCaps* caps, bool printing)
{
    if (!device)
        return nullptr;
    HDC dc = NewDC(Target::Device);
    dc->device = device;
    dc->caps = caps;
    dc->printing = printing;
    return dc;
}

HDC GdiCreateScreenDC()
{
    static QImage screen(1, 1, QImage::Format_RGB32);
    HDC dc = GdiCreateImageDC(&screen);
    dc->screen = true;
    return dc;
}

BOOL GdiIsPrintingDC(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    return dc && dc->printing;
}

void GdiFlushDC(HDC handle)
{
    if (HDC__* dc = LookupDC(handle))
        EndPainter(*dc);
}

BOOL DeleteDC(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    EndPainter(*dc);
    for (const DcState& state : dc->saved)
        ReleaseState(state);
    if (dc->state.bitmap && dc->state.bitmap->selectedInto == dc)
        dc->state.bitmap->selectedInto = nullptr;
    for (const DcState& state : dc->saved)
        if (state.bitmap && state.bitmap->selectedInto == dc)
            state.bitmap->selectedInto = nullptr;
    ReleaseState(dc->state);
    if (dc->attached)
        dc->attached->m_hDC = dc->attached->m_hAttribDC = nullptr;
    if (dc->temporary)
        dc->temporary->m_hDC = dc->temporary->m_hAttribDC = nullptr;
    LiveDCs().erase(dc);
    if (g_recentDC == dc)
        g_recentDC = nullptr;
    delete dc;
    return TRUE;
}

void GdiSetSystemClip(HDC handle, const QRegion* region)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return;
    if (region)
        dc->systemClip = *region;
    else
        dc->systemClip.reset();
    ClipChanged(*dc);
}

void GdiSetDirectPixels(HDC handle, bool direct)
{
    if (HDC__* dc = LookupDC(handle))
        dc->direct = direct;
}

QPainter* GdiPainter(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return nullptr;
    QImage* raster = RasterOf(*dc);
    QPainter& painter = PainterOn(*dc, raster ? static_cast<QPaintDevice*>(raster) : dc->device);
    painter.resetTransform();
    painter.translate(dc->state.viewportOrg - dc->state.windowOrg);
    dc->painterLent = true;
    return &painter;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object)
{
    HDC__* dc = LookupDC(handle);
    Object* target = Lookup(object);
    if (!dc || !target)
        return nullptr;
    HGDIOBJ old = nullptr;
    switch (target->kind)
    {
    case Kind::Pen:
        old = dc->state.pen;
        Swap(dc->state.pen, static_cast<HPEN>(target));
        break;
    case Kind::Brush:
        old = dc->state.brush;
        Swap(dc->state.brush, static_cast<HBRUSH>(target));
        break;
    case Kind::Font:
        old = dc->state.font;
        Swap(dc->state.font, static_cast<HFONT>(target));
        break;
    case Kind::Bitmap: return SelectBitmap(*dc, static_cast<HBITMAP>(target));
    case Kind::Region:
    {
        const int kind = SelectClipRgn(handle, static_cast<HRGN>(target));
        return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(kind));
    }
    case Kind::Palette: return SelectPalette(handle, static_cast<HPALETTE>(target), FALSE);
    }
    return old;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return nullptr;
    switch (type)
    {
    case OBJ_PEN: return dc->state.pen;
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    case OBJ_PAL: return dc->state.palette;
    default: return nullptr;
    }
}

HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL)
{
    HDC__* dc = LookupDC(handle);
    auto* object = As<HPALETTE__>(palette, Kind::Palette);
    if (!dc || !object)
        return nullptr;
    HPALETTE old = dc->state.palette;
    Swap(dc->state.palette, palette);
    return old;
}

UINT RealizePalette(HDC handle)
{
    // A true-colour surface has no hardware palette to set.
    return LookupDC(handle) ? 0 : GDI_ERROR;
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height)
{
    HDC__* dc = LookupDC(handle);
    // Compatible with a memory context that holds a monochrome bitmap means monochrome.
    const bool mono = dc && dc->target == Target::Memory && dc->state.bitmap && dc->state.bitmap->IsMono();
    if (width == 0 || height == 0)
    {
        width = 1;
        height = 1;
    }
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

int SaveDC(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return 0;
    RetainState(dc->state);
    dc->saved.push_back(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int savedDC)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const int depth = static_cast<int>(dc->saved.size());
    const int target = savedDC < 0 ? depth + savedDC + 1 : savedDC;
    if (target < 1 || target > depth)
        return FALSE;
    while (static_cast<int>(dc->saved.size()) > target)
    {
        ReleaseState(dc->saved.back());
        dc->saved.pop_back();
    }
    DcState restored = dc->saved.back();
    dc->saved.pop_back();
    if (restored.bitmap != dc->state.bitmap)
    {
        EndPainter(*dc);
        if (dc->state.bitmap && dc->state.bitmap->selectedInto == dc)
            dc->state.bitmap->selectedInto = nullptr;
        if (restored.bitmap && !restored.bitmap->stock)
            restored.bitmap->selectedInto = dc;
    }
    ReleaseState(dc->state);  // the saved copy already holds its own references
    dc->state = restored;
    ClipChanged(*dc);
    SurfaceChanged(*dc);
    return TRUE;
}

// ---- Attributes ----

namespace {

template <typename T, typename F>
T WithDC(HDC handle, T fallback, F&& f)
{
    HDC__* dc = LookupDC(handle);
    return dc ? f(*dc) : fallback;
}

}  // namespace

COLORREF SetTextColor(HDC handle, COLORREF colour)
{
    return WithDC<COLORREF>(handle, CLR_INVALID,
                            [&](HDC__& dc) { return std::exchange(dc.state.textColour, colour & 0x00ffffffu); });
}

COLORREF GetTextColor(HDC handle)
{
    return WithDC<COLORREF>(handle, CLR_INVALID, [](HDC__& dc) { return dc.state.textColour; });
}

COLORREF SetBkColor(HDC handle, COLORREF colour)
{
    return WithDC<COLORREF>(handle, CLR_INVALID,
                            [&](HDC__& dc) { return std::exchange(dc.state.bkColour, colour & 0x00ffffffu); });
}

COLORREF GetBkColor(HDC handle)
{
    return WithDC<COLORREF>(handle, CLR_INVALID, [](HDC__& dc) { return dc.state.bkColour; });
}

int SetBkMode(HDC handle, int mode)
{
    if (mode != OPAQUE && mode != TRANSPARENT)
        return 0;
    return WithDC<int>(handle, 0, [&](HDC__& dc) { return std::exchange(dc.state.bkMode, mode); });
}

int GetBkMode(HDC handle)
{
    return WithDC<int>(handle, 0, [](HDC__& dc) { return dc.state.bkMode; });
}

int SetROP2(HDC handle, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return WithDC<int>(handle, 0, [&](HDC__& dc) { return std::exchange(dc.state.rop2, mode); });
}

int SetStretchBltMode(HDC handle, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return WithDC<int>(handle, 0, [&](HDC__& dc) { return std::exchange(dc.state.stretchMode, mode); });
}

UINT SetTextAlign(HDC handle, UINT flags)
{
    return WithDC<UINT>(handle, GDI_ERROR, [&](HDC__& dc) { return std::exchange(dc.state.textAlign, flags); });
}

int SetMapMode(HDC handle, int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    return WithDC<int>(handle, 0, [&](HDC__& dc) { return std::exchange(dc.state.mapMode, mode); });
}

namespace {

BOOL MoveOrigin(HDC handle, QPoint DcState::*member, QPoint value, bool offset, LPPOINT previous)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    QPoint& origin = dc->state.*member;
    if (previous)
        *previous = POINT{origin.x(), origin.y()};
    origin = offset ? origin + value : value;
    return TRUE;
}

// One of the DC's origins; (0, 0) for a dead DC.
CPoint OriginOf(HDC handle, QPoint DcState::*member)
{
    return WithDC<CPoint>(handle, CPoint(), [&](HDC__& dc) {
        const QPoint origin = dc.state.*member;
        return CPoint(origin.x(), origin.y());
    });
}

// One of the DC's extents; (0, 0) for a dead DC.
CSize ExtentOf(HDC handle, QSize DcState::*member)
{
    return WithDC<CSize>(handle, CSize(), [&](HDC__& dc) {
        const QSize extent = dc.state.*member;
        return CSize(extent.width(), extent.height());
    });
}

// Sets one of the DC's extents and answers the previous one; (0, 0) for a dead DC.
CSize ExchangeExtent(HDC handle, QSize DcState::*member, QSize value)
{
    return WithDC<CSize>(handle, CSize(), [&](HDC__& dc) {
        const QSize previous = std::exchange(dc.state.*member, value);
        return CSize(previous.width(), previous.height());
    });
}

}  // namespace

BOOL SetWindowOrgEx(HDC handle, int x, int y, LPPOINT previous)
{
    return MoveOrigin(handle, &DcState::windowOrg, QPoint(x, y), false, previous);
}

BOOL SetViewportOrgEx(HDC handle, int x, int y, LPPOINT previous)
{
    return MoveOrigin(handle, &DcState::viewportOrg, QPoint(x, y), false, previous);
}

BOOL OffsetViewportOrgEx(HDC handle, int dx, int dy, LPPOINT previous)
{
    return MoveOrigin(handle, &DcState::viewportOrg, QPoint(dx, dy), true, previous);
}

BOOL SetBrushOrgEx(HDC handle, int x, int y, LPPOINT previous)
{
    return MoveOrigin(handle, &DcState::brushOrg, QPoint(x, y), false, previous);
}

BOOL LPtoDP(HDC handle, LPPOINT points, int count)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !points)
        return FALSE;
    for (int i = 0; i < count; ++i)
    {
        const QPoint p = ToDevice(*dc, points[i].x, points[i].y);
        points[i] = POINT{p.x(), p.y()};
    }
    return TRUE;
}

BOOL DPtoLP(HDC handle, LPPOINT points, int count)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !points)
        return FALSE;
    for (int i = 0; i < count; ++i)
    {
        const QPoint p = ToLogical(*dc, points[i].x, points[i].y);
        points[i] = POINT{p.x(), p.y()};
    }
    return TRUE;
}

// ---- Clipping ----

int GetClipBox(HDC handle, LPRECT rect)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !rect)
        return ERROR;
    const QRegion& region = Clip(*dc).region;
    if (region.isEmpty())
    {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const QRect box = region.boundingRect();
    const QPoint a = ToLogical(*dc, box.left(), box.top());
    const QPoint b = ToLogical(*dc, box.right() + 1, box.bottom() + 1);
    *rect = RECT{a.x(), a.y(), b.x(), b.y()};
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return ERROR;
    const Box box = DeviceBox(*dc, left, top, right, bottom);
    return SetClip(*dc, CurrentClipRegion(*dc).intersected(QRect(box.left, box.top, box.Width(), box.Height())));
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return ERROR;
    const Box box = DeviceBox(*dc, left, top, right, bottom);
    return SetClip(*dc, CurrentClipRegion(*dc).subtracted(QRect(box.left, box.top, box.Width(), box.Height())));
}

int ExtSelectClipRgn(HDC handle, HRGN region, int mode)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return ERROR;
    auto* object = As<HRGN__>(region, Kind::Region);
    if (!object)
    {
        if (mode != RGN_COPY)
            return ERROR;
        return SetClip(*dc, std::nullopt);  // a null region removes the clip
    }
    // The region is in device units.
    const QRegion current = CurrentClipRegion(*dc);
    switch (mode)
    {
    case RGN_AND: return SetClip(*dc, current.intersected(object->region));
    case RGN_OR: return SetClip(*dc, current.united(object->region));
    case RGN_XOR: return SetClip(*dc, current.xored(object->region));
    case RGN_DIFF: return SetClip(*dc, current.subtracted(object->region));
    case RGN_COPY: return SetClip(*dc, object->region);
    default: return ERROR;
    }
}

int SelectClipRgn(HDC handle, HRGN region)
{
    return ExtSelectClipRgn(handle, region, RGN_COPY);
}

// ---- Lines and shapes ----

namespace {

void DrawLineDevice(HDC__& dc, Op& op, QPoint from, QPoint to)
{
    const HPEN__& pen = PenOf(dc);
    if (NullPen(pen))
        return;
    if (op.Vector() || WidePen(pen))
    {
        QPainter& painter = op.Painter();
        painter.setPen(QtPen(pen, op.Mono()));
        painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(to) + QPointF(0.5, 0.5));
        return;
    }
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
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const QPoint& a = points[i];
        const QPoint& b = points[(i + 1) % points.size()];
        Line(sink, a.x(), a.y(), b.x(), b.y(), Rgb(pen.colour), style);
    }
}

void FillBox(HDC__& dc, Op& op, const Box& box, const HBRUSH__& brush, int rop2)
{
    if (box.left >= box.right || box.top >= box.bottom || brush.style == BS_NULL)
        return;
    if (op.Vector())
    {
        op.Painter().fillRect(QRect(box.left, box.top, box.Width(), box.Height()), QtBrush(dc, brush, false));
        return;
    }
    Sink& sink = op.SinkFor(rop2);
    for (int y = box.top; y < box.bottom; ++y)
        BrushSpan(sink, dc, brush, y, box.left, box.right);
}

}  // namespace

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    if (previous)
        *previous = POINT{dc->state.position.x(), dc->state.position.y()};
    dc->state.position = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    Op op(*dc);
    DrawLineDevice(*dc, op, ToDevice(*dc, dc->state.position.x(), dc->state.position.y()), ToDevice(*dc, x, y));
    dc->state.position = QPoint(x, y);
    return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !points || count < 2)
        return FALSE;
    Op op(*dc);
    const HPEN__& pen = PenOf(*dc);
    if (NullPen(pen))
        return TRUE;
    if (op.Vector() || WidePen(pen))
    {
        QPainterPath path;
        path.moveTo(QPointF(ToDevice(*dc, points[0].x, points[0].y)) + QPointF(0.5, 0.5));
        for (int i = 1; i < count; ++i)
            path.lineTo(QPointF(ToDevice(*dc, points[i].x, points[i].y)) + QPointF(0.5, 0.5));
        StrokeWide(op, pen, path);
        return TRUE;
    }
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
    std::vector<QPoint> device;
    device.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        device.push_back(ToDevice(*dc, points[i].x, points[i].y));
    Op op(*dc);
    const HBRUSH__& brush = BrushOf(*dc);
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
            painter.fillPath(path, QtBrush(*dc, brush, false));
        }
    }
    else if (brush.style != BS_NULL)
    {
        std::vector<std::pair<int, std::pair<int, int>>> spans;
        PolygonSpansTo(device, winding, spans);
        Sink& sink = op.SinkFor(dc->state.rop2);
        for (const auto& [y, range] : spans)
            BrushSpan(sink, *dc, brush, y, range.first, range.second);
    }
    OutlineDevice(*dc, op, device);
    return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const Box box = DeviceBox(*dc, left, top, right, bottom);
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
    if (NullPen(pen))
        return TRUE;
    int inset = 0;
    if (pen.style == PS_INSIDEFRAME && pen.width > 1)
        inset = pen.width / 2;
    OutlineDevice(
        *dc, op,
        {QPoint(box.left + inset, box.top + inset), QPoint(box.right - 1 - inset, box.top + inset),
         QPoint(box.right - 1 - inset, box.bottom - 1 - inset), QPoint(box.left + inset, box.bottom - 1 - inset)});
    return TRUE;
}

namespace {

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
    if (box.Width() <= 0 || box.Height() <= 0)
        return;
    if (op.Vector())
    {
        QPainter& painter = op.Painter();
        painter.setPen(QtPen(pen, false));
        painter.setBrush(fill ? QtBrush(dc, brush, false) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QRectF(box.left + 0.5, box.top + 0.5, box.Width() - 1, box.Height() - 1));
        painter.setBrush(Qt::NoBrush);
        return;
    }
    const std::vector<EllipseRow>& rows = EllipseRows(box.Width(), box.Height());
    const bool wide = WidePen(pen);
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
            if (!outline)
            {
                BrushSpan(sink, dc, brush, y, box.left + row.x0, box.left + row.x1);
                continue;
            }
            sink.Span(y, box.left + row.x0, box.left + row.i0, penRgb);
            if (brushFill)
                BrushSpan(sink, dc, brush, y, box.left + row.i0, box.left + row.i1);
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
    Op op(*dc);
    EllipseDevice(*dc, op, DeviceBox(*dc, left, top, right, bottom), true);
    return TRUE;
}

BOOL Arc(HDC handle, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const Box box = DeviceBox(*dc, left, top, right, bottom);
    Op op(*dc);
    if (startX == endX && startY == endY)
    {
        // Coinciding ends: the whole outline.
        EllipseDevice(*dc, op, box, false);
        return TRUE;
    }
    const HPEN__& pen = PenOf(*dc);
    if (NullPen(pen) || box.Width() <= 1 || box.Height() <= 1)
        return TRUE;
    const QPoint start = ToDevice(*dc, startX, startY);
    const QPoint end = ToDevice(*dc, endX, endY);
    const double cx = (box.left + box.right) / 2.0;
    const double cy = (box.top + box.bottom) / 2.0;
    constexpr double kDegrees = 180.0 / 3.14159265358979323846;
    const double a0 = std::atan2(-(start.y() - cy), start.x() - cx) * kDegrees;
    const double a1 = std::atan2(-(end.y() - cy), end.x() - cx) * kDegrees;
    double sweep = a1 - a0;
    while (sweep <= 0)
        sweep += 360.0;  // counterclockwise from start to end
    QPainter& painter = op.Painter();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QtPen(pen, op.Mono()));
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
    if (op.Vector())
        return TRUE;
    const Box b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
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
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            sink.Span(y, x, x + 1, 0x00ffffffu);
    };
    for (int x = b.left; x < b.right; ++x)
    {
        dot(x, b.top);
        if (b.bottom - 1 > b.top)
            dot(x, b.bottom - 1);
    }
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
    Op op(*dc);
    if (!op.Vector() && !Visible(*dc, p))
        return CLR_INVALID;
    std::uint32_t rgb = Rgb(colour);
    if (op.Mono())
        rgb = ToMono(rgb);
    op.SinkFor(R2_COPYPEN).Span(p.y(), p.x(), p.x() + 1, rgb);
    return ColourOf(rgb);
}

BOOL SetPixelV(HDC handle, int x, int y, COLORREF colour)
{
    return SetPixel(handle, x, y, colour) != CLR_INVALID;
}

COLORREF GetPixel(HDC handle, int x, int y)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return CLR_INVALID;
    const QPoint p = ToDevice(*dc, x, y);
    Op op(*dc);
    if (op.Vector() || !Visible(*dc, p))
        return CLR_INVALID;
    if (op.Direct())
        return ColourOf(reinterpret_cast<const std::uint32_t*>(op.Raster()->constScanLine(p.y()))[p.x()] & 0x00ffffffu);
    return ColourOf(op.Raster()->pixel(p) & 0x00ffffffu);
}

// ---- Block transfers ----

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const unsigned code = (rop >> 16) & 0xffu;
    if (UsesSource(code))
        return FALSE;
    const Box b = DeviceBox(*dc, x, y, x + width, y + height);
    const QRect area(b.left, b.top, b.Width(), b.Height());
    if (area.isEmpty())
        return TRUE;
    // Solid fills without the destination go through the span path.
    const HBRUSH__& brush = BrushOf(*dc);
    if (code == 0xF0 && brush.style == BS_SOLID)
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
    const unsigned code = (rop >> 16) & 0xffu;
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
    const SourceView view = SourceOf(*source);
    const QPoint s0 =
        ToDevice(*source, std::min(sourceX, sourceX + sourceWidth), std::min(sourceY, sourceY + sourceHeight));
    const int sw = std::abs(sourceWidth), sh = std::abs(sourceHeight);
    const int dw = area.width(), dh = area.height();
    if (sw == dw && sh == dh && !flipX && !flipY)
    {
        const int offsetX = s0.x() - area.left(), offsetY = s0.y() - area.top();
        if (code == 0xCC && FastCopy(*dc, area, view, offsetX, offsetY))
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

// ---- Text ----

BOOL TextOut(HDC handle, int x, int y, LPCTSTR text, int count)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    const QString string = ToQString(text, count);
    const HFONT__& font = FontOf(*dc);
    const int width = Advance(font, string);
    const int height = font.metrics.ascent + font.metrics.descent;
    const UINT align = dc->state.textAlign;
    QPoint at = (align & TA_UPDATECP) ? dc->state.position : QPoint(x, y);
    int left = at.x();
    if ((align & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (align & TA_RIGHT)
        left -= width;
    int top = at.y();
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= font.metrics.ascent;
    else if (align & TA_BOTTOM)
        top -= height;
    const QPoint device = ToDevice(*dc, left, top);
    DrawTextCell(*dc, device.x(), device.y(), string, std::nullopt, dc->state.bkMode == OPAQUE);
    if (align & TA_UPDATECP)
    {
        if ((align & TA_CENTER) == TA_CENTER)
            ;
        else if (align & TA_RIGHT)
            dc->state.position.rx() -= width;
        else
            dc->state.position.rx() += width;
    }
    return TRUE;
}

namespace {

BOOL ExtTextOutImpl(HDC handle, int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    if (rect && (options & ETO_OPAQUE))
    {
        const Box b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
        Op op(*dc);
        if (op.Vector())
            op.Painter().fillRect(QRect(b.left, b.top, b.Width(), b.Height()),
                                  QColor::fromRgb(0xff000000u | Rgb(dc->state.bkColour)));
        else
        {
            Sink& sink = op.SinkFor(R2_COPYPEN);
            for (int row = b.top; row < b.bottom; ++row)
                sink.Span(row, b.left, b.right, Rgb(dc->state.bkColour));
        }
    }
    if (!text || count == 0)
        return TRUE;
    const QString string = ToQString(text, static_cast<int>(count));
    const QPoint device = ToDevice(*dc, x, y);
    std::optional<QRect> limit;
    if (rect && (options & ETO_CLIPPED))
    {
        const Box b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
        limit = QRect(b.left, b.top, b.Width(), b.Height());
    }
    DrawTextCell(*dc, device.x(), device.y(), string, limit,
                 dc->state.bkMode == OPAQUE && !(rect && (options & ETO_OPAQUE)));
    return TRUE;
}

}  // namespace

int DrawText(HDC handle, LPCTSTR text, int count, LPRECT rect, UINT format)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !rect)
        return 0;
    const HFONT__& font = FontOf(*dc);
    const int lineHeight =
        font.metrics.ascent + font.metrics.descent + ((format & DT_EXTERNALLEADING) ? font.metrics.externalLeading : 0);
    QString string = ToQString(text, count);
    if (format & DT_EXPANDTABS)
        string.replace(QLatin1Char('\t'), QString(8, QLatin1Char(' ')));
    const int width = rect->right - rect->left;
    // Split into lines.
    QStringList lines;
    if (format & DT_SINGLELINE)
    {
        string.remove(QLatin1Char('\r'));
        string.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines << string;
    }
    else
    {
        string.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        string.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList paragraphs = string.split(QLatin1Char('\n'));
        for (const QString& paragraph : paragraphs)
        {
            if (format & DT_WORDBREAK)
                lines << BreakWords(font, paragraph, width);
            else
                lines << paragraph;
        }
    }
    std::vector<int> underline(static_cast<std::size_t>(lines.size()), -1);
    if (!(format & DT_NOPREFIX))
        for (qsizetype i = 0; i < lines.size(); ++i)
            lines[i] = StripPrefix(lines[i], &underline[static_cast<std::size_t>(i)]);
    if (format & DT_END_ELLIPSIS)
        for (QString& line : lines)
            line = EndEllipsis(font, line, width);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, Advance(font, line));
    const int total = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT)
    {
        // The width shrinks or grows to the widest line.
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int top = rect->top;
    if (format & DT_SINGLELINE)
    {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    std::optional<QRect> limit;
    if (!(format & DT_NOCLIP))
    {
        const Box b = DeviceBox(*dc, rect->left, rect->top, rect->right, rect->bottom);
        limit = QRect(b.left, b.top, b.Width(), b.Height());
    }
    const bool opaque = dc->state.bkMode == OPAQUE;
    for (qsizetype i = 0; i < lines.size(); ++i)
    {
        const int w = Advance(font, lines[i]);
        int left = rect->left;
        if (format & DT_CENTER)
            left = rect->left + (width - w) / 2;
        else if (format & DT_RIGHT)
            left = rect->right - w;
        const QPoint device = ToDevice(*dc, left, top + static_cast<int>(i) * lineHeight);
        DrawTextCell(*dc, device.x(), device.y(), lines[i], limit, opaque, underline[static_cast<std::size_t>(i)]);
    }
    if (format & DT_SINGLELINE)
        return (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top + lineHeight : lineHeight;
    return total;
}

BOOL GetTextExtentPoint32(HDC handle, LPCTSTR text, int count, LPSIZE size)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !size)
        return FALSE;
    const HFONT__& font = FontOf(*dc);
    *size = SIZE{Advance(font, ToQString(text, count)), font.metrics.ascent + font.metrics.descent};
    return TRUE;
}

BOOL GetTextMetrics(HDC handle, LPTEXTMETRIC metrics)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || !metrics)
        return FALSE;
    const HFONT__& font = FontOf(*dc);
    const LOGFONT& lf = font.logFont;
    *metrics = TEXTMETRIC{};
    metrics->tmAscent = font.metrics.ascent;
    metrics->tmDescent = font.metrics.descent;
    metrics->tmHeight = font.metrics.ascent + font.metrics.descent;
    metrics->tmInternalLeading = font.metrics.internalLeading;
    metrics->tmExternalLeading = font.metrics.externalLeading;
    metrics->tmAveCharWidth = font.metrics.averageWidth;
    metrics->tmMaxCharWidth = font.metrics.maxWidth;
    metrics->tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xff;
    metrics->tmDefaultChar = 0x1f;
    metrics->tmBreakChar = 0x20;
    metrics->tmItalic = lf.lfItalic ? 1 : 0;
    metrics->tmUnderlined = lf.lfUnderline ? 1 : 0;
    metrics->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    const bool fixed = QFontInfo(font.font).fixedPitch();
    // TMPF_FIXED_PITCH set means variable pitch (the bit's name says the opposite).
    metrics->tmPitchAndFamily =
        static_cast<BYTE>((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | (lf.lfPitchAndFamily & 0xf0));
    metrics->tmCharSet = lf.lfCharSet;
    return TRUE;
}

// ---- Device capabilities ----

int GetDeviceCaps(HDC handle, int index)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return 0;
    if (dc->caps)
        return dc->caps->GetDeviceCaps(index);
    if (dc->target == Target::Device && dc->device)
    {
        QPaintDevice& device = *dc->device;
        switch (index)
        {
        case HORZRES: return device.width();
        case VERTRES: return device.height();
        case HORZSIZE: return device.widthMM();
        case VERTSIZE: return device.heightMM();
        case LOGPIXELSX: return device.logicalDpiX();
        case LOGPIXELSY: return device.logicalDpiY();
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        case NUMCOLORS: return -1;
        case TECHNOLOGY: return dc->printing ? DT_RASPRINTER : DT_RASDISPLAY;
        case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
        case PHYSICALWIDTH: return device.width();
        case PHYSICALHEIGHT: return device.height();
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY: return 0;
        default: break;
        }
    }
    // The screen (and every context compatible with it): 96 dpi, 32 bits, no palette.
    QSize screen(1920, 1080);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            screen = primary->geometry().size();
    switch (index)
    {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZRES:
    case DESKTOPHORZRES: return screen.width();
    case VERTRES:
    case DESKTOPVERTRES: return screen.height();
    case HORZSIZE: return static_cast<int>(std::lround(screen.width() * 25.4 / 96.0));
    case VERTSIZE: return static_cast<int>(std::lround(screen.height() * 25.4 / 96.0));
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS: return -1;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case VREFRESH: return 60;
    default: return 0;
    }
}

BOOL GdiDrawStateImage(HDC handle, const QImage& image, int x, int y, int cx, int cy, UINT flags)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || image.isNull())
        return FALSE;
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    if (cx > 0 && cy > 0 && (cx != picture.width() || cy != picture.height()))
        picture = picture.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (flags & DSS_DISABLED)
    {
        QImage embossed(picture.width() + 1, picture.height() + 1, QImage::Format_ARGB32);
        embossed.fill(0u);
        const QRgb light = 0xff000000u | GdiColorToRgb(GetSysColor(COLOR_3DHILIGHT));
        const QRgb shadow = 0xff000000u | GdiColorToRgb(GetSysColor(COLOR_3DSHADOW));
        auto ink = [&](int px, int py) {
            const QRgb p = picture.pixel(px, py);
            return qAlpha(p) >= 128 && qGray(p) < 192;
        };
        for (int py = 0; py < picture.height(); ++py)
            for (int px = 0; px < picture.width(); ++px)
                if (ink(px, py))
                    embossed.setPixel(px + 1, py + 1, light);
        for (int py = 0; py < picture.height(); ++py)
            for (int px = 0; px < picture.width(); ++px)
                if (ink(px, py))
                    embossed.setPixel(px, py, shadow);
        picture = embossed;
    }
    Op op(*dc);
    op.Painter().drawImage(ToDevice(*dc, x, y), picture);
    return TRUE;
}

// ---- Bitmaps and QImage ----

namespace {

GdiBitmapLoader& Loader()
{
    static GdiBitmapLoader loader = nullptr;
    return loader;
}

}  // namespace

void SetBitmapLoader(GdiBitmapLoader loader)
{
    Loader() = loader;
}

HBITMAP GdiLoadBitmap(UINT id, const char* name)
{
    return Loader() ? Loader()(id, name) : nullptr;
}

QImage GdiBitmapToImage(HBITMAP handle)
{
    auto* bitmap = As<HBITMAP__>(handle, Kind::Bitmap);
    if (!bitmap)
        return QImage();
    if (bitmap->dib)
        bitmap->PullBits();
    return bitmap->image.copy();
}

HBITMAP GdiCreateBitmapFromImage(const QImage& image, bool asDibSection)
{
    if (image.isNull())
        return nullptr;
    if (asDibSection)
    {
        const bool indexed = image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
                             image.format() == QImage::Format_MonoLSB;
        const QImage source = indexed ? image.convertToFormat(QImage::Format_Indexed8) : image;
        std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biWidth = source.width();
        info->bmiHeader.biHeight = source.height();
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = static_cast<WORD>(indexed ? 8 : 32);
        info->bmiHeader.biCompression = BI_RGB;
        if (indexed)
        {
            const QList<QRgb> table = source.colorTable();
            info->bmiHeader.biClrUsed = static_cast<DWORD>(std::min<qsizetype>(table.size(), 256));
            auto* colours = reinterpret_cast<RGBQUAD*>(block.data() + sizeof(BITMAPINFOHEADER));
            for (qsizetype i = 0; i < table.size() && i < 256; ++i)
                colours[i] = RGBQUAD{static_cast<BYTE>(qBlue(table[i])), static_cast<BYTE>(qGreen(table[i])),
                                     static_cast<BYTE>(qRed(table[i])), 0};
        }
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap)
            return nullptr;
        auto* object = static_cast<HBITMAP__*>(bitmap);
        for (int y = 0; y < source.height(); ++y)
        {
            BYTE* row = object->bits + static_cast<std::size_t>(source.height() - 1 - y) * object->stride;
            if (indexed)
                std::memcpy(row, source.constScanLine(y), static_cast<std::size_t>(source.width()));
            else
            {
                const QImage line = source.copy(0, y, source.width(), 1).convertToFormat(QImage::Format_RGB32);
                std::memcpy(row, line.constScanLine(0), static_cast<std::size_t>(source.width()) * 4);
            }
        }
        object->PullBits();
        return bitmap;
    }
    HBITMAP bitmap = CreateBitmap(image.width(), image.height(), 1, 32, nullptr);
    if (!bitmap)
        return nullptr;
    static_cast<HBITMAP__*>(bitmap)->image = image.convertToFormat(QImage::Format_RGB32).copy();
    return bitmap;
}

// ---- CDC ----

CDC::~CDC()
{
    if (!m_hDC)
        return;
    HDC__* dc = LookupDC(m_hDC);
    if (dc && dc->temporary.get() == this)
        return;
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

BOOL CDC::Attach(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = handle;
    m_bPrinting = dc->printing;
    if (!dc->attached)
        dc->attached = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC handle = m_hDC;
    if (HDC__* dc = LookupDC(handle); dc && dc->attached == this)
        dc->attached = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    return handle;
}

CDC* CDC::FromHandle(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return nullptr;
    if (dc->attached)
        return dc->attached;
    if (!dc->temporary)
    {
        dc->temporary = std::make_unique<CDC>();
        dc->temporary->m_hDC = dc->temporary->m_hAttribDC = handle;
        dc->temporary->m_bPrinting = dc->printing;
    }
    return dc->temporary.get();
}

CPen* CDC::SelectObject(CPen* pen)
{
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* font)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}

int CDC::SelectObject(CRgn* region)
{
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    return ::SelectObject(m_hDC, object);
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, palette ? static_cast<HPALETTE>(palette->m_hObject) : nullptr, forceBackground));
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(GetCurrentObject(m_hDC, OBJ_PAL)));
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return ::SetTextColor(m_hDC, colour);
}
COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}
COLORREF CDC::SetBkColor(COLORREF colour)
{
    return ::SetBkColor(m_hDC, colour);
}
COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}
int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}
int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hDC);
}
int CDC::SetROP2(int mode)
{
    return ::SetROP2(m_hDC, mode);
}
int CDC::GetROP2() const
{
    return WithDC<int>(m_hDC, 0, [](HDC__& dc) { return dc.state.rop2; });
}
int CDC::SetStretchBltMode(int mode)
{
    return ::SetStretchBltMode(m_hDC, mode);
}
int CDC::GetStretchBltMode() const
{
    return WithDC<int>(m_hDC, 0, [](HDC__& dc) { return dc.state.stretchMode; });
}
UINT CDC::SetTextAlign(UINT flags)
{
    return ::SetTextAlign(m_hDC, flags);
}
UINT CDC::GetTextAlign() const
{
    return WithDC<UINT>(m_hDC, GDI_ERROR, [](HDC__& dc) { return dc.state.textAlign; });
}

int CDC::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
        return 0;
    return WithDC<int>(m_hDC, 0, [&](HDC__& dc) { return std::exchange(dc.state.polyFillMode, mode); });
}

int CDC::GetPolyFillMode() const
{
    return WithDC<int>(m_hDC, 0, [](HDC__& dc) { return dc.state.polyFillMode; });
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT previous{0, 0};
    SetBrushOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetBrushOrg() const
{
    return OriginOf(m_hDC, &DcState::brushOrg);
}

int CDC::SetMapMode(int mode)
{
    return ::SetMapMode(m_hDC, mode);
}
int CDC::GetMapMode() const
{
    return WithDC<int>(m_hDC, 0, [](HDC__& dc) { return dc.state.mapMode; });
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT previous{0, 0};
    SetWindowOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    POINT previous{0, 0};
    MoveOrigin(m_hDC, &DcState::windowOrg, QPoint(dx, dy), true, &previous);
    return CPoint(previous);
}

CPoint CDC::GetWindowOrg() const
{
    return OriginOf(m_hDC, &DcState::windowOrg);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT previous{0, 0};
    SetViewportOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT previous{0, 0};
    OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
    return CPoint(previous);
}

CPoint CDC::GetViewportOrg() const
{
    return OriginOf(m_hDC, &DcState::viewportOrg);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    return ExchangeExtent(m_hDC, &DcState::windowExt, QSize(cx, cy));
}
CSize CDC::GetWindowExt() const
{
    return ExtentOf(m_hDC, &DcState::windowExt);
}
CSize CDC::SetViewportExt(int cx, int cy)
{
    return ExchangeExtent(m_hDC, &DcState::viewportExt, QSize(cx, cy));
}
CSize CDC::GetViewportExt() const
{
    return ExtentOf(m_hDC, &DcState::viewportExt);
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    ::LPtoDP(m_hDC, points, count);
}
void CDC::LPtoDP(LPRECT rect) const
{
    ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2);
}
void CDC::DPtoLP(LPPOINT points, int count) const
{
    ::DPtoLP(m_hDC, points, count);
}
void CDC::DPtoLP(LPRECT rect) const
{
    ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2);
}

int CDC::GetClipBox(LPRECT rect) const
{
    return ::GetClipBox(m_hDC, rect);
}
int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    return ::IntersectClipRect(m_hDC, l, t, r, b);
}
int CDC::IntersectClipRect(LPCRECT rect)
{
    return ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
int CDC::ExcludeClipRect(int l, int t, int r, int b)
{
    return ::ExcludeClipRect(m_hDC, l, t, r, b);
}
int CDC::ExcludeClipRect(LPCRECT rect)
{
    return ::ExcludeClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
int CDC::SelectClipRgn(CRgn* region)
{
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr);
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr, mode);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return WithDC<BOOL>(m_hDC, FALSE,
                        [&](HDC__& dc) { return Clip(dc).region.contains(ToDevice(dc, x, y)) ? TRUE : FALSE; });
}

BOOL CDC::RectVisible(LPCRECT rect) const
{
    return WithDC<BOOL>(m_hDC, FALSE, [&](HDC__& dc) {
        const Box b = DeviceBox(dc, rect->left, rect->top, rect->right, rect->bottom);
        return Clip(dc).region.intersects(QRect(b.left, b.top, b.Width(), b.Height())) ? TRUE : FALSE;
    });
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int savedDC)
{
    return ::RestoreDC(m_hDC, savedDC);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetCurrentPosition() const
{
    return WithDC<CPoint>(m_hDC, CPoint(),
                          [](HDC__& dc) { return CPoint(dc.state.position.x(), dc.state.position.y()); });
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}
BOOL CDC::Polyline(const POINT* points, int count)
{
    return ::Polyline(m_hDC, points, count);
}
BOOL CDC::Polygon(const POINT* points, int count)
{
    return ::Polygon(m_hDC, points, count);
}
BOOL CDC::Rectangle(int l, int t, int r, int b)
{
    return ::Rectangle(m_hDC, l, t, r, b);
}
BOOL CDC::Rectangle(LPCRECT rect)
{
    return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}
BOOL CDC::Ellipse(int l, int t, int r, int b)
{
    return ::Ellipse(m_hDC, l, t, r, b);
}
BOOL CDC::Ellipse(LPCRECT rect)
{
    return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::Arc(int l, int t, int r, int b, int startX, int startY, int endX, int endY)
{
    return ::Arc(m_hDC, l, t, r, b, startX, startY, endX, endY);
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end)
{
    return ::Arc(m_hDC, rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour)
{
    ::SetBkColor(m_hDC, colour);
    ExtTextOutImpl(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, colour);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

void CDC::InvertRect(LPCRECT rect)
{
    ::InvertRect(m_hDC, rect);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // Top and left in the first colour, right and bottom in the second (which owns the corners
    // top-right and bottom-left).
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    ::DrawFocusRect(m_hDC, rect);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    return ::FillRgn(m_hDC, region ? static_cast<HRGN>(region->m_hObject) : nullptr,
                     brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    return ::SetPixel(m_hDC, x, y, colour);
}
BOOL CDC::SetPixelV(int x, int y, COLORREF colour)
{
    return ::SetPixelV(m_hDC, x, y, colour);
}
COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}
BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, sourceWidth,
                        sourceHeight, rop);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    return ::TextOut(m_hDC, x, y, text, count);
}
BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return ::TextOut(m_hDC, x, y, text, text.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT)
{
    return ExtTextOutImpl(m_hDC, x, y, options, rect, text, count);
}

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format)
{
    return ::DrawText(m_hDC, text, count, rect, format);
}
int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return ::DrawText(m_hDC, text, text.GetLength(), rect, format);
}

CSize CDC::GetTextExtent(LPCTSTR text, int count) const
{
    SIZE size{0, 0};
    GetTextExtentPoint32(m_hDC, text, count, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text, text.GetLength());
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC metrics) const
{
    return ::GetTextMetrics(m_hDC, metrics);
}

int CDC::GetTextFace(int count, LPTSTR faceName) const
{
    HDC__* dc = LookupDC(m_hDC);
    if (!dc || !faceName || count <= 0)
        return 0;
    const char* face = dc->state.font->logFont.lfFaceName;
    std::strncpy(faceName, face, static_cast<std::size_t>(count - 1));
    faceName[count - 1] = '\0';
    return static_cast<int>(std::strlen(faceName));
}

int CDC::GetTextFace(CString& faceName) const
{
    char buffer[LF_FACESIZE] = {};
    const int n = GetTextFace(LF_FACESIZE, buffer);
    faceName = buffer;
    return n;
}

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hAttribDC ? m_hAttribDC : m_hDC, index);
}
