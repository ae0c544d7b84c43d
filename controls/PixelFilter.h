#pragma once
// Pixel filters over 32-bit pixel buffers (row after row, top row first, no gaps), and the
// bitmap that runs a chain of them over its own picture. The tool bar makes its normal and
// disabled images this way from one bitmap.

#include "platform/core/Array.h"
#include "platform/core/Colour.h"
#include "platform/core/Geometry.h"
#include "platform/gdi/Gdi.h"

// One pixel in the memory order of a 32-bit BI_RGB bitmap: blue, green, red, fourth byte.
struct Pixel32
{
    BYTE blue = 0;
    BYTE green = 0;
    BYTE red = 0;
    BYTE reserved = 0;

    Pixel32() = default;
    explicit Pixel32(COLORREF colour) : blue(GetBValue(colour)), green(GetGValue(colour)), red(GetRValue(colour)) {}
    Pixel32(BYTE r, BYTE g, BYTE b) : blue(b), green(g), red(r) {}

    // Grey of (blue + 6 green + 3 red) / 10, truncated; fourth byte 0.
    Pixel32 ToGray() const;
};
static_assert(sizeof(Pixel32) == 4);

class CPixelFilter
{
public:
    CPixelFilter() = default;
    virtual ~CPixelFilter() = default;

    // Pixels of exactly this red, green and blue pass every filter unchanged.
    void SetMaskColor(UINT red, UINT green, UINT blue);
    BOOL IsMaskPixel(const Pixel32& pixel) const;

    virtual CSize CalcDestSize(int width, int height) const;
    // Base version: copies destWidth x destHeight pixels unchanged.
    virtual BOOL Process(const Pixel32* source, int sourceWidth, int sourceHeight, Pixel32* dest, int destWidth,
                         int destHeight);

private:
    UINT m_nMask = 0;
    UINT m_nMaskRed = 0;
    UINT m_nMaskGreen = 0;
    UINT m_nMaskBlue = 0;
};

// Every pixel but mask pixels becomes its grey.
class CGrayFilter : public CPixelFilter
{
public:
    BOOL Process(const Pixel32* source, int sourceWidth, int sourceHeight, Pixel32* dest, int destWidth,
                 int destHeight) override;
};

// Moves the lightness of every pixel but mask pixels by the amount, held within 0..1.
class CLightenFilter : public CPixelFilter
{
public:
    explicit CLightenFilter(float amount) : m_fAmount(amount) {}
    BOOL Process(const Pixel32* source, int sourceWidth, int sourceHeight, Pixel32* dest, int destWidth,
                 int destHeight) override;

private:
    float m_fAmount;
};

// Fills width x height pixels with one colour (white and black by a byte fill, white with all
// four bytes 0xFF); false for a null buffer.
BOOL FillPixels(Pixel32* pixels, int width, int height, COLORREF colour);

using CPixelFilterList = CArray<CPixelFilter*, CPixelFilter*>;

// A bitmap that replaces its picture by the output of a filter chain.
class CFilterBitmap : public CBitmap
{
public:
    explicit CFilterBitmap(COLORREF background) : m_crBackground(background) {}
    ~CFilterBitmap() override = default;

    // Runs the filters in order; false (picture unchanged) when there is no bitmap, it cannot
    // be read, a filter fails or the new bitmap cannot be made. An empty list changes nothing.
    BOOL ApplyFilters(CPixelFilterList& filters);
    BOOL ApplyFilter(CPixelFilter& filter);
    BOOL MakeGray();
    // Grey, then three lightenings of 0.08; pixels of `mask` stay.
    BOOL MakeDisabledLook(COLORREF mask);
    // Two lightenings of 0.04; pixels of `mask` stay.
    BOOL MakeNormalLook(COLORREF mask);

    // A new[] 32-bit top-down copy of the picture, or null.
    Pixel32* GetBits32();
    // A 32-bit top-down header for `bitmap` (null: this one); answers its height, 0 on failure.
    int GetBitmapInfo32(BITMAPINFOHEADER& header, HBITMAP bitmap = nullptr);

private:
    COLORREF m_crBackground;
};
