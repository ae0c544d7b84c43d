/*
 * Backs every pen, brush, font, bitmap, palette and region handle with a heap object whose address
 * is the handle, kept in a set of live objects that Lookup checks (through a small cache) before
 * any handle is used. Stock objects are made on first request and are never freed, and
 * DeleteObject of an object that a context still holds only marks it, leaving Release to free it
 * when the last selection ends. Bitmaps keep their pixels as an RGB32 QImage; a DIB section also
 * owns a raw byte buffer in the caller's layout, and PullBits and PushBits copy between the two,
 * so code must pull before reading the image and push after writing it. The DIB helpers convert
 * pixels between packed rows of 1 to 32 bits and RGB32, matching indexed colours to the nearest
 * table entry. The CGdiObject classes either own a handle they attached, or are temporary wrappers
 * that FromHandle makes, which belong to the object itself.
 */
#include "platform/gdi/GdiObject.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/GdiQt.h"

namespace gdi {
namespace {

// A function-local static, so the set exists before the first Register, whatever order static
// objects start in.
std::unordered_set<const Object*>& Live()
{
    static std::unordered_set<const Object*> live;
    return live;
}

// The steps run in this order: the object leaves the live set and the cache slot before it is
// freed, so a stale handle misses in Lookup. The wrappers lose their handle so their destructors
// do not delete it again; the temporary wrapper is then destroyed with the object.
void Destroy(Object* object)
{
    Live().erase(object);
    if (g_recentObjects[RecentObjectSlot(object)] == object)
        g_recentObjects[RecentObjectSlot(object)] = nullptr;
    if (object->attached)
        object->attached->m_hObject = nullptr;
    if (object->temporary)
        object->temporary->m_hObject = nullptr;
    delete object;
}

// Picks the wrapper class that matches the kind; the plain CGdiObject is returned only for a kind
// value outside the enumeration.
std::unique_ptr<CGdiObject> MakeWrapper(Kind kind)
{
    switch (kind)
    {
    case Kind::Pen: return std::make_unique<CPen>();
    case Kind::Brush: return std::make_unique<CBrush>();
    case Kind::Font: return std::make_unique<CFont>();
    case Kind::Bitmap: return std::make_unique<CBitmap>();
    case Kind::Palette: return std::make_unique<CPalette>();
    case Kind::Region: return std::make_unique<CRgn>();
    }
    return std::make_unique<CGdiObject>();
}

// The stock flag is set before registering, so DeleteObject never frees these objects.
template <typename T>
T* MakeStock()
{
    auto* object = new T();
    object->stock = true;
    Register(object);
    return object;
}

}  // namespace

// Only set membership is recorded; inserting the same address twice leaves a single entry.
HGDIOBJ Register(Object* object)
{
    Live().insert(object);
    return object;
}

const Object* g_recentObjects[kRecentObjectSlots] = {};

// A hit fills the object's cache slot, so the next Lookup of the same handle skips the hash set.
// Another object whose address maps to the slot evicts it. Example: address 0x1230 shifted right
// by 4 is 0x123, and masked with 63 gives slot 35.
Object* LookupLive(Object* object)
{
    if (!object || !Live().count(object))
        return nullptr;
    g_recentObjects[RecentObjectSlot(object)] = object;
    return object;
}

// Called from Release once a pending object's select count reaches zero; it gives the header
// access to the file-local Destroy.
void DestroyPending(Object* object)
{
    Destroy(object);
}

// WHITE_PEN, BLACK_PEN and NULL_PEN sit in consecutive slots 0 to 2; any other index returns null.
// Each pen is made once and then reused.
HPEN StockPen(int index)
{
    static HPEN pens[3] = {nullptr, nullptr, nullptr};
    const int slot = index - WHITE_PEN;
    if (slot < 0 || slot > 2)
        return nullptr;
    if (!pens[slot])
    {
        HPEN pen = MakeStock<HPEN__>();
        // Only NULL_PEN draws nothing, and only WHITE_PEN is white; BLACK_PEN and NULL_PEN both
        // carry black.
        pen->style = index == NULL_PEN ? PS_NULL : PS_SOLID;
        pen->colour = index == WHITE_PEN ? RGB(255, 255, 255) : RGB(0, 0, 0);
        pens[slot] = pen;
    }
    return pens[slot];
}

// The stock index is used directly as the array slot, which works because WHITE_BRUSH is 0 and
// NULL_BRUSH is 5.
HBRUSH StockBrush(int index)
{
    static HBRUSH brushes[6] = {};
    // Grey levels for the white, light grey, grey, dark grey and black brushes. Example: index 2
    // gives greys[2] = 128, so RGB(128, 128, 128).
    static const BYTE greys[5] = {255, 192, 128, 64, 0};
    if (index < WHITE_BRUSH || index > NULL_BRUSH)
        return nullptr;
    if (!brushes[index])
    {
        HBRUSH brush = MakeStock<HBRUSH__>();
        if (index == NULL_BRUSH)
            brush->style = BS_NULL;
        else
            brush->colour = RGB(greys[index], greys[index], greys[index]);
        brushes[index] = brush;
    }
    return brushes[index];
}

// The slot runs 0 to 7 from OEM_FIXED_FONT. DEFAULT_PALETTE (15) falls inside that span and is
// turned away here. Only the LOGFONT is set; the Qt font is made later, on first use.
HFONT StockFont(int index)
{
    static HFONT fonts[8] = {};
    const int slot = index - OEM_FIXED_FONT;  // OEM_FIXED_FONT (10) to DEFAULT_GUI_FONT (17)
    if (slot < 0 || slot > 7 || index == DEFAULT_PALETTE)
        return nullptr;
    if (!fonts[slot])
    {
        HFONT font = MakeStock<HFONT__>();
        LOGFONT lf{};
        lf.lfCharSet = ANSI_CHARSET;
        switch (index)
        {
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            lf.lfHeight = 16;
            lf.lfWeight = FW_NORMAL;
            lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
            std::strcpy(lf.lfFaceName, "Courier New");
            break;
        case ANSI_VAR_FONT:
            lf.lfHeight = 13;
            lf.lfWeight = FW_NORMAL;
            lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
            std::strcpy(lf.lfFaceName, "MS Sans Serif");
            break;
        // The GUI font takes its whole LOGFONT from GdiDefaultGuiLogFont, replacing the character
        // set set above.
        case DEFAULT_GUI_FONT: lf = GdiDefaultGuiLogFont(); break;
        default:  // SYSTEM_FONT, DEVICE_DEFAULT_FONT
            lf.lfHeight = 16;
            lf.lfWeight = FW_BOLD;
            lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
            std::strcpy(lf.lfFaceName, "System");
            break;
        }
        font->logFont = lf;
        fonts[slot] = font;
    }
    return fonts[slot];
}

// White and 1 bit deep, so IsMono is true for a new memory context's bitmap.
HBITMAP StockBitmap()
{
    static HBITMAP bitmap = nullptr;
    if (!bitmap)
    {
        bitmap = MakeStock<HBITMAP__>();
        bitmap->image = QImage(1, 1, QImage::Format_RGB32);
        bitmap->image.fill(0xffffffffu);
        bitmap->bitsPerPixel = 1;
    }
    return bitmap;
}

namespace {

// Also gives the first 20 entries of every halftone palette.
HPALETTE StockPalette()
{
    static HPALETTE palette = nullptr;
    if (!palette)
    {
        // The 20 static colours of the system palette.
        static const BYTE colours[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                            {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                            {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                            {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                            {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        palette = MakeStock<HPALETTE__>();
        for (const auto& c : colours)
            palette->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
    }
    return palette;
}

}  // namespace

// Each row is rounded up to a whole number of 32-bit words and measured in bytes. Example: width
// 10 at 4 bits is 40 bits, (40 + 31) / 32 = 2 words, so 8 bytes; width 3 at 24 bits is 72 bits, so
// 12 bytes.
int DibStride(int width, int bitsPerPixel)
{
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

// Depths above 8 bits have no colour table. A biClrUsed of 0 means the full table, and a larger
// value is capped at the full count. Example: 4 bits with biClrUsed 20 gives 16.
int DibColourCount(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount > 8)
        return 0;
    const int full = 1 << header.biBitCount;
    return header.biClrUsed ? std::min<int>(static_cast<int>(header.biClrUsed), full) : full;
}

// An index past the supplied table reads as black rather than beyond it. Depths other than 1, 4,
// 8, 16, 24 and 32 also read as black.
QRgb ReadDibPixel(const BYTE* row, int x, int bitsPerPixel, const RGBQUAD* colours, int colourCount)
{
    auto fromTable = [&](int index) -> QRgb {
        if (index >= colourCount)
            return qRgb(0, 0, 0);
        return qRgb(colours[index].rgbRed, colours[index].rgbGreen, colours[index].rgbBlue);
    };
    switch (bitsPerPixel)
    {
    // The leftmost pixel is the byte's top bit. Example: x = 10 reads byte 1, shifted right by 7 -
    // 2 = 5.
    case 1: return fromTable((row[x >> 3] >> (7 - (x & 7))) & 1);
    // Even pixels are the high nibble and odd pixels the low nibble.
    case 4: return fromTable((row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0f);
    case 8: return fromTable(row[x]);
    case 16:
    {
        // 5-5-5 little-endian. Each 5-bit field is widened by repeating its top bits, so 31
        // becomes 248 | 7 = 255 and 0 stays 0.
        const int v = row[2 * x] | (row[2 * x + 1] << 8);
        const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
        return qRgb((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
    }
    // Bytes are stored blue, green, red; the fourth byte of a 32-bit pixel is ignored.
    case 24: return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case 32: return qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    default: return qRgb(0, 0, 0);
    }
}

namespace {

// Converts DIB rows to RGB32 (the pixels ReadDibPixel gives), the colour table looked up once.
class DibRowReader
{
public:
    // For 8 bits, all 256 possible indexes are converted once through ReadDibPixel, so indexes
    // past the table still come out black. Other depths leave the table unused.
    DibRowReader(int bitsPerPixel, const RGBQUAD* colours, int colourCount)
        : m_bitsPerPixel(bitsPerPixel), m_colours(colours), m_colourCount(colourCount)
    {
        if (bitsPerPixel != 8)
            return;
        for (int i = 0; i < 256; ++i)
        {
            const BYTE index = static_cast<BYTE>(i);
            m_table[i] = ReadDibPixel(&index, 0, 8, colours, colourCount);
        }
    }

    // Depths 8, 24 and 32 are converted inline. Depths 1, 4 and 16 go through ReadDibPixel pixel
    // by pixel. The out array must hold width pixels.
    void Row(const BYTE* row, int width, QRgb* out) const
    {
        switch (m_bitsPerPixel)
        {
        case 8:
            for (int x = 0; x < width; ++x)
                out[x] = m_table[row[x]];
            return;
        case 24:
            for (int x = 0; x < width; ++x)
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            return;
        case 32:
            for (int x = 0; x < width; ++x)
                out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
            return;
        default:
            for (int x = 0; x < width; ++x)
                out[x] = ReadDibPixel(row, x, m_bitsPerPixel, m_colours, m_colourCount);
            return;
        }
    }

private:
    int m_bitsPerPixel;
    const RGBQUAD* m_colours;
    int m_colourCount;
    QRgb m_table[256] = {};
};

// The match is the squared RGB distance. A later entry replaces the best only when strictly
// closer, so ties keep the lowest index, and an exact match stops the search. Example: (200, 200,
// 200) against black (120000) and white (9075) picks white. An empty table gives 0.
int NearestIndex(QRgb rgb, const RGBQUAD* colours, int count)
{
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < count; ++i)
    {
        const long dr = qRed(rgb) - colours[i].rgbRed;
        const long dg = qGreen(rgb) - colours[i].rgbGreen;
        const long db = qBlue(rgb) - colours[i].rgbBlue;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

// Writes one pixel in place; an unsupported depth writes nothing.
void WriteDibPixel(BYTE* row, int x, int bitsPerPixel, QRgb rgb, const RGBQUAD* colours, int colourCount)
{
    switch (bitsPerPixel)
    {
    case 1:
    {
        const int bit = 7 - (x & 7);
        // Only the target bit is cleared before the index is ORed in, so the other seven pixels in
        // the byte keep their values.
        row[x >> 3] = static_cast<BYTE>((row[x >> 3] & ~(1 << bit)) | (NearestIndex(rgb, colours, colourCount) << bit));
        break;
    }
    case 4:
    {
        // The same nibble order as ReadDibPixel: even pixels use the high nibble, odd pixels the
        // low one.
        const int shift = (x & 1) ? 0 : 4;
        row[x >> 1] =
            static_cast<BYTE>((row[x >> 1] & ~(0x0f << shift)) | (NearestIndex(rgb, colours, colourCount) << shift));
        break;
    }
    case 8: row[x] = static_cast<BYTE>(NearestIndex(rgb, colours, colourCount)); break;
    case 16:
    {
        // The low 3 bits of each channel are dropped. Example: 255 becomes 31, which ReadDibPixel
        // widens back to 255.
        const int v = ((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3);
        row[2 * x] = static_cast<BYTE>(v & 0xff);
        row[2 * x + 1] = static_cast<BYTE>(v >> 8);
        break;
    }
    case 24:
        row[3 * x] = static_cast<BYTE>(qBlue(rgb));
        row[3 * x + 1] = static_cast<BYTE>(qGreen(rgb));
        row[3 * x + 2] = static_cast<BYTE>(qRed(rgb));
        break;
    case 32:
        row[4 * x] = static_cast<BYTE>(qBlue(rgb));
        row[4 * x + 1] = static_cast<BYTE>(qGreen(rgb));
        row[4 * x + 2] = static_cast<BYTE>(qRed(rgb));
        // The unused fourth byte is always written as zero.
        row[4 * x + 3] = 0;
        break;
    default: break;
    }
}

// Accepts only uncompressed BI_RGB data with a positive width, a nonzero height of either sign
// (negative means top-down), one of the six depths, and sides of at most 32768 pixels.
bool ValidDibHeader(const BITMAPINFOHEADER& header)
{
    const int bpp = header.biBitCount;
    return header.biSize >= sizeof(BITMAPINFOHEADER) && header.biWidth > 0 && header.biHeight != 0 &&
           header.biCompression == BI_RGB &&
           (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) && header.biWidth <= 32768 &&
           header.biHeight <= 32768 && header.biHeight >= -32768;
}

}  // namespace

// The bits must hold DibStride(width, depth) times |biHeight| bytes. A positive height is
// bottom-up, so with height 4 image row 0 reads DIB row 3; a negative height reads rows in order.
QImage DibToImage(const BITMAPINFOHEADER& header, const RGBQUAD* colours, int colourCount, const void* bits)
{
    const int width = header.biWidth;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const int stride = DibStride(width, header.biBitCount);
    QImage image(width, height, QImage::Format_RGB32);
    const auto* data = static_cast<const BYTE*>(bits);
    const DibRowReader reader(header.biBitCount, colours, colourCount);
    for (int y = 0; y < height; ++y)
    {
        const int dibRow = header.biHeight < 0 ? y : height - 1 - y;
        reader.Row(data + static_cast<std::size_t>(dibRow) * stride, width, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    return image;
}

}  // namespace gdi

using namespace gdi;

// Only DIB sections own bits; for other bitmaps the pointer is null and delete[] does nothing.
HBITMAP__::~HBITMAP__()
{
    delete[] bits;
}

// Rebuilds the image from the section bytes. Callers do this before reading the image or after
// changing the colour table, because the caller may have written the bytes directly. Other bitmaps
// are left alone.
void HBITMAP__::PullBits()
{
    if (!dib || !bits)
        return;
    const int width = header.biWidth;
    const int height = image.height();
    const DibRowReader reader(bitsPerPixel, colours.data(), static_cast<int>(colours.size()));
    for (int y = 0; y < height; ++y)
    {
        const int dibRow = header.biHeight < 0 ? y : height - 1 - y;
        reader.Row(bits + static_cast<std::size_t>(dibRow) * stride, width, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
}

// Copies the image back into the section bytes. Indexed depths are matched to the nearest table
// entry, and 16 bits loses the low bits of each channel, so a pull right after a push can give
// slightly different colours.
void HBITMAP__::PushBits()
{
    if (!dib || !bits)
        return;
    const int width = header.biWidth;
    const int height = image.height();
    for (int y = 0; y < height; ++y)
    {
        const int dibRow = header.biHeight < 0 ? y : height - 1 - y;
        BYTE* row = bits + static_cast<std::size_t>(dibRow) * stride;
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            WriteDibPixel(row, x, bitsPerPixel, in[x], colours.data(), static_cast<int>(colours.size()));
    }
}

// ---- Free functions on objects ----

HGDIOBJ GetStockObject(int index)
{
    // Brushes, then pens, then fonts (OEM_FIXED_FONT to DEVICE_DEFAULT_FONT, plus
    // SYSTEM_FIXED_FONT and DEFAULT_GUI_FONT). DEFAULT_PALETTE sits between the font numbers and
    // gets the palette. Any other index gives null.
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return StockBrush(index);
    if (index >= WHITE_PEN && index <= NULL_PEN)
        return StockPen(index);
    if ((index >= OEM_FIXED_FONT && index <= DEVICE_DEFAULT_FONT) || index == SYSTEM_FIXED_FONT ||
        index == DEFAULT_GUI_FONT)
        return StockFont(index);
    if (index == DEFAULT_PALETTE)
        return StockPalette();
    return nullptr;
}

// A dead handle gives FALSE. A stock object reports success and stays. An object still selected is
// only marked, and Release frees it when the last context lets go. Deleting it again while it is
// marked just marks it again.
BOOL DeleteObject(HGDIOBJ handle)
{
    Object* object = Lookup(handle);
    if (!object)
        return FALSE;
    if (object->stock)
        return TRUE;
    if (object->selectCount > 0)
    {
        object->deletePending = true;
        return TRUE;
    }
    Destroy(object);
    return TRUE;
}

// A dead handle gives 0.
DWORD GetObjectType(HGDIOBJ handle)
{
    Object* object = Lookup(handle);
    if (!object)
        return 0;
    switch (object->kind)
    {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Palette: return OBJ_PAL;
    case Kind::Region: return OBJ_REGION;
    }
    return 0;
}

// A null buffer returns the byte size of the description. Otherwise at most count bytes are copied
// and the number copied is returned, so a short buffer gets a cut-off structure.
int GetObject(HGDIOBJ handle, int count, LPVOID buffer)
{
    Object* object = Lookup(handle);
    if (!object)
        return 0;
    auto copyOut = [&](const void* data, int size) -> int {
        if (!buffer)
            return size;
        const int n = std::min(count, size);
        if (n <= 0)
            return 0;
        std::memcpy(buffer, data, static_cast<std::size_t>(n));
        return n;
    };
    switch (object->kind)
    {
    case Kind::Pen:
    {
        auto* pen = static_cast<HPEN__*>(object);
        LOGPEN lp{pen->style, POINT{pen->width, 0}, pen->colour};
        return copyOut(&lp, sizeof lp);
    }
    case Kind::Brush:
    {
        auto* brush = static_cast<HBRUSH__*>(object);
        LOGBRUSH lb{brush->style, brush->colour, static_cast<ULONG_PTR>(brush->hatch)};
        return copyOut(&lb, sizeof lb);
    }
    case Kind::Font: return copyOut(&static_cast<HFONT__*>(object)->logFont, sizeof(LOGFONT));
    case Kind::Palette:
    {
        // A palette reports only its entry count, as a WORD.
        const WORD n = static_cast<WORD>(static_cast<HPALETTE__*>(object)->entries.size());
        return copyOut(&n, sizeof n);
    }
    case Kind::Bitmap:
    {
        auto* bitmap = static_cast<HBITMAP__*>(object);
        DIBSECTION ds{};
        ds.dsBm.bmType = 0;
        ds.dsBm.bmWidth = bitmap->image.width();
        ds.dsBm.bmHeight = bitmap->image.height();
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = static_cast<WORD>(bitmap->bitsPerPixel);
        // A DIB section fills the whole DIBSECTION, but only when the buffer is that large;
        // otherwise it falls through and copies just the BITMAP part. With a null buffer it also
        // reports sizeof(BITMAP).
        if (bitmap->dib)
        {
            ds.dsBm.bmWidthBytes = bitmap->stride;
            ds.dsBm.bmBits = bitmap->bits;
            ds.dsBmih = bitmap->header;
            ds.dsBmih.biSizeImage = static_cast<DWORD>(bitmap->stride * bitmap->image.height());
            if (buffer && count >= static_cast<int>(sizeof(DIBSECTION)))
                return copyOut(&ds, sizeof ds);
        }
        else
        {
            // Device bitmaps report word-aligned rows.
            ds.dsBm.bmWidthBytes = ((ds.dsBm.bmWidth * bitmap->bitsPerPixel + 15) / 16) * 2;
        }
        return copyOut(&ds.dsBm, sizeof(BITMAP));
    }
    // Regions have no description, so 0 is returned.
    case Kind::Region: return 0;
    }
    return 0;
}

// PS_STYLE_MASK keeps only the line style, dropping the other flag bits. A style above
// PS_INSIDEFRAME gives null. A negative width is stored as 0, and the colour's high byte is
// cleared.
HPEN CreatePen(int style, int width, COLORREF colour)
{
    const UINT kind = static_cast<UINT>(style) & PS_STYLE_MASK;
    if (kind > PS_INSIDEFRAME)
        return nullptr;
    auto* pen = new HPEN__();
    pen->style = kind;
    pen->width = std::max(width, 0);
    pen->colour = colour & 0x00ffffffu;
    Register(pen);
    return pen;
}

// Only the x member of lopnWidth is used as the width.
HPEN CreatePenIndirect(const LOGPEN* logPen)
{
    return logPen ? CreatePen(static_cast<int>(logPen->lopnStyle), logPen->lopnWidth.x, logPen->lopnColor) : nullptr;
}

// The high byte of the colour is cleared, as it is for pens.
HBRUSH CreateSolidBrush(COLORREF colour)
{
    auto* brush = new HBRUSH__();
    brush->colour = colour & 0x00ffffffu;
    Register(brush);
    return brush;
}

// A hatch outside HS_HORIZONTAL to HS_DIAGCROSS gives null, so no brush is registered.
HBRUSH CreateHatchBrush(int hatch, COLORREF colour)
{
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS)
        return nullptr;
    auto* brush = new HBRUSH__();
    brush->style = BS_HATCHED;
    brush->hatch = hatch;
    brush->colour = colour & 0x00ffffffu;
    Register(brush);
    return brush;
}

// Only solid, hatched and null styles are built. A null brush made here is an ordinary object,
// unlike the NULL_BRUSH stock one, so DeleteObject frees it.
HBRUSH CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    if (!logBrush)
        return nullptr;
    switch (logBrush->lbStyle)
    {
    case BS_SOLID: return CreateSolidBrush(logBrush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(logBrush->lbHatch), logBrush->lbColor);
    case BS_NULL:
    {
        auto* brush = new HBRUSH__();
        brush->style = BS_NULL;
        Register(brush);
        return brush;
    }
    default: return nullptr;
    }
}

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return nullptr;
    auto* font = new HFONT__();
    font->logFont = *logFont;
    // The last face character is forced to NUL, so the name always ends inside the array even if
    // the caller filled it completely.
    font->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    Register(font);
    return font;
}

// The DWORD flags are cut to the BYTE fields of LOGFONT. A null face name leaves the name empty.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCTSTR faceName)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName)
    {
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    return CreateFontIndirect(&lf);
}

// A null pointer or zero entries gives null. The caller's palPalEntry must really hold
// palNumEntries entries, because that many are copied.
HPALETTE CreatePalette(const LOGPALETTE* logPalette)
{
    if (!logPalette || logPalette->palNumEntries == 0)
        return nullptr;
    auto* palette = new HPALETTE__();
    palette->entries.assign(logPalette->palPalEntry, logPalette->palPalEntry + logPalette->palNumEntries);
    Register(palette);
    return palette;
}

// The context is ignored. 20 static colours plus the 216-colour cube make 236 entries, and greys
// fill the rest up to 256.
HPALETTE CreateHalftonePalette(HDC)
{
    // The 20 static colours, the 6 x 6 x 6 colour cube, then greys up to 256 entries.
    auto* palette = new HPALETTE__();
    palette->entries = StockPalette()->entries;
    // Channel steps of 51 give 0, 51, 102, 153, 204 and 255.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette->entries.push_back(
                    PALETTEENTRY{static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51), static_cast<BYTE>(b * 51), 0});
    // Adds 20 greys for i = 1 to 20 at i * 255 / 21, which gives 12 first and 242 last.
    for (int i = 1; palette->entries.size() < 256; ++i)
    {
        const BYTE grey = static_cast<BYTE>(i * 255 / 21);
        palette->entries.push_back(PALETTEENTRY{grey, grey, grey, 0});
    }
    Register(palette);
    return palette;
}

// A null output returns the total entry count; CPalette::GetEntryCount relies on this. A start at
// or past the end gives 0. Example: 20 entries, start 15 and count 10 copy 5.
UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries)
{
    auto* palette = As<HPALETTE__>(handle, Kind::Palette);
    if (!palette)
        return 0;
    const UINT size = static_cast<UINT>(palette->entries.size());
    if (!entries)
        return size;
    if (start >= size)
        return 0;
    const UINT n = std::min(count, size - start);
    std::copy_n(palette->entries.begin() + start, n, entries);
    return n;
}

// Planes must be 1, and the depths 1, 4, 8, 16, 24 and 32 are accepted. Every depth except 1 is
// stored as a 32-bit colour bitmap.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768 || planes != 1)
        return nullptr;
    if (bitsPerPixel != 1 && bitsPerPixel != 32 && bitsPerPixel != 24 && bitsPerPixel != 8 && bitsPerPixel != 16 &&
        bitsPerPixel != 4)
        return nullptr;
    auto* bitmap = new HBITMAP__();
    bitmap->image = QImage(width, height, QImage::Format_RGB32);
    // A failed image allocation leaves a null QImage; the object is freed before it is ever
    // registered.
    if (bitmap->image.isNull())
    {
        delete bitmap;
        return nullptr;
    }
    bitmap->image.fill(bitsPerPixel == 1 ? 0xff000000u : 0xff000000u);
    bitmap->bitsPerPixel = bitsPerPixel == 1 ? 1 : 32;
    // Registration comes before the bit copy, because FromHandle only finds live handles.
    Register(bitmap);
    // The byte count uses the requested depth with rows rounded to 16 bits. Example: width 10, 1
    // bit, height 3 gives 2 bytes per row and 6 in all.
    if (bits)
        CBitmap::FromHandle(bitmap)->SetBitmapBits(
            static_cast<DWORD>(((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2 * height), bits);
    return bitmap;
}

// The context, usage, section and offset arguments are ignored; the bytes always live in a new
// buffer that the bitmap owns.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, void*, DWORD)
{
    // The output pointer is cleared first, so every failure leaves the caller with null.
    if (bits)
        *bits = nullptr;
    if (!info || !ValidDibHeader(info->bmiHeader))
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    auto* bitmap = new HBITMAP__();
    bitmap->dib = true;
    bitmap->header = header;
    // Only a BITMAPINFOHEADER is kept, so biSize is set to match it whatever the caller passed.
    bitmap->header.biSize = sizeof(BITMAPINFOHEADER);
    bitmap->bitsPerPixel = header.biBitCount;
    bitmap->stride = DibStride(header.biWidth, header.biBitCount);
    const int used = DibColourCount(header);
    // The table always has 1 << depth entries, all black, and the first DibColourCount entries
    // come from the caller.
    if (header.biBitCount <= 8)
    {
        bitmap->colours.assign(static_cast<std::size_t>(1) << header.biBitCount, RGBQUAD{0, 0, 0, 0});
        std::copy_n(info->bmiColors, used, bitmap->colours.begin());
    }
    const std::size_t size = static_cast<std::size_t>(bitmap->stride) * static_cast<std::size_t>(height);
    // The buffer is zero-filled, and nothrow turns an allocation failure into a null return.
    bitmap->bits = new (std::nothrow) BYTE[size]();
    bitmap->image = QImage(header.biWidth, height, QImage::Format_RGB32);
    if (!bitmap->bits || bitmap->image.isNull())
    {
        delete bitmap;
        return nullptr;
    }
    // Makes the image match the zeroed bytes (colour 0 of the table) before the handle and the
    // bits pointer are handed out.
    bitmap->PullBits();
    Register(bitmap);
    if (bits)
        *bits = bitmap->bits;
    return bitmap;
}

// The context and usage are ignored.
int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT)
{
    auto* bitmap = As<HBITMAP__>(handle, Kind::Bitmap);
    if (!bitmap || !info)
        return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    const int width = bitmap->image.width();
    const int height = bitmap->image.height();
    // With no output buffer only the header is filled in. biHeight and biBitCount keep nonzero
    // values the caller set, and the bitmap's height is returned.
    if (!bits)
    {
        // Fill in the description only.
        header.biSize = sizeof(BITMAPINFOHEADER);
        header.biWidth = width;
        if (header.biHeight == 0)
            header.biHeight = height;
        header.biPlanes = 1;
        if (header.biBitCount == 0)
            header.biBitCount = static_cast<WORD>(bitmap->bitsPerPixel == 1 ? 1 : 32);
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(DibStride(width, header.biBitCount) * height);
        return height;
    }
    const int bpp = header.biBitCount;
    // The width must match exactly. The depth must be 16, 24 or 32, or equal to a section's own
    // depth; anything else gives 0.
    if (header.biWidth != width ||
        (bpp != 24 && bpp != 32 && bpp != 16 && !(bitmap->dib && bpp == bitmap->bitsPerPixel)))
        return 0;
    // The section bytes are pulled first, so anything the caller wrote there directly is included.
    if (bitmap->dib)
        bitmap->PullBits();
    const int stride = DibStride(width, bpp);
    const int wanted = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const int rows = std::min<int>(static_cast<int>(lines), std::min(wanted, height) - static_cast<int>(start));
    if (rows <= 0)
        return 0;
    const RGBQUAD* colours = bitmap->colours.data();
    const int colourCount = static_cast<int>(bitmap->colours.size());
    // At 8 bits or less the depth equals the section's own, so the section's full table is what
    // the indexes refer to.
    if (bpp <= 8)
        std::copy_n(bitmap->colours.begin(), colourCount, info->bmiColors);
    auto* out = static_cast<BYTE*>(bits);
    for (int i = 0; i < rows; ++i)
    {
        // Scan line `start + i` counts from the bottom in a bottom-up request.
        const int scan = static_cast<int>(start) + i;
        // Bottom-up scan 0 is the image's last row; with 100 rows, scan 0 reads image row 99.
        const int imageRow = header.biHeight < 0 ? scan : height - 1 - scan;
        BYTE* row = out + static_cast<std::size_t>(i) * stride;
        const auto* in = reinterpret_cast<const QRgb*>(bitmap->image.constScanLine(imageRow));
        for (int x = 0; x < width; ++x)
            WriteDibPixel(row, x, bpp, in[x], colours, colourCount);
    }
    return rows;
}

// The context and usage are ignored. Only width columns are written, the smaller of the two
// widths, while the source stride comes from the header's width.
int SetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT)
{
    auto* bitmap = As<HBITMAP__>(handle, Kind::Bitmap);
    if (!bitmap || !info || !bits || !ValidDibHeader(info->bmiHeader))
        return 0;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int width = std::min<int>(header.biWidth, bitmap->image.width());
    const int height = bitmap->image.height();
    const int stride = DibStride(header.biWidth, header.biBitCount);
    const int given = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    const int rows = std::min<int>(static_cast<int>(lines), std::min(given, height) - static_cast<int>(start));
    if (rows <= 0)
        return 0;
    // The image is refreshed before rows are overwritten, because the push below writes back every
    // row, including those not set here.
    if (bitmap->dib)
        bitmap->PullBits();
    const int colourCount = DibColourCount(header);
    const auto* in = static_cast<const BYTE*>(bits);
    for (int i = 0; i < rows; ++i)
    {
        const int scan = static_cast<int>(start) + i;
        const int imageRow = header.biHeight < 0 ? scan : height - 1 - scan;
        const BYTE* row = in + static_cast<std::size_t>(i) * stride;
        auto* out = reinterpret_cast<QRgb*>(bitmap->image.scanLine(imageRow));
        for (int x = 0; x < width; ++x)
        {
            QRgb rgb = ReadDibPixel(row, x, header.biBitCount, info->bmiColors, colourCount);
            // Monochrome bitmaps keep only pure black or white, split at grey level 128.
            if (bitmap->IsMono())
                rgb = qGray(rgb) >= 128 ? 0xffffffffu : 0xff000000u;
            out[x] = rgb;
        }
    }
    if (bitmap->dib)
        bitmap->PushBits();
    return rows;
}

namespace {

// Only a DIB section of 8 bits or less that is selected into the context has a colour table;
// anything else gives null.
HBITMAP__* SelectedSection(HDC dc)
{
    HDC__* state = LookupDC(dc);
    if (!state)
        return nullptr;
    auto* bitmap = As<HBITMAP__>(state->state.bitmap, Kind::Bitmap);
    return bitmap && bitmap->dib && bitmap->bitsPerPixel <= 8 ? bitmap : nullptr;
}

}  // namespace

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours)
{
    HBITMAP__* bitmap = SelectedSection(dc);
    if (!bitmap || !colours || start >= bitmap->colours.size())
        return 0;
    // The copy is cut to the table. Example: 16 entries, start 14 and count 5 set 2.
    const UINT n = std::min<UINT>(count, static_cast<UINT>(bitmap->colours.size()) - start);
    std::copy_n(colours, n, bitmap->colours.begin() + start);
    // The bytes keep their indexes, so the image is rebuilt to show the new colours.
    bitmap->PullBits();
    return n;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours)
{
    HBITMAP__* bitmap = SelectedSection(dc);
    if (!bitmap || !colours || start >= bitmap->colours.size())
        return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(bitmap->colours.size()) - start);
    std::copy_n(bitmap->colours.begin() + start, n, colours);
    return n;
}

// ---- Regions ----

namespace {

// The object holds its own copy of the region.
HRGN MakeRegion(const QRegion& region)
{
    auto* object = new HRGN__();
    object->region = region;
    Register(object);
    return object;
}

// The result code that CombineRgn, OffsetRgn and GetRgnBox return.
int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// GDI right and bottom edges are exclusive, and QRect takes a width, so right - left covers left
// to right - 1. Reversed corners are swapped. Example: (10, 10, 5, 20) becomes x 5 to 9, y 10 to
// 19. Equal edges give an empty rect.
QRect HalfOpen(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    return MakeRegion(QRegion(HalfOpen(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    // The ellipse fills the same half-open box.
    return MakeRegion(QRegion(HalfOpen(left, top, right, bottom), QRegion::Ellipse));
}

// Fewer than 2 points gives null. WINDING selects winding fill, and any other mode odd-even fill.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (!points || count < 2)
        return nullptr;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return MakeRegion(QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

// The destination may also be a or b, since each result is computed whole before it is assigned.
// RGN_COPY needs no b. A dead handle or an unknown mode gives ERROR.
int CombineRgn(HRGN destination, HRGN a, HRGN b, int mode)
{
    auto* out = As<HRGN__>(destination, Kind::Region);
    auto* first = As<HRGN__>(a, Kind::Region);
    auto* second = As<HRGN__>(b, Kind::Region);
    if (!out || !first || (mode != RGN_COPY && !second))
        return ERROR;
    switch (mode)
    {
    case RGN_AND: out->region = first->region.intersected(second->region); break;
    case RGN_OR: out->region = first->region.united(second->region); break;
    case RGN_XOR: out->region = first->region.xored(second->region); break;
    case RGN_DIFF: out->region = first->region.subtracted(second->region); break;
    case RGN_COPY: out->region = first->region; break;
    default: return ERROR;
    }
    return RegionKind(out->region);
}

int OffsetRgn(HRGN handle, int dx, int dy)
{
    auto* region = As<HRGN__>(handle, Kind::Region);
    if (!region)
        return ERROR;
    // Moves the region in place; the handle stays the same.
    region->region.translate(dx, dy);
    return RegionKind(region->region);
}

BOOL PtInRegion(HRGN handle, int x, int y)
{
    auto* region = As<HRGN__>(handle, Kind::Region);
    return region && region->region.contains(QPoint(x, y));
}

int GetRgnBox(HRGN handle, LPRECT rect)
{
    auto* region = As<HRGN__>(handle, Kind::Region);
    if (!region || !rect)
        return ERROR;
    // QRect right() and bottom() are inclusive, so 1 is added to give exclusive edges. Example: a
    // box at x 5 and width 5 reports right 10. An empty region reports all zeros.
    const QRect box = region->region.boundingRect();
    *rect = box.isEmpty() ? RECT{0, 0, 0, 0} : RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return RegionKind(region->region);
}

// ---- CGdiObject and kinds ----

CGdiObject::~CGdiObject()
{
    // A wrapper with no handle does nothing. The object's temporary wrapper belongs to the object
    // and never deletes it. Any other wrapper deletes its handle, which leaves stock objects
    // alone.
    if (!m_hObject)
        return;
    Object* object = Lookup(m_hObject);
    if (object && object->temporary.get() == this)
        return;
    DeleteObject();
}

// An attached wrapper is preferred. Otherwise a wrapper of the matching class is made once, kept
// on the object, and returned again on later calls; it lives until the object is destroyed. A dead
// handle gives null.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle)
{
    Object* object = Lookup(handle);
    if (!object)
        return nullptr;
    if (object->attached)
        return object->attached;
    if (!object->temporary)
    {
        object->temporary = MakeWrapper(object->kind);
        object->temporary->m_hObject = handle;
    }
    return object->temporary.get();
}

// Fails on a dead or null handle (such as the null from a failed create) and on a wrapper that
// already holds a handle. When a second wrapper attaches to the same object, the first one stays
// recorded as its wrapper.
BOOL CGdiObject::Attach(HGDIOBJ handle)
{
    Object* object = Lookup(handle);
    if (!object || m_hObject)
        return FALSE;
    m_hObject = handle;
    if (!object->attached)
        object->attached = this;
    return TRUE;
}

// The back-pointer is cleared only if it names this wrapper. The handle is returned even if its
// object is gone.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ handle = m_hObject;
    if (Object* object = Lookup(handle); object && object->attached == this)
        object->attached = nullptr;
    m_hObject = nullptr;
    return handle;
}

// Detaching first means Destroy finds no wrapper that points back here.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    HGDIOBJ handle = Detach();
    return ::DeleteObject(handle);
}

// Attaching a stock handle is harmless, because the wrapper's later DeleteObject does not free it.
BOOL CGdiObject::CreateStockObject(int index)
{
    return Attach(::GetStockObject(index));
}

int CGdiObject::GetObject(int count, LPVOID buffer) const
{
    return ::GetObject(m_hObject, count, buffer);
}

UINT CGdiObject::GetObjectType() const
{
    return ::GetObjectType(m_hObject);
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    return Attach(::CreatePen(style, width, colour));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* logPen)
{
    return Attach(::CreatePenIndirect(logPen));
}

int CPen::GetLogPen(LOGPEN* logPen) const
{
    return ::GetObject(m_hObject, sizeof(LOGPEN), logPen);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    return Attach(::CreateSolidBrush(colour));
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF colour)
{
    return Attach(::CreateHatchBrush(hatch, colour));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush)
{
    return Attach(::CreateBrushIndirect(logBrush));
}

// A new solid brush that this wrapper owns, not the shared one from GetSysColorBrush.
BOOL CBrush::CreateSysColorBrush(int index)
{
    return Attach(::CreateSolidBrush(::GetSysColor(index)));
}

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const
{
    return ::GetObject(m_hObject, sizeof(LOGBRUSH), logBrush);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont)
{
    return Attach(::CreateFontIndirect(logFont));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCTSTR faceName)
{
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                               outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}

// The point size is in tenths of a point and goes in lfHeight until CreatePointFontIndirect
// converts it.
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = pointSize;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

// Without a context holding a handle, 96 dots per inch is assumed.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc)
{
    if (!logFont)
        return FALSE;
    LOGFONT lf = *logFont;
    // Tenths of a point to a character height in pixels (negative: the em height).
    const int dpi = dc && dc->m_hDC ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    // Example: 120 tenths at 96 dpi gives MulDiv(120, 96, 720) = 16, stored as -16.
    lf.lfHeight = -std::abs(MulDiv(lf.lfHeight, dpi, 720));
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const
{
    return ::GetObject(m_hObject, sizeof(LOGFONT), logFont);
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    return Attach(GdiLoadBitmap(resourceId, nullptr));
}

BOOL CBitmap::LoadBitmap(LPCTSTR resourceName)
{
    // A name below 0x10000 is an integer resource id.
    const auto value = reinterpret_cast<std::uintptr_t>(resourceName);
    if (value < 0x10000)
        return Attach(GdiLoadBitmap(static_cast<UINT>(value), nullptr));
    return Attach(GdiLoadBitmap(0, resourceName));
}

// The second parameter is ignored. Each pixel whose colour equals a map entry's from value takes
// that entry's to value; the first match wins. A null map leaves the picture as loaded.
BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap, UINT, LPCOLORMAP lpColorMap, int nMapSize)
{
    const HBITMAP loaded = GdiLoadBitmap(nIDBitmap, nullptr);
    if (loaded == nullptr)
        return FALSE;
    // The loaded bitmap is not needed once its picture has been taken, so it is deleted right
    // away.
    QImage image = GdiBitmapToImage(loaded).convertToFormat(QImage::Format_RGB32);
    ::DeleteObject(loaded);
    for (int y = 0; y < image.height(); ++y)
    {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            const COLORREF colour = RGB(qRed(row[x]), qGreen(row[x]), qBlue(row[x]));
            for (int i = 0; lpColorMap != nullptr && i < nMapSize; ++i)
                if (lpColorMap[i].from == colour)
                {
                    const COLORREF to = lpColorMap[i].to;
                    row[x] = qRgb(GetRValue(to), GetGValue(to), GetBValue(to));
                    break;
                }
        }
    }
    return Attach(GdiCreateBitmapFromImage(image, false));
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

// Copies the BITMAP fields into CreateBitmap, including bmBits, which may be null.
BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bitmap)
{
    if (!bitmap)
        return FALSE;
    return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes, bitmap->bmBitsPixel, bitmap->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

int CBitmap::GetBitmap(BITMAP* bitmap) const
{
    return ::GetObject(m_hObject, sizeof(BITMAP), bitmap);
}

// Only whole rows that fit in count are read. Example: width 10 at 32 bits is 40 bytes per row, so
// count 100 reads 2 rows. The return value is the number of bytes used.
DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits)
{
    auto* bitmap = As<HBITMAP__>(m_hObject, Kind::Bitmap);
    if (!bitmap || !bits)
        return 0;
    // Device-bitmap layout: top row first, rows word-aligned; 1 or 32 bits per pixel.
    const int width = bitmap->image.width();
    const int height = bitmap->image.height();
    const int bpp = bitmap->bitsPerPixel == 1 ? 1 : 32;
    const int stride = ((width * bpp + 15) / 16) * 2;
    const auto* in = static_cast<const BYTE*>(bits);
    const int rows = std::min<int>(height, static_cast<int>(count) / stride);
    for (int y = 0; y < rows; ++y)
    {
        const BYTE* row = in + static_cast<std::size_t>(y) * stride;
        auto* out = reinterpret_cast<QRgb*>(bitmap->image.scanLine(y));
        for (int x = 0; x < width; ++x)
        {
            // A set bit is white and a clear bit is black.
            if (bpp == 1)
                out[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 0xffffffffu : 0xff000000u;
            else
                out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
        }
    }
    // A DIB section's bytes are rewritten from the updated image.
    if (bitmap->dib)
        bitmap->PushBits();
    return static_cast<DWORD>(rows * stride);
}

// Bytes are written in the same layout SetBitmapBits reads, and only whole rows that fit in count
// are produced.
DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const
{
    auto* bitmap = As<HBITMAP__>(m_hObject, Kind::Bitmap);
    if (!bitmap || !bits)
        return 0;
    // The section is pulled first so that direct writes to its bytes are included.
    if (bitmap->dib)
        bitmap->PullBits();
    const int width = bitmap->image.width();
    const int height = bitmap->image.height();
    const int bpp = bitmap->bitsPerPixel == 1 ? 1 : 32;
    const int stride = ((width * bpp + 15) / 16) * 2;
    auto* out = static_cast<BYTE*>(bits);
    const int rows = std::min<int>(height, static_cast<int>(count) / stride);
    for (int y = 0; y < rows; ++y)
    {
        BYTE* row = out + static_cast<std::size_t>(y) * stride;
        // Each row is zeroed first, so padding, unset monochrome bits and the fourth byte of each
        // 32-bit pixel come out as 0.
        std::memset(row, 0, static_cast<std::size_t>(stride));
        const auto* in = reinterpret_cast<const QRgb*>(bitmap->image.constScanLine(y));
        for (int x = 0; x < width; ++x)
        {
            if (bpp == 1)
            {
                // Grey level 128 or above sets the bit, the same split that SetDIBits uses for
                // monochrome bitmaps.
                if (qGray(in[x]) >= 128)
                    row[x >> 3] = static_cast<BYTE>(row[x >> 3] | (1 << (7 - (x & 7))));
            }
            else
            {
                row[4 * x] = static_cast<BYTE>(qBlue(in[x]));
                row[4 * x + 1] = static_cast<BYTE>(qGreen(in[x]));
                row[4 * x + 2] = static_cast<BYTE>(qRed(in[x]));
            }
        }
    }
    return static_cast<DWORD>(rows * stride);
}

// The dimension is only stored and returned; nothing shown here uses it for drawing.
CSize CBitmap::SetBitmapDimension(int width, int height)
{
    auto* bitmap = As<HBITMAP__>(m_hObject, Kind::Bitmap);
    if (!bitmap)
        return CSize();
    const CSize previous = bitmap->dimension;
    bitmap->dimension = CSize(width, height);
    return previous;
}

CSize CBitmap::GetBitmapDimension() const
{
    auto* bitmap = As<HBITMAP__>(m_hObject, Kind::Bitmap);
    return bitmap ? bitmap->dimension : CSize();
}

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette)
{
    return Attach(::CreatePalette(logPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* dc)
{
    return Attach(::CreateHalftonePalette(dc ? dc->m_hDC : nullptr));
}

// Asks with a null buffer, which returns the total entry count.
int CPalette::GetEntryCount() const
{
    return static_cast<int>(::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), 0, 0, nullptr));
}

UINT CPalette::GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const
{
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
}

// Only existing entries change; the palette never grows. A start at or past the end gives 0.
UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries)
{
    auto* palette = As<HPALETTE__>(m_hObject, Kind::Palette);
    if (!palette || !entries || start >= palette->entries.size())
        return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(palette->entries.size()) - start);
    std::copy_n(entries, n, palette->entries.begin() + start);
    return n;
}

// The table is rebuilt from the palette on each call, in RGBQUAD's blue, green, red order. Ties
// give the lowest index, and an empty palette gives CLR_INVALID.
UINT CPalette::GetNearestPaletteIndex(COLORREF colour) const
{
    auto* palette = As<HPALETTE__>(m_hObject, Kind::Palette);
    if (!palette || palette->entries.empty())
        return CLR_INVALID;
    std::vector<RGBQUAD> table;
    for (const PALETTEENTRY& e : palette->entries)
        table.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    return static_cast<UINT>(NearestIndex(GdiColorToRgb(colour), table.data(), static_cast<int>(table.size())));
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    return Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect)
{
    return Attach(::CreateRectRgnIndirect(rect));
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return Attach(::CreateEllipticRgn(left, top, right, bottom));
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    return Attach(::CreatePolygonRgn(points, count, fillMode));
}

// A null CRgn becomes a null handle, so the call fails except for b under RGN_COPY.
int CRgn::CombineRgn(CRgn* a, CRgn* b, int mode)
{
    return ::CombineRgn(static_cast<HRGN>(m_hObject), a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
}

int CRgn::OffsetRgn(int dx, int dy)
{
    return ::OffsetRgn(static_cast<HRGN>(m_hObject), dx, dy);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}

int CRgn::GetRgnBox(LPRECT rect) const
{
    return ::GetRgnBox(static_cast<HRGN>(m_hObject), rect);
}

// The region is replaced in place, so the handle and any selections of it stay valid.
BOOL CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    auto* region = As<HRGN__>(m_hObject, Kind::Region);
    if (!region)
        return FALSE;
    region->region = QRegion(HalfOpen(left, top, right, bottom));
    return TRUE;
}
