#include "controls/Dib.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace {
constexpr DWORD kHeaderBytes = sizeof(BITMAPINFOHEADER);
static_assert(kHeaderBytes == 40);

WORD PaletteSizeFor(WORD bitCount)
{
    switch (bitCount)
    {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

void PutLittleEndian(BYTE* out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<BYTE>(value >> (8 * i));
}
}  // namespace

CDib::CDib() = default;

CDib::~CDib()
{
    Destroy();
}

void CDib::Destroy()
{
    if (m_hDrawDC)
        ::DeleteDC(m_hDrawDC);
    if (m_hSection)
        ::DeleteObject(m_hSection);
    delete[] m_pBlock;
    m_hDrawDC = nullptr;
    m_hSection = nullptr;
    m_pBlock = nullptr;
    m_pSectionBits = nullptr;
    m_header = BITMAPINFOHEADER{};
}

BITMAPINFO* CDib::Create(DWORD width, DWORD height, WORD bitCount)
{
    Destroy();
    m_wPaletteSize = PaletteSizeFor(bitCount);
    // Sizes whose block would not fit in 32 bits are refused like a failed allocation.
    const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bitCount + 31) / 32) * 4;
    const std::uint64_t imageSize = stride * height;
    const std::uint64_t total = kHeaderBytes + 4ull * m_wPaletteSize + imageSize;
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || total > 0x7FFFFFFFu)
    {
        m_dwStride = 0;
        m_wPaletteSize = 0;
        return nullptr;
    }
    m_dwStride = static_cast<DWORD>(stride);
    m_header.biSize = kHeaderBytes;
    m_header.biWidth = static_cast<LONG>(width);
    m_header.biHeight = static_cast<LONG>(height);
    m_header.biPlanes = 1;
    m_header.biBitCount = bitCount;
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = static_cast<DWORD>(imageSize);

    m_pBlock = new (std::nothrow) BYTE[static_cast<std::size_t>(total)];
    if (!m_pBlock)
    {
        m_header = BITMAPINFOHEADER{};
        m_dwStride = 0;
        m_wPaletteSize = 0;
        return nullptr;
    }
    std::memcpy(m_pBlock, &m_header, kHeaderBytes);
    return reinterpret_cast<BITMAPINFO*>(m_pBlock);
}

DWORD CDib::GetTotalSize() const
{
    return kHeaderBytes + GetPaletteBytes() + m_header.biSizeImage;
}

RGBQUAD* CDib::Palette() const
{
    return m_pBlock ? reinterpret_cast<RGBQUAD*>(m_pBlock + kHeaderBytes) : nullptr;
}

BYTE* CDib::GetBits() const
{
    if (!m_pBlock)
        return nullptr;
    DWORD headerSize = 0;
    std::memcpy(&headerSize, m_pBlock, sizeof(headerSize));
    return m_pBlock + headerSize + GetPaletteBytes();
}

void CDib::Fill(BYTE value)
{
    if (m_pBlock)
        std::memset(GetBits(), value, m_header.biSizeImage);
}

void CDib::SetPixelIndex(int x, int y, BYTE index)
{
    if (!m_pBlock || m_wPaletteSize == 0 || x < 0 || y < 0 || x >= m_header.biWidth || y >= m_header.biHeight)
        return;
    GetBits()[static_cast<std::size_t>(m_header.biHeight - 1 - y) * m_dwStride + static_cast<std::size_t>(x)] = index;
}

void CDib::SetPaletteColor(BYTE index, BYTE red, BYTE green, BYTE blue)
{
    if (!m_pBlock || index >= m_wPaletteSize)
        return;
    Palette()[index] = RGBQUAD{blue, green, red, 0};
}

void CDib::BlendPalette(COLORREF colour, UINT percent)
{
    if (!m_pBlock || m_wPaletteSize == 0)
        return;
    const UINT p = std::min(percent, 100u);
    const UINT r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    RGBQUAD* entries = Palette();
    for (WORD i = 0; i < m_wPaletteSize; ++i)
    {
        RGBQUAD& e = entries[i];
        e.rgbBlue = static_cast<BYTE>((e.rgbBlue * (100 - p) + b * p) / 100);
        e.rgbGreen = static_cast<BYTE>((e.rgbGreen * (100 - p) + g * p) / 100);
        e.rgbRed = static_cast<BYTE>((e.rgbRed * (100 - p) + r * p) / 100);
    }
}

void CDib::SetGrayPalette()
{
    if (!m_pBlock || m_wPaletteSize == 0)
        return;
    RGBQUAD* entries = Palette();
    for (WORD i = 0; i < m_wPaletteSize; ++i)
    {
        const BYTE level = static_cast<BYTE>(i);
        entries[i] = RGBQUAD{level, level, level, 0};
    }
    entries[0] = RGBQUAD{0, 0, 0, 0};
    entries[m_wPaletteSize - 1] = RGBQUAD{255, 255, 255, 0};
}

void CDib::Clone(const CDib& source)
{
    if (&source == this)
        return;
    if (!source.m_pBlock)
    {
        Destroy();
        return;
    }
    if (Create(source.GetWidth(), source.GetHeight(), source.GetBitCount()))
        std::memcpy(m_pBlock, source.m_pBlock, source.GetTotalSize());
}

void CDib::Draw(HDC dc, int x, int y)
{
    if (!m_pBlock)
        return;
    if (!m_hSection)
    {
        void* bits = nullptr;
        m_hSection =
            ::CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(m_pBlock), DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_hSection)
            return;
        if (!bits)
        {
            ::DeleteObject(m_hSection);
            m_hSection = nullptr;
            return;
        }
        m_pSectionBits = static_cast<BYTE*>(bits);
    }
    std::memcpy(m_pSectionBits, GetBits(), m_header.biSizeImage);
    if (!m_hDrawDC)
    {
        m_hDrawDC = ::CreateCompatibleDC(dc);
        if (!m_hDrawDC)
            return;
    }
    CSelectGuard keep(m_hDrawDC, m_hSection);
    ::BitBlt(dc, x, y, m_header.biWidth, m_header.biHeight, m_hDrawDC, 0, 0, SRCCOPY);
}

BOOL CDib::SaveBmp(const char* fileName) const
{
    if (!fileName || !*fileName || !m_pBlock)
        return FALSE;
    std::FILE* file = std::fopen(fileName, "wb");
    if (!file)
        return FALSE;
    BYTE header[14] = {'B', 'M'};
    PutLittleEndian(header + 2, GetTotalSize() + 14, 4);
    PutLittleEndian(header + 10, 14 + kHeaderBytes + GetPaletteBytes(), 4);
    std::fwrite(header, 1, sizeof(header), file);
    std::fwrite(m_pBlock, 1, GetTotalSize(), file);
    std::fclose(file);
    return TRUE;
}
