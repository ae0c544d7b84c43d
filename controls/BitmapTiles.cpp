#include "controls/BitmapTiles.h"

BOOL CBitmapTiles::Tile(CDC* pDC, int width, int height) const
{
    if (!m_bitmap.GetSafeHandle() || m_nWidth <= 0 || m_nHeight <= 0)
        return FALSE;
    CDC memory;
    memory.CreateCompatibleDC(pDC);
    CSaveDC keep(memory);
    memory.SelectObject(m_bitmap.GetSafeHandle());
    for (int y = 0; y < height; y += m_nHeight)
        for (int x = 0; x < width; x += m_nWidth)
            pDC->BitBlt(x, y, m_nWidth, m_nHeight, &memory, 0, 0, SRCCOPY);
    return TRUE;
}
