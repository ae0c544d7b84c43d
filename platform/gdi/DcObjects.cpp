// Contexts: making and deleting them, selecting objects, saving and restoring their state,
// their attributes and clipping.

#include <QPaintDevice>

#include <utility>

#include "platform/gdi/DcInternal.h"

namespace gdi {
namespace {

// ---- Object selection ----

template <typename H>
void Swap(H& slot, H handle)
{
    // The new handle is retained before the old one is released, so swapping a handle for itself
    // never drops its count to zero in between.
    Retain(static_cast<Object*>(static_cast<void*>(handle)));
    H old = slot;
    slot = handle;
    Release(static_cast<Object*>(static_cast<void*>(old)));
}

// Used by SaveDC so a saved copy owns its own references to all five handles.
void RetainState(const DcState& state)
{
    Retain(state.pen);
    Retain(state.brush);
    Retain(state.font);
    Retain(state.bitmap);
    Retain(state.palette);
}

// Undoes RetainState. DeleteDC and RestoreDC call it once per state they drop.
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
    // A new context starts with a black pen, white brush, system font and default palette. Only
    // memory contexts get the stock bitmap; the others have none. The references taken here are
    // given back by DeleteDC.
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
    // Only memory contexts take bitmaps. Others answer nullptr and change nothing.
    if (dc.target != Target::Memory)
        return nullptr;
    // The stock bitmap may sit in many contexts at once. Any other bitmap already selected
    // elsewhere is refused with nullptr.
    if (!bitmap->stock && bitmap->selectedInto && bitmap->selectedInto != &dc)
        return nullptr;  // a bitmap is in one context at a time (the stock one excepted)
    // The painter may still be open on the old bitmap's image, so it is ended before that image is
    // swapped out.
    EndPainter(dc);
    HBITMAP old = dc.state.bitmap;
    // The old bitmap is freed for other contexts only if this context is the one recorded as
    // holding it.
    if (old && old != bitmap && old->selectedInto == &dc)
        old->selectedInto = nullptr;
    if (!bitmap->stock)
        bitmap->selectedInto = &dc;
    Swap(dc.state.bitmap, static_cast<HBITMAP>(bitmap));
    // Both versions move so the cached surface rectangle and clip are worked out again for the new
    // bitmap's size.
    ClipChanged(dc);
    SurfaceChanged(dc);
    return old;
}

// Stores the clip in device units, then classifies the effective clip that Clip works out, not the
// stored region. An empty result is NULLREGION and one rectangle is SIMPLEREGION.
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
    // With no clip set, the starting region is the whole surface, so IntersectClipRect and
    // ExcludeClipRect cut from the full surface.
    return dc.state.clip ? *dc.state.clip : QRegion(SurfaceRect(dc));
}

}  // namespace
}  // namespace gdi

using namespace gdi;

// ---- Contexts ----

HDC CreateCompatibleDC(HDC)
{
    // The argument is ignored; the result is always a memory context holding the stock bitmap.
    return NewDC(Target::Memory);
}

HDC GdiCreateImageDC(QImage* image)
{
    // The context keeps only a pointer to image, which must outlive it.
    if (!image)
        return nullptr;
    HDC dc = NewDC(Target::Image);
    dc->image = image;
    return dc;
}

void GdiMarkWindowSurface(HDC handle, std::uint64_t session)
{
    // A dead handle is ignored. GdiWindowSurfaceSession reads the session back, answering 0 for
    // unmarked or dead contexts.
    if (HDC__* dc = LookupDC(handle))
    {
        dc->windowSurface = true;
        dc->windowSession = session;
    }
}

std::uint64_t GdiWindowSurfaceSession(HDC handle)
{
    const HDC__* dc = LookupDC(handle);
    return dc && dc->windowSurface ? dc->windowSession : 0;
}

HDC GdiCreateSurfaceDC(HDC handle, const RECT& area)
{
    HDC__* target = LookupDC(handle);
    // Only window-surface image contexts whose raster is RGB32 or ARGB32, premultiplied or not,
    // can lend a sub-area.
    if (!target || !target->windowSurface || target->target != Target::Image)
        return nullptr;
    QImage* raster = RasterOf(*target);
    if (!raster || !DirectFormat(*raster))
        return nullptr;
    const Box box = DeviceBox(*target, area.left, area.top, area.right, area.bottom);
    // The area is given in the parent's logical units. It becomes device pixels through the
    // parent's origins and is cut by the parent's current clip. For example, with window origin
    // (10, 0), logical left 10 becomes device 0.
    const QRegion clip = Clip(*target).region.intersected(QRect(box.left, box.top, box.Width(), box.Height()));
    HDC dc = NewDC(Target::Image);
    dc->image = raster;
    dc->direct = target->direct;
    // The limit is kept as the system clip, leaving state.clip free for the caller's own clipping.
    dc->systemClip = clip;
    // The mapping fields are copied so logical coordinates mean the same as in the parent. Pen,
    // brush and font stay at the new-context defaults.
    dc->state.mapMode = target->state.mapMode;
    dc->state.windowOrg = target->state.windowOrg;
    dc->state.viewportOrg = target->state.viewportOrg;
    dc->state.windowExt = target->state.windowExt;
    dc->state.viewportExt = target->state.viewportExt;
    return dc;
}

