#pragma once
// The forms' background: bitmap 150 (352 x 575 pixels) tiled from the client area's top-left
// corner in the tile size of the form, so only the picture's top-left block shows.

#include "controls/BitmapTiles.h"

class CFormBackground : public CBitmapTiles
{
public:
    // Loads bitmap 150; a picture that cannot be loaded leaves the form's background untouched.
    CFormBackground(int tileWidth, int tileHeight);
};
