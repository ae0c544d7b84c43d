#include "controls/PixelFilter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "controls/HslColor.h"
#include "platform/gdi/GdiQt.h"

Pixel32 Pixel32::ToGray() const
{
    const BYTE grey = static_cast<BYTE>((blue + 6 * green + 3 * red) / 10);
    return Pixel32(grey, grey, grey);
}

void CPixelFilter::SetMaskColor(UINT red, UINT green, UINT blue)
{
    m_nMask = 1;
    m_nMaskRed = red;
    m_nMaskGreen = green;
    m_nMaskBlue = blue;
}

BOOL CPixelFilter::IsMaskPixel(const Pixel32& pixel) const
{
    return m_nMask != 0 && pixel.red == m_nMaskRed && pixel.green == m_nMaskGreen && pixel.blue == m_nMaskBlue;
}

CSize CPixelFilter::CalcDestSize(int width, int height) const
{
    return CSize(width, height);
}

BOOL CPixelFilter::Process(const Pixel32* source, int, int, Pixel32* dest, int destWidth, int destHeight)
{
    if (destWidth > 0 && destHeight > 0)
        std::copy_n(source, static_cast<std::size_t>(destWidth) * static_cast<std::size_t>(destHeight), dest);
    return TRUE;
}

BOOL CGrayFilter::Process(const Pixel32* source, int sourceWidth, int sourceHeight, Pixel32* dest, int, int)
{
    const std::size_t count = static_cast<std::size_t>(std::max(sourceWidth, 0)) * std::max(sourceHeight, 0);
    for (std::size_t i = 0; i < count; ++i)
        dest[i] = IsMaskPixel(source[i]) ? source[i] : source[i].ToGray();
    return TRUE;
}

BOOL CLightenFilter::Process(const Pixel32* source, int sourceWidth, int sourceHeight, Pixel32* dest, int, int)
{
    CHslColor colour(0);
    const std::size_t count = static_cast<std::size_t>(std::max(sourceWidth, 0)) * std::max(sourceHeight, 0);
    for (std::size_t i = 0; i < count; ++i)
    {
        const Pixel32& in = source[i];
        if (IsMaskPixel(in))
        {
            dest[i] = in;
            continue;
        }
        colour.SetRgb(in.red, in.green, in.blue);
        const float lightness = colour.GetLightness();
        if (m_fAmount > 0.0f && lightness < 1.0f)
        {
            const float sum = static_cast<float>(static_cast<double>(lightness) + m_fAmount);
            colour.SetLightness(sum > 1.0f ? 1.0f : sum);
        }
        else if (m_fAmount < 0.0f && lightness > 0.0f)
        {
            const float sum = static_cast<float>(static_cast<double>(lightness) + m_fAmount);
            colour.SetLightness(sum < 0.0f ? 0.0f : sum);
        }
        // The fourth byte keeps what the destination held.
        dest[i].red = colour.GetRed();
        dest[i].green = colour.GetGreen();
        dest[i].blue = colour.GetBlue();
    }
    return TRUE;
}

BOOL FillPixels(Pixel32* pixels, int width, int height, COLORREF colour)
{
    if (!pixels)
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    if (colour == 0xFFFFFFu || colour == 0xFFFFFFFFu)
    {
        std::memset(static_cast<void*>(pixels), 0xFF, w * h * sizeof(Pixel32));
        return TRUE;
    }
    if (colour == 0)
    {
        std::memset(static_cast<void*>(pixels), 0, w * h * sizeof(Pixel32));
        return TRUE;
    }
    // Doubling block copies: first along row 0, then whole rows.
    pixels[0] = Pixel32(colour);
    for (std::size_t d = 1; d <= w; d *= 2)
        std::memcpy(static_cast<void*>(pixels + d), pixels, std::min(w - d, d) * sizeof(Pixel32));
    for (std::size_t d = 1; d <= h; d *= 2)
        std::memcpy(static_cast<void*>(pixels + d * w), pixels, std::min(h - d, d) * w * sizeof(Pixel32));
    return TRUE;
}

