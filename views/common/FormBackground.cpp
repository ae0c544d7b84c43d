#include "views/common/FormBackground.h"

#include "platform/res/Resources.h"
#include "res/resource.h"

void LoadFormBackground(CBitmap& bitmap, int tileWidth, int tileHeight)
{
    InstallResourceLoaders();
    bitmap.LoadBitmap(IDB_FORM_BACKGROUND);
    bitmap.SetBitmapDimension(tileWidth, tileHeight);
}

void TileFormBackground(CDC* pDC, CBitmap* bitmap, int width, int height)
{
    if (!bitmap || !bitmap->GetSafeHandle())
        return;
    const CSize tile = bitmap->GetBitmapDimension();
    if (tile.cx <= 0 || tile.cy <= 0)
        return;
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CBitmap* old = memory.SelectObject(bitmap);
    for (int y = 0; y < height; y += tile.cy)
        for (int x = 0; x < width; x += tile.cx)
            pDC->BitBlt(x, y, tile.cx, tile.cy, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}
