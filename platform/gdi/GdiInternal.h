#pragma once
// The objects behind the handles. Private to the drawing layer.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiQt.h"
#include "platform/gdi/GdiTypes.h"

namespace gdi {

enum class Kind
{
    Pen,
    Brush,
    Font,
    Bitmap,
    Palette,
    Region
};

struct Object
{
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Kind kind;
    bool stock = false;
    bool deletePending = false;  // DeleteObject came while selected somewhere
    int selectCount = 0;         // contexts (current and saved states) holding it
    CGdiObject* attached = nullptr;
    std::unique_ptr<CGdiObject> temporary;
};

// Registers a new object and answers its handle.
HGDIOBJ Register(Object* object);

// A small direct-mapped cache of live objects in front of the set of all of them.
inline constexpr std::size_t kRecentObjectSlots = 64;
extern const Object* g_recentObjects[kRecentObjectSlots];

inline std::size_t RecentObjectSlot(const void* pointer)
{
    return (reinterpret_cast<std::uintptr_t>(pointer) >> 4) & (kRecentObjectSlots - 1);
}

// Lookup past the cache.
Object* LookupLive(Object* object);

// The live object behind a handle, or null.
inline Object* Lookup(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    auto* object = static_cast<Object*>(handle);
    if (g_recentObjects[RecentObjectSlot(object)] == object)
        return object;
    return LookupLive(object);
}
template <typename T>
T* As(HGDIOBJ handle, Kind kind)
{
    Object* object = Lookup(handle);
    return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}
// Deletes an object whose deletion waited for its last selection to end.
void DestroyPending(Object* object);

inline void Retain(Object* object)
{
    if (object)
        ++object->selectCount;
}

inline void Release(Object* object)
{
    if (!object)
        return;
    if (--object->selectCount <= 0)
    {
        object->selectCount = 0;
        if (object->deletePending)
            DestroyPending(object);
    }
}

}  // namespace gdi

