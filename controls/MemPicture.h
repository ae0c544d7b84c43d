#pragma once
// Pictures held in memory (any format Qt reads: BMP, ICO, JPEG, GIF, PNG...): loading into a
// reference-counted picture object, its size in pixels at 96 per inch, drawing and release.

#include <QImage>

#include <atomic>

#include "platform/gdi/Gdi.h"
#include "platform/ui/Object.h"

// A loaded picture: sizes in HIMETRIC (0.01 mm) units, one reference per holder.
class IPicture
{
public:
    explicit IPicture(QImage image);
    ULONG AddRef() { return ++m_nRefs; }
    ULONG Release();
    // HIMETRIC width and height (2540 to the inch at 96 pixels per inch).
    long GetWidth() const;
    long GetHeight() const;
    // Stretches the whole picture onto (x, y, cx, cy) of `dc`.
    BOOL Render(HDC dc, int x, int y, int cx, int cy) const;

private:
    ~IPicture() = default;
    QImage m_image;
    std::atomic<ULONG> m_nRefs{1};
};

class CMemPicture : public CObject
{
public:
    CMemPicture() = default;
    ~CMemPicture() override = default;

    // TRUE: *ppPicture holds the new picture and pRect->right/bottom its size in pixels.
    // FALSE: *ppPicture is null and pRect untouched.
    BOOL LoadFromMemory(const BYTE* pData, int nSize, IPicture** ppPicture, RECT* pRect);
    // Draws the whole picture at ptPos stretched to |rcSize.right| x |rcSize.bottom|.
    BOOL Render(CDC* pDC, CPoint ptPos, IPicture* pPicture, RECT rcSize);
    // Gives back one reference; answers the references left.
    ULONG FreePicture(IPicture* pPicture);
};
