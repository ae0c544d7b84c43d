#pragma once
// The forms' background: bitmap 150 tiled from the client area's top-left corner.

#include "platform/gdi/Gdi.h"

// Loads the form background and records the tile size on it.
void LoadFormBackground(CBitmap& bitmap, int tileWidth, int tileHeight);

// Copies the top-left tile of `bitmap` (its recorded dimension) over a client area of width x
// height, rows from the top and tiles from the left. A bitmap without a tile size draws nothing.
void TileFormBackground(CDC* pDC, CBitmap* bitmap, int width, int height);
