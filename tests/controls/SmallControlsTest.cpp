#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "controls/BitmapTiles.h"
#include "controls/EmptyObject.h"
#include "controls/MemPicture.h"
#include "controls/SystemDlg.h"
#include "controls/TiledDialog.h"
#include "platform/gdi/GdiQt.h"
#include "platform/ui/MsgMacros.h"

namespace {
QByteArray EncodedPicture(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(200, 10, 10));
    image.setPixel(0, 0, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(MemPicture, LoadsMeasuresDrawsAndReleases)
{
    const QByteArray bmp = EncodedPicture(100, 50, "BMP");
    CMemPicture loader;
    IPicture* picture = nullptr;
    RECT size{-7, -7, 0, 0};
    ASSERT_TRUE(loader.LoadFromMemory(reinterpret_cast<const BYTE*>(bmp.constData()), static_cast<int>(bmp.size()),
                                      &picture, &size));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(size.right, 100);
    EXPECT_EQ(size.bottom, 50);
    EXPECT_EQ(size.left, -7);              // left and top are not written
    EXPECT_EQ(picture->GetWidth(), 2646);  // 100 px at 96 per inch in 0.01 mm

    QImage target(150, 80, QImage::Format_RGB32);
    target.fill(0xff000000u);
    CDC dc;
    dc.Attach(GdiCreateImageDC(&target));
    const RECT mirrored{0, 0, -100, 50};  // a negative width counts by its size
    EXPECT_TRUE(loader.Render(&dc, CPoint(10, 5), picture, mirrored));
    EXPECT_EQ(GdiRgbToColor(target.pixel(10, 5)), RGB(0, 0, 255));
    EXPECT_EQ(GdiRgbToColor(target.pixel(109, 54)), RGB(200, 10, 10));
    EXPECT_EQ(GdiRgbToColor(target.pixel(110, 54)), RGB(0, 0, 0));
    EXPECT_FALSE(loader.Render(&dc, CPoint(0, 0), nullptr, mirrored));
    dc.DeleteDC();

    picture->AddRef();
    EXPECT_EQ(loader.FreePicture(picture), 1u);
    EXPECT_EQ(loader.FreePicture(picture), 0u);
}

TEST(MemPicture, NoPictureFormat)
{
    const BYTE junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    CMemPicture loader;
    IPicture* picture = reinterpret_cast<IPicture*>(&loader);
    RECT size{1, 2, 3, 4};
    EXPECT_FALSE(loader.LoadFromMemory(junk, sizeof(junk), &picture, &size));
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(size.right, 3);
}

HBITMAP Section(const QImage& image)
{
    return GdiCreateBitmapFromImage(image, true);
}

TEST(TiledBitmap, PaletteFromTheColourTable)
{
    QImage eight(4, 4, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
        table.append(qRgb(i, 255 - i, i / 2));
    eight.setColorTable(table);
    eight.fill(3);
    CBitmap bitmap;
    CPalette palette;
    ASSERT_TRUE(CTiledBitmap::AttachSection(Section(eight), &bitmap, &palette));
    ASSERT_EQ(palette.GetEntryCount(), 256);
    PALETTEENTRY entry{};
    palette.GetPaletteEntries(7, 1, &entry);
    EXPECT_EQ(entry.peRed, 7);
    EXPECT_EQ(entry.peGreen, 248);
    EXPECT_EQ(entry.peBlue, 3);
    EXPECT_EQ(entry.peFlags, 0);

    QImage five(4, 4, QImage::Format_Indexed8);
    five.setColorTable({qRgb(1, 1, 1), qRgb(2, 2, 2), qRgb(3, 3, 3), qRgb(4, 4, 4), qRgb(5, 5, 5)});
    five.fill(0);
    CBitmap small;
    CPalette smallPalette;
    ASSERT_TRUE(CTiledBitmap::AttachSection(Section(five), &small, &smallPalette));
    EXPECT_EQ(smallPalette.GetEntryCount(), 5);

    QImage deep(4, 4, QImage::Format_RGB32);
    deep.fill(0xff102030u);
    CBitmap deepBitmap;
    CPalette halftone;
    ASSERT_TRUE(CTiledBitmap::AttachSection(Section(deep), &deepBitmap, &halftone));
    EXPECT_GT(halftone.GetEntryCount(), 0);
}

TEST(TiledBitmap, TilesFromTheOriginOverTheRectangle)
{
    QImage tile(40, 30, QImage::Format_RGB32);
    tile.fill(0xff00ff00u);
    tile.setPixel(0, 0, 0xffff0000u);
    CTiledBitmap tiles;
    QImage target(120, 90, QImage::Format_RGB32);
    target.fill(0xff000000u);
    CDC dc;
    dc.Attach(GdiCreateImageDC(&target));
    EXPECT_FALSE(tiles.Tile(&dc, CRect(0, 0, 100, 70)));  // nothing loaded
    CTiledBitmap::AttachSection(Section(tile), &tiles.m_bitmap, &tiles.m_palette);
    tiles.m_nWidth = 40;
    tiles.m_nHeight = 30;
    EXPECT_TRUE(tiles.Tile(&dc, CRect(5, 5, 105, 75)));  // left and top are not used
    int copies = 0;
    for (int y = 0; y < 90; y += 30)
        for (int x = 0; x < 120; x += 40)
            copies += target.pixel(x, y) == 0xffff0000u;
    EXPECT_EQ(copies, 9);  // x = 0, 40, 80 on rows 0, 30, 60
    EXPECT_TRUE(tiles.Tile(&dc, CRect(0, 0, 0, 10)));
    dc.DeleteDC();
    EXPECT_TRUE(tiles.Load(nullptr));
    EXPECT_EQ(tiles.m_bitmap.GetSafeHandle(), nullptr);
    EXPECT_FALSE(tiles.Load("missing"));
}

TEST(BitmapTiles, OnlyTheTopLeftBlockOfALargerPictureRepeats)
{
    // The forms' background: a tile smaller than the picture; what lies outside it never shows.
    QImage picture(50, 40, QImage::Format_RGB32);
    picture.fill(0xff00ff00u);
    picture.setPixel(0, 0, 0xffff0000u);
    picture.setPixel(25, 15, 0xff0000ffu);
    CBitmapTiles tiles;
    tiles.m_bitmap.Attach(Section(picture));
    QImage target(70, 35, QImage::Format_RGB32);
    target.fill(0xff000000u);
    CDC dc;
    dc.Attach(GdiCreateImageDC(&target));
    EXPECT_FALSE(tiles.Tile(&dc, 70, 35)) << "no tile size yet";
    EXPECT_EQ(target.pixel(0, 0), 0xff000000u);

    tiles.m_nWidth = 20;
    tiles.m_nHeight = 10;
    EXPECT_TRUE(tiles.Tile(&dc, 70, 35));
    int corners = 0;
    for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 70; ++x)
        {
            corners += target.pixel(x, y) == 0xffff0000u;
            EXPECT_NE(target.pixel(x, y), 0xff0000ffu) << x << ", " << y << ": outside the tile";
        }
    EXPECT_EQ(corners, 16);  // x = 0, 20, 40, 60 on rows 0, 10, 20, 30
    dc.DeleteDC();
}

TEST(SystemDlg, TemplateHoldsOkAndCancel)
{
    CSystemDlg dialog;
    ASSERT_TRUE(dialog.Create(CSystemDlg::IDD));
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, CString("System"));
    EXPECT_NE(dialog.GetDlgItem(IDOK), nullptr);
    EXPECT_NE(dialog.GetDlgItem(IDCANCEL), nullptr);
    dialog.DestroyWindow();
}

TEST(EmptyObject, TakesAStringAndAnswersCObject)
{
    CEmptyObject object;
    object.TakeString("text");
    EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(CObject));
}
}  // namespace
