// Contexts' surfaces, clips and painters.

#include "platform/gdi/DcInternal.h"

namespace gdi {

// The set of live contexts. Handle lookups are valid only while a context is in it, and the
// function-local static is built on first use.
std::unordered_set<const HDC__*>& LiveDCs()
{
    static std::unordered_set<const HDC__*> live;
    return live;
}

std::unordered_map<QPaintDevice*, HDC__*>& PainterOwners()
{
    // Maps each paint device to the context whose painter is open on it, since Qt allows only one
    // active painter per device.
    static std::unordered_map<QPaintDevice*, HDC__*> owners;
    return owners;
}

const HDC__* g_recentDC = nullptr;

// Clears the remembered context so no pointer to a destroyed context is kept.
void ForgetDC(const HDC__* dc)
{
    if (g_recentDC == dc)
        g_recentDC = nullptr;
}

HDC__* LookupLiveDC(HDC dc)
{
    if (!dc)
        return nullptr;
    // A handle counts only if its context is still in the live set.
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
    // Dropping ownership and the cached bits makes the next PainterOn open a fresh painter.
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

void RefreshSurfaceNow(HDC__& dc)
{
    QImage* raster = RasterOf(dc);
    dc.surfaceRaster = raster;
    dc.surfaceCacheVersion = dc.surfaceVersion;
    if (raster)
    {
        dc.surfaceRect = raster->rect();
        dc.surfaceDirect = DirectFormat(*raster);
        // Bits are exposed only for direct formats. The stride is in 32-bit pixels, so
        // bytesPerLine is divided by 4.
        dc.surfaceBits = dc.surfaceDirect ? reinterpret_cast<std::uint32_t*>(raster->bits()) : nullptr;
        dc.surfaceStride = raster->bytesPerLine() / 4;
        dc.surfaceCacheBits = raster->constBits();
    }
    else
    {
        // Without a raster image the surface rectangle is taken from the device's size, and no
        // direct writes are possible.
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

void RefreshClipNow(HDC__& dc)
{
    const QRect surface = dc.surfaceRect;
    // The clip is the surface clipped by the system clip and then by the context's own clip,
    // recorded with the version it matches.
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

bool Visible(HDC__& dc, QPoint p)
{
    for (const QRect& r : Clip(dc).rects)
        if (r.contains(p))
            return true;
    return false;
}

QPainter& PainterOn(HDC__& dc, QPaintDevice* device)
{
    if (dc.painterDevice && dc.painterDevice != device)
        EndPainter(dc);
    QImage* raster = RasterOf(dc);
    // Comparing the painter's recorded bits with the image's current bits catches a buffer that
    // changed under an open painter.
    if (dc.painterDevice && raster && raster->constBits() != dc.painterBits)
        EndPainter(dc);  // the image's pixels moved (detached or replaced)
    if (!dc.painterDevice)
    {
        // Any painter another context holds on this device is ended first.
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
        // A version of -1 never matches, so the clip is always set below on a new painter.
        dc.painterClipVersion = -1;
        PainterOwners()[device] = &dc;
    }
    // After the painter has been lent out, its transform, composition mode, hints, brush and clip
    // are reset to this context's expectations.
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
    // The clip region is pushed to the painter only when the clip cache's version has moved.
    if (dc.painterClipVersion != clip.version)
    {
        dc.painter.setClipRegion(clip.region);
        dc.painterClipVersion = clip.version;
    }
    return dc.painter;
}

}  // namespace gdi
