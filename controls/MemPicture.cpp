#include "controls/MemPicture.h"

#include <cstdlib>

#include "platform/gdi/GdiQt.h"

namespace {
constexpr int kHimetricPerInch = 2540;
constexpr int kPixelsPerInch = 96;
}  // namespace

IPicture::IPicture(QImage image) : m_image(std::move(image)) {}

ULONG IPicture::Release()
{
    const ULONG left = --m_nRefs;
    if (left == 0)
        delete this;
    return left;
}

long IPicture::GetWidth() const
{
    return MulDiv(m_image.width(), kHimetricPerInch, kPixelsPerInch);
}

long IPicture::GetHeight() const
{
    return MulDiv(m_image.height(), kHimetricPerInch, kPixelsPerInch);
}

BOOL IPicture::Render(HDC dc, int x, int y, int cx, int cy) const
{
    HBITMAP bitmap = GdiCreateBitmapFromImage(m_image.convertToFormat(QImage::Format_RGB32), false);
    if (!bitmap)
        return FALSE;
    HDC source = CreateCompatibleDC(dc);
    BOOL drawn = FALSE;
    {
        CSelectGuard keep(source, bitmap);
        drawn = StretchBlt(dc, x, y, cx, cy, source, 0, 0, m_image.width(), m_image.height(), SRCCOPY);
    }
    DeleteDC(source);
    DeleteObject(bitmap);
    return drawn;
}

BOOL CMemPicture::LoadFromMemory(const BYTE* pData, int nSize, IPicture** ppPicture, RECT* pRect)
{
    if (!ppPicture)
        return FALSE;
    *ppPicture = nullptr;
    if (!pData || nSize <= 0 || !pRect)
        return FALSE;
    QImage image;
    if (!image.loadFromData(pData, nSize) || image.isNull())
        return FALSE;
    *ppPicture = new IPicture(std::move(image));
    pRect->right = MulDiv((*ppPicture)->GetWidth(), kPixelsPerInch, kHimetricPerInch);
    pRect->bottom = MulDiv((*ppPicture)->GetHeight(), kPixelsPerInch, kHimetricPerInch);
    return TRUE;
}

BOOL CMemPicture::Render(CDC* pDC, CPoint ptPos, IPicture* pPicture, RECT rcSize)
{
    if (!pPicture || !pDC)
        return FALSE;
    return pPicture->Render(pDC->GetSafeHdc(), ptPos.x, ptPos.y, std::abs(rcSize.right), std::abs(rcSize.bottom));
}

ULONG CMemPicture::FreePicture(IPicture* pPicture)
{
    return pPicture ? pPicture->Release() : 0;
}
