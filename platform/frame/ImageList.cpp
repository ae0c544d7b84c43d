#include "platform/frame/ImageList.h"

#include <QPainter>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiQt.h"

struct _IMAGELIST
{
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    std::vector<QImage> images;  // ARGB32 premultiplied; opaque without ILC_MASK
    COLORREF background = CLR_NONE;
    std::array<int, 16> overlays{};  // overlay n (1..15) -> image index, -1 none
    CImageList* attached = nullptr;
    std::unique_ptr<CImageList> temporary;
};

namespace {
std::set<HIMAGELIST>& LiveLists()
{
    static std::set<HIMAGELIST> lists;
    return lists;
}

HIMAGELIST Live(HIMAGELIST list)
{
    return list != nullptr && LiveLists().count(list) != 0 ? list : nullptr;
}

bool HasImage(HIMAGELIST list, int image)
{
    return Live(list) && image >= 0 && image < static_cast<int>(list->images.size());
}

// Cuts `picture` into cells of the list's size, left to right; pixels for which `transparent`
// answers true lose their alpha when the list keeps a mask.
template <class Transparent>
int AddCells(HIMAGELIST list, const QImage& picture, Transparent transparent)
{
    if (!Live(list) || picture.isNull() || list->cx <= 0 || list->cy <= 0)
        return -1;
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    const int count = source.width() / list->cx;
    if (count <= 0)
        return -1;
    const int first = static_cast<int>(list->images.size());
    const bool masked = (list->flags & ILC_MASK) != 0;
    for (int cell = 0; cell < count; ++cell)
    {
        QImage image(list->cx, list->cy, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        for (int y = 0; y < list->cy && y < source.height(); ++y)
        {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y)) + cell * list->cx;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < list->cx; ++x)
                out[x] = masked && transparent(x + cell * list->cx, y, in[x]) ? 0u : (in[x] | 0xff000000u);
        }
        list->images.push_back(image);
    }
    return first;
}

QImage PictureOf(CBitmap* bitmap)
{
    return bitmap != nullptr && bitmap->m_hObject != nullptr ? GdiBitmapToImage(static_cast<HBITMAP>(bitmap->m_hObject))
                                                             : QImage();
}

QImage PictureOf(HBITMAP bitmap)
{
    return bitmap != nullptr ? GdiBitmapToImage(bitmap) : QImage();
}

int AddWithMask(HIMAGELIST list, const QImage& picture, const QImage& mask)
{
    if (mask.isNull())
        return AddCells(list, picture, [](int, int, QRgb) { return false; });
    const QImage bits = mask.convertToFormat(QImage::Format_RGB32);
    return AddCells(list, picture, [&bits](int x, int y, QRgb) {
        return x < bits.width() && y < bits.height() && (bits.pixel(x, y) & 0xffffffu) != 0;  // white: transparent
    });
}

int AddWithColour(HIMAGELIST list, const QImage& picture, COLORREF mask)
{
    const QRgb key = GdiColorToRgb(mask) & 0xffffffu;
    return AddCells(list, picture, [key](int, int, QRgb pixel) { return (pixel & 0xffffffu) == key; });
}

QRgb Blend(QRgb pixel, QColor with, int percent)
{
    const auto mix = [percent](int a, int b) { return (a * (100 - percent) + b * percent) / 100; };
    return qRgba(mix(qRed(pixel), with.red() * qAlpha(pixel) / 255),
                 mix(qGreen(pixel), with.green() * qAlpha(pixel) / 255),
                 mix(qBlue(pixel), with.blue() * qAlpha(pixel) / 255), qAlpha(pixel));
}

// The picture that a draw style asks for: the image, blended, with its overlay on top.
QImage StyledImage(HIMAGELIST list, int image, UINT style, COLORREF back, COLORREF fore)
{
    QImage picture = list->images[static_cast<size_t>(image)];
    const UINT overlay = (style & ILD_OVERLAYMASK) >> 8;
    if (overlay != 0 && HasImage(list, list->overlays[overlay]))
    {
        QPainter painter(&picture);
        painter.drawImage(0, 0, list->images[static_cast<size_t>(list->overlays[overlay])]);
    }
    if ((style & ILD_MASK) != 0)
    {
        // The mask alone: black where the image is, white where it is transparent.
        QImage mask(picture.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                mask.setPixel(x, y, qAlpha(picture.pixel(x, y)) != 0 ? 0xff000000u : 0xffffffffu);
        return mask;
    }
    const int percent = (style & ILD_BLEND50) != 0 ? 50 : (style & ILD_BLEND25) != 0 ? 25 : 0;
    if (percent != 0)
    {
        const QColor with = fore == CLR_DEFAULT || fore == CLR_NONE
                                ? QColor(GdiColorToRgb(GetSysColor(COLOR_HIGHLIGHT)))
                                : QColor(GdiColorToRgb(fore));
        for (int y = 0; y < picture.height(); ++y)
        {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                row[x] = Blend(row[x], with, percent);
        }
    }
    // A background colour fills the transparent pixels, unless drawing is transparent.
    const COLORREF fill = back == CLR_DEFAULT ? list->background : back;
    if (fill != CLR_NONE && (style & ILD_TRANSPARENT) == 0 && (list->flags & ILC_MASK) != 0)
    {
        QImage filled(picture.size(), QImage::Format_ARGB32_Premultiplied);
        filled.fill(QColor(GdiColorToRgb(fill)));
        QPainter painter(&filled);
        painter.drawImage(0, 0, picture);
        painter.end();
        picture = filled;
    }
    return picture;
}

BOOL DrawPart(HIMAGELIST list, int image, HDC dc, QPoint at, QSize size, QPoint origin, UINT style, COLORREF back,
              COLORREF fore)
{
    if (!HasImage(list, image) || dc == nullptr)
        return FALSE;
    const QImage picture = StyledImage(list, image, style, back, fore);
    QPainter* painter = GdiPainter(dc);
    if (painter == nullptr)
        return FALSE;
    if (size.width() <= 0 || size.height() <= 0)
        size = QSize(list->cx, list->cy);
    painter->drawImage(QRect(at, size), picture, QRect(origin, size));
    return TRUE;
}
}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto* list = new _IMAGELIST;
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->overlays.fill(-1);
    LiveLists().insert(list);
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    if (!Live(list))
        return FALSE;
    LiveLists().erase(list);
    if (list->attached != nullptr)
        list->attached->m_hImageList = nullptr;
    if (list->temporary)
        list->temporary->m_hImageList = nullptr;
    delete list;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    return Live(list) ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    if (!Live(list) || cx == nullptr || cy == nullptr)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST list, int image, IMAGEINFO* info)
{
    if (!HasImage(list, image) || info == nullptr)
        return FALSE;
    *info = IMAGEINFO{};
    info->rcImage = RECT{image * list->cx, 0, (image + 1) * list->cx, list->cy};
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    return AddWithMask(list, PictureOf(image), PictureOf(mask));
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask)
{
    return AddWithColour(list, PictureOf(image), mask);
}

