// Device capabilities, state images and the bitmaps that cross to and from QImage.

#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <cstring>

#include "platform/gdi/DcInternal.h"

using namespace gdi;

// ---- Device capabilities ----

int GetDeviceCaps(HDC handle, int index)
{
    // An unknown or deleted handle answers 0 for every index.
    HDC__* dc = LookupDC(handle);
    if (!dc)
        return 0;
    // Capabilities handed in through GdiCreateDeviceDC win over everything else, including the
    // paint device's own measurements.
    if (dc->caps)
        return dc->caps->GetDeviceCaps(index);
    // A device context asks its QPaintDevice directly. An index not listed here breaks out of the
    // switch and gets the screen answer below, so DRIVERVERSION on a printer still answers as the
    // screen does.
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
    // The primary screen is asked only under a QGuiApplication that has one. Under a plain
    // QCoreApplication, or with no screen, the 1920 x 1080 default stands.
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
    // Millimetres come from pixels at the fixed 96 dpi: 1920 * 25.4 / 96 = 508.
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
    // 36 each way with a diagonal of 51, which is 36 * sqrt(2) = 50.9 rounded, as square pixels
    // give.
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
    // Answers FALSE for a dead context or a null image, and draws nothing.
    if (!dc || image.isNull())
        return FALSE;
    // ARGB32 gives pixel() a real alpha to test, and lets the drawn result keep transparency.
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    // Scaling happens only when both cx and cy are positive and differ from the image. Zero or
    // negative sizes keep the natural size.
    if (cx > 0 && cy > 0 && (cx != picture.width() || cy != picture.height()))
        picture = picture.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The disabled look is an emboss, one pixel larger each way (16 x 16 becomes 17 x 17). Ink is
    // any pixel at least half opaque and darker than gray 192. The highlight copy is laid at (+1,
    // +1) first, then the shadow at (0, 0), so the shadow wins where the two overlap.
    if (flags & DSS_DISABLED)
    {
        QImage embossed(picture.width() + 1, picture.height() + 1, QImage::Format_ARGB32);
        // Everything that is not ink stays fully transparent.
        embossed.fill(0u);
        // GdiColorToRgb gives only colour, so full alpha is ORed in.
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
    // Op readies the surface. Painter() marks the call as changed, so a DIB section gets its
    // pixels pushed back when op is destroyed. The position moves only by the origins in ToDevice;
    // cx and cy are not mapped.
    Op op(*dc);
    op.Painter().drawImage(ToDevice(*dc, x, y), picture);
    return TRUE;
}

// ---- Bitmaps and QImage ----

namespace {

GdiBitmapLoader& Loader()
{
    // A function-local static, null until SetBitmapLoader is called. Passing null turns loading
    // off again.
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
    // Without a loader every load answers nullptr.
    return Loader() ? Loader()(id, name) : nullptr;
}

QImage GdiBitmapToImage(HBITMAP handle)
{
    // As answers null for a handle that is not a live bitmap, giving an empty QImage.
    auto* bitmap = As<HBITMAP__>(handle, Kind::Bitmap);
    if (!bitmap)
        return QImage();
    // A DIB section's pixels live in its bits buffer, so they are pulled into the image before it
    // is copied.
    if (bitmap->dib)
        bitmap->PullBits();
    // copy() detaches the result, so the caller cannot write into the bitmap through it.
    return bitmap->image.copy();
}

HBITMAP GdiCreateBitmapFromImage(const QImage& image, bool asDibSection)
{
    if (image.isNull())
        return nullptr;
    if (asDibSection)
    {
        // Palettised and one-bit images become an 8-bit DIB with a colour table; every other
        // format becomes 32 bits.
        const bool indexed = image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
                             image.format() == QImage::Format_MonoLSB;
        const QImage source = indexed ? image.convertToFormat(QImage::Format_Indexed8) : image;
        // Header plus room for 256 RGBQUADs, the most an 8-bit table can hold.
        std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biWidth = source.width();
        // A positive height makes the DIB bottom-up, hence the row flip below.
        info->bmiHeader.biHeight = source.height();
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = static_cast<WORD>(indexed ? 8 : 32);
        info->bmiHeader.biCompression = BI_RGB;
        if (indexed)
        {
            const QList<QRgb> table = source.colorTable();
            // Tables longer than 256 entries are cut to 256.
            info->bmiHeader.biClrUsed = static_cast<DWORD>(std::min<qsizetype>(table.size(), 256));
            auto* colours = reinterpret_cast<RGBQUAD*>(block.data() + sizeof(BITMAPINFOHEADER));
            // RGBQUAD holds blue, green, red, reserved, the reverse of QRgb's order.
            for (qsizetype i = 0; i < table.size() && i < 256; ++i)
                colours[i] = RGBQUAD{static_cast<BYTE>(qBlue(table[i])), static_cast<BYTE>(qGreen(table[i])),
                                     static_cast<BYTE>(qRed(table[i])), 0};
        }
        void* bits = nullptr;
        // Rows are written through the object's own bits and stride rather than the returned
        // pointer.
        HBITMAP bitmap = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap)
            return nullptr;
        auto* object = static_cast<HBITMAP__*>(bitmap);
        for (int y = 0; y < source.height(); ++y)
        {
            // Bottom-up: with height 10, source row 0 goes to DIB row 9 and row 9 to DIB row 0.
            BYTE* row = object->bits + static_cast<std::size_t>(source.height() - 1 - y) * object->stride;
            if (indexed)
                std::memcpy(row, source.constScanLine(y), static_cast<std::size_t>(source.width()));
            else
            {
                // Each row is converted to RGB32 so it is exactly 4 bytes per pixel whatever the
                // source format was.
                const QImage line = source.copy(0, y, source.width(), 1).convertToFormat(QImage::Format_RGB32);
                std::memcpy(row, line.constScanLine(0), static_cast<std::size_t>(source.width()) * 4);
            }
        }
        // Refreshes the bitmap's QImage from the freshly written bits.
        object->PullBits();
        return bitmap;
    }
    // A plain bitmap is always 32 bits. Its image is replaced by an RGB32 copy, so source alpha
    // does not survive.
    HBITMAP bitmap = CreateBitmap(image.width(), image.height(), 1, 32, nullptr);
    if (!bitmap)
        return nullptr;
    static_cast<HBITMAP__*>(bitmap)->image = image.convertToFormat(QImage::Format_RGB32).copy();
    return bitmap;
}
