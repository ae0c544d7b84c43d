#include "platform/frame/Icons.h"

#include <QCursor>
#include <QPixmap>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"
#include "platform/res/Resources.h"
#include "platform/ui/CursorImpl.h"

namespace {
constexpr int kSystemIconSize = 32;  // pixels, square

// The handles made here; only these are ever freed.
std::set<HCURSOR>& OwnedHandles()
{
    static std::set<HCURSOR> handles;
    return handles;
}

HCURSOR NewHandle(const QImage& picture, int hotX, int hotY)
{
    auto* handle = new HCURSOR__{QCursor(QPixmap::fromImage(picture), hotX, hotY)};
    OwnedHandles().insert(handle);
    return handle;
}

// A handle is its record's address. Freed records are emptied and kept for the rest of the run, so
// no later cursor or icon is given an address some code still holds: a freed handle stays freed.
BOOL FreeHandle(HCURSOR handle)
{
    static std::vector<std::unique_ptr<HCURSOR__>> retired;
    if (OwnedHandles().erase(handle) == 0)
        return FALSE;
    handle->cursor = QCursor();
    retired.emplace_back(handle);
    return TRUE;
}

UINT IdOf(LPCTSTR name)
{
    return name != nullptr && IS_INTRESOURCE(name) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)) : 0;
}

// The picture of an icon or cursor with its alpha; null for a shape cursor.
QImage PictureOf(HCURSOR handle)
{
    if (handle == nullptr)
        return QImage();
    const QPixmap pixmap = handle->cursor.pixmap();
    return pixmap.isNull() ? QImage() : pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

bool IsTransparent(QRgb pixel)
{
    return qAlpha(pixel) < 128;
}

// A monochrome bitmap, white where `picture` is transparent.
HBITMAP MaskOf(const QImage& picture)
{
    const int width = picture.width(), height = picture.height();
    const int stride = ((width + 15) / 16) * 2;  // bytes a row, word-aligned
    std::vector<BYTE> bits(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (IsTransparent(picture.pixel(x, y)))
                bits[static_cast<size_t>(y * stride + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
    return ::CreateBitmap(width, height, 1, 1, bits.data());
}

// The picture with its transparent pixels black, as an icon's colour bitmap holds it.
HBITMAP ColourOf(const QImage& picture)
{
    QImage colour = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (IsTransparent(picture.pixel(x, y)))
                colour.setPixel(x, y, qRgb(0, 0, 0));
    return GdiCreateBitmapFromImage(colour, false);
}
}  // namespace

HANDLE LoadImage(HINSTANCE, LPCTSTR lpszName, UINT uType, int cx, int cy, UINT fuLoad)
{
    const UINT id = IdOf(lpszName);
    if (id == 0)
        return nullptr;
    switch (uType)
    {
    case IMAGE_BITMAP: return GdiLoadBitmap(id, nullptr);
    case IMAGE_ICON:
    {
        if ((fuLoad & LR_DEFAULTSIZE) != 0)
        {
            cx = cx > 0 ? cx : kSystemIconSize;
            cy = cy > 0 ? cy : kSystemIconSize;
        }
        QImage picture = LoadIconImage(id, cx > 0 && cx == cy ? cx : 0);
        if (picture.isNull())
            return nullptr;
        if (cx > 0 && cy > 0 && picture.size() != QSize(cx, cy))
            picture = picture.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return NewHandle(picture, picture.width() / 2, picture.height() / 2);
    }
    case IMAGE_CURSOR:
    {
        const auto cursor = LoadCursorImage(id);
        if (!cursor)
            return nullptr;
        return NewHandle(cursor->image, cursor->hotSpot.x(), cursor->hotSpot.y());
    }
    default: return nullptr;
    }
}

BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo)
{
    const QImage picture = PictureOf(hIcon);
    if (picture.isNull() || piconinfo == nullptr)
        return FALSE;
    const QPoint hotSpot = hIcon->cursor.hotSpot();
    piconinfo->xHotspot = static_cast<DWORD>(hotSpot.x());
    piconinfo->yHotspot = static_cast<DWORD>(hotSpot.y());
    piconinfo->fIcon = hotSpot == QPoint(picture.width() / 2, picture.height() / 2);
    piconinfo->hbmMask = MaskOf(picture);
    piconinfo->hbmColor = ColourOf(picture);
    if (piconinfo->hbmMask == nullptr || piconinfo->hbmColor == nullptr)
    {
        ::DeleteObject(piconinfo->hbmMask);
        ::DeleteObject(piconinfo->hbmColor);
        piconinfo->hbmMask = piconinfo->hbmColor = nullptr;
        return FALSE;
    }
    return TRUE;
}

HICON CreateIconIndirect(PICONINFO piconinfo)
{
    if (piconinfo == nullptr || piconinfo->hbmColor == nullptr)
        return nullptr;
    QImage picture = GdiBitmapToImage(piconinfo->hbmColor).convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return nullptr;
    const QImage mask = piconinfo->hbmMask != nullptr ? GdiBitmapToImage(piconinfo->hbmMask) : QImage();
    for (int y = 0; y < picture.height() && y < mask.height(); ++y)
        for (int x = 0; x < picture.width() && x < mask.width(); ++x)
            if (qGray(mask.pixel(x, y)) >= 128)
                picture.setPixel(x, y, 0u);
    if (piconinfo->fIcon)
        return NewHandle(picture, picture.width() / 2, picture.height() / 2);
    return NewHandle(picture, static_cast<int>(piconinfo->xHotspot), static_cast<int>(piconinfo->yHotspot));
}

BOOL DestroyIcon(HICON hIcon)
{
    return FreeHandle(hIcon);
}

BOOL DestroyCursor(HCURSOR hCursor)
{
    return FreeHandle(hCursor);
}

BOOL DrawState(HDC hdc, HBRUSH, DRAWSTATEPROC, LPARAM lData, WPARAM, int x, int y, int cx, int cy, UINT uFlags)
{
    QImage picture;
    switch (uFlags & 0x000F)
    {
    case DST_ICON: picture = PictureOf(reinterpret_cast<HICON>(lData)); break;
    case DST_BITMAP: picture = GdiBitmapToImage(reinterpret_cast<HBITMAP>(lData)); break;
    default: return FALSE;
    }
    if (picture.isNull())
        return FALSE;
    if (cx > 0 && cy > 0)
        picture = picture.copy(0, 0, std::min(cx, picture.width()), std::min(cy, picture.height()));
    return GdiDrawStateImage(hdc, picture, x, y, 0, 0, uFlags & DSS_DISABLED);
}
