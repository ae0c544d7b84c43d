#pragma once
// The drawing context's insides shared by the DC*.cpp files: the surface a context draws on,
// its clip, one drawing call (Op), coordinates and the helpers the topics share. Private to
// the drawing layer.

#include <QPainterPath>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/Raster.h"

namespace gdi {

std::unordered_set<const HDC__*>& LiveDCs();
std::unordered_map<QPaintDevice*, HDC__*>& PainterOwners();
// Drops a deleted context from the lookup cache.
void ForgetDC(const HDC__* dc);

inline std::uint32_t Rgb(COLORREF colour)
{
    return ((colour & 0xffu) << 16) | (colour & 0xff00u) | ((colour >> 16) & 0xffu);
}

inline COLORREF ColourOf(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xffu) | (rgb & 0xff00u) | ((rgb & 0xffu) << 16);
}

inline bool DirectFormat(const QImage& image)
{
    const QImage::Format format = image.format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// ---- Surfaces and clipping ----

inline HBITMAP__* SelectedBitmap(const HDC__& dc)
{
    return dc.target == Target::Memory ? static_cast<HBITMAP__*>(dc.state.bitmap) : nullptr;
}

inline QImage* RasterOf(HDC__& dc)
{
    switch (dc.target)
    {
    case Target::Memory: return &SelectedBitmap(dc)->image;
    case Target::Image: return dc.image;
    case Target::Device: return nullptr;
    }
    return nullptr;
}

// Works the surface out again (see HDC__::surfaceVersion).
void RefreshSurfaceNow(HDC__& dc);

// The context's surface, cached.
inline void RefreshSurface(HDC__& dc)
{
    if (dc.target == Target::Memory && dc.surfaceCacheVersion == dc.surfaceVersion)
        return;
    if (dc.target == Target::Image && dc.surfaceCacheVersion == dc.surfaceVersion &&
        dc.surfaceCacheBits == dc.image->constBits() && dc.surfaceRect == dc.image->rect())
        return;
    RefreshSurfaceNow(dc);
}

QRect SurfaceRect(HDC__& dc);

inline void SurfaceChanged(HDC__& dc)
{
    ++dc.surfaceVersion;
}

struct ClipCache
{
    int version;
    const QRegion& region;
    const std::vector<QRect>& rects;
};

// Works the clip out again for the current surface.
void RefreshClipNow(HDC__& dc);

// The clip in device pixels, cached (see HDC__::clipVersion).
inline ClipCache Clip(HDC__& dc)
{
    RefreshSurface(dc);
    if (dc.clipCacheVersion != dc.clipVersion || dc.clipCacheSurface != dc.surfaceRect)
        RefreshClipNow(dc);
    return ClipCache{dc.clipCacheVersion, dc.clipRegion, dc.clipRects};
}
bool Visible(HDC__& dc, QPoint p);

inline void ClipChanged(HDC__& dc)
{
    ++dc.clipVersion;
}

QPainter& PainterOn(HDC__& dc, QPaintDevice* device);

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
        {
            const ClipCache clip = Clip(m_dc);
            return m_sinkDirect.emplace(m_dc.surfaceBits, m_dc.surfaceStride, clip.rects, clip.region.boundingRect(),
                                        rop2, m_mono);
        }
        QPainter& painter = Painter();
        return m_sinkPainter.emplace(painter, rop2, m_mono, Clip(m_dc).region.boundingRect());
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

// The pixels of a surface that a call may write straight into.
struct DirectPixels
{
    std::uint32_t* bits;  // pixel (0, 0)
    qsizetype stride;     // in pixels
    QRect clip;           // the whole clip, one rectangle
};

// The context's pixels when they may be written straight: a 32-bit colour surface (no DIB
// section to mirror, not monochrome) whose clip is a single rectangle. Fast paths of small
// shapes take this; anything else goes through Op.
inline std::optional<DirectPixels> DirectPixelsOf(HDC__& dc)
{
    if (dc.target == Target::Device || !dc.direct)
        return std::nullopt;
    if (const HBITMAP__* bitmap = SelectedBitmap(dc); bitmap && (bitmap->dib || bitmap->IsMono()))
        return std::nullopt;
    const ClipCache clip = Clip(dc);
    if (!dc.surfaceDirect || clip.rects.size() != 1)
        return std::nullopt;
    if (dc.painterDevice && reinterpret_cast<const uchar*>(dc.surfaceBits) != dc.painterBits)
        EndPainter(dc);
    return DirectPixels{dc.surfaceBits, dc.surfaceStride, clip.rects.front()};
}

// ---- Coordinates ----

inline QPoint ToDevice(const HDC__& dc, int x, int y)
{
    return QPoint(x - dc.state.windowOrg.x() + dc.state.viewportOrg.x(),
                  y - dc.state.windowOrg.y() + dc.state.viewportOrg.y());
}

inline QPoint ToLogical(const HDC__& dc, int x, int y)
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

inline Box DeviceBox(const HDC__& dc, int left, int top, int right, int bottom)
{
    const QPoint a = ToDevice(dc, left, top);
    const QPoint b = ToDevice(dc, right, bottom);
    return Box{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

// ---- Pens and brushes ----

inline HPEN__& PenOf(const HDC__& dc)
{
    return *dc.state.pen;
}

inline HBRUSH__& BrushOf(const HDC__& dc)
{
    return *dc.state.brush;
}

// The brush colour of pixel (x, y) for block transfers.
std::uint32_t PatternAt(const HDC__& dc, const HBRUSH__& brush, int x, int y);
// Fills the device box with the brush through the binary raster operation.
void FillBox(HDC__& dc, Op& op, const Box& box, const HBRUSH__& brush, int rop2);

// ---- Attributes ----

template <typename T, typename F>
T WithDC(HDC handle, T fallback, F&& f)
{
    HDC__* dc = LookupDC(handle);
    return dc ? f(*dc) : fallback;
}

BOOL MoveOrigin(HDC handle, QPoint DcState::*member, QPoint value, bool offset, LPPOINT previous);
// One of the DC's origins; (0, 0) for a dead DC.
CPoint OriginOf(HDC handle, QPoint DcState::*member);
// One of the DC's extents; (0, 0) for a dead DC.
CSize ExtentOf(HDC handle, QSize DcState::*member);
// Sets one of the DC's extents and answers the previous one; (0, 0) for a dead DC.
CSize ExchangeExtent(HDC handle, QSize DcState::*member, QSize value);

// ---- Text ----

BOOL ExtTextOutImpl(HDC handle, int x, int y, UINT options, const RECT* rect, LPCTSTR text, UINT count);

}  // namespace gdi