HDC GdiCreateDeviceDC(QPaintDevice* device, const GdiDeviceCaps* caps, bool printing)
{
    if (!device)
        return nullptr;
    HDC dc = NewDC(Target::Device);
    dc->device = device;
    // When given, caps answers every GetDeviceCaps query for this context.
    dc->caps = caps;
    dc->printing = printing;
    return dc;
}

HDC GdiCreateScreenDC()
{
    // One static 1 x 1 image is shared by every screen context.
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
    // Ends any open painter so its work is finished on the surface.
    if (HDC__* dc = LookupDC(handle))
        EndPainter(*dc);
}

BOOL DeleteDC(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    // The painter is ended first because it may be open on the selected bitmap.
    EndPainter(*dc);
    for (const DcState& state : dc->saved)
        ReleaseState(state);
    // Clearing the holder lets the current bitmap, and any bitmap held only by a saved state, be
    // selected into another context later.
    if (dc->state.bitmap && dc->state.bitmap->selectedInto == dc)
        dc->state.bitmap->selectedInto = nullptr;
    for (const DcState& state : dc->saved)
        if (state.bitmap && state.bitmap->selectedInto == dc)
            state.bitmap->selectedInto = nullptr;
    ReleaseState(dc->state);
    // Wrappers still pointing at this context lose both handles, so they do not hold a pointer to
    // a freed context.
    if (dc->attached)
        dc->attached->m_hDC = dc->attached->m_hAttribDC = nullptr;
    if (dc->temporary)
        dc->temporary->m_hDC = dc->temporary->m_hAttribDC = nullptr;
    // Removed from the live set and the lookup cache before deletion, so the handle no longer
    // resolves.
    LiveDCs().erase(dc);
    ForgetDC(dc);
    delete dc;
    return TRUE;
}

void GdiSetSystemClip(HDC handle, const QRegion* region)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return;
    // A null region removes the system clip. Either way the clip version moves so the next Clip
    // recomputes.
    if (region)
        dc->systemClip = *region;
    else
        dc->systemClip.reset();
    ClipChanged(*dc);
}

void GdiSetDirectPixels(HDC handle, bool direct)
{
    // The flag is consulted by Op and DirectPixelsOf before writing pixels straight into the
    // surface.
    if (HDC__* dc = LookupDC(handle))
        dc->direct = direct;
}

QPainter* GdiPainter(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return nullptr;
    QImage* raster = RasterOf(*dc);
    // The painter is on the raster for memory and image contexts, or on the paint device
    // otherwise.
    QPainter& painter = PainterOn(*dc, raster ? static_cast<QPaintDevice*>(raster) : dc->device);
    // The transform is reset, then translated by viewportOrg - windowOrg, so the caller draws in
    // logical units just as ToDevice maps them. With window origin (10, 0), logical x 10 lands on
    // device x 0.
    painter.resetTransform();
    painter.translate(dc->state.viewportOrg - dc->state.windowOrg);
    // Records that the painter has been handed out.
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
    // Pens, brushes and fonts answer the previous handle. Bitmaps and palettes answer what their
    // own select answers. A region answers its region class cast into a handle, not a previous
    // region.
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
    // An unknown type answers nullptr; so does OBJ_BITMAP on a context without a bitmap.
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
    // The third argument is ignored. A handle that is not a live palette answers nullptr and
    // leaves the context alone.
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
    // A zero width or height becomes 1 x 1, while negative sizes are passed on unchanged.
    if (width == 0 || height == 0)
    {
        width = 1;
        height = 1;
    }
    // A context that is not a memory context, or is dead, still gives a 32-bit bitmap.
    return CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
}

