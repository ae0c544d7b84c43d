#pragma once
// Image lists: equal-sized pictures kept side by side, drawn through their mask onto a context.
// A list made with ILC_MASK keeps a mask: pixels of the mask colour given to Add (or the white
// pixels of a mask bitmap) are transparent when drawn.

#include <QImage>

#include "platform/core/Colour.h"
#include "platform/core/Geometry.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

// Create flags.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLORDDB = 0x00FE;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR16 = 0x0010;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

// Draw styles.
constexpr UINT ILD_NORMAL = 0x0000;
constexpr UINT ILD_TRANSPARENT = 0x0001;
constexpr UINT ILD_BLEND25 = 0x0002;
constexpr UINT ILD_FOCUS = ILD_BLEND25;
constexpr UINT ILD_BLEND50 = 0x0004;
constexpr UINT ILD_SELECTED = ILD_BLEND50;
constexpr UINT ILD_BLEND = ILD_BLEND50;
constexpr UINT ILD_MASK = 0x0010;
constexpr UINT ILD_IMAGE = 0x0020;
constexpr UINT ILD_OVERLAYMASK = 0x0F00;
constexpr UINT INDEXTOOVERLAYMASK(UINT i)
{
    return i << 8;
}

constexpr COLORREF CLR_NONE = 0xFFFFFFFFu;
constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

struct IMAGEINFO
{
    HBITMAP hbmImage;  // not kept by this layer: null
    HBITMAP hbmMask;   // null
    int Unused1;
    int Unused2;
    RECT rcImage;  // the image's cell in the list's strip
};

class CImageList
{
public:
    CImageList() = default;
    virtual ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A masked list of the bitmap resource's pictures, `cx` pixels wide each.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();

    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    // The object attached to `hImageList`, or a temporary one kept with the handle.
    static CImageList* FromHandle(HIMAGELIST hImageList);

    int GetImageCount() const;
    // Adds the bitmap's pictures (its width cut into cells); answers the first new index or -1.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    // Removes image `nImage`, or every image with -1.
    BOOL Remove(int nImage);
    BOOL SetOverlayImage(int nImage, int nOverlay);
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;

    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle = ILD_NORMAL,
                      DWORD dwRop = SRCCOPY, COLORREF rgbBack = CLR_DEFAULT, COLORREF rgbFore = CLR_DEFAULT);
};

// The handle functions.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int image, IMAGEINFO* info);
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask);
BOOL ImageList_Remove(HIMAGELIST list, int image);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
BOOL ImageList_Draw(HIMAGELIST list, int image, HDC dc, int x, int y, UINT style);
BOOL ImageList_DrawEx(HIMAGELIST list, int image, HDC dc, int x, int y, int dx, int dy, COLORREF back, COLORREF fore,
                      UINT style);

// Where image lists meet Qt (tool bars, tests): image `image` with its mask as alpha, or a null
// image; and adding a picture directly.
QImage ImageListImage(HIMAGELIST list, int image);
int ImageListAddImage(HIMAGELIST list, const QImage& picture, COLORREF mask);