struct HPEN__ : gdi::Object
{
    HPEN__() : Object(gdi::Kind::Pen) {}
    UINT style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct HBRUSH__ : gdi::Object
{
    HBRUSH__() : Object(gdi::Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    int hatch = 0;
};

inline std::uint64_t NextSerial()
{
    static std::uint64_t serial = 0;
    return ++serial;
}

struct FontMetrics
{
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int averageWidth = 0;
    int maxWidth = 0;
};

struct HFONT__ : gdi::Object
{
    HFONT__() : Object(gdi::Kind::Font) {}
    LOGFONT logFont{};
    std::uint64_t serial = NextSerial();  // tells fonts apart even when an address is reused
    bool resolved = false;                // font and metrics are made on first use (they need the GUI application)
    QFont font;
    FontMetrics metrics;
};

struct HBITMAP__ : gdi::Object
{
    HBITMAP__() : Object(gdi::Kind::Bitmap) {}
    ~HBITMAP__() override;
    QImage image;           // RGB32 pixels; for a DIB section a mirror of `bits`
    int bitsPerPixel = 32;  // 1 for monochrome bitmaps; the section's depth for DIB sections
    CSize dimension;        // SetBitmapDimension
    HDC selectedInto = nullptr;
    // DIB section.
    bool dib = false;
    BITMAPINFOHEADER header{};
    std::vector<RGBQUAD> colours;
    BYTE* bits = nullptr;
    int stride = 0;

    bool IsMono() const { return !dib && bitsPerPixel == 1; }
    void PullBits();  // section bits -> image
    void PushBits();  // image -> section bits
};

struct HPALETTE__ : gdi::Object
{
    HPALETTE__() : Object(gdi::Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;
};

struct HRGN__ : gdi::Object
{
    HRGN__() : Object(gdi::Kind::Region) {}
    QRegion region;
};

namespace gdi {

// Drawing state that SaveDC keeps.
struct DcState
{
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    HPALETTE palette = nullptr;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretchMode = BLACKONWHITE;
    int polyFillMode = ALTERNATE;
    int mapMode = MM_TEXT;
    UINT textAlign = TA_TOP | TA_LEFT;
    QPoint windowOrg;
    QPoint viewportOrg;
    QSize windowExt{1, 1};
    QSize viewportExt{1, 1};
    QPoint brushOrg;
    QPoint position;
    std::optional<QRegion> clip;  // device pixels
};

enum class Target
{
    Memory,
    Image,
    Device
};

}  // namespace gdi

struct HDC__
{
    gdi::Target target = gdi::Target::Memory;
    gdi::DcState state;
    std::vector<gdi::DcState> saved;
    QImage* image = nullptr;         // Target::Image
    QPaintDevice* device = nullptr;  // Target::Device
    const GdiDeviceCaps* caps = nullptr;
    bool printing = false;
    bool screen = false;
    bool direct = true;
    bool windowSurface = false;       // a window's backing image, shown only after the paint
    std::uint64_t windowSession = 0;  // which context on that image (GdiMarkWindowSurface)
    std::optional<QRegion> systemClip;
    int clipVersion = 1;

    // Painter, kept open between calls.
    QPainter painter;
    QPaintDevice* painterDevice = nullptr;
    const uchar* painterBits = nullptr;
    int painterClipVersion = 0;
    bool painterLent = false;       // GdiPainter handed it out: transform and modes may have changed
    std::uint64_t painterFont = 0;  // serial of the font last set on the painter (setFont is costly)

    // The surface drawn on, worked out again when surfaceVersion changes (another bitmap
    // selected) or, for an image context, when the image's pixels move.
    int surfaceVersion = 1;
    int surfaceCacheVersion = 0;
    QImage* surfaceRaster = nullptr;
    const uchar* surfaceCacheBits = nullptr;
    QRect surfaceRect;
    bool surfaceDirect = false;
    std::uint32_t* surfaceBits = nullptr;
    qsizetype surfaceStride = 0;  // in pixels

    // The clip in device pixels, worked out again when clipVersion or the surface changes.
    int clipCacheVersion = -1;
    QRect clipCacheSurface;
    QRegion clipRegion;
    std::vector<QRect> clipRects;

    CDC* attached = nullptr;
    std::unique_ptr<CDC> temporary;
};

namespace gdi {

// The context looked up last answers without a search.
extern const HDC__* g_recentDC;
// Lookup past the cache.
HDC__* LookupLiveDC(HDC dc);

inline HDC__* LookupDC(HDC dc)
{
    if (dc && dc == g_recentDC)
        return dc;
    return LookupLiveDC(dc);
}
HPEN StockPen(int index);
HBRUSH StockBrush(int index);
HFONT StockFont(int index);
HBITMAP StockBitmap();  // the 1 x 1 monochrome bitmap of a new memory context
// The Qt font and metrics of a GDI font, made on first use.
const HFONT__& ResolveFont(HFONT__& font);

// A line of text laid out once in a resolved font: its advance width and its glyphs, placed
// with the line's top at y = 0 (baseline at `lineAscent`).
struct TextSpan
{
    int y, x0, x1;  // pixels [x0, x1) of row y, relative to the cell's top-left
    bool operator==(const TextSpan&) const = default;
};
struct TextShape
{
    int width = 0;
    qreal lineAscent = 0;
    QList<QGlyphRun> runs;
    // The pixels the glyph runs set when drawn with the cell at (0, 0), made on first use by
    // the text drawing; usable only when every glyph pixel is fully on or off.
    mutable int maskState = 0;  // 0 never drawn, 2 drawn once, 1 usable, -1 not usable
    mutable std::vector<TextSpan> mask;
};
// Shapes are kept (a few thousand) so that labels drawn every frame are laid out once.
const TextShape& ShapeText(const HFONT__& font, const QString& text);
// Pixels of a DIB row at `bits` (bottom-up or top-down as the header says) and back.
QRgb ReadDibPixel(const BYTE* row, int x, int bitsPerPixel, const RGBQUAD* colours, int colourCount);
// The picture of DIB bits as RGB32.
QImage DibToImage(const BITMAPINFOHEADER& header, const RGBQUAD* colours, int colourCount, const void* bits);
int DibColourCount(const BITMAPINFOHEADER& header);
// Ends whatever painter is open on the device.
void ReleaseDevicePainter(QPaintDevice* device);
void EndPainter(HDC__& dc);
int DibStride(int width, int bitsPerPixel);

}  // namespace gdi
