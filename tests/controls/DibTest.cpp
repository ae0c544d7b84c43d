/*
 * Checks CDib, a bitmap held as one block: a 40-byte header, then a colour table, then padded
 * pixel rows. Each test builds its own object and calls Create before it touches pixels or the
 * palette. The tests cover the sizes Create gives at each bit depth, and that an empty object
 * ignores every call. They also cover pixel addressing from the top, palette edits and blends, a
 * byte-for-byte Clone, drawing onto a QImage-backed device context, and the layout SaveBmp writes.
 */
#include "controls/Dib.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/gdi/GdiQt.h"

namespace {
TEST(Dib, CreateSizes)
{
    // Expected layout for each Create call. Stride is the row size in bytes, rounded up to a
    // multiple of four: 5 pixels at 8 bits give 8, and 10 pixels at 4 bits give 8. Palette is 2 to
    // the bit depth up to 8 bits, and 0 above that. Total is the 40-byte header, plus 4 bytes per
    // entry, plus stride times height, as 40 + 8 + 4 for 10 pixels at 1 bit.
    struct Case
    {
        DWORD width, height;
        WORD bits;
        DWORD stride;
        WORD palette;
        DWORD total;
    } const cases[] = {
        {5, 3, 8, 8, 256, 40 + 1024 + 24},
        {1, 10, 8, 4, 256, 40 + 1024 + 40},
        {3, 2, 24, 12, 0, 64},
        {10, 1, 1, 4, 2, 40 + 8 + 4},
        {10, 1, 4, 8, 16, 40 + 64 + 8},
        {10, 1, 16, 20, 0, 60},
        {10, 1, 32, 40, 0, 80},
    };
    for (const Case& c : cases)
    {
        CDib dib;
        BITMAPINFO* info = dib.Create(c.width, c.height, c.bits);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(dib.GetStride(), c.stride);
        EXPECT_EQ(dib.GetPaletteSize(), c.palette);
        EXPECT_EQ(dib.GetTotalSize(), c.total);
        EXPECT_EQ(info->bmiHeader.biSize, 40u);
        EXPECT_EQ(info->bmiHeader.biHeight, static_cast<LONG>(c.height));
        EXPECT_EQ(info->bmiHeader.biSizeImage, c.stride * c.height);
        EXPECT_EQ(dib.GetBits(), reinterpret_cast<BYTE*>(info) + 40 + 4 * c.palette);
    }
}

TEST(Dib, EmptyObjectDoesNothing)
{
    CDib dib;
    EXPECT_EQ(dib.GetBits(), nullptr);
    dib.Fill(1);
    dib.SetPixelIndex(0, 0, 1);
    dib.SetPaletteColor(0, 1, 2, 3);
    dib.BlendPalette(0, 50);
    dib.SetGrayPalette();
    EXPECT_FALSE(dib.SaveBmp("unused.bmp"));
    // A huge width is refused: Create returns null and the object stays empty.
    EXPECT_EQ(dib.Create(0x80000000u, 1, 8), nullptr);
    EXPECT_EQ(dib.GetBits(), nullptr);
}

TEST(Dib, SetPixelIndexCountsFromTheTop)
{
    CDib dib;
    dib.Create(5, 3, 8);
    dib.Fill(0);
    dib.SetPixelIndex(0, 0, 7);
    EXPECT_EQ(dib.GetBits()[2 * 8], 7);  // first byte of the last stored row
    // A column at the width, or a row below 0 or at the height, is ignored.
    dib.SetPixelIndex(5, 0, 9);
    dib.SetPixelIndex(0, -1, 9);
    dib.SetPixelIndex(0, 3, 9);
    for (DWORD i = 0; i < 24; ++i)
        EXPECT_NE(dib.GetBits()[i], 9);
    CDib deep;
    // Two 24-bit pixels take 6 bytes, padded to 8, so byte 8 starts row y = 0.
    deep.Create(2, 2, 24);
    deep.Fill(0);
    deep.SetPixelIndex(0, 0, 9);  // no colour table: nothing
    EXPECT_EQ(deep.GetBits()[8], 0);
}

const RGBQUAD* Palette(const CDib& dib)
{
    return reinterpret_cast<const RGBQUAD*>(dib.GetBits() - 4 * dib.GetPaletteSize());
}

TEST(Dib, PaletteOperations)
{
    CDib dib;
    dib.Create(2, 2, 8);
    dib.SetPaletteColor(3, 0, 100, 200);  // red, green, blue
    EXPECT_EQ(Palette(dib)[3].rgbBlue, 200);
    EXPECT_EQ(Palette(dib)[3].rgbRed, 0);
    // Each entry moves the given percentage toward the colour, and the result is truncated. Blue:
    // 200 + (255 - 200) * 30 / 100 = 216. Green: 100 - 100 * 30 / 100 = 70. At 150 percent the
    // entries end on the colour itself rather than going past it.
    dib.BlendPalette(RGB(0, 0, 255), 30);
    EXPECT_EQ(Palette(dib)[3].rgbBlue, 216);
    EXPECT_EQ(Palette(dib)[3].rgbGreen, 70);
    EXPECT_EQ(Palette(dib)[3].rgbRed, 0);
    dib.BlendPalette(RGB(9, 8, 7), 0);
    EXPECT_EQ(Palette(dib)[3].rgbBlue, 216);
    dib.BlendPalette(RGB(9, 8, 7), 150);
    EXPECT_EQ(Palette(dib)[3].rgbRed, 9);
    EXPECT_EQ(Palette(dib)[200].rgbBlue, 7);

    CDib small;
    small.Create(2, 2, 4);
    small.SetGrayPalette();
    // The 16-entry grey table is expected to hold indexes 0 to 14 as their own level and 255 in
    // the last entry.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(Palette(small)[i].rgbGreen, i);
    EXPECT_EQ(Palette(small)[15].rgbRed, 255);
    const RGBQUAD before = Palette(small)[15];
    small.SetPaletteColor(16, 1, 1, 1);  // beyond the table
    EXPECT_EQ(Palette(small)[15].rgbBlue, before.rgbBlue);
}

TEST(Dib, CloneIsByteForByte)
{
    CDib source;
    source.Create(3, 2, 8);
    source.SetGrayPalette();
    for (DWORD i = 0; i < 8; ++i)
        source.GetBits()[i] = static_cast<BYTE>(i * 3);
    CDib copy;
    copy.Clone(source);
    ASSERT_EQ(copy.GetTotalSize(), source.GetTotalSize());
    // Header and colour table sit 40 + 1024 bytes before the bits, so the compare spans the whole
    // block.
    EXPECT_EQ(std::memcmp(copy.GetBits() - 40 - 1024, source.GetBits() - 40 - 1024, source.GetTotalSize()), 0);
    CDib empty;
    copy.Clone(empty);
    EXPECT_EQ(copy.GetBits(), nullptr);
}

TEST(Dib, DrawShowsPixelsAtEveryDrawAndPaletteAfterCreate)
{
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(0xff000000u);
    HDC dc = GdiCreateImageDC(&target);
    CDib dib;
    dib.Create(2, 2, 8);
    dib.SetGrayPalette();
    dib.Fill(0);
    dib.Draw(dc, 1, 1);
    EXPECT_EQ(target.pixel(1, 1) & 0xFFFFFFu, 0u);
    // Index 255 is white in the grey table, and pixel (0, 0) of the picture lands at (1, 1) of the
    // target.
    dib.SetPixelIndex(0, 0, 255);
    dib.Draw(dc, 1, 1);
    EXPECT_EQ(target.pixel(1, 1) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(target.pixel(0, 0) & 0xFFFFFFu, 0u);  // nothing outside the picture
    dib.SetPaletteColor(255, 255, 0, 0);            // reaches the screen only after a new Create
    dib.Draw(dc, 1, 1);
    EXPECT_EQ(target.pixel(1, 1) & 0xFFFFFFu, 0xFFFFFFu);
    DeleteDC(dc);
}

TEST(Dib, SaveBmpLayout)
{
    const std::string path = (std::filesystem::temp_directory_path() / "controls_dib_test.bmp").string();
    CDib dib;
    dib.Create(2, 2, 8);
    dib.SetGrayPalette();
    dib.Fill(5);
    EXPECT_FALSE(dib.SaveBmp(""));
    ASSERT_TRUE(dib.SaveBmp(path.c_str()));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    BYTE bytes[2000] = {};
    const std::size_t size = std::fread(bytes, 1, sizeof(bytes), file);
    std::fclose(file);
    std::filesystem::remove(path);
    // The file is a 14-byte file header, a 40-byte info header, 256 four-byte entries, then two
    // 4-byte rows. Bytes 2-3 hold the low half of the file size, and bytes 10-11 hold the offset
    // of the pixels.
    EXPECT_EQ(size, 14u + 40u + 1024u + 8u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[2] | (bytes[3] << 8), static_cast<int>(size));
    EXPECT_EQ(bytes[10] | (bytes[11] << 8), 14 + 40 + 1024);
    EXPECT_EQ(bytes[14], 40);
    EXPECT_EQ(bytes[size - 1], 5);
}
}  // namespace
