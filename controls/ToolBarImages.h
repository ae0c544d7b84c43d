#pragma once
// The main tool bar's three image lists made from one bitmap resource of 24 x 24 pictures:
// hot (the pictures as they are), disabled (grey, clearly lightened) and normal (slightly
// lightened). Pixels of the mask colour stay transparent in all three.

#include "controls/PixelFilter.h"
#include "platform/frame/ImageList.h"

struct ToolBarImageLists
{
    CImageList hotList;
    CImageList disabledList;
    CImageList normalList;
    CBitmap hotBitmap;
    CFilterBitmap disabledBitmap{0xFFFFFF};
    CFilterBitmap normalBitmap{0xFFFFFF};
};

// Loads `bitmapId` three times and fills the lists; a failed filter run leaves that list with
// the pictures as loaded, a missing resource leaves the lists without images. The tool bar then
// installs them (TB_SETHOTIMAGELIST, TB_SETDISABLEDIMAGELIST, TB_SETIMAGELIST).
void BuildToolBarImageLists(UINT bitmapId, COLORREF mask, ToolBarImageLists& lists);
