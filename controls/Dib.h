#pragma once
// A device-independent bitmap in one memory block (header, colour table, pixel rows with the
// bottom row first, each padded to 4 bytes) that draws itself through a cached DIB section.

#include "platform/gdi/Gdi.h"

class CDib
{
public:
    CDib();
    virtual ~CDib();
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    void Destroy();
    // A new picture with undefined colour table and pixels; null (and empty) on failure.
    BITMAPINFO* Create(DWORD width, DWORD height, WORD bitCount);

    DWORD GetWidth() const { return static_cast<DWORD>(m_header.biWidth); }
    DWORD GetHeight() const { return static_cast<DWORD>(m_header.biHeight); }
    WORD GetBitCount() const { return m_header.biBitCount; }
    DWORD GetStride() const { return m_dwStride; }
    WORD GetPaletteSize() const { return m_wPaletteSize; }
    DWORD GetPaletteBytes() const { return 4u * m_wPaletteSize; }
    DWORD GetTotalSize() const;
    // First stored (bottom) pixel row, null when empty.
    BYTE* GetBits() const;

    void Fill(BYTE value);
    // 8-bit pictures: pixel (x, y), y counted from the top; outside the picture does nothing.
    void SetPixelIndex(int x, int y, BYTE index);
    void SetPaletteColor(BYTE index, BYTE red, BYTE green, BYTE blue);
    // Every entry moves `percent` (at most 100) of the way towards `colour`.
    void BlendPalette(COLORREF colour, UINT percent);
    void SetGrayPalette();
    void Clone(const CDib& source);
    // Copies the picture with its top-left at (x, y). The colour table is taken when the
    // section is made (first draw after Create/Clone/Destroy); pixels at every draw.
    void Draw(HDC dc, int x, int y);
    BOOL SaveBmp(const char* fileName) const;

private:
    BYTE* m_pBlock = nullptr;
    BITMAPINFOHEADER m_header{};
    DWORD m_dwStride = 0;
    WORD m_wPaletteSize = 0;
    HBITMAP m_hSection = nullptr;
    HDC m_hDrawDC = nullptr;
    BYTE* m_pSectionBits = nullptr;

    RGBQUAD* Palette() const;
};