BOOL ImageList_Remove(HIMAGELIST list, int image)
{
    if (Live(list) && image == -1)
    {
        list->images.clear();
        return TRUE;
    }
    if (!HasImage(list, image))
        return FALSE;
    list->images.erase(list->images.begin() + image);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour)
{
    if (!Live(list))
        return CLR_NONE;
    const COLORREF previous = list->background;
    list->background = colour;
    return previous;
}

BOOL ImageList_Draw(HIMAGELIST list, int image, HDC dc, int x, int y, UINT style)
{
    return DrawPart(list, image, dc, QPoint(x, y), QSize(), QPoint(), style, CLR_DEFAULT, CLR_DEFAULT);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int image, HDC dc, int x, int y, int dx, int dy, COLORREF back, COLORREF fore,
                      UINT style)
{
    return DrawPart(list, image, dc, QPoint(x, y), QSize(dx, dy), QPoint(), style, back, fore);
}

QImage ImageListImage(HIMAGELIST list, int image)
{
    return HasImage(list, image) ? list->images[static_cast<size_t>(image)] : QImage();
}

int ImageListAddImage(HIMAGELIST list, const QImage& picture, COLORREF mask)
{
    return AddWithColour(list, picture, mask);
}

// ---- CImageList ----

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(nBitmapID))
        return FALSE;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    if (!Create(cx, info.bmHeight, ILC_COLOR24 | ILC_MASK, 0, nGrow))
        return FALSE;
    return Add(&bitmap, crMask) >= 0 || info.bmWidth < cx;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    return ImageList_Destroy(Detach());
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    if (!Live(hImageList) || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    hImageList->attached = this;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    if (Live(list) && list->attached == this)
        list->attached = nullptr;
    m_hImageList = nullptr;
    return list;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    if (!Live(hImageList))
        return nullptr;
    if (hImageList->attached != nullptr)
        return hImageList->attached;
    if (!hImageList->temporary)
    {
        hImageList->temporary = std::make_unique<CImageList>();
        hImageList->temporary->m_hImageList = hImageList;
    }
    return hImageList->temporary.get();
}

int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return AddWithMask(m_hImageList, PictureOf(pbmImage), PictureOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return AddWithColour(m_hImageList, PictureOf(pbmImage), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (!HasImage(m_hImageList, nImage))
        return FALSE;
    std::vector<QImage> kept;
    kept.swap(m_hImageList->images);
    const int added = AddWithMask(m_hImageList, PictureOf(pbmImage), PictureOf(pbmMask));
    std::vector<QImage> fresh;
    fresh.swap(m_hImageList->images);
    m_hImageList->images.swap(kept);
    if (added < 0)
        return FALSE;
    m_hImageList->images[static_cast<size_t>(nImage)] = fresh.front();
    return TRUE;
}

BOOL CImageList::Remove(int nImage)
{
    return ImageList_Remove(m_hImageList, nImage);
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay)
{
    if (!HasImage(m_hImageList, nImage) || nOverlay < 1 || nOverlay > 15)
        return FALSE;
    m_hImageList->overlays[static_cast<size_t>(nOverlay)] = nImage;
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    return ImageList_SetBkColor(m_hImageList, cr);
}

COLORREF CImageList::GetBkColor() const
{
    return Live(m_hImageList) ? m_hImageList->background : CLR_NONE;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return pDC != nullptr && ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle, DWORD,
                              COLORREF rgbBack, COLORREF rgbFore)
{
    if (pDC == nullptr)
        return FALSE;
    return DrawPart(m_hImageList, nImage, pDC->m_hDC, QPoint(pt.x, pt.y), QSize(sz.cx, sz.cy),
                    QPoint(ptOrigin.x, ptOrigin.y), fStyle, rgbBack, rgbFore);
}