int SaveDC(HDC handle)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return 0;
    // The copy pushed on the stack holds its own references. The answer is the new depth, starting
    // at 1.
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
    // A negative value counts back from the top: at depth 3, -1 picks level 3 and -2 picks level
    // 2. Zero or anything past the depth fails and leaves the stack alone.
    const int target = savedDC < 0 ? depth + savedDC + 1 : savedDC;
    if (target < 1 || target > depth)
        return FALSE;
    // Levels above the target are dropped and their references released. The target itself is then
    // taken off the stack.
    while (static_cast<int>(dc->saved.size()) > target)
    {
        ReleaseState(dc->saved.back());
        dc->saved.pop_back();
    }
    DcState restored = dc->saved.back();
    dc->saved.pop_back();
    // When the bitmap changes, the painter on the old image is ended and both holders are updated.
    // The stock bitmap never records a holder.
    if (restored.bitmap != dc->state.bitmap)
    {
        EndPainter(*dc);
        if (dc->state.bitmap && dc->state.bitmap->selectedInto == dc)
            dc->state.bitmap->selectedInto = nullptr;
        if (restored.bitmap && !restored.bitmap->stock)
            restored.bitmap->selectedInto = dc;
    }
    ReleaseState(dc->state);  // the saved copy already holds its own references
    // restored carries the references the saved copy took, so handing them over needs no extra
    // retain.
    dc->state = restored;
    // Both versions move because the restored clip and bitmap may differ from the current ones.
    ClipChanged(*dc);
    SurfaceChanged(*dc);
    return TRUE;
}

// ---- Attributes ----

COLORREF SetTextColor(HDC handle, COLORREF colour)
{
    // Only the low 24 bits of the colour are kept. The previous colour is answered, or CLR_INVALID
    // for a dead context.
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
    // An unknown mode answers 0 without touching the context.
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
    // Modes outside R2_BLACK..R2_WHITE answer 0 and change nothing.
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
    // Flags are stored unchecked.
    return WithDC<UINT>(handle, GDI_ERROR, [&](HDC__& dc) { return std::exchange(dc.state.textAlign, flags); });
}

int SetMapMode(HDC handle, int mode)
{
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    // The mode is only stored; ToDevice and ToLogical use origins alone, so no mode scales
    // coordinates.
    return WithDC<int>(handle, 0, [&](HDC__& dc) { return std::exchange(dc.state.mapMode, mode); });
}

namespace gdi {

BOOL MoveOrigin(HDC handle, QPoint DcState::*member, QPoint value, bool offset, LPPOINT previous)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return FALSE;
    QPoint& origin = dc->state.*member;
    // The previous origin is written out before it changes, and only when the caller asks for it.
    if (previous)
        *previous = POINT{origin.x(), origin.y()};
    // With offset the value is added: viewport origin (5, 5) offset by (2, -1) becomes (7, 4).
    origin = offset ? origin + value : value;
    return TRUE;
}

CPoint OriginOf(HDC handle, QPoint DcState::*member)
{
    return WithDC<CPoint>(handle, CPoint(), [&](HDC__& dc) {
        const QPoint origin = dc.state.*member;
        return CPoint(origin.x(), origin.y());
    });
}

CSize ExtentOf(HDC handle, QSize DcState::*member)
{
    return WithDC<CSize>(handle, CSize(), [&](HDC__& dc) {
        const QSize extent = dc.state.*member;
        return CSize(extent.width(), extent.height());
    });
}

CSize ExchangeExtent(HDC handle, QSize DcState::*member, QSize value)
{
    return WithDC<CSize>(handle, CSize(), [&](HDC__& dc) {
        // The old extent is answered. A dead context gives (0, 0) and nothing is stored.
        const QSize previous = std::exchange(dc.state.*member, value);
        return CSize(previous.width(), previous.height());
    });
}

}  // namespace gdi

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
    // Points are converted in place. A count of zero or less changes nothing and still answers
    // TRUE.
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
    // The answer is the bounding box of the effective clip, mapped back to logical units.
    const QRegion& region = Clip(*dc).region;
    if (region.isEmpty())
    {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    const QRect box = region.boundingRect();
    const QPoint a = ToLogical(*dc, box.left(), box.top());
    // QRect::right() is inclusive, so 1 is added to make the box exclusive: a 100-pixel-wide box
    // from 0 has right() 99 and is answered as 100.
    const QPoint b = ToLogical(*dc, box.right() + 1, box.bottom() + 1);
    *rect = RECT{a.x(), a.y(), b.x(), b.y()};
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return ERROR;
    // DeviceBox orders the corners, so reversed coordinates still work. A zero-width box
    // intersects the clip down to nothing.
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
    // A null region with RGN_COPY removes the clip. Any other mode with a null region is ERROR.
    if (!object)
    {
        if (mode != RGN_COPY)
            return ERROR;
        return SetClip(*dc, std::nullopt);  // a null region removes the clip
    }
    // The region is in device units.
    const QRegion current = CurrentClipRegion(*dc);
    // With no clip set, current is the whole surface, so RGN_OR with no clip keeps the whole
    // surface.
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
    // Always the copy mode; a null region therefore removes the clip.
    return ExtSelectClipRgn(handle, region, RGN_COPY);
}
