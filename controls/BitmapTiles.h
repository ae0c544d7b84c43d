#pragma once
// CBitmapTiles: a bitmap it owns, laid over an area in tiles of a set size.

#include "platform/gdi/Gdi.h"

class CBitmapTiles
{
public:
    CBitmapTiles() = default;
    virtual ~CBitmapTiles() = default;
    CBitmapTiles(const CBitmapTiles&) = delete;
    CBitmapTiles& operator=(const CBitmapTiles&) = delete;

    // Copies the m_nWidth x m_nHeight block at the bitmap's top-left corner over width x height
    // pixels of pDC from its origin, rows from the top and tiles from the left; the last row and
    // column reach past the area. FALSE, drawing nothing, without a bitmap or with an empty tile.
    BOOL Tile(CDC* pDC, int width, int height) const;

    CBitmap m_bitmap;
    int m_nWidth = 0;  // tile size in pixels; may be smaller than the bitmap
    int m_nHeight = 0;
};