int CFilterBitmap::GetBitmapInfo32(BITMAPINFOHEADER& header, HBITMAP bitmap)
{
    if (!bitmap)
        bitmap = static_cast<HBITMAP>(m_hObject);
    BITMAP description{};
    if (!bitmap || ::GetObject(bitmap, sizeof(BITMAP), &description) == 0)
        return 0;
    header = BITMAPINFOHEADER{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = description.bmWidth;
    header.biHeight = -description.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(description.bmWidth) * 4u * static_cast<DWORD>(description.bmHeight);
    return description.bmHeight;
}

Pixel32* CFilterBitmap::GetBits32()
{
    BITMAPINFO info{};
    const int height = GetBitmapInfo32(info.bmiHeader);
    if (height <= 0 || info.bmiHeader.biWidth <= 0)
        return nullptr;
    auto* bits = new Pixel32[static_cast<std::size_t>(info.bmiHeader.biWidth) * static_cast<std::size_t>(height)];
    HDC screen = GdiCreateScreenDC();
    const int lines =
        ::GetDIBits(screen, static_cast<HBITMAP>(m_hObject), 0, static_cast<UINT>(height), bits, &info, DIB_RGB_COLORS);
    ::DeleteDC(screen);
    if (lines == 0)
    {
        delete[] bits;
        return nullptr;
    }
    return bits;
}

BOOL CFilterBitmap::ApplyFilters(CPixelFilterList& filters)
{
    if (!m_hObject)
        return FALSE;
    const INT_PTR count = filters.GetSize();
    if (count == 0)
        return TRUE;
    BITMAP description{};
    if (!GetBitmap(&description))
        return FALSE;
    const CSize original(description.bmWidth, description.bmHeight);

    // First pass: the largest size anywhere in the chain.
    CSize size = original, largest = original;
    for (INT_PTR i = 0; i < count; ++i)
    {
        size = filters[i]->CalcDestSize(size.cx, size.cy);
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
        if (size.cx <= 0 || size.cy <= 0)
            return FALSE;
    }

    std::unique_ptr<Pixel32[]> source(GetBits32());
    if (!source)
        return FALSE;
    const std::size_t largestCount = static_cast<std::size_t>(largest.cx) * static_cast<std::size_t>(largest.cy);
    std::vector<Pixel32> dest(largestCount);
    FillPixels(dest.data(), largest.cx, largest.cy, m_crBackground);

    // Second pass: the last output becomes the next input.
    CSize input = original, output = original;
    BOOL result = TRUE;
    for (INT_PTR i = 0; result && i < count; ++i)
    {
        if (i > 0)
        {
            if (input.cx < output.cx || input.cy < output.cy)
                source.reset(new Pixel32[static_cast<std::size_t>(output.cx) * static_cast<std::size_t>(output.cy)]());
            std::copy_n(dest.data(), static_cast<std::size_t>(output.cx) * static_cast<std::size_t>(output.cy),
                        source.get());
            FillPixels(dest.data(), output.cx, output.cy, m_crBackground);
        }
        input = output;
        output = filters[i]->CalcDestSize(input.cx, input.cy);
        result = filters[i]->Process(source.get(), input.cx, input.cy, dest.data(), output.cx, output.cy);
    }
    if (!result)
        return FALSE;

    HDC screen = GdiCreateScreenDC();
    HBITMAP picture = ::CreateCompatibleBitmap(screen, output.cx, output.cy);
    result = FALSE;
    if (picture)
    {
        BITMAPINFO info{};
        if (GetBitmapInfo32(info.bmiHeader, picture) &&
            ::SetDIBits(screen, picture, 0, static_cast<UINT>(output.cy), dest.data(), &info, DIB_RGB_COLORS))
        {
            DeleteObject();
            result = Attach(picture);
        }
    }
    ::DeleteDC(screen);
    if (!result && picture)
        ::DeleteObject(picture);
    return result;
}

BOOL CFilterBitmap::ApplyFilter(CPixelFilter& filter)
{
    CPixelFilterList filters;
    filters.Add(&filter);
    return ApplyFilters(filters);
}

BOOL CFilterBitmap::MakeGray()
{
    CGrayFilter grey;
    return ApplyFilter(grey);
}

BOOL CFilterBitmap::MakeDisabledLook(COLORREF mask)
{
    CLightenFilter lighten(0.08f);
    CGrayFilter grey;
    lighten.SetMaskColor(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    grey.SetMaskColor(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    CPixelFilterList filters;
    filters.Add(&grey);
    filters.Add(&lighten);
    filters.Add(&lighten);
    filters.Add(&lighten);
    return ApplyFilters(filters);
}

BOOL CFilterBitmap::MakeNormalLook(COLORREF mask)
{
    CLightenFilter lighten(0.04f);
    lighten.SetMaskColor(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    CPixelFilterList filters;
    filters.Add(&lighten);
    filters.Add(&lighten);
    return ApplyFilters(filters);
}
